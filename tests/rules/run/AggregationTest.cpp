/*
 * Checks the aggregate functions of RuntimeController: sum, maximum, minimum, sum of products and
 * several counts. Apart from the test on a plain vector of numbers, the tests fill an Umgebung,
 * may exclude fields or switch to a partial check, and compare the returned number as text, flags
 * included. Specs in a list read name@USB@index@index; an index or the USB may be a range such as
 * 1-3, commas separate specs and semicolons separate groups. In the expected texts g marks a
 * result that may still grow, k one that may still shrink, and n, together with 0, one that could
 * not be determined.
 */
#include "OperatorTestUmgebung.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvikrules_27_0 {
namespace optest {
namespace {

// One table row: daten prepares a fresh Umgebung, and the three texts are what summe, maxWert and
// minWert must return for the same liste.
struct FaltFall {
    const char* name;
    std::function<void(Umgebung&)> daten;
    const char* liste;
    std::string summe;
    std::string maximum;
    std::string minimum;
};

TEST(AggregationTest, SummeMaximumUndMinimumTragenDieAenderungsflags)
{
    // With A = 5 and B empty, B could move the sum either way (gk), but only raise the maximum (g)
    // and only lower the minimum (k). With no value at all, all three are open both ways. One
    // excluded field turns all three into 0 with n, although A still holds 5. Input has a decimal
    // comma, so 1,5 plus 7 is expected as 8.5.
    const std::vector<FaltFall> faelle = {
        {"leere Liste", [](Umgebung&) {}, "", zahl("0"), zahl("0"), zahl("0")},
        {"vollstaendig", [](Umgebung& u) { u.setze("A", {1, 1}, "1,5"); u.setze("B", {1, 1}, "7"); },
         "A@-2@1@1,B@-2@1@1", zahl("8.5"), zahl("7"), zahl("1.5")},
        {"ein Feld leer", [](Umgebung& u) { u.setze("A", {1, 1}, "5"); }, "A@-2@1@1,B@-2@1@1", zahl("5", "gk"),
         zahl("5", "g"), zahl("5", "k")},
        {"alle leer", [](Umgebung&) {}, "A@-2@1@1,B@-2@1@1", zahl("0", "gk"), zahl("0", "gk"), zahl("0", "gk")},
        {"ein Feld ausgeschlossen", [](Umgebung& u) { u.setze("A", {1, 1}, "5"); u.schliesseAus("B", {1, 1}); },
         "A@-2@1@1,B@-2@1@1", zahl("0", "n"), zahl("0", "n"), zahl("0", "n")},
        // Rows 1-99 are cut to the two rows of the data: more rows could still come.
        {"Bereich abgeschnitten", [](Umgebung& u) { u.zeilen("A", {"2", "3"}); }, "A@-2@1@1-99", zahl("5", "gk"),
         zahl("3", "g"), zahl("2", "k")},
        {"Bereich vollstaendig", [](Umgebung& u) { u.zeilen("A", {"2", "3"}); }, "A@-2@1@1-2", zahl("5"), zahl("3"),
         zahl("2")},
    };
    for (const FaltFall& fall : faelle) {
        // A new Umgebung per case keeps values and exclusions of one row out of the next.
        Umgebung u;
        fall.daten(u);
        EXPECT_EQ(text(u.controller.summe(KEIN_BEZUG, fall.liste)), fall.summe) << fall.name;
        EXPECT_EQ(text(u.controller.maxWert(KEIN_BEZUG, fall.liste)), fall.maximum) << fall.name;
        EXPECT_EQ(text(u.controller.minWert(KEIN_BEZUG, fall.liste)), fall.minimum) << fall.name;
    }
}

TEST(AggregationTest, MaximumUndMinimumEinerZahlenmenge)
{
    // The 7 is the one flagged element. It is the maximum and brings its g along; the minimum 3
    // stays unflagged, because a 7 that can only grow cannot fall below it. An empty set gives a
    // plain 0.
    const std::vector<XALRationalNumber> menge{wert("3"), wert("7", false, true), wert("5")};
    EXPECT_EQ(text(RuntimeController::maxWert(menge)), zahl("7", "g"));
    EXPECT_EQ(text(RuntimeController::minWert(menge)), zahl("3"));
    EXPECT_EQ(text(RuntimeController::maxWert(std::vector<XALRationalNumber>())), zahl("0"));
}

TEST(AggregationTest, SummeProdukteGehtErstesUndLetztesFeldImGleichschritt)
{
    Umgebung u;
    // A alone gives 4 + 9 + 16 = 29, and A with B gives 2*5 + 3*6 = 28. When B is asked for rows
    // 1-3, the third pair is 4 times an empty row: it adds 0 but leaves the sum open.
    u.zeilen("A", {"2", "3", "4"});
    u.zeilen("B", {"5", "6"});
    u.schliesseAus("C", {1, 1});
    // One spec: each value times itself.
    EXPECT_EQ(text(u.controller.summeProdukte(KEIN_BEZUG, "A@-2@1@1-3")), zahl("29"));
    // The walk stops with the shorter range; the excluded field in between is not read.
    EXPECT_EQ(text(u.controller.summeProdukte(KEIN_BEZUG, "A@-2@1@1-3,C@-2@1@1,B@-2@1@1-2")), zahl("28"));
    // An empty row makes the sum changeable through getZahl's flags.
    EXPECT_EQ(text(u.controller.summeProdukte(KEIN_BEZUG, "A@-2@1@1-3,B@-2@1@1-3")), zahl("28", "gk"));
    // Here the excluded C comes first and is a factor itself, so the result is undetermined; in
    // the middle of the list it had no effect.
    EXPECT_EQ(text(u.controller.summeProdukte(KEIN_BEZUG, "C@-2@1@1,A@-2@1@1")), zahl("0", "n"));
}

TEST(AggregationTest, AnzahlGefuellt)
{
    struct Fall {
        const char* name;
        std::function<void(Umgebung&)> daten;
        const char* liste;
        std::string erwartet;
    };
    // A single excluded row spoils the whole count, even though row 1 is filled. The same holds
    // for a USB range such as 1-3 while the context covers just a subset of the USBs.
    const std::vector<Fall> faelle = {
        {"zwei von drei", [](Umgebung& u) { u.zeilen("A", {"1", "", "3"}); }, "A@-2@1@1-3", zahl("2", "g")},
        {"alle", [](Umgebung& u) { u.zeilen("A", {"1", "2", "3"}); }, "A@-2@1@1-3", zahl("3")},
        {"ueber zwei Felder", [](Umgebung& u) { u.zeilen("A", {"1"}); u.zeilen("B", {"1"}); },
         "A@-2@1@1,B@-2@1@1", zahl("2")},
        {"ausgeschlossen",
         [](Umgebung& u) { u.zeilen("A", {"1"}); u.zeilen("B", {"1", "1"}); u.schliesseAus("A", {1, 2}); },
         "A@-2@1@1-2", zahl("0", "n")},
        {"USB-Bereich bei Teilmenge",
         [](Umgebung& u) { u.setze("S", {1, 1}, "1", 1); u.kontext.setIstUsbTeilmenge(true); }, "S@1-3@1@1",
         zahl("0", "n")},
    };
    for (const Fall& fall : faelle) {
        Umgebung u;
        fall.daten(u);
        EXPECT_EQ(text(u.controller.anzahlGefuellt(KEIN_BEZUG, fall.liste)), fall.erwartet) << fall.name;
    }
}

TEST(AggregationTest, AnzahlGefuellteZeilenZaehltJedeKombinationEinmal)
{
    Umgebung u;
    // First index 1 has A in row 1 and B in row 2 but counts once, 2 has nothing, and 3 has B in
    // row 1. That makes 2, with g because index 2 may still be filled.
    u.setze("A", {1, 1}, "1");
    u.setze("B", {1, 2}, "1");
    u.setze("B", {3, 1}, "7");
    // The leading spec spans the first index 1-3; A and B are read in all rows of each.
    const std::string gruppe = "L@-2@1-3,A@-2@1@1-9,B@-2@1@1-9";
    EXPECT_EQ(text(u.controller.anzahlGefuellteZeilen(KEIN_BEZUG, gruppe)), zahl("2", "g"));
    // Groups add up.
    EXPECT_EQ(text(u.controller.anzahlGefuellteZeilen(KEIN_BEZUG, gruppe + ";L@-2@3,B@-2@1@1-9")), zahl("3", "g"));
    // Combination 2 holds no value, yet excluding one of its fields makes the whole count
    // undetermined.
    u.schliesseAus("A", {2, 1});
    EXPECT_EQ(text(u.controller.anzahlGefuellteZeilen(KEIN_BEZUG, gruppe)), zahl("0", "n"));
}

TEST(AggregationTest, AnzahlGleichAlsTextUndAlsZahl)
{
    Umgebung u;
    // Text is compared with case, so X does not match x. All three rows are filled, hence no g on
    // the 2.
    u.zeilen("T", {"x", "X", "x"});
    u.zeilen("A", {"1,0", "1", "2", ""});
    EXPECT_EQ(text(u.controller.anzahlGleich(std::string("x"), KEIN_BEZUG, "T@-2@1@1-3")), zahl("2"));
    // The numbers compare by value; the empty fourth row may still add one.
    EXPECT_EQ(text(u.controller.anzahlGleich(wert("1"), KEIN_BEZUG, "A@-2@1@1-4")), zahl("2", "g"));

    // Rows 1 and 3 match, but the excluded row 2 might match too, so the result is n and not 2.
    Umgebung ausgeschlossen;
    ausgeschlossen.zeilen("T", {"x", "", "x"});
    ausgeschlossen.schliesseAus("T", {1, 2});
    EXPECT_EQ(text(ausgeschlossen.controller.anzahlGleich(std::string("x"), KEIN_BEZUG, "T@-2@1@1-3")),
              zahl("0", "n"));
}

TEST(AggregationTest, InstanzenUndUntersachbereicheKoennenNurMehrWerden)
{
    Umgebung u;
    // USB 5 has the first indexes 1 and 2, so run number 1 yields two instances. Run number 3 is
    // not taken and yields 0, which may still grow.
    u.setze("S", {1, 1}, "1", 5);
    u.setze("S", {2, 1}, "1", 5);
    u.setze("S", {1, 1}, "1", 9);
    // The USBs 5 and 9 are the run's numbers 1 and 2.
    EXPECT_EQ(text(u.controller.anzahlInstanzen("UR", 1)), zahl("2", "g"));
    EXPECT_EQ(text(u.controller.anzahlInstanzen("UR", 3)), zahl("0", "g"));
    EXPECT_EQ(text(u.controller.anzahlUsb()), zahl("2", "g"));
    // Once a partial check is set, even with no fields, both counts become undetermined.
    u.teilpruefung({});
    EXPECT_EQ(text(u.controller.anzahlInstanzen("UR", 1)), zahl("0", "n"));
    EXPECT_EQ(text(u.controller.anzahlUsb()), zahl("0", "n"));
}

TEST(AggregationTest, LetzteGefuellteZeile)
{
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        std::string erwartet;
    };
    // Gaps before the last filled row do not matter, but free rows after it do: 3 stays open
    // because of rows 4 and 5, while 5 is the end of the range and therefore final.
    const std::vector<Fall> faelle = {
        {"spaetere Zeilen frei", {"1", "", "3"}, zahl("3", "g")},
        {"letzte Zeile gefuellt", {"", "", "", "", "5"}, zahl("5")},
        {"nichts gefuellt", {}, zahl("0", "g")},
    };
    for (const Fall& fall : faelle) {
        Umgebung u;
        u.zeilen("A", fall.zeilen);
        EXPECT_EQ(text(u.controller.letzteGefuellteZeile(KEIN_BEZUG, "A@-2@1@1-5")), fall.erwartet) << fall.name;
    }
    Umgebung u;
    u.zeilen("A", {"1"});
    // Row 4 lies behind the filled row 1 and could be the last filled one, so the answer is not 1
    // but undetermined.
    u.schliesseAus("A", {1, 4});
    EXPECT_EQ(text(u.controller.letzteGefuellteZeile(KEIN_BEZUG, "A@-2@1@1-5")), zahl("0", "n"));
}

} // namespace
} // namespace optest
} // namespace tarvikrules_27_0
