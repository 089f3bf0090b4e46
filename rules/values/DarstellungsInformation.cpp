/*
 * Stores and looks up settings in one map keyed by key and field name; the overloads without a
 * field name use the empty one.
 */
#include "rules/values/DarstellungsInformation.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

void DarstellungsInformation::setze(const std::string& schluessel, const std::string& feldname, const std::string& wert)
{
    if (schluessel.empty()) {
        throw std::runtime_error("Ungueltiger (leerer) Schluessel fuer Darstellungsinformation "
                                 "(Schluessel = '"
                                 + schluessel + "', Wert = '" + wert + "')");
    }
    // Assignment through the index overwrites an earlier value, so the last call wins.
    eintraege_[Schluessel(schluessel, feldname)] = wert;
}

void DarstellungsInformation::setze(const std::string& schluessel, const std::string& wert)
{
    setze(schluessel, std::string(), wert);
}

std::string DarstellungsInformation::getWert(const std::string& schluessel, const std::string& feldname) const
{
    const auto it = eintraege_.find(Schluessel(schluessel, feldname));
    // There is no fallback: a field without its own entry reads "null" even if a value for all
    // fields exists.
    return it == eintraege_.end() ? std::string("null") : it->second;
}

std::string DarstellungsInformation::getWert(const std::string& schluessel) const
{
    return getWert(schluessel, std::string());
}

} // namespace tarvikrules_27_0
