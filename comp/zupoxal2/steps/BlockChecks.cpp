/*
 * Tests one data block for formal faults without setting values in it. The steps share no state
 * and do not depend on one another; what they find leaves in two ways. Faults in the delivered
 * values mostly become entries in the BearbeitungsErgebnis together with FEHLER_GEFUNDEN, while an
 * unknown tax office or a field marked as inserted is reported through the log and a return code
 * of its own. INTERNER_FEHLER stands for a missing service, a wrong block type or failing
 * metadata.
 */
#include "comp/zupoxal2/steps/BlockChecks.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/values/IDaten.h"
#include "util/StringUtils.h"

#include <boost/any.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zupo::xal2 {

namespace {

const std::string LEERRAUM = " \t\r\n";
const std::string KEY_META_FELD = "MetaFeld";
const std::string KEY_EINGEFUEGT = "EingefuegtKennzeichen";

// The text as a decimal number that fits a tax-office number; false for anything else (signs,
// blanks inside, too many digits).
bool alsFinanzamtsnummer(const std::string& text, std::int32_t& nummer)
{
    // Nine digits give at most 999999999, which fits std::int32_t, so neither stol nor the cast
    // can overflow. On false, nummer keeps its old value.
    if (text.empty() || text.size() > 9 || !zupo::util::isDigitsOnly(text))
        return false;
    nummer = static_cast<std::int32_t>(std::stol(text));
    return true;
}

} // namespace

CheckAuthentification::CheckAuthentification(const XALIdentifier& feld) : feld_(feld)
{
}

std::shared_ptr<CheckAuthentification> CheckAuthentification::create(const XALIdentifier& feld)
{
    return std::make_shared<CheckAuthentification>(feld);
}

int CheckAuthentification::process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                                   BearbeitungsErgebnis& ergebnis)
{
    // Signature and field value must occur together, and a value of blanks counts as absent.
    // Signed without a value gives 10442, unsigned with one gives 10441; both or neither pass.
    const std::string wert = zupo::util::trim(daten.getWert(feld_), LEERRAUM);
    const bool signiert = fallinfo.isSigniert();
    if (signiert && wert.empty()) {
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), 10442, kontext);
        return ergebnis::FEHLER_GEFUNDEN;
    }
    if (!signiert && !wert.empty()) {
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), 10441, kontext);
        return ergebnis::FEHLER_GEFUNDEN;
    }
    return ergebnis::OK;
}

std::shared_ptr<CheckNotParsableUntersachbereiche> CheckNotParsableUntersachbereiche::create()
{
    return std::make_shared<CheckNotParsableUntersachbereiche>();
}

int CheckNotParsableUntersachbereiche::process(Fallinformation&, XALDaten& daten, const VerarbeitungsKontext&,
                                               BearbeitungsErgebnis& ergebnis)
{
    // The interface hands in the base type, but the list of bad USB values is read from
    // XALErklDaten. The pointer cast yields null for another block type, which ends the step.
    auto* erkl = dynamic_cast<XALErklDaten*>(&daten);
    if (erkl == nullptr)
        return ergebnis::INTERNER_FEHLER;
    int code = ergebnis::OK;
    for (const auto& [feld, usbText] : erkl->getFelderMitUngueltigemUsb()) {
        // The first index is the form number and the last the line: {2, 5} gives lfdNrVordruck "2"
        // and mehrfachzeilenindex "5". The list must not be empty, as front and back need an
        // element.
        const std::vector<int>& indizes = feld.getIndizes();
        BearbeitungsMeldung meldung;
        meldung.nutzdatenticket = erkl->getNutzdatenTicket();
        meldung.feldidentifikator = getFeldkennung(feld);
        meldung.mehrfachzeilenindex = std::to_string(indizes.back());
        meldung.lfdNrVordruck = std::to_string(indizes.front());
        meldung.untersachbereich = usbText;
        meldung.privateKennnummer = erkl->getPrivateKennnummer(feld);
        meldung.regelName = "formalePruefung";
        meldung.fachlicheId = "keinUsbAngegeben";
        // The placeholder is "%1" alone, so the "$" signs stay in the text around the value: field
        // text "Lohn" with USB "7" gives '$Lohn@7$'.
        meldung.text = zupo::util::replaceAll("Für das Feld '$%1$' wurde kein oder ein ungültiger USB angegeben.", "%1",
                                              erkl->getFeldtext(feld) + "@" + usbText);
        ergebnis.addFehler(meldung);
        code = ergebnis::FEHLER_GEFUNDEN;
    }
    return code;
}

std::shared_ptr<CheckErklEmpfaenger> CheckErklEmpfaenger::create()
{
    return std::make_shared<CheckErklEmpfaenger>();
}

int CheckErklEmpfaenger::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                                 BearbeitungsErgebnis& ergebnis)
{
    const std::string empfaenger = zupo::util::trim(daten.getEmpfaenger(), LEERRAUM);
    const std::string art = zupo::util::trim(daten.getEmpfaengerId(), LEERRAUM);
    // The tests below do not stop at the first finding. With the service present, an empty
    // recipient of kind "F" and ordNrArt "S" records both 10422 and 10010 and returns
    // UNGUELTIGER_EMPFAENGER, because the last test overwrites the code.
    int code = ergebnis::OK;
    if (empfaenger.empty() || art == "L") {
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), 10422, kontext);
        code = ergebnis::FEHLER_GEFUNDEN;
    }
    // The tax office is the first four characters of the tax number; a shorter one matches none.
    const std::string stNr = zupo::util::trim(daten.getStNr(), LEERRAUM);
    // With recipient "5312", StNr "5312012345678" passes and "5313012345678" gives 10010. The
    // comparison takes the whole recipient text, so "531" fails too.
    if (daten.getOrdNrArt() == "S" && art == "F" && (stNr.size() < 4 || stNr.compare(0, 4, empfaenger) != 0)) {
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), 10010, kontext);
        code = ergebnis::FEHLER_GEFUNDEN;
    }
    if (art == "F") {
        const FinanzamtsdatenService* finanzamtsdaten = kontext.getFinanzamtsdatenService();
        // Returning here replaces the code collected so far, though entries already added stay in
        // the result.
        if (finanzamtsdaten == nullptr) {
            pluginLog(LogLevel::Error, "Interner Fehler: Kein Dienst fuer Finanzamtsdaten vorhanden");
            return ergebnis::INTERNER_FEHLER;
        }
        std::int32_t nummer = 0;
        // The conversion has to come first, as nummer holds the office number only after it
        // succeeded.
        if (!alsFinanzamtsnummer(empfaenger, nummer) || !finanzamtsdaten->isBundesfinanzamtsnummerBekannt(nummer)) {
            pluginLog(LogLevel::Error, "Ungueltiger Eintrag im Empfaenger im NutzdatenHeader");
            code = ergebnis::UNGUELTIGER_EMPFAENGER;
        }
    }
    return code;
}

CheckEingefuegtKennzeichen::CheckEingefuegtKennzeichen(const tarvikrules_27_0::IMetaDatenartVZApp& meta) : meta_(meta)
{
}

std::shared_ptr<CheckEingefuegtKennzeichen> CheckEingefuegtKennzeichen::create(
    const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    return std::make_shared<CheckEingefuegtKennzeichen>(meta);
}

int CheckEingefuegtKennzeichen::process(Fallinformation&, XALDaten& daten, const VerarbeitungsKontext&,
                                        BearbeitungsErgebnis&)
{
    enum class Art { Unbekannt, Eingefuegt, Normal };
    bool gefunden = false;
    // The map holds all occurrences of one field together: the metadata are asked once per name,
    // and every occurrence is logged.
    const std::string* letzterName = nullptr;
    Art art = Art::Unbekannt;
    std::unique_ptr<tarvikrules_27_0::IDatenIterator> it(daten.createIterator());
    for (; it->isValid(); it->next()) {
        const std::string& name = it->getIdentifier().getName();
        if (letzterName == nullptr || *letzterName != name) {
            // The address of this name is kept beyond next(), so the string has to live in the
            // block's data rather than in the iterator.
            letzterName = &name;
            try {
                // The cast needs the exact stored type, a pointer to const IMetaFeld. A null
                // pointer is taken as a name the metadata do not know.
                const auto* feld = boost::any_cast<const tarvikrules_27_0::IMetaFeld*>(
                    meta_.getWertParams(KEY_META_FELD, std::vector<boost::any>{boost::any(name)}));
                if (feld == nullptr) {
                    art = Art::Unbekannt;
                } else {
                    const auto& kennzeichen = boost::any_cast<const std::string&>(feld->getWert(KEY_EINGEFUEGT));
                    art = kennzeichen == "J" || kennzeichen == "P" ? Art::Eingefuegt : Art::Normal;
                }
            } catch (const std::runtime_error& fehler) {
                // Failing metadata end the step at once, even if marked fields were found before.
                pluginLog(LogLevel::Error, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"", name,
                          "\" : ", fehler.what());
                return ergebnis::INTERNER_FEHLER;
            }
        }
        // An unknown field gives a warning and does not affect the return code.
        if (art == Art::Unbekannt) {
            pluginLog(LogLevel::Warn, "Unbekanntes Feld \"", name,
                      "\" - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht korrekt aufgebaut.");
        } else if (art == Art::Eingefuegt) {
            pluginLog(LogLevel::Error, "Nutzdaten enthalten das Feld \"", name,
                      "\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"");
            gefunden = true;
        }
    }
    return gefunden ? ergebnis::FELD_EINGEFUEGT : ergebnis::OK;
}

} // namespace zupo::xal2
