/*
 * Steps through the index combinations between a lower and an upper bound per position, leaving
 * out prefixes a filter does not know. A range is built from vectors or text specifications, can
 * then be narrowed in place, and passes its bounds and filter to an iterator in begin(). The
 * iterator has its own bounds, so later changes to the range do not reach it. The filter is a bare
 * pointer owned by neither and must outlive their use of it. Whether a range is large enough for a
 * filter is judged once, at the call, so narrowing it afterwards does not take the filter away.
 */
#include "rules/values/IndexBereich.h"

#include "rules/values/RegelStringUtils.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace tarvikrules_27_0 {

void PraefixFilter::fuegeHinzu(const std::vector<int>& usbUndIndizes)
{
    if (mengen_.size() < usbUndIndizes.size())
        mengen_.resize(usbUndIndizes.size());
    // The prefixes shared with the previous vector are registered already (occurrences come in order, so
    // usually all but the last); the others are looked up in one growing buffer and copied only when new.
    std::size_t gemeinsam = 0;
    // After (-2,1,1) the vector (-2,1,2) shares two values, so only its full length is looked up,
    // in mengen_[2].
    while (gemeinsam < usbUndIndizes.size() && gemeinsam < letzter_.size()
           && usbUndIndizes[gemeinsam] == letzter_[gemeinsam])
        ++gemeinsam;
    praefix_.assign(usbUndIndizes.begin(), usbUndIndizes.begin() + static_cast<std::ptrdiff_t>(gemeinsam));
    for (std::size_t k = gemeinsam; k < usbUndIndizes.size(); ++k) {
        praefix_.push_back(usbUndIndizes[k]);
        std::set<std::vector<int>>& menge = mengen_[k];
        // One search serves as test and insertion hint: the prefix is missing unless the element
        // found equals it.
        const auto stelle = menge.lower_bound(praefix_);
        if (stelle == menge.end() || praefix_ < *stelle)
            menge.insert(stelle, praefix_);
    }
    // Set last: if an insert throws, letzter_ must not vouch for prefixes that were never
    // registered.
    letzter_ = usbUndIndizes;
}

bool PraefixFilter::erlaubt(const std::vector<int>& praefix) const
{
    // The test for empty also keeps size() - 1 below from wrapping around.
    if (praefix.empty() || praefix.size() > mengen_.size())
        return false;
    return mengen_[praefix.size() - 1].count(praefix) > 0;
}

// The first combination is the lower bounds as they stand, not tested against the filter;
// filterErlaubt lets a caller do that.
IndexBereichIterator::IndexBereichIterator(const IndexVektor& von, const IndexVektor& bis, const PraefixFilter* filter)
    : von_(von), bis_(bis), aktuell_(von.vektor()), gueltig_(!von.empty()), filter_(filter)
{
}

std::vector<int> IndexBereichIterator::naechste()
{
    if (!gueltig_)
        throw std::runtime_error("Der Indexbereich hat keine weitere Kombination.");
    // Copied before weiter() overwrites aktuell_. After the last combination weiter() clears
    // gueltig_, and the next call throws.
    std::vector<int> ergebnis(aktuell_);
    weiter();
    return ergebnis;
}

std::vector<int> IndexBereichIterator::praefix(std::size_t i) const
{
    if (i >= aktuell_.size())
        throw std::runtime_error("Die Position " + std::to_string(i) + " liegt außerhalb des Indexbereichs.");
    return std::vector<int>(aktuell_.begin(), aktuell_.begin() + i + 1);
}

bool IndexBereichIterator::filterErlaubt(const std::vector<int>& anfang) const
{
    return filter_ == nullptr || filter_->erlaubt(anfang);
}

void IndexBereichIterator::weiter()
{
    // Odometer, last position fastest. The filter only prunes the position just
    // advanced; positions reset by a carry are not tested.
    for (std::size_t i = aktuell_.size(); i-- > 0;) {
        // With bounds 1..2 and 1..3, (1,3) has its last position used up: it falls back to 1 and
        // position 0 steps on, giving (2,1). Values the filter refuses are skipped within this
        // loop, and if none is left the carry goes on to the position before.
        while (aktuell_[i] < bis_[i]) {
            ++aktuell_[i];
            if (filter_ == nullptr || filter_->erlaubt(praefix(i)))
                return;
        }
        if (i == 0) {
            gueltig_ = false;
            return;
        }
        aktuell_[i] = von_[i];
    }
    gueltig_ = false;
}

IndexBereich::IndexBereich(const std::vector<int>& von, const std::vector<int>& bis) : IndexBereich(von, bis, nullptr)
{
}

namespace {

// The vector with the value at the position replaced.
IndexVektor mitWert(const IndexVektor& alt, std::size_t position, int wert)
{
    // The position is not checked here; the callers run pruefePosition first.
    if (alt[position] == wert)
        return alt;
    constexpr std::size_t PUFFER = 16;
    const std::vector<int>& werte = alt.vektor();
    // Short vectors are put together on the stack, which spares a heap copy just to look up the
    // changed content.
    if (werte.size() > PUFFER) {
        std::vector<int> neu(werte);
        neu[position] = wert;
        return IndexVektor(neu);
    }
    int neu[PUFFER];
    std::copy(werte.begin(), werte.end(), neu);
    neu[position] = wert;
    return IndexVektor(neu, werte.size());
}

} // namespace

IndexBereich::IndexBereich(const std::vector<int>& von, const std::vector<int>& bis, const PraefixFilter* filter)
    : von_(von), bis_(bis), filter_(filter)
{
    // The loops over positions run to von_.size() and read bis_ at the same place, so the lengths
    // must agree.
    if (von_.size() != bis_.size())
        throw std::runtime_error("Unter- und Obergrenze des Indexbereichs haben verschieden viele Positionen ("
                                 + std::to_string(von_.size()) + " und " + std::to_string(bis_.size()) + ").");
}

namespace {
void leseSpanne(const std::string& angabe, int& von, int& bis)
{
    std::vector<std::string> teile;
    RegelStringUtils::teile(angabe, '-', teile);
    // A single number is both first and last piece: "3" gives 3..3, while "2-5" gives 2..5.
    von = boost::lexical_cast<int>(teile.front());
    bis = boost::lexical_cast<int>(teile.back());
}

// Compared as a whole before leseSpanne is called, which would split it at the minus sign.
const char* const KEIN_INDEX = "-2";
} // namespace

std::unique_ptr<IndexBereich> IndexBereich::ausAngaben(const std::vector<std::string>& angaben)
{
    std::vector<int> von(angaben.size()), bis(angaben.size());
    for (std::size_t i = 0; i < angaben.size(); ++i) {
        if (i == 0 && angaben[i] == KEIN_INDEX)
            von[i] = bis[i] = -2;
        else
            leseSpanne(angaben[i], von[i], bis[i]);
    }
    return std::unique_ptr<IndexBereich>(new IndexBereich(von, bis));
}

std::unique_ptr<IndexBereich> IndexBereich::ausAngabenMitBezug(const std::vector<std::string>& angaben,
                                                               const std::vector<int>& bezugsIndizes)
{
    std::vector<int> von(angaben.size()), bis(angaben.size());
    for (std::size_t i = 0; i < angaben.size(); ++i) {
        if (angaben[i] == "e") {
            // The reference may be shorter than the specifications as long as no "e" stands beyond
            // its end. With reference (-2,4), "e" at position 1 gives 4..4.
            if (i >= bezugsIndizes.size())
                throw std::runtime_error("Für die Indexangabe \"e\" an Position " + std::to_string(i)
                                         + " fehlt der Bezugsindex.");
            von[i] = bis[i] = bezugsIndizes[i];
        } else if (angaben[i] == KEIN_INDEX) {
            von[i] = bis[i] = -2;
        } else {
            leseSpanne(angaben[i], von[i], bis[i]);
        }
    }
    return std::unique_ptr<IndexBereich>(new IndexBereich(von, bis));
}

std::int64_t IndexBereich::anzahlKombinationen() const
{
    std::int64_t produkt = 1;
    for (std::size_t i = 0; i < von_.size(); ++i) {
        // Widened before subtracting, since the distance between two int bounds may not fit an
        // int.
        const std::int64_t faktor = static_cast<std::int64_t>(bis_[i]) - von_[i] + 1;
        std::int64_t neu = 0;
        // A zero factor cannot overflow, so both signs are real here: equal signs saturate at the
        // maximum, different ones at the minimum.
        if (__builtin_mul_overflow(produkt, faktor, &neu))
            return (produkt < 0) == (faktor < 0) ? std::numeric_limits<std::int64_t>::max()
                                                 : std::numeric_limits<std::int64_t>::min();
        produkt = neu;
    }
    return produkt;
}

bool IndexBereich::istZuGross() const
{
    std::int64_t produkt = 1;
    for (std::size_t i = 0; i < von_.size(); ++i) {
        // A reversed position is passed over, not multiplied in: 1..10, 5..4 and 1..20 count as
        // 200.
        if (bis_[i] < von_[i])
            continue;
        produkt *= static_cast<std::int64_t>(bis_[i]) - von_[i] + 1;
        // Testing after each factor keeps the product at 100 or less before the next
        // multiplication, so 64 bits suffice. Twice 1..10 makes exactly 100 and is not too large.
        if (produkt > MAX_KOMBINATIONEN)
            return true;
    }
    return false;
}

void IndexBereich::pruefePosition(std::size_t position) const
{
    if (position >= von_.size())
        throw std::runtime_error("Die Position " + std::to_string(position) + " liegt außerhalb des Indexbereichs mit "
                                 + std::to_string(von_.size()) + " Positionen.");
}

int IndexBereich::getErstesVon() const
{
    pruefePosition(0);
    return von_[0];
}

int IndexBereich::getErstesBis() const
{
    pruefePosition(0);
    return bis_[0];
}

void IndexBereich::setVon(std::size_t position, int wert)
{
    pruefePosition(position);
    von_ = mitWert(von_, position, wert);
}

void IndexBereich::setBis(std::size_t position, int wert)
{
    pruefePosition(position);
    bis_ = mitWert(bis_, position, wert);
}

bool IndexBereich::begrenzeObergrenze(std::size_t position, int grenze)
{
    pruefePosition(position);
    // Only a real range (von below bis) is limited, and never below von.
    if (von_[position] >= bis_[position] || grenze >= bis_[position])
        return false;
    // For 3..8 a grenze of 5 gives 3..5, and a grenze of 1 gives 3..3; both return true.
    bis_ = mitWert(bis_, position, std::max(grenze, von_[position]));
    return true;
}

bool IndexBereich::fixiereAufIndex(std::size_t position, int wert)
{
    pruefePosition(position);
    // Zero means no restriction, so it succeeds even outside the bounds, though an invalid
    // position has already thrown.
    if (wert == 0)
        return true;
    // Tested before either bound changes, so a refused value leaves the position as it was.
    if (wert < von_[position] || wert > bis_[position])
        return false;
    von_ = mitWert(von_, position, wert);
    bis_ = mitWert(bis_, position, wert);
    return true;
}

bool IndexBereich::fixiereAufIndizes(const std::vector<int>& indizes)
{
    for (std::size_t i = 0; i < indizes.size(); ++i) {
        if (indizes[i] == 0)
            continue;
        // The indices carry no USB, hence i + 1: (0,4) leaves position 1 alone and fixes position
        // 2 to 4. A non-zero value beyond the last position throws.
        if (!fixiereAufIndex(i + 1, indizes[i]))
            return false;
    }
    return true;
}

void IndexBereich::setzeFilterBeiVielenKombinationen(const PraefixFilter* neuerFilter)
{
    // A range within the limit keeps the filter it has; for a larger one a null pointer removes
    // it.
    if (istZuGross())
        filter_ = neuerFilter;
}

IndexBereichIterator IndexBereich::begin() const
{
    return IndexBereichIterator(von_, bis_, filter_);
}

} // namespace tarvikrules_27_0
