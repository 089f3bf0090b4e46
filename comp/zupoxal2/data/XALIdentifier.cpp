/*
 * Defines the key under which field values are stored: name, Untersachbereich (usb), indices and
 * delivery index. The constructors and the assignment from an IIdentifier enforce at least two
 * indices, and XALIdentifierLess supplies the order in which the field maps are sorted. Free
 * functions turn an identifier into display texts or take parts out of its name, which is a path
 * separated by slashes. lookupPfadName asks the meta model for the path that belongs to a field
 * name.
 */
#include "comp/zupoxal2/data/XALIdentifier.h"

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"

#include <boost/any.hpp>

#include <climits>
#include <stdexcept>
#include <utility>

namespace zupo::xal2 {

void pruefeIndizes(const std::vector<int>& indizes)
{
    if (indizes.size() < 2)
        throw std::invalid_argument("Es sind immer mindestens zwei Indizes anzugeben");
}

// Name left empty; indices {1, 1}, KEIN_USB and the standard delivery are the defaults, which
// already satisfy the two-index rule.
XALIdentifier::XALIdentifier()
    : indizes_{1, 1}, usb_(KEIN_USB), indexLieferung_(tarvikrules_27_0::NamensTabelle::standardLieferung())
{
}

XALIdentifier::XALIdentifier(const std::string& name)
    : name_(name), indizes_{1, 1}, usb_(KEIN_USB), indexLieferung_(tarvikrules_27_0::NamensTabelle::standardLieferung())
{
}

XALIdentifier::XALIdentifier(const std::string& name, const std::vector<int>& indizes)
    : XALIdentifier(name, indizes, KEIN_USB)
{
}

XALIdentifier::XALIdentifier(const std::string& name, const std::vector<int>& indizes, int usb)
    : name_(name), indizes_(indizes), usb_(usb), indexLieferung_(tarvikrules_27_0::NamensTabelle::standardLieferung())
{
    // Throwing from the constructor body means that no identifier with too few indices comes into
    // existence.
    pruefeIndizes(indizes);
}

XALIdentifier::XALIdentifier(const std::string& name, const std::vector<int>& indizes, int usb,
                             const std::string& indexLieferung)
    : name_(name), indizes_(indizes), usb_(usb), indexLieferung_(indexLieferung)
{
    pruefeIndizes(indizes);
}

// Delegates to the checking constructor, so a foreign IIdentifier with fewer than two indices is
// refused here too.
XALIdentifier::XALIdentifier(const IIdentifier& other)
    : XALIdentifier(other.getName(), other.getIndizes(), other.getUsb(), other.getIndexLieferung())
{
}

// Null gives the default identifier with an empty name rather than an error.
XALIdentifier::XALIdentifier(const IIdentifier* other)
    : XALIdentifier(other != nullptr ? XALIdentifier(*other) : XALIdentifier())
{
}

XALIdentifier& XALIdentifier::operator=(const IIdentifier& other)
{
    if (&other != static_cast<const IIdentifier*>(this)) {
        XALIdentifier kopie(other); // checks before anything changes
        *this = std::move(kopie);
    }
    return *this;
}

// Index lists must match in length as well, so {1, 1} and {1, 1, 1} are different fields.
bool XALIdentifier::operator==(const IIdentifier& other) const
{
    return getName() == other.getName() && usb_ == other.getUsb() && getIndizes() == other.getIndizes()
           && getIndexLieferung() == other.getIndexLieferung();
}

bool XALIdentifier::operator<(const IIdentifier& other) const
{
    return XALIdentifierLess::vergleiche(*this, IdentifierSicht(other)) < 0;
}

// Compares name, usb, indices and delivery index in that order; the first difference decides.
// Indices compare as numbers from left to right, so {1, 2} comes before {1, 10}, and {1, 1} before
// {1, 1, 1}. Changing the order changes the sequence in which iterators deliver the fields.
int XALIdentifierLess::vergleiche(const XALIdentifier& a, const IdentifierSicht& b)
{
    if (const int namen = a.getIdentifierName().vergleiche(b.eintrag, b.name))
        return namen;
    if (a.getUsb() != b.usb)
        return a.getUsb() < b.usb ? -1 : 1;
    const std::vector<int>& indizes = a.getIndizes();
    if (indizes != b.indizes)
        return indizes < b.indizes ? -1 : 1;
    return a.getIndexLieferung().compare(b.indexLieferung);
}

// The name /A/B/C with indices {1, 3, 2} and usb 4 gives C/1.2@4. Leading path parts, middle
// indices and the delivery index are dropped, so different identifiers can share a text and it
// does not serve as a key.
std::string identifierToString(const IIdentifier& feld)
{
    const std::vector<int>& indizes = feld.getIndizes();
    std::string text = getFeldkennung(feld);
    if (!indizes.empty()) {
        text += '/';
        text += std::to_string(indizes.front());
        text += '.';
        text += std::to_string(indizes.back());
    }
    const int usb = feld.getUsb();
    if (usb != KEIN_USB) {
        text += '@';
        // INT_MIN is written as -2 instead of its full number.
        text += usb == INT_MIN ? std::string("-2") : std::to_string(usb);
    }
    return text;
}

std::string getFeldkennung(const IIdentifier& feld)
{
    const std::string& name = feld.getName();
    const std::string::size_type letzter = name.rfind('/');
    // A name without a slash is returned whole; one that ends in a slash gives an empty text.
    return letzter == std::string::npos ? name : name.substr(letzter + 1);
}

// Puts an index in brackets after each path part. The last part gets the last index, and the parts
// before it use up the others from the left. /A/B/C gives /A[1]/B[2]/C[3] for {1, 2, 3}, but
// /A[1]/B[*]/C[2] for {1, 2}. A name without a slash gives an empty text.
std::string toIndexedPath(const IIdentifier& feld)
{
    const std::string& name = feld.getName();
    const std::vector<int>& indizes = feld.getIndizes();
    const std::size_t n = indizes.size();
    std::string text;
    std::string::size_type anfang = name.find('/');
    if (anfang == std::string::npos)
        return text;
    text.reserve(name.size() + 3 * n);
    std::size_t verbraucht = 0;
    while (anfang != std::string::npos) {
        const std::string::size_type ende = name.find('/', anfang + 1);
        text.append(name, anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
        text += '[';
        if (ende == std::string::npos) {
            // The last index belongs to the last part even when earlier indices were left over.
            if (n > 0)
                text += std::to_string(indizes.back());
        } else if (n > 0 && verbraucht < n - 1) {
            text += std::to_string(indizes[verbraucht]);
            ++verbraucht;
        } else {
            // Indices have run out before the last part: the star marks a part whose index is not
            // known.
            text += '*';
        }
        text += ']';
        anfang = ende;
    }
    return text;
}

std::string getEntitaet(const IIdentifier& feld)
{
    const std::string& name = feld.getName();
    if (name.size() < 2)
        return std::string();
    // The search starts at 1 because position 0 is taken to be the leading slash. /A/B gives A,
    // while /A has no second slash and gives an empty text.
    const std::string::size_type ende = name.find('/', 1);
    return ende == std::string::npos ? std::string() : name.substr(1, ende - 1);
}

std::string lookupPfadName(const std::string& feldname, const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    const std::string zitiert = "\"" + feldname + "\"";
    try {
        const boost::any antwort = meta.getWertParams("MetaFeld", {boost::any(feldname)});
        const auto* feld = boost::any_cast<const tarvikrules_27_0::IMetaFeld*>(antwort);
        // Thrown inside the try block, so the runtime_error handler below catches it and wraps its
        // text in a second message.
        if (feld == nullptr)
            throw std::runtime_error("Meta-Informationen zum Feld " + zitiert + " koennen nicht geladen werden");
        return boost::any_cast<std::string>(feld->getWert("PfadName"));
    } catch (const boost::bad_any_cast& fehler) {
        throw std::runtime_error("Meta-Informationen zum Feld " + zitiert
                                 + " liegen nicht im richtigen Format vor: " + fehler.what());
    } catch (const std::runtime_error& fehler) {
        throw std::runtime_error("Es liegen keine entsprechenden Meta-Informationen zum Feld " + zitiert
                                 + " vor: " + fehler.what());
    }
}

} // namespace zupo::xal2
