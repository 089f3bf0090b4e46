// The reader's direct conversion of parser texts to ISO-8859-15 bytes against the strict StrX, and
// texts the direct path leaves to StrX, read end to end.
#include "comp/zupoxal2/data/ErklHandler.h"
#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"
#include "util/xml/StrX.h"
#include "util/xml/XmlEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zupo::xal2::haengeIsoDirektAn;

// StrX's bytes, or nothing when it refuses the text.
std::optional<std::string> strengeBytes(const std::u16string& text, std::int64_t laenge)
{
    try {
        return zupo::util::xml::StrX(text.c_str(), laenge, false).str();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

class IsoTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zupo::util::xml::getDefaultTranscoder(); }

    // The direct path on text behind "vor": the bytes StrX gives, or a refusal that leaves "vor".
    void vergleiche(const std::u16string& text, std::int64_t laenge, const std::string& beschreibung)
    {
        std::string ziel = "vor";
        const bool direkt = haengeIsoDirektAn(ziel, text.c_str(), laenge);
        if (!direkt) {
            EXPECT_EQ(ziel, "vor") << beschreibung;
            ++verweigert;
            return;
        }
        const std::optional<std::string> streng = strengeBytes(text, laenge);
        ASSERT_TRUE(streng.has_value()) << beschreibung << ": StrX refuses what the direct path converts";
        EXPECT_EQ(ziel, "vor" + *streng) << beschreibung;
        ++direktKonvertiert;
    }

    int direktKonvertiert = 0;
    int verweigert = 0;
};

std::string hex(unsigned int wert)
{
    static const char ziffern[] = "0123456789ABCDEF";
    std::string text;
    for (int stelle = 12; stelle >= 0; stelle -= 4)
        text += ziffern[(wert >> stelle) & 0xF];
    return "U+" + text;
}

TEST_F(IsoTextTest, EveryCodeUnitGivesStrXBytesOrIsLeftToStrX)
{
    // Zero-terminated and counted, each unit between two ASCII characters (the zero unit ends the
    // counted text early, as in StrX).
    for (unsigned int einheit = 0; einheit <= 0xFFFF; ++einheit) {
        const std::u16string text{u'a', static_cast<char16_t>(einheit), u'b'};
        if (einheit != 0)
            vergleiche(text, -1, hex(einheit) + " zero-terminated");
        vergleiche(text, 3, hex(einheit) + " counted");
    }
    // The ASCII range, ISO-8859-1 without its eight replaced places, and the eight characters that
    // ISO-8859-15 puts there; every other unit (surrogate halves included) goes to StrX.
    EXPECT_EQ(direktKonvertiert, 255 + 256);
    // (StrX converts a few of those too: it drops default-ignorable characters such as U+200B.)
    EXPECT_EQ(verweigert, 2 * (0x10000 - 256));
}

TEST_F(IsoTextTest, SurrogatePairsAreLeftToStrX)
{
    for (char16_t hoch = 0xD800; hoch <= 0xDBFF; ++hoch)
        for (const char16_t tief : {char16_t(0xDC00), char16_t(0xDE00), char16_t(0xDFFF)}) {
            const std::u16string paar{u'x', hoch, tief};
            std::string ziel = "vor";
            EXPECT_FALSE(haengeIsoDirektAn(ziel, paar.c_str(), -1)) << hex(hoch) << " " << hex(tief);
            EXPECT_EQ(ziel, "vor");
        }
    // StrX itself refuses a character beyond the basic plane.
    EXPECT_FALSE(strengeBytes(u"x\xD83D\xDE00", -1).has_value());
}

TEST_F(IsoTextTest, LengthsZerosAndLongTexts)
{
    const std::u16string gemischt = u"Müller € Šŋ";
    struct Fall {
        std::u16string text;
        std::int64_t laenge;
        const char* beschreibung;
    };
    std::vector<Fall> faelle = {
        {u"", -1, "empty"},
        {u"abc", 0, "length 0"},
        {u"abc", 2, "shorter than the text"},
        {std::u16string(u"a\0ü", 3), 3, "zero inside, representable behind it"},
        {std::u16string(u"a\0ő", 3), 3, "zero inside, unrepresentable behind it"},
        {u"Müller € ŠšŽžŒœŸ", -1, "the eight replaced places"},
        {u"ä¤", -1, "a character ISO-8859-15 lacks"},
    };
    // Around the direct path's 64-byte buffer.
    for (const std::size_t laenge : {63u, 64u, 65u, 128u, 300u}) {
        std::u16string lang;
        while (lang.size() < laenge)
            lang += gemischt;
        lang.resize(laenge);
        faelle.push_back({lang, -1, "long"});
    }
    for (const Fall& fall : faelle)
        vergleiche(fall.text, fall.laenge, fall.beschreibung + std::string(" ") + std::to_string(fall.text.size()));

    std::string ziel = "vor";
    EXPECT_TRUE(haengeIsoDirektAn(ziel, nullptr, -1));
    EXPECT_EQ(ziel, "vor");
}

// End to end: values and texts that the direct path converts, and ones it leaves to StrX.
class IsoTextLesenTest : public zupo::test::HostTest {};

TEST_F(IsoTextLesenTest, ValuesAndTextsAsStrXConvertsThem)
{
    using zupo::test::edsDokument;
    struct Fall {
        std::string wert; // in the document
        std::string absName;
        std::string erwartet; // bytes of both
    };
    const std::string lang(70, 'x');
    const std::vector<Fall> faelle = {
        {"100", "100", "100"},
        {"M&#xFC;ller &#x20AC;", "M&#xFC;ller &#x20AC;", "Müller €"},
        {"&#x160;&#x161;&#x17D;&#x17E;&#x152;&#x153;&#x178;", "&#x160;&#x161;&#x17D;&#x17E;&#x152;&#x153;&#x178;",
         "ŠšŽžŒœŸ"},
        {lang + "&#xE4;", lang + "&#xE4;", lang + "ä"},
    };
    for (const Fall& fall : faelle) {
        zupo::test::TestVorgang vorgang(edsDokument("<Vorsatz><AbsName>" + fall.absName
                                                    + "</AbsName></Vorsatz><Feld nr=\"3000601\" lfdNr=\"1\" "
                                                      "index=\"1\" wert=\""
                                                    + fall.wert + "\"/>"));
        const zupo::test::LeseErgebnis ergebnis = zupo::test::lies(vorgang);
        ASSERT_EQ(ergebnis.code, 0) << ergebnis.fehlertext;
        const auto& block = zupo::test::einzigerBlock(vorgang);
        EXPECT_EQ(block.getAbsName(), fall.erwartet);
        bool gefunden = false;
        for (const auto& [feld, wert] : block.getFelder())
            if (feld.getName().find("3000601") != std::string::npos) {
                EXPECT_EQ(wert, fall.erwartet);
                gefunden = true;
            }
        EXPECT_TRUE(gefunden);
    }

    // A character that ISO-8859-15 lacks, in a value and in a text, also one the transcoder would leave
    // out without a word: StrX's refusal with the position.
    for (const std::string& dokument :
         {edsDokument("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a&#x151;\"/>"),
          edsDokument("<Vorsatz><AbsName>a&#x151;</AbsName></Vorsatz>"),
          edsDokument("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a&#x200B;b\"/>"),
          edsDokument("<Vorsatz><AbsName>a&#xFEFF;b</AbsName></Vorsatz>")}) {
        zupo::test::TestVorgang vorgang(dokument);
        const zupo::test::LeseErgebnis ergebnis = zupo::test::lies(vorgang);
        EXPECT_EQ(ergebnis.code, 610301006);
        EXPECT_NE(ergebnis.fehlertext.find("): Fehler beim Transkodieren von Unicode zu ISO-8859-15. Nachricht: \""),
                  std::string::npos)
            << ergebnis.fehlertext;
        EXPECT_EQ(vorgang.nutzdaten, nullptr);
    }
}

} // namespace
