#pragma once

#include "rules/values/IIdentifier.h"
#include "rules/values/IdentifierName.h"
#include "rules/values/IndexVektor.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDataValidierung;

// The runtime's own value implementation of a field identifier.
// Sentinels: -2 = no USB / no index, 0 = wildcard in passtZu, -1 = placeholder
// position in field patterns.
//
// The name is held as an entry of the name table where it is one, the indices as a shared vector of the
// index stock (IdentifierName, IndexVektor): the identifiers of a declaration are built, copied and
// compared without allocating. The delivery index of an IdentifierImpl is always "DEFAULT".
class IdentifierImpl : public IIdentifier {
public:
    // Empty name, no indices, "DEFAULT", USB -2. An empty name also marks the
    // end of a field-list iteration. The first identifier of a process creates the name table and the index
    // stock: std::bad_alloc when there is no memory for them.
    IdentifierImpl() : usb_(-2) {}
    IdentifierImpl(const IdentifierImpl& other) = default;
    IdentifierImpl& operator=(const IdentifierImpl& other) = default;
    IdentifierImpl(IdentifierImpl&& other) noexcept = default;
    IdentifierImpl& operator=(IdentifierImpl&& other) noexcept = default;
    IdentifierImpl(const std::string& name, const std::vector<int>& indizes, int usb)
        : indizes_(indizes), name_(name), usb_(usb)
    {
    }
    // A vector with the USB in front is read by ausUsbUndIndizes; a flag never passes for a USB.
    IdentifierImpl(const std::string& name, const std::vector<int>& indizes, bool) = delete;
    IdentifierImpl(IdentifierName name, IndexVektor indizes, int usb) noexcept
        : indizes_(std::move(indizes)), name_(std::move(name)), usb_(usb)
    {
    }
    IdentifierImpl(const std::string& name, int ersterIndex, int zweiterIndex, int usb);
    // As many index positions as the field has in the metadata (at least one):
    // the given first index, then 1 for every further position.
    IdentifierImpl(const IMetaDataValidierung& meta, const std::string& name, int usb, int ersterIndex);
    ~IdentifierImpl() override = default;

    // From a vector that carries the USB in position 0 (as index ranges do): the first element becomes
    // the USB, the others the indices; an empty vector raises std::runtime_error. With ohneUsb the
    // vector is not used: no indices, USB -2.
    static IdentifierImpl ausUsbUndIndizes(const std::string& name, const std::vector<int>& usbUndIndizes,
                                           bool ohneUsb = false);
    static IdentifierImpl ausUsbUndIndizes(const IdentifierName& name, const std::vector<int>& usbUndIndizes);

    const std::string& getName() const override { return name_.text(); }
    const std::vector<int>& getIndizes() const override { return indizes_.vektor(); }
    int getUsb() const override { return usb_; }
    const std::string& getIndexLieferung() const override;
    IdentifierImpl* clone() const override;

    const IdentifierName& getIdentifierName() const noexcept { return name_; }
    const IndexVektor& getIndexVektor() const noexcept { return indizes_; }

    void setIndizes(const std::vector<int>& neueIndizes) { indizes_ = IndexVektor(neueIndizes); }
    void setUsb(int neueUsb) { usb_ = neueUsb; }

    // Name, index count, USB and indices; the delivery index is not compared.
    bool operator==(const IdentifierImpl& other) const noexcept
    {
        return usb_ == other.usb_ && name_ == other.name_ && indizes_ == other.indizes_;
    }
    bool operator!=(const IdentifierImpl& other) const noexcept { return !(*this == other); }
    // Name, then USB, then indices (a prefix sorts first).
    bool operator<(const IdentifierImpl& other) const noexcept
    {
        if (const int namen = name_.vergleiche(other.name_))
            return namen < 0;
        if (usb_ != other.usb_)
            return usb_ < other.usb_;
        return indizes_ < other.indizes_;
    }

    // This identifier is the pattern: USB 0 and index 0 match anything.
    bool passtZu(const IIdentifier& other) const;
    // As passtZu; a pattern index 1 also matches an index 0 where the field's
    // maximum index at that position is 1.
    bool passtZuMitMeta(const IIdentifier& other, const IMetaDataValidierung& meta) const;

private:
    bool passtZuIntern(const IIdentifier& other, const IMetaDataValidierung* meta) const;

    IndexVektor indizes_;
    IdentifierName name_;
    int usb_;
};

} // namespace tarvikrules_27_0
