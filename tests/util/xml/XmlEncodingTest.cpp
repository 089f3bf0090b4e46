/*
 * Covers the encoding side of the XML helpers: the check of a document's declared encoding and the
 * conversion between ISO-8859-15 bytes and the parser's UTF-16 text. XmlEncodingHandler is called
 * directly, without a parser, with the values of an XML declaration. XmlChText converts towards
 * the parser and StrX back, so a round trip must restore the bytes. StrX either raises on a
 * character it cannot represent or, when asked to be lenient, writes question marks.
 */
#include <gtest/gtest.h>
#include <xercesc/util/XMLExceptMsgs.hpp>

#include <stdexcept>

#include "util/xml/StrX.h"
#include "util/xml/XmlEncoding.h"

namespace zupo::util::xml {
namespace {

TEST(XmlEncodingTest, DeclarationCheckedOnlyAgainstExpectedEncoding) {
    const struct {
        const char* expected;
        const char16_t* declared;
        bool declaredFlag;
        const char* encoding;
    } cases[] = {
        {"ISO-8859-15", u"", false, "ISO-8859-15"},
        {"ISO-8859-15", u"iso-8859-15", true, "iso-8859-15"},
        {"ISO-8859-15", u" ISO-8859-15\t", true, " ISO-8859-15\t"},
        {"", u"UTF-8", true, "ISO-8859-15"},
    };
    for (const auto& c : cases) {
        XmlEncodingHandler handler(c.expected);
        handler.XMLDecl(u"1.0", c.declared, u"", u"");
        EXPECT_EQ(handler.isEncodingDeclared(), c.declaredFlag) << c.expected;
        EXPECT_EQ(handler.getEncoding(), c.encoding) << c.expected;
    }
}

TEST(XmlEncodingTest, OtherDeclaredEncodingRaises) {
    XmlEncodingHandler handler("ISO-8859-15");
    try {
        handler.XMLDecl(u"1.0", u"UTF-8", u"", u"");
        FAIL() << "no exception";
    } catch (const WrongEncodingException& e) {
        EXPECT_STREQ(e.what(),
                     "Falsches Encoding der XML-Daten: \"UTF-8\". Erwartetes Encoding ist "
                     "\"ISO-8859-15\"");
    }
}

TEST(XmlEncodingTest, DefaultTranscoderIsShared) {
    // Both calls return the same object, so a caller must not delete it: the others would be left
    // with a dangling pointer.
    xercesc::XMLTranscoder* first = getDefaultTranscoder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getDefaultTranscoder(), first);
}

TEST(XmlEncodingTest, ByteTextBecomesParserTextAndBack) {
    // The literal is split before the "e" because a hex escape takes all hex digits that follow,
    // and "\xDFe" would be read as one number.
    const std::string latin9 = "Gr\xFC\xDF" "e \xA4";  // umlaut, sharp s, euro sign
    const XmlChText text(latin9);
    EXPECT_EQ(std::u16string(text.text()), u"Grüße €");
    EXPECT_EQ(text.length(), 7u);
    EXPECT_EQ(StrX(text.text()).str(), latin9);
    EXPECT_EQ(XmlChText("").length(), 0u);
}

TEST(XmlEncodingTest, StrXConvertsEmptyAndLimitedTexts) {
    // The cast selects the constructor for parser text; a null pointer gives an empty text.
    EXPECT_EQ(StrX(static_cast<const XMLCh*>(nullptr)).str(), "");
    EXPECT_EQ(StrX(u"").str(), "");
    EXPECT_EQ(StrX(u"abc", 0).str(), "");
    EXPECT_EQ(StrX(u"abcdef", 3).str(), "abc");
    // The length is only an upper limit: a zero unit inside it ends the text earlier.
    EXPECT_EQ(StrX(u"ab\0cd", 5).str(), "ab");
    EXPECT_EQ(StrX(u"\u00e4x").str(), "\xE4x");
}

TEST(XmlEncodingTest, StrXUnrepresentableCharacter) {
    const char16_t* text = u"\u00e4b\u4e00c";  // a CJK character has no ISO-8859-15 byte
    // Once one character fails, the lenient text has a question mark for each UTF-16 unit beyond
    // ASCII. The "ä" is lost here too, although it converts when it stands in a text without such
    // a character.
    EXPECT_EQ(StrX(text, true).str(), "?b?c");
    // The strict refusal names the first character that failed; characters the transcoder would
    // leave out without a word are refused as well.
    const std::string anfang = "Fehler beim Transkodieren von Unicode zu ISO-8859-15. Nachricht: \"Das Zeichen ";
    const std::string code = "\" Fehlercode: " + std::to_string(xercesc::XMLExcepts::Trans_Unrepresentable);
    const struct {
        const char16_t* text;
        std::string meldung;
        std::string nachsichtig;
    } faelle[] = {
        {text, "U+4E00 hat keine Entsprechung in ISO-8859-15", "?b?c"},
        {u"a\u03a9b", "U+03A9 hat keine Entsprechung in ISO-8859-15", "a?b"},
        {u"\u00a4", "U+00A4 hat keine Entsprechung in ISO-8859-15", "?"},  // 0xA4 is the euro sign
        {u"\u20ac \u0160\U0001F600", "U+1F600 hat keine Entsprechung in ISO-8859-15", "? ???"},
        {u"x\xd800z", "U+D800 hat keine Entsprechung in ISO-8859-15", "x?z"},
        {u"a\u200bb", "U+200B hat keine Entsprechung und wuerde ausgelassen", "a?b"},
        {u"\ufeffa", "U+FEFF hat keine Entsprechung und wuerde ausgelassen", "?a"},
        {u"a\ufe0f", "U+FE0F hat keine Entsprechung und wuerde ausgelassen", "a?"},
    };
    for (const auto& fall : faelle) {
        try {
            // Without the second argument StrX is strict and must raise in the constructor.
            StrX strict(fall.text);
            ADD_FAILURE() << "no exception: " << fall.meldung;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), anfang + fall.meldung + code);
        }
        EXPECT_EQ(StrX(fall.text, true).str(), fall.nachsichtig) << fall.meldung;
    }
    // The limit counts UTF-16 units before conversion, so the third one, U+4E00, is still included
    // and the "c" is not.
    EXPECT_EQ(StrX(text, 3, true).str(), "?b?");
    std::ostringstream out;
    out << StrX(u"xy");
    EXPECT_EQ(out.str(), "xy");
}

}  // namespace
}  // namespace zupo::util::xml
