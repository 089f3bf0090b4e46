/*
 * Pins down the answers of the comparison, pattern, set and list operators of RuntimeController.
 * In these cases 0 means that the condition named by the method holds, 2 that it does not hold or
 * cannot be judged, and 1 that it holds now but input still to come may change it. Most tests run
 * a table of cases, giving each its own Umgebung so that field values do not carry over, then fill
 * fields and ask for the answer. Methods with a result parameter are also given a variable to
 * write to.
 */
#include "OperatorTestUmgebung.h"

#include "rules/values/MusterCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace tarvikrules_27_0 {
namespace optest {
namespace {

TEST(VergleichTest, UngleichMitUnvollstaendigerSummeKannSichNochAendern)
{
    Umgebung u;
    u.setze("A", {1, 1}, "5");
    u.setze("C", {1, 1}, "9");
    // B has no value yet, so the sum is an incomplete 5. It differs from 9, but B could still
    // bring it to 9, hence the answer 1. With B = 3 the sum is a complete 8, and the difference
    // becomes a definite 0.
    const XALRationalNumber summe = u.controller.summe(KEIN_BEZUG, "A@-2@1@1,B@-2@1@1");
    const XALRationalNumber gesamt = u.controller.getZahl(IdentifierImpl("C", {1, 1}, -2));
    EXPECT_EQ(u.controller.vergleicheZahlen(1, summe, gesamt), 1);
    u.setze("B", {1, 1}, "3");
    EXPECT_EQ(u.controller.vergleicheZahlen(1, u.controller.summe(KEIN_BEZUG, "A@-2@1@1,B@-2@1@1"), gesamt), 0);
}

TEST(VergleichTest, DatenUndTexteAntwortenNie1)
{
    Umgebung u;
    // Both dates "may change"; the flags play no part here.
    const XALDate frueh = tag(2012, 3, 1, true);
    const XALDate spaet = tag(2012, 3, 2, true);
    // The expected answers are indexed by operator code, for an earlier date on the left. Code 1
    // is "not equal" and code 3 "equal", as the text checks below show; 2 and 5 hold for earlier
    // against later, 0 and 4 do not. A missing date on either side answers 2 for all six codes,
    // even for "not equal".
    const int erwartet[] = {2, 0, 0, 2, 2, 0};
    for (int code = 0; code <= 5; ++code) {
        EXPECT_EQ(u.controller.vergleicheDaten(code, frueh, spaet), erwartet[code]) << code;
        EXPECT_EQ(u.controller.vergleicheDaten(code, keinDatum(), spaet), 2) << code;
        EXPECT_EQ(u.controller.vergleicheDaten(code, frueh, keinDatum(true)), 2) << code;
    }
    const XALString aenderbar("abc", true, false);
    EXPECT_EQ(u.controller.vergleicheStrings(3, aenderbar, "abc"), 0);
    EXPECT_EQ(u.controller.vergleicheStrings(1, "abc", XALString("abd", true, false)), 0);
    EXPECT_EQ(u.controller.vergleicheStrings(3, "abc", "ABC"), 2);
    // Two empty texts do not count as equal, and an empty text does not count as unequal to "b"
    // either: an empty operand leads to 2 whatever the operator.
    EXPECT_EQ(u.controller.vergleicheStrings(3, XALString::LEER_AENDERBAR, XALString::LEER_AENDERBAR), 2);
    EXPECT_EQ(u.controller.vergleicheStrings(1, std::string(), "b"), 2);
}

TEST(VergleichTest, UnbekannteCodesWerfenIhreFehler)
{
    Umgebung u;
    const RuntimeController& c = u.controller;
    const XALDate d = tag(2012, 1, 1);
    // The lambdas capture c and d by reference, so both must outlive the table. The texts are
    // compared in full, including the newline that ends the messages for date code 8 and text code
    // 6 but not the other three.
    const struct {
        std::function<int()> aufruf;
        std::string text;
    } faelle[] = {
        {[&] { return c.vergleicheZahlen(7, wert("1"), wert("2")); },
         "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>"},
        {[&] { return c.vergleicheDaten(8, d, d); },
         "Fehlerhafte Codeerzeugung: Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <8>\n"},
        {[&] { return c.vergleicheStrings(0, "a", "b"); },
         "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt."},
        {[&] { return c.vergleicheStrings(9, XALString("a", false, false), "b"); },
         "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern"},
        {[&] { return c.vergleicheStrings(6, "a", "b"); },
         "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <6>\n"},
    };
    for (const auto& fall : faelle) {
        try {
            fall.aufruf();
            // Without this a call that returns normally would let the case pass unnoticed.
            ADD_FAILURE() << "kein Fehler fuer: " << fall.text;
        } catch (const std::runtime_error& fehler) {
            EXPECT_EQ(std::string(fehler.what()), fall.text);
        }
    }
    // An operand that cannot be judged answers before the code is looked at.
    EXPECT_EQ(c.vergleicheZahlen(7, XALRationalNumber::UNGUELTIG, wert("2")), 2);
    EXPECT_EQ(c.vergleicheDaten(8, keinDatum(), d), 2);
    EXPECT_EQ(c.vergleicheStrings(0, "", "b"), 2);
}

TEST(VergleichTest, PasstNichtZuMusterVerlangtDenGanzenText)
{
    Umgebung u;
    const std::string ziffern = "[0-9]+";
    // The pattern finds digits in both "12a" and "a12", so a mere search would accept them. They
    // answer 0, "does not match", because one character is left over at the end or at the start.
    EXPECT_EQ(u.controller.passtNichtZuMuster(0, XALString("12a", false, false), ziffern), 0);
    EXPECT_EQ(u.controller.passtNichtZuMuster(0, XALString("a12", false, false), ziffern), 0);
    EXPECT_EQ(u.controller.passtNichtZuMuster(0, XALString("12", false, false), ziffern), 2);
    // T was never set in this Umgebung; a field without a value is not reported as a mismatch.
    EXPECT_EQ(u.controller.passtNichtZuMuster(0, u.controller.getString(IdentifierImpl("T", {1, 1}, -2)), ziffern), 2);
    // The expression comes from the shared cache; a broken pattern raises the library's error, which
    // the rule body catches as a runtime error.
    EXPECT_EQ(&MusterCache::getRegex(ziffern), &MusterCache::getRegex(ziffern));
    EXPECT_THROW(u.controller.passtNichtZuMuster(0, XALString("1", false, false), "[0-9"), std::runtime_error);
}

TEST(VergleichTest, ZahlInMengeUndZahlNichtInMenge)
{
    const std::vector<XALRationalNumber> leer;
    const std::vector<XALRationalNumber> fuenf{wert("5")};
    const std::vector<XALRationalNumber> fuenfAenderbar{wert("5", false, true)};
    const std::vector<XALRationalNumber> mitAenderbarem{wert("3", false, false, true), wert("4")};
    const std::vector<XALRationalNumber> nichtRelevantZuerst{wert("0", true), wert("5")};
    // A fixed equal entry decides at once: 4 is found although the changeable 3 stands before it,
    // and a non-relevant entry in front does not hide the 5. If only a changeable entry equals the
    // value, or one is present without a match, "in" answers 2 and "not in" 1. An empty set gives
    // a definite "not in", but a field without a value gets 2 from both methods.
    const struct {
        const char* wert;
        // Only a reference is kept, so the sets must be named variables that live as long as the
        // table.
        const std::vector<XALRationalNumber>& menge;
        int in;
        int nichtIn;
    } faelle[] = {
        {"5,0", fuenf, 0, 2},
        {"5", fuenfAenderbar, 2, 1},
        {"5", mitAenderbarem, 2, 1},
        {"4", mitAenderbarem, 0, 2},
        {"5", nichtRelevantZuerst, 0, 2},
        {"5", leer, 2, 0},
        {"", fuenf, 2, 2},
        {"", leer, 2, 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        // An empty text in the table means that the field is left unset, not that it is set to an
        // empty value.
        if (*fall.wert)
            u.setze("A", {1, 1}, fall.wert);
        // -1 is none of the expected answers, so the last check of the loop can only pass if the
        // method has written its result here as well as returning it.
        int ergebnis = -1;
        EXPECT_EQ(u.controller.zahlInMenge(ergebnis, KEIN_BEZUG, "A@-2@1@1", fall.menge), fall.in) << fall.wert;
        EXPECT_EQ(u.controller.zahlNichtInMenge(ergebnis, KEIN_BEZUG, "A@-2@1@1", fall.menge), fall.nichtIn)
            << fall.wert;
        EXPECT_EQ(ergebnis, fall.nichtIn);
    }
}

TEST(VergleichTest, TextInMengeUndTextNichtInMenge)
{
    const XALString a("A", false, false);
    const XALString aenderbar("X", true, false);
    const XALString nichtRelevant("Y", false, true);
    // Texts differ from numbers here: a changeable "X" equal to the value is a definite hit (0 and
    // 2), while a changeable 5 was not. Keep the entries in the given order: for "B", "not in"
    // answers 1 where the changeable X precedes the non-relevant Y, but 2 where Y comes first.
    const struct {
        const char* wert;
        std::vector<XALString> menge;
        int in;
        int nichtIn;
    } faelle[] = {
        {"A", {a}, 0, 2},
        {"a", {a}, 2, 0},
        {"B", {a, aenderbar, nichtRelevant}, 2, 1},
        {"B", {nichtRelevant, aenderbar}, 2, 2},
        {"X", {aenderbar}, 0, 2},
        {"B", {}, 2, 0},
        {"", {a}, 2, 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        if (*fall.wert)
            u.setze("T", {1, 1}, fall.wert);
        const IdentifierImpl feld("T", {1, 1}, -2);
        int ergebnis = -1;
        EXPECT_EQ(u.controller.textInMenge(ergebnis, feld, fall.menge), fall.in) << fall.wert;
        EXPECT_EQ(u.controller.textNichtInMenge(ergebnis, feld, fall.menge), fall.nichtIn) << fall.wert;
    }
}

TEST(VergleichTest, KeinWertEnthaltenUndNichtAlleWerteEnthalten)
{
    // One common value is enough to refute "none contained", while "not all contained" needs one
    // value of B that A lacks: with A = x, y and B = x, z the answers are 2 and 0. An empty row in
    // A could still become z, so both answers are only provisional. An empty row in B leaves the
    // second answer at 0, since z is missing from A whatever is entered there.
    const struct {
        const char* name;
        std::vector<std::string> a;
        std::vector<std::string> b;
        int kein;
        int nichtAlle;
    } faelle[] = {
        {"getrennt", {"x", "y"}, {"z"}, 0, 0},
        {"B in A", {"x", "y"}, {"x"}, 2, 2},
        {"teils", {"x", "y"}, {"x", "z"}, 2, 0},
        {"A mit leerer Zeile", {"x", "", "y"}, {"z"}, 1, 1},
        {"B mit leerer Zeile", {"x", "y"}, {"", "z"}, 1, 0},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        u.zeilen("T", fall.a);
        u.zeilen("U", fall.b);
        // The row range ends at the number of rows, so x, "", y is addressed as T@-2@1@1-3 and the
        // empty row lies inside the list.
        const std::string listeA = "T@-2@1@1-" + std::to_string(fall.a.size());
        const std::vector<std::string> listeB{"U@-2@1@1-" + std::to_string(fall.b.size())};
        int ergebnis = -1;
        EXPECT_EQ(u.controller.keinWertEnthalten(ergebnis, KEIN_BEZUG, listeA, listeB), fall.kein) << fall.name;
        EXPECT_EQ(u.controller.nichtAlleWerteEnthalten(ergebnis, KEIN_BEZUG, listeA, listeB), fall.nichtAlle)
            << fall.name;
    }

    // List B against given texts; number fields compare by value.
    Umgebung u;
    u.zeilen("A", {"1,0"});
    const std::set<std::string> eins{"1"};
    const std::set<std::string> zwei{"2"};
    int ergebnis = -1;
    EXPECT_EQ(u.controller.keinWertEnthalten(ergebnis, KEIN_BEZUG, "A@-2@1@1", eins), 2);
    EXPECT_EQ(u.controller.keinWertEnthalten(ergebnis, KEIN_BEZUG, "A@-2@1@1", zwei), 0);
    EXPECT_EQ(u.controller.nichtAlleWerteEnthalten(ergebnis, KEIN_BEZUG, "A@-2@1@1", eins), 2);
    EXPECT_EQ(u.controller.nichtAlleWerteEnthalten(ergebnis, KEIN_BEZUG, "A@-2@1@1", zwei), 0);
    // A list that cannot be read is not judged.
    u.schliesseAus("A", {1, 2});
    u.zeilen("B", {"1", "1"});
    // Row 1 alone gave 0 for the same set above; the excluded row 2 inside the range is what turns
    // the answer into 2.
    EXPECT_EQ(u.controller.keinWertEnthalten(ergebnis, KEIN_BEZUG, "A@-2@1@1-2", zwei), 2);
}

TEST(VergleichTest, WertMehrfachVergleichtZahlenNachWert)
{
    // A repeated value answers 0. Number fields treat "1,5" and "1.50" as the same, whereas the
    // texts "A" and "a" stay different. Empty rows between two equal values do not separate them.
    const struct {
        const char* feld;
        std::vector<std::string> zeilen;
        int erwartet;
    } faelle[] = {
        {"A", {"1,0", "1"}, 0},
        {"A", {"1,5", "1.50"}, 0},
        {"A", {"1", "2"}, 2},
        {"T", {"A", "a"}, 2},
        {"T", {"A", "", "A"}, 0},
        {"T", {}, 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        u.zeilen(fall.feld, fall.zeilen);
        int ergebnis = -1;
        // The range runs to row 9 although at most three rows are filled; unfilled rows must not
        // count as repetitions of each other.
        EXPECT_EQ(u.controller.wertMehrfach(ergebnis, KEIN_BEZUG, std::string(fall.feld) + "@-2@1@1-9"),
                  fall.erwartet)
            << fall.feld << " " << fall.zeilen.size();
    }
}

TEST(VergleichTest, PraefixUngleich)
{
    // A second text that is merely some prefix of the first is not enough: "123" counts as
    // different from "1234567", while "1234" does not. Texts as short as "12" are equal when they
    // agree as a whole, and a missing text on either side answers 2.
    const struct {
        const char* erstes;
        const char* zweites;
        int erwartet;
    } faelle[] = {
        {"1234567", "1234", 2},
        {"1234567", "123", 0},
        {"12", "12", 2},
        {"1234567", "", 2},
        {"", "1234", 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        if (*fall.erstes)
            u.setze("T", {1, 1}, fall.erstes);
        if (*fall.zweites)
            u.setze("U", {1, 1}, fall.zweites);
        int ergebnis = -1;
        EXPECT_EQ(u.controller.praefixUngleich(ergebnis, KEIN_BEZUG, "T@-2@1@1,U@-2@1@1"), fall.erwartet)
            << fall.erstes << " / " << fall.zweites;
    }
}

} // namespace
} // namespace optest
} // namespace tarvikrules_27_0
