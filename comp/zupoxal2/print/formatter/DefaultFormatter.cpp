/*
 * Provides the formatters that pass a field's value through or replace it with a readable form.
 * The base format copies the value to both texts; the predefined and enumeration formatters call
 * it first and then change only the printed text, so the Kennzahl column keeps the raw value. They
 * keep no state and read everything from the context, whose field must not be null.
 */
#include "comp/zupoxal2/print/formatter/DefaultFormatter.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/Constants.h"
#include "platform/print2/DataField.h"
#include "platform/print2/FormatState.h"

namespace zupo::print2::businesslogic::formatter {

std::string DefaultFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    const std::string& wert = context.getField()->getWert();
    if (kennzahlText)
        *kennzahlText = wert;
    return wert;
}

std::string JaNeinFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    const zupoprint2::DataField& feld = *context.getField();
    std::string text = feld.getWert();
    // The full id is compared, so a "true" in another field prints as "true".
    if (feld.getId() == "/ZMDO/Allgemeine_Daten/widerruf" || feld.getId() == "/ZMDO/Allgemeine_Daten/anzeige") {
        if (text == "true")
            text = "Ja";
        else if (text == "false")
            text = "Nein";
    }
    if (kennzahlText)
        *kennzahlText = text;
    return text;
}

std::string VordefiniertFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    const zupoprint2::DataField& feld = *context.getField();
    const std::string& typ = feld.getVordefinierterTyp();
    // Cleared first so that the return for a missing type does not leave the caller's earlier text
    // in place.
    if (kennzahlText)
        kennzahlText->clear();
    if (typ.empty()) {
        zupo::xal2::pluginLog(zupo::xal2::LogLevel::Error,
                              "Illegales Feldformat für VordefiniertFormatter: ", feld.getId());
        return feld.getWert();
    }
    // "24.12.21" prints unchanged and gives the Kennzahl text "241221".
    if (typ == "DATUM_MMJJ" || typ == "DATUM_TTMMJJ") {
        if (kennzahlText)
            *kennzahlText = nurZiffern(feld.getWert());
        return feld.getWert();
    }
    std::string text = DefaultFormatter::format(context, kennzahlText);
    if (typ == "Steuernummer" && context.getPrintDaten()) {
        const zupo::plugin2::iface::FinanzamtsdatenService* service
            = context.getPrintDaten()->getFinanzamtsdatenService();
        std::string konvertiert;
        // If there is no service or the conversion fails, text keeps the raw value, so the number
        // is still printed.
        if (service && service->konvertiereSteuernummer(feld.getWert(), konvertiert) == 0)
            text = konvertiert;
    }
    return text;
}

std::string EnumerationFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    // The key has to reach kennzahlText here, before text may be replaced by the display text.
    std::string text = DefaultFormatter::format(context, kennzahlText);
    zupoprint2::BaseIntrusivePtr<zupoprint2::FormatStateVariables> lokal;
    // Only the presence of the variable counts; its value is not read, so even an empty one
    // switches to the display text. Each pointer is tested before it is used, and without state,
    // local variables or print data the key is printed.
    if (context.getState() && context.getState()->getVariables(lokal, zupoprint2::SCOPE_LOCAL) && lokal
        && lokal->hasVariable("oberflaechenwertDrucken") && context.getPrintDaten())
        text = context.getPrintDaten()->getOberflaechenwert(context.getField()->getId(), text);
    return text;
}

} // namespace zupo::print2::businesslogic::formatter
