#pragma once

#include "rules/meta/IQuelldatenart.h"
#include "rules/meta/MetaZuordnung.h"
#include "rules/meta/WertTransformation.h"
#include "rules/values/IdentifierImpl.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDatenartVZApp;
class Uebertragungsauftrag;

// One target of a unit: the target identifier templates (an index -1 stands for the target index)
// and how the value is converted for them.
class ZielFeldBeschreibung {
public:
    // zielIdentifier: ';'-separated identifier texts such as "Z1[-1,1]".
    ZielFeldBeschreibung(const std::string& zielIdentifier, const KonvertierungsInformation& info, bool negativAufNull,
                         bool fehlerIgnorieren);

    // Copies of the templates whose first index -1 is replaced by the target index.
    IdentifierListe erzeugeZielIdentifier(int zielIndex) const;
    // The value for the target: empty and "null" unchanged; without conversion cut to the target's
    // "MaxLaenge"; otherwise the source field's "WertTransformation". A conversion error gives the
    // empty text when errors are ignored.
    std::string konvertiereWert(const std::string& wert, const IdentifierListe& quellen, bool ohneKonvertierung,
                                const IMetaDatenartVZApp* quellMetadaten,
                                const IMetaDatenartVZApp* zielMetadaten) const;

    const std::vector<IdentifierImpl>& getVorlagen() const { return vorlagen_; }

private:
    std::vector<IdentifierImpl> vorlagen_;
    KonvertierungsInformation info_;
    bool negativAufNull_;
    bool fehlerIgnorieren_;
};

// The targets of one unit.
struct ZielBeschreibung {
    std::vector<ZielFeldBeschreibung> ziele;
    bool benutzerEntscheidet = false;
};

// One transfer rule of a source data kind: source units, target variants (one ZielBeschreibung per
// unit), the repetition kind and index position per unit, and the target fields it needs.
class Zuordnungsregel {
public:
    // quellEinheiten: one text per unit (identifiers joined by ';'), null-terminated; varianten: per
    // variant a pointer to anzahlEinheiten descriptions. Counts that do not match the lists, a null
    // variant and a negative index position raise std::runtime_error.
    Zuordnungsregel(int regelNummer, const char* const* quellEinheiten, const ZielBeschreibung* const* varianten,
                    const std::string& benoetigteZielFelder, int anzahlVarianten, int anzahlEinheiten,
                    const IMetaDatenartVZApp* zielMetadaten, bool wertInAlleGruppen,
                    const std::vector<int>& wiederholungsarten, const std::vector<int>& indexPositionen);
    Zuordnungsregel(const Zuordnungsregel&) = delete;
    Zuordnungsregel& operator=(const Zuordnungsregel&) = delete;

    // Set by the rule's owner.
    void setQuellMetadaten(const IMetaDatenartVZApp* quellMetadaten) { quellMetadaten_ = quellMetadaten; }

    // A job with one transfer per variant the source data kind names; null when it names none. A
    // variant number outside the rule's variants raises std::runtime_error.
    std::unique_ptr<Uebertragungsauftrag> erzeugeUebertragungen(const ParameterWerte& quellWerte,
                                                                const ParameterWerte& zielWerte,
                                                                const IQuelldatenart& quelldatenart) const;
    // Some source identifier of the rule is named in the set.
    bool istAnwendbar(const std::set<std::string>& feldNamen) const;
    // Owned by the rule; valid as long as it lives.
    const std::vector<std::unique_ptr<IdentifierImpl>>& getBenoetigteZielFelder() const
    {
        return benoetigteZielFelder_;
    }
    int getRegelNummer() const { return regelNummer_; }

private:
    int regelNummer_;
    std::vector<std::vector<IdentifierImpl>> quellEinheiten_;
    std::vector<std::vector<ZielBeschreibung>> zielVarianten_;
    const IMetaDatenartVZApp* quellMetadaten_ = nullptr;
    const IMetaDatenartVZApp* zielMetadaten_;
    std::vector<std::unique_ptr<IdentifierImpl>> benoetigteZielFelder_;
    bool wertInAlleGruppen_;
    std::vector<int> wiederholungsarten_;
    std::vector<int> indexPositionen_;
};

// The identifiers of a ';'-separated identifier text, in order (empty text: none).
std::vector<IdentifierImpl> parseIdentifierVorlagen(const std::string& text);

} // namespace tarvikrules_27_0
