#pragma once

#include "rules/meta/MetaZuordnung.h"

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDatenartVZApp;
class IMetaFeld;

namespace MetaUtils {

// The field of the name (a unique name, or a path when it begins with "/") as the metadata's keyed
// query "MetaFeld" answers it; null when there is none.
const IMetaFeld* getMetaFeld(const std::string& feldName, const IMetaDatenartVZApp& metadaten);
// The text occurs in the names of the keys that need parameters, joined by "#".
bool istParameterSchluessel(const std::string& text);
// The source occurrences and the targets of an assignment; valid as long as the assignment lives.
const Quelleinheit& getQuelleinheit(const IMetaZuordnung& zuordnung);
const Zieleinheit& getZieleinheit(const IMetaZuordnung& zuordnung);

} // namespace MetaUtils

namespace WertUtils {

// The sum of the values in the field's own format: its "DezimalTrenner" as separator, four decimals
// rounded half away from zero, trailing zeros dropped down to its "Nachkommastellen". Empty values
// and "null" are skipped.
std::string summiereFeldwerte(const IMetaFeld& feld, const std::vector<std::string>& werte);

} // namespace WertUtils

} // namespace tarvikrules_27_0
