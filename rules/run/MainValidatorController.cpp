/*
 * Turns the findings of a running rule into entries of the result object and evaluates the named
 * conditions that rules depend on. setAktuelleRegel has to come first, because the rule path, the
 * choice between error and hint and the USB form of a finding are taken from the state it sets. A
 * report then passes through insertMeldung, which fills the placeholders, to fuegeEin, which
 * converts the identifier, stores the entry and logs it. Placeholders are resolved with the run's
 * identifier, before that conversion. For a partial check, bestimmeIndexMaske derives from the
 * changed fields which positions stay open.
 */
#include "rules/run/MainValidatorController.h"

#include "rules/meta/IErgebnis.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/MetaUtils.h"
#include "rules/meta/TarvikRulesException.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/values/IDaten.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/ValidationLogger.h"

#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// The prefix contains no "$", so formatiereMeldung returns it unchanged and cannot throw over a
// placeholder.
const char* const AUSWERTUNGSFEHLER_PRAEFIX = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";
const char* const PLATZHALTER_ANLAGE_N = "#LfdNr.AnlageNBez";
const char* const PLATZHALTER_USB = "#Usb";
const char* const WERT_ENDUNG = ".Wert";

// The Anlage N labels, addressed by the first index 1 and 2.
const char* const ANLAGE_N_BEZEICHNUNGEN[]
    = {"steuerpflichtige Person/Ehemann/Lebenspartner(in) A", "Ehefrau/Lebenspartner(in) B"};
// Has to equal the length of the table above, since it is the upper bound checked before the table
// is read at number minus 1.
const int ANZAHL_ANLAGE_N_BEZEICHNUNGEN = 2;

// Deletes the heap copies that CheckKontext::getFormalFehlerFelder hands out.
struct FeldMengeFreigabe {
    // Held by reference, so the guard must be declared after the set: it is then destroyed first,
    // while the set still exists. The set keeps its dangling pointers afterwards and must not be
    // used again.
    FeldMenge& menge;
    ~FeldMengeFreigabe()
    {
        for (const IIdentifier* feld : menge)
            delete feld;
    }
};

} // namespace

// Until setAktuelleRegel is called the rule path is empty, findings count as errors and they keep
// the run's USB number.
MainValidatorController::MainValidatorController(IErgebnis* ergebnis, CheckKontext* kontext, ValidationLogger* logger,
                                                 const ValidierungsModus* modus, const IMetaDataValidierung* meta)
    : RuntimeController(ergebnis, kontext, logger, modus, meta), usbAusRegister_(false), regelart_(0)
{
}

MainValidatorController::~MainValidatorController() = default;

// The rule kind arrives by reference but is copied, so a later change of the caller's variable has
// no effect on findings already under way.
void MainValidatorController::setAktuelleRegel(const std::string& regelPfad, const int& regelart, bool usbAusRegister)
{
    aktuelleRegel_ = regelPfad;
    regelart_ = regelart;
    usbAusRegister_ = usbAusRegister;
}

void MainValidatorController::reportFehler(const std::string& feldName, const std::vector<int>& tupel,
                                           const std::string& fehlerId, const std::string& meldung)
{
    reportFehlerMitKategorie(feldName, tupel, fehlerId, KATEGORIE_WERT_FEHLER, meldung);
}

void MainValidatorController::reportFehlerMitKategorie(const std::string& feldName, const std::vector<int>& tupel,
                                                       const std::string& fehlerId, int kategorie,
                                                       const std::string& meldung)
{
    // The first entry of the tuple becomes the USB and the rest the indices, so {2, 5, 1} means
    // USB 2 with indices 5 and 1.
    insertMeldung(IdentifierImpl::ausUsbUndIndizes(feldName, tupel), fehlerId, kategorie, meldung);
}

void MainValidatorController::reportAuswertungsfehler(const IdentifierImpl& feld, const std::string& fehlerId,
                                                      const std::exception& fehler)
{
    // Only the fixed prefix goes through the placeholders: a "$" in the exception's text is kept as it
    // stands and cannot fail a second time inside the rule's handler.
    fuegeEin(feld, fehlerId, KATEGORIE_WERT_FEHLER, formatiereMeldung(feld, AUSWERTUNGSFEHLER_PRAEFIX) + fehler.what());
}

// If a placeholder cannot be resolved, the exception leaves before fuegeEin runs, so no
// half-finished finding reaches the result.
void MainValidatorController::insertMeldung(const IdentifierImpl& feld, const std::string& fehlerId, int kategorie,
                                            const std::string& meldung)
{
    fuegeEin(feld, fehlerId, kategorie, formatiereMeldung(feld, meldung));
}

void MainValidatorController::fuegeEin(const IdentifierImpl& feld, const std::string& fehlerId, int kategorie,
                                       const std::string& text)
{
    const std::string regelPfad(aktuelleRegel_);
    const IdentifierImpl fund = originalIdentifier(feld);
    // The result object receives two separate copies. The unique_ptr keeps the first one from
    // leaking if the second clone throws; after release() nothing here frees them, so ownership
    // goes to the called method.
    std::unique_ptr<IIdentifier> erstes(fund.clone());
    std::unique_ptr<IIdentifier> zweites(fund.clone());
    if (regelart_ == 0) {
        if (logger_->isDebugEnabled())
            logger_->debug("Fuege Fehler ein");
        ergebnis_->addFehler(regelPfad, fehlerId, erstes.release(), zweites.release(), text, kategorie);
    } else {
        if (logger_->isDebugEnabled())
            logger_->debug("Fuege Hinweis ein");
        ergebnis_->addHinweis(regelPfad, fehlerId, erstes.release(), zweites.release(), text, kategorie);
    }
    // Logged after the entry was added, so a rule is not logged as having fired when adding its
    // finding threw.
    logger_->logRegelFeuert(regelPfad, fund, kontext_->getDaten());
}

// Example: the run's USB 2 stands for the value 5 in the data. With usbAusRegister_ true the
// finding carries 5; otherwise the run's number 2 is written back over it.
IdentifierImpl MainValidatorController::originalIdentifier(const IdentifierImpl& feld) const
{
    IdentifierImpl original = kontext_->getUsbRegister().getOriginalIdentifier(feld);
    if (!usbAusRegister_)
        original.setUsb(feld.getUsb());
    return original;
}

// --- Message placeholders ---

std::string MainValidatorController::formatiereMeldung(const IdentifierImpl& feld, const std::string& meldung)
{
    if (meldung.find('$') == std::string::npos)
        return meldung;
    std::vector<std::string> teile;
    // Splitting at "$" puts plain text at even positions and placeholders at odd ones: "USB $#Usb$
    // fehlt" gives "USB ", "#Usb" and " fehlt". The parity depends on empty pieces being kept, as
    // in "A$$B", which becomes "A$B".
    RegelStringUtils::teile(meldung, '$', teile);
    std::string ergebnisText;
    // Inserted text is not scanned again, so a "$" within a substituted value stays as it is.
    for (std::size_t i = 0; i < teile.size(); ++i)
        ergebnisText += i % 2 == 1 ? ersetzePlatzhalter(teile[i], feld) : teile[i];
    return ergebnisText;
}

std::string MainValidatorController::ersetzePlatzhalter(std::string platzhalter, const IdentifierImpl& feld)
{
    // Tested before trimming, so just a truly empty pair counts as an escaped dollar sign; "$ $"
    // goes on as a field spec.
    if (platzhalter.empty())
        return "$";
    platzhalter = RegelStringUtils::trimme(platzhalter, " ");
    const std::vector<int>& indizes = feld.getIndizes();
    if (platzhalter == PLATZHALTER_ANLAGE_N) {
        // A field without indices yields 0, which the range check rejects like any other number
        // outside 1 and 2.
        const int nummer = indizes.empty() ? 0 : indizes.front();
        if (nummer < 1 || nummer > ANZAHL_ANLAGE_N_BEZEICHNUNGEN)
            throw std::runtime_error("Für den Platzhalter " + platzhalter + " ist die laufende Nummer "
                                     + std::to_string(nummer) + " nicht definiert; erlaubt sind 1 und 2.");
        return ANLAGE_N_BEZEICHNUNGEN[nummer - 1];
    }
    if (platzhalter == PLATZHALTER_USB)
        return getUsbNummerText(feld);
    if (!platzhalter.empty() && platzhalter[0] == '#') {
        // Must come before the plain position below: lexical_cast would accept "+1" as 1, and
        // "#+1" would then read the index at position 1 instead of moving the last index.
        if (platzhalter.find_first_of("+-") != std::string::npos) {
            if (indizes.empty())
                throw std::runtime_error("Der Platzhalter " + platzhalter
                                         + " verschiebt den letzten Index, aber das Feld hat keinen Index.");
            return verschiebeIndex(platzhalter, indizes.back());
        }
        // Positions count from 0 and leave out the USB, so "#0" is the first index. Text that is
        // no integer raises bad_lexical_cast, which is a std::bad_cast and not a
        // std::runtime_error.
        const int position = boost::lexical_cast<int>(platzhalter.substr(1));
        if (position < 0 || static_cast<std::size_t>(position) >= indizes.size())
            throw std::runtime_error("Der Platzhalter " + platzhalter + " verweist auf den Index an Position "
                                     + std::to_string(position) + ", das Feld hat aber nur "
                                     + std::to_string(indizes.size()) + " Indizes.");
        return std::to_string(indizes[static_cast<std::size_t>(position)]);
    }

    const bool mitWert = RegelStringUtils::endetMit(platzhalter, WERT_ENDUNG);
    const std::string referenzText
        = mitWert ? platzhalter.substr(0, platzhalter.size() - std::string(WERT_ENDUNG).size()) : platzhalter;
    // The USB goes in front because position 0 of a field spec is the USB. USB 1 with indices 4
    // and 2 gives {1, 4, 2}, so an "e" picks up the entry at its own position.
    std::vector<int> bezugsIndizes(1, feld.getUsb());
    bezugsIndizes.insert(bezugsIndizes.end(), indizes.begin(), indizes.end());
    const IdentifierImpl ziel = FeldReferenz(referenzText, bezugsIndizes).zuIdentifier();
    // The value is looked up in the context with the run's identifier, whereas the display text
    // below comes from the data and needs the original one.
    if (mitWert)
        return getWertOderNullwert(ziel);
    const IDaten* daten = kontext_->getDaten();
    if (daten == nullptr)
        throw std::runtime_error("Für den Platzhalter " + platzhalter + " fehlen die Daten des Laufs.");
    return "$" + daten->getFeldtext(originalIdentifier(ziel)) + "$";
}

// Example: with a last index of 2, "#+3" gives "5", while "#-3" would give -1 and is therefore
// raised to "0".
std::string MainValidatorController::verschiebeIndex(const std::string& platzhalter, int letzterIndex)
{
    // Starts with one empty piece so that back() is valid for the first character. For "#+3" the
    // pieces are "#" and "3".
    std::vector<std::string> teile(1);
    for (const char zeichen : platzhalter) {
        if (zeichen == '+' || zeichen == '-')
            teile.emplace_back();
        else
            teile.back() += zeichen;
    }
    if (teile.size() < 2)
        return platzhalter;
    // A sign with no number behind it leaves an empty piece here, which raises bad_lexical_cast.
    std::int64_t verschiebung = boost::lexical_cast<int>(teile[1]);
    if (platzhalter.find('-') != std::string::npos)
        verschiebung = -verschiebung;
    // 64-bit sum: an index near the int limit plus a large offset must not overflow.
    const std::int64_t wert = static_cast<std::int64_t>(letzterIndex) + verschiebung;
    return wert < 0 ? std::string("0") : std::to_string(wert);
}

// An empty value is replaced by the zero text of the field's format; a field without a format
// gives an empty string.
std::string MainValidatorController::getWertOderNullwert(const IdentifierImpl& ziel) const
{
    const std::string& wert = kontext_->getWert(ziel);
    if (!wert.empty())
        return wert;
    const IFormatDefinition* format = meta_->getFormatDefinition(ziel.getName());
    return format == nullptr ? std::string() : format->getNullwert(*meta_, modus_->darstellungsInformation);
}

std::string MainValidatorController::getUsbNummerText(const IdentifierImpl& feld) const
{
    return kontext_->getUsbRegister().getWertText(feld.getUsb());
}

// --- Application conditions ---

int& MainValidatorController::checkApplikationsbedingung(int& resultat, const std::string& name,
                                                         const IdentifierImpl& feld)
{
    // The condition is evaluated on the data, so it gets the identifier in the data's form and not
    // in the run's numbering.
    const IdentifierImpl original = kontext_->getUsbRegister().getOriginalIdentifier(feld);
    IApplikationsBed* bedingung = kontext_->getApplikationsbedingung(name);
    if (bedingung == nullptr)
        throwValidatorException("Fehler für Applikation <" + meta_->getAnwendung() + "> Datenart <"
                                + meta_->getDatenart() + "> VeranlagungsJahr <" + meta_->getVZ()
                                + ">: Applikationsbedingung '" + name + "' für Regel '" + aktuelleRegel_ + "' fehlt");
    // Static, so that the reference chosen on the next line stays valid when no partial check is
    // running.
    static const FeldMenge keineFelder;
    const FeldMenge& teilpruefungsFelder = hatIndexMaske() ? kontext_->getTeilpruefungsFelder() : keineFelder;
    FeldMenge formalFehlerFelder;
    // Set up before the set is filled, so the copies are freed on each way out, including an
    // exception from the filling call or from the condition.
    const FeldMengeFreigabe freigabe{formalFehlerFelder};
    kontext_->getFormalFehlerFelder(formalFehlerFelder);

    std::string text;
    try {
        // The caller's variable is assigned once the condition has returned; if it throws, the old
        // value remains.
        resultat = bedingung->istErfuellt(kontext_->getDaten(), original, teilpruefungsFelder, formalFehlerFelder,
                                          logger_->getILogger())
                       ? 0
                       : 2;
        return resultat;
    } catch (const std::bad_alloc&) {
        // No fault of the condition: the run cannot go on, and the rule must not report it as one.
        throw;
    } catch (const std::exception& fehler) {
        text = "Applikationsbedingung '" + name + "' in Regel '" + aktuelleRegel_ + "' wirft Exception: '"
               + fehler.what() + "'.";
    } catch (...) {
        text = "Applikationsbedingung '" + name + "' in Regel '" + aktuelleRegel_ + "' wirft unbekannte Exception";
    }
    if (logger_->isErrorEnabled())
        logger_->error(text);
    // Does not return, which is why the function ends without a return statement.
    throwValidatorException(text);
}

void MainValidatorController::throwValidatorException(const std::string& meldung) const
{
    throw ValidatorException(meta_->getAnwendung(), meta_->getVZ(), meta_->getDatenart(), meldung);
}

// Records the reason in the log under the current rule and adds nothing to the result. The base
// class reaches this override from checkUsbIndexFelder.
void MainValidatorController::logRegelNichtAusgewertet(const std::string& grund)
{
    logger_->logRegelNichtAusgewertet(aktuelleRegel_, grund);
}

// --- Index mask of a partial check ---

void MainValidatorController::bestimmeIndexMaske()
{
    IndexMaske maske = erzeugeIndexMaske();
    // Flag 0 belongs to the USB and the last flag to a field's last index; the flags between
    // belong to the preceding indices. With a longest field of three indices there are four flags,
    // and a field with indices {4, 2} can clear flags 1 and 3 but not 2.
    const std::size_t letzteFlag = maske.getFlags().size() - 1;
    for (const IdentifierImpl& feld : kontext_->getGeaenderteFelder()) {
        const std::string& name = feld.getName();
        const std::vector<int>& indizes = feld.getIndizes();
        // Positions the field does not have in the metadata cannot fix anything.
        const std::size_t bekannt = static_cast<std::size_t>(MetaUtils::anzahlIndizes(name, meta_));
        // Handles the indices before the last one, index i - 1 belonging to flag i. A position is
        // fixed when its maximum is above 1 and the changed field names a nonzero index there.
        for (std::size_t i = 1; i < indizes.size(); ++i)
            if (maske.getFlags()[i] && i - 1 < bekannt && MetaUtils::maxIndex(name, static_cast<int>(i - 1), meta_) > 1
                && indizes[i - 1] != 0)
                maske.setFlag(i, false);
        // The last index is judged by the line maximum and uses the last flag however many indices
        // the field has, so fields of different length share it.
        if (!indizes.empty() && meta_->getMaxZeile(name) > 1 && indizes.back() != 0)
            maske.setFlag(letzteFlag, false);
        if (feld.getUsb() != 0 && meta_->getMaxUSB(name) != -2)
            maske.setFlag(0, false);
    }
    // Stored after all changed fields were examined, so an exception on the way leaves the
    // previous mask in place.
    indexMaske_ = maske;
}

} // namespace tarvikrules_27_0
