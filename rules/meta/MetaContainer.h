#pragma once

#include "rules/meta/IMetaContainer.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSaetze.h"
#include "rules/meta/MetaSchluessel.h"

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaFeld;
class IMetaRegel;

// A container of the metadata of a data kind, built from one container record. It lists its child
// containers, fields and rules (not owned) and publishes the lists under its keys once closed.
//
// Value types of the keys: "Name" and "PfadName" std::string; "MaxIndex" and "MaxUSB" long (empty
// when the record has 0 or -1); "USBIndexFeld" const IMetaFeld*; "ContainerListe", "FelderListe" and
// "RegelListe" the list types below.
class MetaContainer : public IMetaContainer, public MetaContainerSchluessel {
public:
    using ContainerListe = std::vector<const IMetaContainer*>;
    using FelderListe = std::vector<const IMetaFeld*>;
    using RegelListe = std::vector<const IMetaRegel*>;

    // Reads the path, MaxIndex, MaxUSB and the flag of the record; the USB index field name is left
    // to the metadata.
    explicit MetaContainer(const MetaContainerSatz& satz);
    MetaContainer(const MetaContainer&) = delete;
    MetaContainer& operator=(const MetaContainer&) = delete;
    ~MetaContainer() override;

    const std::set<std::string>& getSchluessel() const override;
    // The text stored under "Name".
    const std::string& getName() const override;
    // A key outside the container key set raises SchluesselNichtDefiniertException.
    const boost::any& getWert(const std::string& schluessel) const override;

    // Append to the lists; the same pointer may be appended twice.
    void addContainer(const IMetaContainer* container);
    void addFeld(const IMetaFeld* feld);
    void addRegel(const IMetaRegel* regel);

    // A key outside the container key set raises SchluesselNichtDefiniertException.
    void setWert(const std::string& schluessel, const boost::any& wert);

    void setUsbIndexFeldName(const std::string& name);
    std::string getUsbIndexFeldName() const;

    // Publishes copies of the current lists under "ContainerListe", "RegelListe" and "FelderListe".
    void schliesseAb();

    // 1 when the record's flag is set (all instances share the field texts of instance 1), else 0.
    unsigned char getFlag() const;

private:
    MetaEntity entity_;
    ContainerListe container_;
    FelderListe felder_;
    RegelListe regeln_;
    std::string usbIndexFeldName_;
    unsigned char flag_;
};

} // namespace tarvikrules_27_0
