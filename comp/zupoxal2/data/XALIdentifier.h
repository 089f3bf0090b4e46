#pragma once

// The identifier of one field occurrence of a declaration, the key of a data block's field map.
// One object serves the rules runtime (IIdentifier) and the host print library (IPrintIdentifier).

#include "platform/plugin2/IPrintIdentifier.h"
#include "rules/values/IIdentifier.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
}

namespace zupo::xal2 {

using tarvikrules_27_0::IIdentifier;
using zupo::plugin2::iface::IPrintIdentifier;

// Untersachbereich value of a field without one.
constexpr int KEIN_USB = -2;

namespace detail {
// Name (bytes, a proper prefix first), then Untersachbereich, then indices, then delivery index.
inline bool kleiner(const std::string& nameA, int usbA, const std::vector<int>& indizesA, const std::string& lieferungA,
                    const std::string& nameB, int usbB, const std::vector<int>& indizesB, const std::string& lieferungB)
{
    const int namen = nameA.compare(nameB);
    if (namen != 0)
        return namen < 0;
    if (usbA != usbB)
        return usbA < usbB;
    const std::size_t n = indizesA.size() < indizesB.size() ? indizesA.size() : indizesB.size();
    for (std::size_t i = 0; i < n; ++i)
        if (indizesA[i] != indizesB[i])
            return indizesA[i] < indizesB[i];
    if (indizesA.size() != indizesB.size())
        return indizesA.size() < indizesB.size();
    return lieferungA < lieferungB;
}
} // namespace detail

class XALIdentifier : public IIdentifier, public IPrintIdentifier {
public:
    // Empty name, indices {1, 1}, no Untersachbereich, "DEFAULT".
    XALIdentifier();
    XALIdentifier(const XALIdentifier& other) = default;
    XALIdentifier(XALIdentifier&& other) noexcept = default;
    explicit XALIdentifier(const std::string& name);
    // These refuse fewer than two indices (std::invalid_argument).
    XALIdentifier(const std::string& name, const std::vector<int>& indizes);
    XALIdentifier(const std::string& name, const std::vector<int>& indizes, int usb);
    XALIdentifier(const std::string& name, const std::vector<int>& indizes, int usb, const std::string& indexLieferung);
    explicit XALIdentifier(const IIdentifier& other);
    // A null pointer gives the default identifier.
    explicit XALIdentifier(const IIdentifier* other);
    ~XALIdentifier() override = default;

    XALIdentifier& operator=(const XALIdentifier& other) = default;
    XALIdentifier& operator=(XALIdentifier&& other) noexcept = default;
    // Refuses fewer than two indices and then leaves this identifier unchanged.
    XALIdentifier& operator=(const IIdentifier& other);

    const std::string& getName() const override { return name_; }
    const std::vector<int>& getIndizes() const override { return indizes_; }
    int getUsb() const override { return usb_; }
    const std::string& getIndexLieferung() const override { return indexLieferung_; }
    XALIdentifier* clone() const override { return new XALIdentifier(*this); }

    bool operator==(const IIdentifier& other) const;
    bool operator!=(const IIdentifier& other) const { return !(*this == other); }
    // Name (bytes), then Untersachbereich, then indices, then delivery index.
    bool operator<(const IIdentifier& other) const;
    bool operator<(const XALIdentifier& other) const
    {
        return detail::kleiner(name_, usb_, indizes_, indexLieferung_, other.name_, other.usb_, other.indizes_,
                               other.indexLieferung_);
    }

private:
    std::string name_;
    std::vector<int> indizes_;
    int usb_;
    std::string indexLieferung_;
};

// Raises std::invalid_argument "Es sind immer mindestens zwei Indizes anzugeben" for fewer than
// two indices.
void pruefeIndizes(const std::vector<int>& indizes);

// The four parts of any identifier, read once, for lookups in a field map without a copy.
struct IdentifierSicht {
    explicit IdentifierSicht(const IIdentifier& feld)
        : name(feld.getName()), usb(feld.getUsb()), indizes(feld.getIndizes()), indexLieferung(feld.getIndexLieferung())
    {
    }
    const std::string& name;
    int usb;
    const std::vector<int>& indizes;
    const std::string& indexLieferung;
};

// The order of XALIdentifier::operator<, also between a key and a lookup view.
struct XALIdentifierLess {
    using is_transparent = void;
    bool operator()(const XALIdentifier& a, const XALIdentifier& b) const { return a < b; }
    bool operator()(const XALIdentifier& a, const IdentifierSicht& b) const
    {
        return detail::kleiner(a.getName(), a.getUsb(), a.getIndizes(), a.getIndexLieferung(), b.name, b.usb, b.indizes,
                               b.indexLieferung);
    }
    bool operator()(const IdentifierSicht& a, const XALIdentifier& b) const
    {
        return detail::kleiner(a.name, a.usb, a.indizes, a.indexLieferung, b.getName(), b.getUsb(), b.getIndizes(),
                               b.getIndexLieferung());
    }
};

// Field values of one data block by identifier.
using XALFeldMap = std::map<XALIdentifier, std::string, XALIdentifierLess>;

// Field number and indices for messages: "3008401/1.2", with "@" and the Untersachbereich when
// there is one (the smallest int is written as -2).
std::string identifierToString(const IIdentifier& feld);
// The last path element of the name (the whole name without "/").
std::string getFeldkennung(const IIdentifier& feld);
// The name with an index in brackets behind every path element: "/USt2A[1]/Nicht_zugeordnet[*]/3008401[2]".
std::string toIndexedPath(const IIdentifier& feld);
// The first path element of the name ("USt2A").
std::string getEntitaet(const IIdentifier& feld);
// The path name that the meta model stores for a field name; std::runtime_error when it has none.
std::string lookupPfadName(const std::string& feldname, const tarvikrules_27_0::IMetaDatenartVZApp& meta);

} // namespace zupo::xal2
