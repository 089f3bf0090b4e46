#pragma once

#include "rules/meta/IQuelldatenart.h"
#include "rules/meta/MetaZuordnung.h"
#include "rules/values/IdentifierImpl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDatenartVZApp;
struct ZielBeschreibung;

// Repetition kinds of a unit.
constexpr int WIEDERHOLUNG_ERSTE_GRUPPE = 0;
constexpr int WIEDERHOLUNG_JEDE_GRUPPE = 1;
constexpr int WIEDERHOLUNG_UNVERAENDERT = 2;
constexpr int WIEDERHOLUNG_KLEINSTE_GRUPPE = 3;
constexpr int WIEDERHOLUNG_SUMME = 4;

// The assignments of one run by group, in registration order; owns them until they are handed over.
class Gruppenzuordnungen {
public:
    explicit Gruppenzuordnungen(const IMetaDatenartVZApp* zielMetadaten) : zielMetadaten_(zielMetadaten) {}

    void registriere(long gruppe, std::unique_ptr<MetaZuordnung> zuordnung);
    // For each source name: assignments with that first source and the same single target, spread
    // over groups, are summed into one in the smallest group; exactly the merged ones are replaced
    // or removed.
    void fasseNaechsteFreieZusammen(const std::vector<std::string>& quellNamen);
    // Drops groups without assignments or without any non-empty target value.
    void entferneLeereGruppen();
    // Appends all assignments group by group in ascending order.
    void uebergebe(std::vector<std::unique_ptr<MetaZuordnung>>& ergebnis);

    const std::map<long, std::vector<std::unique_ptr<MetaZuordnung>>>& getGruppen() const { return gruppen_; }

private:
    struct Fund {
        long gruppe;
        const MetaZuordnung* zuordnung;
    };
    std::unique_ptr<MetaZuordnung> vereinige(const std::vector<Fund>& funde, long gruppe) const;

    std::map<long, std::vector<std::unique_ptr<MetaZuordnung>>> gruppen_;
    const IMetaDatenartVZApp* zielMetadaten_;
};

// One transfer rule applied to one target variant.
class Uebertragung {
public:
    Uebertragung(const IMetaDatenartVZApp* quellMetadaten, const IMetaDatenartVZApp* zielMetadaten,
                 const std::vector<std::vector<IdentifierImpl>>& quellEinheiten,
                 const std::vector<ZielBeschreibung>& ziele, bool wertInAlleGruppen,
                 const std::vector<int>& wiederholungsarten, const std::vector<int>& indexPositionen,
                 std::vector<int> gruppen, int zielIndex);

    // Keeps the groups that occur in the source values at the units' index positions (only the
    // smallest one found by units of kind 0 when no other unit finds any).
    void bestimmeGruppen(const ParameterWerte& quellWerte);
    // Registers the assignments of one unit; kleinsteGruppe is the smallest first group of the run.
    void uebertrageEinheit(std::size_t einheit, const ParameterWerte& quellWerte, int kleinsteGruppe,
                           Gruppenzuordnungen& zuordnungen) const;
    // The first source names of the units of kind 4.
    void sammleNaechsteFreieQuellfelder(std::vector<std::string>& namen) const;

    const std::vector<int>& getGruppen() const { return gruppen_; }
    std::size_t getAnzahlEinheiten() const { return quellEinheiten_.size(); }
    const IMetaDatenartVZApp* getZielMetadaten() const { return zielMetadaten_; }

private:
    IdentifierListe quellenBeiGruppe(std::size_t einheit, int gruppe) const;
    IdentifierListe quellenUnveraendert(std::size_t einheit) const;
    ZieleinheitEigen bildeZieleinheit(std::size_t einheit, const IdentifierListe& quellen, int wertTyp,
                                      const ParameterWerte& quellWerte) const;
    std::string bildeWert(const IdentifierListe& quellen, int wertTyp, const ParameterWerte& quellWerte) const;

    const IMetaDatenartVZApp* quellMetadaten_;
    const IMetaDatenartVZApp* zielMetadaten_;
    std::vector<std::vector<IdentifierImpl>> quellEinheiten_;
    const std::vector<ZielBeschreibung>& ziele_;
    bool wertInAlleGruppen_;
    std::vector<int> wiederholungsarten_;
    std::vector<int> gruppen_;
    int zielIndex_;
    std::vector<int> indexPositionen_;
};

// The transfers of one rule.
class Uebertragungsauftrag {
public:
    void fuegeHinzu(std::unique_ptr<Uebertragung> uebertragung) { uebertragungen_.push_back(std::move(uebertragung)); }
    // Appends the run's assignments to ergebnis. On any exception the assignments of this run are
    // freed and ergebnis is left as it was.
    void fuehreAus(const ParameterWerte& quellWerte, std::vector<std::unique_ptr<MetaZuordnung>>& ergebnis);

    const std::vector<std::unique_ptr<Uebertragung>>& getUebertragungen() const { return uebertragungen_; }

private:
    std::vector<std::unique_ptr<Uebertragung>> uebertragungen_;
};

} // namespace tarvikrules_27_0
