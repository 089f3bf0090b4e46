/*
 * Decides from global variables whether a print is not meant for the FA. The checks run in a fixed
 * order and the first decisive one wins: operating mode, then print mode, then signature.
 */
#include "comp/zupoxal2/print/expressions/Bedingung_nichtFuerFABestimmt.h"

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

bool Bedingung_nichtFuerFABestimmt::evaluate(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Bedingung_nichtFuerFABestimmt::evaluate");
    VariablenPtr global;
    DienstPtr dienst;
    if (!getVariables(state, p2::SCOPE_GLOBAL, global) || !getDataSetService(state, dienst))
        return false;
    std::string betriebsmodus;
    const bool hatModus = global->getStringVariable("export.zupoprint.betriebsmodus", betriebsmodus);
    // A missing or "unbekannt" mode is only logged, and the later checks decide. "server" ends
    // with false at once, even for a signed case or a print that is not live.
    if (!hatModus || betriebsmodus == "unbekannt")
        pluginLog(LogLevel::Error, "Es liegt keine Information ueber den Betriebsmodus vor - wird ignoriert bzw. es "
                                   "wird davon ausgegangen, dass fuer FA bestimmt ist");
    else if (betriebsmodus == "server")
        return false;
    std::int32_t druckmodus = 0;
    // A print mode that is set and not live gives true whatever the signature; an unset one falls
    // through to the signature.
    if (global->getIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, druckmodus) && druckmodus != p2::PRINT_MODE_LIVE)
        return true;
    std::string signiert;
    if (!global->getStringVariable("export.steuerfall.istSigniert", signiert)) {
        pluginLog(LogLevel::Error, "Es liegt keine Information vor, ob der Steuerfall signiert ist - wird ignoriert "
                                   "bzw. es wird davon ausgegangen, dass fuer FA bestimmt ist");
        return false;
    }
    // Reached for live prints or an unset print mode: exactly "ja" gives true, any other value
    // false.
    return signiert == "ja";
}

} // namespace zupo::print2
