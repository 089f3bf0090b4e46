#pragma once

// The identifier of one field occurrence of a declaration, the key of a data block's field map.
// One object serves the rules runtime (IIdentifier) and the host print library (IPrintIdentifier).

#include "platform/plugin2/IPrintIdentifier.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/IdentifierName.h"
#include "rules/values/IndexVektor.h"
#include "rules/values/NamensTabelle.h"

#include <cstddef>
#include <map>
#include <memory_resource>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
}

namespace zupo::xal2 {

using tarvikrules_27_0::IdentifierName;
using tarvikrules_27_0::IIdentifier;
using tarvikrules_27_0::IndexVektor;
using zupo::plugin2::iface::IPrintIdentifier;

// Untersachbereich value of a field without one.
constexpr int KEIN_USB = -2;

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

    const std::string& getName() const override { return name_.text(); }
    const std::vector<int>& getIndizes() const override { return indizes_.vektor(); }
    int getUsb() const override { return usb_; }
    const std::string& getIndexLieferung() const override { return indexLieferung_.text(); }
    XALIdentifier* clone() const override { return new XALIdentifier(*this); }

    const IdentifierName& getIdentifierName() const noexcept { return name_; }
    const IndexVektor& getIndexVektor() const noexcept { return indizes_; }

    bool operator==(const IIdentifier& other) const;
    bool operator!=(const IIdentifier& other) const { return !(*this == other); }
    // Name (bytes), then Untersachbereich, then indices, then delivery index.
    bool operator<(const IIdentifier& other) const;
    bool operator<(const XALIdentifier& other) const noexcept
    {
        if (const int namen = name_.vergleiche(other.name_))
            return namen < 0;
        if (usb_ != other.usb_)
            return usb_ < other.usb_;
        if (indizes_ != other.indizes_)
            return indizes_ < other.indizes_;
        return indexLieferung_ < other.indexLieferung_;
    }

private:
    // The name and the delivery index as entries of the runtime's name table where they are entries, the
    // indices from its index stock: the identifiers of a declaration are copied and ordered without
    // allocating.
    IdentifierName name_;
    IndexVektor indizes_;
    int usb_;
    IdentifierName indexLieferung_;
};

// Raises std::invalid_argument "Es sind immer mindestens zwei Indizes anzugeben" for fewer than
// two indices.
void pruefeIndizes(const std::vector<int>& indizes);

// The four parts of any identifier, read once, for lookups in a field map without a copy. A name that is
// the name table's own text orders by its entry's place.
struct IdentifierSicht {
    explicit IdentifierSicht(const IIdentifier& feld)
        : name(feld.getName()),
          eintrag(tarvikrules_27_0::NamensTabelle::findeNachAdresse(name)),
          usb(feld.getUsb()),
          indizes(feld.getIndizes()),
          indexLieferung(feld.getIndexLieferung())
    {
    }
    const std::string& name;
    const tarvikrules_27_0::NamensTabelle::Eintrag* eintrag;
    int usb;
    const std::vector<int>& indizes;
    const std::string& indexLieferung;
};

// The order of XALIdentifier::operator<, also between a key and a lookup view.
struct XALIdentifierLess {
    using is_transparent = void;
    bool operator()(const XALIdentifier& a, const XALIdentifier& b) const noexcept { return a < b; }
    bool operator()(const XALIdentifier& a, const IdentifierSicht& b) const { return vergleiche(a, b) < 0; }
    bool operator()(const IdentifierSicht& a, const XALIdentifier& b) const { return vergleiche(b, a) > 0; }

    // < 0, 0 or > 0 as the key sorts before, with or after the view.
    static int vergleiche(const XALIdentifier& a, const IdentifierSicht& b);
};

// Field values of one data block by identifier. Its entries are never removed: a block takes them
// from a memory resource of its own that gives them back all at once.
using XALFeldMap = std::pmr::map<XALIdentifier, std::string, XALIdentifierLess>;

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
