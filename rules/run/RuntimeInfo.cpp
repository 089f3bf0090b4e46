/*
 * Collects the texts a validator reports about itself into a map from property name to text,
 * leaving out those that are absent, empty or of another type.
 */
#include "rules/run/RuntimeInfo.h"

#include "rules/meta/IXAValidator.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

void uebernimmInfoText(const boost::any& wert, const std::string& name, RuntimeInfo& info)
{
    // The pointer form of any_cast gives null for another type instead of throwing. emplace keeps
    // an entry that is already there.
    const std::string* text = boost::any_cast<std::string>(&wert);
    if (text != nullptr && !text->empty())
        info.emplace(name, *text);
}

RuntimeInfo getRuntimeInfo(const IXAValidator* validator)
{
    if (validator == nullptr)
        throw std::invalid_argument("Für die Laufzeitinformation fehlt der Validator");
    RuntimeInfo info;
    uebernimmInfoText(validator->getInfo("Version"), "Label-Information", info);
    uebernimmInfoText(validator->getInfo("BranchUrsprung"), "Branch-Information", info);
    uebernimmInfoText(validator->getInfo("Datenart"), "Datenart", info);
    const boost::any vzBasiert = validator->getInfo("VZbasiert");
    // If the value holds no bool, neither the period nor the version is entered.
    if (const bool* istVzBasiert = boost::any_cast<bool>(&vzBasiert)) {
        if (*istVzBasiert)
            uebernimmInfoText(validator->getInfo("VZ"), "Veranlagungszeitraum", info);
        else
            uebernimmInfoText(validator->getInfo("AppVersion"), "Version", info);
    }
    info["XAL Runtime-Version"] = "27_0";
    return info;
}

} // namespace tarvikrules_27_0
