/*
 * Turns the source values of a transfer rule into MetaZuordnung objects, each tying source
 * identifiers to target identifiers and their values for one group.
 * Uebertragungsauftrag::fuehreAus drives the run: each Uebertragung first narrows its groups to
 * those found in the data, then registers assignments unit by unit in one shared
 * Gruppenzuordnungen. That container merges sums spread over groups, drops groups without a value
 * and only at the end hands the rest to the caller. The order is fixed, since units compare their
 * first group with the smallest of the run, and merging needs the assignments of all transfers.
 */
#include "rules/meta/Uebertragung.h"

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaAbfrageUtils.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/meta/Zuordnungsregel.h"
#include "rules/values/IdentifierUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <set>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// Value types of bildeWert.
constexpr int WERT_VERBUNDEN = 0;
// Adds up the texts; the field of the first source is used for the whole sum.
constexpr int WERT_SUMME = 1;
// Takes the first non-empty text; uebertrageEinheit picks it for units with at most one source.
constexpr int WERT_ERSTER = 2;

// Never returns a missing field: null metadata and an unknown name each raise std::runtime_error,
// so callers use the reference without a check.
const IMetaFeld& feldIn(const IMetaDatenartVZApp* metadaten, const std::string& name)
{
    if (metadaten == nullptr)
        throw std::runtime_error("Die Metadaten der Wertuebernahme sind nicht gesetzt.");
    const IMetaFeld* feld = MetaUtils::getMetaFeld(name, *metadaten);
    if (feld == nullptr)
        throw std::runtime_error("Das Feld '" + name + "' ist nicht definiert.");
    return *feld;
}

// The index of the occurrence at the position; a position it lacks raises std::runtime_error.
int indexAn(const IIdentifier& identifier, std::size_t position)
{
    // Callers cast the position from int, so a negative one wraps to a huge value and fails here
    // as well.
    if (position >= identifier.getIndizes().size())
        throw std::runtime_error("Die Indexposition " + std::to_string(position) + " existiert nicht im Feld '"
                                 + identifier.getName() + "'.");
    return identifier.getIndizes()[position];
}

// Half of the key by which assignments are matched for merging. The reference leads into the
// assignment's first source, so it must not be kept once the assignment is freed.
const std::string& ersterQuellname(const MetaZuordnung& zuordnung)
{
    static const std::string keiner;
    const Quelleinheit& quellen = MetaUtils::getQuelleinheit(zuordnung);
    return quellen.empty() ? keiner : quellen.front()->getName();
}

// The name of the first target identifier when the assignment has exactly one target; else null.
const std::string* einzigerZielname(const MetaZuordnung& zuordnung)
{
    const Zieleinheit& ziele = MetaUtils::getZieleinheit(zuordnung);
    if (ziele.size() != 1 || ziele.front().first.empty())
        return nullptr;
    return &ziele.front().first.front()->getName();
}

// Clones each target identifier, so that copy and original can go into different assignments.
ZieleinheitEigen kopiere(const ZieleinheitEigen& ziele)
{
    ZieleinheitEigen kopie;
    for (const ZielpaarEigen& paar : ziele) {
        ZielpaarEigen neu;
        for (const auto& identifier : paar.ziele)
            neu.ziele.emplace_back(identifier->clone());
        neu.wert = paar.wert;
        kopie.push_back(std::move(neu));
    }
    return kopie;
}

} // namespace

// --- Gruppenzuordnungen ---

void Gruppenzuordnungen::registriere(long gruppe, std::unique_ptr<MetaZuordnung> zuordnung)
{
    gruppen_[gruppe].push_back(std::move(zuordnung));
}

// Works in two passes per source name: first the distinct target names, then for each of them the
// matching assignments. Matching goes by names alone, not by repetition kind. If groups 1 and 3
// hold 10 and 5 for the same target, group 1 ends up with one assignment of the sum 15 and group 3
// loses its own.
void Gruppenzuordnungen::fasseNaechsteFreieZusammen(const std::vector<std::string>& quellNamen)
{
    for (const std::string& quellName : quellNamen) {
        // Holds copies of the names, since merging destroys the assignments they were read from.
        std::set<std::string> zielNamen;
        for (const auto& gruppe : gruppen_)
            for (const auto& zuordnung : gruppe.second)
                if (ersterQuellname(*zuordnung) == quellName)
                    if (const std::string* ziel = einzigerZielname(*zuordnung))
                        zielNamen.insert(*ziel);

        for (const std::string& zielName : zielNamen) {
            // The map is walked in ascending order, so the first find lies in the smallest group.
            std::vector<Fund> funde;
            for (const auto& gruppe : gruppen_)
                for (const auto& zuordnung : gruppe.second) {
                    const std::string* ziel = einzigerZielname(*zuordnung);
                    if (ersterQuellname(*zuordnung) == quellName && ziel != nullptr && *ziel == zielName)
                        funde.push_back(Fund{gruppe.first, zuordnung.get()});
                }
            if (funde.size() < 2)
                continue;
            const long kleinste = funde.front().gruppe;
            // Built before a list is touched: if the sum is invalid and raises, the groups still
            // hold all finds.
            std::unique_ptr<MetaZuordnung> neu = vereinige(funde, kleinste);
            // Exactly the merged assignments go: the first is replaced, the others removed.
            for (std::size_t i = 0; i < funde.size(); ++i) {
                auto& liste = gruppen_[funde[i].gruppe];
                // Searched by address for each find, because earlier erasures shift the positions
                // within a list.
                const auto it = std::find_if(liste.begin(), liste.end(),
                                             [&](const auto& z) { return z.get() == funde[i].zuordnung; });
                if (it == liste.end())
                    continue;
                if (i == 0)
                    *it = std::move(neu);
                else
                    liste.erase(it);
            }
        }
    }
}

// Joins clones of all sources, the target of the first find and the sum of the values. There must
// be at least one find, and each needs a target pair with an identifier, which einzigerZielname
// has ensured.
std::unique_ptr<MetaZuordnung> Gruppenzuordnungen::vereinige(const std::vector<Fund>& funde, long gruppe) const
{
    IdentifierListe quellen;
    std::vector<std::string> werte;
    for (const Fund& fund : funde) {
        IdentifierListe kopien = kopiereIdentifier(MetaUtils::getQuelleinheit(*fund.zuordnung));
        std::move(kopien.begin(), kopien.end(), std::back_inserter(quellen));
        werte.push_back(MetaUtils::getZieleinheit(*fund.zuordnung).front().second);
    }
    // Orders the sources by their largest index; the sort is stable, so equal ones keep the order
    // of their groups.
    std::stable_sort(quellen.begin(), quellen.end(), [](const auto& a, const auto& b) {
        return IdentifierUtils::maxIndex(*a) < IdentifierUtils::maxIndex(*b);
    });

    // The target keeps the indices it has in the first find, hence in the smallest group.
    const IIdentifier& erstesZiel = *MetaUtils::getZieleinheit(*funde.front().zuordnung).front().first.front();
    const IMetaFeld& zielFeld = feldIn(zielMetadaten_, erstesZiel.getName());
    ZielpaarEigen paar;
    paar.ziele.emplace_back(erstesZiel.clone());
    paar.wert = WertUtils::summiereFeldwerte(zielFeld, werte);
    // An invalid sum raises the field's check error.
    zielFeld.getWertParams(MetaFeldSchluessel::KEY_Validierung, std::vector<boost::any>{boost::any(paar.wert)});

    ZieleinheitEigen ziele;
    ziele.push_back(std::move(paar));
    // The merged assignment gets false where uebertrageEinheit passes benutzerEntscheidet; the
    // setting of the finds is not taken over.
    return std::make_unique<MetaZuordnung>(std::move(quellen), std::move(ziele), false, gruppe);
}

// One non-empty value keeps the whole group, including its assignments with empty values.
void Gruppenzuordnungen::entferneLeereGruppen()
{
    for (auto it = gruppen_.begin(); it != gruppen_.end();) {
        bool gefuellt = false;
        for (const auto& zuordnung : it->second)
            for (const Zielpaar& paar : MetaUtils::getZieleinheit(*zuordnung))
                gefuellt = gefuellt || !RegelStringUtils::istNullOderLeer(paar.second);
        it = gefuellt ? std::next(it) : gruppen_.erase(it);
    }
}

void Gruppenzuordnungen::uebergebe(std::vector<std::unique_ptr<MetaZuordnung>>& ergebnis)
{
    std::size_t anzahl = 0;
    for (const auto& gruppe : gruppen_)
        anzahl += gruppe.second.size();
    // Reserving is the step that can throw, and it comes before the first move; the appends then
    // need no new memory, so ergebnis is either complete or unchanged.
    ergebnis.reserve(ergebnis.size() + anzahl);
    for (auto& gruppe : gruppen_)
        for (auto& zuordnung : gruppe.second)
            ergebnis.push_back(std::move(zuordnung));
    gruppen_.clear();
}

// --- Uebertragung ---

Uebertragung::Uebertragung(const IMetaDatenartVZApp* quellMetadaten, const IMetaDatenartVZApp* zielMetadaten,
                           const std::vector<std::vector<IdentifierImpl>>& quellEinheiten,
                           const std::vector<ZielBeschreibung>& ziele, bool wertInAlleGruppen,
                           const std::vector<int>& wiederholungsarten, const std::vector<int>& indexPositionen,
                           std::vector<int> gruppen, int zielIndex)
    : quellMetadaten_(quellMetadaten),
      zielMetadaten_(zielMetadaten),
      quellEinheiten_(quellEinheiten),
      ziele_(ziele),
      wertInAlleGruppen_(wertInAlleGruppen),
      wiederholungsarten_(wiederholungsarten),
      gruppen_(std::move(gruppen)),
      zielIndex_(zielIndex),
      indexPositionen_(indexPositionen)
{
    // All these lists are indexed by the same unit number, so unequal lengths would lead to reads
    // past the end. ziele_ is held by reference: the caller's vector must outlive this object.
    if (ziele_.size() != quellEinheiten_.size() || wiederholungsarten_.size() != quellEinheiten_.size()
        || indexPositionen_.size() != quellEinheiten_.size())
        throw std::runtime_error("Die Einheiten der Uebertragung passen nicht zu ihren Zielen.");
}

// With groups 1, 2, 3 and values at indices 1 and 3, groups 1 and 3 remain. If only units of kind
// 0 match, at 2 and 3, group 2 alone remains. An index outside the configured groups adds nothing.
// The list is shortened for good, so another run starts from what is left.
void Uebertragung::bestimmeGruppen(const ParameterWerte& quellWerte)
{
    // With artNull true only units of kind 0 are scanned, with false only the others; units
    // without targets are skipped both times.
    const auto sammle = [&](bool artNull, std::set<int>& gefunden) {
        for (std::size_t e = 0; e < quellEinheiten_.size(); ++e) {
            if (ziele_[e].ziele.empty() || (wiederholungsarten_[e] == WIEDERHOLUNG_ERSTE_GRUPPE) != artNull)
                continue;
            const auto position = static_cast<std::size_t>(indexPositionen_[e]);
            // Only names are compared, because the entries differ from the template in the very
            // index being collected.
            for (const IdentifierImpl& vorlage : quellEinheiten_[e])
                for (const auto& eintrag : quellWerte)
                    if (eintrag.first.getName() == vorlage.getName())
                        gefunden.insert(indexAn(eintrag.first, position));
        }
    };
    std::set<int> gefunden;
    sammle(false, gefunden);
    if (gefunden.empty()) {
        std::set<int> ersteGruppe;
        sammle(true, ersteGruppe);
        if (!ersteGruppe.empty())
            gefunden.insert(*ersteGruppe.begin());
    }
    // The relative order is kept, so front() is the first configured group that survived.
    gruppen_.erase(std::remove_if(gruppen_.begin(), gruppen_.end(), [&](int g) { return gefunden.count(g) == 0; }),
                   gruppen_.end());
}

IdentifierListe Uebertragung::quellenUnveraendert(std::size_t einheit) const
{
    IdentifierListe quellen;
    for (const IdentifierImpl& vorlage : quellEinheiten_[einheit])
        quellen.emplace_back(vorlage.clone());
    return quellen;
}

// Puts the group into each template at the unit's index position and keeps the other indices: 1, 5
// with position 0 and group 3 becomes 3, 5.
IdentifierListe Uebertragung::quellenBeiGruppe(std::size_t einheit, int gruppe) const
{
    const auto position = static_cast<std::size_t>(indexPositionen_[einheit]);
    IdentifierListe quellen;
    for (const IdentifierImpl& vorlage : quellEinheiten_[einheit]) {
        // Called for its check alone; without it the write below could go out of bounds.
        indexAn(vorlage, position);
        std::vector<int> indizes = vorlage.getIndizes();
        indizes[position] = gruppe;
        quellen.emplace_back(new IdentifierImpl(vorlage.getName(), indizes, vorlage.getUsb()));
    }
    return quellen;
}

// Looks each source up by name, indices and getUsb. Missing and empty values are skipped; if none
// is left, the result is empty for each wertTyp, so a sum without summands is not zero.
std::string Uebertragung::bildeWert(const IdentifierListe& quellen, int wertTyp, const ParameterWerte& quellWerte) const
{
    std::vector<std::string> texte;
    for (const auto& quelle : quellen) {
        const auto it = quellWerte.find(IdentifierImpl(quelle->getName(), quelle->getIndizes(), quelle->getUsb()));
        if (it != quellWerte.end() && !RegelStringUtils::istNullOderLeer(it->second))
            texte.push_back(it->second);
    }
    if (texte.empty())
        return std::string();
    // Skipped texts leave no double blank: "A", an empty value and "B" give "A B".
    if (wertTyp == WERT_VERBUNDEN)
        return RegelStringUtils::verbinde(texte, ' ');
    if (wertTyp == WERT_SUMME)
        return WertUtils::summiereFeldwerte(feldIn(quellMetadaten_, quellen.front()->getName()), texte);
    return texte.front();
}

// The raw value is formed once per unit, then converted separately for each target field. It needs
// quellen intact, so callers move the list only afterwards.
ZieleinheitEigen Uebertragung::bildeZieleinheit(std::size_t einheit, const IdentifierListe& quellen, int wertTyp,
                                                const ParameterWerte& quellWerte) const
{
    const std::string wert = bildeWert(quellen, wertTyp, quellWerte);
    ZieleinheitEigen ziele;
    for (const ZielFeldBeschreibung& ziel : ziele_[einheit].ziele) {
        ZielpaarEigen paar;
        paar.ziele = ziel.erzeugeZielIdentifier(zielIndex_);
        paar.wert = ziel.konvertiereWert(wert, quellen, wertTyp == WERT_VERBUNDEN, quellMetadaten_, zielMetadaten_);
        ziele.push_back(std::move(paar));
    }
    return ziele;
}

// The repetition kind decides where assignments arise. With groups 2 and 3 left and a run minimum
// of 1, kind 0 registers in 2, kinds 1 and 2 in both, kind 3 nowhere and kind 4 one sum in 2.
void Uebertragung::uebertrageEinheit(std::size_t einheit, const ParameterWerte& quellWerte, int kleinsteGruppe,
                                     Gruppenzuordnungen& zuordnungen) const
{
    const ZielBeschreibung& ziel = ziele_[einheit];
    if (ziel.ziele.empty() || gruppen_.empty())
        return;
    const int g0 = gruppen_.front();
    const bool entscheidet = ziel.benutzerEntscheidet;
    // The choice also reaches konvertiereWert, which is told whether the value was joined.
    const int wertTyp = quellEinheiten_[einheit].size() <= 1 ? WERT_ERSTER : WERT_VERBUNDEN;
    const auto registriere = [&](int gruppe, IdentifierListe quellen, ZieleinheitEigen ziele) {
        zuordnungen.registriere(
            gruppe, std::make_unique<MetaZuordnung>(std::move(quellen), std::move(ziele), entscheidet, gruppe));
    };
    const auto anGruppe = [&](int gruppe, int typ) {
        IdentifierListe quellen = quellenBeiGruppe(einheit, gruppe);
        ZieleinheitEigen ziele = bildeZieleinheit(einheit, quellen, typ, quellWerte);
        registriere(gruppe, std::move(quellen), std::move(ziele));
    };

    switch (wiederholungsarten_[einheit]) {
    case WIEDERHOLUNG_ERSTE_GRUPPE: anGruppe(g0, wertTyp); break;
    case WIEDERHOLUNG_JEDE_GRUPPE:
        for (int gruppe : gruppen_)
            anGruppe(gruppe, wertTyp);
        break;
    case WIEDERHOLUNG_UNVERAENDERT: {
        IdentifierListe quellen = quellenUnveraendert(einheit);
        // Unless wertInAlleGruppen_ is set, only a transfer starting at the run's smallest group
        // gives the value; elsewhere the assignment keeps its sources but its value is formed from
        // none.
        const bool mitWert = wertInAlleGruppen_ || g0 == kleinsteGruppe;
        const IdentifierListe keine;
        ZieleinheitEigen erste = bildeZieleinheit(einheit, mitWert ? quellen : keine, wertTyp, quellWerte);
        // Must be copied before erste is moved away in the next step.
        ZieleinheitEigen vorlage = wertInAlleGruppen_ ? kopiere(erste) : ZieleinheitEigen();
        registriere(g0, std::move(quellen), std::move(erste));
        for (std::size_t i = 1; i < gruppen_.size(); ++i) {
            // The first group is already registered; a repeated entry would add it twice.
            if (gruppen_[i] == g0)
                continue;
            ZieleinheitEigen ziele
                = wertInAlleGruppen_ ? kopiere(vorlage) : bildeZieleinheit(einheit, keine, wertTyp, quellWerte);
            registriere(gruppen_[i], quellenUnveraendert(einheit), std::move(ziele));
        }
        break;
    }
    case WIEDERHOLUNG_KLEINSTE_GRUPPE:
        if (g0 == kleinsteGruppe) {
            IdentifierListe quellen = quellenUnveraendert(einheit);
            ZieleinheitEigen ziele = bildeZieleinheit(einheit, quellen, wertTyp, quellWerte);
            registriere(g0, std::move(quellen), std::move(ziele));
        }
        break;
    case WIEDERHOLUNG_SUMME: {
        // One list over all groups, so the single assignment names every summand.
        IdentifierListe quellen;
        for (int gruppe : gruppen_) {
            IdentifierListe teil = quellenBeiGruppe(einheit, gruppe);
            std::move(teil.begin(), teil.end(), std::back_inserter(quellen));
        }
        ZieleinheitEigen ziele = bildeZieleinheit(einheit, quellen, WERT_SUMME, quellWerte);
        registriere(g0, std::move(quellen), std::move(ziele));
        break;
    }
    default: throw std::runtime_error("Unbekannte Wiederholungsart " + std::to_string(wiederholungsarten_[einheit]));
    }
}

// Yields the same name that ersterQuellname later reads from the assignments of these units.
void Uebertragung::sammleNaechsteFreieQuellfelder(std::vector<std::string>& namen) const
{
    for (std::size_t e = 0; e < quellEinheiten_.size(); ++e)
        if (wiederholungsarten_[e] == WIEDERHOLUNG_SUMME && !quellEinheiten_[e].empty())
            namen.push_back(quellEinheiten_[e].front().getName());
}

// --- Uebertragungsauftrag ---

void Uebertragungsauftrag::fuehreAus(const ParameterWerte& quellWerte,
                                     std::vector<std::unique_ptr<MetaZuordnung>>& ergebnis)
{
    if (uebertragungen_.empty())
        return;
    // All transfers are narrowed before the minimum is taken, otherwise a group without data could
    // become the smallest.
    for (const auto& uebertragung : uebertragungen_)
        uebertragung->bestimmeGruppen(quellWerte);
    // Local to the run, so an exception before the handover frees all assignments. The first
    // transfer's target metadata serve all sums.
    Gruppenzuordnungen zuordnungen(uebertragungen_.front()->getZielMetadaten());
    int kleinsteGruppe = INT_MAX;
    for (const auto& uebertragung : uebertragungen_)
        if (!uebertragung->getGruppen().empty())
            kleinsteGruppe = std::min(kleinsteGruppe, uebertragung->getGruppen().front());
    for (const auto& uebertragung : uebertragungen_)
        if (!uebertragung->getGruppen().empty())
            for (std::size_t e = 0; e < uebertragung->getAnzahlEinheiten(); ++e)
                uebertragung->uebertrageEinheit(e, quellWerte, kleinsteGruppe, zuordnungen);
    std::vector<std::string> namen;
    // The names come from the first transfer, while the merge covers the assignments of all.
    uebertragungen_.front()->sammleNaechsteFreieQuellfelder(namen);
    zuordnungen.fasseNaechsteFreieZusammen(namen);
    // Has to follow the merge, which can leave a group without assignments.
    zuordnungen.entferneLeereGruppen();
    zuordnungen.uebergebe(ergebnis);
}

} // namespace tarvikrules_27_0
