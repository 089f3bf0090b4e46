#pragma once

// The data block of one Nutzdatenblock: header values and the field values of its declaration.

#include "comp/zupoxal2/data/XALIdentifier.h"
#include "platform/plugin2/INutzdatenblock.h"
#include "rules/values/IDaten.h"

#include <map>
#include <memory_resource>
#include <stdexcept>
#include <string>

namespace zupo::plugin2::iface {
class HostLogger;
class IPrintDatenIterator;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {

using tarvikrules_27_0::IDaten;
using tarvikrules_27_0::IDatenIterator;

// The general data block. Every operation that takes an identifier refuses one with fewer than
// two indices (std::invalid_argument) before it changes anything.
class XALDaten : public IDaten, public zupo::plugin2::iface::INutzdatenblock {
public:
    explicit XALDaten(const std::string& feldtextPraefix);
    ~XALDaten() override = default;
    XALDaten(const XALDaten&) = delete;
    XALDaten& operator=(const XALDaten&) = delete;

    // The stored value; empty when no entry has exactly that identifier.
    std::string getWert(const IIdentifier& feld) const override;
    // Prefix followed by toIndexedPath.
    std::string getFeldtext(const IIdentifier& feld) const override;
    // A new iterator over the whole map; the caller deletes it.
    IDatenIterator* createIterator() const override;
    // Stores or replaces the value.
    void setWert(const IIdentifier& feld, std::string wert) override;
    virtual zupo::plugin2::iface::IPrintDatenIterator* createPrintIterator() const;
    // Writes the block to the log (not the values); the logger may be null.
    virtual void dump(zupo::plugin2::iface::HostLogger* logger) const;

    // The same for a pointer that may be null: empty texts for null.
    std::string getWert(const IIdentifier* feld) const { return feld != nullptr ? getWert(*feld) : std::string(); }
    std::string getFeldtext(const IIdentifier* feld) const
    {
        return feld != nullptr ? getFeldtext(*feld) : std::string();
    }

    // Inserts only when there is no entry yet; false (and the old value kept) otherwise.
    bool addWert(const IIdentifier& feld, const std::string& wert);
    bool addWert(XALIdentifier&& feld, const std::string& wert);
    bool hasWert(const IIdentifier& feld) const;
    // The block's own field map, in identifier order.
    const XALFeldMap& getFelder() const { return felder_; }

    const std::string& getNutzdatenTicket() const override { return nutzdatenTicket_; }
    void setNutzdatenTicket(const std::string& wert) { nutzdatenTicket_ = wert; }
    const std::string& getHeaderVersion() const { return headerVersion_; }
    void setHeaderVersion(const std::string& wert) { headerVersion_ = wert; }
    const std::string& getEmpfaengerId() const { return empfaengerId_; }
    void setEmpfaengerId(const std::string& wert) { empfaengerId_ = wert; }
    const std::string& getEmpfaenger() const { return empfaenger_; }
    void setEmpfaenger(const std::string& wert) { empfaenger_ = wert; }
    const std::string& getProduktName() const { return produktName_; }
    void setProduktName(const std::string& wert) { produktName_ = wert; }
    const std::string& getProduktVersion() const { return produktVersion_; }
    void setProduktVersion(const std::string& wert) { produktVersion_ = wert; }
    const std::string& getDatenLieferant() const { return datenLieferant_; }
    void setDatenLieferant(const std::string& wert) { datenLieferant_ = wert; }

private:
    std::string feldtextPraefix_;
    std::string nutzdatenTicket_;
    std::string headerVersion_;
    std::string empfaengerId_;
    std::string empfaenger_;
    std::string produktName_;
    std::string produktVersion_;
    std::string datenLieferant_;
    // The memory of the field map's entries; declared before the map, so that it outlives it.
    std::pmr::monotonic_buffer_resource speicher_;
    XALFeldMap felder_;
};

// Raised when a field gets a second private Kennnummer.
class PrivateKennnummerFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prefix of the identifiers of the Vorsatz values in the field map.
constexpr char VORSATZ_PFAD[] = "/Vorsatzdat/Vorsatzdaten/";

// A declaration block of the Erklaerungssteuer kind: Vorsatz (in the field map), Copyright,
// Rueckuebermittlung, TeleNummer, record version, private Kennnummern and the fields whose
// Untersachbereich text was not a number.
class XALErklDaten : public XALDaten {
public:
    using UngueltigeUsbMap = std::multimap<XALIdentifier, std::string, XALIdentifierLess>;

    XALErklDaten();

    // identifierToString of the identifier.
    std::string getFeldtext(const IIdentifier& feld) const override;
    using XALDaten::getFeldtext;
    void dump(zupo::plugin2::iface::HostLogger* logger) const override;

    std::string getAbsName() const { return vorsatz("AbsName"); }
    void setAbsName(const std::string& wert) { setVorsatz("AbsName", wert); }
    std::string getAbsOrt() const { return vorsatz("AbsOrt"); }
    void setAbsOrt(const std::string& wert) { setVorsatz("AbsOrt", wert); }
    std::string getAbsPlz() const { return vorsatz("AbsPlz"); }
    void setAbsPlz(const std::string& wert) { setVorsatz("AbsPlz", wert); }
    std::string getAbsStr() const { return vorsatz("AbsStr"); }
    void setAbsStr(const std::string& wert) { setVorsatz("AbsStr", wert); }
    std::string getErstelldatum() const { return vorsatz("Erstelldatum"); }
    void setErstelldatum(const std::string& wert) { setVorsatz("Erstelldatum", wert); }
    std::string getErstellzeit() const { return vorsatz("Erstellzeit"); }
    void setErstellzeit(const std::string& wert) { setVorsatz("Erstellzeit", wert); }
    std::string getID() const { return vorsatz("ID"); }
    void setID(const std::string& wert) { setVorsatz("ID", wert); }
    std::string getIDEhefrau() const { return vorsatz("IDEhefrau"); }
    void setIDEhefrau(const std::string& wert) { setVorsatz("IDEhefrau", wert); }
    std::string getOrdNrArt() const { return vorsatz("ordNrArt"); }
    void setOrdNrArt(const std::string& wert) { setVorsatz("ordNrArt", wert); }
    std::string getStNr() const { return vorsatz("StNr"); }
    void setStNr(const std::string& wert) { setVorsatz("StNr", wert); }
    std::string getUnterfallart() const { return vorsatz("unterfallart"); }
    void setUnterfallart(const std::string& wert) { setVorsatz("unterfallart", wert); }
    std::string getVorgang() const { return vorsatz("vorgang"); }
    void setVorgang(const std::string& wert) { setVorsatz("vorgang", wert); }
    std::string getZeitraum() const { return vorsatz("Zeitraum"); }
    void setZeitraum(const std::string& wert) { setVorsatz("Zeitraum", wert); }

    const std::string& getCopyright() const { return copyright_; }
    void setCopyright(const std::string& wert) { copyright_ = wert; }
    const std::string& getRueckuebermittlungBescheid() const { return rueckuebermittlungBescheid_; }
    void setRueckuebermittlungBescheid(const std::string& wert) { rueckuebermittlungBescheid_ = wert; }
    const std::string& getArtRueckuebermittlung() const { return artRueckuebermittlung_; }
    void setArtRueckuebermittlung(const std::string& wert) { artRueckuebermittlung_ = wert; }
    const std::string& getSchluesselRueckuebermittlung() const { return schluesselRueckuebermittlung_; }
    void setSchluesselRueckuebermittlung(const std::string& wert) { schluesselRueckuebermittlung_ = wert; }
    const std::string& getAdresseRueckuebermittlung() const { return adresseRueckuebermittlung_; }
    void setAdresseRueckuebermittlung(const std::string& wert) { adresseRueckuebermittlung_ = wert; }
    const std::string& getTeleNummer() const { return teleNummer_; }
    void setTeleNummer(const std::string& wert) { teleNummer_ = wert; }
    const std::string& getVersionsnummerDatensatz() const { return versionsnummerDatensatz_; }
    void setVersionsnummerDatensatz(const std::string& wert) { versionsnummerDatensatz_ = wert; }

    // PrivateKennnummerFehler when the field already has one (the first stays).
    void addPrivateKennnummer(const IIdentifier& feld, const std::string& kennnummer);
    std::string getPrivateKennnummer(const IIdentifier& feld) const;
    void addFeldMitUngueltigemUsb(const IIdentifier& feld, const std::string& usbText);
    // In key order; equal keys in the order recorded.
    const UngueltigeUsbMap& getFelderMitUngueltigemUsb() const { return ungueltigeUsb_; }

private:
    std::string vorsatz(const char* schluessel) const;
    void setVorsatz(const char* schluessel, const std::string& wert);

    std::string copyright_;
    std::string rueckuebermittlungBescheid_;
    std::string artRueckuebermittlung_;
    std::string schluesselRueckuebermittlung_;
    std::string adresseRueckuebermittlung_;
    std::string teleNummer_;
    std::string versionsnummerDatensatz_;
    std::map<XALIdentifier, std::string, XALIdentifierLess> privateKennnummern_;
    UngueltigeUsbMap ungueltigeUsb_;
};

// True as soon as a field of the data belongs to the entity.
bool enthaeltEntitaet(const IDaten& daten, const std::string& entitaet);

} // namespace zupo::xal2
