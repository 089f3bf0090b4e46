/*
 * Runs a validation over all data or only for changed fields. Both entries refuse null inputs, put
 * the data and application conditions into the shared context and then start the formal check,
 * whose outcome can prevent the rules from running. The partial run first reduces the changed
 * fields to normalised identifiers and later merges them into one pattern per field name, which
 * the rules receive. Its steps read what earlier steps left in the context, so their order
 * matters.
 */
#include "rules/run/CheckCommand.h"

#include "rules/meta/IErgebnis.h"
#include "rules/meta/MetaUtils.h"
#include "rules/run/MainValidatorController.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/IdentifierUtils.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// The run needs its rules, data and sink; a null pointer is refused before anything is examined.
void pruefeEingaben(const IValidatorIntern* regeln, const IDaten* daten, const IErgebnis* ergebnis)
{
    if (regeln == nullptr)
        throw std::invalid_argument("Der Validierung wurde keine Regelmenge übergeben.");
    if (daten == nullptr)
        throw std::invalid_argument("Der Validierung wurden keine Daten übergeben.");
    if (ergebnis == nullptr)
        throw std::invalid_argument("Der Validierung wurde kein Ergebnis übergeben.");
}

} // namespace

void CheckCommand::checkAll(IDaten* daten, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis)
{
    pruefeEingaben(regeln_, daten, ergebnis);
    const Zeitstempel start = logger_.getZeitstempel();
    kontext_.setApplikationsbedingungen(bedingungen);
    kontext_.setDaten(daten);
    validateAll(ergebnis);
    if (logger_.isTraceEnabled())
        logger_.logDauer("Die Validierung der neuen Schnittstelle benötigt ", start);
}

void CheckCommand::check(IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
                         IErgebnis* ergebnis)
{
    pruefeEingaben(regeln_, daten, ergebnis);
    // The later steps dereference every element of the set, so a null pointer is refused before
    // the context is changed.
    if (felder.count(nullptr) > 0)
        throw std::invalid_argument("Die Menge der geänderten Felder enthält einen Nullzeiger.");
    const Zeitstempel start = logger_.getZeitstempel();
    kontext_.setDaten(daten);
    kontext_.setApplikationsbedingungen(bedingungen);
    validateTeil(felder, ergebnis);
    if (logger_.isTraceEnabled())
        logger_.logDauer("Die Teilvalidierung der neuen Schnittstelle benötigt ", start);
}

void CheckCommand::validateAll(IErgebnis* ergebnis)
{
    // The null set means no restriction: every occurrence is examined.
    checkFormal(ergebnis, nullptr);
    if (!isRegelpruefungFortsetzen(ergebnis))
        return;
    MainValidatorController controller(ergebnis, &kontext_, &logger_, &modus_, meta_);
    logger_.info("Starte alleRegeln");
    regeln_->validate(controller, modus_);
}

// Decides from the check kind and the formal result whether the rules run. Other check kinds than
// the two tested here continue despite formal errors.
bool CheckCommand::isRegelpruefungFortsetzen(IErgebnis* ergebnis)
{
    if (modus_.pruefungsart == PRUEFUNGSART_NUR_FORMAL) {
        if (logger_.isInfoEnabled())
            logger_.info("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
        return false;
    }
    // As many value errors as testIdNrAnzahl_ are tolerated: with a count of 2, two errors let the
    // rules run and a third stops them. The counter has to be final, so this is asked only after
    // the formal check.
    if (modus_.pruefungsart == PRUEFUNGSART_ABBRUCH_BEI_FORMALEN_FEHLERN
        && ergebnis->getAnzahl(KATEGORIE_WERT_FEHLER) > testIdNrAnzahl_) {
        if (logger_.isInfoEnabled())
            logger_.info("Ende der Plausibilitätsprüfung, da Fehlern in der formalen Prüfung");
        return false;
    }
    return true;
}

void CheckCommand::validateTeil(const FeldMenge& felder, IErgebnis* ergebnis)
{
    kontext_.setTeilpruefungsFelder(felder);
    const std::set<IdentifierImpl> relevanteFelder = bestimmeRelevanteFelder(felder);
    checkFormal(ergebnis, &relevanteFelder);
    if (logger_.isInfoEnabled())
        logger_.info("Ende der formalen Überprüfung für relevante Felder - "
                     + std::to_string(ergebnis->getAnzahl(KATEGORIE_WERT_FEHLER)) + " Fehler gefunden.");
    if (!isRegelpruefungFortsetzen(ergebnis))
        return;

    // This is a reference into the context, so clearing and filling it changes what the context
    // holds. It is emptied first so that no earlier entries mix with the fields of this run.
    std::set<IdentifierImpl>& geaendert = kontext_.getGeaenderteFelder();
    geaendert.clear();
    kontext_.getUsbRegister().nummeriere(relevanteFelder, geaendert);
    // With -1 there is no USB limit to compare with, and the subset flag in the context stays as
    // it was.
    if (maxErlaubterUsb_ != -1)
        pruefeUsbTeilmenge(geaendert);
    const Feldmuster muster = bildeFeldmuster(geaendert);

    MainValidatorController controller(ergebnis, &kontext_, &logger_, &modus_, meta_);
    // The index mask is determined before the rules are called with this controller.
    controller.bestimmeIndexMaske();
    regeln_->checkTeil(controller, modus_, muster);
}

std::set<IdentifierImpl> CheckCommand::bestimmeRelevanteFelder(const FeldMenge& felder)
{
    std::set<IdentifierImpl> relevant;
    // In identifier order, so that the first occurrence of an unknown path does not depend on the heap.
    for (const IIdentifier* feld : IdentifierUtils::inIdentifierOrdnung(felder)) {
        if (!MetaUtils::istBekannterPfad(feld->getName(), meta_)) {
            // An unknown path is recorded under its original identifier and takes no part in the
            // relevant fields or the requested USB.
            kontext_.addUnbekanntesFeld(IdentifierImpl(feld->getName(), feld->getIndizes(), feld->getUsb()));
            continue;
        }
        const IdentifierImpl normalisiert = normalisiereIdentifier(*feld, meta_);
        // Fields that normalise to the same identifier collapse into one entry, but the USB of
        // each is still evaluated below.
        relevant.insert(normalisiert);
        const int usb = feld->getUsb();
        if (usb == 0)
            kontext_.setAlleUsbImFeld(normalisiert.getName());
        // USB 0 stands for all and outranks single numbers. For the USB values 2, 0, 3 in this
        // order, 2 is added, then all are requested, and 3 is no longer recorded.
        if (!kontext_.istAlleUsbAngefordert()) {
            if (usb == 0)
                kontext_.setAlleUsbAngefordert();
            else
                kontext_.addAngeforderteUsb(usb);
        }
    }
    return relevant;
}

// Sets the flag when the changed fields cover a number of distinct USB other than the maximum.
// With a maximum of 3, the values 1, 2, 2 give two distinct numbers and so a subset.
void CheckCommand::pruefeUsbTeilmenge(const std::set<IdentifierImpl>& geaendert)
{
    kontext_.setIstUsbTeilmenge(false);
    std::vector<int> usbNummern;
    for (const IdentifierImpl& feld : geaendert) {
        // A field for all USB rules out a subset, so the flag keeps the false set above.
        if (feld.getUsb() == 0)
            return;
        if (std::find(usbNummern.begin(), usbNummern.end(), feld.getUsb()) == usbNummern.end())
            usbNummern.push_back(feld.getUsb());
    }
    if (static_cast<std::int32_t>(usbNummern.size()) != maxErlaubterUsb_)
        kontext_.setIstUsbTeilmenge(true);
}

// Merges all changed occurrences of a name into one pattern that covers them. A[1,2] with USB 1
// and A[1,3] with USB 2 become A[1,0] with USB 0.
Feldmuster CheckCommand::bildeFeldmuster(const std::set<IdentifierImpl>& geaendert)
{
    Feldmuster muster;
    for (const IdentifierImpl& feld : geaendert) {
        // Stands before the merge so that each single occurrence is registered, including those
        // that later disappear into a pattern.
        kontext_.registriereUsbIndexFeld(feld);
        const auto eintrag = muster.find(feld.getName());
        if (eintrag == muster.end()) {
            muster.emplace(feld.getName(), feld);
            continue;
        }
        IdentifierImpl& bisher = eintrag->second;
        // Positions in which the occurrences differ become 0 (any); a position that only one of them
        // has counts as differing.
        std::vector<int> indizes = bisher.getIndizes();
        const std::vector<int>& neue = feld.getIndizes();
        for (std::size_t i = 0; i < indizes.size(); ++i)
            if (i >= neue.size() || indizes[i] != neue[i])
                indizes[i] = 0;
        // A position once set to 0 stays 0 in later merges, because it either differs again or
        // meets another 0; the same holds for the USB.
        bisher.setIndizes(indizes);
        if (bisher.getUsb() != feld.getUsb())
            bisher.setUsb(0);
    }
    return muster;
}

} // namespace tarvikrules_27_0
