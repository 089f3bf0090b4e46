/*
 * Turns the tags of the NDS form into stored fields. checkFeldElement takes the start tags of
 * Vordruck, Feld and Kz and has their attributes copied into members inherited from ErklHandler;
 * endElement stores the field when Feld closes, because its Kz child may still supply the
 * Untersachbereich. lfdNr_ holds for a whole Vordruck, while index, alias, value and
 * Untersachbereich are cleared after each Feld.
 */
#include "comp/zupoxal2/data/ErklNdsHandler.h"

#include "comp/zupoxal2/log/PluginLogger.h"

namespace zupo::xal2 {

bool ErklNdsHandler::istVorsatzText(const std::string* kennung) const
{
    // The NDS form also carries the Telenummer in the Vorsatz.
    return kennung == &name::TeleNummer || ErklHandler::istVorsatzText(kennung);
}

void ErklNdsHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
{
    // Has to run first: it sets endKennung_, which the dispatch below compares by address.
    endElementBasis(localname);
    // The element's text; the buffer is empty again after every end tag.
    const std::string& text = textPuffer_;
    const std::string* const n = endKennung_;
    if (schliesseGemeinsamesElement(n, text)) {
        // envelope, header or Vorsatz: done
    } else if (n == &name::Kz) {
        // usbNr_ stays set here, since storeFeld runs only at the end of the enclosing Feld.
        kz_.drin = false;
    } else if (n == &name::Vordruck) {
        vordruck_.drin = false;
        lfdNr_.clear();
    } else if (n == &name::Feld) {
        // Stores before the values below are cleared; the other order would store empty texts.
        storeFeld();
        feld_.drin = false;
        index_.clear();
        alias_.clear();
        wert_.clear();
        usbNr_.clear();
        // The maximum of one Kz in checkFeldElement is meant per Feld, so the count starts again
        // for the next one.
        kz_.anzahl = 0;
    } else {
        verteileText(text);
    }
    textPuffer_.clear();
}

// Tests from the outside in: a Kz inside a Feld gives 2 for Vordruck, 2 for Feld and 1 for Kz.
// False means the tag has nothing to do with a Vordruck; an unknown element inside one is logged
// and still counts as handled.
bool ErklNdsHandler::checkFeldElement(const xercesc::Attributes& attrs)
{
    const int r = checkElement(name::Vordruck, vordruck_, 0, true);
    if (r == 0)
        return false;
    if (r == 1) {
        handleVordruckAttribute(attrs);
        return true;
    }
    const int r2 = checkElement(name::Feld, feld_, 0, true);
    if (r2 == 1) {
        handleFeldAttribute(startName_, attrs);
    } else if (r2 == 0) {
        logWarnung("Unbekanntes Element " + startName_ + " in Vordruck wird ignoriert");
    } else {
        const int r3 = checkElement(name::Kz, kz_, 1, true);
        if (r3 == 1)
            handleKennzahlAttribute(attrs);
        else if (r3 == 2)
            logWarnung("Unbekanntes Element " + startName_ + " in Kennzahl wird ignoriert");
        else
            logWarnung("Unbekanntes Element " + startName_ + " in Feld wird ignoriert");
    }
    return true;
}

void ErklNdsHandler::handleVordruckAttribute(const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        // Attributes such as xsi:type belong to XML Schema and must not cause a warning.
        if (istXsi(attrs, k))
            continue;
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::lfdNr)
            attributWert(attrs, k, lfdNr_);
        else if (&attribut != &name::name)
            pluginLog(LogLevel::Warn, "Unbekanntes Attribut ", attribut, " in Vordruck wird ignoriert");
    }
}

void ErklNdsHandler::handleFeldAttribute(const std::string&, const xercesc::Attributes& attrs)
{
    // Flags rather than tests for empty text, so that wert="" is accepted while a missing wert is
    // refused.
    bool hatIndex = false, hatNr = false, hatWert = false;
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        if (istXsi(attrs, k))
            continue;
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::index) {
            attributWert(attrs, k, index_);
            hatIndex = true;
        } else if (&attribut == &name::nr) {
            attributWert(attrs, k, nr_);
            hatNr = true;
        } else if (&attribut == &name::wert) {
            attributWert(attrs, k, wert_);
            hatWert = true;
        } else if (&attribut != &name::format) {
            pluginLog(LogLevel::Warn, "Unbekanntes Feldattribut ", attribut, " wird ignoriert");
        }
    }
    // Checked after the loop because XML attributes may come in any order.
    if (!hatIndex)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld " + nr_ + " hat kein Attribut " + "index.");
    if (!hatNr)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld hat kein Attribut nr.");
    if (!hatWert)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld " + nr_ + " hat kein Attribut " + "wert.");
}

void ErklNdsHandler::handleKennzahlAttribute(const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        if (istXsi(attrs, k))
            continue;
        const std::string& attribut = attributName(attrs, k, puffer);
        // Only usb is taken over; nr, sb and wert are accepted without a warning but not stored.
        if (&attribut == &name::usb)
            attributWert(attrs, k, usbNr_);
        else if (&attribut != &name::nr && &attribut != &name::sb && &attribut != &name::wert)
            pluginLog(LogLevel::Warn, "Unbekanntes Attribut ", attribut, " in Kennzahl wird ignoriert");
    }
}

void ErklNdsHandler::handleVorsatzText(const std::string& text)
{
    // Goes with istVorsatzText, which admits TeleNummer; a further text element needs an entry in
    // both.
    if (endKennung_ == &name::TeleNummer)
        daten_.setTeleNummer(text);
    else
        ErklHandler::handleVorsatzText(text);
}

} // namespace zupo::xal2
