/*
 * Decides from two global variables whether the case counts as sent with authentication; a missing
 * store or service gives false.
 */
#include "comp/zupoxal2/print/expressions/Bedingung_mitSendAuthVersendet.h"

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

bool Bedingung_mitSendAuthVersendet::evaluate(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Bedingung_mitSendAuthVersendet::evaluate");
    VariablenPtr global;
    DienstPtr dienst;
    if (!getVariables(state, p2::SCOPE_GLOBAL, global) || !getDataSetService(state, dienst))
        return false;
    // Only the presence of the date matters; its value is not looked at.
    if (!global->hasVariable("export.meta.datenuebermittlung.datum"))
        return false;
    std::string signiert;
    // The comparison is exact: "Ja" or "true" gives false, just like a missing variable.
    return global->getStringVariable("export.steuerfall.istSigniert", signiert) && signiert == "ja";
}

} // namespace zupo::print2
