#include "rules/values/IdentifierImpl.h"

#include "rules/values/IMetaDataValidierung.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {
const char* const STANDARD_LIEFERUNG = "DEFAULT";
}

IdentifierImpl::IdentifierImpl() : indexLieferung_(STANDARD_LIEFERUNG), usb_(-2)
{
}

IdentifierImpl::IdentifierImpl(const std::string& name, const std::vector<int>& indizes, int usb)
    : indizes_(indizes), name_(name), indexLieferung_(STANDARD_LIEFERUNG), usb_(usb)
{
}

IdentifierImpl::IdentifierImpl(const std::string& name, const std::vector<int>& usbUndIndizes, bool ohneUsb)
    : name_(name), indexLieferung_(STANDARD_LIEFERUNG), usb_(-2)
{
    if (ohneUsb)
        return;
    if (usbUndIndizes.empty())
        throw std::runtime_error("Für das Feld " + name
                                 + " wurde ein leerer Indexvektor ohne Untersachbereich übergeben.");
    usb_ = usbUndIndizes.front();
    indizes_.assign(usbUndIndizes.begin() + 1, usbUndIndizes.end());
}

IdentifierImpl::IdentifierImpl(const std::string& name, int ersterIndex, int zweiterIndex, int usb)
    : indizes_{ersterIndex, zweiterIndex}, name_(name), indexLieferung_(STANDARD_LIEFERUNG), usb_(usb)
{
}

IdentifierImpl::IdentifierImpl(const IMetaDataValidierung& meta, const std::string& name, int usb, int ersterIndex)
    : name_(name), indexLieferung_(STANDARD_LIEFERUNG), usb_(usb)
{
    const std::size_t anzahl = std::max<std::size_t>(meta.getMaxIndices(name).size(), 1);
    indizes_.assign(anzahl, 1);
    indizes_[0] = ersterIndex;
}

const std::string& IdentifierImpl::getName() const
{
    return name_;
}
const std::vector<int>& IdentifierImpl::getIndizes() const
{
    return indizes_;
}
int IdentifierImpl::getUsb() const
{
    return usb_;
}
const std::string& IdentifierImpl::getIndexLieferung() const
{
    return indexLieferung_;
}
IdentifierImpl* IdentifierImpl::clone() const
{
    return new IdentifierImpl(*this);
}

void IdentifierImpl::setIndizes(const std::vector<int>& neueIndizes)
{
    indizes_ = neueIndizes;
}
void IdentifierImpl::setUsb(int neueUsb)
{
    usb_ = neueUsb;
}

bool IdentifierImpl::operator==(const IdentifierImpl& other) const
{
    return name_ == other.name_ && usb_ == other.usb_ && indizes_ == other.indizes_;
}

bool IdentifierImpl::operator<(const IdentifierImpl& other) const
{
    const int vergleich = name_.compare(other.name_);
    if (vergleich != 0)
        return vergleich < 0;
    if (usb_ != other.usb_)
        return usb_ < other.usb_;
    // Lexicographic: the first differing index decides, a prefix is smaller.
    return indizes_ < other.indizes_;
}

bool IdentifierImpl::passtZu(const IIdentifier& other) const
{
    return passtZuIntern(other, nullptr);
}

bool IdentifierImpl::passtZuMitMeta(const IIdentifier& other, const IMetaDataValidierung& meta) const
{
    return passtZuIntern(other, &meta);
}

bool IdentifierImpl::passtZuIntern(const IIdentifier& other, const IMetaDataValidierung* meta) const
{
    const std::vector<int>& andere = other.getIndizes();
    if (name_ != other.getName() || indizes_.size() != andere.size())
        return false;
    if (usb_ != 0 && usb_ != other.getUsb())
        return false;
    for (std::size_t i = 0; i < indizes_.size(); ++i) {
        if (indizes_[i] == 0 || indizes_[i] == andere[i])
            continue;
        if (meta != nullptr && indizes_[i] == 1 && andere[i] == 0) {
            // A field with a single row matches whether the row is given as 0 or 1.
            const std::vector<long>& maxima = meta->getMaxIndices(name_);
            if (i < maxima.size() && maxima[i] == 1)
                continue;
        }
        return false;
    }
    return true;
}

} // namespace tarvikrules_27_0
