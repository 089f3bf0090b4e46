/*
 * Combines the global counter of fields with a Kennzahl with a test of the current field.
 */
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_istErstesFeld.h"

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

bool Bedingung_hatKennzahl_istErstesFeld::evaluate(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Bedingung_hatKennzahl_istErstesFeld::evaluate");
    VariablenPtr global;
    DienstPtr dienst;
    if (!getVariables(state, p2::SCOPE_GLOBAL, global) || !getDataSetService(state, dienst))
        return false;
    std::int32_t nummer = 0;
    if (!global->getIntVariable(p2::CONTEXT_KEY_FELDMITKZ_NUMMER, nummer))
        return false;
    // The counter has to be raised for the current field before this runs. It stays at 1 while
    // later fields without a Kennzahl are printed, so the number alone is not enough and the field
    // itself is tested too.
    return nummer == 1 && hatKennzahl(dienst->getAktuellesFeld());
}

} // namespace zupo::print2
