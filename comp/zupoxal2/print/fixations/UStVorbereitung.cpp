/*
 * Produces the exports of a VAT print by running the complete declaration fixation and adding
 * variables of its own. evaluate first makes sure that service, print data and declaration block
 * exist, then delegates, and afterwards exports the signature date, the Mitwirkung fields and,
 * under further conditions, the adviser line. The delegated run has to come first, because the
 * later steps dereference the case information without testing it.
 */
#include "comp/zupoxal2/print/fixations/UStVorbereitung.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/fixations/ErklVorbereitung.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/plugin2/IPrintDatenIterator.h"
#include "platform/print2/FormatState.h"
#include "util/Conversion.h"
#include "util/StringUtils.h"

#include <memory>

namespace zupo::ust {

namespace p2 = zupoprint2;
using zupo::xal2::pluginLog;
using zupo::xal2::TraceGuard;
namespace LogLevel = zupo::xal2::LogLevel;

void UStVorbereitung::evaluate(p2::FormatState* state, std::vector<std::string> exportVariablen,
                               p2::SimplyTypedMap& parameter, p2::SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::ust::UStVorbereitung::evaluate");
    p2::BaseIntrusivePtr<p2::DataSetServiceZUPODataImpl> dienst;
    if (!getDataSetService(state, dienst))
        return;
    const zupo::plugin2::iface::IPrintDaten* daten = dienst->getPrintDaten();
    if (daten == nullptr) {
        pluginLog(LogLevel::Error,
                  "Keine Steuerfalldaten vorhanden. Besteht eine ZUPOData Anbindung? Klasse nicht funktionsfaehig!");
        return;
    }
    // The preconditions are checked here as well because the delegated evaluate returns nothing:
    // if it gave up early, this method could not tell. The block is also needed below for the
    // period.
    const auto* block = zupo::xal2::getNutzdatenblock<zupo::xal2::XALErklDaten>(
        daten, "Nutzdaten liegen in einem unerwarteten Format vor");
    if (block == nullptr)
        return;

    zupo::print2::ErklVorbereitung().evaluate(state, std::move(exportVariablen), parameter, exports);

    // Only an integer period can be compared with a year; any other leaves the adviser line out.
    const std::string zeitraum = block->getZeitraum();
    const bool jahrBekannt = zupo::util::isInteger(zeitraum);
    // A year of 0 stands for a period that is no integer.
    const std::int32_t jahr = jahrBekannt ? zupo::util::toInt(zupo::util::trim(zeitraum, " \t\r\n"), 0) : 0;

    // The Erklaerung's evaluate has refused a print without case information.
    if (!daten->getFallinformation()->isSigniert())
        exportDataField(state, "3002901", exports, "export.unterschriftendatum", true, "");
    static const char* const MITWIRKUNG[][2]
        = {{"3002501", "export.mitwirkung.nachname"},        {"3002502", "export.mitwirkung.vorname"},
           {"3002503", "export.mitwirkung.strasse"},         {"3002504", "export.mitwirkung.ort"},
           {"3002506", "export.mitwirkung.mandantennummer"}, {"3002508", "export.mitwirkung.freitext"},
           {"3002509", "export.mitwirkung.bearbeiterk"}};
    // Each pair holds the field id and the export variable that receives its value, so a further
    // field needs only another entry in the table.
    for (const auto& feld : MITWIRKUNG)
        exportDataField(state, feld[0], exports, feld[1], true, "");

    std::string pfad;
    // The adviser line needs a period of 2016 or later and a field 3002602 whose value is exactly
    // "1". getPfadName must run before findFeld, since it supplies the path that is searched; the
    // iterator is tested for null and validity before its value is read.
    if (jahrBekannt && jahr > 2015 && daten->getPfadName("3002602", pfad)) {
        std::shared_ptr<zupo::plugin2::iface::IPrintDatenIterator> it;
        if (daten->findFeld(pfad, it) && it && it->isValid() && it->getWert() == "1") {
            std::string berater;
            // The lookup result is ignored, so the variable is exported even if the parameter is
            // empty.
            parameter.getStringVariable("mitwirkung.berater", berater);
            exports.setStringVariable("export.mitwirkung.berater", berater);
        }
    }
}

void UStVorbereitung::finalize(p2::FormatState*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::ust::UStVorbereitung::finalize");
}

} // namespace zupo::ust
