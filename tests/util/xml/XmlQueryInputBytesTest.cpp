#include "util/xml/StrX.h"
#include "util/xml/XmlQueryReader.h"
#include "util/xml/XmlTransform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zupo::util::xml {
namespace {

XPathQueryResult query(const std::string& xml, const std::string& encoding)
{
    return queryXml(xml.data(), xml.size(), XPathQuery("/a"), "", nullptr, encoding);
}

// A message must stay a readable ISO-8859-15 text in its frame: no byte of a UTF-8 sequence
// for the replacement character, which has no ISO-8859-15 form.
void expectReadable(const std::string& message, const std::string& frame)
{
    EXPECT_EQ(message.rfind(frame, 0), 0u) << message;
    EXPECT_EQ(message.find("\xEF\xBF\xBD"), std::string::npos) << message;
    EXPECT_EQ(message.back(), '"') << message;
}

// Bytes that are not valid in the document's encoding: the parser's message names the
// replacement character, which is written as "?" in the message.
TEST(XmlQueryInputBytesTest, ParseErrorBecomesStatusThreeWithReadableMessage)
{
    const struct {
        std::string xml;
        const char* encoding;
        bool replaced; // the message names the invalid byte as "?"
    } cases[] = {
        {"\x8E", "", true},
        {"<a>\x8E</a>", "", true},
        {"<a>\xC3(</a>", "", false},
        {"<?xml version='1.0' encoding='UTF-8'?><a b='\xFF'/>", "", false},
        {"<a>\x8E</a>", "UTF-8", true},
    };
    for (const auto& c : cases) {
        XPathQueryResult result({}, "ISO-8859-15", false);
        ASSERT_NO_THROW(result = query(c.xml, c.encoding)) << c.xml;
        EXPECT_EQ(result.getStatus(), XPathQueryResult::PARSE_ERROR) << c.xml;
        expectReadable(result.getErrorMessage(), "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte ");
        EXPECT_EQ(result.getErrorMessage().find("invalid byte '?'") != std::string::npos, c.replaced)
            << result.getErrorMessage();
    }
}

// Behind a character reference the parser takes some sequences that are no UTF-8 (here F5 AD AD AD)
// and then counts its offsets four bytes short: such a text is a parse error at the sequence, with
// no match and no transformation at a wrong place. A four-byte sequence of UTF-8 stays a character.
TEST(XmlQueryInputBytesTest, TextThatIsNoUtf8IsRefusedWhereTheParserWouldMisplaceMatches)
{
    const std::string frame = "<r>'<a b='z'>&lt;a Nutzd\xC3\xA4" "ac+\r;\r\r\r";
    const std::string invalid = frame + "\xF5\xAD\xAD\xAD<a b=''>x</a></a></r>";
    const std::string valid = frame + "\xF0\x90\x80\x80<a b=''>x</a></a></r>";
    for (const char* encoding : {"", "UTF-8"}) {
        const XPathQueryResult refused = queryXml(invalid.data(), invalid.size(), XPathQuery("//a"), "", nullptr, encoding);
        EXPECT_EQ(refused.getStatus(), XPathQueryResult::PARSE_ERROR);
        EXPECT_EQ(refused.getErrorMessage(),
                  "Fehler beim Einlesen der XML-Daten in Zeile 5 Spalte 1. Nachricht: \"invalid multi-byte sequence\"");
        EXPECT_TRUE(refused.getRawPositions(0).empty());

        const XPathQueryResult read = queryXml(valid.data(), valid.size(), XPathQuery("//a"), "", nullptr, encoding);
        ASSERT_EQ(read.getStatus(), XPathQueryResult::SUCCESS) << read.getErrorMessage();
        ASSERT_EQ(read.getRawPositions(0).size(), 2u);
        for (const auto& match : read.getRawPositions(0)) {
            EXPECT_EQ(match.first[-1], '>');  // the content begins right behind the start tag
        }
    }
    EXPECT_THROW(transformXml(invalid, "/r/a/a", "neu"), std::runtime_error);
}

TEST(XmlQueryInputBytesTest, XmlErrorBecomesStatusTwoWithReadableMessage)
{
    const XPathQueryResult result = query("<a>\x8E</a>", "NO-SUCH-ENCODING");
    EXPECT_EQ(result.getStatus(), XPathQueryResult::XML_ERROR);
    expectReadable(result.getErrorMessage(), "Fehler beim Einlesen der XML-Daten. Code: ");

    // A namespace URI without an ISO-8859-15 form is refused the same way; it does not leave the call.
    const XPathQueryResult uri = query("<a xmlns=\"u&#x48AC;\">x</a>", "");
    EXPECT_EQ(uri.getStatus(), XPathQueryResult::XML_ERROR);
    expectReadable(uri.getErrorMessage(),
                   "Fehler beim Einlesen der XML-Daten. Nachricht: \"Namensraum-URI nicht darstellbar: ");
}

TEST(XmlQueryInputBytesTest, SingleValueReadersKeepTheirError)
{
    for (const char* read : {"value", "raw"}) {
        try {
            if (std::string(read) == "value") {
                readXmlValue("<a>\x8E</a>", "/a");
            } else {
                readXmlRawValue("<a>\x8E</a>", "/a");
            }
            ADD_FAILURE() << read << ": no exception";
        } catch (const std::runtime_error& e) {
            expectReadable(e.what(), "Fehler beim Lesen der XML-Daten (XPath: /a): Fehler beim "
                                     "Einlesen der XML-Daten in Zeile 1 Spalte ");
        }
    }
}

std::string utf16(const std::string& ascii, bool littleEndian)
{
    std::string text = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        text += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return text;
}

// The parser skips a byte-order mark and counts from behind it: matches must still point at
// their bytes in the caller's text.
TEST(XmlQueryInputBytesTest, ByteOrderMarkKeepsMatchPositions)
{
    const std::string xml = "<r><a b='x'>i</a></r>";
    const struct {
        std::string text;
        const char* encoding;
        std::size_t content;   // offset of the content of a
        std::size_t attribute; // offset of the value of b; 0: none (attributes are found by a byte
                               // scan of the start tag, which a two-byte encoding hides)
    } cases[] = {
        {xml, "", 12, 9},
        {"\xEF\xBB\xBF" + xml, "", 15, 12},
        {"\xEF\xBB\xBF" + xml, "UTF-8", 15, 12},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>" + xml, "", 53, 50},
        {utf16(xml, true), "UTF-16", 26, 0},
        {utf16(xml, false), "", 26, 0},
    };
    for (const auto& c : cases) {
        XPathQuery q;
        const std::size_t content = q.addQuery(XPathQueryNode("/r/a", -1));
        const std::size_t attribute = q.addQuery(XPathQueryNode("/r/a/@b", -1));
        const XPathQueryResult result = queryXml(c.text.data(), c.text.size(), q, "", nullptr, c.encoding);
        ASSERT_FALSE(result.hasError()) << result.getErrorMessage();
        ASSERT_EQ(result.getRawPositions(content).size(), 1u);
        EXPECT_EQ(result.getRawPositions(content)[0].first - c.text.data(), static_cast<long>(c.content));
        if (c.attribute == 0) {
            EXPECT_FALSE(result.hasMatch(attribute));
            continue;
        }
        ASSERT_EQ(result.getRawPositions(attribute).size(), 1u);
        EXPECT_EQ(result.getRawPositions(attribute)[0].first - c.text.data(), static_cast<long>(c.attribute));
    }
    const std::string marked = "\xEF\xBB\xBF<r><a>i</a><a>j</a></r>";
    EXPECT_EQ(readXmlValue(marked, "/r/a"), "i");
    EXPECT_EQ(readXmlRawValue(marked, "/r/a[2]"), "j");
    EXPECT_EQ(transformXml(marked, "/r/a", "n"), "\xEF\xBB\xBF<r><a>n</a><a>n</a></r>");
}

TEST(XmlQueryInputBytesTest, ReadableTextMarksOnlyCharactersWithoutLatin9Form)
{
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"Grüße €ŠšŽžŒœŸ", "Grüße €ŠšŽžŒœŸ"},
        {u"a\uFFFDb", "a?b"},
        {u"\u00A4\u00A6\u00A8\u00B4\u00B8\u00BC\u00BD\u00BE", "????????"}, // Latin-1 only
        {u"x\U0001F600y", "x?y"},                                          // one "?" for the pair
        {std::u16string(u"x") + char16_t(0xD800) + u"y", "x?y"},           // a lone surrogate
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readableText(reinterpret_cast<const XMLCh*>(c.text.c_str())), c.bytes);
    }
    EXPECT_EQ(readableText(nullptr), "");
}

} // namespace
} // namespace zupo::util::xml
