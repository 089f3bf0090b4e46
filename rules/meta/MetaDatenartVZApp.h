#pragma once

#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IQuelldatenart.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSaetze.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/values/IdentifierImpl.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaContainer;
class IMetaFeld;
class IMetaRegel;
class MetaContainer;
class MetaDataValidierungIntern;
class MetaFeld;
class MetaLokalePflichtInfo;
class MetaRegel;

// Reader and writer objects a data kind may carry; the metadata owns them.
class IXMLReader {
public:
    virtual ~IXMLReader() = default;
};

class IXMLWriter {
public:
    virtual ~IXMLWriter() = default;
};

// The metadata of one data kind, assessment year and application, built once from the generated
// tables. Owns every container, field, rule and its metadata view; everything it hands out by
// pointer lives as long as it does. Neither copyable nor movable: the view and the fields point
// into it.
class MetaDatenartVZApp : public IMetaDatenartVZApp, public MetaDatenartVZAppSchluessel {
public:
    // Value types of the stored keys; every reader uses these.
    using FeldMap = std::map<std::string, const IMetaFeld*>;     // "Felder"
    using ContainerListe = std::vector<const IMetaContainer*>;   // "ContainerListe"
    using BedingungsMenge = std::set<std::string>;               // "ApplikationsBedingungen"
    using TextListe = std::vector<std::string>;                  // "UsbIndexFelderNamen"
    using PflichtInfoListe = std::vector<MetaLokalePflichtInfo>; // "AdditivPflichtfeld" ...
    // "MaxAnzahlUSB" holds a long, "VZFuerDatumsErgaenzung" a boost::gregorian::date,
    // "Dezimaltrenner" a char, "VZbasiert" and the other flags a bool, the texts std::string,
    // "XMLReader" a const IXMLReader*, "XMLWriter" a const IXMLWriter*.

    // Parameter and result types of the keyed queries.
    using IdentifierZeigerMenge = std::set<const IIdentifier*>; // "PflichtFelder", "PflichtmengenPruefung"
    using IdentifierMenge = std::set<IdentifierImpl>;
    using WertZuordnung = std::map<std::string, std::string>;

    // Builds everything from the tables (read during construction only). fabrik creates the
    // format definition of each field; a field record whose format kind the factory does not know,
    // a null factory and inconsistent tables (a missing parent container or entity, a repeated
    // container path, field path, unique field name or field number, a rule without its container,
    // a repeated rule path or name) raise std::runtime_error.
    MetaDatenartVZApp(const MetaKonfiguration& konfiguration, const MetaFeldSatz* const* feldTabellen,
                      const MetaRegelSatz* const* regelTabellen, const MetaContainerSatz* containerTabelle,
                      FormatDefinitionFabrik fabrik);
    // The metadata of a source data kind of the value transfer: its fields only (no containers or
    // rules), the description's values, some values copied from the target metadata and the source
    // data kind's interface (not owned). A null target, interface or factory raises
    // std::runtime_error.
    MetaDatenartVZApp(const QuelldatenartBeschreibung& beschreibung, const IMetaDatenartVZApp* zielMetadaten,
                      const IQuelldatenart* quelldatenart, const MetaFeldSatz* const* feldTabellen,
                      FormatDefinitionFabrik fabrik);
    ~MetaDatenartVZApp() override;

    MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
    MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;
    MetaDatenartVZApp(MetaDatenartVZApp&&) = delete;
    MetaDatenartVZApp& operator=(MetaDatenartVZApp&&) = delete;

    // The reduced key set: the transfer keys that do not apply to this data kind are left out.
    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    // Every key of the full key set is answered; the parameter keys are refused with a pointer to
    // getWertParams, any other key raises SchluesselNichtDefiniertException.
    const boost::any& getWert(const std::string& schluessel) const override;
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override;

    // Take ownership of the object (null allowed) and store it under "XMLReader" / "XMLWriter".
    void setXMLReader(const IXMLReader* reader);
    void setXMLWriter(const IXMLWriter* writer);
    // Stores copies under "AdditivPflichtfeld", "AdditivPflichtmenge", "VordruckPflichtfeld",
    // "VordruckPflichtmenge".
    void setPflichtInfos(const PflichtInfoListe& additivPflichtfeld, const PflichtInfoListe& additivPflichtmenge,
                         const PflichtInfoListe& vordruckPflichtfeld, const PflichtInfoListe& vordruckPflichtmenge);

    // Returns when this is the metadata of a source data kind with its interface; otherwise
    // std::runtime_error naming the key.
    void pruefeQuelldatenart(const std::string& schluessel) const;
    // The source data kind's interface; null except in the metadata of a source data kind.
    const IQuelldatenart* getQuelldatenart() const { return quelldatenartSchnittstelle_; }

    // Lookups; null when absent.
    const MetaContainer* findeContainerNachPfad(const std::string& pfad) const;
    const MetaFeld* findeFeldNachName(const std::string& uniqueName) const;
    const MetaFeld* findeFeldNachPfad(const std::string& pfadName) const;
    const MetaFeld* findeFeldNachNummer(int nummer) const;
    const IMetaRegel* findeRegelNachPfad(const std::string& pfad) const;
    const IMetaRegel* findeRegelNachName(const std::string& name) const;
    // With unique field names the field under the path noted for the name, else the field of that
    // unique name; null when none.
    const MetaFeld* findeFeldEindeutig(const std::string& uniqueName) const;

    // The entity name of the field the identifier names (unique name first, then path); empty when
    // no field has that name.
    std::string getEntitaetsname(const IIdentifier& identifier) const;
    // The value mapping of field path a and text b. The form's metadata hold none: always empty.
    WertZuordnung getWertZuordnung(const std::string& a, const std::string& b) const;

    // Every identifier of kandidaten is matched by some pattern of muster.
    bool istTeilmenge(const IdentifierMenge& muster, const IdentifierMenge& kandidaten) const;
    // False for an empty set; otherwise all identifiers with a USB share the same one.
    static bool hatEinheitlicheUsb(const IdentifierMenge& menge);

    // The metadata view of a run; owned by this metadata, never null after construction.
    IMetaDataValidierung& getMetaDataValidierung() const;
    MetaDataValidierungIntern* getMetaDataValidierungIntern() const { return metaDataValidierung_.get(); }

    // The maps the metadata view builds its direct lookups from (unique names unless said otherwise).
    const std::map<std::string, const MetaFeld*>& getFelderNachName() const { return felderNachName_; }
    // Keyed by PfadName.
    const std::map<std::string, const MetaFeld*>& getFelderNachPfad() const { return felderNachPfad_; }
    // Unique name to PfadName; filled only when field names are unique.
    const std::map<std::string, std::string>& getPfadNachName() const { return pfadNachName_; }
    const std::map<std::string, IFormatDefinition*>& getFormatDefinitionen() const { return formatDefinitionen_; }
    const std::map<std::string, int>& getMaxUsbNachFeld() const { return maxUsbNachFeld_; }
    const std::map<std::string, int>& getMaxZeileNachFeld() const { return maxZeileNachFeld_; }
    const TextListe& getUsbIndexFelderNamen() const { return usbIndexFelderNamen_; }
    const boost::gregorian::date& getVzFuerDatumsErgaenzung() const { return vzFuerDatumsErgaenzung_; }
    bool istQuelldatenart() const { return istQuelldatenart_; }
    bool istZieldatenart() const { return istZieldatenart_; }
    // Fields that are mandatory by their record flag or their "Pflichtfeld" list (a field may
    // appear twice), and per entity the fields that carry a mandatory list.
    const std::vector<const MetaFeld*>& getPflichtFelder() const { return pflichtFelder_; }
    const std::map<std::string, std::vector<const MetaFeld*>>& getVordruckPflichtFelderNachEntitaet() const
    {
        return vordruckPflichtFelderNachEntitaet_;
    }

private:
    // The common first index and the USB of a set of identifiers and its entity names.
    struct IdentifierMengenInfo {
        std::set<std::string> entitaeten;
        int ersterIndex = 0;
        int usb = -2;
    };

    void baueContainer(const MetaContainerSatz* containerTabelle);
    void baueFelder(const MetaKonfiguration& konfiguration, const MetaFeldSatz* const* feldTabellen,
                    FormatDefinitionFabrik fabrik);
    // Creates the field and enters it by number, unique name and path, and its format definition.
    MetaFeld& legeFeldAn(const MetaFeldSatz& satz, FormatDefinitionFabrik fabrik);
    void baueRegeln(const MetaRegelSatz* const* regelTabellen);
    void baueUsbIndexFelder();
    void bauePflichtlisten();
    void setzeSchluesselwerte(const MetaKonfiguration& konfiguration);
    void baueReduzierteSchluessel();

    // Keyed queries.
    boost::any getFelder(const std::vector<boost::any>& parameter) const;
    boost::any getMetaFeld(const std::vector<boost::any>& parameter) const;
    // The field of a path (a name beginning with "/") or of a unique name; null for none. The answer of
    // "MetaFeld" on every call of the reader and the checks.
    const MetaFeld* findeFeld(const std::string& name) const;
    boost::any getMetaRegel(const std::vector<boost::any>& parameter) const;
    boost::any getMetaContainer(const std::vector<boost::any>& parameter) const;
    boost::any getMetaFeldEindeutig(const std::vector<boost::any>& parameter) const;
    boost::any getPflichtFelderWert(const std::vector<boost::any>& parameter) const;
    boost::any pruefePflichtmengen(const std::vector<boost::any>& parameter) const;

    // Mandatory-field computations.
    IdentifierMenge normalisiereIdentifier(const IdentifierZeigerMenge& menge) const;
    IdentifierZeigerMenge alsPfadIdentifier(const IdentifierMenge& menge) const;
    IdentifierMengenInfo ermittleMengenInfo(const IdentifierMenge& menge) const;
    IdentifierMenge ermittlePflichtfelder(const IdentifierMenge& menge) const;
    IdentifierMenge sammleVordruckPflichtfelderFuerEntitaet(const std::string& entitaet, int ersterIndex,
                                                            int usb) const;
    IdentifierMenge sammleVordruckPflichtfelder() const;
    boost::any pruefePflichtmenge(const IdentifierMenge& a, const IdentifierMenge& b) const;
    bool istPflichtmengeErfuellt(const IdentifierMenge& a, const IdentifierMenge& b) const;
    bool enthaeltVordruckPflichtfeld(const IdentifierMenge& b) const;
    bool istAdditivPflichtmengeErfuellt(const IdentifierMenge& b) const;
    bool istVordruckPflichtfeldErfuellt(const IdentifierMenge& b, const std::string& entitaet) const;
    bool istVordruckPflichtmengeErfuellt(const IdentifierMenge& b, const std::string& entitaet) const;
    const PflichtInfoListe& getPflichtInfos(const std::string& schluessel) const;
    // The index positions of a field (entries of its "MaxIndices").
    std::size_t anzahlIndizes(const std::string& uniqueName) const;

    std::string name_;
    MetaEntity entity_;
    const IQuelldatenart* quelldatenartSchnittstelle_ = nullptr;
    std::map<std::string, IFormatDefinition*> formatDefinitionen_;
    std::map<std::string, std::unique_ptr<MetaContainer>> containerNachPfad_;
    std::vector<MetaContainer*> entitaeten_;
    std::map<std::string, MetaContainer*> entitaetNachName_;
    std::map<std::string, std::vector<const MetaFeld*>> felderNachEntitaet_;
    std::set<std::string> applikationsBedingungen_;
    TextListe usbIndexFelderNamen_;
    std::map<int, const MetaFeld*> felderNachNummer_;
    // Owns every field, in table order.
    std::vector<std::unique_ptr<MetaFeld>> felder_;
    std::map<std::string, const MetaFeld*> felderNachPfad_;
    std::map<std::string, const MetaFeld*> felderNachName_;
    // Owns every rule, in table order.
    std::vector<std::unique_ptr<MetaRegel>> regeln_;
    std::map<std::string, const IMetaRegel*> regelnNachPfad_;
    std::map<std::string, const IMetaRegel*> regelnNachName_;
    std::map<std::string, std::string> pfadNachName_;
    // The table of findeFeld: the unique names that do not begin with "/" and the paths that do.
    std::unordered_map<std::string, const MetaFeld*> feldNachText_;
    std::map<std::string, std::vector<const MetaFeld*>> vordruckPflichtFelderNachEntitaet_;
    std::vector<const MetaFeld*> pflichtFelder_;
    bool istQuelldatenart_ = false;
    bool istZieldatenart_ = false;
    std::unique_ptr<const IXMLReader> xmlReader_;
    std::unique_ptr<const IXMLWriter> xmlWriter_;
    std::unique_ptr<MetaDataValidierungIntern> metaDataValidierung_;
    boost::gregorian::date vzFuerDatumsErgaenzung_;
    std::map<std::string, int> maxUsbNachFeld_;
    std::map<std::string, int> maxZeileNachFeld_;
    std::set<std::string> schluessel_;
};

} // namespace tarvikrules_27_0
