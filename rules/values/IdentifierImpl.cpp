/*
 * Builds field identifiers from the different index forms the rules use and decides whether an
 * identifier, taken as a pattern, covers another one. Vectors from index ranges carry the USB in
 * front and are split here, while the stored index vector never contains it. Both public matching
 * methods share one comparison, which differs only in whether metadata is at hand.
 */
#include "rules/values/IdentifierImpl.h"

#include "rules/values/IMetaDataValidierung.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

[[noreturn]] void werfeLeererVektor(const std::string& name)
{
    throw std::runtime_error("Für das Feld " + name + " wurde ein leerer Indexvektor ohne Untersachbereich übergeben.");
}

} // namespace

IdentifierImpl::IdentifierImpl(const std::string& name, int ersterIndex, int zweiterIndex, int usb)
    : indizes_{ersterIndex, zweiterIndex}, name_(name), usb_(usb)
{
}

IdentifierImpl::IdentifierImpl(const IMetaDataValidierung& meta, const std::string& name, int usb, int ersterIndex)
    : name_(name), usb_(usb)
{
    // The lower limit of 1 guarantees that indizes[0] exists even when the metadata lists no
    // maxima. Three maxima and a first index of 5 give 5, 1, 1.
    std::vector<int> indizes(std::max<std::size_t>(meta.getMaxIndices(name).size(), 1), 1);
    indizes[0] = ersterIndex;
    indizes_ = IndexVektor(indizes);
}

IdentifierImpl IdentifierImpl::ausUsbUndIndizes(const std::string& name, const std::vector<int>& usbUndIndizes,
                                                bool ohneUsb)
{
    if (ohneUsb)
        return IdentifierImpl(IdentifierName(name), IndexVektor(), -2);
    // Has to come before the split: on an empty vector size() - 1 would wrap around and front()
    // would be undefined. A vector 2, 1, 3 becomes USB 2 with indices 1, 3; a vector holding only
    // 4 becomes USB 4 without indices.
    if (usbUndIndizes.empty())
        werfeLeererVektor(name);
    return IdentifierImpl(IdentifierName(name), IndexVektor(usbUndIndizes.data() + 1, usbUndIndizes.size() - 1),
                          usbUndIndizes.front());
}

IdentifierImpl IdentifierImpl::ausUsbUndIndizes(const IdentifierName& name, const std::vector<int>& usbUndIndizes)
{
    if (usbUndIndizes.empty())
        werfeLeererVektor(name.text());
    return IdentifierImpl(name, IndexVektor(usbUndIndizes.data() + 1, usbUndIndizes.size() - 1), usbUndIndizes.front());
}

const std::string& IdentifierImpl::getIndexLieferung() const
{
    return NamensTabelle::standardLieferung().text;
}

IdentifierImpl* IdentifierImpl::clone() const
{
    return new IdentifierImpl(*this);
}

bool IdentifierImpl::passtZu(const IIdentifier& other) const
{
    return passtZuIntern(other, nullptr);
}

bool IdentifierImpl::passtZuMitMeta(const IIdentifier& other, const IMetaDataValidierung& meta) const
{
    return passtZuIntern(other, &meta);
}

// The match is one-sided: a 0 is a wildcard only in this identifier, so pattern USB 0 accepts USB
// 3, but pattern USB 3 rejects USB 0. Names and index counts must agree exactly, so a shorter
// pattern does not match as a prefix.
bool IdentifierImpl::passtZuIntern(const IIdentifier& other, const IMetaDataValidierung* meta) const
{
    const std::vector<int>& eigene = indizes_.vektor();
    const std::vector<int>& andere = other.getIndizes();
    if (getName() != other.getName() || eigene.size() != andere.size())
        return false;
    if (usb_ != 0 && usb_ != other.getUsb())
        return false;
    for (std::size_t i = 0; i < eigene.size(); ++i) {
        if (eigene[i] == 0 || eigene[i] == andere[i])
            continue;
        if (meta != nullptr && eigene[i] == 1 && andere[i] == 0) {
            // A field with a single row matches whether the row is given as 0 or 1.
            const std::vector<long>& maxima = meta->getMaxIndices(getName());
            // The metadata may list fewer positions than the identifier has; a position without a
            // maximum gets no exception and fails the match.
            if (i < maxima.size() && maxima[i] == 1)
                continue;
        }
        return false;
    }
    return true;
}

} // namespace tarvikrules_27_0
