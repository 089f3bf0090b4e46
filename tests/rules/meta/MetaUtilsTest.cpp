/*
 * Checks the lookups of MetaUtils and RuntimeUtils against a small set of three fields. The
 * fixture fills meta first and then builds sicht on pointers into it, so a test can change meta
 * later and see the effect through sicht. The lookups get the view as a raw pointer and answer
 * with a value, a default such as -2, or an exception, and the tests pin down which of these
 * applies to unknown names and paths.
 */
#include "KleineMetadaten.h"

#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/MetaUtils.h"
#include "rules/meta/TarvikRulesException.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

const std::string PFAD_3007401 = "/USt2A/Nicht_zugeordnet/3007401";

class MetaUtilsTest : public ::testing::Test {
protected:
    MetaUtilsTest()
    {
        meta.neuesFeld("3000601", "/USt2A/Nicht_zugeordnet/3000601", {1, 1}, 0, 1, 1);
        // The index limits are 1 and 99. KEY_NutzdatenFeld deliberately holds the string "ja"
        // instead of a bool, which the test of the bad cast relies on.
        meta.neuesFeld("3007401", PFAD_3007401, {1, 99}, 5, 99, FORMAT_ART_ZAHL).setWert(
            MetaFeldSchluessel::KEY_NutzdatenFeld, std::string("ja"));
        meta.neuesFeld("AbsOrt", "/Vorsatzdat/Vorsatzdaten/AbsOrt", {1, 1}, 7, 1, -1);
        // This is the one entry in the map; the other fields have none and so show the default.
        meta.maxUsbNachFeld["3007401"] = 3;
        sicht = std::make_unique<MetaDataValidierungIntern>(&meta, ',', &meta.usbIndexFelderNamen, 2012,
                                                            &meta.vzFuerDatumsErgaenzung, false, &meta.maxUsbNachFeld,
                                                            &meta.maxZeileNachFeld, &meta.formatDefinitionen);
    }

    // Declared before sicht, which keeps pointers into it, so it is destroyed after the view.
    test::TestMetadaten meta;
    std::unique_ptr<MetaDataValidierungIntern> sicht;
};

TEST_F(MetaUtilsTest, IndexLimits)
{
    EXPECT_EQ(MetaUtils::anzahlIndizes("3007401", sicht.get()), 2);
    EXPECT_EQ(MetaUtils::maxIndex("3007401", 0, sicht.get()), 1);
    EXPECT_EQ(MetaUtils::maxIndex("3007401", 1, sicht.get()), 99);
    // Positions count from 0, so with two indices position 2 is already past the end.
    EXPECT_THROW(MetaUtils::maxIndex("3007401", 2, sicht.get()), std::out_of_range);
    EXPECT_THROW(MetaUtils::maxIndex("3007401", -1, sicht.get()), std::out_of_range);
    EXPECT_THROW(MetaUtils::anzahlIndizes("9999999", sicht.get()), std::invalid_argument);
}

TEST_F(MetaUtilsTest, MaxUsbResolvesAPathFirst)
{
    EXPECT_EQ(MetaUtils::getMaxUsb("3007401", sicht.get()), 3);
    EXPECT_EQ(MetaUtils::getMaxUsb(PFAD_3007401, sicht.get()), 3);
    // A field without an entry and an unknown plain name both give -2. An unknown path throws
    // instead, because it has to be resolved to a name before the map can be asked.
    EXPECT_EQ(MetaUtils::getMaxUsb("3000601", sicht.get()), -2);
    EXPECT_EQ(MetaUtils::getMaxUsb("9999999", sicht.get()), -2);
    EXPECT_THROW(MetaUtils::getMaxUsb("/USt2A/Nicht_zugeordnet/9999999", sicht.get()), std::invalid_argument);
}

TEST_F(MetaUtilsTest, NamesAndPaths)
{
    EXPECT_EQ(MetaUtils::getFeldname(PFAD_3007401, sicht.get()), "3007401");
    EXPECT_EQ(MetaUtils::getFeldname("AbsOrt", sicht.get()), "AbsOrt");
    EXPECT_TRUE(MetaUtils::istBekannterPfad(PFAD_3007401, sicht.get()));
    EXPECT_FALSE(MetaUtils::istBekannterPfad("/USt2A/Nicht_zugeordnet/9999999", sicht.get()));
}

TEST_F(MetaUtilsTest, NumberFieldByFormatKind)
{
    EXPECT_TRUE(RuntimeUtils::istZahlFeld("3007401", sicht.get()));
    EXPECT_FALSE(RuntimeUtils::istZahlFeld("3000601", sicht.get())); // text format
    EXPECT_FALSE(RuntimeUtils::istZahlFeld("AbsOrt", sicht.get()));  // no format definition
    // No path is resolved here: the same field counts as a number field by its name but not by its
    // path.
    EXPECT_FALSE(RuntimeUtils::istZahlFeld(PFAD_3007401, sicht.get()));
}

TEST_F(MetaUtilsTest, NutzdatenFeldMustBeABool)
{
    EXPECT_TRUE(MetaUtils::istNutzdatenFeld(*meta.nachName.at("3000601")));
    EXPECT_THROW(MetaUtils::istNutzdatenFeld(*meta.nachName.at("3007401")), boost::bad_any_cast);
}

TEST_F(MetaUtilsTest, UsbIndexFieldsAndTextByKind)
{
    EXPECT_FALSE(RuntimeUtils::hatEintraege(sicht.get()));
    // The view was given the address of this list, so an entry added after its construction
    // counts.
    meta.usbIndexFelderNamen.push_back("Kontext");
    EXPECT_TRUE(RuntimeUtils::hatEintraege(sicht.get()));

    EXPECT_EQ(RuntimeUtils::textNachArt(sicht.get()), "2012");
    // Without the year basis the text comes from KEY_AppVersion. Until that holds a string, the
    // call ends in a bad cast.
    meta.setWert(MetaDatenartVZAppSchluessel::KEY_VZbasiert, false);
    EXPECT_THROW(RuntimeUtils::textNachArt(sicht.get()), boost::bad_any_cast);
    meta.setWert(MetaDatenartVZAppSchluessel::KEY_AppVersion, std::string("3.1"));
    EXPECT_EQ(RuntimeUtils::textNachArt(sicht.get()), "3.1");
}

TEST_F(MetaUtilsTest, ValidatorExceptionCarriesTheMetadataTexts)
{
    try {
        MetaUtils::werfeValidatorException("kaputt", sicht.get());
        FAIL() << "no exception";
    } catch (const ValidatorException& e) {
        EXPECT_STREQ(e.what(), "kaputt");
        EXPECT_EQ(e.getApplikation(), "zupo");
        EXPECT_EQ(e.getVeranlagungsjahr(), "2012");
        EXPECT_EQ(e.getDatenart(), "50");
        EXPECT_EQ(e.getMeldung(), "Fehler für Applikation <zupo> Datenart <50> VeranlagungsJahr <2012>: kaputt");
        // The copy into the TarvikRulesException type must keep the composed message.
        const TarvikRulesException kopie(e);
        EXPECT_EQ(kopie.getMeldung(), e.getMeldung());
    }
}

TEST_F(MetaUtilsTest, CharacterFlagsAreReadThroughUnsignedCharAndWithinTheirSize)
{
    EXPECT_FALSE(MetaUtils::istZeichenErlaubt('A', sicht.get())); // no flags yet
    std::vector<bool> flags(256, false);
    flags[10] = flags[13] = true;
    for (int b = 32; b <= 126; ++b)
        flags[b] = true;
    for (int b = 161; b <= 255; ++b)
        flags[b] = true;
    sicht->setZeichensatz(flags);
    struct Fall {
        unsigned char byte;
        bool erlaubt;
    };
    // The cases sit on the edges of the ranges set above: 0x7F is 127, one past 126, and 0xA0 is
    // 160, one before 161. Where char is signed, 0xA4 arrives as -92 and must be read as 164 to
    // find its flag.
    for (const Fall f : {Fall{0x0A, true}, Fall{0x0D, true}, Fall{0xA4, true}, Fall{0xFF, true}, Fall{0x09, false},
                         Fall{0x7F, false}, Fall{0xA0, false}, Fall{0x00, false}}) {
        EXPECT_EQ(MetaUtils::istZeichenErlaubt(static_cast<char>(f.byte), sicht.get()), f.erlaubt)
            << static_cast<int>(f.byte);
    }
    sicht->setZeichensatz(std::vector<bool>(128, true));
    EXPECT_TRUE(MetaUtils::istZeichenErlaubt('z', sicht.get()));
    // 0xE4 is 228, beyond the 128 flags, and has to be refused instead of being read past the end.
    EXPECT_FALSE(MetaUtils::istZeichenErlaubt(static_cast<char>(0xE4), sicht.get()));
}

} // namespace
} // namespace tarvikrules_27_0
