/*
 * Tests exact fractions with 64-bit parts: construction, text parsing, arithmetic, comparison,
 * rounding and formatting. Two random tests compare each result with a simple reference that
 * computes in 128 bits, reduces, and then decides whether the result still fits 64 bits. Table
 * tests fix the edge cases by hand. A result that does not fit, or a zero denominator, becomes an
 * invalid value that later operations pass on, instead of a wrapped number.
 */
#include "rules/values/RationalNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using tarvikrules_27_0::DivisionByZero;
using tarvikrules_27_0::RationalNumber;

namespace {

const std::string UNGUELTIG = "Ungültiger Wert";
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

// Passes the parts on without asking for reduction, so tests can feed fractions such as 10/4 into
// the operations.
RationalNumber bruch(std::int64_t z, std::int64_t n)
{
    return RationalNumber(z, n, false, false);
}

// ---------------------------------------------------------------------------------------------
// Reference arithmetic: plain 128-bit fractions reduced with Euclid's algorithm.
using i128 = __int128;

// The 128-bit type matters here: the magnitude of MIN is 2^63, one more than a signed 64-bit
// number holds.
i128 betrag(i128 x)
{
    return x < 0 ? -x : x;
}

// Works on magnitudes, so the result is not negative. For 12 and -18 the pairs run (12,18),
// (18,12), (12,6), (6,0) and the result is 6.
i128 euklid(i128 a, i128 b)
{
    a = betrag(a);
    b = betrag(b);
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

std::string text128(i128 x)
{
    // The loop below writes no digit for zero, so zero needs its own answer.
    if (x == 0) {
        return "0";
    }
    std::string s;
    const bool neg = x < 0;
    for (x = betrag(x); x != 0; x /= 10) {
        // Digits come out lowest first, hence the insertion at the front.
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(x % 10)));
    }
    return neg ? "-" + s : s;
}

// Reference fraction, reduced and with a positive denominator. An oversized result keeps its exact
// parts and merely has gueltig false; a zero denominator leaves the defaults, which are invalid
// too.
struct Ref {
    bool gueltig = false;
    i128 z = 0;
    i128 n = 1;

    static Ref aus(i128 z, i128 n)
    {
        Ref r;
        if (n == 0) {
            return r;
        }
        // The sign moves to the numerator, so comparing by cross products needs no case for
        // negative denominators.
        if (n < 0) {
            z = -z;
            n = -n;
        }
        // Zero is brought to 0/1 whatever its denominator was.
        const i128 g = z == 0 ? n : euklid(z, n);
        r.z = z / g;
        r.n = n / g;
        // The range is tested after reduction, so a large intermediate fraction may still be
        // valid. The denominator is positive here and needs no lower bound.
        r.gueltig = r.z >= MIN && r.z <= MAX && r.n <= MAX;
        return r;
    }

    std::string bruchText() const
    {
        if (!gueltig) {
            return UNGUELTIG;
        }
        return n == 1 ? text128(z) : text128(z) + "/" + text128(n);
    }
};

// Exact up to k = 38, as 10^39 no longer fits a signed 128-bit number. The random tests stay
// within that.
i128 zehn(int k)
{
    i128 s = 1;
    while (k-- > 0) {
        s *= 10;
    }
    return s;
}

// Rounding exactly as described for the rules: u = |z| * 10^k / n with remainder r.
Ref refRunde(const Ref& x, int k, int art)
{
    const i128 s = zehn(k);
    const bool neg = x.z < 0;
    // At most 2^63 * 10^18, about 9.2 * 10^36, for the k up to 18 used here, so the product fits
    // 128 bits.
    const i128 prod = betrag(x.z) * s;
    i128 u = prod / x.n;
    const i128 r = prod % x.n;
    // Since u is a magnitude, kind 1 (upwards) raises it for positive numbers and kind 2
    // (downwards) for negative ones. The remaining kind rounds halves away from zero. For 2,341
    // with k = 2, u is 234 with a remainder: kind 1 gives 2,35 and kind 2 gives 2,34.
    if (art == 1) {
        if (!neg && r != 0) {
            ++u;
        }
    } else if (art == 2) {
        if (neg && r != 0) {
            ++u;
        }
    } else if (10 * r >= 5 * x.n) {
        ++u;
    }
    return Ref::aus(neg ? -u : u, s);
}

// Writes the decimals by long division of the rounded fraction. For 47/20 and k = 2 the whole part
// is 2 with rest 7; then 70/20 gives 3 with rest 10, and 100/20 gives 5: "2,35". The sign is taken
// after rounding, so a value rounded to zero has no minus.
std::string refText(const Ref& x, int k, int art)
{
    const Ref g = refRunde(x, k, art);
    std::string t = g.z < 0 ? "-" : "";
    t += text128(betrag(g.z) / g.n);
    if (k > 0) {
        t += ',';
        i128 rest = betrag(g.z) % g.n;
        for (int i = 0; i < k; ++i) {
            rest *= 10;
            t += static_cast<char>('0' + static_cast<int>(rest / g.n));
            rest %= g.n;
        }
    }
    return t;
}

// Source of test numbers with a given seed, so a failing round comes back in the next run.
class Zufall {
public:
    explicit Zufall(std::uint64_t seed) : gen_(seed) {}

    // Mix of small numbers, numbers near the 64-bit limits and arbitrary 64-bit numbers.
    std::int64_t zahl()
    {
        // Uniform 64-bit numbers would hardly ever hit these limits. The square of 3037000499
        // still fits 64 signed bits, that of 3037000500 does not.
        static const std::int64_t rand_[] = {0, 1, -1, 2, MAX, MIN, MAX - 1, MIN + 1, 1LL << 32, -(1LL << 32),
                                             3037000499LL, 3037000500LL, 999999999999999999LL};
        switch (gen_() % 4) {
        case 0:
            return static_cast<std::int64_t>(gen_() % 2001) - 1000;
        case 1:
            return rand_[gen_() % (sizeof(rand_) / sizeof(rand_[0]))];
        case 2:
            // The random shift of 0 to 63 bits spreads the numbers over all magnitudes.
            return static_cast<std::int64_t>(gen_() >> (gen_() % 64));
        default:
            return static_cast<std::int64_t>(gen_());
        }
    }

    std::int64_t nenner()
    {
        std::int64_t n = zahl();
        // MIN has to go before the sign is flipped, because -MIN overflows. The result lies
        // between 1 and MAX.
        if (n == MIN) {
            n = MAX;
        }
        n = n < 0 ? -n : n;
        return n == 0 ? 1 : n;
    }

    std::uint64_t roh() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

} // namespace

// ---------------------------------------------------------------------------------------------

TEST(RationalNumber, RandomArithmeticMatchesReference)
{
    Zufall zufall(20121231);
    for (int i = 0; i < 20000; ++i) {
        // The draws happen in this order; changing it, or adding a draw, changes the whole
        // sequence of cases for the seed.
        const std::int64_t az = zufall.zahl(), an = zufall.nenner(), bz = zufall.zahl(), bn = zufall.nenner();
        const RationalNumber a = bruch(az, an), b = bruch(bz, bn);
        const Ref ra = Ref::aus(az, an), rb = Ref::aus(bz, bn);
        // Holds by construction: denominators are at least 1 and both parts start within 64 bits.
        ASSERT_TRUE(ra.gueltig && rb.gueltig);
        SCOPED_TRACE(ra.bruchText() + " , " + rb.bruchText());

        EXPECT_EQ(RationalNumber(a).toBruchString(), ra.bruchText()); // a copy is reduced
        // Each product stays below 2^126, so even the sum of two fits the signed 128-bit
        // reference.
        EXPECT_EQ((a + b).toBruchString(), Ref::aus(ra.z * rb.n + rb.z * ra.n, ra.n * rb.n).bruchText());
        EXPECT_EQ((a - b).toBruchString(), Ref::aus(ra.z * rb.n - rb.z * ra.n, ra.n * rb.n).bruchText());
        EXPECT_EQ((a * b).toBruchString(), Ref::aus(ra.z * rb.z, ra.n * rb.n).bruchText());
        EXPECT_EQ((a / b).toBruchString(), rb.z == 0 ? UNGUELTIG : Ref::aus(ra.z * rb.n, ra.n * rb.z).bruchText());
        EXPECT_EQ((-a).toBruchString(), Ref::aus(-ra.z, ra.n).bruchText());
        EXPECT_EQ(a.kehrwert().toBruchString(), ra.z == 0 ? UNGUELTIG : Ref::aus(ra.n, ra.z).bruchText());

        RationalNumber c = a;
        c += b;
        EXPECT_EQ(c.toBruchString(), (a + b).toBruchString());

        // Both denominators are positive, so the cross products order like the fractions
        // themselves.
        const i128 links = ra.z * rb.n, rechts = rb.z * ra.n;
        EXPECT_EQ(a < b, links < rechts);
        EXPECT_EQ(a <= b, links <= rechts);
        EXPECT_EQ(a > b, links > rechts);
        EXPECT_EQ(a >= b, links >= rechts);
        EXPECT_EQ(a == b, links == rechts);
        EXPECT_EQ(a != b, links != rechts);

        const int k = static_cast<int>(zufall.roh() % 19);
        const int art = static_cast<int>(zufall.roh() % 3);
        SCOPED_TRACE("k=" + std::to_string(k) + " art=" + std::to_string(art));
        EXPECT_EQ(a.runde(k, art).toBruchString(), refRunde(ra, k, art).bruchText());
        // Texts whose rounded fraction exceeds 64 bits are left to the fixed cases, such as 1/3
        // with 40 decimals.
        if (refRunde(ra, k, art).gueltig) {
            EXPECT_EQ(a.toString(k, art), refText(ra, k, art));
        }
    }
}

TEST(RationalNumber, RandomTextsMatchReference)
{
    Zufall zufall(4711);
    // Characters the parser must skip, including bytes above 0x7F. Digits, separators and the
    // minus must not be added here, since the expected value does not account for them.
    const std::string fuell = " +xX'\xA4\xFF\x80";
    for (int i = 0; i < 20000; ++i) {
        // At most 38 digits, so that z and the power of ten stay within 128 bits.
        const int laenge = static_cast<int>(zufall.roh() % 39);
        // Ranges from -1 to laenge. At laenge the loop ends before a separator is written, and no
        // decimals are counted either.
        const int komma = static_cast<int>(zufall.roh() % (laenge + 2)) - 1; // -1: no separator
        const bool neg = zufall.roh() % 3 == 0;
        std::string text;
        i128 z = 0;
        int nachkomma = 0;
        for (int j = 0; j < laenge; ++j) {
            if (j == komma) {
                text += zufall.roh() % 2 ? ',' : '.';
            }
            if (zufall.roh() % 8 == 0) {
                text += fuell[zufall.roh() % fuell.size()];
            }
            const int ziffer = static_cast<int>(zufall.roh() % 10);
            text += static_cast<char>('0' + ziffer);
            z = z * 10 + ziffer;
            nachkomma += komma >= 0 && j >= komma ? 1 : 0;
        }
        if (neg) {
            // The minus may land at every position, even behind the last digit, and still negates
            // the whole number.
            text.insert(zufall.roh() % (text.size() + 1), "-");
        }
        SCOPED_TRACE(text);
        EXPECT_EQ(RationalNumber(text).toBruchString(), Ref::aus(neg ? -z : z, zehn(nachkomma)).bruchText());
    }
}

TEST(RationalNumber, ParsesTexts)
{
    // Unknown characters are skipped and a second separator is ignored: "1.2.3" reads as 123 with
    // two decimals, 123/100. Length alone does not make a text invalid; what counts is whether the
    // reduced fraction fits. The 19 decimals of 0,1234567890123456789 do not reduce, and 10^19 is
    // above MAX.
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"12,50", "25/2"},
        {"-1.5", "-3/2"},
        {"1.2.3", "123/100"},
        {"1-2", "-12"},
        {"abc", "0"},
        {"", "0"},
        {"-0,000", "0"},
        {"1.000,5", "2001/2000"}, // thousands separators are not known: the first separator counts
        {"+ 7 Euro", "7"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", UNGUELTIG},
        {"00000000000000000000000000000000000000000042", "42"},
        {"0,50000000000000000000000000000000000000000000000000", "1/2"},
        // 2^-50 has 50 decimals: exact although the digits exceed 128 bits
        {"0,00000000000000088817841970012523233890533447265625", "1/1125899906842624"},
        {"0,1234567890123456789", UNGUELTIG},
        {"0,000000000000000000000000000000000000000000000000000000000000001", UNGUELTIG},
        {"123456789012345678901234567890123456789012345678901234567890", UNGUELTIG},
    };
    for (const auto& [text, erwartet] : faelle) {
        EXPECT_EQ(RationalNumber(text).toBruchString(), erwartet) << text;
    }
}

TEST(RationalNumber, ConstructionNormalisesSignAndReduces)
{
    EXPECT_EQ(RationalNumber(6, -4).toBruchString(), "-3/2");
    EXPECT_EQ(RationalNumber(4, 2).toBruchString(), "2");
    EXPECT_EQ(RationalNumber(-6, 4).toBruchString(), "-3/2");
    EXPECT_EQ(RationalNumber(0, -7).toBruchString(), "0");
    // Where unsigned long has 64 bits, its maximum is beyond the signed range and must become
    // invalid, not -1.
    EXPECT_EQ(RationalNumber(std::numeric_limits<unsigned long>::max()).toBruchString(), UNGUELTIG);
    EXPECT_EQ(RationalNumber(4000000000u).toBruchString(), "4000000000");
    // Unreduced parts are kept until the value is copied.
    const RationalNumber teile(6, 4, false, false);
    EXPECT_TRUE(teile == RationalNumber(3, 2));
    EXPECT_EQ(RationalNumber(teile).toBruchString(), "3/2");
    // A negative denominator from parts moves its sign up, so that comparisons stay right.
    EXPECT_EQ(bruch(1, -2).toBruchString(), "-1/2");
    // With the minus left in the denominator, a comparison by cross products would come out
    // reversed.
    EXPECT_TRUE(bruch(1, -2) < 0);
    // The quotient is 2^63, one above MAX.
    EXPECT_TRUE(RationalNumber(bruch(MIN, -1)).isWertUngueltig());
}

TEST(RationalNumber, ZeroDenominatorIsInvalid)
{
    // Building the value does not throw; the texts report it as invalid, and only the conversion
    // to an integer below raises the exception.
    const RationalNumber x(1, 0);
    EXPECT_TRUE(x.isWertUngueltig());
    EXPECT_EQ(x.toString(2, 0), UNGUELTIG);
    EXPECT_EQ(x.toBruchString(), UNGUELTIG);
    // Written as try and catch because the message, which shows the inner state, is compared too.
    try {
        x.toLong();
        FAIL() << "DivisionByZero erwartet";
    } catch (const DivisionByZero& e) {
        EXPECT_STREQ(e.what(), "In Class RationalNumber. [Zaehler=1, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
    }
    EXPECT_TRUE(RationalNumber(bruch(5, 0)).isWertUngueltig());
    EXPECT_TRUE(x.runde(2, 0).isWertUngueltig());
}

TEST(RationalNumber, InvalidValuesSpreadAndNeverCompare)
{
    const RationalNumber drittel(1, 3);
    const RationalNumber ungueltig = drittel / 0;
    EXPECT_TRUE(ungueltig.isWertUngueltig());
    // One invalid operand is enough, on either side. The reciprocal of zero joins the list as a
    // fresh source of invalidity.
    for (const RationalNumber& r : {ungueltig + 1, ungueltig - drittel, drittel * ungueltig, ungueltig / drittel,
                                    drittel / ungueltig, ungueltig.kehrwert(), RationalNumber(0).kehrwert(), -ungueltig,
                                    ungueltig.abs()}) {
        EXPECT_TRUE(r.isWertUngueltig());
    }
    // Both == and != are false here, so one is not the negation of the other. Code that branches
    // on a comparison has to ask for invalidity separately.
    EXPECT_FALSE(ungueltig == ungueltig);
    EXPECT_FALSE(ungueltig != ungueltig);
    EXPECT_FALSE(ungueltig < drittel);
    EXPECT_FALSE(ungueltig <= drittel);
    EXPECT_FALSE(drittel > ungueltig);
    EXPECT_FALSE(drittel >= ungueltig);
    EXPECT_TRUE(drittel.einerUngueltig(ungueltig));
    EXPECT_FALSE(drittel.einerUngueltig(drittel));

    RationalNumber y(5);
    y.setzeUngueltig();
    EXPECT_THROW(y.toLong(), DivisionByZero);
    EXPECT_FALSE(y == 5);
}

TEST(RationalNumber, OverflowGivesInvalid)
{
    EXPECT_TRUE((RationalNumber(MAX) + 1).isWertUngueltig());
    EXPECT_TRUE((RationalNumber(MIN) - 1).isWertUngueltig());
    // MIN has no positive counterpart in 64 bits. The same limit hits abs, and the reciprocal,
    // whose denominator would be 2^63.
    EXPECT_TRUE((-RationalNumber(MIN)).isWertUngueltig());
    EXPECT_TRUE(RationalNumber(MIN).abs().isWertUngueltig());
    EXPECT_TRUE(RationalNumber(MIN).kehrwert().isWertUngueltig());
    EXPECT_TRUE((RationalNumber(MAX) * 2).isWertUngueltig());
    EXPECT_TRUE((bruch(1, MAX) / RationalNumber(MAX)).isWertUngueltig());
    // Intermediate results beyond 64 bits that reduce back into range stay exact.
    EXPECT_EQ((RationalNumber(MAX) * bruch(1, MAX)).toBruchString(), "1");
    // The sum is 2/(2^63-2), which reduces to 1/(2^62-1).
    EXPECT_EQ((bruch(1, MAX - 1) + bruch(1, MAX - 1)).toBruchString(), "1/4611686018427387903");
    EXPECT_EQ((RationalNumber(MIN) + 0).toBruchString(), "-9223372036854775808");
    EXPECT_TRUE(RationalNumber(MAX) > RationalNumber(MAX - 1));
    // Cross products of these need 128 bits.
    EXPECT_TRUE(bruch(MAX, MAX - 1) < bruch(MAX - 1, MAX - 2));
    // With M for MAX the cross products are (M-1)*(M-1) and M*(M-2), which differ by exactly 1, so
    // rounded arithmetic would not see the difference.
    EXPECT_TRUE(bruch(MAX - 1, MAX) > bruch(MAX - 2, MAX - 1));
}

TEST(RationalNumber, FormatsDecimalText)
{
    struct Fall {
        RationalNumber zahl;
        int k;
        int art;
        std::string text;
    };
    // Covers carries (9,995 to 10,00), the lost minus of a value rounded to zero, and padding with
    // zeros. 1/3 with 40 decimals shows that the text does not need a rounded fraction that fits
    // 64 bits.
    const std::vector<Fall> faelle = {
        {RationalNumber(1, 3), 2, 0, "0,33"},
        {RationalNumber(2, 3), 2, 0, "0,67"},
        {RationalNumber(-1, 2), 0, 0, "-1"},
        {RationalNumber(1, 2), 0, 0, "1"},
        {RationalNumber(5), 0, 0, "5"},
        {RationalNumber(5), 2, 0, "5,00"},
        {RationalNumber("-0,004"), 2, 0, "0,00"},
        {RationalNumber("-0,004"), 2, 2, "-0,01"},
        {RationalNumber("2,345"), 2, 0, "2,35"},
        {RationalNumber("-2,345"), 2, 0, "-2,35"},
        {RationalNumber("9,995"), 2, 0, "10,00"},
        {RationalNumber("-99,999"), 1, 2, "-100,0"},
        {RationalNumber("1234567,891"), 2, 0, "1234567,89"},
        {RationalNumber(MIN), 1, 0, "-9223372036854775808,0"},
        {RationalNumber(1, 3), 40, 0, "0," + std::string(40, '3')},
        {bruch(MAX, 3), 2, 1, "3074457345618258602,34"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.zahl.toString(f.k, f.art), f.text) << f.zahl << " k=" << f.k << " art=" << f.art;
    }
}

TEST(RationalNumber, RoundsByKind)
{
    struct Fall {
        std::string zahl;
        int k;
        int art;
        std::string bruch;
    };
    // Expected values are reduced fractions: 2,341 upwards is 235/100, so 47/20. For negative
    // numbers kinds 1 and 2 swap their effect on the magnitude, while kind 0 treats both signs
    // alike.
    const std::vector<Fall> faelle = {
        {"2,341", 2, 1, "47/20"},   // 2,35
        {"2,341", 2, 2, "117/50"},  // 2,34
        {"-2,341", 2, 1, "-117/50"},
        {"-2,341", 2, 2, "-47/20"},
        {"2,345", 2, 0, "47/20"},
        {"-2,345", 2, 0, "-47/20"},
        {"2,344", 2, 0, "117/50"},
        {"2,5", 0, 0, "3"},
        {"-2,5", 0, 0, "-3"},
        {"7", 3, 1, "7"},
        // Far more decimals than 64 bits hold: exact values stay, others have no 64-bit form.
        {"0,5", 60, 0, "1/2"},
        {"0,00000000000000088817841970012523233890533447265625", 50, 1, "1/1125899906842624"},
        {"0,00000000000000088817841970012523233890533447265625", 45, 1,
         UNGUELTIG}, // rounded form needs 10^45 / 2^a
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(RationalNumber(f.zahl).runde(f.k, f.art).toBruchString(), f.bruch)
            << f.zahl << " k=" << f.k << " art=" << f.art;
    }
    // The rounded numerator ends in 3, so nothing cancels against 10^40 and the result has no
    // 64-bit form.
    EXPECT_TRUE(RationalNumber(1, 3).runde(40, 0).isWertUngueltig());
    EXPECT_TRUE(RationalNumber(1, 3).runde(1000, 1).isWertUngueltig());
    EXPECT_EQ(bruch(MAX, 3).runde(0, 0).toBruchString(), "3074457345618258602");
    EXPECT_TRUE(RationalNumber(MAX).runde(0, 1) == RationalNumber(MAX));
    // MAX is odd, so half of it ends in ,5 and goes up to 2^62.
    EXPECT_TRUE(bruch(MAX, 2).runde(0, 1) == RationalNumber(MAX / 2 + 1));
    // The free function takes the decimals before the kind: one decimal downwards gives 2,3.
    // Swapped arguments would give 47/20.
    EXPECT_EQ(tarvikrules_27_0::runde(RationalNumber("2,341"), 1, 2).toBruchString(), "23/10");
}

TEST(RationalNumber, NegativeDecimalsAreRefused)
{
    // Each method names itself in its message, so both texts are compared in full.
    try {
        RationalNumber(1).runde(-1, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem "
                               "negativen Wert für 'kommastellen' aufgerufen werden.");
    }
    try {
        RationalNumber(1).toString(-1, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem "
                               "negativen Wert für 'kommastellen' aufgerufen werden.");
    }
}

TEST(RationalNumber, SmallOperations)
{
    EXPECT_EQ(RationalNumber(-2, 3).kehrwert().toBruchString(), "-3/2");
    EXPECT_EQ(tarvikrules_27_0::kehrwert(RationalNumber(2, 3)).toBruchString(), "3/2");
    EXPECT_EQ(tarvikrules_27_0::abs(RationalNumber(-2, 3)).toBruchString(), "2/3");
    // The fraction is cut off towards zero: -3,5 gives -3, where rounding down would give -4.
    EXPECT_EQ(RationalNumber(-7, 2).toLong(), -3);
    EXPECT_EQ(RationalNumber(7, 2).toLong(), 3);
    EXPECT_TRUE(RationalNumber(2, 4) == RationalNumber(1, 2));
    EXPECT_TRUE(RationalNumber(1, 2) != 0);
    EXPECT_TRUE(RationalNumber(-1, 2) < 0 && RationalNumber(1, 2) <= 1 && RationalNumber(3, 2) >= 1);
    // Zero results are kept as 0/1, so that repeated sums cannot grow the denominator.
    RationalNumber summe(1, 3);
    summe -= RationalNumber(1, 3);
    EXPECT_EQ(summe.toBruchString(), "0");
    EXPECT_TRUE((summe + RationalNumber(1, 7)) == RationalNumber(1, 7));

    std::ostringstream out;
    // Streaming an invalid value writes the marker text and does not throw.
    out << RationalNumber(5, 2) << ' ' << RationalNumber(1, 0);
    EXPECT_EQ(out.str(), "5/2 " + UNGUELTIG);

    RationalNumber z = bruch(10, 4);
    z.kuerze(true);
    EXPECT_EQ(z.toBruchString(), "5/2");
}

TEST(RationalNumber, GcdAndPowersOfTen)
{
    EXPECT_EQ(RationalNumber::ggT(12, -18), 6);
    // A zero argument gives 0 here, not 5 as Euclid's algorithm would, so a caller must not divide
    // by the result unchecked.
    EXPECT_EQ(RationalNumber::ggT(0, 5), 0);
    EXPECT_EQ(RationalNumber::ggT(MIN, 6), 2);
    EXPECT_EQ(RationalNumber::ggT(MAX, MAX), MAX);
    // The divisor would be 2^63, which the return type cannot hold.
    EXPECT_THROW(RationalNumber::ggT(MIN, MIN), std::runtime_error);
    EXPECT_EQ(RationalNumber::zehnHoch(0), 1);
    // The sign of the exponent is ignored, so -3 gives 1000 and not a fraction.
    EXPECT_EQ(RationalNumber::zehnHoch(-3), 1000);
    EXPECT_EQ(RationalNumber::zehnHoch(18), 1000000000000000000LL);
    EXPECT_THROW(RationalNumber::zehnHoch(19), std::runtime_error);
    // The smallest int cannot be negated within int, and has to be refused like other exponents
    // that are too large.
    EXPECT_THROW(RationalNumber::zehnHoch(std::numeric_limits<int>::min()), std::runtime_error);
}
