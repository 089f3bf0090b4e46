#pragma once

#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSaetze.h"
#include "rules/meta/MetaSchluessel.h"

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

class DarstellungsEinstellungen;
class DarstellungsInformation;
class IIdentifier;
class IMetaContainer;
class MetaContainer;
class MetaDatenartVZApp;

// A value that is formally invalid under the given presentation settings.
class FormalUngueltigException : public std::runtime_error {
public:
    explicit FormalUngueltigException(const std::string& meldung) : std::runtime_error(meldung) {}
};

// The result of the check of one value when the check is skipped.
enum ValidType { VALID_TYPE_UNGEPRUEFT = 0 };

// The metadata of one field, built by the metadata of its data kind from one field record. Owns its
// format definition. The const operations write small caches (getWert returns references); like the
// whole runtime it takes no lock (threads: see XAValidator_zupo_50_2012).
class MetaFeld : public IMetaFeld, public MetaFeldSchluessel {
public:
    // Value types of the stored keys; every reader uses these.
    using PflichtListe = std::vector<std::uint32_t>; // "Pflichtfeld", "VordruckPflichtfeld"
    using IndexTexte = std::map<std::pair<std::uint32_t, std::uint32_t>, std::string>; // "KZ", "SB"
    using MaxIndicesListe = std::vector<long>;                                         // "MaxIndices"
    using TextListe = std::vector<std::string>;                                        // "EnumerationWerte"
    // "MaxZeile" holds a long, "Validierung" an int, the flags a bool, the texts std::string.
    // "MinLaenge"/"MaxLaenge" of text and enumeration fields are int; other formats answer their own.

    // A null text of the record counts as empty. A format kind the factory does not know raises
    // std::runtime_error.
    MetaFeld(const MetaDatenartVZApp& metadaten, const MetaFeldSatz& satz, FormatDefinitionFabrik fabrik);
    ~MetaFeld() override;

    MetaFeld(const MetaFeld&) = delete;
    MetaFeld& operator=(const MetaFeld&) = delete;

    // Computes and stores "MaxIndices": the "MaxIndex" of every container on the path that has one,
    // then "MaxZeile". A path prefix that names no container raises std::runtime_error.
    void setzeMaxIndices();

    IFormatDefinition* getFormatDefinition() const { return formatDefinition_.get(); }

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    // Format keys are answered by the format definition, "Pflichtfeld"/"VordruckPflichtfeld" as a
    // bool (the list holds 0), "DezimalTrenner" by the metadata.
    const boost::any& getWert(const std::string& schluessel) const override;
    const std::string& getKZ(unsigned int index1, unsigned int index2) const override;
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override;
    const std::string& getSB(unsigned int index1, unsigned int index2) const override;
    // Checks the value and converts it; a formally invalid value raises FormalUngueltigException.
    std::string convert(const std::string& wert, const DarstellungsInformation* darstellung, bool nachDarstellung,
                        const IDefdatenSteuernummer* defdaten) const override;

    // The value of this (source) field transformed for the target field by the conversion kind; the
    // result must be a valid, non-empty value of the target.
    std::string transformiereVon(const std::string& wert, const IMetaFeld& ziel, const std::string& artText,
                                 const std::string& konstante, bool negativAufNull) const;
    // The text of the first formal error of the value, or the empty text.
    std::string validiereWert(const std::string& wert, const DarstellungsEinstellungen& einstellungen,
                              const IDefdatenSteuernummer* defdaten) const;
    // The value is valid for the target field (always for types that need the tax-number data).
    bool istGueltigFuer(const std::string& wert, const IMetaFeld& ziel) const;
    // "MaxLaenge" (any other key counts as "MinLaenge") under the presentation settings.
    int berechneLaenge(const DarstellungsInformation& info, const std::string& schluessel) const;
    // The metadata's "VZ" read as a decimal integer; 2000 when it has none.
    int getVZJahr() const;
    std::unique_ptr<DarstellungsEinstellungen> erzeugeDarstellungsEinstellungen(
        const DarstellungsInformation* info) const;
    // The entity container of the field; null for an empty path.
    const IMetaContainer* getEntitaet() const;
    // The "KZ" or "SB" text of the index pair; instances of an entity with the sharing flag read the
    // texts of instance 1. One shared empty text when there is none.
    const std::string& getIndexText(const std::string& schluessel, unsigned int index1, unsigned int index2) const;

    PflichtListe getPflichtfeldListe() const;
    PflichtListe getVordruckPflichtfeldListe() const;

    // Entries "i1,i2,text" joined by ";"; malformed entries are skipped, a later equal pair wins.
    static IndexTexte parseIndexTexte(const std::string& text);
    static bool istFormatSchluessel(const std::string& schluessel);
    // The type's check needs the host's tax-number data.
    static bool brauchtDefdaten(const std::string& typName);

private:
    const MetaContainer* getEntitaetsContainer() const;
    const std::string& getText(const std::string& schluessel) const;
    std::string getFeldtyp() const;
    char getDezimalTrenner() const;
    const PflichtListe& getListe(const std::string& schluessel) const;
    int pruefeWert(const std::string& wert, const IIdentifier& feld, const DarstellungsEinstellungen& einstellungen,
                   const IDefdatenSteuernummer* defdaten, std::string* ersterFehler) const;
    boost::any validiere(const std::vector<boost::any>& parameter) const;
    boost::any transformiere(const std::vector<boost::any>& parameter) const;
    boost::any laengeMitParametern(const std::string& schluessel, const std::vector<boost::any>& parameter) const;
    const boost::any& laengeAusFormat(const std::string& schluessel) const;

    mutable boost::any maxLaengeEnumeration_;
    mutable boost::any minLaengeEnumeration_;
    mutable boost::any minLaengeText_;
    mutable boost::any maxLaengeText_;
    mutable boost::any pflichtWert_;
    const MetaDatenartVZApp* metadaten_;
    std::unique_ptr<IFormatDefinition> formatDefinition_;
    MetaEntity entity_;
};

} // namespace tarvikrules_27_0
