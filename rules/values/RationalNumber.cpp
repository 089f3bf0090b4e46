/*
 * Computes exactly with fractions of two 64-bit integers, the denominator being positive in valid
 * numbers. Arithmetic forms its products in 128 bits and hands them to ausBruch, which reduces the
 * result and makes it invalid when it does not fit 64 bits. An invalid operand makes an arithmetic
 * result invalid and a comparison false, while toLong throws. Decimal text comes in through
 * setzeAusText; rounding and decimal output share the long division in dezimal.
 */
#include "rules/values/RationalNumber.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <utility>

namespace tarvikrules_27_0 {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr i128 MAX64 = std::numeric_limits<std::int64_t>::max();
constexpr i128 MIN64 = std::numeric_limits<std::int64_t>::min();

// Decimal exponents up to which 10^k fits a signed 128-bit integer.
constexpr int MAX_EXPONENT_128 = 37;
// A fraction with a 64-bit denominator that terminates at all does so within this many decimals.
constexpr int MAX_ENDLICHE_STELLEN = 64;

const char* const UNGUELTIGER_WERT = "Ungültiger Wert";

u128 betrag128(i128 x)
{
    // Subtracting in unsigned arithmetic is defined for the smallest value too: -2^127 gives
    // 2^127, where -x would overflow.
    return x < 0 ? u128(0) - u128(x) : u128(x);
}

// Stein's algorithm; 0 when either argument is 0.
u128 ggT128(u128 a, u128 b)
{
    // Without this exit a zero would keep a halving loop below running forever, since zero stays
    // even.
    if (a == 0 || b == 0) {
        return 0;
    }
    int shift = 0;
    // Twos common to both are counted here and put back by the final shift. For 12 and 18 one
    // halving gives 6 and 9, a becomes 3, the loop takes b from 9 to 6, 3 and 0, and 3 << 1 is 6.
    while (((a | b) & 1) == 0) {
        a >>= 1;
        b >>= 1;
        ++shift;
    }
    while ((a & 1) == 0) {
        a >>= 1;
    }
    do {
        while ((b & 1) == 0) {
            b >>= 1;
        }
        if (a > b) {
            std::swap(a, b);
        }
        // Both are odd here and a is not larger than b, so the difference cannot go below zero and
        // is even, which lets the next pass halve it.
        b -= a;
    } while (b != 0);
    return a << shift;
}

u128 zehnHoch128(int n)
{
    // Overflow is not checked: 10^38 is the largest power that fits, and the callers stay at 37 or
    // below.
    u128 wert = 1;
    for (int i = 0; i < n; ++i) {
        wert *= 10;
    }
    return wert;
}

std::string toText(u128 wert)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(wert % 10)));
        wert /= 10;
    } while (wert != 0);
    return text;
}

// Divides a decimal digit text (no leading zeros) by a small divisor that divides it exactly.
void teileDezimal(std::string& ziffern, unsigned teiler)
{
    // Schoolbook division from the left: "15" by 5 takes 1, whose digit 0 is dropped as a leading
    // zero, then 15, which gives "3".
    std::string ergebnis;
    unsigned rest = 0;
    for (const char c : ziffern) {
        rest = rest * 10 + static_cast<unsigned>(c - '0');
        const unsigned ziffer = rest / teiler;
        rest %= teiler;
        if (!ergebnis.empty() || ziffer != 0) {
            ergebnis.push_back(static_cast<char>('0' + ziffer));
        }
    }
    ziffern.swap(ergebnis);
}

// Digits of |zaehler/nenner| with k decimals after rounding of the given kind.
struct Dezimal {
    bool negativ = false;
    u128 ganz = 0;
    std::string ziffern;
    bool exakt = true; // nothing was cut off
};

// Divides the magnitude, so the sign matters only for the direction of rounding. The caller must
// rule out an invalid number first, because nenner is used as divisor unchecked. 2/3 with k = 2
// and art 0 yields the digits 6 and 6, then rounds up to "67".
Dezimal dezimal(std::int64_t zaehler, std::int64_t nenner, int k, int art)
{
    Dezimal d;
    d.negativ = zaehler < 0;
    const u128 n = static_cast<u128>(nenner);
    const u128 a = betrag128(zaehler);
    d.ganz = a / n;
    u128 rest = a % n;
    d.ziffern.assign(static_cast<std::size_t>(k), '0');
    for (int i = 0; i < k && rest != 0; ++i) {
        rest *= 10;
        d.ziffern[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(rest / n));
        rest %= n;
    }
    if (rest == 0) {
        return d;
    }
    d.exakt = false;
    // Rounding up means away from zero here, as the digits carry no sign. Art 1 therefore goes
    // toward plus infinity, art 2 toward minus infinity, and other values to the nearest, halves
    // away from zero: -5/2 without decimals becomes -2, -3 and -3.
    bool aufrunden;
    if (art == 1) {
        aufrunden = !d.negativ;
    } else if (art == 2) {
        aufrunden = d.negativ;
    } else {
        aufrunden = 2 * rest >= n; // the next digit is 5 or more
    }
    if (aufrunden) {
        // The carry runs left over nines; when it passes the first decimal, or k is 0, it goes
        // into the integer part, so 199/200 with one decimal becomes 1 and "0".
        int i = k - 1;
        for (; i >= 0 && d.ziffern[static_cast<std::size_t>(i)] == '9'; --i) {
            d.ziffern[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) {
            ++d.ganz;
        } else {
            ++d.ziffern[static_cast<std::size_t>(i)];
        }
    }
    return d;
}

// The same division as in dezimal without keeping digits; a remainder of zero means the expansion
// has ended. 1/8 leaves 1, 2, 4, 0 and so needs stellen of at least 3.
bool terminiertInnerhalb(std::int64_t zaehler, std::int64_t nenner, int stellen)
{
    const u128 n = static_cast<u128>(nenner);
    u128 rest = betrag128(zaehler) % n;
    for (int i = 0; i < stellen && rest != 0; ++i) {
        rest = rest * 10 % n;
    }
    return rest == 0;
}

} // namespace

DivisionByZero::DivisionByZero(const std::string& meldung) : std::runtime_error(meldung)
{
}

DivisionByZero::~DivisionByZero() = default;

RationalNumber::RationalNumber() : zaehler_(0), nenner_(1), gekuerzt_(true), wertUngueltig_(false)
{
}

RationalNumber::RationalNumber(int wert) : zaehler_(wert), nenner_(1), gekuerzt_(true), wertUngueltig_(false)
{
}

RationalNumber::RationalNumber(long wert) : zaehler_(wert), nenner_(1), gekuerzt_(true), wertUngueltig_(false)
{
}

RationalNumber::RationalNumber(long long wert) : zaehler_(wert), nenner_(1), gekuerzt_(true), wertUngueltig_(false)
{
}

RationalNumber::RationalNumber(unsigned int wert) : zaehler_(wert), nenner_(1), gekuerzt_(true), wertUngueltig_(false)
{
}

RationalNumber::RationalNumber(unsigned long wert) : RationalNumber()
{
    if (static_cast<u128>(wert) > static_cast<u128>(MAX64)) {
        *this = ungueltig();
    } else {
        zaehler_ = static_cast<std::int64_t>(wert);
    }
}

// Moves the sign to the numerator and reduces, so 6/-4 is stored as -3/2. A zero denominator is
// kept along with the flag, which is how ungueltig makes its value.
RationalNumber::RationalNumber(int zaehler, int nenner)
    : zaehler_(zaehler), nenner_(nenner), gekuerzt_(false), wertUngueltig_(false)
{
    if (nenner_ == 0) {
        wertUngueltig_ = true;
    } else if (nenner_ < 0) {
        zaehler_ = -zaehler_; // 64-bit: negating an int cannot overflow here
        nenner_ = -nenner_;
    }
    kuerze(true);
}

RationalNumber::RationalNumber(const std::string& text) : RationalNumber()
{
    setzeAusText(text);
}

// Takes gekuerzt as given and reduces nothing itself. If -2^63 in either part prevents moving the
// sign, the negative denominator stays and the flag keeps the number out of later calculations.
RationalNumber::RationalNumber(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt, bool wertUngueltig)
    : zaehler_(zaehler), nenner_(nenner), gekuerzt_(gekuerzt), wertUngueltig_(wertUngueltig || nenner == 0)
{
    // A negative denominator would break the sign handling of all comparisons: move the sign up.
    if (nenner_ < 0) {
        if (zaehler_ == std::numeric_limits<std::int64_t>::min()
            || nenner_ == std::numeric_limits<std::int64_t>::min()) {
            wertUngueltig_ = true;
        } else {
            zaehler_ = -zaehler_;
            nenner_ = -nenner_;
        }
    }
}

// If the source is not marked as reduced, the new object alone is reduced; the source keeps its
// form.
RationalNumber::RationalNumber(const RationalNumber& other)
    : zaehler_(other.zaehler_),
      nenner_(other.nenner_),
      gekuerzt_(other.gekuerzt_),
      wertUngueltig_(other.wertUngueltig_ || other.nenner_ == 0)
{
    if (!gekuerzt_) {
        kuerze(false);
    }
}

RationalNumber& RationalNumber::operator=(const RationalNumber& other)
{
    zaehler_ = other.zaehler_;
    nenner_ = other.nenner_;
    gekuerzt_ = other.gekuerzt_;
    wertUngueltig_ = other.wertUngueltig_ || other.nenner_ == 0;
    if (!gekuerzt_) {
        kuerze(false);
    }
    return *this;
}

RationalNumber RationalNumber::ungueltig()
{
    return RationalNumber(0, 0);
}

// Builds the reduced fraction of a 128-bit intermediate result; invalid when it does not fit 64 bits.
RationalNumber RationalNumber::ausBruch(i128 zaehler, i128 nenner)
{
    if (nenner == 0) {
        return ungueltig();
    }
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    // ggT128 gives 0 for a zero numerator, so nothing would be cancelled below; returning here
    // keeps zero as 0/1.
    if (zaehler == 0) {
        return RationalNumber();
    }
    const u128 g = ggT128(betrag128(zaehler), static_cast<u128>(nenner));
    if (g > 1) {
        zaehler /= static_cast<i128>(g);
        nenner /= static_cast<i128>(g);
    }
    // Checked after reducing, so a large intermediate result that cancels is still accepted: 2^63
    // / 2 passes as 2^62 / 1.
    if (zaehler < MIN64 || zaehler > MAX64 || nenner > MAX64) {
        return ungueltig();
    }
    return RationalNumber(static_cast<std::int64_t>(zaehler), static_cast<std::int64_t>(nenner), true, false);
}

// Collects the significant digits, strips the zeros that cancel and divides out the factors 2 and 5
// that numerator and the power of ten share, so that any length of text is read exactly.
void RationalNumber::setzeAusText(const std::string& text)
{
    std::string ziffern;
    bool negativ = false;
    bool komma = false;
    int nachkomma = 0;
    // The first separator starts the decimals, a minus counts wherever it stands, and other
    // characters are skipped. Leading zeros are not stored but still count as decimals, so "0,05"
    // keeps the digit 5 with nachkomma 2.
    for (const unsigned char c : text) {
        if (c >= '0' && c <= '9') {
            if (komma && nachkomma < std::numeric_limits<int>::max()) {
                ++nachkomma;
            }
            if (!ziffern.empty() || c != '0') {
                ziffern.push_back(static_cast<char>(c));
            }
        } else if (c == ',' || c == '.') {
            komma = true;
        } else if (c == '-') {
            negativ = true;
        }
    }
    // Stops at nachkomma 0 so that the zeros of a whole number such as "100" stay.
    while (nachkomma > 0 && !ziffern.empty() && ziffern.back() == '0') {
        ziffern.pop_back();
        --nachkomma;
    }
    if (ziffern.empty()) {
        *this = RationalNumber();
        return;
    }
    // The last digit is not 0 now, so the reduced denominator is at least 2^nachkomma.
    if (nachkomma >= 63) {
        *this = ungueltig();
        return;
    }
    int zweier = 0;
    // The last digit alone decides divisibility by 2, and in the next loop by 5. For "0,05" the 5
    // becomes 1, fuenfer is 1, and the denominator is 2 * 2 * 5 = 20.
    while (zweier < nachkomma && (ziffern.back() - '0') % 2 == 0) {
        teileDezimal(ziffern, 2);
        ++zweier;
    }
    int fuenfer = 0;
    while (fuenfer < nachkomma && (ziffern.back() - '0') % 5 == 0) {
        teileDezimal(ziffern, 5);
        ++fuenfer;
    }
    u128 nenner = 1;
    // Leaving the loops once the bound is passed keeps nenner far from overflow; the check below
    // then refuses it.
    for (int i = zweier; i < nachkomma && nenner <= static_cast<u128>(MAX64); ++i) {
        nenner *= 2;
    }
    for (int i = fuenfer; i < nachkomma && nenner <= static_cast<u128>(MAX64); ++i) {
        nenner *= 5;
    }
    // The negative side reaches one further, so "-9223372036854775808" is accepted while the same
    // digits without the minus are invalid.
    const u128 grenze = negativ ? static_cast<u128>(MAX64) + 1 : static_cast<u128>(MAX64);
    if (nenner > static_cast<u128>(MAX64) || ziffern.size() > 19) {
        *this = ungueltig();
        return;
    }
    u128 zaehler = 0;
    for (const char c : ziffern) {
        zaehler = zaehler * 10 + static_cast<u128>(c - '0');
    }
    if (zaehler > grenze) {
        *this = ungueltig();
        return;
    }
    const i128 mitVorzeichen = negativ ? -static_cast<i128>(zaehler) : static_cast<i128>(zaehler);
    *this = RationalNumber(static_cast<std::int64_t>(mitVorzeichen), static_cast<std::int64_t>(nenner), true, false);
}

// Sum or difference over the least common denominator; every product fits 128 bits.
RationalNumber& RationalNumber::addiere(const RationalNumber& rechts, bool abziehen)
{
    if (einerUngueltig(rechts)) {
        return *this = ungueltig();
    }
    // Widened before the negation, because -2^63 has no positive 64-bit counterpart.
    const i128 rechterZaehler = abziehen ? -static_cast<i128>(rechts.zaehler_) : static_cast<i128>(rechts.zaehler_);
    if (nenner_ == rechts.nenner_) {
        return *this = ausBruch(static_cast<i128>(zaehler_) + rechterZaehler, nenner_);
    }
    // For 1/4 + 1/6, g is 2 and the result is (1 * 3 + 1 * 2) / (6 * 2) = 5/12. Each product in
    // the numerator stays below 2^126, so the sum stays below 2^127.
    const i128 g = static_cast<i128>(ggT128(static_cast<u128>(nenner_), static_cast<u128>(rechts.nenner_)));
    return *this = ausBruch(static_cast<i128>(zaehler_) * (rechts.nenner_ / g) + rechterZaehler * (nenner_ / g),
                            static_cast<i128>(rechts.nenner_) * (nenner_ / g));
}

RationalNumber& RationalNumber::operator+=(const RationalNumber& rechts)
{
    return addiere(rechts, false);
}

RationalNumber& RationalNumber::operator-=(const RationalNumber& rechts)
{
    return addiere(rechts, true);
}

RationalNumber& RationalNumber::operator*=(const RationalNumber& rechts)
{
    if (einerUngueltig(rechts)) {
        return *this = ungueltig();
    }
    return *this = ausBruch(static_cast<i128>(zaehler_) * rechts.zaehler_, static_cast<i128>(nenner_) * rechts.nenner_);
}

RationalNumber& RationalNumber::operator/=(const RationalNumber& rechts)
{
    if (einerUngueltig(rechts) || rechts.zaehler_ == 0) {
        return *this = ungueltig();
    }
    // The divisor's numerator moves into the denominator and may be negative; ausBruch shifts the
    // sign up: 1/2 by -3/4 is 4/-6, then -2/3.
    return *this = ausBruch(static_cast<i128>(zaehler_) * rechts.nenner_, static_cast<i128>(nenner_) * rechts.zaehler_);
}

RationalNumber& RationalNumber::operator+=(int rechts)
{
    return *this += RationalNumber(rechts);
}

RationalNumber& RationalNumber::operator-=(int rechts)
{
    return *this -= RationalNumber(rechts);
}

RationalNumber& RationalNumber::operator*=(int rechts)
{
    return *this *= RationalNumber(rechts);
}

RationalNumber& RationalNumber::operator/=(int rechts)
{
    return *this /= RationalNumber(rechts);
}

RationalNumber RationalNumber::operator-() const
{
    if (einerUngueltig(*this)) {
        return *this;
    }
    // Negating -2^63/1 gives 2^63, which does not fit the numerator, so the result is invalid.
    return ausBruch(-static_cast<i128>(zaehler_), nenner_);
}

RationalNumber RationalNumber::abs() const
{
    return zaehler_ < 0 ? -*this : *this;
}

RationalNumber RationalNumber::kehrwert() const
{
    if (einerUngueltig(*this) || zaehler_ == 0) {
        return ungueltig();
    }
    // For -2/3 this passes 3/-2, which ausBruch turns into -3/2. The reciprocal of -2^63 is
    // invalid, as 2^63 does not fit the denominator.
    return ausBruch(nenner_, zaehler_);
}

RationalNumber RationalNumber::runde(int kommastellen, int rundungsArt) const
{
    if (kommastellen < 0) {
        throw std::runtime_error(
            "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen "
            "Wert für 'kommastellen' aufgerufen werden.");
    }
    if (einerUngueltig(*this)) {
        return *this;
    }
    if (kommastellen > MAX_EXPONENT_128) {
        // A value that is not exact at this many decimals has no rounded form with a 64-bit denominator.
        if (terminiertInnerhalb(zaehler_, nenner_, std::min(kommastellen, MAX_ENDLICHE_STELLEN))) {
            return *this;
        }
        return ungueltig();
    }
    // The rounded digits are turned back into a fraction: 2/3 with two decimals gives "67", then
    // 67/100.
    const Dezimal d = dezimal(zaehler_, nenner_, kommastellen, rundungsArt);
    if (d.exakt) {
        return *this;
    }
    std::size_t stellen = d.ziffern.size();
    // Dropping trailing zeros keeps the power of ten small. If no digit is left, nachkomma is 0
    // and nenner 1, so the gcd, which would be 0, is not needed.
    while (stellen > 0 && d.ziffern[stellen - 1] == '0') {
        --stellen;
    }
    u128 nachkomma = 0;
    for (std::size_t i = 0; i < stellen; ++i) {
        nachkomma = nachkomma * 10 + static_cast<u128>(d.ziffern[i] - '0');
    }
    // (ganz * 10^s + nachkomma) / 10^s, reduced before the multiplication so that it stays in 128 bits.
    u128 nenner = zehnHoch128(static_cast<int>(stellen));
    if (nachkomma != 0) {
        const u128 g = ggT128(nachkomma, nenner);
        nenner /= g;
        nachkomma /= g;
    }
    if (nenner > static_cast<u128>(MAX64)) {
        return ungueltig();
    }
    const i128 betrag = static_cast<i128>(d.ganz * nenner + nachkomma);
    return ausBruch(d.negativ ? -betrag : betrag, static_cast<i128>(nenner));
}

std::string RationalNumber::toString(int kommastellen, int rundungsArt) const
{
    if (kommastellen < 0) {
        throw std::runtime_error("Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem "
                                 "negativen Wert für 'kommastellen' aufgerufen werden.");
    }
    if (einerUngueltig(*this)) {
        return UNGUELTIGER_WERT;
    }
    const Dezimal d = dezimal(zaehler_, nenner_, kommastellen, rundungsArt);
    // A negative number that rounds to zero loses its sign: -1/1000 rounded to the nearest with
    // two decimals is "0,00".
    const bool null = d.ganz == 0 && d.ziffern.find_first_not_of('0') == std::string::npos;
    std::string text = d.negativ && !null ? "-" : "";
    text += toText(d.ganz);
    if (kommastellen > 0) {
        text += ',';
        text += d.ziffern;
    }
    return text;
}

std::string RationalNumber::toBruchString() const
{
    if (einerUngueltig(*this)) {
        return UNGUELTIGER_WERT;
    }
    if (nenner_ == 1) {
        return std::to_string(zaehler_);
    }
    return std::to_string(zaehler_) + "/" + std::to_string(nenner_);
}

std::int64_t RationalNumber::toLong() const
{
    if (einerUngueltig(*this)) {
        throw DivisionByZero("In Class RationalNumber. [Zaehler=" + std::to_string(zaehler_)
                             + ", Nenner=" + std::to_string(nenner_) + ", Gekuerzt=" + (gekuerzt_ ? "1" : "0")
                             + ", WertUngueltig=" + (wertUngueltig_ ? "1" : "0") + "]");
    }
    // Integer division cuts toward zero, so -7/2 gives -3; the check above leaves a positive
    // denominator, which also rules out the overflow of -2^63 / -1.
    return zaehler_ / nenner_;
}

bool RationalNumber::isWertUngueltig() const
{
    return wertUngueltig_;
}

// Numerator and denominator keep their values; the flag alone makes the number invalid. It is
// copied along, and assigning a valid number clears it.
void RationalNumber::setzeUngueltig()
{
    wertUngueltig_ = true;
}

// A zero denominator counts as invalid as well, so that no operation ever divides by it.
bool RationalNumber::einerUngueltig(const RationalNumber& other) const
{
    return wertUngueltig_ || nenner_ <= 0 || other.wertUngueltig_ || other.nenner_ <= 0;
}

// With erzwingen the reduction runs even if the number is marked as reduced. Without a positive
// denominator nothing changes except the mark, so 0/0 stays as it is.
void RationalNumber::kuerze(bool erzwingen)
{
    if (gekuerzt_ && !erzwingen) {
        return;
    }
    if (nenner_ > 0) {
        if (zaehler_ == 0) {
            nenner_ = 1; // zero is always 0/1
        } else if (nenner_ != 1) {
            const u128 g = ggT128(betrag128(zaehler_), static_cast<u128>(nenner_));
            if (g > 1) {
                zaehler_ /= static_cast<std::int64_t>(g);
                nenner_ /= static_cast<std::int64_t>(g);
            }
        }
    }
    gekuerzt_ = true;
}

// Cross-multiplies, which keeps the order only for positive denominators, so the comparison
// operators check einerUngueltig first. 1/3 < 1/2 is tested as 1 * 2 < 1 * 3.
bool RationalNumber::kleinerAls(const RationalNumber& rechts) const
{
    return static_cast<i128>(zaehler_) * rechts.nenner_ < static_cast<i128>(rechts.zaehler_) * nenner_;
}

bool RationalNumber::operator==(const RationalNumber& rechts) const
{
    return !einerUngueltig(rechts) && !kleinerAls(rechts) && !rechts.kleinerAls(*this);
}

// Not the negation of operator==: with an invalid operand both are false, and so are the four
// order comparisons. Code that must detect such a number can ask isWertUngueltig.
bool RationalNumber::operator!=(const RationalNumber& rechts) const
{
    return !einerUngueltig(rechts) && (kleinerAls(rechts) || rechts.kleinerAls(*this));
}

bool RationalNumber::operator<(const RationalNumber& rechts) const
{
    return !einerUngueltig(rechts) && kleinerAls(rechts);
}

bool RationalNumber::operator<=(const RationalNumber& rechts) const
{
    return !einerUngueltig(rechts) && !rechts.kleinerAls(*this);
}

bool RationalNumber::operator>(const RationalNumber& rechts) const
{
    return !einerUngueltig(rechts) && rechts.kleinerAls(*this);
}

bool RationalNumber::operator>=(const RationalNumber& rechts) const
{
    return !einerUngueltig(rechts) && !kleinerAls(rechts);
}

bool RationalNumber::operator==(int rechts) const
{
    return *this == RationalNumber(rechts);
}

bool RationalNumber::operator!=(int rechts) const
{
    return *this != RationalNumber(rechts);
}

bool RationalNumber::operator<(int rechts) const
{
    return *this < RationalNumber(rechts);
}

bool RationalNumber::operator<=(int rechts) const
{
    return *this <= RationalNumber(rechts);
}

bool RationalNumber::operator>(int rechts) const
{
    return *this > RationalNumber(rechts);
}

bool RationalNumber::operator>=(int rechts) const
{
    return *this >= RationalNumber(rechts);
}

std::int64_t RationalNumber::ggT(std::int64_t a, std::int64_t b)
{
    const u128 g = ggT128(betrag128(a), betrag128(b));
    // Only -2^63 paired with itself has the divisor 2^63; a zero argument gives 0.
    if (g > static_cast<u128>(MAX64)) {
        throw std::runtime_error("Der größte gemeinsame Teiler 2^63 ist nicht als 64-Bit-Zahl darstellbar.");
    }
    return static_cast<std::int64_t>(g);
}

// The sign of n is dropped, so -3 gives 1000 as 3 does. Widening first allows the smallest int to
// be negated, and 18 is the limit because 10^19 exceeds 2^63 - 1.
std::int64_t RationalNumber::zehnHoch(int n)
{
    const long long exponent = n < 0 ? -static_cast<long long>(n) : n;
    if (exponent > 18) {
        throw std::runtime_error("Die Zehnerpotenz 10^" + std::to_string(exponent)
                                 + " ist nicht als 64-Bit-Zahl darstellbar.");
    }
    return static_cast<std::int64_t>(zehnHoch128(static_cast<int>(exponent)));
}

// The left operand is taken by value, so the compound operator changes a copy and the caller's
// number stays as it was.
RationalNumber operator+(RationalNumber links, const RationalNumber& rechts)
{
    return links += rechts;
}

RationalNumber operator-(RationalNumber links, const RationalNumber& rechts)
{
    return links -= rechts;
}

RationalNumber operator*(RationalNumber links, const RationalNumber& rechts)
{
    return links *= rechts;
}

RationalNumber operator/(RationalNumber links, const RationalNumber& rechts)
{
    return links /= rechts;
}

RationalNumber operator+(RationalNumber links, int rechts)
{
    return links += rechts;
}

RationalNumber operator-(RationalNumber links, int rechts)
{
    return links -= rechts;
}

RationalNumber operator*(RationalNumber links, int rechts)
{
    return links *= rechts;
}

RationalNumber operator/(RationalNumber links, int rechts)
{
    return links /= rechts;
}

RationalNumber abs(const RationalNumber& zahl)
{
    return zahl.abs();
}

RationalNumber kehrwert(const RationalNumber& zahl)
{
    return zahl.kehrwert();
}

RationalNumber runde(const RationalNumber& zahl, int kommastellen, int rundungsArt)
{
    return zahl.runde(kommastellen, rundungsArt);
}

std::ostream& operator<<(std::ostream& out, const RationalNumber& zahl)
{
    return out << zahl.toBruchString();
}

} // namespace tarvikrules_27_0
