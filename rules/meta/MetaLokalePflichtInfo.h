#pragma once

#include "rules/values/FeldMuster.h"
#include "rules/values/IdentifierImpl.h"

#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDataValidierung;
class IndexBereich;
class MetaDatenartVZApp;

// A range of whole numbers, both ends included.
struct ZahlBereich {
    ZahlBereich() = default;
    ZahlBereich(int anfang, int ende) : von(anfang), bis(ende) {}
    // Empty gives (0, 0); otherwise two decimal numbers joined by '-'. Another form raises
    // std::runtime_error, a piece that is no number boost::bad_lexical_cast.
    explicit ZahlBereich(const std::string& text);

    bool enthaelt(int wert) const { return von <= wert && wert <= bis; }

    int von = 0;
    int bis = 0;
};

// One mandatory-field definition of a data kind: trigger patterns and the patterns they make
// mandatory, or, for a form (container), the patterns whose presence makes the form count as filled
// in. Patterns may hold placeholders (-1); a definition is evaluated once per combination of the index
// values that the given fields offer at the placeholder positions. A copyable value; it refers to the
// metadata it was made for, which must outlive it.
class MetaLokalePflichtInfo {
public:
    using MusterListe = std::vector<FeldMuster>;
    using IdentifierMenge = std::set<IdentifierImpl>;

    static MetaLokalePflichtInfo erzeuge(const MetaDatenartVZApp& app, const MusterListe& ausloeser,
                                         const MusterListe& pflichtFelder, const std::string& ersterBereich,
                                         const std::string& letzterBereich);
    // As erzeuge, and the definition counts as one without trigger.
    static MetaLokalePflichtInfo erzeugeMitFlag(const MetaDatenartVZApp& app, const MusterListe& ausloeser,
                                                const MusterListe& pflichtFelder, const std::string& ersterBereich,
                                                const std::string& letzterBereich);
    static MetaLokalePflichtInfo erzeugeFuerContainer(const MetaDatenartVZApp& app, const MusterListe& pflichtFelder,
                                                      const std::string& containerName, const std::string& bereich);

    const std::string& getContainerName() const { return containerName_; }
    void setContainerName(const std::string& name) { containerName_ = name; }
    bool istOhneAusloeser() const { return ohneAusloeser_ && ausloeser_.empty(); }

    // For every combination whose trigger instances cover every given identifier, adds the mandatory
    // instances to ergebnis.
    void sammlePflichtfelder(const IdentifierMenge& gegeben, int usb, IdentifierMenge& ergebnis) const;
    // For every combination whose mandatory instances are all given, adds the trigger instances.
    void sammleAusloeser(const IdentifierMenge& gegeben, int usb, IdentifierMenge& ergebnis) const;
    // For every combination of which some mandatory instance is given, adds the trigger instances.
    void sammleAusloeserWennEinesVorhanden(const IdentifierMenge& gegeben, int usb, IdentifierMenge& ergebnis) const;
    // Some combination has all its mandatory instances given.
    bool istErfuellt(const IdentifierMenge& gegeben, int usb) const;
    // The definition is for the named container and some combination has one of its mandatory
    // instances given.
    bool istErfuelltFuerContainer(const IdentifierMenge& gegeben, const std::string& name, int usb) const;
    // Some member of one set matches some member of the other, in either direction.
    bool istEinesVorhanden(const IdentifierMenge& instanzen, const IdentifierMenge& gegeben) const;

    const MusterListe& getAusloeser() const { return ausloeser_; }
    const MusterListe& getPflichtFelder() const { return pflichtFelder_; }
    const ZahlBereich& getErsterIndexBereich() const { return ersterIndexBereich_; }
    const ZahlBereich& getLetzterIndexBereich() const { return letzterIndexBereich_; }

private:
    MetaLokalePflichtInfo(const MetaDatenartVZApp& app, const MusterListe& ausloeser, const MusterListe& pflichtFelder,
                          const std::string& ersterBereich, const std::string& letzterBereich);

    // The index combinations the given identifiers offer at the placeholder positions.
    IndexBereich bildeIndexBereich(const IdentifierMenge& gegeben) const;
    bool liegtImBereich(int position, const IIdentifier& identifier) const;
    static void instanziiereMuster(const MusterListe& liste, const std::vector<int>& kombination, int usb,
                                   IdentifierMenge& ergebnis);
    // Calls schritt with every combination in iterator order until it answers true; true when it did.
    template <typename Schritt>
    bool fuerKombinationen(const IdentifierMenge& gegeben, Schritt schritt) const;

    MusterListe ausloeser_;
    MusterListe pflichtFelder_;
    bool ohneAusloeser_ = false;
    ZahlBereich ersterIndexBereich_;
    ZahlBereich letzterIndexBereich_;
    std::string containerName_;
    std::set<int> platzhalterPositionen_;
    const MetaDatenartVZApp* app_;
    const IMetaDataValidierung* metaDaten_;
};

} // namespace tarvikrules_27_0
