/*
 * Turns one rule record into values under fixed keys and, on request, resolves the rule's field
 * references against a concrete occurrence of the error field. The constructor fills entity_,
 * which the getters read, and keeps the references with their open positions in refIdentifier_.
 * getWertParams sends one key to referenzierteFeldIdentifier, which checks the occurrence, copies
 * each stored reference and replaces -1 by the occurrence's values. The stored references stay
 * unchanged, so one rule can be resolved for many occurrences.
 */
#include "rules/meta/MetaRegel.h"

#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/meta/MetaFeld.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

using AppKeys = MetaDatenartVZAppSchluessel;

const char* const FALSCHER_TYP = "Falscher Datentyp fuer Parameter (erwartet: IIdentifer.)";

// A dropped part moves the later ones forward: "1,x,-1" gives {1, -1}. lexical_cast must use up
// the whole part, so "2a" or a number beyond 32 bits is dropped too.
std::vector<int> parseIndizes(const std::string& text)
{
    std::vector<std::string> teile;
    RegelStringUtils::teile(text, ',', teile);
    std::vector<int> indizes;
    for (const std::string& teil : teile) {
        try {
            indizes.push_back(boost::lexical_cast<std::int32_t>(teil));
        } catch (const boost::bad_lexical_cast&) {
            // A part that is no number is left out.
        }
    }
    return indizes;
}

} // namespace

MetaRegel::MetaRegel(const MetaDatenartVZApp& metadaten, const MetaRegelSatz& satz)
    : entity_(&MetaRegelSchluessel::schluesselMenge())
{
    entity_.setWert(KEY_Name, satzText(satz.Name));
    entity_.setWert(KEY_PfadName, satzText(satz.PfadName));
    entity_.setWert(KEY_Fehlercode, satzText(satz.Fehlercode));
    entity_.setWert(KEY_Fehlertext, satzText(satz.Fehlertext));
    entity_.setWert(KEY_Regelart, satzText(satz.Regelart));

    std::vector<const IMetaFeld*> felder;
    if (satz.anzahlReferenzen != 0 && satz.referenzen != nullptr)
        for (std::int32_t i = 0; i < satz.anzahlReferenzen; ++i) {
            const MetaRegelReferenzSatz& referenz = satz.referenzen[i];
            const MetaFeld* feld = metadaten.findeFeldNachNummer(referenz.feldNummer);
            if (feld == nullptr)
                continue;
            // Unknown fields are skipped before either list grows, so refIdentifier_ and felder
            // keep the same length and order.
            const std::string& pfad
                = boost::any_cast<const std::string&>(feld->getWert(MetaFeldSchluessel::KEY_PfadName));
            refIdentifier_.push_back(
                std::make_unique<const IdentifierImpl>(pfad, parseIndizes(satzText(referenz.indizes)), referenz.usb));
            felder.push_back(feld);
        }
    // Set even without references, because getRefFelder casts the stored value and would raise
    // boost::bad_any_cast on another type. All fields sit in one entry under the empty text.
    entity_.setWert(KEY_RefFelder, RefFelder{{std::string(), felder}});
    // referenzierteFeldIdentifier later asks for exactly this pointer type. A null pointer is
    // stored as a value of that type, which keeps "no such field" apart from "wrong type".
    entity_.setWert(KEY_Fehlerfeld, boost::any_cast<const IMetaFeld*>(metadaten.getWertParams(
                                        AppKeys::KEY_MetaFeld, std::vector<boost::any>{satzText(satz.Fehlerfeld)})));
}

MetaRegel::~MetaRegel() = default;

const std::set<std::string>& MetaRegel::getSchluessel() const
{
    return entity_.getSchluessel();
}

const std::string& MetaRegel::getName() const
{
    return boost::any_cast<const std::string&>(getWert(KEY_Name));
}

const boost::any& MetaRegel::getWert(const std::string& schluessel) const
{
    return entity_.getWert(schluessel);
}

const IMetaRegel::RefFelder& MetaRegel::getRefFelder() const
{
    return boost::any_cast<const RefFelder&>(getWert(KEY_RefFelder));
}

boost::any MetaRegel::getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const
{
    if (schluessel == KEY_ReferenzierteFeldIdentifier)
        return referenzierteFeldIdentifier(parameter);
    return getWert(schluessel);
}

boost::any MetaRegel::referenzierteFeldIdentifier(const std::vector<boost::any>& parameter) const
{
    // A null occurrence counts as a missing parameter.
    const IIdentifier* const* gegeben
        = parameter.size() == 1 ? boost::any_cast<const IIdentifier*>(&parameter[0]) : nullptr;
    // The pointer form of any_cast answers null instead of throwing: gegeben is null for a wrong
    // type, *gegeben for a null occurrence.
    if (parameter.size() != 1 || (gegeben != nullptr && *gegeben == nullptr))
        throw std::runtime_error("Anzahl der Parameter muss 1 sein");
    if (gegeben == nullptr)
        throw std::runtime_error(FALSCHER_TYP);
    const IIdentifier& fehlerfeld = **gegeben;

    const auto* feld = boost::any_cast<const IMetaFeld*>(&getWert(KEY_Fehlerfeld));
    if (feld == nullptr)
        throw std::runtime_error(FALSCHER_TYP);
    if (*feld == nullptr)
        throw std::runtime_error("Die Regel '" + getName() + "' hat kein Fehlerfeld.");
    const auto* pfad = boost::any_cast<std::string>(&(*feld)->getWert(MetaFeldSchluessel::KEY_PfadName));
    if (pfad == nullptr)
        throw std::runtime_error(FALSCHER_TYP);
    if (*pfad != fehlerfeld.getName())
        throw std::runtime_error("Der übergebene Parameter muss das Fehlerfeld sein.");
    for (int index : fehlerfeld.getIndizes())
        if (index == 0 || index == -1)
            throw std::runtime_error("Für das Fehlerfeld müssen konkrete Indices angegeben werden.");
    // USB -2 (none) passes here and is refused below only when a reference takes its USB from the
    // error field.
    if (fehlerfeld.getUsb() == 0 || fehlerfeld.getUsb() == -1)
        throw std::runtime_error("Für das Fehlerfeld muss ein konkreter Index für den USB angegeben werden.");

    // Owned here until the result is complete, so an exception at a later reference frees the
    // copies already made.
    std::vector<std::unique_ptr<IdentifierImpl>> neu;
    for (const auto& referenz : refIdentifier_) {
        if (referenz->getName() == fehlerfeld.getName()
            && referenz->getIndizes().size() != fehlerfeld.getIndizes().size())
            throw std::runtime_error("Index-Angaben von " + referenz->getName()
                                     + " passen nicht zu den Index-Angaben des übergebenen Fehlerfelds.");
        auto kopie = std::make_unique<IdentifierImpl>(referenz->getName(), referenz->getIndizes(), referenz->getUsb());
        std::vector<int> indizes = kopie->getIndizes();
        // Only positions present on both sides are filled: reference {-1, 3, -1} with error field
        // {2, 5} gives {2, 3, -1}. Fixed numbers stay, and surplus positions keep their -1.
        const std::size_t gemeinsam = std::min(indizes.size(), fehlerfeld.getIndizes().size());
        for (std::size_t i = 0; i < gemeinsam; ++i)
            if (indizes[i] == -1)
                indizes[i] = fehlerfeld.getIndizes()[i];
        kopie->setIndizes(indizes);
        if (kopie->getUsb() == -1) {
            if (fehlerfeld.getUsb() == -2)
                throw std::runtime_error("Das Fehlerfeld spezifiziert keinen USB obwohl " + referenz->getName()
                                         + " über den USB iteriert.");
            kopie->setUsb(fehlerfeld.getUsb());
        }
        neu.push_back(std::move(kopie));
    }
    // Compares addresses, so two references that resolve to equal identifiers both remain.
    IdentifierZeigerMenge menge;
    for (const auto& identifier : neu)
        menge.insert(identifier.get());
    // Copying the set into the any can throw, so it happens while neu still owns the identifiers.
    // Destroying the any later frees the pointers only, not the identifiers.
    boost::any ergebnis(menge);
    for (auto& identifier : neu)
        static_cast<void>(identifier.release());
    return ergebnis;
}

} // namespace tarvikrules_27_0
