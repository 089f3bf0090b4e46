/*
 * Stores the fields of a declaration in a map ordered by identifier and serves lookups, iteration
 * and logging from it. Lookups go through an IdentifierSicht of the caller's identifier, and an
 * XALIdentifier is built only when an entry is added. XALErklDaten keeps its Vorsatz values in the
 * same map under a fixed path prefix, so they also appear when the fields are walked. Private
 * Kennnummern and fields with an invalid Untersachbereich live in separate maps.
 */
#include "comp/zupoxal2/data/XALDaten.h"

#include "comp/zupoxal2/data/XALDatenIterator.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/log/PluginLogger.h"

#include <memory>
#include <utility>

namespace zupo::xal2 {

// The map takes its nodes from speicher_, a monotonic buffer that releases memory only when it is
// destroyed. Removing entries would therefore not shrink the block.
XALDaten::XALDaten(const std::string& feldtextPraefix) : feldtextPraefix_(feldtextPraefix), felder_(&speicher_)
{
}

std::string XALDaten::getWert(const IIdentifier& feld) const
{
    // The caller's identifier is looked up in place, without a copy.
    const IdentifierSicht sicht(feld);
    pruefeIndizes(sicht.indizes);
    const auto it = felder_.find(sicht);
    // A missing entry and a stored empty value look the same here; hasWert tells them apart.
    return it == felder_.end() ? std::string() : it->second;
}

// Needs no entry in the map: the text is built from the identifier alone.
std::string XALDaten::getFeldtext(const IIdentifier& feld) const
{
    pruefeIndizes(feld.getIndizes());
    return feldtextPraefix_ + toIndexedPath(feld);
}

IDatenIterator* XALDaten::createIterator() const
{
    return new XALDatenIterator(felder_.begin(), felder_.end());
}

zupo::plugin2::iface::IPrintDatenIterator* XALDaten::createPrintIterator() const
{
    return new XALDatenIterator(felder_.begin(), felder_.end());
}

// The index check runs before the map is touched, so a refused identifier leaves the block
// unchanged. For an existing field only the value is replaced and the stored key stays.
void XALDaten::setWert(const IIdentifier& feld, std::string wert)
{
    const IdentifierSicht sicht(feld);
    pruefeIndizes(sicht.indizes);
    const auto it = felder_.find(sicht);
    if (it != felder_.end())
        it->second = std::move(wert);
    else
        felder_.emplace(XALIdentifier(feld), std::move(wert));
}

bool XALDaten::addWert(const IIdentifier& feld, const std::string& wert)
{
    const IdentifierSicht sicht(feld);
    pruefeIndizes(sicht.indizes);
    // lower_bound yields the first key not less than the one sought. If the sought key is not less
    // than that one either, the two are equal and the old value stays. Otherwise the position
    // serves as the insertion hint, which saves a second search.
    const auto it = felder_.lower_bound(sicht);
    if (it != felder_.end() && !felder_.key_comp()(sicht, it->first))
        return false;
    felder_.emplace_hint(it, XALIdentifier(feld), wert);
    return true;
}

// Does not check the indices itself, as the XALIdentifier constructors that take a list already
// do. When the field exists, feld is not moved from and the caller can go on using it.
bool XALDaten::addWert(XALIdentifier&& feld, const std::string& wert)
{
    const auto it = felder_.lower_bound(feld);
    if (it != felder_.end() && !felder_.key_comp()(feld, it->first))
        return false;
    felder_.emplace_hint(it, std::move(feld), wert);
    return true;
}

bool XALDaten::hasWert(const IIdentifier& feld) const
{
    const IdentifierSicht sicht(feld);
    pruefeIndizes(sicht.indizes);
    return felder_.find(sicht) != felder_.end();
}

void XALDaten::dump(HostLogger* logger) const
{
    if (logger == nullptr)
        return;
    logTo(logger, LogLevel::Debug, "XALDaten  Nutzdaten mit ", felder_.size(), " Feldern.");
    // Leaving here spares building an index text for every field when debug output is off.
    if (!logger->isEnabled(LogLevel::Debug))
        return;
    for (const auto& [feld, wert] : felder_) {
        static_cast<void>(wert);
        std::string indizes;
        for (const int index : feld.getIndizes()) {
            if (!indizes.empty())
                indizes += ", ";
            indizes += std::to_string(index);
        }
        logTo(logger, LogLevel::Debug, "XALDaten  ", feld.getName(), " (", indizes, "), ", "Usb: ", feld.getUsb(), ", ",
              "Index Lieferung: ", feld.getIndexLieferung());
    }
}

// The prefix can stay empty because the getFeldtext override below does not use it.
XALErklDaten::XALErklDaten() : XALDaten(std::string())
{
}

std::string XALErklDaten::getFeldtext(const IIdentifier& feld) const
{
    pruefeIndizes(feld.getIndizes());
    return identifierToString(feld);
}

void XALErklDaten::dump(HostLogger* logger) const
{
    logTo(logger, LogLevel::Info, "XALErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
    XALDaten::dump(logger);
}

// The single-argument XALIdentifier has indices {1, 1} and no Untersachbereich. StNr is thus read
// from /Vorsatzdat/Vorsatzdaten/StNr, and setVorsatz must build the same key for a value to be
// found again.
std::string XALErklDaten::vorsatz(const char* schluessel) const
{
    return getWert(XALIdentifier(std::string(VORSATZ_PFAD) + schluessel));
}

void XALErklDaten::setVorsatz(const char* schluessel, const std::string& wert)
{
    setWert(XALIdentifier(std::string(VORSATZ_PFAD) + schluessel), wert);
}

void XALErklDaten::addPrivateKennnummer(const IIdentifier& feld, const std::string& kennnummer)
{
    XALIdentifier schluessel(feld);
    // Checked before inserting, because emplace would silently keep the first number. The message
    // names the field but not the number.
    if (privateKennnummern_.count(schluessel) != 0)
        throw PrivateKennnummerFehler("Unter " + schluessel.getName()
                                      + " ist bereits eine private Kennnummer hinterlegt worden");
    privateKennnummern_.emplace(std::move(schluessel), kennnummer);
}

std::string XALErklDaten::getPrivateKennnummer(const IIdentifier& feld) const
{
    const IdentifierSicht sicht(feld);
    pruefeIndizes(sicht.indizes);
    const auto it = privateKennnummern_.find(sicht);
    return it == privateKennnummern_.end() ? std::string() : it->second;
}

// The multimap accepts the same identifier repeatedly, so every invalid text is kept. Building the
// key throws std::invalid_argument for fewer than two indices.
void XALErklDaten::addFeldMitUngueltigemUsb(const IIdentifier& feld, const std::string& usbText)
{
    ungueltigeUsb_.emplace(XALIdentifier(feld), usbText);
}

bool enthaeltEntitaet(const IDaten& daten, const std::string& entitaet)
{
    // createIterator hands over ownership, so the unique_ptr also frees the iterator on the early
    // return. A null iterator counts as no fields.
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it && it->isValid(); it->next())
        if (getEntitaet(it->getIdentifier()) == entitaet)
            return true;
    return false;
}

void XALNutzdatenListe::dump(HostLogger* logger) const
{
    logTo(logger, LogLevel::Info, "XALNutzdatenListe  Nutzdatenliste mit ", bloecke_.size(), " Nutzdatensaetzen:");
    std::size_t k = 0;
    for (const auto& block : bloecke_) {
        // Counted before the null test, so an empty slot still uses up a number.
        ++k;
        logTo(logger, LogLevel::Debug, "XALNutzdatenListe  - ", k, ". Nutzdatensatz:");
        if (block)
            block->dump(logger);
    }
}

} // namespace zupo::xal2
