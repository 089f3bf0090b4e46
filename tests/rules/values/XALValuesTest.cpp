/*
 * Checks the values the rules compute with, numbers, dates and texts that carry marks for possible
 * change and missing relevance, along with the comparisons and the pattern cache. Small builders
 * turn letters into marks, and beschreibe turns a result back into text, so a table row shows
 * value and marks together. Arithmetic derives the marks of a result from its operands, and
 * vergleicheZahlen uses them to give one of three answers. Invalid arithmetic yields a special
 * number instead of an exception.
 */
#include "rules/values/MusterCache.h"
#include "rules/values/VergleichsUtils.h"
#include "rules/values/XALDate.h"
#include "rules/values/XALRationalNumber.h"
#include "rules/values/XALString.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace tarvikrules_27_0;
using boost::gregorian::date;

namespace {

// A number with flags written as letters: N nichtPruefungsrelevant, G kannGroesserWerden, K kannKleinerWerden.
XALRationalNumber zahl(const std::string& text, const std::string& flags = "")
{
    // The letters may come in any order, since each is searched for on its own; the constructor
    // takes them as N, G, K.
    return XALRationalNumber(RationalNumber(text), flags.find('N') != std::string::npos,
                             flags.find('G') != std::string::npos, flags.find('K') != std::string::npos);
}

// Writes the letters in the fixed order N, G, K, so expected texts must keep to it: "NGK", not
// "GKN".
std::string flags(const XALRationalNumber& x)
{
    return std::string(x.isNichtPruefungsrelevant() ? "N" : "") + (x.kannGroesserWerden() ? "G" : "") +
           (x.kannKleinerWerden() ? "K" : "");
}

std::string beschreibe(const XALRationalNumber& x)
{
    // The fraction is reduced (12,50 becomes 25/2) and the blank is there even without marks,
    // which is why unmarked results in the tables end in a blank.
    return x.getZahl().toBruchString() + " " + flags(x);
}

// Builds a date from yyyy-MM-dd, with empty text standing for a missing date. XALDate takes the
// change mark before the relevance mark, whereas XALRationalNumber takes relevance first.
XALDate datum(const std::string& iso, bool aenderbar = false, bool nichtRelevant = false)
{
    if (iso.empty()) {
        return XALDate(date(boost::gregorian::not_a_date_time), aenderbar, nichtRelevant);
    }
    // Year, month and day are cut at the fixed offsets 0, 5 and 8. Boost throws for a date that
    // does not exist, so a typing error in a table shows up at once.
    const date d(static_cast<unsigned short>(std::stoi(iso.substr(0, 4))),
                 static_cast<unsigned short>(std::stoi(iso.substr(5, 2))),
                 static_cast<unsigned short>(std::stoi(iso.substr(8, 2))));
    return XALDate(d, aenderbar, nichtRelevant);
}

// Returns the message of a runtime_error. If nothing is thrown, the fallback text differs from the
// expected messages and the comparison fails; exceptions of other types pass through and fail the
// test.
std::string fehlerText(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "kein Fehler";
}

} // namespace

TEST(XALRationalNumber, ArithmeticCarriesFlags)
{
    using Op = std::function<XALRationalNumber(const XALRationalNumber&, const XALRationalNumber&)>;
    // A sum can move in each direction that either operand can, so the marks are united: 5 K + 3
    // NG gives 8 NGK.
    const Op plus = [](auto& a, auto& b) { return a + b; };
    // The right operand acts in reverse: if the 3 in 5 - 3 may grow, the 2 may shrink, so G turns
    // into K.
    const Op minus = [](auto& a, auto& b) { return a - b; };
    // The sign of the other factor decides the direction: a growing 3 times -2 makes -6 shrink.
    // Times a fixed 0 nothing can move, and two zeros that can only fall give a product of
    // negatives, which can only grow.
    const Op mal = [](auto& a, auto& b) { return a * b; };
    // A growing divisor lowers 6/2, giving K. If the divisor can reach 0 and change sign, the
    // quotient may jump either way, giving GK.
    const Op durch = [](auto& a, auto& b) { return a / b; };
    // What counts is what either operand can become: with 5 K and 3 G the maximum may fall with
    // the 5 or rise once the 3 passes it. With 3 K and 3 G it cannot fall, since the second stays
    // at 3 or above.
    const Op maxi = [](auto& a, auto& b) { return XALRationalNumber::max(a, b); };
    // The mirror image of max: 3 G and 3 K give only K, because the second operand never rises
    // above 3.
    const Op mini = [](auto& a, auto& b) { return XALRationalNumber::min(a, b); };
    struct Fall {
        const char* name;
        Op op;
        XALRationalNumber a, b;
        std::string erwartet;
    };
    const std::vector<Fall> faelle = {
        {"plus", plus, zahl("5", "G"), zahl("3"), "8 G"},
        {"plus", plus, zahl("5", "K"), zahl("3", "NG"), "8 NGK"},
        {"minus", minus, zahl("5"), zahl("3", "G"), "2 K"},
        {"minus", minus, zahl("5"), zahl("3", "K"), "2 G"},
        {"mal", mal, zahl("2"), zahl("-3", "G"), "-6 G"},
        {"mal", mal, zahl("-2"), zahl("3", "G"), "-6 K"},
        {"mal", mal, zahl("2", "G"), zahl("3", "G"), "6 G"},
        {"mal", mal, zahl("2", "G"), zahl("3", "K"), "6 GK"},
        {"mal", mal, zahl("0", "G"), zahl("0"), "0 "},
        {"mal", mal, zahl("0", "K"), zahl("0", "K"), "0 G"},
        {"durch", durch, zahl("6"), zahl("2", "G"), "3 K"},
        {"durch", durch, zahl("6"), zahl("2", "K"), "3 GK"}, // 2 may fall through 0
        {"durch", durch, zahl("6"), zahl("-2", "G"), "-3 GK"},
        {"durch", durch, zahl("1", "N"), zahl("4"), "1/4 N"},
        {"max", maxi, zahl("5", "K"), zahl("3", "G"), "5 GK"},
        {"max", maxi, zahl("3", "K"), zahl("3", "G"), "3 G"},
        {"max", maxi, zahl("3", "N"), zahl("2"), "3 N"},
        {"min", mini, zahl("5", "K"), zahl("3", "G"), "3 GK"},
        {"min", mini, zahl("3", "G"), zahl("3", "K"), "3 K"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(beschreibe(f.op(f.a, f.b)), f.erwartet) << f.name << " " << f.a << " " << f.b;
    }
}

TEST(XALRationalNumber, UnaryOperationsCarryFlags)
{
    // A zero that can only fall moves away from zero, so its magnitude can only grow.
    EXPECT_EQ(beschreibe(zahl("0", "K").betrag()), "0 G");
    // Rising from -4, the magnitude first shrinks towards 0 and grows again beyond it, hence both
    // marks.
    EXPECT_EQ(beschreibe(zahl("-4", "G").betrag()), "4 GK");
    EXPECT_EQ(beschreibe(zahl("4", "NK").betrag()), "4 NGK");
    EXPECT_EQ(beschreibe(zahl("-4", "N").betrag()), "4 N");
    // Same rule as for a divisor: 2 K can pass through 0 and gets both marks, while 2 G below can
    // only make the reciprocal smaller.
    EXPECT_EQ(beschreibe(zahl("2", "K").kehrwert()), "1/2 GK");
    EXPECT_EQ(beschreibe(zahl("-2", "G").kehrwert()), "-1/2 GK");
    EXPECT_EQ(beschreibe(zahl("2", "G").kehrwert()), "1/2 K");
    // Rounding leaves the marks alone. The half goes up here, 2,345 to 2,35, which is 47/20.
    EXPECT_EQ(beschreibe(zahl("2,345", "NG").runde(2)), "47/20 NG");
    EXPECT_EQ(beschreibe(zahl("2,341", "K").aufrunden(2)), "47/20 K");
    // Rounding down goes towards minus infinity and not towards zero: -2,341 becomes -2,35.
    EXPECT_EQ(beschreibe(zahl("-2,341").abrunden(2)), "-47/20 ");
    // The second argument changes the direction: the nearest value with one place would be 2,3,
    // but 1 yields 2,4, which is 12/5.
    EXPECT_EQ(beschreibe(zahl("2,341").runde(1, 1)), "12/5 ");
}

TEST(XALRationalNumber, InvalidOperandsGiveUngueltig)
{
    // x carries all three marks so that the loop can show that an invalid result drops them.
    const XALRationalNumber x = zahl("5", "NGK");
    const XALRationalNumber u = XALRationalNumber::UNGUELTIG;
    const std::vector<XALRationalNumber> ergebnisse = {
        x / zahl("0"), x + u, u - x, x * u, u / x, XALRationalNumber::max(x, u), XALRationalNumber::min(u, x),
        u.betrag(), zahl("0", "G").kehrwert(), u.runde(2),
        // overflow of the exact number is invalid as well
        XALRationalNumber(RationalNumber("9223372036854775807"), false, true, false) + zahl("1", "K")};
    for (const XALRationalNumber& e : ergebnisse) {
        EXPECT_TRUE(e.isUngueltig()) << e;
        EXPECT_EQ(flags(e), "") << e;
    }
    EXPECT_THROW(u.toLong(), DivisionByZero);
    // An invalid number behaves like a NaN: it is not equal even to itself, and != below is false
    // as well. Neither operator can detect it, so code has to ask isUngueltig.
    EXPECT_FALSE(u == u);
    EXPECT_FALSE(u != x);
}

TEST(XALRationalNumber, ConstructionAccessAndOutput)
{
    EXPECT_EQ(beschreibe(XALRationalNumber("12,50")), "25/2 ");
    EXPECT_EQ(beschreibe(XALRationalNumber(XALString("12,5", false, false))), "25/2 ");
    // A marked text is not parsed: its number is 0 with the marks carried over, GK for a
    // changeable text and N for an irrelevant one.
    EXPECT_EQ(beschreibe(XALRationalNumber(XALString("12,5", true, false))), "0 GK");
    EXPECT_EQ(beschreibe(XALRationalNumber(XALString("12,5", false, true))), "0 N");
    EXPECT_EQ(beschreibe(XALRationalNumber(7, true, false, true)), "7 NK");
    EXPECT_EQ(beschreibe(XALRationalNumber::NULL_AENDERBAR), "0 GK");
    EXPECT_EQ(beschreibe(XALRationalNumber::NULL_NICHT_RELEVANT), "0 N");
    EXPECT_TRUE(XALRationalNumber::UNGUELTIG.isUngueltig());

    XALRationalNumber x("-3");
    EXPECT_TRUE(x.istNegativ() && !x.istPositiv() && !x.kannSichAendern());
    // Replaces value and marks together, with the marks in constructor order; 7/2 is now marked G.
    x.setze(RationalNumber(7, 2), false, true, false);
    EXPECT_TRUE(x.istPositiv() && x.kannSichAendern());
    // The fraction is cut off: 7/2 gives 3.
    EXPECT_EQ(x.toLong(), 3);
    // Comparison looks at the value alone: x is marked G and still equals 3,5 marked K.
    EXPECT_TRUE(x == zahl("3,5", "K") && x < zahl("4") && x >= zahl("3,5") && x != zahl("3"));

    std::ostringstream out;
    out << zahl("2,5", "G");
    EXPECT_EQ(out.str(), "[zahl: 5/2;nichtPruefungsrelevant: 0;kannGroesserWerden: 1;kannKleinerWerden: 0]");
}

TEST(XALRationalNumber, NumbersFromDates)
{
    // Flags of a date: A kannSichAendern, N nichtPruefungsrelevant.
    struct Fall {
        std::string von, vonFlags, bis, bisFlags;
        // As the rows show, 1 counts years, 2 months, and both 3 and 5 days.
        int einheit;
        std::string erwartet;
    };
    // Only completed units count: from 30 June 2011 to 29 June 2012 is 0 years, one day more makes
    // 1. From 31 January 2010, month 26 would end on 31 March 2012, so 30 March gives 25. Reversed
    // dates give a negative count. A missing date gives an unmarked 0, a changeable one 0 GK
    // instead of the 4 days, and N wins over A.
    const std::vector<Fall> faelle = {
        {"2012-01-31", "", "2012-02-29", "", 2, "1 "},
        {"2012-03-15", "", "2012-01-15", "", 2, "-2 "},
        {"2011-06-30", "", "2012-06-29", "", 1, "0 "},
        {"2011-06-30", "", "2012-06-30", "", 1, "1 "},
        {"2012-06-29", "", "2011-06-30", "", 1, "0 "},
        {"2012-02-29", "", "2013-02-28", "", 1, "1 "}, // the last day of a month lands on the last day
        {"2010-01-31", "", "2012-03-30", "", 2, "25 "},
        {"2012-01-01", "", "2012-12-31", "", 5, "365 "},
        {"2012-12-31", "", "2012-01-01", "", 3, "-365 "},
        {"9999-12-15", "", "9999-12-31", "", 2, "0 "}, // the next month lies beyond the calendar
        {"", "", "2012-01-01", "", 5, "0 "},
        {"2012-01-01", "A", "2012-01-05", "", 5, "0 GK"},
        {"2012-01-01", "A", "2012-01-05", "N", 5, "0 N"},
    };
    for (const Fall& f : faelle) {
        // The whole text is compared, so a row can give a date one mark at most; "AN" would set
        // neither.
        const XALDate d1 = datum(f.von, f.vonFlags == "A", f.vonFlags == "N");
        const XALDate d2 = datum(f.bis, f.bisFlags == "A", f.bisFlags == "N");
        EXPECT_EQ(beschreibe(XALRationalNumber::differenz(d1, d2, f.einheit)), f.erwartet)
            << f.von << " " << f.bis << " " << f.einheit;
    }
    const XALDate d = datum("2012-03-15");
    EXPECT_EQ(beschreibe(XALRationalNumber::datumsTeil(d, 1)), "2012 ");
    EXPECT_EQ(beschreibe(XALRationalNumber::datumsTeil(d, 2)), "3 ");
    EXPECT_EQ(beschreibe(XALRationalNumber::datumsTeil(d, 5)), "15 ");
    EXPECT_EQ(beschreibe(XALRationalNumber::datumsTeil(datum(""), 1)), "0 ");
    EXPECT_EQ(beschreibe(XALRationalNumber::datumsTeil(datum("2012-03-15", true), 1)), "0 GK");
    // With both marks set, missing relevance wins here too, and the result is N alone.
    EXPECT_EQ(beschreibe(XALRationalNumber::datumsTeil(datum("2012-03-15", true, true), 1)), "0 N");
}

TEST(XALStringAndDate, CompareValuesOnly)
{
    const XALString a("abc", true, false);
    EXPECT_EQ(a.getWert(), "abc");
    EXPECT_EQ(a.laenge(), 3u);
    EXPECT_TRUE(a.kannSichAendern() && !a.isNichtPruefungsrelevant());
    // The marks are opposite and the texts still equal, because equality looks at the characters
    // only.
    EXPECT_TRUE(a == XALString("abc", false, true));
    // The order follows byte values, so capital letters come before small ones.
    EXPECT_TRUE(XALString("Z", false, false) < XALString("a", false, false));
    EXPECT_TRUE(XALString("a", false, false) < XALString("\xE4", false, false)); // bytes, not signed chars
    EXPECT_TRUE(XALString::LEER_AENDERBAR.kannSichAendern() && !XALString::LEER_AENDERBAR.isNichtPruefungsrelevant());
    EXPECT_TRUE(!XALString::LEER_NICHT_RELEVANT.kannSichAendern() && XALString::LEER_NICHT_RELEVANT.isNichtPruefungsrelevant());
    EXPECT_EQ(XALString::LEER_AENDERBAR.laenge(), 0u);

    EXPECT_TRUE(datum("2012-03-15") == datum("2012-03-15", true, true));
    EXPECT_FALSE(datum("2012-03-15") == datum("2012-03-16"));
    // Two missing dates are equal, unlike two invalid numbers.
    EXPECT_TRUE(datum("") == datum(""));
    EXPECT_FALSE(datum("") == datum("2012-03-15"));
}

TEST(VergleichsUtils, ComparesNumbersThreeValued)
{
    struct Fall {
        // The rows show the codes: 0 is >, 1 is !=, 2 is <, 3 is ==, 4 is >= and 5 is <=. From 8
        // to 11 the comparison asks whether the numbers differ by more than a tolerance.
        int code;
        XALRationalNumber a, b;
        // 0: the comparison holds and permitted changes cannot undo it. 1: it holds now but may
        // stop holding. 2: it does not hold, or an operand is invalid or not relevant.
        int erwartet;
    };
    // With code 0, 5 K against 3 gives 1 because the 5 may fall to 3, while 5 G gives 0. The
    // tolerance limit itself is still within tolerance: for code 8, 100 against 90 gives 2 and
    // against 89 gives 0, in either order; for code 9 the limit is 5 and for code 11 it is 1. An
    // irrelevant operand is also noticed before the code is looked at, as the row with 99 shows.
    const std::vector<Fall> faelle = {
        {0, zahl("5"), zahl("3"), 0},        {0, zahl("5", "K"), zahl("3"), 1},   {0, zahl("3"), zahl("5", "G"), 2},
        {0, zahl("5"), zahl("3", "G"), 1},   {0, zahl("5", "G"), zahl("3"), 0},   {4, zahl("3"), zahl("3"), 0},
        {4, zahl("3", "K"), zahl("3"), 1},   {2, zahl("3"), zahl("5"), 0},        {2, zahl("3", "G"), zahl("5"), 1},
        {2, zahl("3"), zahl("5", "K"), 1},   {5, zahl("5"), zahl("3", "G"), 2},   {5, zahl("3"), zahl("3"), 0},
        {3, zahl("3"), zahl("3"), 0},        {3, zahl("3"), zahl("3", "K"), 1},   {3, zahl("3", "G"), zahl("4"), 2},
        {1, zahl("3"), zahl("4"), 0},        {1, zahl("3", "G"), zahl("4"), 1},   {1, zahl("3", "K"), zahl("4"), 0},
        {1, zahl("5", "K"), zahl("4"), 1},   {1, zahl("4", "G"), zahl("4"), 2},   {8, zahl("100"), zahl("89"), 0},
        {8, zahl("100"), zahl("90"), 2},     {8, zahl("89"), zahl("100"), 0},     {9, zahl("10"), zahl("4,9"), 0},
        {9, zahl("10"), zahl("5"), 2},       {10, zahl("3", "K"), zahl("0"), 1},  {11, zahl("2,5"), zahl("1,5"), 2},
        {11, zahl("2,5"), zahl("1,4"), 0},   {0, zahl("5", "N"), zahl("3"), 2},   {3, zahl("3"), zahl("3", "N"), 2},
        {3, XALRationalNumber::UNGUELTIG, XALRationalNumber::UNGUELTIG, 2},
        {7, XALRationalNumber::UNGUELTIG, zahl("1"), 2}, // invalid operands win over a bad code
        {99, zahl("1", "N"), zahl("1"), 2},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(VergleichsUtils::vergleicheZahlen(f.code, f.a, f.b), f.erwartet)
            << "code " << f.code << " " << f.a << " " << f.b;
    }
    // With ordinary operands an unknown code throws. 6 and 7 lie in the gap between the plain and
    // the tolerance codes, -1 and 12 just outside the range.
    for (const int code : {6, 7, -1, 12}) {
        EXPECT_EQ(fehlerText([code] { VergleichsUtils::vergleicheZahlen(code, zahl("1"), zahl("2")); }),
                  "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) + ">");
    }
}

TEST(VergleichsUtils, ChangePossible)
{
    // Asks whether the two numbers can move towards each other: the smaller may grow or the larger
    // may fall. If both can only move apart, the answer is false, whichever operand comes first.
    EXPECT_TRUE(VergleichsUtils::aenderungMoeglich(zahl("1", "G"), zahl("2")));
    EXPECT_TRUE(VergleichsUtils::aenderungMoeglich(zahl("1"), zahl("2", "K")));
    EXPECT_FALSE(VergleichsUtils::aenderungMoeglich(zahl("1", "K"), zahl("2", "G")));
    EXPECT_TRUE(VergleichsUtils::aenderungMoeglich(zahl("2", "K"), zahl("1")));
    EXPECT_FALSE(VergleichsUtils::aenderungMoeglich(zahl("2", "G"), zahl("1", "K")));
}

TEST(VergleichsUtils, ComparesDates)
{
    const date a(2012, 3, 15), b(2012, 4, 1), kein(boost::gregorian::not_a_date_time);
    // Expected answers for an earlier date on the left, with the same code numbers as for numbers,
    // but a plain bool as the result.
    const std::vector<std::pair<int, bool>> aVorB = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, true}};
    for (const auto& [code, erwartet] : aVorB) {
        EXPECT_EQ(VergleichsUtils::vergleicheDaten(code, a, b), erwartet) << code;
        // With a missing date no comparison holds, not even != (code 1).
        EXPECT_FALSE(VergleichsUtils::vergleicheDaten(code, a, kein)) << code;
    }
    EXPECT_TRUE(VergleichsUtils::vergleicheDaten(3, a, a));
    EXPECT_TRUE(VergleichsUtils::vergleicheDaten(4, a, a) && VergleichsUtils::vergleicheDaten(5, a, a));
    // The missing date is noticed before the code: 8 answers false here but throws below, where
    // both dates exist.
    EXPECT_FALSE(VergleichsUtils::vergleicheDaten(8, kein, a));
    EXPECT_EQ(fehlerText([&] { VergleichsUtils::vergleicheDaten(8, a, b); }),
              "Fehlerhafte Codeerzeugung: Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <8>\n");
}

TEST(VergleichsUtils, ComparesStrings)
{
    EXPECT_TRUE(VergleichsUtils::vergleicheStrings(3, "abc", "abc"));
    EXPECT_FALSE(VergleichsUtils::vergleicheStrings(3, "abc", "ABC"));
    EXPECT_TRUE(VergleichsUtils::vergleicheStrings(1, "abc", "ABC"));
    EXPECT_FALSE(VergleichsUtils::vergleicheStrings(1, "abc", "abc"));
    // Empty text makes the comparison false even for !=, although the two texts differ.
    EXPECT_FALSE(VergleichsUtils::vergleicheStrings(1, "", "abc"));
    EXPECT_FALSE(VergleichsUtils::vergleicheStrings(0, "abc", "")); // empty text before the code
    // The order comparisons are known codes but not allowed for texts, so they get a message of
    // their own, apart from the tolerance codes and the unknown code 6 below.
    for (const int code : {0, 2, 4, 5}) {
        EXPECT_EQ(fehlerText([code] { VergleichsUtils::vergleicheStrings(code, "a", "b"); }),
                  "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
    }
    for (const int code : {8, 9, 10, 11}) {
        EXPECT_EQ(fehlerText([code] { VergleichsUtils::vergleicheStrings(code, "a", "b"); }),
                  "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
    }
    EXPECT_EQ(fehlerText([] { VergleichsUtils::vergleicheStrings(6, "a", "b"); }),
              "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <6>\n");
}

TEST(MusterCache, CompilesEachPatternOnce)
{
    const boost::xpressive::sregex& erster = MusterCache::getRegex("[0-9]{3}");
    // The address is compared, not the content: the same object must come back, which shows that
    // the pattern was not compiled into a new one.
    EXPECT_EQ(&MusterCache::getRegex("[0-9]{3}"), &erster);
    EXPECT_NE(&MusterCache::getRegex("[0-9]{4}"), &erster);
    // The reference is still used after a second pattern went into the cache, so entries must keep
    // their place when others are added.
    EXPECT_TRUE(boost::xpressive::regex_match(std::string("123"), erster));
    EXPECT_FALSE(boost::xpressive::regex_match(std::string("12"), erster));
    // A broken pattern is not stored: every request fails again.
    EXPECT_THROW(MusterCache::getRegex("([0-9"), boost::xpressive::regex_error);
    // If the first failure had left an entry behind, this second call would find it and not throw.
    EXPECT_THROW(MusterCache::getRegex("([0-9"), boost::xpressive::regex_error);
}
