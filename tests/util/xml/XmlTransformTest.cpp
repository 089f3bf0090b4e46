/*
 * Checks the replacement of element contents chosen by path, through transformXml, which returns
 * the new text or raises, and through parseXml with a TransformationTable, which reports a failure
 * in its result. Outside the replaced contents the input is expected back unchanged, with its
 * quotes, prefixes and line ends. The table also carries results: after the call it tells where
 * each replacement stands in the output.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "util/xml/XmlQueryReader.h"
#include "util/xml/XmlTransform.h"

namespace zupo::util::xml {
namespace {

TEST(XmlTransformTest, ReplacesContentAtPath) {
    // The new text goes in as it is, neither escaped nor checked, so "& <" arrives unchanged. An
    // empty-element tag is opened up only if there is text to insert, and it loses just its slash:
    // <b /> becomes <b >new</b>. Names in the path match whatever prefix the element has.
    const struct {
        const char* xml;
        const char* path;
        const char* text;
        const char* expected;
    } cases[] = {
        {"<a><b>old</b><c/></a>", "/a/b", "new", "<a><b>new</b><c/></a>"},
        {"<a><b/></a>", "/a/b", "new", "<a><b>new</b></a>"},
        {"<a><b /></a>", "/a/b", "new", "<a><b >new</b></a>"},
        {"<a><b/></a>", "/a/b", "", "<a><b/></a>"},
        {"<a><b></b></a>", "/a/b", "new", "<a><b>new</b></a>"},
        {"<a><b x='1'></b><c/></a>", "/a/b", "n", "<a><b x='1'>n</b><c/></a>"},
        {"<a><b>x</b><b>y</b></a>", "/a/b", "z", "<a><b>z</b><b>z</b></a>"},
        {"<a><b>x</b><b>y</b></a>", "/a/b[2]", "z", "<a><b>x</b><b>z</b></a>"},
        {"<a><b>x</b></a>", "/a/c", "z", "<a><b>x</b></a>"},
        {"<a><b>x</b></a>", "/a/b", "<i>&amp;</i> & <", "<a><b><i>&amp;</i> & <</b></a>"},
        {"<p:a xmlns:p='u'><p:b/></p:a>", "/a/b", "v", "<p:a xmlns:p='u'><p:b>v</p:b></p:a>"},
        // Nested matches: the outer element's content is replaced once, as a whole.
        {"<a><b><b>i</b>o</b></a>", "//b", "z", "<a><b>z</b></a>"},
        {"<?xml version='1.0'?>\n<a><b>1</b></a>\n", "/a/b", "2",
         "<?xml version='1.0'?>\n<a><b>2</b></a>\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transformXml(c.xml, c.path, c.text), c.expected) << c.xml << " " << c.path;
    }
}

TEST(XmlTransformTest, ResultIsReadableAgain) {
    const std::string out = transformXml("<a><b></b><b/><b>x</b></a>", "/a/b", "neu");
    XPathQuery q("/a/b");
    const XPathQueryResult result = queryXml(out.data(), out.size(), q, "", nullptr, "");
    ASSERT_FALSE(result.hasError()) << result.getErrorMessage();
    // Position 0 is the query's single path; its three values come from the three ways b was
    // written.
    EXPECT_EQ(result.getValues(0), (std::vector<std::string>{"neu", "neu", "neu"}));
}

// Puts the old content in brackets and keeps a list of the contents it was given, so that the test
// can check the calls and their order.
class Upper : public ITransformationFunction {
public:
    std::string transform(const std::string& old) override {
        seen.push_back(old);
        return "[" + old + "]";
    }
    std::vector<std::string> seen;
};

TEST(XmlTransformTest, TableRecordsPlacedContents) {
    const std::string xml = "<a><b>1</b><c/><b>22</b></a>";
    Upper upper;
    TransformationTable table;
    // The order of these calls gives the index into positions, and the earlier of two matching
    // entries wins.
    addTransformation(table, "/a/b", &upper);
    addStaticTransformation(table, "/a/c", "cc");
    addStaticTransformation(table, "/a/b", "never");  // an element is replaced only once
    std::string output;
    const XPathQueryResult result =
        parseXml(xml.data(), xml.size(), XPathQuery(), &table, &output, "", nullptr, "");
    ASSERT_FALSE(result.hasError());
    EXPECT_EQ(output, "<a><b>[1]</b><c>cc</c><b>[22]</b></a>");
    EXPECT_EQ(upper.seen, (std::vector<std::string>{"1", "22"}));
    using Positions = std::vector<TransformationTable::Position>;
    // Offset and length refer to the output, not the input. The text 22 starts at 18 in the input,
    // but [22] at 25, because the first b grew by 2 characters and <c/> by 5.
    EXPECT_EQ(table.positions[0], (Positions{{6, 3}, {25, 4}}));
    EXPECT_EQ(table.positions[1], (Positions{{16, 2}}));
    EXPECT_TRUE(table.positions[2].empty());
    EXPECT_EQ(output.substr(25, 4), "[22]");
}

TEST(XmlTransformTest, Errors) {
    try {
        transformXml("<a><b></a>", "/a/b", "x");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // Searching backwards from 0 can match only at the beginning, so whatever follows the
        // position in the message is not compared.
        EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Transformieren der XML-Daten (XPath: /a/b): "
                                              "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 9",
                                              0),
                  0u)
            << e.what();
    }
    // The index in brackets has to be a number. This exception derives from std::bad_cast, so a
    // handler for std::runtime_error does not catch it.
    EXPECT_THROW(transformXml("<a/>", "/a[x]", "x"), boost::bad_lexical_cast);

    // A transformation that fails gives the handler's status with its message, in both tag forms.
    struct Failing : ITransformationFunction {
        std::string transform(const std::string&) override { throw std::runtime_error("kaputt"); }
    } failing;
    for (const std::string xml : {"<a><b>1</b></a>", "<a><b/></a>"}) {
        TransformationTable table;
        addTransformation(table, "/a/b", &failing);
        std::string output;
        const XPathQueryResult result =
            parseXml(xml.data(), xml.size(), XPathQuery(), &table, &output, "", nullptr, "");
        EXPECT_EQ(result.getStatus(), XPathQueryResult::HANDLER_ERROR) << xml;
        // The exception's text arrives alone, without the prefix that transformXml puts before its
        // errors.
        EXPECT_EQ(result.getErrorMessage(), "kaputt") << xml;
    }
}

}  // namespace
}  // namespace zupo::util::xml
