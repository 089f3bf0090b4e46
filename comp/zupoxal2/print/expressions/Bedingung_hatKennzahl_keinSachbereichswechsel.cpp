/*
 * Joins two base class tests on the current field: it has a Kennzahl, and it does not change the
 * Sachbereich.
 */
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_keinSachbereichswechsel.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/print2/Constants.h"
#include "platform/print2/FormatState.h"

#include <cstdint>
#include <string>

namespace zupo::print2 {

namespace p2 = zupoprint2;
using zupo::xal2::pluginLog;
using zupo::xal2::TraceGuard;
namespace LogLevel = zupo::xal2::LogLevel;

bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(p2::FormatState* state,
                                                             p2::FormatTemplateInstanceAbstract*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst))
        return false;
    // A field with a Kennzahl but no Sachbereich gives true, since istSachbereichswechsel()
    // answers false for it. Without a Kennzahl the second test is skipped.
    return hatKennzahl(dienst->getAktuellesFeld()) && !istSachbereichswechsel(state);
}

} // namespace zupo::print2
