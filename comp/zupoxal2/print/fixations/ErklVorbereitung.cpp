/*
 * Fills the export variables of a declaration print from the case data behind the format state.
 * evaluate obtains the data set service, its print data and the declaration block, and returns
 * before writing any export if one of them is missing. It then runs the general fixation and adds
 * the declaration's own values through the export methods. Those methods share no members:
 * sources, parameter and exports all travel as arguments, so each can be called alone. Most take
 * prefixes or replacement texts from parameter and write their result to exports.
 */
#include "comp/zupoxal2/print/fixations/ErklVorbereitung.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/fixations/BaseFixation2.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/FormatState.h"
#include "util/StringUtils.h"

#include <cctype>

namespace zupo::print2 {

namespace p2 = zupoprint2;
using zupo::xal2::pluginLog;
using zupo::xal2::TraceGuard;
namespace LogLevel = zupo::xal2::LogLevel;

namespace {

const char* const LEERRAUM = " \t\r\n";
const char* const KEINE_STEUERFALLDATEN
    = "Keine Steuerfalldaten vorhanden. Besteht eine ZUPOData Anbindung? Klasse nicht funktionsfaehig!";
const char* const UNBEKANNTES_FORMAT = "Steuerfalldaten liegen in einem unbekannten Format vor";

// The result of the lookup is not passed on, so callers judge a parameter by its text alone and
// treat an empty one as not configured.
std::string parameterText(const p2::SimplyTypedMap& parameter, const std::string& name)
{
    std::string wert;
    parameter.getStringVariable(name, wert);
    return wert;
}

} // namespace

void ErklVorbereitung::evaluate(FormatState* state, std::vector<std::string> exportVariablen, SimplyTypedMap& parameter,
                                SimplyTypedMap& exports)
{
    DienstPtr dienst;
    if (!getDataSetService(state, dienst))
        return;
    const IPrintDaten* daten = dienst->getPrintDaten();
    if (daten == nullptr) {
        pluginLog(LogLevel::Error, KEINE_STEUERFALLDATEN);
        return;
    }
    // The block is fetched before the general fixation runs, so that data in another format leave
    // exports untouched. The later steps rely on it being non-null.
    const auto* block = zupo::xal2::getNutzdatenblock<zupo::xal2::XALErklDaten>(daten, UNBEKANNTES_FORMAT);
    if (block == nullptr)
        return;

    businesslogic::BaseFixation2 basis;
    // exportVariablen is moved from here and must not be read further down. This call also has to
    // precede the dereference of the case information below.
    basis.evaluate(state, std::move(exportVariablen), parameter, exports);
    basis.exportFinanzamtname(daten, exports);
    basis.exportNamenSteuerpflichtige(dienst, parameter, exports);
    basis.exportUnterfallart(block->getUnterfallart(), exports);

    // BaseFixation2::evaluate has refused a print without case information.
    const zupo::plugin2::iface::Fallinformation& fall = *daten->getFallinformation();
    // The long text is chosen when the block holds exactly "ja", or failing that when field
    // 0100076 holds "1". The field is looked up only if the block did not decide: "nein" in the
    // block with "1" in the field still gives the long text, while a missing field leaves the
    // short one.
    bool langtext = block->getRueckuebermittlungBescheid() == "ja";
    std::string wert;
    if (!langtext && getFeldwert(state, "0100076", wert))
        langtext = wert == "1";
    basis.exportUnterschriftenbereich(fall.isSigniert(), langtext, "1031_lang", "1031_kurz", "1030_lang", "1030_kurz",
                                      "1030_unterschriftlinie", parameter, exports);

    exportHerstellerID(daten, parameter, exports);
    exportSteuernummerOderOrdnungsbegriff(dienst, daten, parameter, exports);
    exports.setStringVariable("export.meta.telenummer", block->getTeleNummer());
    exports.setStringVariable("export.meta.vorgang", block->getVorgang());
    exportVeranlagungszeitraumAlsJahr(block->getZeitraum(), exports);
    exportTelefonMitwirkung(dienst, parameter, exports);
    exports.setStringVariable("export.meta.copyright", block->getCopyright());
    exportAusgabedateiname(fall, *block, exports);
}

// The class has no members, so nothing is left over from evaluate to complete or release.
void ErklVorbereitung::finalize(FormatState*)
{
}

// Checks the print data and the case information itself instead of relying on evaluate's checks.
// If either is missing it logs an error and leaves the variable unset.
void ErklVorbereitung::exportHerstellerID(const IPrintDaten* daten, SimplyTypedMap& parameter, SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::ErklVorbereitung::exportHerstellerID");
    const zupo::plugin2::iface::Fallinformation* fall = daten != nullptr ? daten->getFallinformation() : nullptr;
    if (fall == nullptr) {
        pluginLog(LogLevel::Error, "Steuerfall ist nicht gesetzt!");
        return;
    }
    const std::string id = fall->getHerstellerId();
    // An empty id is exported as one blank without the prefix, so that no prefix is printed with
    // nothing behind it. Otherwise prefix "H-" and id "123" give "H-123".
    exports.setStringVariable("export.schluesselbereich.herstellerid",
                              id.empty() ? std::string(" ")
                                         : parameterText(parameter, "schluesselbereich.prefixFuerSteuerIds") + id);
}

// The result tells only whether a declaration block was found. With a type other than "S" or "O"
// an error is logged, none of the three variables is written and the result is still true.
// evaluate ignores the result.
bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(DienstPtr, const IPrintDaten* daten,
                                                             SimplyTypedMap& parameter, SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff");
    const auto* block = zupo::xal2::getNutzdatenblock<zupo::xal2::XALErklDaten>(daten, UNBEKANNTES_FORMAT);
    if (block == nullptr)
        return false;
    const std::string art = block->getOrdNrArt();
    if (art == "S") {
        // Without a conversion the number is printed as the data hold it.
        const zupo::plugin2::iface::FinanzamtsdatenService* service = daten->getFinanzamtsdatenService();
        std::string text;
        // A result of 0 means the conversion succeeded. Otherwise text is set again from the
        // block, which also discards whatever the failed call may have left in it.
        if (service == nullptr || service->konvertiereSteuernummer(block->getStNr(), text) != 0) {
            pluginLog(LogLevel::Error, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
            text = block->getStNr();
        }
        // The number is trimmed before the prefix is added, so a blank at the end of the prefix
        // survives: "Nr. " and " 12/345 " give "Nr. 12/345".
        const std::string wert = parameterText(parameter, "prefix.steuernummer") + zupo::util::trim(text, LEERRAUM);
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1", wert);
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", wert);
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", wert);
    } else if (art == "O") {
        const std::string prefix = parameterText(parameter, "prefix.ordnungsbegriff");
        // The configured text replaces the block's value on the first page only. With prefix "O:
        // ", text "siehe Anlage" and value "77", page one shows "O: siehe Anlage" and the
        // following pages "O: 77".
        const std::string ersteSeite = parameterText(parameter, "ordnungsbegriff.text.stb_erste_seite_druck");
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1",
                                  prefix + (ersteSeite.empty() ? block->getStNr() : ersteSeite));
        // This variant carries the number only for type "S"; here it is set to a blank so that it
        // is defined in both cases.
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", " ");
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", prefix + block->getStNr());
    } else {
        pluginLog(LogLevel::Error, "Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!");
    }
    return true;
}

// The variable stays unset when the parameter names no field, when there is no service or when the
// service does not find the field. All three cases end in the same debug message.
void ErklVorbereitung::exportTelefonMitwirkung(DienstPtr dienst, SimplyTypedMap& parameter, SimplyTypedMap& exports)
{
    std::string id;
    const bool hatId = parameter.getStringVariable("mitwirkung.telefon.feldid", id);
    // The order of the conditions matters: dienst is tested before it is dereferenced.
    const p2::BaseIntrusivePtr<p2::DataField> feld = hatId && dienst ? dienst->findField(id) : nullptr;
    if (!feld) {
        pluginLog(LogLevel::Debug, "Daten für das Feld ", id,
                  " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
        return;
    }
    const std::string& wert = feld->getWert();
    const std::string prefix = parameterText(parameter, "mitwirkung.telefon.prefixWennNumerisch");
    // The prefix is added only to a value that is an integer as a whole. Prefix "0" and value
    // "301234" give "0301234", while "030/1234" is exported as entered.
    exports.setStringVariable("export.mitwirkung.aufbereiteteTelefonNr",
                              !prefix.empty() && zupo::util::isInteger(wert) ? prefix + wert : wert);
}

void ErklVorbereitung::exportVeranlagungszeitraumAlsJahr(const std::string& zeitraum, SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::ErklVorbereitung::exportVeranlagungszeitraumAlsJahr");
    exports.setStringVariable("export.meta.veranlagungszeitraum", zeitraum);
    // The short form needs exactly four digits: "2021" gives "21", whereas "2021/1" or an empty
    // period gives an empty short form. The full period is exported in either case.
    bool vierZiffern = zeitraum.size() == 4;
    // The cast is required because std::isdigit is undefined for negative values, which a plain
    // char can hold for characters outside ASCII.
    for (const char c : zeitraum)
        vierZiffern = vierZiffern && std::isdigit(static_cast<unsigned char>(c)) != 0;
    exports.setStringVariable("export.meta.veranlagungszeitraum.kurzform",
                              vierZiffern ? zeitraum.substr(2, 2) : std::string());
}

void ErklVorbereitung::exportAusgabedateiname(const zupo::plugin2::iface::Fallinformation& fall,
                                              const zupo::xal2::XALErklDaten& block, SimplyTypedMap& exports)
{
    // Builds the name part by appending each id that is present together with its separator, so an
    // absent id leaves no double underscore. "123" with ids "A" and "B" gives "123_A_B"; without
    // the first id it gives "123_B".
    std::string namen = block.getStNr();
    if (!block.getID().empty())
        namen += "_" + block.getID();
    if (!block.getIDEhefrau().empty())
        namen += "_" + block.getIDEhefrau();
    businesslogic::BaseFixation2().exportAusgabedateiname(fall, block.getZeitraum(), namen, exports);
}

// Fetches the service from the state on each call, so it does not depend on evaluate having run.
// The value is copied to wert while feld still holds its reference to the field.
bool ErklVorbereitung::getFeldwert(FormatState* state, const std::string& feldId, std::string& wert)
{
    DienstPtr dienst;
    if (!getDataSetService(state, dienst))
        return false;
    const p2::BaseIntrusivePtr<p2::DataField> feld = dienst->findField(feldId);
    if (!feld)
        return false;
    wert = feld->getWert();
    return true;
}

} // namespace zupo::print2
