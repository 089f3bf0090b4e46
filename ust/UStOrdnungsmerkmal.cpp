/*
 * Composes the key of a new case by joining four pieces without separators. Empty input is logged
 * but does not stop the build. The TeleNummer must already be in the data, which
 * UStProcessingSteps arranges by adding AnreichernTeleNummer ahead of the step that uses this
 * class.
 */
#include "ust/UStOrdnungsmerkmal.h"

#include "comp/zupoxal2/data/HostHelfer.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/log/PluginLogger.h"

namespace zupo::ust {

using namespace zupo::xal2;

UStOrdnungsmerkmal::UStOrdnungsmerkmal(const tarvikrules_27_0::IMetaDatenartVZApp& meta,
                                       zupo::util::RandomGenerator& zufall)
    : meta_(meta), zufall_(zufall)
{
}

std::string UStOrdnungsmerkmal::build(const zupo::plugin2::iface::Fallinformation&, const XALErklDaten& daten,
                                      const VerarbeitungsKontext&)
{
    pluginLog(LogLevel::Info, "Neuaufnahme einer Erklaerungssteuer");

    const std::string& empfaenger = daten.getEmpfaenger();
    if (empfaenger.empty())
        pluginLog(LogLevel::Error, "Ordnungsmerkmal: Kein Empfaenger angegeben");

    const std::string name = daten.getWert(XALIdentifier(lookupPfadName("3000901", meta_)));
    if (name.empty())
        pluginLog(LogLevel::Error, "Ordnungsmerkmal: Name des Unternehmers nicht angegeben");

    std::string plz = daten.getWert(XALIdentifier(lookupPfadName("3001201", meta_)));
    if (plz.empty())
        pluginLog(LogLevel::Error, "Ordnungsmerkmal: Postleitzahl nicht angegeben");

    // The last two digits of the postcode in their order; a random digit for each one missing.
    std::string ziffern;
    // Works from the end: "04109" gives 9 and is cut to "0410", which gives 0; that goes in front,
    // so the result is "09". Erasing from the digit onwards also drops trailing letters and keeps
    // the digit from being found twice.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        const std::string::size_type stelle = plz.find_last_of("0123456789");
        if (stelle != std::string::npos) {
            ziffern.insert(ziffern.begin(), plz[stelle]);
            plz.erase(stelle);
        } else {
            // Appended, not put in front, so a single real digit stays first: "7" becomes 7
            // followed by a random number.
            ziffern += std::to_string(zufall_.getRandomNumber(0, 10));
        }
    }

    const std::string& teleNummer = daten.getTeleNummer();
    if (teleNummer.empty())
        pluginLog(LogLevel::Error, "Ordnungsmerkmal: Telenummer wurde nicht generiert");

    // Empfaenger and TeleNummer are not padded, so an empty one shortens the key.
    return empfaenger + reduziereAufKonsonanten(name, 4) + ziffern + teleNummer;
}

} // namespace zupo::ust
