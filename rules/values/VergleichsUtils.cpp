/*
 * Evaluates a comparison operator, chosen at run time by its code, on numbers, dates or texts.
 * Dates and texts give a plain bool, while numbers give a three-way result that also tells whether
 * a relation that holds now could still be broken by later changes of the operands. Unusable
 * operands are sorted out before the code is looked at, so an unknown code throws only when both
 * operands are usable.
 */
#include "rules/values/VergleichsUtils.h"

#include "rules/values/XALRationalNumber.h"

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace VergleichsUtils {

namespace {

std::string unbekannterOperator(Vergleichsoperator code)
{
    return "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) + ">";
}

// 0 when the relation holds and cannot change, 1 when it holds but may change, 2 when it does not hold.
int ergebnis(bool gilt, bool kannSichAendern)
{
    // A possible change counts only for a relation that holds; one that fails gives 2 either way.
    return !gilt ? 2 : kannSichAendern ? 1 : 0;
}

} // namespace

int vergleicheZahlen(Vergleichsoperator code, const XALRationalNumber& a, const XALRationalNumber& b)
{
    // Applies to every operator, so even UNGLEICH gives 2 with an invalid operand.
    if (a.isUngueltig() || b.isUngueltig() || a.isNichtPruefungsrelevant() || b.isNichtPruefungsrelevant()) {
        return 2;
    }
    const bool aSteigt = a.kannGroesserWerden();
    const bool aFaellt = a.kannKleinerWerden();
    const bool bSteigt = b.kannGroesserWerden();
    const bool bFaellt = b.kannKleinerWerden();
    switch (code) {
    // a > b can only be broken by a falling or b rising. With 7 > 5 the result is 1 if b may rise,
    // but 0 if only a may rise. The two smaller-than cases below mirror this.
    case Vergleich::GROESSER: return ergebnis(a > b, aFaellt || bSteigt);
    case Vergleich::GROESSER_GLEICH: return ergebnis(a >= b, aFaellt || bSteigt);
    case Vergleich::KLEINER: return ergebnis(a < b, aSteigt || bFaellt);
    case Vergleich::KLEINER_GLEICH: return ergebnis(a <= b, aSteigt || bFaellt);
    // Equality is broken by a move in either direction, so any possible change counts.
    case Vergleich::GLEICH: return ergebnis(a == b, a.kannSichAendern() || b.kannSichAendern());
    case Vergleich::UNGLEICH: return ergebnis(a != b, aenderungMoeglich(a, b));
    case Vergleich::ABSTAND_UEBER_10:
    case Vergleich::ABSTAND_UEBER_5:
    case Vergleich::ABSTAND_UEBER_2:
    case Vergleich::ABSTAND_UEBER_1: {
        // Indexed by the distance of the code from ABSTAND_UEBER_10, so the four codes must be
        // consecutive and in the order of this table. The test is strict: a distance of 5 fails
        // ABSTAND_UEBER_5, a distance of 6 meets it.
        static const int schwellen[] = {10, 5, 2, 1};
        const XALRationalNumber abstand = (a - b).betrag();
        return ergebnis(abstand.getZahl() > RationalNumber(schwellen[code - Vergleich::ABSTAND_UEBER_10]),
                        aenderungMoeglich(a, b));
    }
    default: throw std::runtime_error(unbekannterOperator(code));
    }
}

bool vergleicheDaten(Vergleichsoperator code, const boost::gregorian::date& d1, const boost::gregorian::date& d2)
{
    // Also false for UNGLEICH. Only not-a-date is caught; infinite dates are compared normally.
    if (d1.is_not_a_date() || d2.is_not_a_date()) {
        return false;
    }
    switch (code) {
    case Vergleich::GROESSER: return d1 > d2;
    case Vergleich::UNGLEICH: return d1 != d2;
    case Vergleich::KLEINER: return d1 < d2;
    case Vergleich::GLEICH: return d1 == d2;
    case Vergleich::GROESSER_GLEICH: return d1 >= d2;
    case Vergleich::KLEINER_GLEICH: return d1 <= d2;
    default: throw std::runtime_error("Fehlerhafte Codeerzeugung: " + unbekannterOperator(code) + "\n");
    }
}

bool vergleicheStrings(Vergleichsoperator code, const std::string& s1, const std::string& s2)
{
    // An empty text makes every comparison false, including UNGLEICH, so a forbidden operator is
    // reported only when both texts have content.
    if (s1.empty() || s2.empty()) {
        return false;
    }
    switch (code) {
    case Vergleich::UNGLEICH: return s1 != s2;
    case Vergleich::GLEICH: return s1 == s2;
    case Vergleich::GROESSER:
    case Vergleich::KLEINER:
    case Vergleich::GROESSER_GLEICH:
    case Vergleich::KLEINER_GLEICH:
        throw std::runtime_error(
            "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
    case Vergleich::ABSTAND_UEBER_10:
    case Vergleich::ABSTAND_UEBER_5:
    case Vergleich::ABSTAND_UEBER_2:
    case Vergleich::ABSTAND_UEBER_1:
        throw std::runtime_error("Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
    default: throw std::runtime_error(unbekannterOperator(code) + "\n");
    }
}

bool aenderungMoeglich(const XALRationalNumber& a, const XALRationalNumber& b)
{
    // Asks whether the operands can move towards each other: the smaller one rising or the larger
    // one falling. Equal operands take the second return, which does not matter to
    // vergleicheZahlen, because neither inequality nor a distance above a threshold holds for
    // them.
    if (a < b) {
        return a.kannGroesserWerden() || b.kannKleinerWerden();
    }
    return a.kannKleinerWerden() || b.kannGroesserWerden();
}

} // namespace VergleichsUtils
} // namespace tarvikrules_27_0
