/*
 * Checks what rules get when they read fields through the controller: text, number, length, parts
 * of a value, first index and fill state, for fields that are filled, absent or excluded by a
 * formal error. Field specs containing e are resolved against reference indices, both for single
 * identifiers and inside the fill conditions, which return a code instead of a bool. The last
 * tests cover skipping a rule on faulty USB index fields and the plain queries. Values are
 * registered in the context before the controller is asked, since it answers from there.
 */
#include "LaufTestUmgebung.h"

#include <boost/lexical_cast.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace tarvikrules_27_0 {
namespace lauftest {
namespace {

struct Flags {
    bool nichtRelevant;
    bool aenderbar;
};

std::string zahlText(const XALRationalNumber& z)
{
    // The stream form shows the value and its three flags together, so one string comparison
    // checks all four.
    std::ostringstream out;
    out << z;
    return out.str();
}

class RuntimeControllerTest : public ::testing::Test {
protected:
    ControllerUmgebung u;
    // USB first, then the two indices; an e in a field spec takes the entry at its own position.
    const std::vector<int> bezug{-2, 1, 1};
};

// One field in each state the accessors distinguish, read through every value accessor.
TEST_F(RuntimeControllerTest, WertzugriffeNachZustandDesFeldes)
{
    u.setze("3002601", {1, 1}, "12345");
    u.setze("3002701", {1, 1}, "");
    u.schliesseAus("3000901", {1, 1});

    struct Fall {
        const char* name;
        const char* text;
        Flags string;
        int fuellStatus;
        const char* zahl;
        const char* laenge;
    };
    // Fill status 0 means filled, 1 absent and 2 excluded. An absent value may still arrive, so
    // its number may grow or shrink, while its length starts at 0 and can just grow. An excluded
    // value is flagged as not relevant instead and does not count as changeable.
    const Fall faelle[] = {
        {"3002601", "12345", {false, false}, 0,
         "[zahl: 12345;nichtPruefungsrelevant: 0;kannGroesserWerden: 0;kannKleinerWerden: 0]",
         "[zahl: 5;nichtPruefungsrelevant: 0;kannGroesserWerden: 0;kannKleinerWerden: 0]"},
        // Registered with an empty text: no value for the accessors, yet filled for the conditions.
        {"3002701", "", {false, true}, 0,
         "[zahl: 0;nichtPruefungsrelevant: 0;kannGroesserWerden: 1;kannKleinerWerden: 1]",
         "[zahl: 0;nichtPruefungsrelevant: 0;kannGroesserWerden: 1;kannKleinerWerden: 0]"},
        {"AbsName", "", {false, true}, 1,
         "[zahl: 0;nichtPruefungsrelevant: 0;kannGroesserWerden: 1;kannKleinerWerden: 1]",
         "[zahl: 0;nichtPruefungsrelevant: 0;kannGroesserWerden: 1;kannKleinerWerden: 0]"},
        {"3000901", "", {true, false}, 2,
         "[zahl: 0;nichtPruefungsrelevant: 1;kannGroesserWerden: 0;kannKleinerWerden: 0]",
         "[zahl: 0;nichtPruefungsrelevant: 1;kannGroesserWerden: 0;kannKleinerWerden: 0]"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const XALString s = u.controller.getString(id(fall.name));
        EXPECT_EQ(fall.text, s.getWert());
        EXPECT_EQ(fall.string.nichtRelevant, s.isNichtPruefungsrelevant());
        EXPECT_EQ(fall.string.aenderbar, s.kannSichAendern());
        EXPECT_EQ(fall.fuellStatus, u.controller.fuellStatus(id(fall.name)));
        EXPECT_EQ(fall.zahl, zahlText(u.controller.getZahl(id(fall.name))));
        EXPECT_EQ(fall.laenge, zahlText(u.controller.laenge(id(fall.name))));
        EXPECT_EQ(fall.text, u.controller.getWertText(id(fall.name)));
    }
}

TEST_F(RuntimeControllerTest, RegelnLesenDenKonvertiertenWert)
{
    u.setze("AbsName", {1, 1}, "Muster GmbH");
    EXPECT_EQ("MUSTER GMBH", u.controller.getString(id("AbsName")).getWert());
    EXPECT_EQ("MUSTER GMBH", u.controller.getWertText(id("AbsName")));
    EXPECT_EQ("[zahl: 1;nichtPruefungsrelevant: 0;kannGroesserWerden: 0;kannKleinerWerden: 0]",
              zahlText(u.controller.getErsterIndex(id("AbsName"))));
    // 3002601 has no value in this test, so its first index comes back flagged as not relevant.
    EXPECT_TRUE(u.controller.getErsterIndex(id("3002601")).isNichtPruefungsrelevant());
}

TEST_F(RuntimeControllerTest, TeilStringUndTeilStringAlsZahl)
{
    u.setze("3002601", {1, 1}, "12345");
    u.setze("3002701", {1, 1}, "0a1007");
    struct Fall {
        const char* name;
        int von;
        int bis;
        const char* teil;
        const char* zahl;
    };
    // von counts from zero and bis is excluded: 2 to 5 of 12345 takes the characters at 2, 3 and
    // 4, giving 345. A range that does not fit yields an empty part, not a shortened one: 2 to 6
    // needs six characters and there are five. As a number, an empty or non-numeric part counts as
    // 0, and 007 as 7.
    const Fall faelle[] = {
        {"3002601", 2, 5, "345", "345"},
        {"3002601", 0, 5, "12345", "12345"},
        {"3002601", 2, 6, "", "0"},  // too short
        {"3002601", -1, 2, "", "0"}, // negative start
        {"3002601", 3, 1, "", "0"},  // inverted range
        {"3002601", 2, 2, "", "0"},
        {"3002701", 0, 3, "0a1", "0"},
        {"3002701", 3, 6, "007", "7"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.name) + " " + std::to_string(fall.von) + "-" + std::to_string(fall.bis));
        const XALString teil = u.controller.teilString(id(fall.name), fall.von, fall.bis);
        EXPECT_EQ(fall.teil, teil.getWert());
        // The field itself has a value, so even the empty part of a bad range counts as final.
        EXPECT_FALSE(teil.kannSichAendern());
        EXPECT_EQ(std::string("[zahl: ") + fall.zahl + ";nichtPruefungsrelevant: 0;kannGroesserWerden: 0;"
                                                       "kannKleinerWerden: 0]",
                  zahlText(u.controller.teilStringAlsZahl(id(fall.name), fall.von, fall.bis)));
    }
    // The flags of an absent or excluded value go into the part.
    EXPECT_TRUE(u.controller.teilString(id("AbsName"), 0, 1).kannSichAendern());
    const XALRationalNumber leer = u.controller.teilStringAlsZahl(id("AbsName"), 0, 1);
    // A missing part may grow but not shrink, unlike getZahl on an absent field, which sets both
    // flags.
    EXPECT_TRUE(leer.kannGroesserWerden());
    EXPECT_FALSE(leer.kannKleinerWerden());
    u.schliesseAus("3000901", {1, 1});
    EXPECT_TRUE(u.controller.teilString(id("3000901"), 0, 1).isNichtPruefungsrelevant());
}

TEST_F(RuntimeControllerTest, CreateIdentifierMitBezugsindizes)
{
    // The first e takes -2 as the USB, the literal 1 stays, and the last e takes 4; the 3 is not
    // used.
    const IdentifierImpl a = u.controller.createIdentifier({-2, 3, 4}, "Zeile@e@1@e");
    EXPECT_EQ(id("Zeile", {1, 4}, -2), a);
    EXPECT_EQ(id("3002601", {1, 1}, -2), u.controller.createIdentifier({-2, 7, 7}, "3002601@-2@1@1"));
    // The same spec again takes the new reference indices.
    EXPECT_EQ(id("Zeile", {1, 9}, 5), u.controller.createIdentifier({5, 8, 9}, "Zeile@e@1@e"));

    try {
        u.controller.createIdentifier({-2, 1}, "Zeile@e@1@e");
        FAIL() << "no exception";
    } catch (const std::runtime_error& fehler) {
        EXPECT_EQ("Für die Indexangabe \"e\" an Position 2 der Feldangabe 'Zeile@e@1@e' fehlt der Bezugsindex.",
                  std::string(fehler.what()));
    }
    EXPECT_THROW(u.controller.createIdentifier({-2, 1, 1}, "Zeile@-2@x@1"), boost::bad_lexical_cast);
    // The same faulty spec has to fail on the second call too, not just the first time.
    EXPECT_THROW(u.controller.createIdentifier({-2, 1, 1}, "Zeile@-2@x@1"), boost::bad_lexical_cast);
    EXPECT_TRUE(RuntimeController::istBezugsIndexAngabe("e"));
    EXPECT_FALSE(RuntimeController::istBezugsIndexAngabe("E"));
}

// Every fill condition over the same lists, in both the text and the vector form.
TEST_F(RuntimeControllerTest, FuellbedingungenAlsTabelle)
{
    u.setze("3002601", {1, 1}, "5");   // A: filled
    u.schliesseAus("AbsName", {1, 1}); // X: excluded; 3002701 (B) stays absent
    u.setze("Zeile", {1, 1}, "a");
    u.setze("Zeile", {1, 3}, "c");

    using Operator = int& (RuntimeController::*)(int&, const std::vector<int>&, const std::vector<std::string>&);
    // The member pointer type picks the overload that takes a vector of specs; the list further
    // down picks the one that takes a single text. Both lists and the columns of erwartet must
    // keep one order, because the same index runs through all three.
    const std::vector<std::pair<const char*, Operator>> operatoren = {
        {"alleGefuellt", &RuntimeController::alleGefuellt},
        {"keinerGefuellt", &RuntimeController::keinerGefuellt},
        {"einerGefuellt", &RuntimeController::einerGefuellt},
        {"mehrereGefuellt", &RuntimeController::mehrereGefuellt},
        {"nichtAlleGefuellt", &RuntimeController::nichtAlleGefuellt},
        {"ungleichGefuellt", &RuntimeController::ungleichGefuellt},
        {"nichtGenauEinerGefuellt", &RuntimeController::nichtGenauEinerGefuellt},
    };
    using TextOperator = int& (RuntimeController::*)(int&, const std::vector<int>&, const std::string&);
    const std::vector<TextOperator> textOperatoren = {
        &RuntimeController::alleGefuellt,      &RuntimeController::keinerGefuellt,
        &RuntimeController::einerGefuellt,     &RuntimeController::mehrereGefuellt,
        &RuntimeController::nichtAlleGefuellt, &RuntimeController::ungleichGefuellt,
        &RuntimeController::nichtGenauEinerGefuellt,
    };
    struct Fall {
        const char* liste;
        std::vector<int> erwartet; // in the order of the operators above
    };
    // 0 and 1 both mean fulfilled, 1 where the outcome rests on fields being empty; 2 means not
    // fulfilled or not decidable. With A filled and B absent, einerGefuellt gives 0,
    // ungleichGefuellt 1 and alleGefuellt 2. An excluded field leaves the question open unless
    // another one settles it: for B and X, nichtAlleGefuellt is already 1 through B, but
    // keinerGefuellt stays 2. Rows 1 and 3 of Zeile are filled, so the range 1-5 gives 0 for
    // mehrereGefuellt.
    const Fall faelle[] = {
        {"", {0, 1, 2, 2, 2, 2, 1}},
        {"3002601@-2@1@1", {0, 2, 0, 2, 2, 2, 2}},
        {"3002701@-2@1@1", {2, 1, 2, 2, 1, 2, 1}},
        {"3002601@-2@1@1,3002701@-2@1@1", {2, 2, 0, 2, 1, 1, 2}},
        {"AbsName@-2@1@1", {2, 2, 2, 2, 2, 2, 2}},
        {"3002601@-2@1@1,AbsName@-2@1@1", {2, 2, 0, 2, 2, 2, 2}},
        {"3002701@-2@1@1,AbsName@-2@1@1", {2, 2, 2, 2, 1, 2, 2}},
        {"Zeile@-2@1@1-5", {2, 2, 0, 0, 1, 1, 0}},
        {"Zeile@-2@1@2", {2, 1, 2, 2, 1, 2, 1}},
        {"3002601@-2@1@1,Zeile@-2@1@1", {0, 2, 0, 0, 2, 2, 0}},
        {"Zeile@-2@1@e", {0, 2, 0, 2, 2, 2, 2}},
    };
    for (const Fall& fall : faelle) {
        std::vector<std::string> angaben;
        if (*fall.liste != '\0')
            RegelStringUtils::teile(fall.liste, ',', angaben);
        for (std::size_t i = 0; i < operatoren.size(); ++i) {
            SCOPED_TRACE(std::string(operatoren[i].first) + "(" + fall.liste + ")");
            int ausText = -1;
            int ausVektor = -1;
            // The operator returns the code it also writes to its first argument; the initial -1
            // lies outside the codes and would reveal a missed write.
            EXPECT_EQ(fall.erwartet[i], (u.controller.*textOperatoren[i])(ausText, bezug, fall.liste));
            EXPECT_EQ(fall.erwartet[i], ausText);
            EXPECT_EQ(fall.erwartet[i], (u.controller.*operatoren[i].second)(ausVektor, bezug, angaben));
        }
    }
}

TEST_F(RuntimeControllerTest, FeldangabeOhneIndexpositionIstAuswertungsfehler)
{
    int ergebnis = 0;
    EXPECT_THROW(u.controller.keinerGefuellt(ergebnis, bezug, "3002601"), std::runtime_error);
    // The spec asks for a USB and three indices, but bezug holds three entries in all, so the last
    // e has nothing to take.
    EXPECT_THROW(u.controller.alleGefuellt(ergebnis, bezug, "3002601@-2@e@e@e"), std::runtime_error);
}

TEST_F(RuntimeControllerTest, UsbIndexFelderFehlerhaftUeberspringtRegel)
{
    EXPECT_TRUE(u.controller.checkUsbIndexFelder());

    TestMeta meta;
    meta.usbIndexFelderNamen = {"UsbZeile"};
    CheckKontext kontext(&meta);
    AufzeichnenderLogger ilogger;
    ilogger.traceAn = true;
    ValidationLogger logger(&ilogger);
    MainValidatorController controller(&u.ergebnis, &kontext, &logger, &u.modus, &meta);
    // A USB for which no index field gave a value.
    kontext.getUsbRegister().getUsbNummer(id("UsbZeile", {1, 1}, 4));
    controller.setAktuelleRegel("/USt2A/AbgabeUR/UR_10007", 0, false);
    EXPECT_TRUE(controller.sindUsbIndexFelderFehlerhaft());
    EXPECT_FALSE(controller.checkUsbIndexFelder());
    EXPECT_EQ(1, ilogger.anzahl("info", "Regel </USt2A/AbgabeUR/UR_10007> wird nicht ausgewertet. Regel wird nicht "
                                        "ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind."));
}

TEST_F(RuntimeControllerTest, PlainAccessors)
{
    u.setze("Mehrfach", {2, 7}, "1");
    u.setze("UsbZeile", {1, 2}, "1", 6);
    // 7 is the last index of Mehrfach and 2 its first; no field here has a position 5, and the
    // answer for it is 1.
    EXPECT_EQ(7, u.controller.getMaxLfdNr());
    EXPECT_EQ(2, u.controller.getMaxIndex(0));
    EXPECT_EQ(1, u.controller.getMaxIndex(5));
    EXPECT_EQ(1, u.controller.getMaxUsb()); // the run's dense number of USB 6
    // The format kind decides, so it does not matter that Mehrfach has no value at 1.1.
    EXPECT_TRUE(u.controller.istZahlFeld(FeldReferenz("Mehrfach@-2@1@1")));
    EXPECT_FALSE(u.controller.istZahlFeld(FeldReferenz("AbsName@-2@1@1")));
    EXPECT_TRUE(u.controller.istUsbBereichAuswertbar("Mehrfach"));
    EXPECT_FALSE(u.controller.hatIndexMaske());
    EXPECT_EQ(0u, u.controller.getIndexMaskenLaenge());
}

} // namespace
} // namespace lauftest
} // namespace tarvikrules_27_0
