/*
 * Keeps field values in a map ordered by identifier and reads them back singly or through an
 * iterator. Foreign identifier types are first converted to IdentifierImpl so that they compare
 * with the stored keys. The iterator refers to the block and its map, so the block must outlive
 * it.
 */
#include "rules/meta/DatenImpl.h"

#include <utility>

namespace tarvikrules_27_0 {

namespace {

IdentifierImpl alsSchluessel(const IIdentifier& feld)
{
    return IdentifierImpl(feld.getName(), feld.getIndizes(), feld.getUsb());
}

} // namespace

DatenIteratorImpl::DatenIteratorImpl(Position start, Position ende, const DatenImpl& daten)
    : position_(start), ende_(ende), daten_(daten)
{
}

bool DatenIteratorImpl::isValid() const
{
    return position_ != ende_;
}

void DatenIteratorImpl::next()
{
    if (position_ != ende_)
        ++position_;
}

const IIdentifier& DatenIteratorImpl::getIdentifier() const
{
    // Requires isValid(); at the end there is no element to refer to.
    return position_->first;
}

std::string DatenIteratorImpl::getWert() const
{
    // The key is already an IdentifierImpl, so this lookup makes no copy of it.
    return daten_.getWert(position_->first);
}

std::string DatenImpl::getWert(const IIdentifier& feld) const
{
    // An IdentifierImpl is its own key; any other identifier is copied into one.
    const auto* schluessel = dynamic_cast<const IdentifierImpl*>(&feld);
    const auto it = schluessel != nullptr ? werte_.find(*schluessel) : werte_.find(alsSchluessel(feld));
    // A missing field and a field stored with an empty text give the same answer.
    return it == werte_.end() ? std::string() : it->second;
}

std::string DatenImpl::getFeldtext(const IIdentifier& feld) const
{
    const std::vector<int>& indizes = feld.getIndizes();
    const int erster = indizes.empty() ? 1 : indizes.front();
    // A single index is the first one, so {3} gives "3.1"; {2, 4, 5} gives "2.5", leaving out the
    // middle.
    const int letzter = indizes.size() < 2 ? 1 : indizes.back();
    std::string text = feld.getName() + "/" + std::to_string(erster) + "." + std::to_string(letzter);
    if (feld.getUsb() != -2)
        text += "@" + std::to_string(feld.getUsb());
    return text;
}

IDatenIterator* DatenImpl::createIterator() const
{
    // The caller owns the returned iterator and must delete it.
    return new DatenIteratorImpl(werte_.begin(), werte_.end(), *this);
}

void DatenImpl::setWert(const IIdentifier& feld, std::string wert)
{
    // emplace does not overwrite: setting "a" and then "b" for one field leaves "a".
    werte_.emplace(alsSchluessel(feld), std::move(wert));
}

} // namespace tarvikrules_27_0
