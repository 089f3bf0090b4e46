/*
 * Reads typed answers out of keyed metadata and adds up field values kept as text. The query
 * helpers unwrap the boost::any they are given, so an answer of another type raises
 * boost::bad_any_cast. The sum takes its number format from the field itself.
 */
#include "rules/meta/MetaAbfrageUtils.h"

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/WertUtils.h"

#include <boost/any.hpp>

#include <cstdint>

namespace tarvikrules_27_0 {

const IMetaFeld* MetaUtils::getMetaFeld(const std::string& feldName, const IMetaDatenartVZApp& metadaten)
{
    // A null pointer passes through only when stored as const IMetaFeld*; an empty answer throws.
    return boost::any_cast<const IMetaFeld*>(metadaten.getWertParams(MetaDatenartVZAppSchluessel::KEY_MetaFeld,
                                                                     std::vector<boost::any>{boost::any(feldName)}));
}

bool MetaUtils::istParameterSchluessel(const std::string& text)
{
    using K = MetaDatenartVZAppSchluessel;
    static const std::string schluessel = RegelStringUtils::verbinde(
        {K::KEY_MetaFeld, K::KEY_ZielDatenart, K::KEY_QuellDatenarten, K::KEY_ZuordnungEinfuelldaten,
         K::KEY_ZuordnungBenoetigteZielFelder, K::KEY_ZuordnungReferenzierteQuellfelder},
        '#');
    // Substring search, not equality: part of a key name matches as well.
    return schluessel.find(text) != std::string::npos;
}

const Quelleinheit& MetaUtils::getQuelleinheit(const IMetaZuordnung& zuordnung)
{
    // Refers to the object inside the stored value; casting from a local copy would dangle.
    return boost::any_cast<const Quelleinheit&>(zuordnung.getWert(MetaZuordnungSchluessel::KEY_Quelleinheit));
}

const Zieleinheit& MetaUtils::getZieleinheit(const IMetaZuordnung& zuordnung)
{
    return boost::any_cast<const Zieleinheit&>(zuordnung.getWert(MetaZuordnungSchluessel::KEY_Zieleinheit));
}

std::string WertUtils::summiereFeldwerte(const IMetaFeld& feld, const std::vector<std::string>& werte)
{
    const char trenner = boost::any_cast<char>(feld.getWert(MetaFeldSchluessel::KEY_DezimalTrenner));
    RationalNumber summe(0);
    // Values are parsed with '.' and the ',' of the result becomes the separator again: for ','
    // and two decimals, "1,50" and "2,25" give 3,7500 and then "3,75".
    for (const std::string& wert : werte)
        if (!RegelStringUtils::istNullOderLeer(wert))
            summe += RationalNumber(RegelStringUtils::ersetzeZeichen(wert, trenner, '.'));
    const int nachkommastellen = boost::any_cast<std::int32_t>(feld.getWert(MetaFeldSchluessel::KEY_Nachkommastellen));
    const std::string text = entferneNachkommaNullen(summe.toString(4, 0), nachkommastellen);
    return RegelStringUtils::ersetzeZeichen(text, ',', trenner);
}

} // namespace tarvikrules_27_0
