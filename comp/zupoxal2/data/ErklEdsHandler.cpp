#include "comp/zupoxal2/data/ErklEdsHandler.h"

namespace zupo::xal2 {

namespace {

bool istVorsatzText(const std::string& n)
{
    return n == name::StNr || n == name::ID || n == name::IDEhefrau || n == name::Zeitraum ||
           n == name::Erstelldatum || n == name::Erstellzeit || n == name::AbsName || n == name::AbsStr ||
           n == name::AbsPlz || n == name::AbsOrt || n == name::Copyright;
}

} // namespace

void ErklEdsHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
{
    endElementBasis(localname);
    const std::string text = nimmText();
    const std::string& n = endName_;
    if (n == name::DatenTeil) {
        datenTeilEnde_ = vorherigerEndOffset_;
        verteileText(text);
    } else if (n == name::Nutzdatenblock) {
        nutzdatenblock_.drin = false;
    } else if (n == name::Nutzdaten) {
        nutzdaten_.drin = false;
    } else if (n == name::NutzdatenHeader) {
        nutzdatenHeader_.drin = false;
    } else if (n == name::Hersteller) {
        hersteller_.drin = false;
    } else if (n == name::Jahressteuererklaerung) {
        jahressteuererklaerung_.drin = false;
    } else if (n == name::Vorsatz) {
        vorsatz_.drin = false;
    } else if (n == name::Rueckuebermittlung) {
        rueckuebermittlung_.drin = false;
    } else if (n == name::Usb) {
        usbNr_.clear();
        usb_.drin = false;
    } else if (n == name::Feld) {
        storeFeld();
        feld_.drin = false;
        lfdNr_.clear();
        index_.clear();
        alias_.clear();
        wert_.clear();
    } else {
        verteileText(text);
    }
}

bool ErklEdsHandler::checkVorsatzElement(const xercesc::Attributes& attrs)
{
    const int r = checkElement(name::Vorsatz, vorsatz_, 1, true);
    if (r == 0)
        return false;
    if (r == 1) {
        handleVorsatzAttribute(attrs);
        return true;
    }
    if (istVorsatzText(startName_)) {
        checkAttribute(startName_, attrs);
        return true;
    }
    const int r2 = checkElement(name::Rueckuebermittlung, rueckuebermittlung_, 1, true);
    if (r2 == 1) {
        handleRueckuebermittlungAttribute(attrs);
    } else if (r2 == 2) {
        if (startName_ == name::ArtRueckuebermittlung || startName_ == name::SchluesselRueckuebermittlung ||
            startName_ == name::AdresseRueckuebermittlung)
            checkAttribute(startName_, attrs);
        else
            logWarnung("Unbekanntes Element " + startName_ + " in Rückübermittlung wird ignoriert");
    } else {
        logWarnung("Unbekanntes Element " + startName_ + " in Vorsatz wird ignoriert");
    }
    return true;
}

bool ErklEdsHandler::checkFeldElement(const xercesc::Attributes& attrs)
{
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
    for (XMLSize_t k = 0; k < attrs.getLength(); ++k) {
        const std::string attribut = attributName(attrs, k);
        if (attribut == name::index) {
            index_ = attributWert(attrs, k);
            ++anzahlIndex;
        } else if (attribut == name::lfdNr) {
            lfdNr_ = attributWert(attrs, k);
            ++anzahlLfdNr;
        } else if (attribut == name::nr) {
            nr_ = attributWert(attrs, k);
            ++anzahlNr;
        } else if (attribut == name::wert) {
            wert_ = attributWert(attrs, k);
            ++anzahlWert;
        } else if (attribut == name::alias) {
            alias_ = attributWert(attrs, k);
        } else if (!istXsi(attrs, k)) {
            logWarnung("Unbekanntes Feldattribut " + attribut + "  wird ignoriert");
        }
    }
    if (anzahlIndex != 1)
        throwReaderException(CODE_XML_FEHLER, "Feld " + nr_ + " hat kein Attribut index.");
    if (anzahlLfdNr != 1)
        throwReaderException(CODE_XML_FEHLER, "Feld " + nr_ + " hat kein Attribut lfdNr.");
    if (anzahlNr != 1)
        throwReaderException(CODE_XML_FEHLER, "Feld hat kein Attribut nr.");
    if (anzahlWert != 1)
        throwReaderException(CODE_XML_FEHLER, "Feld " + nr_ + " hat kein Attribut wert.");
}

void ErklEdsHandler::handleVorsatzText(const std::string& text)
{
    if (endName_ == name::TeleNummer)
        logWarnung("Element TeleNummer wird von ZUPO gebildet und darf nicht übergeben werden. Wert " + text +
                   " wird nicht verwendet.");
    else
        ErklHandler::handleVorsatzText(text);
}

} // namespace zupo::xal2
