/*
 * Passes the data set service's current field to the base class test for Mzi 1.
 */
#include "comp/zupoxal2/print/expressions/Bedingung_hatMZI_1.h"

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

bool Bedingung_hatMZI_1::evaluate(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Bedingung_hatMZI_1::evaluate");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst))
        return false;
    // An empty current field needs no check here, as hatMZI_1() answers false for it; a missing
    // service has already returned false above.
    return hatMZI_1(dienst->getAktuellesFeld());
}

} // namespace zupo::print2
