/*
 * Answers schema requests by a linear search through the table handed to the constructor, and
 * passes on the bytes and both sizes that the matching entry's accessor delivers.
 */
#include "ust/BaseResolverService.h"

namespace zupo::xal2 {

BaseResolverService::BaseResolverService(HostKontext* hostKontext, const SchemaEintrag* tabelle, std::size_t anzahl)
    : BasePluginService(hostKontext), tabelle_(tabelle), anzahl_(anzahl)
{
}

bool BaseResolverService::getSchema(const std::string& dateiname, const unsigned char*& daten, int& entpackteGroesse,
                                    int& gepackteGroesse) const
{
    entpackteGroesse = 0;
    const std::string::size_type anfang = dateiname.compare(0, 2, "./") == 0 ? 2 : 0;
    for (std::size_t i = 0; i < anzahl_; ++i) {
        // Compares the whole rest of the name from anfang on, so "./a.xsd" finds an entry "a.xsd".
        // The first match wins.
        if (dateiname.compare(anfang, std::string::npos, tabelle_[i].dateiname) == 0) {
            daten = tabelle_[i].daten(entpackteGroesse, gepackteGroesse);
            return true;
        }
    }
    return false;
}

std::string BaseResolverService::getSchemaId() const
{
    return "NN";
}

std::string BaseResolverService::getSchemaZusatz() const
{
    return std::string();
}

} // namespace zupo::xal2
