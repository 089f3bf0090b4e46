/*
 * Keeps a running number of the fields with a Kennzahl in the global variable store, where
 * Bedingung_hatKennzahl_istErstesFeld compares it with 1.
 */
#include "comp/zupoxal2/print/UStGenericIteratorAttendant.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/print2/Constants.h"

#include <cstdint>
#include <limits>

namespace zupo::ust {

void UStGenericIteratorAttendant::beginField(zupoprint2::FormatState* state,
                                             zupoprint2::FormatTemplateInstanceField* instance,
                                             zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field)
{
    zupoprint2::BaseIntrusivePtr<zupoprint2::FormatStateVariables> global;
    if (!getVariables(state, zupoprint2::SCOPE_GLOBAL, global))
        return;
    // Runs before the counter is raised, so the base class handling still sees the number without
    // this field.
    BasicIteratorAttendant::beginField(state, instance, field);
    if (!field || !field->hatKennzahl())
        return;
    // Starting from 0 makes the first counted field number 1; fields without a Kennzahl have
    // already returned and leave the number unchanged.
    std::int32_t anzahl = 0;
    global->getIntVariable(zupoprint2::CONTEXT_KEY_FELDMITKZ_NUMMER, anzahl);
    // The count stops at the largest int rather than overflow.
    if (anzahl < std::numeric_limits<std::int32_t>::max())
        ++anzahl;
    zupo::xal2::pluginLog(zupo::xal2::LogLevel::Debug, "Setze ", zupoprint2::CONTEXT_KEY_FELDMITKZ_NUMMER,
                          " auf : ", anzahl);
    global->setIntVariable(zupoprint2::CONTEXT_KEY_FELDMITKZ_NUMMER, anzahl);
}

} // namespace zupo::ust
