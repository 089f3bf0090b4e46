/*
 * Shared helpers for the print conditions, working on the print state, its variable stores and the
 * current field. Derived conditions fetch the service or a store first and answer false when that
 * fails, so a gap in the print state is logged and does not stop the print. The field tests
 * likewise treat an empty field as "no". alsDataItemDataField() is the strict exception and
 * throws.
 */
#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/BasicIteratorAttendant.h"
#include "platform/print2/Constants.h"
#include "platform/print2/FormatState.h"
#include "platform/print2/PrintException.h"

namespace zupo::print2 {

namespace p2 = zupoprint2;
using zupo::xal2::pluginLog;
using zupo::xal2::TraceGuard;
namespace LogLevel = zupo::xal2::LogLevel;

bool Basic_Bedingung::getDataSetService(FormatState* state, DienstPtr& out) const
{
    if (getDataSetServiceFromState(state, p2::DATASET_SERVICE_ZUPODATA, out))
        return true;
    pluginLog(LogLevel::Error, "Kann Service ", p2::DATASET_SERVICE_ZUPODATA,
              " zum Zugriff auf ZUPOData nicht auffinden - Bedingung wird ignoriert");
    return false;
}

// A null state takes the same path as a missing store: error line, false, and `out` must not be
// used.
bool Basic_Bedingung::getVariables(FormatState* state, int scope, VariablenPtr& out) const
{
    if (state != nullptr && state->getVariables(out, scope))
        return true;
    pluginLog(LogLevel::Error, "Kann auf den Variablenspeciher mit Gueltigkeitsbereich ", scope,
              " nicht zugreifen - Bedingung wird ignoriert!");
    return false;
}

bool Basic_Bedingung::hatKennzahl(const FieldPtr& feld) const
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Basic_Bedingung::hatKennzahl");
    if (!feld) {
        pluginLog(LogLevel::Debug, "keine Daten vorhanden");
        return false;
    }
    if (feld->hatKennzahl()) {
        pluginLog(LogLevel::Debug, "eine kennzahl vorhanden ");
        return true;
    }
    return false;
}

// Asks hatMzi() before reading the value, so a field without an Mzi is told apart from one whose
// Mzi is not 1; both give false.
bool Basic_Bedingung::hatMZI_1(const FieldPtr& feld) const
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Basic_Bedingung::hatMZI_1");
    if (!feld) {
        pluginLog(LogLevel::Debug, "keine Daten vorhanden");
        return false;
    }
    if (!feld->hatMzi()) {
        pluginLog(LogLevel::Debug, "kein Mzi");
        return false;
    }
    if (feld->getMzi() == 1) {
        pluginLog(LogLevel::Debug, "Mzi ist 1");
        return true;
    }
    return false;
}

bool Basic_Bedingung::hatUntersachbereich(const p2::BaseIntrusivePtr<p2::DataItemDataField>& feld) const
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Basic_Bedingung::hatUntersachbereich");
    if (!feld) {
        pluginLog(LogLevel::Debug, "keine Daten vorhanden");
        return false;
    }
    if (feld->hatUntersachbereich()) {
        pluginLog(LogLevel::Debug, "hat USB");
        return true;
    }
    pluginLog(LogLevel::Debug, "hat kein USB");
    return false;
}

// False has two meanings here: the Sachbereich is the same, or it could not be determined because
// the service, the store, the field or its Sachbereich is missing. Callers that negate the result
// therefore get true in the second case as well.
bool Basic_Bedingung::istSachbereichswechsel(FormatState* state) const
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::Basic_Bedingung::istSachbereichswechsel");
    DienstPtr dienst;
    VariablenPtr global;
    if (!getDataSetService(state, dienst) || !getVariables(state, p2::SCOPE_GLOBAL, global))
        return false;
    const FieldPtr feld = dienst->getAktuellesFeld();
    if (!feld) {
        pluginLog(LogLevel::Debug, "keine Daten vorhanden");
        return false;
    }
    if (!feld->hatSachbereich()) {
        pluginLog(LogLevel::Debug, "Kein aktueller Sachbereich");
        return false;
    }
    std::string letzter;
    // With no Sachbereich remembered yet, the first field that has one counts as a change.
    if (!global->getStringVariable(p2::CONTEXT_KEY_LETZTER_SB, letzter)) {
        pluginLog(LogLevel::Debug, "Kein vorangangener Sachbereich");
        return true;
    }
    pluginLog(LogLevel::Debug, "Letzter Sachbereich ist=", letzter);
    // The remembered value is only read here, never updated, so several conditions can ask about
    // the same field and get the same answer. With "A" remembered, a field in "A" gives false and
    // one in "B" gives true.
    if (feld->getSachbereich() == letzter)
        return false;
    pluginLog(LogLevel::Debug, "Aktueller Sachbereich ist=", feld->getSachbereich());
    return true;
}

p2::BaseIntrusivePtr<p2::DataItemDataField> Basic_Bedingung::alsDataItemDataField(const FieldPtr& feld,
                                                                                  const char* quelle, int zeile)
{
    auto item = p2::intrusive_dynamic_cast<p2::DataItemDataField>(feld);
    // Reports the file and line passed by the caller, so the exception points to the condition
    // that needed the data item and not to this helper.
    if (!item)
        throw p2::IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", quelle, zeile);
    return item;
}

} // namespace zupo::print2
