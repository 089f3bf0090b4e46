/*
 * Drives XmlStreamWriter through short call sequences and compares the exact text it appends to
 * the caller's string. Many expected texts rest on one behaviour: a start tag stays open after its
 * call, so that attributes and namespace declarations can follow, and the next content or end call
 * closes it. The helper written() hands a callback a fresh writer, while the misuse test builds
 * its own, because it has to look at the text after an exception.
 */
#include "util/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using zupo::util::xml::XmlStreamWriter;
using zupo::util::xml::XmlStreamWriterException;

namespace {

// Runs body on a fresh writer (encoding ISO-8859-15) and returns what it wrote.
std::string written(bool prettyPrint, const std::function<void(XmlStreamWriter&)>& body) {
    // The body may leave elements open; the text is returned as it stands, with no end call added.
    std::string out;
    XmlStreamWriter writer(out, "ISO-8859-15", prettyPrint);
    body(writer);
    return out;
}

// A document that exercises every kind of line break: declaration, default namespace,
// prefixed element and attribute, text-only, empty, skipped optional and content-less elements.
void writeSampleDocument(XmlStreamWriter& w) {
    w.setDefaultNamespace("U");
    // This only records the mapping for later names. The declaration in the text comes from
    // writeNamespace below, whereas the first element declares the default namespace by itself.
    w.setPrefix("p", "P");
    w.writeStartDocument();
    w.writeStartElement("U", "R");
    w.writeNamespace("p", "P");
    w.writeTextElement("C", "x");
    w.writeStartElement("P", "L");
    w.writeAttribute("P", "a", "1");
    // The tag of an empty element stays open too, so the attribute of the next call still lands in
    // it: <E k="v"/>.
    w.writeEmptyElement("E");
    w.writeAttribute("k", "v");
    // Empty text is handled in two ways: this call writes nothing, the next one gives <T/>. The
    // start and end calls for S further down give the long form <S></S>.
    w.writeOptionalTextElement("O", "");
    w.writeTextElement("T", "");
    w.writeEndElement();
    w.writeStartElement("S");
    w.writeEndElement();
    w.writeEndDocument();
}

} // namespace

TEST(XmlStreamWriterTest, PrettyPrintBreaksLinesWithCrLfAndIndentsWithOneTabPerOpenElement) {
    // A closing tag gets its own line only if the element held child elements, so </C> and </S>
    // stay beside their start tags. No line break follows </R>.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
              "<R xmlns=\"U\" xmlns:p=\"P\">\r\n"
              "\t<C>x</C>\r\n"
              "\t<p:L p:a=\"1\">\r\n"
              "\t\t<E k=\"v\"/>\r\n"
              "\t\t<T/>\r\n"
              "\t</p:L>\r\n"
              "\t<S></S>\r\n"
              "</R>",
              written(true, writeSampleDocument));
}

TEST(XmlStreamWriterTest, WithoutPrettyPrintTheSameDocumentHasNoLineBreaksOrTabs) {
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
              "<R xmlns=\"U\" xmlns:p=\"P\"><C>x</C><p:L p:a=\"1\"><E k=\"v\"/><T/></p:L><S></S></R>",
              written(false, writeSampleDocument));
}

TEST(XmlStreamWriterTest, AppendsToTheCallersTextAndNeverStartsWithALineBreak) {
    // The string is not empty at the start, so a writer that judged by its length would put a line
    // break before <a>.
    std::string out = "head|";
    {
        XmlStreamWriter w(out, "ISO-8859-15", true);
        w.writeStartElement("a");
        w.writeStartElement("b");
        w.writeProcessingInstruction("pi", "");
        // Closes b and a. The processing instruction does not count as a child element here, so
        // </b> follows it on the same line.
        w.writeEndDocument();
    }
    // A processing instruction is indented like an element at its depth; the blank
    // before the data is written also for empty data.
    EXPECT_EQ("head|<a>\r\n\t<b>\r\n\t\t<?pi ?></b>\r\n</a>", out);
}

TEST(XmlStreamWriterTest, EscapesTextAndAttributeValuesSoTheyReadBackUnchanged) {
    struct Case {
        std::string input, asText, asAttribute;
    };
    // A parser turns CR LF into LF, and in attributes it also turns tabs and line ends into
    // blanks; character references avoid both. So "a\r\nb" needs &#13; in text, but &#13;&#10; in
    // an attribute. The control character case states its length of 7 because it contains a NUL,
    // and its literal is split because the c would otherwise belong to the escape \x1f.
    const Case cases[] = {
        {"\"<>&'", "\"&lt;&gt;&amp;'", "&quot;&lt;&gt;&amp;'"},
        {"a\r\nb", "a&#13;\nb", "a&#13;&#10;b"},
        {"\tx\t", "\tx\t", "&#9;x&#9;"},
        {std::string("a\0b\x01\x0b\x1f" "c", 7), "a?b???c", "a?b???c"},
        {"Größe Œ €", "Größe Œ €", "Größe Œ €"},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ("<e>" + c.asText + "</e>", written(false, [&](XmlStreamWriter& w) {
                      w.writeTextElement("e", c.input);
                  })) << c.input;
        EXPECT_EQ("<e a=\"" + c.asAttribute + "\"/>", written(false, [&](XmlStreamWriter& w) {
                      w.writeEmptyElement("e");
                      w.writeAttribute("a", c.input);
                      w.writeEndDocument();
                  })) << c.input;
    }
}

TEST(XmlStreamWriterTest, CharacterRangeCoversExactlyTheGivenLengthAndRawPassesBytesUnchanged) {
    const char data[] = {'a', '\0', '<', 'z'};
    EXPECT_EQ("<e>a?&lt;", written(false, [&](XmlStreamWriter& w) {
                  w.writeStartElement("e");
                  w.writeCharacters(data, 3);
              }));
    // The raw call keeps the NUL, so the expected string needs its explicit length of 6.
    EXPECT_EQ(std::string("<e>a\0<", 6), written(false, [&](XmlStreamWriter& w) {
                  w.writeStartElement("e");
                  w.writeRaw(data, 3);
              }));
}

TEST(XmlStreamWriterTest, CommentsCDataAndProcessingInstructionsCannotEndEarly) {
    struct Case {
        std::function<void(XmlStreamWriter&)> write;
        std::string expected;
    };
    // A hyphen followed by another hyphen or by the end gets a blank after it, so "--x---" becomes
    // "- -x- - - ". The sequence "]]>" is spread over two CDATA sections, "]]" in the first and
    // ">" in the second. References are not decoded inside processing instructions, so there a
    // reader gets "&gt;" and not ">".
    const Case cases[] = {
        {[](XmlStreamWriter& w) { w.writeComment("a-->b"); }, "<!--a- ->b-->"},
        {[](XmlStreamWriter& w) { w.writeComment("--x---"); }, "<!--- -x- - - -->"},
        {[](XmlStreamWriter& w) { w.writeComment("c\x02"); }, "<!--c?-->"},
        {[](XmlStreamWriter& w) { w.writeCData("a]]>b"); }, "<![CDATA[a]]]]><![CDATA[>b]]>"},
        {[](XmlStreamWriter& w) { w.writeCData("]]>]]>"); }, "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {[](XmlStreamWriter& w) { w.writeCData(""); }, "<![CDATA[]]>"},
        {[](XmlStreamWriter& w) { w.writeProcessingInstruction("t", "a?>b"); }, "<?t a?&gt;b?>"},
        {[](XmlStreamWriter& w) { w.writeProcessingInstruction("t"); }, "<?t?>"},
        {[](XmlStreamWriter& w) { w.writeStartDocument("x?>", "2"); },
         "<?xml version=\"2\" encoding=\"x?&gt;\"?>"},
        {[](XmlStreamWriter& w) { w.writeDtd("r"); }, "<!DOCTYPE r>"},
    };
    for (const Case& c : cases) {
        // Each case writes a single item on a fresh writer, so even pretty printing adds no line
        // break.
        EXPECT_EQ(c.expected, written(true, c.write));
    }
}

TEST(XmlStreamWriterTest, DefaultNamespaceIsDeclaredOnlyOnTheFirstElement) {
    // Declared on an empty first element too, and on no later element.
    EXPECT_EQ("<a xmlns=\"U&amp;\"/><b></b>", written(false, [](XmlStreamWriter& w) {
                  w.setDefaultNamespace("U&");
                  w.writeEmptyElement("U&", "a");
                  w.writeStartElement("b");
                  w.writeEndElement();
              }));
    // Set after the first element: never declared automatically, but still unprefixed.
    EXPECT_EQ("<a><x></x></a>", written(false, [](XmlStreamWriter& w) {
                  w.writeStartElement("a");
                  w.setDefaultNamespace("U");
                  w.writeStartElement("U", "x");
                  w.writeEndDocument();
              }));
    // Marked as already written, or written explicitly.
    EXPECT_EQ("<a xmlns=\"V\"></a>", written(false, [](XmlStreamWriter& w) {
                  w.setDefaultNamespace("U");
                  // The flag holds back the automatic declaration. Together with the explicit one
                  // below it would put xmlns twice on one tag, which XML forbids.
                  w.setDefaultNamespaceWritten(true);
                  w.writeStartElement("a");
                  w.writeDefaultNamespace("V");
                  w.writeEndDocument();
              }));
}

TEST(XmlStreamWriterTest, PrefixesComeFromTheLatestMappingAndAnEmptyPrefixIsLeftOut) {
    EXPECT_EQ("<q:a q:x=\"1\"><b c=\"2\"/></q:a>", written(false, [](XmlStreamWriter& w) {
                  w.setPrefix("p", "P");
                  w.setPrefix("q", "P");
                  EXPECT_EQ("q", w.getPrefix("P"));
                  w.writeStartElement("P", "a");
                  // The calls that take a prefix use it as given: "ignored" is mapped to no
                  // prefix, and still nothing is raised.
                  w.writeAttributeWithPrefix("q", "ignored", "x", "1");
                  w.writeEmptyElementWithPrefix("", "ignored", "b");
                  w.writeAttributeWithPrefix("", "ignored", "c", "2");
                  w.writeEndDocument();
              }));
}

TEST(XmlStreamWriterTest, MisuseRaisesWithTheFixedMessageAndKeepsWhatWasWritten) {
    const std::string noElement = "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
    const std::string noOpen = "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
    const std::string noNamespace = "Namensraum nicht gefunden";
    struct Case {
        std::function<void(XmlStreamWriter&)> write;
        std::string message, writtenBefore;
    };
    const Case cases[] = {
        {[](XmlStreamWriter& w) { w.writeAttribute("a", "1"); }, noElement, ""},
        {[](XmlStreamWriter& w) { w.writeNamespace("p", "P"); }, noElement, ""},
        {[](XmlStreamWriter& w) { w.writeDefaultNamespace("U"); }, noElement, ""},
        {[](XmlStreamWriter& w) { w.writeAttributeWithPrefix("p", "P", "a", "1"); }, noElement, ""},
        // The open tag is tested before the prefix is looked up.
        {[](XmlStreamWriter& w) { w.writeAttribute("unknown", "a", "1"); }, noElement, ""},
        {[](XmlStreamWriter& w) {
             w.writeStartElement("a");
             w.writeCharacters("t");
             w.writeAttribute("b", "1");
         },
         noElement, "<a>t"},
        {[](XmlStreamWriter& w) { w.writeEndElement(); }, noOpen, ""},
        {[](XmlStreamWriter& w) {
             // An empty element never counts as open: the end call completes it with "/>" and then
             // raises.
             w.writeEmptyElement("a");
             w.writeEndElement();
         },
         noOpen, "<a/>"},
        {[](XmlStreamWriter& w) {
             w.writeStartElement("a");
             w.writeEndElement();
             w.writeEndElement();
         },
         noOpen, "<a></a>"},
        {[](XmlStreamWriter& w) {
             w.writeStartElement("a");
             // The namespace is looked up before the pending tag of a is closed, so the text stops
             // at "<a".
             w.writeStartElement("unknown", "b");
         },
         noNamespace, "<a"},
        {[](XmlStreamWriter& w) {
             w.writeStartElement("a");
             // Here the pending tag is closed before the lookup, so the text already has "<a>".
             w.writeEmptyElement("unknown", "b");
         },
         noNamespace, "<a>"},
        {[](XmlStreamWriter& w) {
             w.writeStartElement("a");
             w.writeAttribute("unknown", "b", "1");
         },
         noNamespace, "<a"},
        {[](XmlStreamWriter& w) {
             // The lookup treats a namespace mapped to the empty prefix as not found, although an
             // empty prefix passed directly is accepted.
             w.setPrefix("", "P");
             w.writeTextElement("P", "a", "x");
         },
         noNamespace, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        XmlStreamWriter w(out, "ISO-8859-15", false);
        try {
            c.write(w);
            ADD_FAILURE() << "no exception, wrote " << out;
        } catch (const XmlStreamWriterException& e) {
            EXPECT_EQ(c.message, e.what());
            EXPECT_EQ(c.writtenBefore, out);
        }
    }
}
