/*
 * Runs XPath-like queries over small XML texts and checks the matches, the decoded values and the
 * status that come back. Matches are pointer and length pairs into the caller's text, so that text
 * has to outlive the result; decoding to the result encoding happens later, when a value is read.
 * Faults in the XML end up as a status with a German message, while a faulty query path or an
 * undecodable value raises an exception. Reading can be split over several calls that share an
 * XmlReaderStateHolder and the same text. The later tests fix what the reader refuses: document
 * type declarations, deep nesting and oversized start tags.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cstdio>
#include <fstream>

#include "tests/support/StartTagTexte.h"
#include "util/xml/StartTagLimits.h"
#include "util/xml/XmlEncoding.h"
#include "util/xml/XmlQueryReader.h"

namespace zupo::util::xml {
namespace {

const std::string LATIN9 = "ISO-8859-15";

// Reads the text in one go, with no stop path and no state kept for a later call. The result
// points into xml, so callers pass a named string and not a temporary whenever they look at
// matches afterwards.
XPathQueryResult query(const std::string& xml, const XPathQuery& q,
                       const std::string& encoding = LATIN9) {
    return queryXml(xml.data(), xml.size(), q, "", nullptr, encoding);
}

// Offset of a match inside the text, and its bytes.
std::size_t offsetOf(const std::string& xml, const RawMatch& match) {
    return static_cast<std::size_t>(match.first - xml.data());
}
std::string bytesOf(const RawMatch& match) { return std::string(match.first, match.second); }

TEST(XmlQueryTest, MatchIsElementContent) {
    const std::string xml = "<a>text</a>";
    const XPathQueryResult result = query(xml, XPathQuery("/a"));
    ASSERT_FALSE(result.hasError());
    const auto matches = result.getRawPositions(0);
    ASSERT_EQ(matches.size(), 1u);
    // The start tag takes offsets 0 to 2, so the content begins at 3 and ends before the end tag
    // at 7.
    EXPECT_EQ(offsetOf(xml, matches[0]), 3u);
    EXPECT_EQ(matches[0].second, 4u);
    EXPECT_EQ(result.getValue(0), "text");
    EXPECT_EQ(result.getValue("/a"), "text");
}

TEST(XmlQueryTest, EmptyElementsGiveEmptyMatches) {
    for (const std::string xml : {"<a/>", "<a></a>", "<a  />"}) {
        const XPathQueryResult result = query(xml, XPathQuery("/a"));
        // An element without content still counts as one match of length zero. The count is what
        // tells it from a path that was not found, since getValue gives an empty string in both
        // cases.
        ASSERT_EQ(result.getMatchCount(0), 1u) << xml;
        EXPECT_EQ(result.getRawPositions(0)[0].second, 0u) << xml;
        EXPECT_EQ(result.getValue(0), "") << xml;
    }
}

TEST(XmlQueryTest, PathsPositionsAndLimits) {
    const std::string xml = "<r><a>1</a><a>2</a><b><a>3</a></b></r>";
    // A limit of -1 means no limit, and 0 records nothing without being an error. "/r//a" with
    // limit 2 keeps the first two matches in document order and leaves out the nested 3. A path
    // without a leading slash starts at the root as well, and names are compared with case.
    const struct {
        const char* path;
        int limit;
        std::vector<std::string> values;
    } cases[] = {
        {"/r/a", -1, {"1", "2"}},
        {"/r/a[2]", -1, {"2"}},
        {"//a", -1, {"1", "2", "3"}},
        {"/r//a", 2, {"1", "2"}},
        {"/r/a", 1, {"1"}},
        {"/r/a", 0, {}},
        {"/r/A", -1, {}},
        {"r/b/a", -1, {"3"}},
    };
    for (const auto& c : cases) {
        XPathQuery q;
        q.addQuery(XPathQueryNode(c.path, c.limit));
        const XPathQueryResult result = query(xml, q);
        EXPECT_FALSE(result.hasError()) << c.path;
        EXPECT_EQ(result.getValues(0), c.values) << c.path << " " << c.limit;
    }
}

TEST(XmlQueryTest, LimitReachedEndsReadingEarly) {
    // Reading stops right after the first match, so the fault behind it is never seen.
    const std::string xml = "<r><a>1</a><a>2</a><oops></r>";
    XPathQuery limited;
    limited.addQuery(XPathQueryNode("/r/a", 1));
    const XPathQueryResult early = query(xml, limited);
    EXPECT_FALSE(early.hasError());
    EXPECT_EQ(early.getValues(0), std::vector<std::string>{"1"});

    // Without a limit the parse error is reached; the matches before it stay readable.
    const XPathQueryResult full = query(xml, XPathQuery("/r/a"));
    // The opening r takes 3 characters, the two a elements 8 each and the oops tag 6, so the wrong
    // end tag starts at column 26. The error is reported at column 28, right behind its "</".
    EXPECT_EQ(full.getStatus(), XPathQueryResult::PARSE_ERROR);
    EXPECT_EQ(full.getErrorMessage().rfind("Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 28. "
                                           "Nachricht: \"",
                                           0),
              0u)
        << full.getErrorMessage();
    EXPECT_EQ(full.getErrorMessage().back(), '"');
    EXPECT_EQ(full.getValues(0), (std::vector<std::string>{"1", "2"}));
}

TEST(XmlQueryTest, NestedMatchesInnerFirst) {
    const std::string xml = "<r><x><x>i</x></x></r>";
    const XPathQueryResult result = query(xml, XPathQuery("//x"));
    const auto matches = result.getRawPositions(0);
    // A match is complete only when its element ends, so the inner x comes before the outer one
    // although it starts later.
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(bytesOf(matches[0]), "i");
    EXPECT_EQ(bytesOf(matches[1]), "<x>i</x>");
    // The outer value is empty although its raw match is not: node text stops at the first child
    // tag, and here that tag comes first.
    EXPECT_EQ(result.getValues(0), (std::vector<std::string>{"i", ""}));
}

TEST(XmlQueryTest, AttributeValuesFoundByQualifiedName) {
    // The path names an attribute without its prefix, so "/a/@c" finds both p:c and c, in document
    // order. The raw match is the value between the quotes, and an empty value is still a match.
    // The scan has to follow the quotes to find where a value ends; a plain search for ">" would
    // stop inside x='q"=>'.
    const struct {
        const char* xml;
        const char* path;
        std::vector<std::string> raw;
    } cases[] = {
        {"<a b='1' c='2'/>", "/a/@c", {"2"}},
        {"<a b=\"1\" c=\"2\">x</a>", "/a/@b", {"1"}},
        // Namespace declarations are no attributes of the parser; the scan skips them.
        {"<a xmlns:p='u' c='2'/>", "/a/@c", {"2"}},
        {"<a\txmlns='d'\n\tc\r\n=\t'2'/>", "/a/@c", {"2"}},
        // Quotes, "=" and ">" inside other values do not disturb the scan.
        {"<a x='q\"=>' c=\"it's\"/>", "/a/@c", {"it's"}},
        {"<a xmlns:p='u' p:c='3' c='2'/>", "/a/@c", {"3", "2"}},
        {"<a c=''/>", "/a/@c", {""}},
        {"<?xml version='1.0'?>\n<!-- <a c='no'> -->\n<a c='yes'/>", "/a/@c", {"yes"}},
    };
    for (const auto& c : cases) {
        // The matches read below point into this string. Passing c.xml directly would create a
        // temporary that is gone before bytesOf reads from it.
        const std::string xml = c.xml;
        const XPathQueryResult result = query(xml, XPathQuery(c.path), "");
        ASSERT_FALSE(result.hasError()) << xml << ": " << result.getErrorMessage();
        std::vector<std::string> raw;
        for (const RawMatch& m : result.getRawPositions(0)) raw.push_back(bytesOf(m));
        EXPECT_EQ(raw, c.raw) << xml;
    }
}

TEST(XmlQueryTest, NodeTextsResolveReferencesAndCdata) {
    // Values come back in ISO-8859-15, where the euro sign is the byte A4 and U+00E4 is E4. Text
    // ends at the first child element or comment, so "x<!--c-->y" gives only "x", whereas a CDATA
    // section is resolved. The literal "Gr\xFC\xDF" "e" is split because the e would otherwise be
    // read as a further hex digit of the escape.
    const struct {
        const char* content;
        const char* text;
    } cases[] = {
        {"a&amp;b", "a&b"},
        {"&lt;&#228;&#x20AC;", "<\xE4\xA4"},
        {"<![CDATA[x<y]]>", "x<y"},
        {"<b>t</b>", ""},
        {"x<!--c-->y", "x"},
        {"Gr\xFC\xDF" "e", "Gr\xFC\xDF" "e"},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<a>") + c.content + "</a>";
        const XPathQueryResult result = query(xml, XPathQuery("/a"));
        ASSERT_FALSE(result.hasError()) << result.getErrorMessage();
        EXPECT_EQ(result.getValue(0), c.text) << c.content;
    }
    const std::string attribute = "<a v='x&amp;y'/>";
    // References in attribute values are resolved on reading just like those in element content.
    EXPECT_EQ(query(attribute, XPathQuery("/a/@v")).getValue(0), "x&y");
}

TEST(XmlQueryTest, NodeTextOfEveryByte) {
    // A piece read as ISO-8859-15 gives its own bytes back, with line ends normalised;
    // characters and sequences that XML forbids in content are errors of the read.
    xercesc::XMLTranscoder* latin9 = getDefaultTranscoder();
    const auto text = [&](const std::string& piece) {
        return extractNodeText("/p", piece.data(), piece.size(), latin9);
    };
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const std::string piece = std::string("x") + c + "y";
        // The control range is tested on b and not on c: where char is signed, the bytes from 80
        // to FF are negative in c and would wrongly count as control characters.
        if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == '<' || c == '&') {
            EXPECT_THROW(text(piece), std::runtime_error) << b;
        } else {
            // A lone carriage return becomes a line feed, as XML asks for line ends. The other
            // permitted bytes, including those from 80 to 9F, come back unchanged.
            EXPECT_EQ(text(piece), c == '\r' ? "x\ny" : piece) << b;
        }
    }
    // Only literal line ends are normalised. In "a&#13;\r\nb\r&#10;" the referenced carriage
    // return stays, the pair behind it becomes one line feed, and the carriage return after b
    // becomes a line feed of its own because the following one is a reference. "]]" or "]>" alone
    // is allowed in content; only the full "]]>" is not, unless its last character is written as a
    // reference.
    const struct {
        const char* piece;
        const char* text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {" \t\n ", " \t\n "},
        {"a]]b>c]>", "a]]b>c]>"},
        {"x]]&gt;y", "x]]>y"},
        {"\xA4\x80\x9F\xFF", "\xA4\x80\x9F\xFF"},
        {"&quot;&apos;&amp;&lt;&gt;", "\"'&<>"},
        {"&#65;&#x41;&#x7f;&#x4a;&#x4A;&#0000066;&#9;&#10;&#13;", "AA\x7FJJB\t\n\r"},
        {"a&#13;\r\nb\r&#10;", "a\r\nb\n\n"},
        {"&#x20AC;&#228;&#xE4;&#xe4;", "\xA4\xE4\xE4\xE4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.piece), c.text) << c.piece;
    }
    // The rejected forms are a literal "]]>", references to characters that XML does not allow, an
    // upper-case X as hex marker, references without digits or without the closing semicolon, and
    // names other than the five predefined ones. Numbers above 10FFFF are refused too, even when
    // they have too many digits for an integer type. U+4E00 is valid XML but has no ISO-8859-15
    // form.
    for (const char* bad : {"x]]>y", "&#0;", "&#1;", "&#X41;", "&#x;", "&#;", "&;", "&#65", "&amp",
                            "&nbsp;", "&", "& amp;", "&#-65;", "&#x110000;",
                            "&#99999999999999999999;", "&#xD800;", "&#x4E00;"}) {
        EXPECT_THROW(text(bad), std::runtime_error) << bad;
    }
}

TEST(XmlQueryTest, CharacterOutsideResultEncodingRaisesOnRead) {
    const std::string xml = "<a>&#x4E00;</a>";
    const XPathQueryResult result = query(xml, XPathQuery("/a"));
    // The query itself succeeds because it only records where the content lies. The character is
    // converted when getValue is called, so that is where the exception arises, and its message
    // names the path of the query.
    ASSERT_FALSE(result.hasError());
    try {
        result.getValue(0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Fehler beim Auflösen der XML-Daten von \"/a\" (XMLException). Code: ", 0),
                  0u)
            << e.what();
    }
}

TEST(XmlQueryTest, NamespacesOfMatchedElement) {
    const std::string xml = "<p:a xmlns:p='u'><q:b xmlns:q='v' x='1'>w</q:b></p:a>";
    XPathQuery q;
    q.addQuery(XPathQueryNode("/a", -1));
    q.addQuery(XPathQueryNode("/a/b", -1));
    q.addQuery(XPathQueryNode("/a/b/@x", -1));
    const XPathQueryResult result = query(xml, q);
    // A match carries only the declarations made on its own element: b gets q and not the p of the
    // surrounding a. An attribute match gets those of the element it stands on. The paths match
    // although they leave out the prefixes p and q.
    const NamespaceMap onA{{"p", "u"}}, onB{{"q", "v"}};
    EXPECT_EQ(result.getNamespaces(0), std::vector<NamespaceMap>{onA});
    EXPECT_EQ(result.getNamespaces(1), std::vector<NamespaceMap>{onB});
    EXPECT_EQ(result.getNamespaces(2), std::vector<NamespaceMap>{onB});
    EXPECT_EQ(result.getValue(1), "w");
}

// Result document shape: one top-level query per kind of entry, one child query per field.
TEST(XmlQueryTest, GroupsPerParentMatch) {
    const std::string xml =
        "<r><e><n>1</n></e><e><n>2</n><t>zwei</t></e><e/><f><t>x</t></f></r>";
    // Child paths are relative to the parent match, with or without a leading slash. addChild and
    // addQuery return the index under which the result is read later: n and t count within a
    // group, e and f at the top level.
    XPathQueryNode entry("/r/e", -1);
    const std::size_t n = entry.addChild(XPathQueryNode("n", -1));
    const std::size_t t = entry.addChild(XPathQueryNode("/t", -1));
    XPathQuery q;
    const std::size_t e = q.addQuery(entry);
    const std::size_t f = q.addQuery(XPathQueryNode("/r/f/t", -1));
    const XPathQueryResult result = query(xml, q);
    ASSERT_FALSE(result.hasError());

    const std::vector<XPathQueryResult> groups = result.getSubResults(e);
    // The empty third e still gets a group, so the groups line up with the matches of the parent.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(result.getMatchCount(e), 3u);
    EXPECT_EQ(groups[0].getValue(n), "1");
    // A missing field reads as an empty string, and only hasMatch tells it from a field that is
    // present but empty.
    EXPECT_EQ(groups[0].getValue(t), "");
    EXPECT_FALSE(groups[0].hasMatch(t));
    EXPECT_EQ(groups[1].getValue(n), "2");
    EXPECT_EQ(groups[1].getValue(t), "zwei");
    EXPECT_EQ(groups[1].getValue("/t"), "zwei");
    EXPECT_FALSE(groups[2].hasMatch(n));
    EXPECT_FALSE(groups[2].hasMatch(t));
    // getSubResult without a further argument gives the first group.
    EXPECT_EQ(result.getSubResult(e).getValue(n), "1");
    EXPECT_EQ(result.getValue(f), "x");
}

TEST(XmlQueryTest, ChildrenOfParentAtLimitAreNotRecorded) {
    const std::string xml = "<r><e><n>1</n></e><e><n>2</n></e></r>";
    XPathQueryNode entry("/r/e", 1);
    const std::size_t n = entry.addChild(XPathQueryNode("n", -1));
    XPathQuery q;
    q.addQuery(entry);
    const XPathQueryResult result = query(xml, q);
    EXPECT_EQ(result.getMatchCount(0), 1u);
    const auto groups = result.getSubResults(0);
    ASSERT_EQ(groups.size(), 1u);
    // Had the n of the second e been recorded, it would show up here as a second value in the only
    // group.
    EXPECT_EQ(groups[0].getValues(n), std::vector<std::string>{"1"});
}

TEST(XmlQueryTest, NothingFound) {
    const std::string xml = "<r><x/></r>";
    XPathQueryNode parent("/r/a", -1);
    parent.addChild(XPathQueryNode("b", -1));
    XPathQuery q(parent);
    const XPathQueryResult result = query(xml, q);
    EXPECT_FALSE(result.hasError());
    EXPECT_EQ(result.getValue(0), "");
    EXPECT_TRUE(result.getSubResults(0).empty());
    // Asking for a group where the parent did not match gives a placeholder result with status
    // NO_RESULTS. It can be read like any other and gives empty values, so callers need no check
    // first. An index that no query has, such as 7, is treated the same way.
    const XPathQueryResult none = result.getSubResult(0);
    EXPECT_EQ(none.getStatus(), XPathQueryResult::NO_RESULTS);
    EXPECT_EQ(none.getErrorMessage(), "No results");
    EXPECT_EQ(none.getValue(0), "");
    EXPECT_EQ(result.getSubResult(7).getStatus(), XPathQueryResult::NO_RESULTS);
}

TEST(XmlQueryTest, ByPathFindsOnlyEntriesThatMatched) {
    const std::string xml = "<r><b>2</b></r>";
    XPathQuery q;
    q.addQuery(XPathQueryNode("/r/a", -1));
    q.addQuery(XPathQueryNode("/r/b", -1));
    const XPathQueryResult result = query(xml, q);
    EXPECT_EQ(result.getValue("/r/b"), "2");
    // Access by path looks for matches, not for queries: "/r/a" was asked for but found nothing,
    // and "/r/x" was not asked for at all, yet both simply count as not found.
    EXPECT_FALSE(result.hasMatch("/r/a"));
    const char* raw = nullptr;
    std::size_t length = 9;
    EXPECT_FALSE(result.getRawPosition("/r/a", raw, length));
    EXPECT_TRUE(result.getRawPosition(1, raw, length));
    EXPECT_EQ(std::string(raw, length), "2");
    EXPECT_TRUE(result.getValues("/r/x").empty());
}

TEST(XmlQueryTest, CopiesOutliveTheirSource) {
    const std::string xml = "<r><e><n>1</n></e></r>";
    XPathQueryNode entry("/r/e", -1);
    entry.addChild(XPathQueryNode("n", -1));
    std::vector<XPathQueryResult> groups;
    std::unique_ptr<XPathQueryResult> copy;
    {
        // The groups and the copy must hold what they need for decoding themselves, since this
        // result is gone after the block. The XML text is declared outside the block because the
        // matches still point into it.
        const XPathQueryResult result = query(xml, XPathQuery(entry));
        groups = result.getSubResults(0);
        copy = std::make_unique<XPathQueryResult>(result);
    }
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].getValue(0), "1");
    EXPECT_EQ(copy->getSubResult(0).getValue(0), "1");
}

TEST(XmlQueryTest, StopPathAndContinuation) {
    const std::string xml = "<r><a>1</a><b/><a>2</a></r>";
    XmlReaderStateHolder holder;
    XPathQuery q;
    q.addQuery(XPathQueryNode("/r/a", -1));
    // Reading pauses at the stop path, before the second a is reached. The holder keeps the
    // parser's position, and its flag more says that a further call can go on from there.
    const XPathQueryResult first = queryXml(xml.data(), xml.size(), q, "/r/b", &holder, LATIN9);
    EXPECT_FALSE(first.hasError());
    EXPECT_EQ(first.getValues(0), std::vector<std::string>{"1"});
    EXPECT_TRUE(holder.get().more);

    // The call continues behind b, so the first a is not found again. It is given the same text,
    // because matches are still positions in it, and without a stop path it reads to the end.
    const XPathQueryResult second = queryXml(xml.data(), xml.size(), q, "", &holder, LATIN9);
    EXPECT_FALSE(second.hasError());
    EXPECT_EQ(second.getValues(0), std::vector<std::string>{"2"});
    EXPECT_FALSE(holder.get().more);
}

TEST(XmlQueryTest, ContinuingAfterFailedReadReadsNothing) {
    // The reader cannot resume a failed scan; the state counts as read to the end.
    const std::string bad = "<r><a>1</a><oops></r><a>2</a>";
    XmlReaderStateHolder holder;
    const XPathQuery q("/r/a");
    EXPECT_EQ(queryXml(bad.data(), bad.size(), q, "", &holder, LATIN9).getStatus(),
              XPathQueryResult::PARSE_ERROR);
    EXPECT_FALSE(holder.get().more);
    const XPathQueryResult again = queryXml(bad.data(), bad.size(), q, "", &holder, LATIN9);
    EXPECT_FALSE(again.hasError()) << again.getErrorMessage();
    EXPECT_FALSE(again.hasMatch(0));

    // A refused encoding ends the state in the same way. The second call reports no error because
    // it reads nothing, not because the UTF-8 declaration is now accepted.
    const std::string utf8 = "<?xml version='1.0' encoding='UTF-8'?><r><a>1</a></r>";
    XmlReaderStateHolder refused;
    EXPECT_EQ(queryXml(utf8.data(), utf8.size(), q, "", &refused, LATIN9).getStatus(),
              XPathQueryResult::ENCODING_ERROR);
    EXPECT_FALSE(queryXml(utf8.data(), utf8.size(), q, "", &refused, LATIN9).hasError());
}

TEST(XmlQueryTest, NamespaceStackBalancedAfterStopOnAttribute) {
    const std::string xml = "<r xmlns:p='u'><a x='1'><b xmlns:q='v'/></a><c/></r>";
    XmlReaderStateHolder holder;
    XPathQuery attribute;
    // The limit of 1 on the attribute ends the first call at the start tag of a, while r and a are
    // both still open.
    attribute.addQuery(XPathQueryNode("/r/a/@x", 1));
    const XPathQueryResult first = queryXml(xml.data(), xml.size(), attribute, "", &holder, LATIN9);
    EXPECT_EQ(first.getValue(0), "1");
    EXPECT_TRUE(holder.get().more);

    XPathQuery rest;
    rest.addQuery(XPathQueryNode("/r/a", -1));
    rest.addQuery(XPathQueryNode("/r/c", -1));
    rest.addQuery(XPathQueryNode("/r", -1));
    const XPathQueryResult second = queryXml(xml.data(), xml.size(), rest, "", &holder, LATIN9);
    ASSERT_FALSE(second.hasError()) << second.getErrorMessage();
    // The elements a and r were opened in the first call and are matched in the second, when they
    // end. The declarations of a must therefore be on the stack even though reading stopped at its
    // attribute. Otherwise the end of a would take away the entry of r, and the p expected for r
    // below would be lost. The empty map for a also shows that the q of its child b was removed
    // again.
    EXPECT_EQ(second.getNamespaces(0), std::vector<NamespaceMap>{NamespaceMap()});
    EXPECT_EQ(second.getNamespaces(1), std::vector<NamespaceMap>{NamespaceMap()});
    EXPECT_EQ(second.getNamespaces(2), std::vector<NamespaceMap>{(NamespaceMap{{"p", "u"}})});
}

TEST(XmlQueryTest, PositionsClampedToGivenText) {
    // A continuing call is handed a shorter text than the reader still reads.
    const std::string xml = "<r><a>1</a><b/><a>2222</a></r>";
    XmlReaderStateHolder holder;
    XPathQuery q;
    q.addQuery(XPathQueryNode("/r/a", -1));
    queryXml(xml.data(), xml.size(), q, "/r/b", &holder, LATIN9);
    // The second a has its content at offsets 18 to 21, so a cut at 20 leaves two of its four
    // bytes. The loop checks only that no match reaches beyond the cut; it does not require that
    // there is a match.
    const std::size_t shortLength = 20;  // ends inside the second a's content
    const XPathQueryResult second = queryXml(xml.data(), shortLength, q, "", &holder, LATIN9);
    for (const RawMatch& m : second.getRawPositions(0)) {
        EXPECT_GE(m.first, xml.data());
        EXPECT_LE(offsetOf(xml, m) + m.second, shortLength);
    }
}

TEST(XmlQueryTest, EncodingChecks) {
    const std::string latin9 =
        "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><a>Gr\xFC\xDF" "e \xA4</a>";
    // The declared name is in lower case and the expected one in upper case, so the two are
    // compared without regard to case.
    const XPathQueryResult good = query(latin9, XPathQuery("/a"));
    EXPECT_FALSE(good.hasError());
    EXPECT_TRUE(good.isEncodingDeclared());
    EXPECT_EQ(good.getValue(0), "Gr\xFC\xDF" "e \xA4");

    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>x</a>";
    const XPathQueryResult wrong = query(utf8, XPathQuery("/a"));
    EXPECT_EQ(wrong.getStatus(), XPathQueryResult::ENCODING_ERROR);
    EXPECT_EQ(wrong.getErrorMessage(),
              "Falsches Encoding der XML-Daten: \"UTF-8\". Erwartetes Encoding ist \"ISO-8859-15\"");
    EXPECT_FALSE(wrong.hasMatch(0));
    // An empty encoding means that none is expected, and the declared one is used without a check.
    EXPECT_FALSE(query(utf8, XPathQuery("/a"), "").hasError());

    // An encoding the parser cannot decode is an XML error of the parser.
    const XPathQueryResult unknown = query(utf8, XPathQuery("/a"), "NO-SUCH-ENCODING");
    EXPECT_EQ(unknown.getStatus(), XPathQueryResult::XML_ERROR);
    const std::string message = unknown.getErrorMessage();
    const std::string frame = "Fehler beim Einlesen der XML-Daten. Code: ";
    ASSERT_EQ(message.rfind(frame, 0), 0u) << message;
    // The code is a number of the XML library, so the test does not fix its value. It only
    // requires at least one digit between the frame and the 13 characters of the text that
    // follows.
    const std::size_t digits = message.find_first_not_of("0123456789", frame.size());
    EXPECT_GT(digits, frame.size()) << message;
    EXPECT_EQ(message.substr(digits, 13), " Nachricht: \"") << message;
    EXPECT_EQ(message.back(), '"');

    const std::string undeclared = "<a>\xE4</a>";
    // Without a declaration the text is read in the encoding that the caller expects. E4 on its
    // own would not be valid UTF-8, which is XML's default.
    const XPathQueryResult plain = query(undeclared, XPathQuery("/a"));
    EXPECT_FALSE(plain.isEncodingDeclared());
    EXPECT_EQ(plain.getValue(0), "\xE4");
}

TEST(XmlQueryTest, TranscoderForUnknownEncodingGivesStatusOne) {
    // The result is built directly, without a read, so the failure comes from the transcoder for
    // the values and has the status ENCODING_ERROR. The same unknown name passed to queryXml gives
    // XML_ERROR, because there the parser fails first. Reading a value from the failed result
    // gives an empty string and does not raise.
    const XPathQueryResult result({XPathQueryResultEntry()}, "NO-SUCH-ENCODING", false);
    EXPECT_EQ(result.getStatus(), XPathQueryResult::ENCODING_ERROR);
    EXPECT_EQ(result.getErrorMessage(),
              "Konnte Transcoder für \"NO-SUCH-ENCODING\" nicht initialisieren");
    EXPECT_EQ(result.getValue(0), "");
}

TEST(XmlQueryTest, MalformedTexts) {
    const struct {
        const char* xml;
        const char* start;
    } cases[] = {
        {"", "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 1. Nachricht: \""},
        {"<a><b></a>", "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 9. Nachricht: \""},
        {"<a>\n<b x='1' x='2'/></a>",
         "Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte 17. Nachricht: \""},
    };
    for (const auto& c : cases) {
        const std::string xml = c.xml;
        const XPathQueryResult result = query(xml, XPathQuery("/a"));
        EXPECT_EQ(result.getStatus(), XPathQueryResult::PARSE_ERROR) << xml;
        EXPECT_EQ(result.getErrorMessage().rfind(c.start, 0), 0u) << result.getErrorMessage();
    }
}

TEST(XmlQueryTest, DocumentTypeDeclarationsRefused) {
    const std::string secretFile = ::testing::TempDir() + "h5_secret.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a document refers to it.
    std::ofstream(secretFile) << "SECRET";
    const std::string message =
        "Fehler beim Einlesen der XML-Daten. Nachricht: \"Dokumenttyp-Deklarationen (DOCTYPE) sind "
        "nicht erlaubt\"";
    // ASCII as UTF-16 (little endian) with its byte-order mark.
    const auto utf16 = [](const std::string& ascii) {
        std::string bytes = "\xFF\xFE";
        // An ASCII character in little-endian UTF-16 is its own byte followed by a zero byte. The
        // zero is appended as a char, since a string literal "\0" would append nothing.
        for (const char c : ascii) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    // The declaration is refused for its presence alone, whatever it contains: external files,
    // nested entities, an empty subset, a name other than that of the root, or nothing further. In
    // the nested case x has 10 characters, y 100 and z 1000, so the five references in a would
    // expand to 5000. Comments, processing instructions and a UTF-16 encoding in front of it or
    // around it change nothing.
    const std::string cases[] = {
        "<!DOCTYPE a [<!ENTITY s SYSTEM \"file://" + secretFile + "\">]><a>&s;</a>",
        "<!DOCTYPE a SYSTEM \"file://" + secretFile + "\"><a>x</a>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y "
        "\"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\"><!ENTITY z \"&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;\">]>"
        "<a>&z;&z;&z;&z;&z;</a>",
        "<!DOCTYPE a><a>x</a>",
        "<!DOCTYPE a []><a>x</a>",
        "<!DOCTYPE b ><a>x</a>",
        "<!DOCTYPE a PUBLIC \"-//zupo//x\" \"x.dtd\"><a>x</a>",
        "<!-- c --><!DOCTYPE a><a>x</a>",
        "<?xml version=\"1.0\"?>\n<?pi x?>\n<!DOCTYPE a>\n<a>x</a>",
        utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE a><a>x</a>"),
    };
    for (const std::string& xml : cases) {
        // No encoding is expected here, so that the declared UTF-16 of the last case does not end
        // the read with an encoding error instead.
        const XPathQueryResult result = query(xml, XPathQuery("/a"), "");
        EXPECT_EQ(result.getStatus(), XPathQueryResult::XML_ERROR) << xml;
        EXPECT_EQ(result.getErrorMessage(), message);
        EXPECT_FALSE(result.hasMatch(0));
    }
    // The readers built on the query reader refuse them as well.
    EXPECT_THROW(readXmlValue(std::string("<!DOCTYPE a><a>x</a>"), "/a"), std::runtime_error);
    // The same UTF-16 form without the declaration is read normally, which shows that the refusal
    // above is due to the DOCTYPE and not to the encoding.
    EXPECT_EQ(query(utf16("<a>x</a>"), XPathQuery("/a"), "").getMatchCount(0), 1u);
    std::remove(secretFile.c_str());
}

// Nested elements that pass the reader's limit, where the parser's cost per element would grow
// with the depth: status 2 with a readable message, at any limit the caller sets.
TEST(XmlQueryTest, ElementsNestedBeyondTheLimitAreRefused) {
    const auto nested = [](std::size_t depth) {
        std::string xml = "x";
        // The text grows from the inside out, so depth counts the a elements around the x, the
        // root included.
        for (std::size_t i = 0; i < depth; ++i) {
            xml = "<a>" + xml + "</a>";
        }
        return xml;
    };
    struct Case {
        std::size_t depth;
        std::size_t limit;
        bool refused;
    } const cases[] = {
        {MAX_QUERY_DEPTH, MAX_QUERY_DEPTH, false}, {MAX_QUERY_DEPTH + 1, MAX_QUERY_DEPTH, true}, {3, 3, false},
        {4, 3, true},
    };
    ASSERT_EQ(MAX_QUERY_DEPTH, 256u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " levels, limit " + std::to_string(c.limit));
        const std::string xml = nested(c.depth);
        const XPathQueryResult result = queryXml(xml.data(), xml.size(), XPathQuery("//a"), "", nullptr, "", c.limit);
        if (!c.refused) {
            EXPECT_FALSE(result.hasError()) << result.getErrorMessage();
            // "//a" matches on each level, so the count equals the depth and proves that the
            // document was read to its end.
            EXPECT_EQ(result.getMatchCount(0), c.depth);
            continue;
        }
        EXPECT_EQ(result.getStatus(), XPathQueryResult::XML_ERROR);
        EXPECT_EQ(result.getErrorMessage(),
                  "Fehler beim Einlesen der XML-Daten. Nachricht: \"Elemente zu tief verschachtelt (mehr als "
                      + std::to_string(c.limit) + " Ebenen)\"");
        // The refusal comes at a start tag, when none of the surrounding elements has ended, so no
        // match is complete yet.
        EXPECT_FALSE(result.hasMatch(0));
    }
    // The readers built on the query reader have its limit.
    const std::string deep = nested(MAX_QUERY_DEPTH + 1);
    EXPECT_THROW(readXmlValue(deep, "/a"), std::runtime_error);
    // The innermost a ends first and is therefore the first match, which gives "x". The outermost
    // one would give an empty string, because its content begins with a tag.
    EXPECT_EQ(readXmlValue(nested(MAX_QUERY_DEPTH), "//a"), "x");
}

// Start tags beyond the reader's bounds: more namespace declarations in scope than allowed (an
// element's own and those around it), or more attributes on one element. Status 2 with a message
// that names the bound, also when the declarations in scope were read by an earlier call.
TEST(XmlQueryTest, StartTagsBeyondTheBoundsAreRefused) {
    using zupo::test::attribute;
    const auto declarations = zupo::test::namensraumDeklarationen;
    const std::string tooManyDeclarations =
        "Fehler beim Einlesen der XML-Daten. Nachricht: \"Zu viele Namensraum-Deklarationen in einem Element und "
        "den umgebenden Elementen (mehr als 64)\"";
    const std::string tooManyAttributes =
        "Fehler beim Einlesen der XML-Daten. Nachricht: \"Zu viele Attribute in einem Element (mehr als 256)\"";
    struct Case {
        // The numbers are the namespace declarations on r and on the first a, the plain attributes
        // on the first a, and the declarations on the second a. Declarations of nested elements
        // add up: 32 + 33 = 65 is one too many. Those of siblings do not, so 64 on both a elements
        // is allowed. Attributes are counted separately, which is why 64 declarations and 256
        // attributes fit on one element.
        std::size_t root, inner, attributes, sibling;
        std::string message;  // empty: read
    } const cases[] = {
        {64, 0, 0, 0, ""},
        {65, 0, 0, 0, tooManyDeclarations},
        {32, 32, 0, 0, ""},
        {32, 33, 0, 0, tooManyDeclarations},
        {0, 64, 0, 64, ""},
        {0, 64, 256, 0, ""},
        {0, 0, 257, 0, tooManyAttributes},
    };
    ASSERT_EQ(MAX_NAMESPACE_DECLARATIONS, 64u);
    ASSERT_EQ(MAX_ATTRIBUTES, 256u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.root) + "/" + std::to_string(c.inner) + "/" + std::to_string(c.attributes) +
                     "/" + std::to_string(c.sibling));
        const std::string xml = "<r" + declarations(c.root, "r") + "><a" + declarations(c.inner, "a") +
                                attribute(c.attributes) + ">1</a><a" + declarations(c.sibling, "s") +
                                ">2</a></r>";
        const XPathQueryResult result = query(xml, XPathQuery("/r/a"));
        if (c.message.empty()) {
            EXPECT_FALSE(result.hasError()) << result.getErrorMessage();
            EXPECT_EQ(result.getMatchCount(0), 2u);
            continue;
        }
        EXPECT_EQ(result.getStatus(), XPathQueryResult::XML_ERROR);
        EXPECT_EQ(result.getErrorMessage(), c.message);
        EXPECT_FALSE(result.hasMatch(0));
    }
    // Read in two calls: the root's declarations are still in scope in the second.
    const std::string xml = "<r" + declarations(40, "r") + "><a>1</a><b/><c" + declarations(25, "c") + "/></r>";
    XmlReaderStateHolder holder;
    const XPathQuery q("/r/a");
    EXPECT_FALSE(queryXml(xml.data(), xml.size(), q, "/r/b", &holder, LATIN9).hasError());
    EXPECT_EQ(queryXml(xml.data(), xml.size(), q, "", &holder, LATIN9).getErrorMessage(), tooManyDeclarations);
}

TEST(XmlQueryTest, BadPositionInQueryRaises) {
    const std::string xml = "<a/>";
    // A bad position in a path is a mistake in the query and not in the XML, so it raises instead
    // of becoming a status. The expression covers both building the query and running it, and the
    // test leaves open which of them throws.
    EXPECT_THROW(query(xml, XPathQuery("/a[x]")), boost::bad_lexical_cast);
}

TEST(XmlQueryTest, SingleValueReaders) {
    // The unclosed oops makes the text malformed, but the readers want a single value and stop at
    // the first match in front of it. readXmlValue resolves references, while readXmlRawValue
    // returns the bytes as they stand in the text.
    const std::string xml = "<r><a>x&amp;y</a><a>2</a><oops></r>";
    EXPECT_EQ(readXmlValue(xml, "/r/a"), "x&y");
    EXPECT_EQ(readXmlRawValue(xml, "/r/a"), "x&amp;y");
    EXPECT_EQ(readXmlRawValue(xml.data(), xml.size(), "/r/a[2]"), "2");
    try {
        // Nothing matches "/r/b", so reading goes on until it meets the fault. The message of the
        // query is then put behind a frame that names the path.
        readXmlValue(xml, "/r/b");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Lesen der XML-Daten (XPath: /r/b): Fehler "
                                              "beim Einlesen der XML-Daten in Zeile 1 Spalte ",
                                              0),
                  0u)
            << e.what();
    }
}

}  // namespace
}  // namespace zupo::util::xml
