// The keyed queries with parameters of the metadata of a data kind and the mandatory-field
// computations behind "PflichtFelder" and "PflichtmengenPruefung".

#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaLokalePflichtInfo.h"
#include "rules/meta/ZuordnungsErmittlung.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/IdentifierUtils.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

const char* const ANZAHL_EINS = "Anzahl der Parameter muss 1 sein";
const char* const ANZAHL_ZWEI = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein";

// The one text parameter of a lookup key.
const std::string& textParameter(const std::vector<boost::any>& parameter, const char* typMeldung)
{
    // The count is checked before the type, so a surplus parameter is refused even when the first
    // one fits. The pointer form of any_cast answers null for another type instead of throwing; a
    // const char* in the any is such another type.
    if (parameter.size() != 1)
        throw std::runtime_error(ANZAHL_EINS);
    const std::string* text = boost::any_cast<std::string>(&parameter[0]);
    if (text == nullptr)
        throw std::runtime_error(typMeldung);
    // The reference leads into the caller's parameter list and holds only as long as that list
    // does.
    return *text;
}

// The first USB other than -2 in set order, else -2.
int ersteUsb(const std::set<IdentifierImpl>& menge)
{
    // -2 marks an identifier without a USB and is skipped. The sets reaching this function have
    // passed hatEinheitlicheUsb, so the first USB found is the one shared by the whole set.
    for (const IdentifierImpl& identifier : menge)
        if (identifier.getUsb() != -2)
            return identifier.getUsb();
    return -2;
}

// The identifier of the field at the first index, all further positions 0.
IdentifierImpl pflichtIdentifier(const std::string& name, int ersterIndex, std::size_t anzahlIndizes, int usb)
{
    // At least one position is created, because the next line writes to position 0 even when the
    // field reports no indices. With ersterIndex 3 and three positions the result is 3, 0, 0.
    std::vector<int> indizes(std::max<std::size_t>(anzahlIndizes, 1), 0);
    indizes[0] = ersterIndex;
    return IdentifierImpl(name, indizes, usb);
}

int ersterIndex(const IIdentifier& identifier)
{
    // at() raises std::out_of_range for an identifier without indices. getPflichtFelderWert turns
    // that into an empty answer, while pruefePflichtmengen lets it through, since it computes
    // outside its try block.
    return identifier.getIndizes().at(0);
}

int letzterIndex(const IIdentifier& identifier)
{
    // back() on an empty vector is undefined, so the empty case is caught first and raises the
    // same exception type as ersterIndex.
    if (identifier.getIndizes().empty())
        throw std::out_of_range("Der Identifier '" + identifier.getName() + "' hat keine Indizes.");
    return identifier.getIndizes().back();
}

} // namespace

boost::any MetaDatenartVZApp::getWertParams(const std::string& schluessel,
                                            const std::vector<boost::any>& parameter) const
{
    if (schluessel == KEY_Felder)
        return getFelder(parameter);
    if (schluessel == KEY_MetaFeld)
        return getMetaFeld(parameter);
    if (schluessel == KEY_MetaRegel)
        return getMetaRegel(parameter);
    if (schluessel == KEY_MetaContainer)
        return getMetaContainer(parameter);
    if (schluessel == KEY_MetaFeldUnique)
        return getMetaFeldEindeutig(parameter);
    if (schluessel == KEY_PflichtFelder)
        return getPflichtFelderWert(parameter);
    if (schluessel == KEY_PflichtmengenPruefung)
        return pruefePflichtmengen(parameter);
    const ZuordnungsErmittlung& ermittlung = ZuordnungsErmittlung::getInstanz();
    // This key and the next are answered only for a source data kind: pruefeQuelldatenart throws
    // before the computation starts. The two keys after them run without that condition.
    if (schluessel == KEY_ZuordnungEinfuelldaten) {
        pruefeQuelldatenart(schluessel);
        return ermittlung.ermittleEinfuelldaten(*this, parameter);
    }
    if (schluessel == KEY_ZuordnungBenoetigteZielFelder) {
        pruefeQuelldatenart(schluessel);
        return ermittlung.ermittleBenoetigteZielFelder(*this, parameter);
    }
    if (schluessel == KEY_EinfuelldatenAusVorjahr)
        return ermittlung.ermittleEinfuelldatenAusVorjahr(*this, parameter);
    if (schluessel == KEY_DatenuebernahmeInnerhalbVonVZ)
        return ermittlung.ermittleDatenuebernahmeInnerhalbVonVZ(*this, parameter);
    // Keys that take no parameters end here, and whatever was passed with them is ignored.
    return getWert(schluessel);
}

boost::any MetaDatenartVZApp::getFelder(const std::vector<boost::any>& parameter) const
{
    // Without a parameter the answer is the stored map of all fields; with one it is a single
    // field, looked up by unique name only.
    if (parameter.empty())
        return entity_.getWert(KEY_Felder);
    if (parameter.size() > 1)
        throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
    const std::string* name = boost::any_cast<std::string>(&parameter[0]);
    if (name == nullptr)
        throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: std::string als Feldnamen).");
    // The any keeps the exact static type, so a reader casting to const IMetaFeld* would fail on a
    // const MetaFeld*; hence the cast here and in the lookups below. An unknown name gives an any
    // that holds a null pointer, not an empty any.
    return static_cast<const IMetaFeld*>(findeFeldNachName(*name));
}

boost::any MetaDatenartVZApp::getMetaFeld(const std::vector<boost::any>& parameter) const
{
    const std::string& name
        = textParameter(parameter, "Falscher Datentyp fuer Parameter (erwartet: std::string als Feldpfad).");
    return static_cast<const IMetaFeld*>(findeFeld(name));
}

boost::any MetaDatenartVZApp::getMetaRegel(const std::vector<boost::any>& parameter) const
{
    const std::string& pfad
        = textParameter(parameter, "Falscher Datentyp fuer Parameter (erwartet: std::string als Regelpfad).");
    // The path wins: a text that is the path of one rule and the name of another yields the rule
    // with that path.
    const IMetaRegel* regel = findeRegelNachPfad(pfad);
    return regel != nullptr ? regel : findeRegelNachName(pfad);
}

boost::any MetaDatenartVZApp::getMetaContainer(const std::vector<boost::any>& parameter) const
{
    const std::string& pfad
        = textParameter(parameter, "Falscher Datentyp fuer Parameter (erwartet: std::string als Pfadname).");
    return static_cast<const IMetaContainer*>(findeContainerNachPfad(pfad));
}

boost::any MetaDatenartVZApp::getMetaFeldEindeutig(const std::vector<boost::any>& parameter) const
{
    const std::string& name
        = textParameter(parameter, "Falscher Datentyp fuer Parameter (erwartet: std::string als UniqueName).");
    return static_cast<const IMetaFeld*>(findeFeldEindeutig(name));
}

// Turns the caller's pointers into values that carry the unique name, so that a field given by
// path and the same field given by unique name compare alike in the later steps. Identifiers that
// compare equal collapse into one. A null pointer raises std::runtime_error and an undefined field
// std::invalid_argument; pruefePflichtmengen relies on this difference.
MetaDatenartVZApp::IdentifierMenge MetaDatenartVZApp::normalisiereIdentifier(const IdentifierZeigerMenge& menge) const
{
    const IMetaDataValidierung& view = getMetaDataValidierung();
    IdentifierMenge ergebnis;
    if (menge.count(nullptr) > 0)
        throw std::runtime_error("Die Identifiermenge enthaelt einen Nullzeiger.");
    // In identifier order, so that the field an error names does not depend on the heap.
    for (const IIdentifier* identifier : IdentifierUtils::inIdentifierOrdnung(menge)) {
        if (!view.istFeldDefiniert(identifier->getName()))
            throw std::invalid_argument("Feld <" + identifier->getName() + "> in Regelmenge nicht definiert");
        ergebnis.insert(
            IdentifierImpl(view.getUniqueName(identifier->getName()), identifier->getIndizes(), identifier->getUsb()));
    }
    return ergebnis;
}

MetaDatenartVZApp::IdentifierZeigerMenge MetaDatenartVZApp::alsPfadIdentifier(const IdentifierMenge& menge) const
{
    const IMetaDataValidierung& view = getMetaDataValidierung();
    // The new identifiers stay under unique_ptr until all are built, so a failing name lookup or
    // allocation in this loop frees those already made.
    std::vector<std::unique_ptr<IdentifierImpl>> neu;
    for (const IdentifierImpl& identifier : menge)
        neu.push_back(std::make_unique<IdentifierImpl>(view.getPfadName(identifier.getName()), identifier.getIndizes(),
                                                       identifier.getUsb()));
    IdentifierZeigerMenge ergebnis;
    // From here on the set holds plain pointers and deletes nothing: ownership of the identifiers
    // passes to whoever receives the result.
    for (auto& identifier : neu)
        ergebnis.insert(identifier.release());
    return ergebnis;
}

// Expects a set that passed hatEinheitlicheUsb, so it is not empty and has at most one USB besides
// -2. The first index becomes 0 as soon as two identifiers differ and then stays 0. For first
// indices 2, 2, 3 with USB -2, 1, -2 in this order the result is index 0 and USB 1.
MetaDatenartVZApp::IdentifierMengenInfo MetaDatenartVZApp::ermittleMengenInfo(const IdentifierMenge& menge) const
{
    IdentifierMengenInfo info;
    bool erstes = true;
    for (const IdentifierImpl& identifier : menge) {
        info.entitaeten.insert(getEntitaetsname(identifier));
        if (erstes) {
            info.ersterIndex = ersterIndex(identifier);
            info.usb = identifier.getUsb();
            erstes = false;
            continue;
        }
        if (info.ersterIndex != 0 && ersterIndex(identifier) != info.ersterIndex)
            info.ersterIndex = 0;
        if (identifier.getUsb() != -2)
            info.usb = identifier.getUsb();
    }
    return info;
}

const MetaDatenartVZApp::PflichtInfoListe& MetaDatenartVZApp::getPflichtInfos(const std::string& schluessel) const
{
    static const PflichtInfoListe keine;
    // An any that is empty or holds another type gives null and thereby the shared empty list, so
    // the callers can loop without a check. The returned reference leads into the stored value and
    // ends when setPflichtInfos replaces it.
    const PflichtInfoListe* liste = boost::any_cast<PflichtInfoListe>(&entity_.getWert(schluessel));
    return liste == nullptr ? keine : *liste;
}

std::size_t MetaDatenartVZApp::anzahlIndizes(const std::string& uniqueName) const
{
    return getMetaDataValidierung().getMaxIndices(uniqueName).size();
}

boost::any MetaDatenartVZApp::getPflichtFelderWert(const std::vector<boost::any>& parameter) const
{
    // Apart from a failed allocation this query raises nothing: a missing parameter, a wrong type,
    // an unknown field or an identifier without indices all give an empty any. That differs from a
    // set without elements, which says that no field is mandatory.
    try {
        if (parameter.empty())
            return boost::any();
        const IdentifierMenge gegeben
            = normalisiereIdentifier(boost::any_cast<const IdentifierZeigerMenge&>(parameter[0]));
        // An empty set fails this test too, so asking with no identifiers gives an empty any. The
        // test also establishes what ermittleMengenInfo expects.
        if (!hatEinheitlicheUsb(gegeben))
            return boost::any();
        return alsPfadIdentifier(ermittlePflichtfelder(gegeben));
    } catch (const std::bad_alloc&) {
        // A failed allocation is no malformed query: its empty answer would read as "no field is mandatory".
        throw;
    } catch (...) {
        return boost::any();
    }
}

MetaDatenartVZApp::IdentifierMenge MetaDatenartVZApp::ermittlePflichtfelder(const IdentifierMenge& menge) const
{
    IdentifierMenge ergebnis;
    const IdentifierMengenInfo info = ermittleMengenInfo(menge);
    for (const MetaLokalePflichtInfo& definition : getPflichtInfos(KEY_AdditivPflichtfeld))
        definition.sammlePflichtfelder(menge, info.usb, ergebnis);
    // If all identifiers lie in one entity, only that entity's form fields are collected, with the
    // common index and USB. With several entities there is no common index to apply, so the form
    // fields of all entities are taken with USB -2.
    const IdentifierMenge vordruck
        = info.entitaeten.size() == 1
              ? sammleVordruckPflichtfelderFuerEntitaet(*info.entitaeten.begin(), info.ersterIndex, info.usb)
              : sammleVordruckPflichtfelder();
    ergebnis.insert(vordruck.begin(), vordruck.end());
    return ergebnis;
}

MetaDatenartVZApp::IdentifierMenge MetaDatenartVZApp::sammleVordruckPflichtfelderFuerEntitaet(
    const std::string& entitaet, int ersterIndex, int usb) const
{
    IdentifierMenge ergebnis;
    const auto felder = vordruckPflichtFelderNachEntitaet_.find(entitaet);
    if (felder == vordruckPflichtFelderNachEntitaet_.end())
        return ergebnis;
    for (const MetaFeld* feld : felder->second) {
        // The getter returns a copy. It is kept in a variable so that begin() and end() below
        // belong to the same vector.
        const MetaFeld::PflichtListe liste = feld->getVordruckPflichtfeldListe();
        const std::string& name
            = boost::any_cast<const std::string&>(feld->getWert(MetaFeldSchluessel::KEY_UniqueName));
        const std::size_t n = anzahlIndizes(name);
        // With a common first index a field counts once, if its list holds that index or 0, which
        // fits every index: index 3 and list {0} give 3, 0, 0, while list {2} gives nothing.
        // Without a common index each list value becomes an identifier of its own: {1, 2} gives 1,
        // 0, 0 and 2, 0, 0.
        if (ersterIndex != 0) {
            const bool passt = std::any_of(liste.begin(), liste.end(), [&](std::uint32_t v) {
                return v == 0 || static_cast<long long>(v) == ersterIndex;
            });
            if (passt)
                ergebnis.insert(pflichtIdentifier(name, ersterIndex, n, usb));
        } else {
            for (std::uint32_t v : liste)
                ergebnis.insert(pflichtIdentifier(name, static_cast<int>(v), n, usb));
        }
    }
    return ergebnis;
}

MetaDatenartVZApp::IdentifierMenge MetaDatenartVZApp::sammleVordruckPflichtfelder() const
{
    IdentifierMenge ergebnis;
    // A field may occur twice in pflichtFelder_; the result set absorbs the repetition. A field
    // that is there without entries in its form list adds nothing.
    for (const MetaFeld* feld : pflichtFelder_) {
        const std::string& name
            = boost::any_cast<const std::string&>(feld->getWert(MetaFeldSchluessel::KEY_UniqueName));
        const std::size_t n = anzahlIndizes(name);
        for (std::uint32_t v : feld->getVordruckPflichtfeldListe())
            ergebnis.insert(pflichtIdentifier(name, static_cast<int>(v), n, -2));
    }
    return ergebnis;
}

boost::any MetaDatenartVZApp::pruefePflichtmengen(const std::vector<boost::any>& parameter) const
{
    if (parameter.size() != 2)
        throw std::runtime_error(ANZAHL_ZWEI);
    IdentifierMenge a;
    IdentifierMenge b;
    try {
        a = normalisiereIdentifier(boost::any_cast<const IdentifierZeigerMenge&>(parameter[0]));
        b = normalisiereIdentifier(boost::any_cast<const IdentifierZeigerMenge&>(parameter[1]));
    } catch (const std::invalid_argument&) {
        // std::invalid_argument is itself a std::exception, so this handler must stand first;
        // otherwise the message naming the undefined field would be replaced by the parameter text
        // below. A wrong type or a null pointer in a set does get that text.
        throw;
    } catch (const std::exception&) {
        throw std::runtime_error(ANZAHL_ZWEI);
    }
    return pruefePflichtmenge(a, b);
}

boost::any MetaDatenartVZApp::pruefePflichtmenge(const IdentifierMenge& a, const IdentifierMenge& b) const
{
    // The answer has three states: true, false, or an empty any when the question does not apply.
    // It applies when both sets are non-empty with one USB each and every identifier of b is
    // matched by a pattern of a.
    if (hatEinheitlicheUsb(a) && hatEinheitlicheUsb(b) && istTeilmenge(a, b))
        return istPflichtmengeErfuellt(a, b);
    return boost::any();
}

bool MetaDatenartVZApp::istPflichtmengeErfuellt(const IdentifierMenge& a, const IdentifierMenge& b) const
{
    // Here the direction is reversed: b suffices when its patterns match every identifier of a.
    // The other two conditions look at b alone and need neither the entity nor the USB of a.
    if (istTeilmenge(b, a) || enthaeltVordruckPflichtfeld(b) || istAdditivPflichtmengeErfuellt(b))
        return true;
    const IdentifierMengenInfo info = ermittleMengenInfo(a);
    // The form definitions belong to one container, so they are consulted only when a lies in a
    // single entity.
    if (info.entitaeten.size() == 1) {
        const std::string& entitaet = *info.entitaeten.begin();
        if (istVordruckPflichtmengeErfuellt(b, entitaet) || istVordruckPflichtfeldErfuellt(b, entitaet))
            return true;
    }
    // Last resort: the triggers of both additive lists are gathered in one set, and b suffices
    // only if a matches each of them.
    IdentifierMenge ausloeser;
    for (const MetaLokalePflichtInfo& definition : getPflichtInfos(KEY_AdditivPflichtfeld))
        definition.sammleAusloeserWennEinesVorhanden(b, info.usb, ausloeser);
    for (const MetaLokalePflichtInfo& definition : getPflichtInfos(KEY_AdditivPflichtmenge))
        definition.sammleAusloeser(b, info.usb, ausloeser);
    return istTeilmenge(ausloeser, a);
}

bool MetaDatenartVZApp::enthaeltVordruckPflichtfeld(const IdentifierMenge& b) const
{
    const IdentifierMenge pflicht = sammleVordruckPflichtfelder();
    for (const IdentifierImpl& vorhanden : b)
        for (const IdentifierImpl& t : pflicht)
            if (vorhanden.getName() == t.getName() && ersterIndex(vorhanden) == ersterIndex(t)
                && letzterIndex(vorhanden) == letzterIndex(t))
                return true;
    return false;
}

bool MetaDatenartVZApp::istAdditivPflichtmengeErfuellt(const IdentifierMenge& b) const
{
    // Only definitions without triggers can satisfy the check unconditionally. They are tested
    // with USB -2; those with triggers are left to the end of istPflichtmengeErfuellt.
    for (const MetaLokalePflichtInfo& definition : getPflichtInfos(KEY_AdditivPflichtmenge))
        if (definition.istOhneAusloeser() && definition.istErfuellt(b, -2))
            return true;
    return false;
}

bool MetaDatenartVZApp::istVordruckPflichtfeldErfuellt(const IdentifierMenge& b, const std::string& entitaet) const
{
    const int usb = ersteUsb(b);
    // One satisfied definition is enough. The entity is handed to the definition, whereas
    // istVordruckPflichtmengeErfuellt compares the container name itself.
    for (const MetaLokalePflichtInfo& definition : getPflichtInfos(KEY_VordruckPflichtfeld))
        if (definition.istErfuelltFuerContainer(b, entitaet, usb))
            return true;
    return false;
}

bool MetaDatenartVZApp::istVordruckPflichtmengeErfuellt(const IdentifierMenge& b, const std::string& entitaet) const
{
    const int usb = ersteUsb(b);
    for (const MetaLokalePflichtInfo& definition : getPflichtInfos(KEY_VordruckPflichtmenge))
        if (definition.getContainerName() == entitaet && definition.istErfuellt(b, usb))
            return true;
    return false;
}

} // namespace tarvikrules_27_0
