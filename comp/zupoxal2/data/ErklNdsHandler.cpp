#include "comp/zupoxal2/data/ErklNdsHandler.h"

#include "comp/zupoxal2/data/PluginLogger.h"

namespace zupo::xal2 {

namespace {

bool istVorsatzText(const std::string& n)
{
    return n == name::TeleNummer || n == name::StNr || n == name::ID || n == name::IDEhefrau ||
           n == name::Zeitraum || n == name::Erstelldatum || n == name::Erstellzeit || n == name::AbsName ||
           n == name::AbsStr || n == name::AbsPlz || n == name::AbsOrt || n == name::Copyright;
}

} // namespace

void ErklNdsHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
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
    } else if (n == name::Kz) {
        kz_.drin = false;
    } else if (n == name::Vordruck) {
        vordruck_.drin = false;
        lfdNr_.clear();
    } else if (n == name::Feld) {
        storeFeld();
        feld_.drin = false;
        index_.clear();
        alias_.clear();
        wert_.clear();
        usbNr_.clear();
        kz_.anzahl = 0;
    } else {
        verteileText(text);
    }
}

bool ErklNdsHandler::checkVorsatzElement(const xercesc::Attributes& attrs)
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
    for (XMLSize_t k = 0; k < attrs.getLength(); ++k) {
        if (istXsi(attrs, k))
            continue;
        const std::string attribut = attributName(attrs, k);
        if (attribut == name::lfdNr)
            lfdNr_ = attributWert(attrs, k);
        else if (attribut != name::name)
            pluginLog(LogLevel::Warn, "Unbekanntes Attribut ", attribut, " in Vordruck wird ignoriert");
    }
}

void ErklNdsHandler::handleFeldAttribute(const std::string&, const xercesc::Attributes& attrs)
{
    bool hatIndex = false, hatNr = false, hatWert = false;
    for (XMLSize_t k = 0; k < attrs.getLength(); ++k) {
        if (istXsi(attrs, k))
            continue;
        const std::string attribut = attributName(attrs, k);
        if (attribut == name::index) {
            index_ = attributWert(attrs, k);
            hatIndex = true;
        } else if (attribut == name::nr) {
            nr_ = attributWert(attrs, k);
            hatNr = true;
        } else if (attribut == name::wert) {
            wert_ = attributWert(attrs, k);
            hatWert = true;
        } else if (attribut != name::format) {
            pluginLog(LogLevel::Warn, "Unbekanntes Feldattribut ", attribut, " wird ignoriert");
        }
    }
    if (!hatIndex)
        throwReaderException(CODE_XML_FEHLER, "Feld " + nr_ + " hat kein Attribut " + "index.");
    if (!hatNr)
        throwReaderException(CODE_XML_FEHLER, "Feld hat kein Attribut nr.");
    if (!hatWert)
        throwReaderException(CODE_XML_FEHLER, "Feld " + nr_ + " hat kein Attribut " + "wert.");
}

void ErklNdsHandler::handleKennzahlAttribute(const xercesc::Attributes& attrs)
{
    for (XMLSize_t k = 0; k < attrs.getLength(); ++k) {
        if (istXsi(attrs, k))
            continue;
        const std::string attribut = attributName(attrs, k);
        if (attribut == name::usb)
            usbNr_ = attributWert(attrs, k);
        else if (attribut != name::nr && attribut != name::sb && attribut != name::wert)
            pluginLog(LogLevel::Warn, "Unbekanntes Attribut ", attribut, " in Kennzahl wird ignoriert");
    }
}

void ErklNdsHandler::handleVorsatzText(const std::string& text)
{
    if (endName_ == name::TeleNummer)
        daten_.setTeleNummer(text);
    else
        ErklHandler::handleVorsatzText(text);
}

} // namespace zupo::xal2
