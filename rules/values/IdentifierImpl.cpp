#include "rules/values/IdentifierImpl.h"

#include "rules/values/IMetaDataValidierung.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {
const char* const STANDARD_LIEFERUNG = "DEFAULT";
}

IdentifierImpl::IdentifierImpl() : indexLieferung(STANDARD_LIEFERUNG), usb(-2)
{
}

IdentifierImpl::IdentifierImpl(const std::string& name_, const std::vector<int>& indizes_, int usb_)
    : indizes(indizes_), name(name_), indexLieferung(STANDARD_LIEFERUNG), usb(usb_)
{
}

IdentifierImpl::IdentifierImpl(const std::string& name_, const std::vector<int>& usbUndIndizes, bool ohneUsb)
    : name(name_), indexLieferung(STANDARD_LIEFERUNG), usb(-2)
{
    if (ohneUsb)
        return;
    if (usbUndIndizes.empty())
        throw std::runtime_error("Für das Feld " + name_
                                 + " wurde ein leerer Indexvektor ohne Untersachbereich übergeben.");
    usb = usbUndIndizes.front();
    indizes.assign(usbUndIndizes.begin() + 1, usbUndIndizes.end());
}

IdentifierImpl::IdentifierImpl(const std::string& name_, int ersterIndex, int zweiterIndex, int usb_)
    : indizes{ersterIndex, zweiterIndex}, name(name_), indexLieferung(STANDARD_LIEFERUNG), usb(usb_)
{
}

IdentifierImpl::IdentifierImpl(const IMetaDataValidierung& meta, const std::string& name_, int usb_, int ersterIndex)
    : name(name_), indexLieferung(STANDARD_LIEFERUNG), usb(usb_)
{
    const std::size_t anzahl = std::max<std::size_t>(meta.getMaxIndices(name_).size(), 1);
    indizes.assign(anzahl, 1);
    indizes[0] = ersterIndex;
}

const std::string& IdentifierImpl::getName() const
{
    return name;
}
const std::vector<int>& IdentifierImpl::getIndizes() const
{
    return indizes;
}
int IdentifierImpl::getUsb() const
{
    return usb;
}
const std::string& IdentifierImpl::getIndexLieferung() const
{
    return indexLieferung;
}
IdentifierImpl* IdentifierImpl::clone() const
{
    return new IdentifierImpl(*this);
}

void IdentifierImpl::setIndizes(const std::vector<int>& neueIndizes)
{
    indizes = neueIndizes;
}
void IdentifierImpl::setUsb(int neueUsb)
{
    usb = neueUsb;
}

bool IdentifierImpl::operator==(const IdentifierImpl& other) const
{
    return name == other.name && usb == other.usb && indizes == other.indizes;
}

bool IdentifierImpl::operator<(const IdentifierImpl& other) const
{
    const int vergleich = name.compare(other.name);
    if (vergleich != 0)
        return vergleich < 0;
    if (usb != other.usb)
        return usb < other.usb;
    // Lexicographic: the first differing index decides, a prefix is smaller.
    return indizes < other.indizes;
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
    if (name != other.getName() || indizes.size() != andere.size())
        return false;
    if (usb != 0 && usb != other.getUsb())
        return false;
    for (std::size_t i = 0; i < indizes.size(); ++i) {
        if (indizes[i] == 0 || indizes[i] == andere[i])
            continue;
        if (meta != nullptr && indizes[i] == 1 && andere[i] == 0) {
            // A field with a single row matches whether the row is given as 0 or 1.
            const std::vector<long>& maxima = meta->getMaxIndices(name);
            if (i < maxima.size() && maxima[i] == 1)
                continue;
        }
        return false;
    }
    return true;
}

} // namespace tarvikrules_27_0
