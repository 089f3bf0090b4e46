/*
 * Checks VAT identification numbers in two stages: shape and length first, each with its own error
 * id, then the validator the cache returns for the country. Both verifiers end in
 * istGueltigFuerLand, where a country without a validator counts as invalid.
 */
#include "rules/checks/UStIdNrVerifier.h"

#include "rules/checks/UstIdNrValidatorCache.h"
#include "rules/run/IFeldtypVordefiniertFehlerIds.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

namespace tarvikrules_27_0 {

namespace {

using boost::xpressive::regex_match;
using boost::xpressive::sregex;
using Ids = IFeldtypVordefiniertFehlerIds;

const std::string DEUTSCHLAND = "DE";

// Whether the validator of the country accepts the number without its country code.
bool istGueltigFuerLand(const std::string& laendercode, const std::string& nummer)
{
    const IUstIdNrValidator* validator = UstIdNrValidatorCache::getInstanz().getUstIdNrValidator(laendercode);
    return validator != nullptr && validator->istGueltig(nummer);
}

} // namespace

std::int32_t UStIdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    // The part after the country code may be empty or hold lower-case letters here; the length
    // tests and the validator narrow it down.
    static const sregex muster = sregex::compile("[A-Z]{2}[a-zA-Z0-9]*");
    if (!regex_match(wert, muster))
        return Ids::USTIDNR_AUFBAU;
    const std::string laendercode = wert.substr(0, 2);
    const std::string rest = wert.substr(2);
    // Germany is split off first, since DE with eight digits would otherwise pass the 5 to 12
    // window.
    if (laendercode == DEUTSCHLAND) {
        if (rest.size() != 9)
            return Ids::USTIDNR_LAENGE_DE;
    } else if (rest.size() < 5) {
        return Ids::USTIDNR_ZU_KURZ;
    } else if (rest.size() > 12) {
        return Ids::USTIDNR_ZU_LANG;
    }
    return istGueltigFuerLand(laendercode, rest) ? Ids::GUELTIG : Ids::USTIDNR_UNGUELTIG;
}

std::int32_t DeutscheUStIdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const sregex muster = sregex::compile("[1-9]{1}[0-9]{8}");
    // Length comes before shape, so 12345 reports the length and 012345678 the structure.
    if (wert.size() != 9)
        return Ids::DEUTSCHE_USTIDNR_LAENGE;
    if (!regex_match(wert, muster))
        return Ids::DEUTSCHE_USTIDNR_AUFBAU;
    return istGueltigFuerLand(DEUTSCHLAND, wert) ? Ids::GUELTIG : Ids::DEUTSCHE_USTIDNR_UNGUELTIG;
}

} // namespace tarvikrules_27_0
