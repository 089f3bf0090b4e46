#pragma once

#include "rules/values/IIdentifier.h"

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDataValidierung;

// The runtime's own value implementation of a field identifier.
// Sentinels: -2 = no USB / no index, 0 = wildcard in passtZu, -1 = placeholder
// position in field patterns.
class IdentifierImpl : public IIdentifier {
public:
    // Empty name, no indices, "DEFAULT", USB -2. An empty name also marks the
    // end of a field-list iteration.
    IdentifierImpl();
    IdentifierImpl(const IdentifierImpl& other) = default;
    IdentifierImpl& operator=(const IdentifierImpl& other) = default;
    IdentifierImpl(IdentifierImpl&& other) noexcept = default;
    IdentifierImpl& operator=(IdentifierImpl&& other) noexcept = default;
    IdentifierImpl(const std::string& name, const std::vector<int>& indizes, int usb);
    // The vector carries the USB in position 0 (as index ranges do). With
    // ohneUsb true the vector is not used: no indices, USB -2.
    IdentifierImpl(const std::string& name, const std::vector<int>& usbUndIndizes, bool ohneUsb);
    IdentifierImpl(const std::string& name, int ersterIndex, int zweiterIndex, int usb);
    // As many index positions as the field has in the metadata (at least one):
    // the given first index, then 1 for every further position.
    IdentifierImpl(const IMetaDataValidierung& meta, const std::string& name, int usb, int ersterIndex);
    ~IdentifierImpl() override = default;

    const std::string& getName() const override;
    const std::vector<int>& getIndizes() const override;
    int getUsb() const override;
    const std::string& getIndexLieferung() const override;
    IdentifierImpl* clone() const override;

    void setIndizes(const std::vector<int>& neueIndizes);
    void setUsb(int neueUsb);

    // Name, index count, USB and indices; the delivery index is not compared.
    bool operator==(const IdentifierImpl& other) const;
    bool operator!=(const IdentifierImpl& other) const { return !(*this == other); }
    // Name, then USB, then indices (a prefix sorts first).
    bool operator<(const IdentifierImpl& other) const;

    // This identifier is the pattern: USB 0 and index 0 match anything.
    bool passtZu(const IIdentifier& other) const;
    // As passtZu; a pattern index 1 also matches an index 0 where the field's
    // maximum index at that position is 1.
    bool passtZuMitMeta(const IIdentifier& other, const IMetaDataValidierung& meta) const;

private:
    bool passtZuIntern(const IIdentifier& other, const IMetaDataValidierung* meta) const;

    std::vector<int> indizes_;
    std::string name_;
    std::string indexLieferung_;
    int usb_;
};

} // namespace tarvikrules_27_0
