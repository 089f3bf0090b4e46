/*
 * Keeps the Sachbereich of the last finished field that had one in the global format variables,
 * where it outlives the field and can be read while later fields are handled.
 */
#include "comp/zupoxal2/print/ErklIteratorAttendant.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/print2/Constants.h"

namespace zupo::print2 {

void ErklIteratorAttendant::endField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField*,
                                     zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field)
{
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::ErklIteratorAttendant::endField");
    // A field without a Sachbereich leaves the earlier value standing, so a gap between two fields
    // of one Sachbereich does not reset it.
    if (!field || !field->hatSachbereich())
        return;
    zupoprint2::BaseIntrusivePtr<zupoprint2::FormatStateVariables> global;
    if (!getVariables(state, zupoprint2::SCOPE_GLOBAL, global))
        return;
    global->setStringVariable(zupoprint2::CONTEXT_KEY_LETZTER_SB, field->getSachbereich());
    zupo::xal2::pluginLog(zupo::xal2::LogLevel::Debug, "Setze >", zupoprint2::CONTEXT_KEY_LETZTER_SB, "< auf >",
                          field->getSachbereich(), "<");
}

} // namespace zupo::print2
