#pragma once

// What the host print library sees of one data block: values from the block, field metadata from
// the meta model of the generated validator. Read-only; lives for one print call.

#include "platform/plugin2/IPrintDaten.h"

#include <memory>
#include <string>

namespace tarvikrules_27_0 {
class IXAValidator;
class IMetaFeld;
} // namespace tarvikrules_27_0

namespace zupo::xal2 {

class XALDaten;

class PrintDaten : public zupo::plugin2::iface::IPrintDaten {
public:
    using IPrintIdentifier = zupo::plugin2::iface::IPrintIdentifier;
    using IPrintDatenIterator = zupo::plugin2::iface::IPrintDatenIterator;

    // Nothing is owned but the output file name (and its folder).
    PrintDaten(const XALDaten* block, int blockIndex, int blockAnzahl, tarvikrules_27_0::IXAValidator* validator,
               zupo::plugin2::iface::Fallinformation* fallinformation, const std::string& ausgabedateiname,
               zupo::plugin2::iface::FinanzamtsdatenService* finanzamtsdaten);
    ~PrintDaten() override = default;
    PrintDaten(const PrintDaten&) = delete;
    PrintDaten& operator=(const PrintDaten&) = delete;

    std::string getWert(const IPrintIdentifier& id) const override;
    IPrintDatenIterator* createIterator() const override;
    std::string getFeldtext(const IPrintIdentifier& id) const override;
    std::string getKennzahl(const IPrintIdentifier& id) const override;
    std::string getFeldtyp(const IPrintIdentifier& id) const override;
    std::string getSachbereich(const IPrintIdentifier& id) const override;
    std::string getOberflaechenwert(const std::string& feldname, const std::string& wert) const override;
    std::string getSonderdruck(const IPrintIdentifier& id) const override;
    std::string getFormat(const IPrintIdentifier& id) const override;
    int getNachkommastellen(const IPrintIdentifier& id) const override;
    bool isErsteSeiteFeld(const IPrintIdentifier& id) const override;
    bool isKennzahlIgnoriert(const IPrintIdentifier& id) const override;
    bool hatEindeutigeFeldnamen() const override;
    zupo::plugin2::iface::Fallinformation* getFallinformation() const override { return fallinformation_; }
    zupo::plugin2::iface::FinanzamtsdatenService* getFinanzamtsdatenService() const override
    {
        return finanzamtsdaten_;
    }
    zupo::plugin2::iface::INutzdatenblock* getNutzdatenblock() const override;
    bool findFeld(const std::string& feldname, std::shared_ptr<IPrintDatenIterator>& iterator) const override;
    bool hatFeld(const std::string& feldname) const override;
    bool getPfadName(const std::string& feldname, std::string& pfadname) const override;
    int getNutzdatenblockIndex() const override { return blockIndex_; }
    int getAnzahlNutzdatenbloecke() const override { return blockAnzahl_; }
    std::string getAusgabedateiname() const override { return ausgabedateiname_; }
    bool getAusgabeImOrdner(std::string& ordner, std::string& name) const override;
    // The folder below which the output name was taken and the name relative to it (a relative
    // name below the data directory); none unless set.
    void setAusgabeImOrdner(const std::string& ordner, const std::string& name);

private:
    // The field's metadata, or null (with a warn line) when the meta model does not hold it.
    const tarvikrules_27_0::IMetaFeld* findeMetaFeld(const std::string& feldname) const;

    const XALDaten* block_;
    int blockIndex_;
    int blockAnzahl_;
    tarvikrules_27_0::IXAValidator* validator_;
    zupo::plugin2::iface::Fallinformation* fallinformation_;
    zupo::plugin2::iface::FinanzamtsdatenService* finanzamtsdaten_;
    std::string ausgabedateiname_;
    std::string ausgabeordner_;
    std::string nameImOrdner_;
};

} // namespace zupo::xal2
