/*
 * Fills the print variables of a tax return printout from the tax case, the data fields and the
 * template parameters. evaluate fetches the data-set service, the print data and the global
 * variable store, stops with an exception if one is missing, and then runs its exports in a fixed
 * order. Signed state and operating mode go into the global store, where the first value written
 * stays; the other results go into the exports map. The sender, signature, name, period, file name
 * and tax office exports are not run by evaluate and must be called separately. Data fields are
 * mostly read through feldwert, which leaves its output untouched when a field is missing, and
 * several fallbacks depend on that.
 */
#include "comp/zupoxal2/print/fixations/BaseFixation2.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/Finanzamtsdaten.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/Constants.h"
#include "platform/print2/FormatState.h"
#include "platform/print2/PrintException.h"
#include "util/Conversion.h"
#include "util/DateTime.h"
#include "util/StringUtils.h"

#include <boost/lexical_cast.hpp>

#include <cctype>

namespace zupo::print2::businesslogic {

namespace p2 = zupoprint2;
using zupo::xal2::pluginLog;
using zupo::xal2::TraceGuard;
namespace LogLevel = zupo::xal2::LogLevel;

namespace {

// Passed with __LINE__ to each PrintException thrown here, so a message can be traced to its
// place.
const char* const QUELLE = "comp/zupoxal2/print/fixations/BaseFixation2";
// The characters trimmed from the ends of composed names and addresses; blanks inside the text
// stay.
const char* const LEERRAUM = " \t\r\n";
// Both the result of exportOperatingMode and its guard: once the global store has this variable,
// later calls return without changing it.
const char* const VAR_BETRIEBSMODUS_EXPORT = "export.zupoprint.betriebsmodus";
const char* const VAR_IST_SIGNIERT = "export.steuerfall.istSigniert";
const char* const PRODUKTVERSION = "25, 2, 4, 0";

// The result of the lookup is dropped, so callers cannot tell a missing parameter from an empty
// one. Where that difference matters, as for the list in exportFeldVariablen, getStringVariable is
// asked directly.
std::string parameterText(const p2::SimplyTypedMap& parameter, const std::string& name)
{
    std::string wert;
    parameter.getStringVariable(name, wert);
    return wert;
}

// The value of a field given by id, when the id is not empty and the field exists.
bool feldwert(const BaseFixation2::DienstPtr& dienst, const std::string& id, std::string& wert)
{
    // Sender forms and name parameters may leave ids empty; such an id counts as a missing field
    // and the service is not asked.
    if (id.empty())
        return false;
    const p2::BaseIntrusivePtr<p2::DataField> feld = dienst->findField(id);
    if (!feld)
        return false;
    // Presence decides, not content: a field that exists with an empty value returns true and
    // overwrites wert with an empty text. On false wert keeps what it held, so a caller that
    // reuses one variable must check the result before using it.
    wert = feld->getWert();
    return true;
}

// Number 2 with ".name" gives "export.absender.2.name". The number keeps several sender blocks of
// one printout apart.
std::string absenderVariable(std::int32_t nummer, const char* endung)
{
    return "export.absender." + zupo::util::toString(nummer) + endung;
}

} // namespace

// The keys are the month codes 1 to 12 that exportiereAnmeldezeitraumMonatQuartalJahr looks up;
// derived classes can read the same table through getMonate.
BaseFixation2::BaseFixation2()
    : monate_{{1, "Januar"}, {2, "Februar"}, {3, "März"},      {4, "April"},    {5, "Mai"},       {6, "Juni"},
              {7, "Juli"},   {8, "August"},  {9, "September"}, {10, "Oktober"}, {11, "November"}, {12, "Dezember"}}
{
}

BaseFixation2::~BaseFixation2() = default;

// The exports return nothing that is checked here, so a failure either throws and ends the whole
// run or is logged and skipped. The list of export variables is not used.
void BaseFixation2::evaluate(FormatState* state, std::vector<std::string>, SimplyTypedMap& parameter,
                             SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::evaluate");
    DienstPtr dienst;
    // The three lookups build on each other: the service yields the print data, and the exports
    // below dereference the service and the global store without testing them again.
    if (!getDataSetService(state, dienst))
        throw p2::PrintException("DataSetService nicht vorhanden - BaseFixation wird abgebrochen", QUELLE, __LINE__);
    IPrintDaten* daten = dienst->getPrintDaten();
    if (daten == nullptr)
        throw p2::PrintException("Keine Steuerfalldaten vorhanden. Besteht eine ZUPOData Anbindung? Klasse nicht "
                                 "funktionsfaehig - BaseFixation wird abgebrochen",
                                 QUELLE, __LINE__);
    p2::BaseIntrusivePtr<FormatStateVariables> global;
    if (!getVariables(state, p2::SCOPE_GLOBAL, global))
        throw p2::PrintException("Keine globalen Variablen gefunden - BaseFixation wird abgebrochen", QUELLE, __LINE__);

    // Comes first because it throws when the print data has no Fallinformation, before anything
    // has been exported. It is virtual, so an override may let that case pass; the later uses of
    // fall therefore still test for null.
    exportIstSigniert(*global, daten);
    exportTestfall(dienst, exports);
    exportOperatingMode(state, *global);
    exportFusszeile(daten, *global, parameter, exports);
    const Fallinformation* fall = daten->getFallinformation();
    exportHashcode(fall != nullptr ? fall->getHashcode() : std::string(), exports);
    exportUebermittlungszeitpunkt(daten, exports);
    // Two lists with the same handling: the ids of the first are exported as required fields,
    // those of the second as optional ones. Either list may be missing.
    exportFeldVariablen(state, parameter, exports, "feldvariablen.feldids", false);
    exportFeldVariablen(state, parameter, exports, "feldvariablen.feldids.optional", true);
    exportDebugVariables(state, exports, "ZupoPrintDebugVariable");

    // A print without a print mode counts as undetermined.
    std::int32_t druckmodus = p2::PRINT_MODE_UNDETERMINED;
    global->getIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, druckmodus);
    exportDruckmodus(druckmodus, exports);

    exports.setStringVariable("export.ist_erste_seite_druck", fall != nullptr && fall->isErsteSeiteDruck() ? "1" : "0");
    exports.setStringVariable("export.meta.copyright", "");
}

// evaluate keeps no state in the object between calls, so there is nothing to complete or release
// here.
void BaseFixation2::finalize(FormatState*)
{
}

bool BaseFixation2::exportSteuernummer(const FinanzamtsdatenService& service, const std::string& steuernummer,
                                       SimplyTypedMap& parameter, SimplyTypedMap& exports, const std::string& varName)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportSteuernummer");
    std::string konvertiert;
    // Zero means success. With any other result konvertiert is not used and the variable stays
    // unset, so the caller has to look at the return value.
    if (service.konvertiereSteuernummer(steuernummer, konvertiert) != 0) {
        pluginLog(LogLevel::Error, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
        return false;
    }
    exports.setStringVariable(varName, parameterText(parameter, "prefix.steuernummer") + konvertiert);
    return true;
}

// Reads each field under feldPrefix + suffix. The sender kind picks the name parts, and the first
// address form whose key field exists supplies street and town. Returns false for an unknown kind
// or when no name results; name, address, telephone and e-mail are then not exported.
bool BaseFixation2::exportAbsender(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                   std::int32_t nummer, std::string ueberschrift, std::int32_t absenderArt,
                                   std::string feldPrefix, AbsenderSuffixe suffixe)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportAbsender");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst)) {
        pluginLog(LogLevel::Error, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
        return false;
    }
    const std::string prefixTelefon = parameterText(parameter, "absender.prefix.telefonnr");
    const std::string prefixEmail = parameterText(parameter, "absender.prefix.email");
    // Suffix k counts from 1.
    auto wert = [&](int k, std::string& out) { return feldwert(dienst, feldPrefix + suffixe[k - 1], out); };

    exports.setStringVariable(absenderVariable(nummer, ".ueberschrift"), ueberschrift);
    std::string name, teil;
    switch (absenderArt) {
    case 0:
        // Kind 0 joins parts 1, 4 and 5 with blanks: "A", "B" and "C" become "A B C". If only part
        // 5 exists the text is " C", and the trim before the export removes the leading blank.
        if (wert(1, teil))
            name = teil + " ";
        if (wert(4, teil))
            name += teil;
        if (wert(5, teil))
            name += " " + teil;
        break;
    case 2: wert(2, name); break;
    // Kinds 1 and 3 both take the name from suffix 5 alone.
    case 1:
    case 3: wert(5, name); break;
    default: return false;
    }
    if (name.empty())
        return false;
    exports.setStringVariable(absenderVariable(nummer, ".name"), zupo::util::trim(name, LEERRAUM));

    std::string strasse, plzOrt;
    // Puts a blank in front only when the target already has text, so a missing first part leaves
    // no leading blank.
    auto anhaengen = [&](std::string& ziel, int k) {
        if (wert(k, teil))
            ziel += (ziel.empty() ? "" : " ") + teil;
    };
    // The existence of field 14, 22 or 33, tried in this order, selects the address form, and
    // later forms are ignored once one matches. The test stores its value in teil, which the
    // street parts then overwrite; that is why 14 is read again for the town line.
    if (wert(14, teil)) {
        wert(10, strasse);
        if (wert(11, teil))
            strasse += " " + teil;
        if (wert(12, teil))
            strasse += " " + teil;
        wert(14, plzOrt);
        if (wert(15, teil))
            plzOrt += " " + teil;
    } else if (wert(22, teil)) {
        wert(18, strasse);
        if (wert(19, teil))
            strasse += " " + teil;
        if (wert(20, teil))
            strasse += " " + teil;
        // Part 24 stands in front of 22 and 23. Since 24 may be missing although 22 selected this
        // form, the other two are added through anhaengen.
        wert(24, plzOrt);
        anhaengen(plzOrt, 22);
        anhaengen(plzOrt, 23);
    } else if (wert(33, teil)) {
        strasse = "Postfach";
        plzOrt = teil;
        wert(30, plzOrt);
        if (wert(31, teil))
            plzOrt += " " + teil;
    }
    // The street is exported only when there is one, while the town line is always set, to an
    // empty text if no address form matched.
    if (!strasse.empty())
        exports.setStringVariable(absenderVariable(nummer, ".strasseMitHausNr"), zupo::util::trim(strasse, LEERRAUM));
    exports.setStringVariable(absenderVariable(nummer, ".plzort"), zupo::util::trim(plzOrt, LEERRAUM));

    // Direct access to the array counts from 0, so index 7 is suffix 8 and index 8 is suffix 9 in
    // the counting of the wert lambda.
    exportDataField(state, feldPrefix + suffixe[7], exports, absenderVariable(nummer, ".telefonnr"), true,
                    prefixTelefon);
    // The suffix itself is tested because prefix + suffix is still a non-empty id when only the
    // suffix is empty.
    if (!suffixe[8].empty())
        exportDataField(state, feldPrefix + suffixe[8], exports, absenderVariable(nummer, ".email"), true, prefixEmail);
    return true;
}

// The form with complete field ids instead of prefix and suffix, and without a sender kind. Its
// address comes from the first existing field of 7, 10, 14 and 11. Nothing is exported when it
// returns false.
bool BaseFixation2::exportAbsender(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                   std::int32_t nummer, std::string ueberschrift, AbsenderFelder felder)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportAbsender");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst)) {
        pluginLog(LogLevel::Error, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
        return false;
    }
    const std::string prefixTelefon = parameterText(parameter, "absender.prefix.telefonnr");
    const std::string prefixEmail = parameterText(parameter, "absender.prefix.email");
    // Field k counts from 1.
    auto wert = [&](int k, std::string& out) { return feldwert(dienst, felder[k - 1], out); };

    std::string teil;
    // At least one of the fields 2 and 3 must exist; field 1 alone makes no sender. The values
    // read here are thrown away, since the name is put together afresh below.
    if (!wert(2, teil) && !wert(3, teil))
        return false;
    std::string name;
    if (wert(1, teil))
        name = teil + " ";
    if (wert(2, teil))
        name += teil;
    // The trim matters when field 3 stands alone: the joined text " C" becomes "C".
    if (wert(3, teil))
        name = zupo::util::trim(name + " " + teil, LEERRAUM);
    exports.setStringVariable(absenderVariable(nummer, ".name"), name);
    exports.setStringVariable(absenderVariable(nummer, ".ueberschrift"), ueberschrift);

    std::string strasse, plzOrt;
    wert(4, strasse);
    // Leading zeros of field 5 are dropped, so a padded "0012" is printed as "12".
    if (wert(5, teil))
        strasse += " " + zupo::util::removeLeadingZeros(teil);
    if (wert(6, teil))
        strasse += " " + teil;
    // Town 13, or else town 8, behind a postcode.
    auto ortAlternativ = [&]() {
        // The second field is read only when 13 does not exist; a field 13 that exists but is
        // empty still wins over 8.
        if (wert(13, teil) || wert(8, teil))
            plzOrt += " " + teil;
    };
    // Each condition reads straight into plzOrt. A missing field leaves it empty for the next
    // attempt, so the order of the branches is the order of preference.
    if (wert(7, plzOrt)) {
        if (wert(8, teil))
            plzOrt += " " + teil;
    } else if (wert(10, plzOrt)) {
        if (wert(8, teil))
            plzOrt += " " + teil;
        if (wert(9, teil))
            plzOrt += " " + teil;
    } else if (wert(14, plzOrt)) {
        ortAlternativ();
    } else if (wert(11, teil)) {
        // The post office box replaces any street already collected from fields 4 to 6, so street
        // and box are never printed together. This branch is reached only when 7, 10 and 14 are
        // all missing.
        strasse = "Postfach " + teil;
        wert(12, plzOrt);
        ortAlternativ();
    }
    if (!strasse.empty())
        exports.setStringVariable(absenderVariable(nummer, ".strasseMitHausNr"), strasse);
    exports.setStringVariable(absenderVariable(nummer, ".plzort"), plzOrt);

    // Index 14 is field 15 and index 15 is field 16 in the counting used by wert. The e-mail is
    // left out when the form names no field for it.
    exportDataField(state, felder[14], exports, absenderVariable(nummer, ".telefonnr"), true, prefixTelefon);
    if (!felder[15].empty())
        exportDataField(state, felder[15], exports, absenderVariable(nummer, ".email"), true, prefixEmail);
    return true;
}

// An empty period means the whole year. Otherwise the number decides: 1 to 12 are months, 19 is
// the calendar year and 41 to 44 are quarters. With the year "2024", "05" gives "Mai 2024" and
// "42" gives "2. Kalendervierteljahr 2024". Any other number is logged and leaves the period text
// empty, but the variable is still set.
void BaseFixation2::exportiereAnmeldezeitraumMonatQuartalJahr(SimplyTypedMap& exports, const std::string& varName,
                                                              const std::string& jahr, const std::string& zeitraum)
{
    TraceGuard trace(LogLevel::Trace,
                     "zupo::print2::businesslogic::BaseFixation2::exportiereAnmeldezeitraumMonatQuartalJahr");
    std::string text;
    if (zeitraum.empty()) {
        text = "Kalenderjahr";
    } else {
        // A signed text is no period code (the conversion would wrap it around).
        if (zeitraum.find('-') != std::string::npos)
            throw boost::bad_lexical_cast();
        // Text that is no number, or a number too large for unsigned, throws from here, and
        // nothing is caught in this method. Callers must be ready for that exception.
        const unsigned code = boost::lexical_cast<unsigned>(zeitraum);
        // The lookup runs for every code, and the range test below decides whether its result
        // counts; quarters and the year code simply find no month.
        const auto monat = monate_.find(static_cast<std::int32_t>(code));
        if (code >= 1 && code <= 12 && monat != monate_.end())
            text = monat->second;
        else if (code == 19)
            text = "Kalenderjahr";
        else if (code >= 41 && code <= 44)
            text = zupo::util::toString(static_cast<std::int32_t>(code - 40)) + ". Kalendervierteljahr";
        else
            pluginLog(LogLevel::Error, "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: ", zeitraum,
                      " - wird ignoriert");
    }
    exports.setStringVariable(varName, text + " " + jahr);
}

// Print data that is null and print data without a Fallinformation are treated alike: both are
// logged and end in the exception, so a return value always comes from a real case.
bool BaseFixation2::istSteuerfallSigniert(const IPrintDaten* daten)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::istSteuerfallSigniert");
    const Fallinformation* fall = daten != nullptr ? daten->getFallinformation() : nullptr;
    if (fall == nullptr) {
        pluginLog(LogLevel::Error, "Kein Steuerfall übergeben!");
        throw p2::PrintException("Kein Steuerfall übergeben! - Abbruch.", QUELLE, __LINE__);
    }
    pluginLog(LogLevel::Debug, "Steuerfall Versandart: ", fall->getVersandart());
    return fall->isSigniert();
}

void BaseFixation2::exportIstSigniert(FormatStateVariables& global, const IPrintDaten* daten)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportIstSigniert");
    // Asked of a plain object, so that a derived class's version does not decide.
    const bool signiert = BaseFixation2().istSteuerfallSigniert(daten);
    // The first decision holds for the whole global store: a value set earlier, whatever it is, is
    // logged and kept.
    if (global.hasVariable(VAR_IST_SIGNIERT)) {
        std::string wert;
        global.getStringVariable(VAR_IST_SIGNIERT, wert);
        pluginLog(LogLevel::Debug, "Ausdruck gilt bereits als signiert: ", wert);
        return;
    }
    pluginLog(LogLevel::Debug, "Steuerfall Versandart: ", daten->getFallinformation()->getVersandart());
    if (signiert) {
        global.setStringVariable(VAR_IST_SIGNIERT, "ja");
        pluginLog(LogLevel::Debug, "Ausdruck gilt als signiert");
    } else {
        global.setStringVariable(VAR_IST_SIGNIERT, "nein");
        pluginLog(LogLevel::Debug, "Ausdruck gilt als nicht signiert");
    }
}

// The four text arguments and unterschriftlinie are names of parameters, not the texts themselves.
// signiert and langtext choose one of the four, and its parameter value becomes the description.
void BaseFixation2::exportUnterschriftenbereich(bool signiert, bool langtext, const std::string& signiertLang,
                                                const std::string& signiertKurz, const std::string& unsigniertLang,
                                                const std::string& unsigniertKurz, const std::string& unterschriftlinie,
                                                SimplyTypedMap& parameter, SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportUnterschriftenbereich");
    // A signed case needs no line to sign on, so the signature line variable is not set in this
    // branch.
    if (signiert) {
        exports.setStringVariable("export.block103031.beschreibung",
                                  parameterText(parameter, langtext ? signiertLang : signiertKurz));
        return;
    }
    const std::string linie = parameterText(parameter, unterschriftlinie);
    exports.setStringVariable("export.block103031.beschreibung",
                              parameterText(parameter, langtext ? unsigniertLang : unsigniertKurz));
    exports.setStringVariable("export.block1030.unterschriftlinie", linie);
}

// The parameters supply the field ids, the service the values. Nothing is exported unless the
// first person has a name; the second person is only ever an addition to it.
void BaseFixation2::exportNamenSteuerpflichtige(DienstPtr dienst, SimplyTypedMap& parameter, SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportNamenSteuerpflichtige");
    const std::string nachname1 = parameterText(parameter, "feldid.stpfl1.nachname");
    const std::string vorname1 = parameterText(parameter, "feldid.stpfl1.vorname");
    const std::string nachname2 = parameterText(parameter, "feldid.stpfl2.nachname");
    const std::string vorname2 = parameterText(parameter, "feldid.stpfl2.vorname");
    // Without ids for the first person the template has not asked for names, so this is not logged
    // as an error.
    if (nachname1.empty() && vorname1.empty())
        return;
    std::string namen, wert;
    if (dienst) {
        if (feldwert(dienst, nachname1, wert))
            namen += wert;
        if (feldwert(dienst, vorname1, wert))
            namen += " " + wert;
    }
    // Also the guard for a null service: namen is then still empty and the method returns below,
    // before the second person's fields are read through dienst.
    namen = zupo::util::trim(namen, LEERRAUM);
    if (namen.empty()) {
        if (parameterText(parameter, "stpfl.name.optional") != "ja")
            pluginLog(LogLevel::Error, "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >", nachname1,
                      "< oder >", vorname1, "< muss im Nutzdatensatz vorhanden sein.");
        return;
    }
    bool nachname2Angehaengt = false;
    if (feldwert(dienst, nachname2, wert)) {
        namen += " und " + wert;
        nachname2Angehaengt = true;
    }
    // The joining word is written once. With surname and first name the result is "Muster Max und
    // Muster Erika"; if the second surname is missing, the first name takes over the " und " and
    // gives "Muster Max und Erika".
    if (feldwert(dienst, vorname2, wert))
        namen += (nachname2Angehaengt ? " " : " und ") + wert;
    exports.setStringVariable("export.steuernamen", zupo::util::trim(namen, LEERRAUM));
}

void BaseFixation2::exportOperatingMode(FormatState* state, FormatStateVariables& global)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportOperatingMode");
    DienstPtr dienst;
    // The service is only a precondition here and is not used further. It is tested before the
    // early return, so a state without it throws even when the mode is already set.
    if (!getDataSetService(state, dienst))
        throw p2::PrintException("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", QUELLE,
                                 __LINE__);
    if (global.hasVariable(VAR_BETRIEBSMODUS_EXPORT))
        return;
    std::string modusText;
    // A missing variable and an unknown value are treated differently: missing means client mode
    // with a warning, while a value other than 1 or 2 is exported as "unbekannt" with an error and
    // calls neither setup method.
    if (!global.getStringVariable(p2::ZUPOPRINT2_VAR_BETRIEBSMODUS, modusText)) {
        pluginLog(LogLevel::Warn, "Betriebsmodus per Variable ", p2::ZUPOPRINT2_VAR_BETRIEBSMODUS,
                  " NICHT angegeben - Annahme: Client - Betrieb");
        global.setStringVariable(VAR_BETRIEBSMODUS_EXPORT, "client");
        setupClientMode(global);
        return;
    }
    const std::uint32_t modus = zupo::util::toUnsigned(modusText, 0);
    const char* wort = "unbekannt";
    if (modus == 1)
        wort = "server";
    else if (modus == 2)
        wort = "client";
    else
        pluginLog(LogLevel::Error, "Unbekannter Betriebsmodus von zupoprint: ", modus);
    // Written before the setup methods run, so an override of them already finds the mode in the
    // global store.
    global.setStringVariable(VAR_BETRIEBSMODUS_EXPORT, wort);
    if (modus == 1)
        setupServerMode(global);
    else if (modus == 2)
        setupClientMode(global);
    pluginLog(LogLevel::Debug, "ZUPOPrint Betriebsmodus: ", wort);
}

// The footer text is set only when the case supplies one; the program version is set in every
// case, even without print data.
void BaseFixation2::exportFusszeile(const IPrintDaten* daten, FormatStateVariables&, SimplyTypedMap& parameter,
                                    SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportFusszeile");
    const Fallinformation* fall = daten != nullptr ? daten->getFallinformation() : nullptr;
    const std::string fusstext = fall != nullptr ? fall->getFusstext() : std::string();
    if (!fusstext.empty())
        exports.setStringVariable("export.meta.fusstext", fusstext);
    exports.setStringVariable("export.meta.programmversion",
                              parameterText(parameter, "prefix.programmversion") + ersetzeTrennzeichen(PRODUKTVERSION));
}

// Like setupServerMode an extension point: it only traces here, and a derived class can override
// it to put variables for its mode into the global store.
void BaseFixation2::setupClientMode(FormatStateVariables&)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::setupClientMode");
}

void BaseFixation2::setupServerMode(FormatStateVariables&)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::setupServerMode");
}

std::string BaseFixation2::ersetzeTrennzeichen(const std::string& text)
{
    return zupo::util::removeAll(zupo::util::replaceAll(text, ",", "."), ' ');
}

void BaseFixation2::exportHashcode(const std::string& hashcode, SimplyTypedMap& exports)
{
    if (!hashcode.empty())
        exports.setStringVariable("export.hashcode", hashcode);
}

// Date and time go into two separate variables. Every failure is logged and leaves both unset, so
// the printout shows no transmission time rather than a wrong one.
void BaseFixation2::exportUebermittlungszeitpunkt(const IPrintDaten* daten, SimplyTypedMap& exports)
{
    const Fallinformation* fall = daten != nullptr ? daten->getFallinformation() : nullptr;
    if (fall == nullptr) {
        pluginLog(LogLevel::Error, "Steuerfall ist nicht gesetzt!");
        return;
    }
    const std::string zeitpunkt = fall->getUebermittlungszeitpunkt();
    if (zeitpunkt.empty()) {
        pluginLog(LogLevel::Debug, "Uebermittlungszeitpunkt nicht gesetzt!");
        return;
    }
    // Only a complete, valid stamp is printed: a failed parse would leave the current time.
    bool ziffern = zeitpunkt.size() == 14;
    // Checks every character and not just the length, since 14 characters could also contain
    // separators. The cast is needed because std::isdigit is undefined for negative char values,
    // which umlauts can produce.
    for (const char c : zeitpunkt)
        ziffern = ziffern && std::isdigit(static_cast<unsigned char>(c)) != 0;
    zupo::util::ZupoDate datum;
    if (!ziffern || !zupo::util::parseDateTime(zeitpunkt, datum)) {
        pluginLog(LogLevel::Error, "Uebermittlungszeitpunkt ist kein gueltiger Zeitstempel: ", zeitpunkt);
        return;
    }
    const std::string datumText = datum.format("%d.%m.%Y");
    if (!datumText.empty())
        exports.setStringVariable("export.meta.datenuebermittlung.datum", datumText);
    const std::string zeitText = datum.format("%H:%M:%S");
    if (!zeitText.empty())
        exports.setStringVariable("export.meta.datenuebermittlung.zeit", zeitText);
}

// Unlike evaluate, this returns instead of throwing when service, print data or global store is
// missing, because a printout does not depend on debug values.
void BaseFixation2::exportDebugVariables(FormatState* state, SimplyTypedMap& exports, const std::string& debugName)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportDebugVariables");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst))
        return;
    if (dienst->getPrintDaten() == nullptr) {
        pluginLog(LogLevel::Error, "Keine Steuerfalldaten vorhanden. Besteht eine ZUPOData Anbindung? Klasse nicht "
                                   "funktionsfaehig!");
        return;
    }
    p2::BaseIntrusivePtr<FormatStateVariables> global;
    if (!getVariables(state, p2::SCOPE_GLOBAL, global))
        return;
    std::int32_t druckmodus = p2::PRINT_MODE_UNDETERMINED;
    global->getIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, druckmodus);
    if (druckmodus != p2::PRINT_MODE_DEBUG) {
        pluginLog(LogLevel::Debug, "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus "
                                   ">DEBUG< moeglich ist!");
        return;
    }
    // Numbering starts at 1 and must have no gaps: if .1 and .2 exist and .3 does not, a field .4
    // is never reached.
    for (std::int32_t k = 1;; ++k) {
        const p2::BaseIntrusivePtr<p2::DataField> feld = dienst->findField(debugName + "." + zupo::util::toString(k));
        if (!feld)
            break;
        const auto item = p2::intrusive_dynamic_cast<p2::DataItemDataField>(feld);
        // Only fields backed by a data item can name their target variable. Others are logged and
        // skipped, and the search goes on with the next number.
        if (!item) {
            pluginLog(LogLevel::Error, "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur "
                                       "mit dem neuen Data API benutzt werden!");
            continue;
        }
        std::string name;
        const p2::BaseIntrusivePtr<p2::AbstractDataItem>& daten = item->getDataItem();
        // The property called debugName holds the name of the variable to set; the value comes
        // from the field itself.
        if (daten && daten->getStringProperty(debugName, name)) {
            exports.setStringVariable(name, feld->getWert());
        } else {
            pluginLog(LogLevel::Error, "Bei Feld mit ID >", debugName, "< ist die Eigenschaft >",
                      daten ? daten->getDescriptor().getName() : std::string(),
                      "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert");
        }
    }
}

// Without a service, print data or case information nothing is set, not even "nein", so a missing
// variable means unknown. The test marker is exported whether or not the case is a test case.
void BaseFixation2::exportTestfall(DienstPtr dienst, SimplyTypedMap& exports)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportTestfall");
    const IPrintDaten* daten = dienst ? dienst->getPrintDaten() : nullptr;
    const Fallinformation* fall = daten != nullptr ? daten->getFallinformation() : nullptr;
    if (fall == nullptr)
        return;
    const std::string testmerker = fall->getTestmerker();
    exports.setStringVariable("datensatz.testmerker", testmerker);
    pluginLog(LogLevel::Debug, "Testmerker: ", testmerker);
    pluginLog(LogLevel::Debug, "Hersteller: ", fall->getHerstellerId());
    if (fall->isTestfall()) {
        pluginLog(LogLevel::Debug, "Steuerfall ist ein Testfall");
        exports.setStringVariable("export.steuerfall.istTestfall", "ja");
    } else {
        pluginLog(LogLevel::Debug, "Steuerfall ist kein Testfall");
        exports.setStringVariable("export.steuerfall.istTestfall", "nein");
    }
}

void BaseFixation2::exportDruckmodus(std::int32_t druckmodus, SimplyTypedMap& exports)
{
    // These defaults remain for a mode that none of the cases names, so both variables are set for
    // every input.
    const char* modus = "UNGUELTIG";
    const char* hinweis = "Ungueltiger Druckmodus";
    switch (druckmodus) {
    case p2::PRINT_MODE_UNDETERMINED:
        modus = "UNKNOWN";
        hinweis = "Unbekannter Druckmodus";
        break;
    case p2::PRINT_MODE_PREVIEW:
        modus = "PREVIEW";
        hinweis = "*** Entwurf ***";
        break;
    case p2::PRINT_MODE_LIVE:
        modus = "LIVE";
        hinweis = " ";
        break;
    case p2::PRINT_MODE_DEBUG:
        modus = "DEBUG";
        hinweis = "*** Debugversion ***";
        break;
    default: break;
    }
    exports.setStringVariable("export.druckmodus", modus);
    exports.setStringVariable("export.druckmodus.hinweis", hinweis);
    // The undetermined mode, which evaluate uses as its default, is logged as an error along with
    // values outside the range that ends at PRINT_MODE_DEBUG.
    if (druckmodus == p2::PRINT_MODE_UNDETERMINED || druckmodus > p2::PRINT_MODE_DEBUG || druckmodus < 0)
        pluginLog(LogLevel::Error, hinweis);
}

void BaseFixation2::exportFeldVariablen(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                        const std::string& listenName, bool optional)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportFeldVariablen");
    std::string liste;
    // A template without this parameter has no such fields, which is normal and therefore not
    // logged.
    if (!parameter.getStringVariable(listenName, liste))
        return;
    const std::string prefix = parameterText(parameter, "prefix.feldvariablen");
    // With the prefix "feld." the list "A,B" sets "feld.A" and "feld.B". The id is used unchanged
    // for both the lookup and the variable name.
    for (const std::string& feldId : p2::PrintUtil_splitStringX(liste, ","))
        exportDataField(state, feldId, exports, prefix + feldId, optional, "");
}

// Each argument from name to email is a field id. Name, street and town are always set, to an
// empty text when the field is missing; telephone and e-mail are set only when they have a value,
// so that their prefix is not printed alone.
void BaseFixation2::exportAbsenderDatenLieferant(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                                 std::int32_t nummer, const std::string& ueberschrift,
                                                 const std::string& name, const std::string& strasse,
                                                 const std::string& plz, const std::string& ort,
                                                 const std::string& telefon, const std::string& email)
{
    TraceGuard trace(LogLevel::Trace, "zupo::print2::businesslogic::BaseFixation2::exportAbsenderDatenLieferant");
    DienstPtr dienst;
    if (!getDataSetService(state, dienst)) {
        pluginLog(LogLevel::Error, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
        return;
    }
    const std::string prefixTelefon = parameterText(parameter, "absender.prefix.telefonnr");
    const std::string prefixEmail = parameterText(parameter, "absender.prefix.email");
    // The result of feldwert can be ignored here because text starts empty and stays so for a
    // missing field.
    auto wert = [&](const std::string& id) {
        std::string text;
        feldwert(dienst, id, text);
        return text;
    };
    const std::string plzWert = wert(plz);
    const std::string ortWert = wert(ort);
    exports.setStringVariable(absenderVariable(nummer, ".ueberschrift"), ueberschrift);
    exports.setStringVariable(absenderVariable(nummer, ".name"), wert(name));
    exports.setStringVariable(absenderVariable(nummer, ".strasseMitHausNr"), wert(strasse));
    // Without a postcode the town stands alone, with no blank in front.
    exports.setStringVariable(absenderVariable(nummer, ".plzort"), plzWert.empty() ? ortWert : plzWert + " " + ortWert);
    const std::string telefonWert = wert(telefon);
    if (!telefonWert.empty())
        exports.setStringVariable(absenderVariable(nummer, ".telefonnr"), prefixTelefon + telefonWert);
    const std::string emailWert = wert(email);
    if (!emailWert.empty())
        exports.setStringVariable(absenderVariable(nummer, ".email"), prefixEmail + emailWert);
}

void BaseFixation2::exportAusgabedateiname(const Fallinformation& fall, const std::string& zeitraum,
                                           const std::string& namen, SimplyTypedMap& exports)
{
    // The parts are joined without separators, so any separator has to be contained in them:
    // "2024", "_X_" and "Muster" give "2024_X_Muster.pdf", or "2024_X_Muster_Preview.pdf" for a
    // preview.
    std::string name = zeitraum + fall.getDateinamenteil() + namen;
    if (fall.isVorschau())
        name += "_Preview";
    exports.setStringVariable("zupoprint.output.filename", name + ".pdf");
}

void BaseFixation2::exportFinanzamtname(const IPrintDaten* daten, SimplyTypedMap& exports)
{
    if (daten == nullptr) {
        pluginLog(LogLevel::Error, "Steuerfall ist nicht gesetzt!");
        return;
    }
    const auto* block = zupo::xal2::getNutzdatenblock<zupo::xal2::XALDaten>(
        daten, "Steuerfalldaten liegen nicht im erwarteten Format vor");
    // Print data without the expected block ends here with the variable unset; the fallback to the
    // number needs the block too.
    if (block == nullptr)
        return;
    const FinanzamtsdatenService* service = daten->getFinanzamtsdatenService();
    // The name is looked up only for receiver kind "F" and with a service at hand, and a result of
    // 0 means it was found. Another kind, no service or a failed lookup all lead to the fallback
    // below, which exports the receiver number.
    if (block->getEmpfaengerId() == "F" && service != nullptr) {
        zupo::xal2::Finanzamtsdaten finanzamt;
        if (service->getFinanzamtsdaten(block->getEmpfaenger(), finanzamt, 0) == 0) {
            std::string name = finanzamt.getNameZeile1();
            // The second name line is optional and is added with a blank only when it has text.
            if (!finanzamt.getNameZeile2().empty())
                name += " " + finanzamt.getNameZeile2();
            exports.setStringVariable("export.meta.finanzamtname", name);
            return;
        }
    }
    pluginLog(LogLevel::Error, "Kann Namen fuer Finanzamt mit Nr=", block->getEmpfaenger(),
              " nicht ermitteln - vermerke Nummer");
    exports.setStringVariable("export.meta.finanzamtname", block->getEmpfaenger());
}

void BaseFixation2::exportUnterfallart(const std::string& unterfallart, SimplyTypedMap& exports)
{
    exports.setStringVariable("export.meta.unterfallart", unterfallart);
}

} // namespace zupo::print2::businesslogic
