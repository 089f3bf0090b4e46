/*
 * Turns the text tables of a transfer rule into identifier templates and, for each request, into a
 * job of transfers. The constructor parses and checks the tables once, so that every unit has one
 * repetition kind, one index position and, in each variant, one target description. On a request
 * the source data kind picks variants and groups, and each pick becomes one transfer over the
 * rule's units. The target descriptions supply the concrete identifiers and the converted value.
 * The source metadata is null until the owner sets it, and conversions through the source field
 * fail without it.
 */
#include "rules/meta/Zuordnungsregel.h"

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaAbfrageUtils.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/meta/Uebertragung.h"
#include "rules/values/IdentifierUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/any.hpp>

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// The field of the name in the metadata; missing metadata or field raise std::runtime_error.
const IMetaFeld& feldIn(const IMetaDatenartVZApp* metadaten, const std::string& name, const char* welche)
{
    // Tested first because the lookup below dereferences the pointer.
    if (metadaten == nullptr)
        throw std::runtime_error(std::string("Die ") + welche + " der Zuordnungsregel sind nicht gesetzt.");
    const IMetaFeld* feld = MetaUtils::getMetaFeld(name, *metadaten);
    if (feld == nullptr)
        throw std::runtime_error("Das Feld '" + name + "' ist in den " + welche + " nicht definiert.");
    return *feld;
}

} // namespace

std::vector<IdentifierImpl> parseIdentifierVorlagen(const std::string& text)
{
    std::vector<IdentifierImpl> ergebnis;
    // Returns early so that an empty text is not split and handed to the identifier parser;
    // "A[1];B[2]" gives two templates in that order.
    if (text.empty())
        return ergebnis;
    std::vector<std::string> stuecke;
    RegelStringUtils::teile(text, ';', stuecke);
    for (const std::string& stueck : stuecke)
        ergebnis.push_back(*IdentifierUtils::parseIdentifier(stueck));
    return ergebnis;
}

ZielFeldBeschreibung::ZielFeldBeschreibung(const std::string& zielIdentifier, const KonvertierungsInformation& info,
                                           bool negativAufNull, bool fehlerIgnorieren)
    : vorlagen_(parseIdentifierVorlagen(zielIdentifier)),
      info_(info),
      negativAufNull_(negativAufNull),
      fehlerIgnorieren_(fehlerIgnorieren)
{
}

// Builds new identifiers on every call and leaves the templates untouched, so one description can
// serve any number of target indices.
IdentifierListe ZielFeldBeschreibung::erzeugeZielIdentifier(int zielIndex) const
{
    IdentifierListe ziele;
    for (const IdentifierImpl& vorlage : vorlagen_) {
        std::vector<int> indizes = vorlage.getIndizes();
        for (int& index : indizes)
            if (index == -1) {
                // Only the first -1 is filled: with target index 3, [-1,1] becomes [3,1] and
                // [-1,-1] becomes [3,-1]. A template without -1 is copied as it is.
                index = zielIndex;
                break;
            }
        ziele.emplace_back(new IdentifierImpl(vorlage.getName(), indizes, vorlage.getUsb()));
    }
    return ziele;
}

std::string ZielFeldBeschreibung::konvertiereWert(const std::string& wert, const IdentifierListe& quellen,
                                                  bool ohneKonvertierung, const IMetaDatenartVZApp* quellMetadaten,
                                                  const IMetaDatenartVZApp* zielMetadaten) const
{
    if (RegelStringUtils::istNullOderLeer(wert))
        return wert;
    if (vorlagen_.empty())
        throw std::runtime_error("Die Zielbeschreibung nennt kein Zielfeld.");
    // The first template alone decides the length limit and the conversion, even when the
    // description names several targets. The lookup stands before the try block, so a missing
    // target field raises even when errors are ignored.
    const IMetaFeld& zielFeld = feldIn(zielMetadaten, vorlagen_.front().getName(), "Zielmetadaten");
    if (ohneKonvertierung) {
        const boost::any& maxLaenge = zielFeld.getWert(MetaFeldSchluessel::KEY_MaxLaenge);
        // The limit may be stored as int or long; any other content leaves -1, which means no
        // limit. With a limit of 5, "1234567" becomes "12345"; with 0 the result is empty.
        long maximum = -1;
        if (const int* i = boost::any_cast<int>(&maxLaenge))
            maximum = *i;
        else if (const long* l = boost::any_cast<long>(&maxLaenge))
            maximum = *l;
        if (maximum >= 0 && wert.size() > static_cast<std::string::size_type>(maximum))
            return wert.substr(0, static_cast<std::string::size_type>(maximum));
        return wert;
    }
    try {
        // A missing source field or missing source metadata is raised inside the try block and
        // therefore counts as a conversion error, which the ignore flag can suppress.
        if (quellen.empty())
            throw std::runtime_error("Für die Wertetransformation fehlt das Quellfeld.");
        const IMetaFeld& quellFeld = feldIn(quellMetadaten, quellen.front()->getName(), "Quellmetadaten");
        // The values travel untyped, so their order and exact types matter: the target field goes
        // as a pointer to const IMetaFeld, the conversion kind as text.
        const std::vector<boost::any> parameter{
            boost::any(wert), boost::any(&zielFeld),
            boost::any(WertTransformation::konvertierungsartText(info_.getKonvertierungsart())),
            boost::any(info_.getKonstante()), boost::any(negativAufNull_)};
        return boost::any_cast<std::string>(
            quellFeld.getWertParams(MetaFeldSchluessel::KEY_WertTransformation, parameter));
    } catch (const std::runtime_error&) {
        // Only std::runtime_error can end as the empty text; other exception types leave the
        // method whatever the flag says.
        if (fehlerIgnorieren_)
            return std::string();
        throw;
    }
}

Zuordnungsregel::Zuordnungsregel(int regelNummer, const char* const* quellEinheiten,
                                 const ZielBeschreibung* const* varianten, const std::string& benoetigteZielFelder,
                                 int anzahlVarianten, int anzahlEinheiten, const IMetaDatenartVZApp* zielMetadaten,
                                 bool wertInAlleGruppen, const std::vector<int>& wiederholungsarten,
                                 const std::vector<int>& indexPositionen)
    : regelNummer_(regelNummer),
      zielMetadaten_(zielMetadaten),
      wertInAlleGruppen_(wertInAlleGruppen),
      wiederholungsarten_(wiederholungsarten),
      indexPositionen_(indexPositionen)
{
    const std::string regel = "Zuordnungsregel " + std::to_string(regelNummer) + ": ";
    // The table ends at its first null entry. A null table gives no units and then fits only a
    // unit count of 0.
    for (const char* const* text = quellEinheiten; text != nullptr && *text != nullptr; ++text)
        quellEinheiten_.push_back(parseIdentifierVorlagen(*text));
    // The signs are tested before the cast, which would turn a negative count into a huge one. The
    // sizes must agree because entry i of each list belongs to unit i, and because the unit count
    // fixes how far each variant's array is read below.
    if (anzahlEinheiten < 0 || anzahlVarianten < 0
        || quellEinheiten_.size() != static_cast<std::size_t>(anzahlEinheiten)
        || wiederholungsarten_.size() != quellEinheiten_.size() || indexPositionen_.size() != quellEinheiten_.size())
        throw std::runtime_error(regel + "die Anzahl der Einheiten passt nicht zu den Tabellen.");
    for (int position : indexPositionen_)
        if (position < 0)
            throw std::runtime_error(regel + "negative Indexposition " + std::to_string(position) + ".");
    for (int v = 0; v < anzahlVarianten; ++v) {
        if (varianten == nullptr || varianten[v] == nullptr)
            throw std::runtime_error(regel + "die Zielvariante " + std::to_string(v) + " fehlt.");
        // Copies the descriptions, so the rule does not depend on the caller's arrays afterwards.
        // Each array must hold at least as many entries as there are units; its length cannot be
        // checked here.
        zielVarianten_.emplace_back(varianten[v], varianten[v] + anzahlEinheiten);
    }
    // Each identifier gets its own heap object, so its address stays the same when the vector
    // grows.
    for (const IdentifierImpl& ziel : parseIdentifierVorlagen(benoetigteZielFelder))
        benoetigteZielFelder_.push_back(std::make_unique<IdentifierImpl>(ziel));
}

// One match is enough. Only names are compared, not indices or USB, and an empty set never
// matches.
bool Zuordnungsregel::istAnwendbar(const std::set<std::string>& feldNamen) const
{
    for (const auto& einheit : quellEinheiten_)
        for (const IdentifierImpl& quelle : einheit)
            if (feldNamen.count(quelle.getName()) != 0)
                return true;
    return false;
}

std::unique_ptr<Uebertragungsauftrag> Zuordnungsregel::erzeugeUebertragungen(const ParameterWerte& quellWerte,
                                                                             const ParameterWerte& zielWerte,
                                                                             const IQuelldatenart& quelldatenart) const
{
    const Gruppenermittlung ermittelt = quelldatenart.ermittleGruppen(regelNummer_, quellWerte, zielWerte);
    // Without groups the caller gets null instead of an empty job.
    if (ermittelt.gruppen.empty())
        return nullptr;
    auto auftrag = std::make_unique<Uebertragungsauftrag>();
    for (const auto& eintrag : ermittelt.gruppen) {
        // Variants count from 0: a rule with two variants accepts 0 and 1. An exception here also
        // discards the transfers already added, since the job is still owned locally.
        if (eintrag.first < 0 || static_cast<std::size_t>(eintrag.first) >= zielVarianten_.size())
            throw std::runtime_error("Die Zielvariante " + std::to_string(eintrag.first)
                                     + " existiert nicht in der Zuordnungsregel " + std::to_string(regelNummer_) + ".");
        auftrag->fuegeHinzu(std::make_unique<Uebertragung>(
            quellMetadaten_, zielMetadaten_, quellEinheiten_, zielVarianten_[static_cast<std::size_t>(eintrag.first)],
            wertInAlleGruppen_, wiederholungsarten_, indexPositionen_, eintrag.second, ermittelt.zielIndex));
    }
    return auftrag;
}

} // namespace tarvikrules_27_0
