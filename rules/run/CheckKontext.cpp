#include "rules/run/CheckKontext.h"

#include "rules/meta/MetaUtils.h"
#include "rules/values/IDaten.h"
#include "rules/values/ILogger.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/IndexMaske.h"
#include "rules/values/PfadUtils.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tarvikrules_27_0 {

IdentifierImpl normalisiereIdentifier(const IIdentifier& feld, const IMetaDataValidierung* meta)
{
    return IdentifierImpl(MetaUtils::getFeldname(feld.getName(), meta), feld.getIndizes(), feld.getUsb());
}

bool enthaelt(const IdentifierNachName& menge, const IdentifierImpl& identifier)
{
    const auto it = menge.find(identifier.getName());
    if (it == menge.end())
        return false;
    if (it->second.count(identifier) > 0)
        return true;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&identifier](const IdentifierImpl& muster) { return muster.passtZu(identifier); });
}

bool gehoertZuFilter(const IdentifierImpl& identifier, const IdentifierNachName* filter)
{
    return filter == nullptr || enthaelt(*filter, identifier);
}

CheckKontext::CheckKontext(const IMetaDataValidierung* meta_)
    : alleUsbAngefordert(false),
      maxLfdNr(0),
      daten_(nullptr),
      meta(meta_),
      usbRegister(meta_),
      maxUsb(0),
      hatUsbFelder(false),
      usbTeilmenge(false),
      maxIndizes(1, 1)
{
}

CheckKontext::~CheckKontext() = default;

void CheckKontext::setApplikationsbedingungen(const ApplikationsBedingungen& bedingungen)
{
    if (&bedingungen != &applikationsbedingungen)
        applikationsbedingungen = bedingungen;
}

IApplikationsBed* CheckKontext::getApplikationsbedingung(const std::string& name) const
{
    const auto it = applikationsbedingungen.find(name);
    return it == applikationsbedingungen.end() ? nullptr : it->second;
}

void CheckKontext::getFormalFehlerFelder(FeldMenge& ziel) const
{
    for (const IdentifierImpl& feld : formalFehlerFelder)
        ziel.insert(new IdentifierImpl(feld.getName(), feld.getIndizes(), feld.getUsb()));
}

void CheckKontext::schliesseFormalFehlerAus()
{
    for (const IdentifierImpl& feld : formalFehlerFelder) {
        IdentifierImpl nummeriert = normalisiereIdentifier(feld, meta);
        nummeriert.setUsb(usbRegister.getUsbNummer(nummeriert));
        ausgeschlossen.insert(nummeriert);
    }
}

void CheckKontext::addUnbekanntesFeld(const IdentifierImpl& feld)
{
    unbekannteFelder.emplace(feld.getName(), feld);
}

void CheckKontext::setWert(const IdentifierImpl& nummeriert, std::string wert, std::string konvertiert)
{
    // The formal check registers in ascending order: the end is the right place for a new entry.
    werte.emplace_hint(werte.end(), nummeriert, std::make_pair(std::move(wert), std::move(konvertiert)));
}

void CheckKontext::registerFeld(const IIdentifier& feld)
{
    const std::string& name = feld.getName();
    const std::vector<int>& indizes = feld.getIndizes();
    const int usb = feld.getUsb();
    // The registration runs field by field: the answers for the previous field's name are kept.
    if (!letztesFeld.gueltig || letztesFeld.name != name) {
        letztesFeld.gueltig = false;
        letztesFeld.name = name;
        letztesFeld.eintrag = nullptr;
        letztesFeld.instanzen = nullptr;
        letztesFeld.hatUsb = meta->getMaxUSB(name) != -2;
        letztesFeld.gueltig = true;
    }
    // USB, then the indices; the buffer is reused from occurrence to occurrence.
    usbUndIndizes.assign(1, usb);
    usbUndIndizes.insert(usbUndIndizes.end(), indizes.begin(), indizes.end());
    // An occurrence without indices has no last index, no instance and no index maxima to record.
    if (!indizes.empty()) {
        const int letzter = indizes.back();
        if (letztesFeld.eintrag == nullptr)
            letztesFeld.eintrag = &getFeldEintrag(name);
        // The key is the USB with all indices but the last; it is copied only when new.
        praefixPuffer.assign(usbUndIndizes.begin(), usbUndIndizes.end() - 1);
        std::map<std::vector<int>, int>& maxima = letztesFeld.eintrag->maxLetzterIndex;
        const auto stelle = maxima.lower_bound(praefixPuffer);
        if (stelle == maxima.end() || praefixPuffer < stelle->first)
            maxima.emplace_hint(stelle, praefixPuffer, letzter);
        else
            stelle->second = std::max(stelle->second, letzter);

        maxLfdNr = std::max(maxLfdNr, letzter);
        for (std::size_t p = 0; p + 1 < indizes.size(); ++p) {
            if (maxIndizes.size() <= p)
                maxIndizes.resize(p + 1, 1);
            maxIndizes[p] = std::max(maxIndizes[p], indizes[p]);
        }
    }
    maxUsb = std::max(maxUsb, usb);
    if (letztesFeld.hatUsb)
        hatUsbFelder = true;
    if (!indizes.empty()) {
        if (letztesFeld.instanzen == nullptr)
            letztesFeld.instanzen = &instanzen[getErstesPfadElement(meta->getPfadName(name))];
        (*letztesFeld.instanzen)[usb].insert(indizes.front());
    }
    praefixFilter.fuegeHinzu(usbUndIndizes);
}

bool CheckKontext::istUsbBereichAuswertbar(const std::string& feldName, const IndexMaske& maske) const
{
    if (maske.istLeer())
        return true;
    const FeldEintrag* eintrag = findeFeldEintrag(feldName);
    return eintrag != nullptr && eintrag->alleUsb;
}

void CheckKontext::registriereUsbIndexFeld(const IIdentifier& feld)
{
    usbIndexFelder[feld.getName()].insert(IdentifierImpl(feld.getName(), feld.getIndizes(), feld.getUsb()));
}

const std::string& CheckKontext::getWert(const IIdentifier& identifier) const
{
    const IdentifierImpl* schluessel = dynamic_cast<const IdentifierImpl*>(&identifier);
    const auto it
        = schluessel != nullptr
              ? werte.find(*schluessel)
              : werte.find(IdentifierImpl(identifier.getName(), identifier.getIndizes(), identifier.getUsb()));
    return it == werte.end() ? leererWert : it->second.first;
}

const std::string& CheckKontext::getKonvertierterWert(const IdentifierImpl& identifier) const
{
    const auto it = werte.find(identifier);
    return it == werte.end() ? leererWert : it->second.second;
}

bool CheckKontext::isAusgeschlossen(const IdentifierImpl& identifier) const
{
    return ausgeschlossen.count(identifier) > 0;
}

bool CheckKontext::isUsbIndexGueltig(const IdentifierImpl& identifier) const
{
    return enthaelt(usbIndexFelder, identifier);
}

int CheckKontext::getMaxIndex(int position) const
{
    return position == 0 ? maxUsb : getMaxIndexAnPosition(position - 1);
}

int CheckKontext::getMaxIndexAnPosition(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < maxIndizes.size()
               ? maxIndizes[static_cast<std::size_t>(position)]
               : 1;
}

const std::map<int, std::set<int>>* CheckKontext::getInstanzen(const std::string& entitaet) const
{
    const auto it = instanzen.find(entitaet);
    return it == instanzen.end() ? nullptr : &it->second;
}

bool CheckKontext::hatInstanzen(const std::string& entitaet) const
{
    const std::map<int, std::set<int>>* usbs = getInstanzen(entitaet);
    return usbs != nullptr && !usbs->empty();
}

int CheckKontext::getAnzahlInstanzen(const std::string& entitaet, int usb) const
{
    const std::map<int, std::set<int>>* usbs = getInstanzen(entitaet);
    if (usbs == nullptr)
        return 0;
    const auto it = usbs->find(usb);
    return it == usbs->end() ? 0 : static_cast<int>(it->second.size());
}

int CheckKontext::getAnzahlUsb() const
{
    if (!hatUsbFelder)
        return 0;
    return meta->getUsbIndexFelderNamen().empty() ? maxUsb : usbRegister.getAnzahlWerte();
}

const FeldEintrag* CheckKontext::findeFeldEintrag(const std::string& feldName) const
{
    const auto it = feldEintraege.find(feldName);
    return it == feldEintraege.end() ? nullptr : &it->second;
}

namespace {

std::string adresse(const void* zeiger)
{
    std::ostringstream text;
    text << zeiger;
    return text.str();
}

} // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger_, IDatenIterator* iterator_)
    : logger(logger_), iterator(iterator_)
{
    if (traceAn())
        logger->trace("Neuer FeldWerteIteratorWrapper fuer iterator @" + adresse(iterator.get()));
}

FeldWerteIteratorWrapper::~FeldWerteIteratorWrapper() = default;

bool FeldWerteIteratorWrapper::traceAn() const
{
    return logger != nullptr && logger->isTraceEnabled();
}

bool FeldWerteIteratorWrapper::isValid() const
{
    return iterator != nullptr && iterator->isValid();
}

IdentifierImpl FeldWerteIteratorWrapper::getAktuellesFeld() const
{
    // Validity first: an exhausted iterator has no current identifier whose address could be traced.
    if (!isValid()) {
        const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @"
                                 + adresse(iterator.get()) + " abzufragen, aber dieser iterator ist nicht gueltig.";
        if (logger != nullptr && logger->isErrorEnabled())
            logger->error(text);
        throw std::runtime_error(text);
    }
    const IIdentifier& aktuell = iterator->getIdentifier();
    if (traceAn())
        logger->trace("Aktuelles Element des FeldWerteIterators @" + adresse(iterator.get()) + " liefert <"
                      + adresse(&aktuell) + ">.");
    return IdentifierImpl(aktuell.getName(), aktuell.getIndizes(), aktuell.getUsb());
}

void FeldWerteIteratorWrapper::next()
{
    if (traceAn())
        logger->trace("FeldWerteIterator @" + adresse(iterator.get()) + " wird weitergeschaltet.");
    if (iterator != nullptr)
        iterator->next();
}

} // namespace tarvikrules_27_0
