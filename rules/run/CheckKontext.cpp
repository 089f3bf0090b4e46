/*
 * Stores what one validation run learns about the data and answers queries on it. Registered
 * values are kept under numbered identifiers, and registerFeld derives index maxima, instances per
 * entity and the prefix filter from each of them. Lookups that find nothing give null, an empty
 * text or a neutral number instead of an error. The iterator wrapper at the end supplies the
 * occurrences that feed this store. Numbering depends on the USB register, so exclusions and
 * values with USB may be entered only after the register has been filled.
 */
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

// The USB is taken over as given; callers that need a numbered identifier must still replace it
// with the run number.
IdentifierImpl normalisiereIdentifier(const IIdentifier& feld, const IMetaDataValidierung* meta)
{
    return IdentifierImpl(MetaUtils::getFeldname(feld.getName(), meta), feld.getIndizes(), feld.getUsb());
}

// Tries the exact entry first, which is a quick search in the sorted set. A pattern with zeros is
// a different key and is not found that way, so the entries are then matched one by one. The name
// must agree exactly in both cases.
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

// The containers built on speicher_ draw their nodes from it. maxUsb_ starts at 0, so the -2 of
// fields without USB never shows in it. maxIndizes_(1, 1) is one element with value 1, not two
// elements. daten_ stays null until setDaten.
CheckKontext::CheckKontext(const IMetaDataValidierung* meta)
    : feldEintraege_(&speicher_),
      alleUsbAngefordert_(false),
      werte_(&speicher_),
      maxLfdNr_(0),
      daten_(nullptr),
      meta_(meta),
      usbRegister_(meta),
      maxUsb_(0),
      hatUsbFelder_(false),
      usbTeilmenge_(false),
      maxIndizes_(1, 1)
{
}

CheckKontext::~CheckKontext() = default;

// Copies the map, so later changes to the caller's map do not show here, while the condition
// objects themselves remain shared.
void CheckKontext::setApplikationsbedingungen(const ApplikationsBedingungen& bedingungen)
{
    if (&bedingungen != &applikationsbedingungen_)
        applikationsbedingungen_ = bedingungen;
}

IApplikationsBed* CheckKontext::getApplikationsbedingung(const std::string& name) const
{
    const auto it = applikationsbedingungen_.find(name);
    return it == applikationsbedingungen_.end() ? nullptr : it->second;
}

// The copies carry names and USB as in the data, not the numbered form used for exclusions.
void CheckKontext::getFormalFehlerFelder(FeldMenge& ziel) const
{
    for (const IdentifierImpl& feld : formalFehlerFelder_)
        ziel.insert(new IdentifierImpl(feld.getName(), feld.getIndizes(), feld.getUsb()));
}

// Converts each faulty occurrence to the unique name and run number, the form under which
// isAusgeschlossen is asked. formalFehlerFelder_ itself stays unchanged, so the names from the
// data remain available.
void CheckKontext::schliesseFormalFehlerAus()
{
    for (const IdentifierImpl& feld : formalFehlerFelder_) {
        IdentifierImpl nummeriert = normalisiereIdentifier(feld, meta_);
        nummeriert.setUsb(usbRegister_.getUsbNummer(nummeriert));
        ausgeschlossen_.insert(nummeriert);
    }
}

void CheckKontext::addUnbekanntesFeld(const IdentifierImpl& feld)
{
    // emplace leaves an existing entry alone, so the first occurrence settles how many indices,
    // and whether a USB, the later message shows.
    unbekannteFelder_.emplace(feld.getName(), feld);
}

void CheckKontext::setWert(const IdentifierImpl& nummeriert, std::string wert, std::string konvertiert)
{
    // The formal check registers in ascending order: the end is the right place for a new entry.
    werte_.emplace_hint(werte_.end(), nummeriert, std::make_pair(std::move(wert), std::move(konvertiert)));
}

// Used for fields without USB, whose identifier needs no run number. A replaced value skips
// registerFeld, because the same identifier would yield the same maxima, instances and prefixes.
void CheckKontext::registriereWert(const IdentifierImpl& nummeriert, std::string wert, std::string konvertiert)
{
    // The data come in their own order, mostly ascending here as well: one search gives the entry to
    // replace or the place of the new one.
    const auto stelle = werte_.lower_bound(nummeriert);
    if (stelle != werte_.end() && !(nummeriert < stelle->first)) {
        stelle->second.first = std::move(wert);
        stelle->second.second = std::move(konvertiert);
        return;
    }
    const auto neu = werte_.emplace_hint(stelle, nummeriert, std::make_pair(std::move(wert), std::move(konvertiert)));
    registerFeld(neu->first);
}

// Derives all index statistics from one occurrence. With USB 3 and indices {2, 1, 7} the buffer is
// {3, 2, 1, 7}: prefix {3, 2, 1} gets last index 7, maxLfdNr_ becomes at least 7, maxIndizes_ at
// least {2, 1}, and instance 2 is noted under USB 3. The last index does not enter maxIndizes_.
void CheckKontext::registerFeld(const IIdentifier& feld)
{
    const std::string& name = feld.getName();
    const std::vector<int>& indizes = feld.getIndizes();
    const int usb = feld.getUsb();
    // The registration runs field by field: the answers for the previous field's name are kept.
    if (!letztesFeld_.gueltig || letztesFeld_.name != name) {
        // Cleared until the metadata has answered: should that call throw, the new name would
        // otherwise stand beside stale answers.
        letztesFeld_.gueltig = false;
        letztesFeld_.name = name;
        letztesFeld_.eintrag = nullptr;
        letztesFeld_.instanzen = nullptr;
        letztesFeld_.hatUsb = meta_->getMaxUSB(name) != -2;
        letztesFeld_.gueltig = true;
    }
    // USB, then the indices; the buffer is reused from occurrence to occurrence.
    usbUndIndizes_.assign(1, usb);
    usbUndIndizes_.insert(usbUndIndizes_.end(), indizes.begin(), indizes.end());
    // An occurrence without indices has no last index, no instance and no index maxima to record.
    if (!indizes.empty()) {
        // The entry is created only here, so a field seen solely without indices gets none. The
        // kept pointer stays valid while other fields are added, as the map does not move its
        // elements.
        const int letzter = indizes.back();
        if (letztesFeld_.eintrag == nullptr)
            letztesFeld_.eintrag = &getFeldEintrag(name);
        // The key is the USB with all indices but the last.
        const IndexVektor praefix(usbUndIndizes_.data(), usbUndIndizes_.size() - 1);
        auto& maxima = letztesFeld_.eintrag->maxLetzterIndex;
        const auto stelle = maxima.lower_bound(praefix);
        if (stelle == maxima.end() || praefix < stelle->first)
            maxima.emplace_hint(stelle, praefix, letzter);
        else
            stelle->second = std::max(stelle->second, letzter);

        maxLfdNr_ = std::max(maxLfdNr_, letzter);
        for (std::size_t p = 0; p + 1 < indizes.size(); ++p) {
            // Grows to the longest occurrence met so far; new positions start at 1, the value also
            // returned for unknown positions.
            if (maxIndizes_.size() <= p)
                maxIndizes_.resize(p + 1, 1);
            maxIndizes_[p] = std::max(maxIndizes_[p], indizes[p]);
        }
    }
    maxUsb_ = std::max(maxUsb_, usb);
    if (letztesFeld_.hatUsb)
        hatUsbFelder_ = true;
    if (!indizes.empty()) {
        if (letztesFeld_.instanzen == nullptr) {
            // Fields of one entity come one after the other: its instances are kept with its name.
            const std::string& pfad = meta_->getPfadName(name);
            if (letzteEntitaet_ == nullptr || !hatErstesPfadElement(pfad, letzteEntitaet_->first))
                letzteEntitaet_ = &*instanzen_.try_emplace(getErstesPfadElement(pfad)).first;
            // Points into a std::map, whose nodes keep their address when other entities are
            // inserted.
            letztesFeld_.instanzen = &letzteEntitaet_->second;
        }
        (*letztesFeld_.instanzen)[usb].insert(indizes.front());
    }
    // Receives the USB with all indices, the last included; an occurrence without indices
    // contributes its USB alone.
    praefixFilter_.fuegeHinzu(usbUndIndizes_);
}

bool CheckKontext::istUsbBereichAuswertbar(const std::string& feldName, const IndexMaske& maske) const
{
    if (maske.istLeer())
        return true;
    // Under a mask, a field without an entry counts as not evaluable, just like one whose alleUsb
    // was never set.
    const FeldEintrag* eintrag = findeFeldEintrag(feldName);
    return eintrag != nullptr && eintrag->alleUsb;
}

void CheckKontext::registriereUsbIndexFeld(const IIdentifier& feld)
{
    usbIndexFelder_[feld.getName()].insert(IdentifierImpl(feld.getName(), feld.getIndizes(), feld.getUsb()));
}

// The cast spares building a key when the argument already is an IdentifierImpl. The returned
// reference belongs to the context and must not be used beyond its life; a later registriereWert
// can change the text behind it.
const std::string& CheckKontext::getWert(const IIdentifier& identifier) const
{
    const IdentifierImpl* schluessel = dynamic_cast<const IdentifierImpl*>(&identifier);
    const auto it
        = schluessel != nullptr
              ? werte_.find(*schluessel)
              : werte_.find(IdentifierImpl(identifier.getName(), identifier.getIndizes(), identifier.getUsb()));
    return it == werte_.end() ? leererWert_ : it->second.first;
}

const std::string& CheckKontext::getKonvertierterWert(const IdentifierImpl& identifier) const
{
    const auto it = werte_.find(identifier);
    return it == werte_.end() ? leererWert_ : it->second.second;
}

bool CheckKontext::isAusgeschlossen(const IdentifierImpl& identifier) const
{
    return ausgeschlossen_.count(identifier) > 0;
}

bool CheckKontext::isUsbIndexGueltig(const IdentifierImpl& identifier) const
{
    return enthaelt(usbIndexFelder_, identifier);
}

// Shifts by one because the USB takes position 0: position 2 reads maxIndizes_[1].
int CheckKontext::getMaxIndex(int position) const
{
    return position == 0 ? maxUsb_ : getMaxIndexAnPosition(position - 1);
}

int CheckKontext::getMaxIndexAnPosition(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < maxIndizes_.size()
               ? maxIndizes_[static_cast<std::size_t>(position)]
               : 1;
}

const std::map<int, std::set<int>>* CheckKontext::getInstanzen(const std::string& entitaet) const
{
    const auto it = instanzen_.find(entitaet);
    return it == instanzen_.end() ? nullptr : &it->second;
}

bool CheckKontext::hatInstanzen(const std::string& entitaet) const
{
    const std::map<int, std::set<int>>* usbs = getInstanzen(entitaet);
    return usbs != nullptr && !usbs->empty();
}

// Counts distinct first indices, not occurrences: first indices 1, 1 and 3 under one USB give 2.
// The USB has to be the run number, or -2 for fields without USB.
int CheckKontext::getAnzahlInstanzen(const std::string& entitaet, int usb) const
{
    const std::map<int, std::set<int>>* usbs = getInstanzen(entitaet);
    if (usbs == nullptr)
        return 0;
    const auto it = usbs->find(usb);
    return it == usbs->end() ? 0 : static_cast<int>(it->second.size());
}

// Where the metadata names no USB index fields, the largest registered USB is the count, so USB 1
// and 4 give 4. Otherwise the register's number of values is used.
int CheckKontext::getAnzahlUsb() const
{
    if (!hatUsbFelder_)
        return 0;
    return meta_->getUsbIndexFelderNamen().empty() ? maxUsb_ : usbRegister_.getAnzahlWerte();
}

const FeldEintrag* CheckKontext::findeFeldEintrag(const std::string& feldName) const
{
    const auto it = feldEintraege_.find(feldName);
    return it == feldEintraege_.end() ? nullptr : &it->second;
}

namespace {

// Serves log texts only; how a pointer is printed depends on the platform.
std::string adresse(const void* zeiger)
{
    std::ostringstream text;
    text << zeiger;
    return text.str();
}

} // namespace

// Takes over the iterator and deletes it at the end, so the caller must not. A null iterator is
// allowed and simply counts as exhausted.
FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator)
    : logger_(logger), iterator_(iterator)
{
    if (traceAn())
        logger_->trace("Neuer FeldWerteIteratorWrapper fuer iterator @" + adresse(iterator_.get()));
}

// Defined here because the header only declares IDatenIterator, while deleting through unique_ptr
// needs the complete type.
FeldWerteIteratorWrapper::~FeldWerteIteratorWrapper() = default;

// Asked before each trace text is built, which keeps the address formatting out of normal runs.
bool FeldWerteIteratorWrapper::traceAn() const
{
    return logger_ != nullptr && logger_->isTraceEnabled();
}

bool FeldWerteIteratorWrapper::isValid() const
{
    return iterator_ != nullptr && iterator_->isValid();
}

IdentifierImpl FeldWerteIteratorWrapper::getAktuellesFeld() const
{
    // Validity first: an exhausted iterator has no current identifier whose address could be traced.
    if (!isValid()) {
        const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @"
                                 + adresse(iterator_.get()) + " abzufragen, aber dieser iterator ist nicht gueltig.";
        if (logger_ != nullptr && logger_->isErrorEnabled())
            logger_->error(text);
        throw std::runtime_error(text);
    }
    const IIdentifier& aktuell = iterator_->getIdentifier();
    if (traceAn())
        logger_->trace("Aktuelles Element des FeldWerteIterators @" + adresse(iterator_.get()) + " liefert <"
                       + adresse(&aktuell) + ">.");
    // The copy remains usable after next(), whatever the iterator then does with its current
    // identifier.
    return IdentifierImpl(aktuell.getName(), aktuell.getIndizes(), aktuell.getUsb());
}

std::string FeldWerteIteratorWrapper::getWert() const
{
    // Has no validity test of its own; the loop in checkFormal calls it only after isValid.
    return iterator_->getWert();
}

void FeldWerteIteratorWrapper::next()
{
    if (traceAn())
        logger_->trace("FeldWerteIterator @" + adresse(iterator_.get()) + " wird weitergeschaltet.");
    if (iterator_ != nullptr)
        iterator_->next();
}

} // namespace tarvikrules_27_0
