/*
 * Feeds a CheckKontext by hand with fields, values and formal errors, then reads the bookkeeping
 * back through its getters. Each fixture test builds its own context over the fake metadata, so no
 * registration carries over to another test. Identifiers go in with a USB and a list of indices,
 * and the context derives maxima, prefixes, instances and run numbers from them. Formal errors are
 * collected first and take effect as exclusions through a separate call. The last test leaves the
 * context aside and steps a FeldWerteIteratorWrapper past the end of a single value.
 */
#include "rules/run/CheckKontext.h"

#include "LaufTestHilfen.h"
#include "rules/meta/DatenImpl.h"
#include "rules/values/IndexMaske.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvikrules_27_0 {
namespace {

using TestMeta = test::FakeMetaDataValidierung;

class CheckKontextTest : public ::testing::Test {
protected:
    CheckKontextTest()
    {
        meta.feld("A", "/E/G/A", {9, 9}, -2, nullptr);
        meta.feld("K", "/E/G/K", {9, 9, 9}, -2, nullptr);
        // U is the one field here not declared with -2, the value identifiers carry for a field
        // without USB, so the USB counting tests use it.
        meta.feld("U", "/Anlage/G/U", {9, 9}, 5, nullptr);
    }

    TestMeta meta;
};

TEST_F(CheckKontextTest, RegisterFeldPflegtMaximaInstanzenUndPraefixfilter)
{
    CheckKontext kontext(&meta);
    // Position 0 counts USBs and starts at 0; the index positions start at 1 even before a field
    // is registered.
    EXPECT_EQ(0, kontext.getMaxIndex(0)) << "no USB field yet";
    EXPECT_EQ(1, kontext.getMaxIndex(1));

    kontext.registerFeld(IdentifierImpl("K", {2, 4, 7}, -2));
    kontext.registerFeld(IdentifierImpl("A", {3, 1}, -2));
    kontext.registerFeld(IdentifierImpl("A", {3, 5}, -2));

    // The last index is the running number and stays out of the positions. Position 1 gives max(2,
    // 3) = 3, position 2 only sees the 4 of K and not the 5 of A, and the 7 of K shows up solely
    // in getMaxLfdNr.
    EXPECT_EQ(3, kontext.getMaxIndex(1));
    EXPECT_EQ(4, kontext.getMaxIndex(2));
    EXPECT_EQ(1, kontext.getMaxIndex(3)) << "no field has an index after position 2";
    EXPECT_EQ(1, kontext.getMaxIndex(-1));
    // This getter counts the indices from 0, so 1 names the second index.
    EXPECT_EQ(4, kontext.getMaxIndexAnPosition(1));
    EXPECT_EQ(7, kontext.getMaxLfdNr());
    EXPECT_EQ(0, kontext.getAnzahlUsb());

    const auto& mengen = kontext.getRegistrierteFelder().getMengen();
    // One set per prefix length: the USB alone, then one more index each time. K, with three
    // indices, makes it four.
    ASSERT_EQ(4u, mengen.size());
    EXPECT_TRUE(mengen[0].count({-2}));
    EXPECT_TRUE(mengen[1].count({-2, 2}));
    EXPECT_TRUE(mengen[2].count({-2, 2, 4}));
    EXPECT_TRUE(mengen[3].count({-2, 2, 4, 7}));

    const FeldEintrag* a = kontext.findeFeldEintrag("A");
    ASSERT_NE(nullptr, a);
    // The key is the USB plus all indices but the last, so rows 1 and 5 of A share {-2, 3} and the
    // larger one is kept.
    EXPECT_EQ(5, a->maxLetzterIndex.at({-2, 3}));

    EXPECT_TRUE(kontext.hatInstanzen("E"));
    // A brings first index 3 twice, which counts once.
    EXPECT_EQ(2, kontext.getAnzahlInstanzen("E", -2)) << "first indices 2 and 3";
    EXPECT_EQ(0, kontext.getAnzahlInstanzen("E", 1));
    // An entity without registered fields gives a null pointer, not an empty set.
    EXPECT_EQ(nullptr, kontext.getInstanzen("Anlage"));
}

TEST_F(CheckKontextTest, AnzahlUsbInBeidenModi)
{
    CheckKontext ohneIndexfelder(&meta);
    ohneIndexfelder.registerFeld(IdentifierImpl("U", {1, 1}, 3));
    // Without USB index fields the highest registered USB is the count, even if 1 and 2 never
    // occurred.
    EXPECT_EQ(3, ohneIndexfelder.getAnzahlUsb());
    EXPECT_EQ(3, ohneIndexfelder.getMaxIndex(0));

    meta.usbIndexFelderNamen = {"U"};
    CheckKontext mitIndexfeldern(&meta);
    // Delivered USB 7 is the first one registered and becomes run number 1, which registerFeld
    // then receives.
    mitIndexfeldern.getUsbRegister().registriereUsb(IdentifierImpl("U", {1, 1}, 7), "40");
    mitIndexfeldern.registerFeld(IdentifierImpl("U", {1, 1}, 1));
    EXPECT_EQ(1, mitIndexfeldern.getAnzahlUsb()) << "one value numbered";
}

TEST_F(CheckKontextTest, RegisterFeldOhneIndizesLiestKeinenIndex)
{
    CheckKontext kontext(&meta);
    // With no last index to read, only the bare USB prefix is recorded.
    kontext.registerFeld(IdentifierImpl("A", std::vector<int>(), -2));
    EXPECT_EQ(0, kontext.getMaxLfdNr());
    EXPECT_FALSE(kontext.hatInstanzen("E"));
    EXPECT_TRUE(kontext.getRegistrierteFelder().erlaubt({-2}));
}

TEST_F(CheckKontextTest, WerteBehaltenDasErstePaar)
{
    CheckKontext kontext(&meta);
    const IdentifierImpl a("A", {1, 1}, -2);
    kontext.setWert(a, "1,5", "1.5");
    // A second value for the same identifier is dropped whole, raw and converted text alike.
    kontext.setWert(a, "2", "2");
    EXPECT_TRUE(kontext.hatWert(a));
    EXPECT_EQ("1,5", kontext.getWert(a));
    EXPECT_EQ("1.5", kontext.getKonvertierterWert(a));
    EXPECT_FALSE(kontext.hatWert(IdentifierImpl("A", {1, 2}, -2)));
    EXPECT_EQ("", kontext.getWert(IdentifierImpl("A", {1, 2}, -2)));
    EXPECT_EQ("", kontext.getKonvertierterWert(IdentifierImpl("A", {1, 2}, -2)));
}

TEST_F(CheckKontextTest, FormalFehlerWerdenNummeriertAusgeschlossen)
{
    CheckKontext kontext(&meta);
    kontext.getUsbRegister().registriereUsb(IdentifierImpl("U", {1, 1}, 8), "");
    // Errors are collected under the full path and the delivered USB. Excluding them turns both
    // into the short name and run number, here 8 into 1, so the USB has to be registered
    // beforehand.
    kontext.addFormalFehlerFeld(IdentifierImpl("/Anlage/G/U", {1, 1}, 8));
    kontext.addFormalFehlerFeld(IdentifierImpl("/E/G/A", {1, 2}, -2));
    kontext.schliesseFormalFehlerAus();

    EXPECT_TRUE(kontext.isAusgeschlossen(IdentifierImpl("U", {1, 1}, 1)));
    EXPECT_TRUE(kontext.isAusgeschlossen(IdentifierImpl("A", {1, 2}, -2)));
    EXPECT_FALSE(kontext.isAusgeschlossen(IdentifierImpl("U", {1, 1}, 8))) << "only under the run number";

    FeldMenge kopien;
    kontext.getFormalFehlerFelder(kopien);
    ASSERT_EQ(2u, kopien.size());
    std::set<std::string> namen;
    // The caller owns the copies and must delete them; the name is taken before that.
    for (const IIdentifier* kopie : kopien) {
        namen.insert(kopie->getName());
        delete kopie;
    }
    EXPECT_EQ((std::set<std::string>{"/Anlage/G/U", "/E/G/A"}), namen);
}

TEST_F(CheckKontextTest, UnbekannteFelderBehaltenDasErsteAuftreten)
{
    CheckKontext kontext(&meta);
    kontext.addUnbekanntesFeld(IdentifierImpl("/X/Y", {1, 2}, -2));
    // The path alone is the key, so other indices and another USB do not make a second entry.
    kontext.addUnbekanntesFeld(IdentifierImpl("/X/Y", {3, 4, 5}, 1));
    ASSERT_EQ(1u, kontext.getUnbekannteFelder().size());
    EXPECT_EQ((std::vector<int>{1, 2}), kontext.getUnbekannteFelder().at("/X/Y").getIndizes());
}

TEST_F(CheckKontextTest, UsbIndexGueltigkeitMitPlatzhaltern)
{
    CheckKontext kontext(&meta);
    EXPECT_FALSE(kontext.isUsbIndexGueltig(IdentifierImpl("A", {2, 5}, 3)));
    // A 0 matches any value, both as index and as USB: {2, 0} in USB 0 covers {2, 5} in USB 3.
    kontext.registriereUsbIndexFeld(IdentifierImpl("A", {2, 0}, 0));
    EXPECT_TRUE(kontext.isUsbIndexGueltig(IdentifierImpl("A", {2, 5}, 3)));
    EXPECT_FALSE(kontext.isUsbIndexGueltig(IdentifierImpl("A", {1, 5}, 3)));
    EXPECT_FALSE(kontext.isUsbIndexGueltig(IdentifierImpl("K", {2, 5}, 3)));

    IdentifierNachName filter{{"A", {IdentifierImpl("A", {1, 0}, -2)}}};
    EXPECT_TRUE(gehoertZuFilter(IdentifierImpl("A", {1, 7}, -2), &filter));
    EXPECT_FALSE(gehoertZuFilter(IdentifierImpl("A", {2, 7}, -2), &filter));
    EXPECT_TRUE(gehoertZuFilter(IdentifierImpl("K", {2, 7}, -2), nullptr));
}

TEST_F(CheckKontextTest, TeilpruefungUndBedingungen)
{
    CheckKontext kontext(&meta);
    EXPECT_TRUE(kontext.istUsbBereichAuswertbar("U", IndexMaske())) << "whole run";
    const IndexMaske maske(std::vector<bool>{true, true, true});
    EXPECT_FALSE(kontext.istUsbBereichAuswertbar("U", maske));
    kontext.setAlleUsbImFeld("U");
    EXPECT_TRUE(kontext.istUsbBereichAuswertbar("U", maske));

    struct Bedingung : IApplikationsBed {
        bool istErfuellt(IDaten*, const IIdentifier&, const FeldMenge&, const FeldMenge&, ILogger*) override
        {
            return true;
        }
    } bedingung;
    // The context must not own or touch the condition on destruction: it lives on the stack and is
    // destroyed before kontext.
    kontext.setApplikationsbedingungen({{"X", &bedingung}});
    EXPECT_EQ(&bedingung, kontext.getApplikationsbedingung("X"));
    EXPECT_EQ(nullptr, kontext.getApplikationsbedingung("Y"));
    kontext.setApplikationsbedingungen({{"Y", &bedingung}});
    EXPECT_EQ(nullptr, kontext.getApplikationsbedingung("X")) << "the map is replaced";
}

TEST(FeldWerteIteratorWrapperTest, LiefertKopienUndWirftAmEnde)
{
    DatenImpl daten;
    daten.setWert(IdentifierImpl("/E/G/A", {1, 2}, -2), "w");
    test::AufzeichnenderLogger logger;
    logger.infoAn = logger.traceAn = logger.errorAn = true;

    FeldWerteIteratorWrapper it(&logger, daten.createIterator());
    ASSERT_TRUE(it.isValid());
    EXPECT_EQ(IdentifierImpl("/E/G/A", {1, 2}, -2), it.getAktuellesFeld());
    it.next();
    EXPECT_FALSE(it.isValid());
    try {
        it.getAktuellesFeld();
        FAIL() << "no exception";
    } catch (const std::runtime_error& fehler) {
        const std::string text = fehler.what();
        // The text after the @ is not fixed, so only the start and the tail are compared.
        EXPECT_EQ(0u, text.find("Es wird versucht das aktuelle Element fuer den FeldWerteIterator @"));
        EXPECT_NE(std::string::npos, text.find(" abzufragen, aber dieser iterator ist nicht gueltig."));
        ASSERT_EQ(1u, logger.texte("error").size());
        EXPECT_EQ(text, logger.texte("error").front());
    }
    const std::vector<std::string> traces = logger.texte("trace");
    // Construction and the successful read trace one line each, and one more follows once the
    // iterator moves on.
    ASSERT_EQ(3u, traces.size());
    EXPECT_EQ(0u, traces[0].find("Neuer FeldWerteIteratorWrapper fuer iterator @"));
    EXPECT_EQ(0u, traces[1].find("Aktuelles Element des FeldWerteIterators @"));
    EXPECT_EQ(0u, traces[2].find("FeldWerteIterator @"));
}

} // namespace
} // namespace tarvikrules_27_0
