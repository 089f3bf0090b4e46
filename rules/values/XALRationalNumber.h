#pragma once

#include "rules/values/RationalNumber.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tarvikrules_27_0 {

class XALString;
class XALDate;

// Number value of the rules: an exact fraction with the flags nichtPruefungsrelevant,
// kannGroesserWerden and kannKleinerWerden, which arithmetic carries along. Every operation that
// meets an invalid operand answers a copy of UNGUELTIG.
class XALRationalNumber {
public:
    static const XALRationalNumber UNGUELTIG;
    static const XALRationalNumber NULL_AENDERBAR;
    static const XALRationalNumber NULL_NICHT_RELEVANT;

    explicit XALRationalNumber(const std::string& text);
    // A text that is not relevant or can still change gives 0 with the text's flags.
    explicit XALRationalNumber(const XALString& text);
    XALRationalNumber(const RationalNumber& zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden,
                      bool kannKleinerWerden);
    XALRationalNumber(int zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden, bool kannKleinerWerden);
    virtual ~XALRationalNumber();

    XALRationalNumber operator+(const XALRationalNumber& b) const;
    XALRationalNumber operator-(const XALRationalNumber& b) const;
    XALRationalNumber operator*(const XALRationalNumber& b) const;
    // Division by 0 gives UNGUELTIG.
    XALRationalNumber operator/(const XALRationalNumber& b) const;

    XALRationalNumber betrag() const;
    XALRationalNumber kehrwert() const;
    // On equal numbers both choose b.
    static XALRationalNumber max(const XALRationalNumber& a, const XALRationalNumber& b);
    static XALRationalNumber min(const XALRationalNumber& a, const XALRationalNumber& b);

    XALRationalNumber runde(int kommastellen) const;
    XALRationalNumber runde(int kommastellen, int rundungsArt) const;
    XALRationalNumber aufrunden(int kommastellen) const;
    XALRationalNumber abrunden(int kommastellen) const;

    // Plain relations on the numbers only; false with an invalid operand.
    bool operator==(const XALRationalNumber& b) const;
    bool operator!=(const XALRationalNumber& b) const;
    bool operator<(const XALRationalNumber& b) const;
    bool operator<=(const XALRationalNumber& b) const;
    bool operator>(const XALRationalNumber& b) const;
    bool operator>=(const XALRationalNumber& b) const;

    const RationalNumber& getZahl() const;
    bool isNichtPruefungsrelevant() const;
    bool kannGroesserWerden() const;
    bool kannKleinerWerden() const;
    bool kannSichAendern() const;
    bool istNegativ() const;
    bool istPositiv() const;
    bool isUngueltig() const;
    void setze(const RationalNumber& zahl, bool nichtPruefungsrelevant, bool kannGroesserWerden,
               bool kannKleinerWerden);
    // Integer part; throws DivisionByZero for an invalid value.
    std::int64_t toLong() const;

    // Unit codes: 1 years, 2 months, any other value days (and the day of the month for datumsTeil).
    static XALRationalNumber differenz(const XALDate& d1, const XALDate& d2, int einheit);
    static XALRationalNumber datumsTeil(const XALDate& d, int einheit);

private:
    RationalNumber zahl_;
    bool nichtPruefungsrelevant_;
    bool kannGroesserWerden_;
    bool kannKleinerWerden_;
};

// "[zahl: 5/2;nichtPruefungsrelevant: 0;kannGroesserWerden: 1;kannKleinerWerden: 0]"
std::ostream& operator<<(std::ostream& out, const XALRationalNumber& zahl);

// Defined inline so that every translation unit sees them built before its own static data.
inline const XALRationalNumber XALRationalNumber::UNGUELTIG(RationalNumber(0, 0), false, false, false);
inline const XALRationalNumber XALRationalNumber::NULL_AENDERBAR(RationalNumber(0), false, true, true);
inline const XALRationalNumber XALRationalNumber::NULL_NICHT_RELEVANT(RationalNumber(0), true, false, false);

} // namespace tarvikrules_27_0
