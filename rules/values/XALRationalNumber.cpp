/*
 * Calculates with exact fractions while working out in which direction a result may still move.
 * Arithmetic works on zahl_, derives the two direction flags from the signs and flags of the
 * operands, and passes both to ergebnis, which turns an invalid number into UNGUELTIG. One
 * irrelevant operand makes a valid result irrelevant. Products have their direction rules in
 * produktKannWachsen and produktKannSchrumpfen, and division reuses them with the reciprocal.
 * Dates enter through differenz and datumsTeil, which answer a zero when a date is irrelevant,
 * still open or missing.
 */
#include "rules/values/XALRationalNumber.h"

#include "rules/values/XALDate.h"
#include "rules/values/XALString.h"

#include <ostream>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

using boost::gregorian::date;

// Counts completed years, negative when d2 is the earlier date. From 15 June 2010 to 14 June 2012
// the years differ by 2, but the second anniversary is not reached, so the result is 1.
int jahreZwischen(const date& d1, const date& d2)
{
    if (d2 < d1) {
        return -jahreZwischen(d2, d1);
    }
    const int n = d2.year() - d1.year();
    // Boost keeps a month's last day on the last day when it adds years or months: from 28
    // February 2011, one year is complete on 29 February 2012, not a day earlier.
    return d2 < d1 + boost::gregorian::years(n) ? n - 1 : n;
}

// d1 + m months is not later than d2; a sum beyond the calendar's range is later than every date.
bool monateNichtSpaeter(const date& d1, int m, const date& d2)
{
    try {
        return d1 + boost::gregorian::months(m) <= d2;
    } catch (const std::out_of_range&) {
        return false;
    }
}

int monateZwischen(const date& d1, const date& d2)
{
    if (d2 < d1) {
        return -monateZwischen(d2, d1);
    }
    // Starting from the full years leaves at most eleven steps for the loop. From 31 January 2011
    // to 29 February 2012 it starts at 12, accepts 13 because the sum snaps to 29 February, and
    // stops before 14.
    int m = 12 * jahreZwischen(d1, d2);
    while (monateNichtSpaeter(d1, m + 1, d2)) {
        ++m;
    }
    return m;
}

// Signed like the other two: negative when d2 lies before d1, 0 for the same day.
long tageZwischen(const date& d1, const date& d2)
{
    return static_cast<long>((d2 - d1).days());
}

// The first two terms hold whatever the signs are, because two factors moving the same way can
// yield a larger product even from 0. The others need a factor with a sign: a fixed 0 times a
// growing number stays 0 and gives no flag.
bool produktKannWachsen(const XALRationalNumber& a, const XALRationalNumber& b)
{
    return (a.kannGroesserWerden() && b.kannGroesserWerden()) || (a.kannKleinerWerden() && b.kannKleinerWerden())
           || (b.istPositiv() && a.kannGroesserWerden()) || (b.istNegativ() && a.kannKleinerWerden())
           || (a.istPositiv() && b.kannGroesserWerden()) || (a.istNegativ() && b.kannKleinerWerden());
}

// Mirror of produktKannWachsen. For -2 that may fall, times a fixed 3, only the term with positive
// b applies: -6 may fall but not rise.
bool produktKannSchrumpfen(const XALRationalNumber& a, const XALRationalNumber& b)
{
    return (a.kannGroesserWerden() && b.kannKleinerWerden()) || (a.kannKleinerWerden() && b.kannGroesserWerden())
           || (b.istPositiv() && a.kannKleinerWerden()) || (b.istNegativ() && a.kannGroesserWerden())
           || (a.istPositiv() && b.kannKleinerWerden()) || (a.istNegativ() && b.kannGroesserWerden());
}

// An operation whose exact result is invalid (also by overflow) answers UNGUELTIG with all flags lost.
XALRationalNumber ergebnis(const RationalNumber& zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden,
                           bool kannKleinerWerden)
{
    if (zahl.isWertUngueltig()) {
        return XALRationalNumber::UNGUELTIG;
    }
    return XALRationalNumber(zahl, nichtPruefungsrelevant, kannGroesserWerden, kannKleinerWerden);
}

} // namespace

XALRationalNumber::XALRationalNumber(const std::string& text)
    : zahl_(text), nichtPruefungsrelevant_(false), kannGroesserWerden_(false), kannKleinerWerden_(false)
{
}

// An open text could turn into a larger or a smaller number, so its one change flag sets both
// directions. The text is parsed only when it is settled and relevant.
XALRationalNumber::XALRationalNumber(const XALString& text)
    : zahl_(),
      nichtPruefungsrelevant_(text.isNichtPruefungsrelevant()),
      kannGroesserWerden_(text.kannSichAendern()),
      kannKleinerWerden_(text.kannSichAendern())
{
    if (!text.isNichtPruefungsrelevant() && !text.kannSichAendern()) {
        zahl_ = RationalNumber(text.getWert());
    }
}

XALRationalNumber::XALRationalNumber(const RationalNumber& zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden,
                                     bool kannKleinerWerden)
    : zahl_(zahl),
      nichtPruefungsrelevant_(nichtPruefungsrelevant),
      kannGroesserWerden_(kannGroesserWerden),
      kannKleinerWerden_(kannKleinerWerden)
{
}

XALRationalNumber::XALRationalNumber(int zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden,
                                     bool kannKleinerWerden)
    : XALRationalNumber(RationalNumber(zahl), nichtPruefungsrelevant, kannGroesserWerden, kannKleinerWerden)
{
}

XALRationalNumber::~XALRationalNumber() = default;

XALRationalNumber XALRationalNumber::operator+(const XALRationalNumber& b) const
{
    return ergebnis(zahl_ + b.zahl_, nichtPruefungsrelevant_ || b.nichtPruefungsrelevant_,
                    kannGroesserWerden_ || b.kannGroesserWerden_, kannKleinerWerden_ || b.kannKleinerWerden_);
}

// The directions of b cross over: a subtrahend that may grow lets the difference shrink, and one
// that may shrink lets it grow.
XALRationalNumber XALRationalNumber::operator-(const XALRationalNumber& b) const
{
    return ergebnis(zahl_ - b.zahl_, nichtPruefungsrelevant_ || b.nichtPruefungsrelevant_,
                    kannGroesserWerden_ || b.kannKleinerWerden_, kannKleinerWerden_ || b.kannGroesserWerden_);
}

XALRationalNumber XALRationalNumber::operator*(const XALRationalNumber& b) const
{
    return ergebnis(zahl_ * b.zahl_, nichtPruefungsrelevant_ || b.nichtPruefungsrelevant_, produktKannWachsen(*this, b),
                    produktKannSchrumpfen(*this, b));
}

XALRationalNumber XALRationalNumber::operator/(const XALRationalNumber& b) const
{
    // The reciprocal supplies just sign and flags; the quotient itself is calculated directly. For
    // 6 / 3 with a divisor that may grow, r may shrink, so the 2 may shrink too.
    const XALRationalNumber r = b.kehrwert();
    return ergebnis(zahl_ / b.zahl_, nichtPruefungsrelevant_ || b.nichtPruefungsrelevant_, produktKannWachsen(*this, r),
                    produktKannSchrumpfen(*this, r));
}

// Any change can carry the number further from 0, so the magnitude may grow. It may shrink only if
// the number can move towards 0: -3 that may rise could become -1 or 5, so both flags are set.
XALRationalNumber XALRationalNumber::betrag() const
{
    return ergebnis(zahl_.abs(), nichtPruefungsrelevant_, kannGroesserWerden_ || kannKleinerWerden_,
                    (istPositiv() && kannKleinerWerden_) || (istNegativ() && kannGroesserWerden_));
}

// A number near zero may change sign, and then its reciprocal jumps.
XALRationalNumber XALRationalNumber::kehrwert() const
{
    // A 2 that may grow has a reciprocal that can only shrink. A 2 that may shrink sets both
    // flags: 1 would give a larger reciprocal, -1 a smaller one.
    return ergebnis(zahl_.kehrwert(), nichtPruefungsrelevant_,
                    kannKleinerWerden_ || (istNegativ() && kannGroesserWerden_),
                    kannGroesserWerden_ || (istPositiv() && kannKleinerWerden_));
}

XALRationalNumber XALRationalNumber::max(const XALRationalNumber& a, const XALRationalNumber& b)
{
    // This check must come first: comparisons with an invalid number are false, so an invalid a
    // would otherwise silently yield b.
    if (a.isUngueltig() || b.isUngueltig()) {
        return UNGUELTIG;
    }
    const XALRationalNumber& gewaehlt = a.zahl_ > b.zahl_ ? a : b;
    // Either operand can push the maximum up, but down only the chosen one counts: for a fixed 5
    // and a 3 that may fall, the result stays 5.
    return XALRationalNumber(gewaehlt.zahl_, a.nichtPruefungsrelevant_ || b.nichtPruefungsrelevant_,
                             a.kannGroesserWerden_ || b.kannGroesserWerden_, gewaehlt.kannKleinerWerden_);
}

XALRationalNumber XALRationalNumber::min(const XALRationalNumber& a, const XALRationalNumber& b)
{
    if (a.isUngueltig() || b.isUngueltig()) {
        return UNGUELTIG;
    }
    const XALRationalNumber& gewaehlt = a.zahl_ < b.zahl_ ? a : b;
    // Mirror of max: either operand can pull the minimum down, while the chosen one decides
    // whether it may rise.
    return XALRationalNumber(gewaehlt.zahl_, a.nichtPruefungsrelevant_ || b.nichtPruefungsrelevant_,
                             gewaehlt.kannGroesserWerden_, a.kannKleinerWerden_ || b.kannKleinerWerden_);
}

XALRationalNumber XALRationalNumber::runde(int kommastellen) const
{
    return runde(kommastellen, 0);
}

// All rounding ends here, with rundungsArt 0 from the short runde, 1 from aufrunden and 2 from
// abrunden. The direction flags pass through unchanged.
XALRationalNumber XALRationalNumber::runde(int kommastellen, int rundungsArt) const
{
    return ergebnis(zahl_.runde(kommastellen, rundungsArt), nichtPruefungsrelevant_, kannGroesserWerden_,
                    kannKleinerWerden_);
}

XALRationalNumber XALRationalNumber::aufrunden(int kommastellen) const
{
    return runde(kommastellen, 1);
}

XALRationalNumber XALRationalNumber::abrunden(int kommastellen) const
{
    return runde(kommastellen, 2);
}

bool XALRationalNumber::operator==(const XALRationalNumber& b) const
{
    return zahl_ == b.zahl_;
}

// Not the negation of ==: with an invalid operand both answer false, so !(a == b) must not replace
// a != b.
bool XALRationalNumber::operator!=(const XALRationalNumber& b) const
{
    return zahl_ != b.zahl_;
}

bool XALRationalNumber::operator<(const XALRationalNumber& b) const
{
    return zahl_ < b.zahl_;
}

bool XALRationalNumber::operator<=(const XALRationalNumber& b) const
{
    return zahl_ <= b.zahl_;
}

bool XALRationalNumber::operator>(const XALRationalNumber& b) const
{
    return zahl_ > b.zahl_;
}

bool XALRationalNumber::operator>=(const XALRationalNumber& b) const
{
    return zahl_ >= b.zahl_;
}

const RationalNumber& XALRationalNumber::getZahl() const
{
    return zahl_;
}

bool XALRationalNumber::isNichtPruefungsrelevant() const
{
    return nichtPruefungsrelevant_;
}

bool XALRationalNumber::kannGroesserWerden() const
{
    return kannGroesserWerden_;
}

bool XALRationalNumber::kannKleinerWerden() const
{
    return kannKleinerWerden_;
}

bool XALRationalNumber::kannSichAendern() const
{
    return kannGroesserWerden_ || kannKleinerWerden_;
}

// Zero is neither negative nor positive, which switches off the sign-dependent terms of the flag
// rules.
bool XALRationalNumber::istNegativ() const
{
    return zahl_ < 0;
}

bool XALRationalNumber::istPositiv() const
{
    return zahl_ > 0;
}

bool XALRationalNumber::isUngueltig() const
{
    return zahl_.isWertUngueltig();
}

// Replaces number and flags together without going through ergebnis, so an invalid number keeps
// the flags passed in.
void XALRationalNumber::setze(const RationalNumber& zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden,
                              bool kannKleinerWerden)
{
    zahl_ = zahl;
    nichtPruefungsrelevant_ = nichtPruefungsrelevant;
    kannGroesserWerden_ = kannGroesserWerden;
    kannKleinerWerden_ = kannKleinerWerden;
}

std::int64_t XALRationalNumber::toLong() const
{
    return zahl_.toLong();
}

// The result is signed from d1 to d2: 1 January 2012 to 31 December 2011 gives -1 in days.
// Irrelevance is tested before changeability, so a pair with both properties answers
// NULL_NICHT_RELEVANT.
XALRationalNumber XALRationalNumber::differenz(const XALDate& d1, const XALDate& d2, int einheit)
{
    if (d1.isNichtPruefungsrelevant() || d2.isNichtPruefungsrelevant()) {
        return NULL_NICHT_RELEVANT;
    }
    if (d1.kannSichAendern() || d2.kannSichAendern()) {
        return NULL_AENDERBAR;
    }
    const date& a = d1.getDatum();
    const date& b = d2.getDatum();
    // A missing or infinite date has no calendar fields to count with, so it must be caught before
    // the calculation; the answer is a settled 0 without flags.
    if (a.is_special() || b.is_special()) {
        return XALRationalNumber(0, false, false, false);
    }
    const RationalNumber abstand = einheit == 1   ? RationalNumber(jahreZwischen(a, b))
                                   : einheit == 2 ? RationalNumber(monateZwischen(a, b))
                                                  : RationalNumber(tageZwischen(a, b));
    return XALRationalNumber(abstand, false, false, false);
}

// Uses the same order of checks as differenz. For 31 March 2012, unit 1 gives 2012, unit 2 gives 3
// and other units give 31.
XALRationalNumber XALRationalNumber::datumsTeil(const XALDate& d, int einheit)
{
    if (d.isNichtPruefungsrelevant()) {
        return NULL_NICHT_RELEVANT;
    }
    if (d.kannSichAendern()) {
        return NULL_AENDERBAR;
    }
    const date& datum = d.getDatum();
    if (datum.is_special()) {
        return XALRationalNumber(0, false, false, false);
    }
    const int teil = einheit == 1   ? static_cast<int>(datum.year())
                     : einheit == 2 ? static_cast<int>(datum.month())
                                    : static_cast<int>(datum.day());
    return XALRationalNumber(teil, false, false, false);
}

// The flags print as 0 and 1 as long as the stream has no boolalpha set.
std::ostream& operator<<(std::ostream& out, const XALRationalNumber& zahl)
{
    return out << "[zahl: " << zahl.getZahl().toBruchString()
               << ";nichtPruefungsrelevant: " << zahl.isNichtPruefungsrelevant()
               << ";kannGroesserWerden: " << zahl.kannGroesserWerden()
               << ";kannKleinerWerden: " << zahl.kannKleinerWerden() << "]";
}

} // namespace tarvikrules_27_0
