/*
 * Parses field references into a name and an index range, narrows those ranges to the maxima of a
 * check context and walks the occurrences they describe. A single reference hands out its own
 * iterator. The list iterator takes one leading range and, for each of its combinations, pins the
 * leading positions of the other references before walking them one after another. Position 0 of a
 * range is the USB throughout, so index n of an identifier sits at range position n + 1. Limits
 * and filters belong before the reading, because applying them to a list starts its iteration
 * again.
 */
#include "rules/values/FeldReferenz.h"

#include "rules/values/IFeldReferenzKontext.h"
#include "rules/values/IndexMaske.h"
#include "rules/values/RegelStringUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

FeldReferenzIterator::FeldReferenzIterator(const IdentifierName& name, const IndexBereich& bereich)
    : name_(name), iterator_(bereich.begin())
{
}

std::vector<std::string> FeldReferenz::zerlege(const std::string& feldAngabe)
{
    std::vector<std::string> teile;
    RegelStringUtils::teile(feldAngabe, '@', teile);
    return teile;
}

IndexBereich FeldReferenz::parseBereich(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes,
                                        bool mitBezug)
{
    std::vector<std::string> angaben = zerlege(feldAngabe);
    angaben.erase(angaben.begin()); // the field name
    return mitBezug ? *IndexBereich::ausAngabenMitBezug(angaben, bezugsIndizes) : *IndexBereich::ausAngaben(angaben);
}

FeldReferenz::FeldReferenz(const std::string& feldAngabe) : FeldReferenz(feldAngabe, std::vector<int>())
{
}

// An empty reference vector selects the parsing without reference indices, which is how the
// one-argument constructor gets it.
FeldReferenz::FeldReferenz(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes)
    : name_(zerlege(feldAngabe).front()), bereich_(parseBereich(feldAngabe, bezugsIndizes, !bezugsIndizes.empty()))
{
}

IdentifierImpl FeldReferenz::zuIdentifier() const
{
    return IdentifierImpl::ausUsbUndIndizes(name_, bereich_.getVon());
}

bool FeldReferenz::istBereichAnPosition(std::size_t position) const
{
    return position < bereich_.anzahlDimensionen() && bereich_.getVon()[position] < bereich_.getBis()[position];
}

bool FeldReferenz::begrenzeObergrenze(std::size_t position, int grenze)
{
    return bereich_.begrenzeObergrenze(position, grenze);
}

bool FeldReferenz::begrenzeUsb(const IFeldReferenzKontext& kontext)
{
    return bereich_.begrenzeObergrenze(0, kontext.getMaxIndex(0));
}

namespace {
std::size_t letztePosition(const IndexBereich& bereich, const std::string& name)
{
    // Without this check the subtraction below would wrap around to a huge unsigned position.
    if (bereich.anzahlDimensionen() == 0)
        throw std::runtime_error("Die Feldreferenz " + name + " hat keine Indexposition.");
    return bereich.anzahlDimensionen() - 1;
}
} // namespace

bool FeldReferenz::begrenzeLetztenIndex(const IFeldReferenzKontext& kontext)
{
    // Determined before the istFest test, so a reference without positions throws here instead of
    // returning false.
    const std::size_t letzte = letztePosition(bereich_, name_.text());
    return !bereich_.istFest() && bereich_.begrenzeObergrenze(letzte, kontext.getMaxLfdNr());
}

bool FeldReferenz::begrenzeAufKontext(const IFeldReferenzKontext& kontext, const IndexMaske& maske,
                                      std::size_t ersterPosition)
{
    const std::size_t letzte = letztePosition(bereich_, name_.text());
    // Only a real range of a position is limited: a reference to one occurrence stays as it is.
    if (bereich_.istFest())
        return false;
    bool geaendert = false;
    // The last position has its own limit, the largest running number of any registered
    // occurrence; the loop below takes the others from getMaxIndex. The last position is lowered
    // regardless of ersterPosition.
    if (maske.istLetzterIndexIteriert())
        geaendert = bereich_.begrenzeObergrenze(letzte, kontext.getMaxLfdNr());
    for (std::size_t i = ersterPosition; i < letzte; ++i)
        if (maske.istIndexIteriert(i) && bereich_.begrenzeObergrenze(i, kontext.getMaxIndex(static_cast<int>(i))))
            geaendert = true;
    return geaendert;
}

void FeldReferenz::fixiereIndex(std::size_t position, int wert)
{
    // With both bounds equal the position no longer counts as a range in istBereichAnPosition.
    bereich_.setVon(position, wert);
    bereich_.setBis(position, wert);
}

void FeldReferenz::fixiereAufIndizes(const std::vector<int>& indizes)
{
    for (std::size_t i = 0; i < indizes.size(); ++i)
        fixiereIndex(i, indizes[i]);
}

bool FeldReferenz::setzeFilterBeiVielenKombinationen(const IFeldReferenzKontext& kontext)
{
    // The size is judged on the current bounds, so limits applied beforehand can make the filter
    // unnecessary.
    if (!bereich_.istZuGross())
        return false;
    bereich_.setzeFilterBeiVielenKombinationen(&kontext.getRegistrierteFelder());
    return true;
}

bool FeldReferenz::istNichtAuswertbar(const IFeldReferenzKontext& kontext) const
{
    const std::map<std::string, std::set<IdentifierImpl>>& usbIndexFelder = kontext.getUsbIndexFelder();
    const auto eintrag = usbIndexFelder.find(name_.text());
    if (eintrag == usbIndexFelder.end() || eintrag->second.empty())
        return true;
    // A range over a position at which a registered occurrence names a concrete
    // value (not the wildcard 0) cannot be evaluated as a whole.
    for (const IdentifierImpl& registriert : eintrag->second) {
        const std::vector<int>& indizes = registriert.getIndizes();
        for (std::size_t i = 0; i < bereich_.anzahlDimensionen(); ++i) {
            if (!istBereichAnPosition(i))
                continue;
            // Position 0 is compared with the USB, position i with index i - 1; an index the
            // occurrence lacks counts as the wildcard 0. For "F@1@1-3", a registered occurrence
            // with index 2 makes the reference not evaluable, while one with index 0 lets the loop
            // go on.
            const int wert = i == 0 ? registriert.getUsb() : (i - 1 < indizes.size() ? indizes[i - 1] : 0);
            if (wert != 0)
                return true;
        }
    }
    // Only the lower bounds are looked up here: "F@1@1-3" is tested as USB 1 with index 1.
    const IdentifierImpl identifier = zuIdentifier();
    return kontext.isAusgeschlossen(identifier) || !kontext.isUsbIndexGueltig(identifier);
}

bool istIdentifierAuswertbar(const IdentifierImpl& identifier, const IFeldReferenzKontext& kontext)
{
    return !kontext.isAusgeschlossen(identifier) && kontext.isUsbIndexGueltig(identifier);
}

// The first text supplies only the leading range; its field name is dropped and its occurrences
// are not returned. hauptIterator_ is initialised from hauptBereich_, so the range must stay
// declared before the iterator in the class.
FeldListenIterator::FeldListenIterator(const std::vector<std::string>& feldAngaben,
                                       const std::vector<int>& bezugsIndizes)
    : hauptBereich_(feldAngaben.empty() ? throw std::out_of_range("Die Liste der Feldangaben ist leer.")
                                        : FeldReferenz::parseBereich(feldAngaben.front(), bezugsIndizes, true)),
      hauptIterator_(hauptBereich_.begin()),
      position_(0),
      gueltig_(true)
{
    for (std::size_t i = 1; i < feldAngaben.size(); ++i)
        referenzen_.emplace_back(feldAngaben[i], bezugsIndizes);
    // Must follow the loop, since starting builds one iterator for each reference collected there.
    starte();
}

void FeldListenIterator::starte()
{
    // A fresh iterator is needed because the old one may be used up or stem from earlier bounds;
    // weiter then loads the first combination at once.
    hauptIterator_ = hauptBereich_.begin();
    gueltig_ = true;
    weiter();
}

void FeldListenIterator::baueIteratoren(const std::vector<int>& kombination)
{
    aktuelleIteratoren_.clear();
    for (FeldReferenz& referenz : referenzen_) {
        // The references themselves are changed, and each new combination overwrites the leading
        // positions of the previous one. Positions behind the combination keep their ranges, which
        // the iterator created next walks through.
        for (std::size_t i = 0; i < kombination.size(); ++i)
            referenz.fixiereIndex(i, kombination[i]);
        aktuelleIteratoren_.push_back(referenz.iterator());
    }
    position_ = 0;
}

bool FeldListenIterator::weiter()
{
    if (!hauptIterator_.istGueltig()) {
        gueltig_ = false;
        aktuelleIteratoren_.clear();
        position_ = 0;
        return false;
    }
    baueIteratoren(hauptIterator_.naechste());
    return true;
}

IdentifierImpl FeldListenIterator::getIdentifier()
{
    // Two leading combinations with two references of 3 and 1 occurrences give 3 + 1 identifiers
    // for the first combination, then 4 for the second. A list with only the leading text has no
    // iterators, so the loop runs through the combinations and ends with the empty identifier.
    while (gueltig_) {
        if (position_ == aktuelleIteratoren_.size()) {
            // The result can be ignored because weiter clears gueltig_ when the leading range is
            // exhausted, which ends the loop.
            weiter();
            continue;
        }
        FeldReferenzIterator& iterator = aktuelleIteratoren_[position_];
        if (iterator.istGueltig())
            return IdentifierImpl::ausUsbUndIndizes(iterator.getIdentifierName(), iterator.naechste());
        ++position_;
    }
    return IdentifierImpl();
}

void FeldListenIterator::begrenzeAufKontext(const IFeldReferenzKontext& kontext, const IndexMaske& maske)
{
    for (std::size_t i = 0; i < hauptBereich_.anzahlDimensionen(); ++i)
        if (maske.istIndexIteriert(i))
            hauptBereich_.begrenzeObergrenze(i, kontext.getMaxIndex(static_cast<int>(i)));
    hauptBereich_.setzeFilterBeiVielenKombinationen(&kontext.getRegistrierteFelder());
    for (FeldReferenz& referenz : referenzen_) {
        // Passing the leading dimension count skips the positions that baueIteratoren overwrites
        // anyway. With two leading and four total positions, the inner loop handles position 2 and
        // the last-index rule position 3.
        referenz.begrenzeAufKontext(kontext, maske, hauptBereich_.anzahlDimensionen());
        referenz.setzeFilterBeiVielenKombinationen(kontext);
    }
    // The existing iterators were created from the old bounds, so the walk begins again at the
    // first combination and any progress is lost.
    starte();
}

bool FeldListenIterator::enthaeltNichtAuswertbare(const IFeldReferenzKontext& kontext) const
{
    // The references carry the leading values of the combination loaded last, so the answer holds
    // for that combination and not for the whole list.
    for (const FeldReferenz& referenz : referenzen_)
        if (referenz.istNichtAuswertbar(kontext))
            return true;
    return false;
}

} // namespace tarvikrules_27_0
