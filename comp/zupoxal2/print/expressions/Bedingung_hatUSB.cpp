/*
 * Tests the current field for an Untersachbereich, insisting that it is a DataItemDataField.
 */
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB.h"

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
namespace {
// Names this condition in the exception thrown by alsDataItemDataField().
const char* const QUELLE = "comp/zupoxal2/print/expressions/Bedingung_hatUSB";
}
bool Bedingung_hatUSB::evaluate(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Bedingung_hatUSB::evaluate");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst))
        return false;
    // A missing service gives false, but an empty field or one of another type throws here, before
    // hatUntersachbereich() could answer false for it.
    const auto feld = alsDataItemDataField(dienst->getAktuellesFeld(), QUELLE, __LINE__);
    return hatUntersachbereich(feld);
}

} // namespace zupo::print2
