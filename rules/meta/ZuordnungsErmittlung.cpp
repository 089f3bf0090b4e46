/*
 * Works out how field values travel from a source to a target, driven either by mapping rules or
 * by copying a field onto itself. The entry points receive their arguments as a vector of
 * boost::any, so each first checks count, emptiness and types; the later casts and dereferences
 * rely on that check. The rule-driven methods then pick the rules that apply to the present field
 * names, while the two copying methods share one loop that sorts values into accepted and rejected
 * ones. Mappings are held by unique_ptr while being built and leave as raw pointers owned by the
 * caller.
 */
#include "rules/meta/ZuordnungsErmittlung.h"

#include "rules/meta/IApplikationsBed.h"
#include "rules/meta/IDefdatenSteuernummer.h"
#include "rules/meta/IErgebnis.h"
#include "rules/meta/IQuelldatenart.h"
#include "rules/meta/IXAValidator.h"
#include "rules/meta/MetaAbfrageUtils.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaUtils.h"
#include "rules/meta/NopaErgebnisImpl.h"
#include "rules/meta/NopaLoggerImpl.h"
#include "rules/meta/ParameterPruefung.h"
#include "rules/meta/Uebertragung.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/meta/Zuordnungsregel.h"
#include "rules/values/IDaten.h"
#include "rules/values/IdentifierUtils.h"

#include <memory>
#include <set>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

using PIIdentifierWerte = std::map<PIIdentifier, std::string>;
using EigeneListen = std::vector<std::vector<std::unique_ptr<MetaZuordnung>>>;

// --- parameter checks ---

template <typename T>
bool passt(const boost::any& wert)
{
    // The cast matches the stored type exactly: an any holding a const T* or a pointer to a
    // derived class does not count as T*, so callers must store the pointer under precisely this
    // type.
    return boost::any_cast<T*>(&wert) != nullptr;
}

// An empty value or a null pointer of the expected type.
template <typename T>
bool istLeer(const boost::any& wert)
{
    // A null pointer of some other type yields no match here, so it is not reported as empty but
    // fails the later type check with the message for its position.
    T* const* zeiger = boost::any_cast<T*>(&wert);
    return wert.empty() || (zeiger != nullptr && *zeiger == nullptr);
}

// Function pointers hide the differing T of each position, so expectations for unrelated pointer
// types fit into one vector and a single loop can check them all.
struct ZeigerParameter {
    bool (*passt)(const boost::any&);
    bool (*istLeer)(const boost::any&);
    const char* typMeldung;
};

template <typename T>
ZeigerParameter zeiger(const char* typMeldung)
{
    return ZeigerParameter{&passt<T>, &istLeer<T>, typMeldung};
}

// Count, then emptiness (a null pointer counts as empty), then the types in order.
void pruefeZeigerParameter(const std::vector<boost::any>& parameter, const std::vector<ZeigerParameter>& erwartet,
                           const char* anzahlMeldung)
{
    if (parameter.size() != erwartet.size())
        throw std::runtime_error(anzahlMeldung);
    // Emptiness is checked for the whole list before any type is looked at. With a wrong type at
    // position 0 and a null at position 2, the caller gets the null message, not the type message.
    for (std::size_t i = 0; i < parameter.size(); ++i)
        if (erwartet[i].istLeer(parameter[i]))
            throw std::runtime_error("Die zum Schlüssel übergebenen Parameter dürfen nicht null sein.");
    for (std::size_t i = 0; i < parameter.size(); ++i)
        if (!erwartet[i].passt(parameter[i]))
            throw std::runtime_error(erwartet[i].typMeldung);
}

const char* const ERSTER_IDATEN = "Der erste zusätzlich zum Schlüssel übergebene Parameter muss vom Typ IDaten* sein.";

// The order of the table is the contract for the positions that ermittleEinfuelldatenAusVorjahr
// casts and dereferences; moving an entry means changing the indexes there as well.
void pruefeParameterVorjahr(const std::vector<boost::any>& parameter)
{
    pruefeZeigerParameter(
        parameter,
        {zeiger<IDaten>(ERSTER_IDATEN),
         zeiger<PIIdentifierWerte>("Der zweite zusätzlich zum Schlüssel übergebene Parameter muss vom Typ "
                                   "std::map<PIIdentifier, std::string>* sein."),
         zeiger<IDefdatenSteuernummer>("Der dritte zusätzlich zum Schlüssel übergebene Parameter muss vom Typ "
                                       "IDefdatenSteuernummer* sein."),
         zeiger<PIIdentifierWerte>("Der vierte zusätzlich zum Schlüssel übergebene Parameter muss vom Typ "
                                   "std::map<PIIdentifier, std::string>* sein.")},
        "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 4 sein");
}

// Same contract as for the four-parameter check, but with the positions that
// ermittleDatenuebernahmeInnerhalbVonVZ reads: data at 0, IDefdatenSteuernummer at 1, the map for
// rejected values at 2.
void pruefeParameterDatenuebernahme(const std::vector<boost::any>& parameter)
{
    pruefeZeigerParameter(
        parameter,
        {zeiger<IDaten>(ERSTER_IDATEN),
         zeiger<IDefdatenSteuernummer>("Der zweite zusätzlich zum Schlüssel übergebene Parameter muss vom Typ "
                                       "IDefdatenSteuernummer sein."),
         zeiger<PIIdentifierWerte>("Der dritte zusätzlich zum Schlüssel übergebene Parameter muss vom Typ "
                                   "std::map<PIIdentifier, std::string>* sein.")},
        "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 3 sein.");
}

// Here the maps are stored by value and not as pointers, so only an any without content is refused
// as empty; a map with no entries passes.
void pruefeParameterEinfuelldaten(const std::vector<boost::any>& parameter)
{
    if (parameter.size() != 2)
        throw std::runtime_error("Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 2 sein");
    if (parameter[0].empty())
        throw std::runtime_error("Der erste zusätzlich zum Schlüssel übergebene Parameter muss die Quellfelder "
                                 "enthalten und darf nicht empty sein.");
    if (parameter[1].empty())
        throw std::runtime_error("Der zweite zusätzlich zum Schlüssel übergebene Parameter muss die Zielfelder "
                                 "enthalten und darf nicht empty sein.");
    if (boost::any_cast<PIIdentifierWerte>(&parameter[0]) == nullptr
        || boost::any_cast<PIIdentifierWerte>(&parameter[1]) == nullptr)
        throw std::runtime_error("Die zusätzlich zum Schlüssel übergebenen Parameter müssen vom Typ "
                                 "std::map<PIIdentifier, std::string> sein.");
}

// --- helpers ---

// Hands the lists to the caller: built first, released only once nothing can fail any more.
boost::any gibAb(EigeneListen& listen)
{
    // The raw view is filled while the unique_ptrs still own everything. If an allocation throws
    // on the way, the mappings are freed with the lists and the caller receives nothing half
    // transferred.
    ZuordnungsListen ansicht;
    ansicht.reserve(listen.size());
    for (const auto& liste : listen) {
        std::vector<const IMetaZuordnung*> zeiger;
        zeiger.reserve(liste.size());
        for (const auto& zuordnung : liste)
            zeiger.push_back(zuordnung.get());
        ansicht.push_back(std::move(zeiger));
    }
    // Wrapping the view allocates too and so must come before the release loop. After that loop
    // the raw pointers in the result are the sole handle on the mappings; copying the any copies
    // the pointers, not the objects.
    boost::any ergebnis(std::move(ansicht));
    for (auto& liste : listen)
        for (auto& zuordnung : liste)
            static_cast<void>(zuordnung.release());
    return ergebnis;
}

const IQuelldatenart& quelldatenart(const MetaDatenartVZApp& metadaten)
{
    if (metadaten.getQuelldatenart() == nullptr)
        throw std::runtime_error("Die Metadaten haben keine Quelldatenart.");
    return *metadaten.getQuelldatenart();
}

std::vector<const Zuordnungsregel*> regelnVon(const IQuelldatenart& quelle)
{
    std::vector<const Zuordnungsregel*> regeln;
    quelle.getZuordnungsregeln(regeln);
    // Checking all rules up front lets the callers dereference each one without a test, and a null
    // rule stops the call before the first rule is applied.
    for (const Zuordnungsregel* regel : regeln)
        if (regel == nullptr)
            throw std::runtime_error("Die Quelldatenart liefert eine leere Zuordnungsregel.");
    return regeln;
}

// Collects bare names, without indices or Usb, since istAnwendbar is asked by name only. Several
// entries of one field collapse into a single name, and a null iterator gives an empty set.
std::set<std::string> feldNamen(const IDaten& daten)
{
    std::set<std::string> namen;
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it && it->isValid(); it->next())
        namen.insert(it->getIdentifier().getName());
    return namen;
}

// Equality by content: name, indices and Usb must all agree. It is needed wherever identifiers are
// held by pointer, because comparing the pointers would treat two equal copies as different.
bool gleich(const IIdentifier& a, const IIdentifier& b)
{
    return a.getName() == b.getName() && a.getIndizes() == b.getIndizes() && a.getUsb() == b.getUsb();
}

const ValidierungsModus& standardModus()
{
    static const ValidierungsModus modus;
    return modus;
}

const ApplikationsBedingungen& keineBedingungen()
{
    static const ApplikationsBedingungen bedingungen;
    return bedingungen;
}

// --- single-field transfer ---

bool pruefeIndizes(const IIdentifier& identifier, const IMetaFeld& feld)
{
    // A missing or differently typed entry gives a null pointer and thereby a refusal. The number
    // of indices must match exactly, so with limits {3, 2} an identifier with only {3} is refused.
    const auto* maxIndices
        = boost::any_cast<MetaFeld::MaxIndicesListe>(&feld.getWert(MetaFeldSchluessel::KEY_MaxIndices));
    if (maxIndices == nullptr || maxIndices->size() != identifier.getIndizes().size())
        return false;
    // Indices count from 1 and the limit is included: with limits {3, 2}, {3, 1} passes while {0,
    // 1} and {3, 3} do not. A field without limits accepts just an identifier without indices.
    for (std::size_t i = 0; i < maxIndices->size(); ++i)
        if (identifier.getIndizes()[i] < 1 || identifier.getIndizes()[i] > (*maxIndices)[i])
            return false;
    return true;
}

bool pruefeUsb(const IIdentifier& identifier, const MetaDatenartVZApp& metadaten)
{
    const int maxUsb = MetaUtils::getMaxUsb(identifier.getName(), &metadaten.getMetaDataValidierung());
    // The value -2 is a marker and not an upper bound: the identifier must then carry -2 itself.
    // Otherwise the range is 1 to maxUsb, so with maxUsb 2 the values 1 and 2 pass and -2 fails.
    if (maxUsb == -2)
        return identifier.getUsb() == -2;
    return identifier.getUsb() >= 1 && identifier.getUsb() <= maxUsb;
}

bool istNichtUebernehmbar(const IIdentifier& identifier, const std::string& wert, const MetaDatenartVZApp& metadaten,
                          const IDefdatenSteuernummer* defdaten)
{
    const IMetaFeld* feld = MetaUtils::getMetaFeld(identifier.getName(), metadaten);
    if (feld == nullptr)
        return true;
    // The validation speaks through its exception; its return value is not used. A
    // std::runtime_error makes the value non-transferable, whereas an exception of another kind
    // leaves the whole transfer.
    try {
        feld->getWertParams(MetaFeldSchluessel::KEY_Validierung,
                            std::vector<boost::any>{boost::any(wert), boost::any(defdaten)});
    } catch (const std::runtime_error&) {
        return true;
    }
    return !(pruefeIndizes(identifier, *feld) && pruefeUsb(identifier, metadaten));
}

// Source and target are two separate clones of the same identifier, so the value is mapped onto
// its own field and the mapping does not depend on the iterator that supplied the identifier.
std::unique_ptr<MetaZuordnung> erzeugeEinzelZuordnung(const IIdentifier& identifier, const std::string& wert)
{
    IdentifierListe quellen;
    quellen.emplace_back(identifier.clone());
    ZielpaarEigen paar;
    paar.ziele.emplace_back(identifier.clone());
    paar.wert = wert;
    ZieleinheitEigen ziele;
    ziele.push_back(std::move(paar));
    return std::make_unique<MetaZuordnung>(std::move(quellen), std::move(ziele), false, 1L);
}

// A copy of the identifier goes into the map, which owns it; an equal identifier already there keeps
// its entry.
void lehneAb(PIIdentifierWerte& abgelehnt, const IIdentifier& identifier, const std::string& wert)
{
    // The map is keyed by pointer, so its own lookup would miss an equal identifier stored at
    // another address; hence the linear scan by content. The value rejected first stays in place.
    for (const auto& eintrag : abgelehnt)
        if (eintrag.first != nullptr && gleich(*eintrag.first, identifier))
            return;
    std::unique_ptr<IIdentifier> kopie(identifier.clone());
    // The unique_ptr keeps the copy until the entry exists. If emplace throws, the copy is still
    // freed; releasing it earlier would leak it in that case.
    abgelehnt.emplace(kopie.get(), wert);
    static_cast<void>(kopie.release());
}

// Shared by both copying entry points. Each accepted value becomes a list of its own with one
// mapping: of three values with one rejected, the result holds two lists and abgelehnt receives
// the third. Entries already put into abgelehnt stay there if a later value throws.
boost::any uebernehmeWerte(const IDaten& daten, const MetaDatenartVZApp& metadaten, PIIdentifierWerte& abgelehnt,
                           const IDefdatenSteuernummer* defdaten)
{
    EigeneListen ergebnis;
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it && it->isValid(); it->next()) {
        const IIdentifier& identifier = it->getIdentifier();
        const std::string wert = daten.getWert(identifier);
        if (istNichtUebernehmbar(identifier, wert, metadaten, defdaten)) {
            lehneAb(abgelehnt, identifier, wert);
            continue;
        }
        std::vector<std::unique_ptr<MetaZuordnung>> einzeln;
        einzeln.push_back(erzeugeEinzelZuordnung(identifier, wert));
        ergebnis.push_back(std::move(einzeln));
    }
    return gibAb(ergebnis);
}

} // namespace

const ZuordnungsErmittlung& ZuordnungsErmittlung::getInstanz()
{
    static const ZuordnungsErmittlung instanz;
    return instanz;
}

// Both maps are copied into value-keyed form and checked against the metadata of their own side
// before any rule runs, so a rule never sees values that checkParameterWerte has refused with an
// exception.
boost::any ZuordnungsErmittlung::ermittleEinfuelldaten(const MetaDatenartVZApp& metadaten,
                                                       const std::vector<boost::any>& parameter) const
{
    pruefeParameterEinfuelldaten(parameter);
    ParameterWerte quellWerte;
    ParameterWerte zielWerte;
    IdentifierUtils::kopiereAlsIdentifierImpl(boost::any_cast<const PIIdentifierWerte&>(parameter[0]), quellWerte);
    IdentifierUtils::kopiereAlsIdentifierImpl(boost::any_cast<const PIIdentifierWerte&>(parameter[1]), zielWerte);

    const IQuelldatenart& quelle = quelldatenart(metadaten);
    const IMetaDatenartVZApp* quellMetadaten = quelle.getQuellMetaDaten();
    if (quellMetadaten == nullptr)
        throw std::runtime_error("Die Quelldatenart liefert keine Metadaten.");
    // The pointer form of the cast returns null for an absent or differently typed entry, and the
    // entry may itself hold a null pointer. Both cases must be ruled out before the target
    // metadata is used.
    const auto* ziel = boost::any_cast<const IMetaDatenartVZApp*>(
        &quellMetadaten->getWert(MetaDatenartVZAppSchluessel::KEY_ZielDatenart));
    if (ziel == nullptr || *ziel == nullptr)
        throw std::runtime_error("Die Metadaten der Quelldatenart nennen keine Zieldatenart.");
    const IMetaDatenartVZApp* zielMetadaten = *ziel;
    checkParameterWerte(quellWerte, quellMetadaten);
    checkParameterWerte(zielWerte, zielMetadaten);

    std::set<std::string> namen;
    for (const auto& eintrag : quellWerte)
        namen.insert(eintrag.first.getName());
    EigeneListen ergebnis;
    // Rules run in the order in which the source supplies them. Rules that do not apply, give no
    // order or produce no mapping leave no gap: if the second of three yields nothing, the result
    // has two lists, so a list's position does not identify its rule.
    for (const Zuordnungsregel* regel : regelnVon(quelle)) {
        if (!regel->istAnwendbar(namen))
            continue;
        const std::unique_ptr<Uebertragungsauftrag> auftrag
            = regel->erzeugeUebertragungen(quellWerte, zielWerte, quelle);
        if (!auftrag)
            continue;
        std::vector<std::unique_ptr<MetaZuordnung>> liste;
        auftrag->fuehreAus(quellWerte, liste);
        if (!liste.empty())
            ergebnis.push_back(std::move(liste));
    }
    return gibAb(ergebnis);
}

// The result has distinct forms: an any without content when no rule applies, and otherwise a set.
// The set is empty when the validation passed on value errors, or when the applied rules name no
// target fields.
boost::any ZuordnungsErmittlung::ermittleBenoetigteZielFelder(const MetaDatenartVZApp& metadaten,
                                                              const std::vector<boost::any>& parameter) const
{
    if (parameter.size() < 2 || parameter.size() > 3)
        throw std::runtime_error("Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss zwei oder drei sein.");
    if (istLeer<IDaten>(parameter[0]))
        throw std::runtime_error("Der erste zusätzlich zum Schlüssel übergebene Parameter muss die Quellfelder "
                                 "enthalten und darf nicht empty sein.");
    if (istLeer<IErgebnis>(parameter[1]))
        throw std::runtime_error("Der zweite zusätzlich zum Schlüssel übergebene Parameter muss eine Instanz von "
                                 "IErgebnis enthalten und darf nicht null sein.");
    IDaten* const* daten = boost::any_cast<IDaten*>(&parameter[0]);
    if (daten == nullptr)
        throw std::runtime_error(ERSTER_IDATEN);
    IErgebnis* const* ergebnis = boost::any_cast<IErgebnis*>(&parameter[1]);
    if (ergebnis == nullptr)
        throw std::runtime_error(
            "Der zweite zusätzlich zum Schlüssel übergebene Parameter muss vom Typ IErgebnis* sein.");
    const ILogger* logger = nullptr;
    // The logger is optional: a missing third parameter, an empty any and a null pointer all leave
    // it null. When given, it must be stored as const ILogger*; a plain ILogger* is refused by the
    // exact cast.
    if (parameter.size() == 3 && !parameter[2].empty()) {
        const ILogger* const* gegeben = boost::any_cast<const ILogger*>(&parameter[2]);
        if (gegeben == nullptr)
            throw std::runtime_error("Der dritte zusätzlich zum Schlüssel übergebene Parameter muss vom Typ const "
                                     "ILogger* sein.");
        logger = *gegeben;
    }

    const IQuelldatenart& quelle = quelldatenart(metadaten);
    IXAValidator* validator = quelle.getQuellValidator();
    if (validator == nullptr)
        throw std::runtime_error("Die Quelldatenart liefert keinen Validator.");
    // The wrapper sits between the validator and the caller's sink and counts what it passes on,
    // which makes the findings of this run countable on their own.
    NopaErgebnisImpl gefiltert(*ergebnis);
    // The wrapper writes through the caller's logger; ILogger has no const operations.
    NopaLoggerImpl protokoll(const_cast<ILogger*>(logger));
    validator->checkAll(*daten, keineBedingungen(), &gefiltert, standardModus(), &protokoll);
    // Only the findings of this run count, not what the caller's sink held before.
    if (gefiltert.getAnzahlWeitergereicht(KATEGORIE_WERT_FEHLER) >= 1)
        return std::set<const IIdentifier*>();

    const std::set<std::string> namen = feldNamen(**daten);
    std::set<const IIdentifier*> benoetigt;
    // Set as soon as one rule applies, even if that rule requires no fields. This keeps "applied
    // but nothing needed" apart from "no rule applied" in the return value.
    bool angewandt = false;
    for (const Zuordnungsregel* regel : regelnVon(quelle)) {
        if (!regel->istAnwendbar(namen))
            continue;
        angewandt = true;
        for (const auto& ziel : regel->getBenoetigteZielFelder()) {
            bool vorhanden = false;
            // The set orders pointers by address and would keep equal identifiers from different
            // rules side by side. The scan by content keeps the first one, so two rules asking for
            // the same field give one entry.
            for (const IIdentifier* schon : benoetigt)
                vorhanden = vorhanden || gleich(*schon, *ziel);
            // The set takes bare pointers without ownership, unlike the mappings from gibAb: the
            // caller must not delete them.
            if (!vorhanden)
                benoetigt.insert(ziel.get());
        }
    }
    return angewandt ? boost::any(benoetigt) : boost::any();
}

// The parameter check guarantees non-null pointers of the exact types, which the dereferences
// below need. Rejected values are written into the caller's map at position 3, and position 2 goes
// to the field validation.
boost::any ZuordnungsErmittlung::ermittleEinfuelldatenAusVorjahr(const MetaDatenartVZApp& metadaten,
                                                                 const std::vector<boost::any>& parameter) const
{
    pruefeParameterVorjahr(parameter);
    return uebernehmeWerte(*boost::any_cast<IDaten*>(parameter[0]), metadaten,
                           *boost::any_cast<PIIdentifierWerte*>(parameter[3]),
                           boost::any_cast<IDefdatenSteuernummer*>(parameter[2]));
}

// Runs the same copy as the previous-year method, but the positions shift with the shorter
// parameter list: the map for rejected values is at 2 and the validation's IDefdatenSteuernummer
// at 1.
boost::any ZuordnungsErmittlung::ermittleDatenuebernahmeInnerhalbVonVZ(const MetaDatenartVZApp& metadaten,
                                                                       const std::vector<boost::any>& parameter) const
{
    pruefeParameterDatenuebernahme(parameter);
    return uebernehmeWerte(*boost::any_cast<IDaten*>(parameter[0]), metadaten,
                           *boost::any_cast<PIIdentifierWerte*>(parameter[2]),
                           boost::any_cast<IDefdatenSteuernummer*>(parameter[1]));
}

} // namespace tarvikrules_27_0
