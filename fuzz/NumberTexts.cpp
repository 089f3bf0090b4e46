// Number texts: two values read from text, as plain fractions and as rule numbers, then
// arithmetic, comparison, rounding and writing. Every result must be a valid or an invalid
// number that behaves as one; exact arithmetic must undo itself where nothing overflowed.

#include "fuzz/FuzzTarget.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/XALRationalNumber.h"

#include <stdexcept>
#include <string>

using tarvikrules_27_0::DivisionByZero;
using tarvikrules_27_0::RationalNumber;
using tarvikrules_27_0::XALRationalNumber;

namespace {

using zupo::fuzz::require;

bool valid(const RationalNumber& r)
{
    return !r.isWertUngueltig();
}

// Exactly one relation holds between two valid numbers, none with an invalid one.
void checkOrder(const RationalNumber& a, const RationalNumber& b)
{
    // Each comparison counts as 0 or 1, so two relations holding at once give 2 and a missing one
    // gives 0, and both miss the expected 1. For 1/2 and 2/4 the sum is 0 + 1 + 0.
    const int holding = (a < b) + (a == b) + (a > b);
    require(holding == (valid(a) && valid(b) ? 1 : 0), "order of " + a.toBruchString() + " and " + b.toBruchString());
    require((a <= b) == (a < b || a == b) && (a >= b) == (a > b || a == b), "<= or >= disagree");
    // With an invalid operand != must be false just as == is, so it is not the plain negation of
    // ==.
    require((a != b) == (valid(a) && valid(b) && !(a == b)), "!= disagrees");
}

void checkToLong(const RationalNumber& r)
{
    // Returning and raising are both checked: a return demands a valid number, DivisionByZero an
    // invalid one.
    try {
        const std::int64_t whole = r.toLong();
        require(valid(r), "toLong of an invalid number");
        const RationalNumber rest = r - RationalNumber(static_cast<long long>(whole));
        // The subtraction may itself become invalid, which leaves nothing to compare. Otherwise a
        // rest below 1 in size accepts cutting off as well as rounding down: for -7/2 both -3
        // (rest -1/2) and -4 (rest 1/2) pass.
        if (valid(rest)) {
            require(rest.abs() < 1, "toLong is not the integer part of " + r.toBruchString());
        }
    } catch (const DivisionByZero&) {
        require(!valid(r), "toLong raised for a valid number");
    }
}

void checkRounding(const RationalNumber& r, int decimals, int kind)
{
    const RationalNumber rounded = r.runde(decimals, kind);
    // The text comes from r itself, not from rounded, so the comparison further down sets two
    // separate ways to the same digits against each other.
    const std::string text = r.toString(decimals, kind);
    if (!valid(r)) {
        require(!valid(rounded) && text == rounded.toString(decimals, kind), "rounding an invalid number");
        return;
    }
    // A valid number may become invalid by rounding. That is accepted, and there is no value left
    // to check.
    if (!valid(rounded)) {
        return;
    }
    // Rounding again changes nothing, and the text is the rounded value written out.
    require(rounded.runde(decimals, kind) == rounded, "rounding twice changes " + r.toBruchString());
    require(rounded.toString(decimals, kind) == text, "text of the rounded value differs: " + text);
    const RationalNumber reread(text);
    // The text may be refused on reading, but if it gives a valid number, that number must equal
    // the rounded one.
    require(!valid(reread) || reread == rounded, "text " + text + " reads back as " + reread.toBruchString());
    // Half away from zero never lies further than half a unit of the last place away.
    if (kind == 0 && decimals <= 18) {
        // Scaled by 10^decimals and doubled, half a unit of the last place becomes exactly 1. For
        // 1/8 with two decimals, rounded is 0.13, the distance 0.005, and 0.005 * 100 * 2 = 1 just
        // passes.
        const RationalNumber difference = (rounded - r).abs() * RationalNumber::zehnHoch(decimals) * 2;
        if (valid(difference)) {
            require(difference <= 1, "rounding of " + r.toBruchString() + " is too far off");
        }
    }
}

void checkArithmetic(const RationalNumber& a, const RationalNumber& b)
{
    const RationalNumber sum = a + b, difference = a - b, product = a * b, quotient = a / b;
    for (const RationalNumber* r : {&sum, &difference, &product, &quotient}) {
        require(valid(*r) || !(*r == *r), "an invalid result compares equal to itself");
        // Invalidity carries through all four operations, even where the other operand is 0.
        if (!valid(a) || !valid(b)) {
            require(!valid(*r), "an invalid operand gave a valid result");
        }
    }
    // Undoing is demanded only when both steps stayed valid. An invalid a or b makes the sum
    // invalid and so skips the check too.
    if (valid(sum) && valid(sum - b)) {
        require(sum - b == a, "(a + b) - b != a for " + a.toBruchString() + ", " + b.toBruchString());
    }
    if (valid(difference) && valid(difference + b)) {
        require(difference + b == a, "(a - b) + b != a");
    }
    if (valid(b) && b == 0) {
        require(!valid(quotient), "division by zero gave a valid result");
    }
    // No test for b == 0 is needed here, since the check above already demands an invalid quotient
    // for it.
    if (valid(quotient) && valid(quotient * b)) {
        require(quotient * b == a, "(a / b) * b != a");
    }
    // Zero is excluded because a * 0 is 0 for each valid a, so a could not be recovered from the
    // product.
    if (valid(product) && valid(b) && !(b == 0) && valid(product / b)) {
        require(product / b == a, "(a * b) / b != a");
    }
    // The reciprocal of 0 must be invalid; a valid inverse therefore also proves that a is not 0.
    const RationalNumber inverse = a.kehrwert();
    if (valid(inverse)) {
        require(!(a == 0) && inverse.kehrwert() == a, "1 / (1 / a) != a");
    }
    if (valid(-a)) {
        require(-(-a) == a && a.abs() >= 0, "negation or absolute value");
    }
}

void checkRuleNumbers(const std::string& textA, const std::string& textB, std::uint8_t flags, int decimals)
{
    const XALRationalNumber a(textA);
    // The three low bits become the three bool arguments: flags 5 gives true, false, true.
    const XALRationalNumber b(RationalNumber(textB), flags & 1, flags & 2, flags & 4);
    const XALRationalNumber results[] = {a + b,
                                         a - b,
                                         a * b,
                                         a / b,
                                         a.betrag(),
                                         a.kehrwert(),
                                         XALRationalNumber::max(a, b),
                                         XALRationalNumber::min(a, b),
                                         a.runde(decimals),
                                         b.aufrunden(decimals),
                                         b.abrunden(decimals)};
    for (const XALRationalNumber& r : results) {
        require(r.isUngueltig() == r.getZahl().isWertUngueltig(), "flag and number disagree on validity");
    }
    if (a.isUngueltig() || b.isUngueltig()) {
        // Only the first four entries, the arithmetic on both operands, must pass invalidity on.
        // The later ones use a single operand or pick one by max and min, and are held only to the
        // agreement of flag and number.
        for (int i = 0; i < 4; ++i) {
            require(results[i].isUngueltig(), "an invalid rule number gave a valid result");
        }
    }
    const int holding = (a < b) + (a == b) + (a > b);
    require(holding == (a.isUngueltig() || b.isUngueltig() ? 0 : 1), "order of rule numbers");
    try {
        static_cast<void>(a.toLong());
        require(!a.isUngueltig(), "toLong of an invalid rule number");
    } catch (const DivisionByZero&) {
        require(a.isUngueltig(), "toLong raised for a valid rule number");
    }
}

} // namespace

ZUPO_FUZZ_TARGET(number_texts)
{
    zupo::fuzz::Input input(data, size);
    const std::uint8_t control = input.byte();
    const int decimals = control % 24; // beyond 18 the rounding must give up cleanly
    // One byte gives both settings: 200 leaves decimals 200 % 24 = 8 and kind (200 / 24) % 3 = 8 %
    // 3 = 2.
    const int kind = (control / 24) % 3;
    const std::string textA = input.text('\n');
    const std::string textB = input.text('\n');
    const RationalNumber a(textA), b(textB);
    checkOrder(a, b);
    checkToLong(a);
    checkRounding(a, decimals, kind);
    // The second number gets the next kind, with 2 wrapping to 0, and decimals kept within 0 to
    // 18, so 20 becomes 1.
    checkRounding(b, decimals % 19, (kind + 1) % 3);
    checkArithmetic(a, b);
    // Swapped operands are a case of their own, because difference and quotient depend on the
    // order.
    checkArithmetic(b, a);
    checkRuleNumbers(textA, textB, input.byte(), decimals % 19);
    // Negative decimals are a misuse that the numbers refuse with their message.
    try {
        static_cast<void>(a.runde(-1, kind));
        require(false, "runde(-1) was accepted");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
