/*
 * Turns Feld elements, whose data sit in attributes, into stored values. At a start tag the base
 * class walks the envelope and calls checkFeldElement for what Vorsatz does not claim inside
 * Jahressteuererklaerung. The attributes wait in members until the end tag, where endElement has
 * storeFeld write them. The Usb number stays in its member across the fields of its group.
 */
#include "comp/zupoxal2/data/ErklEdsHandler.h"

namespace zupo::xal2 {

void ErklEdsHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
{
    // Has to come first: it sets endKennung_, which the comparisons below and the text handlers
    // read.
    endElementBasis(localname);
    // The element's text; the buffer is empty again after every end tag.
    const std::string& text = textPuffer_;
    const std::string* const n = endKennung_;
    if (schliesseGemeinsamesElement(n, text)) {
        // envelope, header or Vorsatz: done
    } else if (n == &name::Usb) {
        // Fields that follow outside a Usb must not inherit this number.
        usbNr_.clear();
        usb_.drin = false;
    } else if (n == &name::Feld) {
        // Stores before clearing. The alias is optional, so a leftover one would attach itself to
        // the next field.
        storeFeld();
        feld_.drin = false;
        lfdNr_.clear();
        index_.clear();
        alias_.clear();
        wert_.clear();
    } else {
        verteileText(text);
    }
    // text refers to this buffer, so it may be emptied only after the text has been handed on.
    textPuffer_.clear();
}

bool ErklEdsHandler::checkFeldElement(const xercesc::Attributes& attrs)
{
    // Results 0 and 2 both go on to Feld, so a field may stand inside a Usb or directly in the
    // form.
    if (checkElement(name::Usb, usb_, 0, true) == 1) {
        handleUsbAttribute(attrs);
        return true;
    }
    const int r2 = checkElement(name::Feld, feld_, 0, true);
    if (r2 == 1)
        handleFeldAttribute(startName_, attrs);
    else if (r2 == 2)
        logWarnung("Unbekanntes Element " + startName_ + " in Feld wird ignoriert");
    else
        logWarnung("Unbekanntes Element " + startName_ + " wird ignoriert");
    return true;
}

void ErklEdsHandler::handleFeldAttribute(const std::string&, const xercesc::Attributes& attrs)
{
    int anzahlIndex = 0, anzahlLfdNr = 0, anzahlNr = 0, anzahlWert = 0;
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::index) {
            attributWert(attrs, k, index_);
            ++anzahlIndex;
        } else if (&attribut == &name::lfdNr) {
            attributWert(attrs, k, lfdNr_);
            ++anzahlLfdNr;
        } else if (&attribut == &name::nr) {
            attributWert(attrs, k, nr_);
            ++anzahlNr;
        } else if (&attribut == &name::wert) {
            attributWert(attrs, k, wert_);
            ++anzahlWert;
        } else if (&attribut == &name::alias) {
            attributWert(attrs, k, alias_);
        } else if (!istXsi(attrs, k)) {
            logWarnung("Unbekanntes Feldattribut " + attribut + "  wird ignoriert");
        }
    }
    // Tested after the loop because attributes come in any order; an empty wert still counts as
    // present.
    if (anzahlIndex != 1)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld " + nr_ + " hat kein Attribut index.");
    if (anzahlLfdNr != 1)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld " + nr_ + " hat kein Attribut lfdNr.");
    if (anzahlNr != 1)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld hat kein Attribut nr.");
    if (anzahlWert != 1)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Feld " + nr_ + " hat kein Attribut wert.");
}

void ErklEdsHandler::handleVorsatzText(const std::string& text)
{
    if (endKennung_ == &name::TeleNummer)
        logWarnung("Element TeleNummer wird von ZUPO gebildet und darf nicht übergeben werden. Wert " + text
                   + " wird nicht verwendet.");
    else
        ErklHandler::handleVorsatzText(text);
}

} // namespace zupo::xal2
