/*
 * Holds two dates and tests ranges for order and overlap through VergleichsUtils. A reversed range
 * can be built, but it overlaps nothing.
 */
#include "rules/values/DatumBereich.h"

#include "rules/values/VergleichsUtils.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// These numbers must match the operator codes that VergleichsUtils::vergleicheDaten expects.
constexpr Vergleichsoperator GROESSER_GLEICH = 4;
constexpr Vergleichsoperator KLEINER_GLEICH = 5;

} // namespace

DatumBereich::DatumBereich(const boost::gregorian::date& von, const boost::gregorian::date& bis,
                           const ValidationLogger& logger)
    : von_(von), bis_(bis), logger_(logger)
{
    // Special values such as not-a-date are refused here, so the comparisons below work on real
    // dates.
    if (von_.is_special() || bis_.is_special()) {
        throw std::runtime_error(
            "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
    }
}

bool DatumBereich::istGueltig() const
{
    return VergleichsUtils::vergleicheDaten(KLEINER_GLEICH, von_, bis_);
}

bool DatumBereich::ueberschneidet(const DatumBereich& anderer) const
{
    // Ends are inclusive: 1 to 5 May and 5 to 9 May overlap, while 6 to 9 May does not.
    return istGueltig() && anderer.istGueltig() && VergleichsUtils::vergleicheDaten(GROESSER_GLEICH, bis_, anderer.von_)
           && VergleichsUtils::vergleicheDaten(GROESSER_GLEICH, anderer.bis_, von_);
}

bool DatumBereich::ueberschneidetEinen(const std::vector<DatumBereich>& andere) const
{
    return std::any_of(andere.begin(), andere.end(),
                       [this](const DatumBereich& anderer) { return ueberschneidet(anderer); });
}

} // namespace tarvikrules_27_0
