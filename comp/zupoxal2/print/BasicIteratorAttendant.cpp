/*
 * Passes each print position to the page description through the state's local variable store. The
 * begin callbacks for printout, sub-area and row write their numbers, and those for block and row
 * group also arm a flag for the spacing. beginField consumes that flag at the next field, then
 * stores the field's value and its codes. The value comes from formatFieldValue, which gathers the
 * year, the state and the print data into a context for the formatter. A missing store ends a
 * callback early with a log line, while a missing data-set service only leaves the context without
 * print data.
 */
#include "comp/zupoxal2/print/BasicIteratorAttendant.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/formatter/Formatter.h"
#include "platform/print2/Constants.h"

namespace zupo::print2 {

namespace {

using zupo::xal2::pluginLog;
using zupo::xal2::TraceGuard;
using zupo::xal2::LogLevel::Debug;
using zupo::xal2::LogLevel::Error;
using zupoprint2::BaseIntrusivePtr;
using zupoprint2::FormatStateVariables;

constexpr char VAR_ABSTAND_SETZEN[] = "setzeAbstandVorErstemFeld";
constexpr char VAR_ZEILENABSTAND_ERSTES_FELD[] = "layout.pdf.zeilenabstand.erstesFeldImBlock";
// Held as text because the spacing is read and written as a string variable.
constexpr char ABSTAND_VORGABE[] = "5";
constexpr char KEIN_LOKALER_SPEICHER[] = "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";

// The local store straight from the state, or none.
BaseIntrusivePtr<FormatStateVariables> lokalerSpeicher(zupoprint2::FormatState* state)
{
    // Stays empty for a null state. The answer of getVariables is ignored, since callers test the
    // pointer itself and log their own message.
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (state)
        state->getVariables(lokal, zupoprint2::SCOPE_LOCAL);
    return lokal;
}

} // namespace

bool getDataSetServiceFromState(zupoprint2::FormatState* state, const std::string& serviceName,
                                BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>& out)
{
    if (!state)
        return false;
    BaseIntrusivePtr<zupoprint2::AbstractService> service = state->getService(serviceName);
    if (!service)
        return false;
    out = zupoprint2::intrusive_dynamic_cast<zupoprint2::DataSetServiceZUPODataImpl>(service);
    return static_cast<bool>(out);
}

bool BasicIteratorAttendant::getDataSetService(zupoprint2::FormatState* state,
                                               BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>& out) const
{
    if (getDataSetServiceFromState(state, zupoprint2::DATASET_SERVICE_ZUPODATA, out))
        return true;
    pluginLog(Error, "Kann Service ", zupoprint2::DATASET_SERVICE_ZUPODATA,
              " zum Zugriff auf ZUPOData nicht auffinden - wird ignoriert");
    return false;
}

bool BasicIteratorAttendant::getVariables(zupoprint2::FormatState* state, int scope,
                                          BaseIntrusivePtr<FormatStateVariables>& out) const
{
    // A true answer with an empty pointer counts as failure too, so callers may dereference `out`
    // whenever this returns true.
    if (state && state->getVariables(out, scope) && out)
        return true;
    pluginLog(Error, "Kann auf den Variablenspeciher mit Gueltigkeitsbereich ", scope,
              " nicht zugreifen - wird ignoriert!");
    return false;
}

std::string BasicIteratorAttendant::getVeranlagungszeitraum(zupoprint2::FormatState* state) const
{
    BaseIntrusivePtr<FormatStateVariables> lokal;
    std::string jahr;
    // Without a local store the year stays empty; getVariables has then already logged the reason.
    if (getVariables(state, zupoprint2::SCOPE_LOCAL, lokal))
        lokal->getStringVariable("export.meta.veranlagungszeitraum", jahr);
    return jahr;
}

void BasicIteratorAttendant::setzeAbstandVorErstemFeld(FormatStateVariables& store) const
{
    // 1 means armed. beginField acts on exactly this value and sets it back to 0, so arming twice
    // before a field has the same effect as arming once.
    store.setIntVariable(VAR_ABSTAND_SETZEN, 1);
}

void BasicIteratorAttendant::beginBlock(zupoprint2::FormatState* state,
                                        zupoprint2::FormatTemplateInstanceGroupAbstract*)
{
    TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::beginBlock");
    // Uses the silent lookup rather than getVariables, so that a missing store leaves just the one
    // abort message in the log.
    BaseIntrusivePtr<FormatStateVariables> lokal = lokalerSpeicher(state);
    if (!lokal) {
        pluginLog(Error, KEIN_LOKALER_SPEICHER);
        return;
    }
    setzeAbstandVorErstemFeld(*lokal);
}

void BasicIteratorAttendant::beginMultiBlock(zupoprint2::FormatState* state,
                                             zupoprint2::FormatTemplateInstanceGroupAbstract*, std::int32_t row)
{
    TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::beginMultiBlock");
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (!getVariables(state, zupoprint2::SCOPE_LOCAL, lokal))
        return;
    // The row number is stored as decimal text. The flag is armed for each row group, so the first
    // field of row 2 gets its spacing just like that of row 1.
    lokal->setStringVariable("mzibereich.aktuellerMZI", std::to_string(row));
    setzeAbstandVorErstemFeld(*lokal);
}

void BasicIteratorAttendant::beginSubArea(zupoprint2::FormatState* state,
                                          zupoprint2::FormatTemplateInstanceGroupAbstract*, std::int32_t area)
{
    TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::beginSubArea");
    BaseIntrusivePtr<FormatStateVariables> lokal;
    // The spacing flag is left alone here: a new sub-area does not by itself set the next field
    // apart.
    if (getVariables(state, zupoprint2::SCOPE_LOCAL, lokal))
        lokal->setStringVariable("untersachbereich.aktuellerUSB", std::to_string(area));
}

void BasicIteratorAttendant::beginPrintout(zupoprint2::FormatState* state,
                                           zupoprint2::FormatTemplateInstanceGroupAbstract* group, std::uint32_t number)
{
    TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::beginPrintout");
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (!getVariables(state, zupoprint2::SCOPE_LOCAL, lokal))
        return;
    // Written before the template is looked at, so the number is stored even for a group that
    // leaves "vordruck.name" as it was.
    lokal->setStringVariable("vordrucknr", std::to_string(number));
    // A group without template has no form name to give.
    if (group && group->getTemplate())
        lokal->setStringVariable("vordruck.name", group->getTemplate()->getDescription()->getName());
}

// The order matters: the spacing flag is consumed first, then the value is formatted and stored,
// and last come the Kennzahl entries, which need the text from that same formatting call. A null
// field returns before the flag is read, so the spacing stays armed for the next real field.
void BasicIteratorAttendant::beginField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField*,
                                        BaseIntrusivePtr<zupoprint2::DataField> field)
{
    TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::beginField");
    BaseIntrusivePtr<FormatStateVariables> lokal = lokalerSpeicher(state);
    if (!lokal) {
        pluginLog(Error, KEIN_LOKALER_SPEICHER);
        return;
    }
    if (!field)
        return;
    const std::string& id = field->getId();
    pluginLog(Debug, "Befuellung des Contexts mit Context-ID=", lokal->getContextId(),
              "mit Werten aus Feld mit Kennung = ", id);

    std::int32_t abstandSetzen = 0;
    // After beginBlock the flag is 1, so the first field stores the spacing and resets the flag;
    // the second field reads 0 and skips this branch. A flag that was never set skips it as well.
    if (lokal->getIntVariable(VAR_ABSTAND_SETZEN, abstandSetzen) && abstandSetzen == 1) {
        // Preset before the lookup: the "5" stands only as long as a failed lookup leaves the
        // string untouched.
        std::string abstand = ABSTAND_VORGABE;
        if (!lokal->getStringVariable(VAR_ZEILENABSTAND_ERSTES_FELD, abstand))
            pluginLog(Debug, "Abstandswert nicht als Variable '", VAR_ZEILENABSTAND_ERSTES_FELD,
                      "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: ", ABSTAND_VORGABE);
        lokal->setStringVariable(zupoprint2::ZUPOPRINT2_VAR_PLATZ_DAVOR, abstand);
        // The state cannot be null here, because lokalerSpeicher hands out a store only for a
        // non-null state. Without this reset, the following fields of the block would be spaced
        // like the first one.
        BaseIntrusivePtr<FormatStateVariables> erneut = state->getVariablesByScope(zupoprint2::SCOPE_LOCAL);
        if (erneut)
            erneut->setIntVariable(VAR_ABSTAND_SETZEN, 0);
    }

    // Set for every field, whether or not it has a Sachbereich.
    lokal->setStringVariable(zupoprint2::PRINT_OUTPUT_VAR_FIELD_SBKEY, "99");
    if (field->hatSachbereich()) {
        lokal->setStringVariable(zupoprint2::PRINT_OUTPUT_VAR_FIELD_SB, field->getSachbereich());
        pluginLog(Debug, "\t", zupoprint2::PRINT_OUTPUT_VAR_FIELD_SB, "\t:\t", field->getSachbereich());
    } else {
        pluginLog(Debug, "Kein Sachbereich fuer Feld mit ID=", id, " gesetzt");
    }

    std::string formatiert;
    std::string kennzahlText;
    // A virtual call, so a derived attendant can replace the formatting and keep the rest of this
    // method. Both strings start empty and stay so if an override fills neither.
    formatFieldValue(state, field, formatiert, kennzahlText);
    lokal->setStringVariable(zupoprint2::PRINT_OUTPUT_VAR_FIELD_VALUE, formatiert);

    // Number and text are stored as a pair; a Kennzahl text that the formatter produced for a
    // field without Kennzahl is dropped.
    if (field->hatKennzahl()) {
        lokal->setStringVariable(zupoprint2::PRINT_OUTPUT_VAR_FIELD_KZ, field->getKennzahl());
        pluginLog(Debug, "\t", zupoprint2::PRINT_OUTPUT_VAR_FIELD_KZ, "\t:\t", field->getKennzahl());
        lokal->setStringVariable(zupoprint2::PRINT_OUTPUT_VAR_FIELD_KZVALUE, kennzahlText);
    } else {
        pluginLog(Debug, "Keine Kennzahl fuer Feld mit ID=", id, " gesetzt");
    }
}

void BasicIteratorAttendant::formatFieldValue(zupoprint2::FormatState* state,
                                              BaseIntrusivePtr<zupoprint2::DataField> field, std::string& formatted,
                                              std::string& kennzahlText)
{
    namespace fmt = zupo::print2::businesslogic::formatter;
    // Both output strings keep the caller's content in this case.
    if (!field)
        return;
    std::string formatName = field->getFeldformat();
    // The format name alone selects the formatter; everything else it may need travels in the
    // context.
    fmt::Formatter* formatter = fmt::getFormatter(formatName);

    // The context is given a raw pointer; the by-value `field` parameter keeps the object alive
    // until formatting is done.
    fmt::FieldContext kontext(field.get());
    kontext.setVeranlagungszeitraum(getVeranlagungszeitraum(state));
    kontext.setState(state);
    // Declared outside the condition so that the service is still held while the formatter works
    // with the print data obtained from it.
    BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl> service;
    if (getDataSetService(state, service))
        kontext.setPrintDaten(service->getPrintDaten());
    else
        pluginLog(Error, "DataSetService nicht gefunden - wird ignoriert");

    // The main text comes back as the result, the Kennzahl text through the pointer.
    formatted = formatter->format(kontext, &kennzahlText);
}

} // namespace zupo::print2
