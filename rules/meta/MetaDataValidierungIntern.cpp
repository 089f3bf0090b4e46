/*
 * Answers questions about the fields of one data kind from a table built once in the constructor.
 * Each known name, whether unique name or path, is resolved against the metadata up front, and its
 * texts are registered in the shared NamensTabelle. Lookups then go through suche, which uses
 * either the table number of the string or its text. Getters that need a field throw
 * std::invalid_argument for an unknown name, while the limits and the format definition fall back
 * to defaults. Data about the whole data kind is still read from the metadata on each call.
 */
#include "rules/meta/MetaDataValidierungIntern.h"

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaSchluessel.h"

#include <boost/any.hpp>

#include <set>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

using AppKeys = MetaDatenartVZAppSchluessel;
using FeldKeys = MetaFeldSchluessel;
using FeldMap = std::map<std::string, const IMetaFeld*>;

[[noreturn]] void werfeUnbekannt(const std::string& name)
{
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
}

// The field that a keyed query with the one text parameter answers; the answer must hold a field
// pointer (it may be null).
const IMetaFeld* frageFeld(const IMetaDatenartVZApp& metadaten, const std::string& schluessel, const std::string& name)
{
    return boost::any_cast<const IMetaFeld*>(
        metadaten.getWertParams(schluessel, std::vector<boost::any>{boost::any(name)}));
}

// A copy of the field's value when it holds a T.
template <typename T>
boost::optional<T> lese(const IMetaFeld* feld, const std::string& schluessel)
{
    // A missing field is treated like a missing value, so the table can be built for names that
    // lead to no field.
    if (feld == nullptr)
        return boost::none;
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing.
    const T* wert = boost::any_cast<T>(&feld->getWert(schluessel));
    return wert ? boost::optional<T>(*wert) : boost::none;
}

// Delays the failure from building the table to the first access: a field without the value raises
// the same exception that a direct any_cast would.
template <typename T>
const T& gesetzt(const boost::optional<T>& wert)
{
    if (!wert)
        throw boost::bad_any_cast();
    return *wert;
}

// Wert is deduced from both the default and the return type needed, so a null default must be
// passed as a typed pointer, not as a bare nullptr.
template <typename Map, typename Wert>
Wert wertIn(const Map* map, const std::string& name, Wert sonst)
{
    if (map == nullptr)
        return sonst;
    const auto it = map->find(name);
    return it == map->end() ? sonst : it->second;
}

template <typename Map>
void sammleSchluessel(const Map* map, std::set<std::string>& namen)
{
    if (map != nullptr)
        for (const auto& eintrag : *map)
            namen.insert(eintrag.first);
}

} // namespace

MetaDataValidierungIntern::MetaDataValidierungIntern(const IMetaDatenartVZApp* metadaten, char dezimaltrenner,
                                                     const std::vector<std::string>* usbIndexFelderNamen,
                                                     int veranlagungsJahr,
                                                     const boost::gregorian::date* vzFuerDatumsErgaenzung,
                                                     bool quelldatenart, const MaxNachFeld* maxUsbNachFeld,
                                                     const MaxNachFeld* maxZeileNachFeld,
                                                     const FormatDefinitionen* formatDefinitionen)
    : metadaten_(metadaten),
      dezimaltrenner_(dezimaltrenner),
      usbIndexFelderNamen_(usbIndexFelderNamen),
      veranlagungsJahr_(veranlagungsJahr),
      vzFuerDatumsErgaenzung_(vzFuerDatumsErgaenzung),
      quelldatenart_(quelldatenart)
{
    // Must come before the table is built, which dereferences the metadata at once.
    if (metadaten_ == nullptr)
        throw std::invalid_argument("Die Metadatensicht braucht die Metadaten der Datenart.");
    // The three maps are read only during this call; the table keeps their numbers and the format
    // definition pointers, so the definitions must outlive the view.
    baueFeldtabelle(maxUsbNachFeld, maxZeileNachFeld, formatDefinitionen);
}

MetaDataValidierungIntern::~MetaDataValidierungIntern() = default;

void MetaDataValidierungIntern::baueFeldtabelle(const MaxNachFeld* maxUsbNachFeld, const MaxNachFeld* maxZeileNachFeld,
                                                const FormatDefinitionen* formatDefinitionen)
{
    // Every name the view can answer: unique names and path names of all fields, and the names of the
    // three maps.
    std::set<std::string> namen;
    // The set merges names that several sources share, and a null map adds nothing. Names found
    // only in a map get an entry too, even if no field belongs to them.
    sammleSchluessel(maxUsbNachFeld, namen);
    sammleSchluessel(maxZeileNachFeld, namen);
    sammleSchluessel(formatDefinitionen, namen);
    const boost::any alle = metadaten_->getWertParams(AppKeys::KEY_Felder, std::vector<boost::any>());
    // An empty answer means no field list; the names from the maps are still processed.
    if (!alle.empty()) {
        for (const auto& eintrag : boost::any_cast<const FeldMap&>(alle)) {
            namen.insert(eintrag.first);
            if (const auto pfad = lese<std::string>(eintrag.second, FeldKeys::KEY_PfadName))
                namen.insert(*pfad);
        }
    }

    // The names and the unique names and paths they lead to join the name table.
    std::vector<std::string> texte(namen.begin(), namen.end());
    // Texts wait here until they are registered, because an entry can point to its table text only
    // afterwards. Both vectors follow the iteration order of namen, which therefore must not
    // change before the second loop.
    std::vector<boost::optional<std::string>> uniqueNamen;
    std::vector<boost::optional<std::string>> pfadNamen;
    felder_.reserve(namen.size());
    for (const std::string& name : namen) {
        FeldEintrag eintrag;
        // The two queries may answer differently: the unique name comes from the first field,
        // while path, index limits and validation come from the second.
        eintrag.feld = frageFeld(*metadaten_, AppKeys::KEY_MetaFeld, name);
        eintrag.feldEindeutig = frageFeld(*metadaten_, AppKeys::KEY_MetaFeldUnique, name);
        uniqueNamen.push_back(lese<std::string>(eintrag.feld, FeldKeys::KEY_UniqueName));
        pfadNamen.push_back(lese<std::string>(eintrag.feldEindeutig, FeldKeys::KEY_PfadName));
        for (const boost::optional<std::string>* text : {&uniqueNamen.back(), &pfadNamen.back()})
            if (*text)
                texte.push_back(**text);
        eintrag.maxIndices = lese<std::vector<long>>(eintrag.feldEindeutig, FeldKeys::KEY_MaxIndices);
        eintrag.validierung = lese<int>(eintrag.feldEindeutig, FeldKeys::KEY_Validierung);
        // The maps are searched with exactly this name. A limit listed only under a unique name is
        // not found through the path of the same field, which then gets the default.
        eintrag.formatDefinition = wertIn(formatDefinitionen, name, static_cast<IFormatDefinition*>(nullptr));
        eintrag.maxUsb = wertIn(maxUsbNachFeld, name, -2);
        eintrag.maxZeile = wertIn(maxZeileNachFeld, name, 0);
        felder_.emplace(name, std::move(eintrag));
    }
    // Has to run before any finde below, whose results are dereferenced without a null check.
    NamensTabelle::registriere(texte);

    // Sized after registration so that the number of every name of this view fits. The table may
    // also hold names from elsewhere; their slots stay null.
    nachNummer_.assign(NamensTabelle::getAnzahl(), nullptr);
    std::size_t i = 0;
    for (const std::string& name : namen) {
        FeldEintrag& eintrag = felder_.at(name);
        if (uniqueNamen[i])
            eintrag.uniqueName = NamensTabelle::finde(*uniqueNamen[i]);
        if (pfadNamen[i])
            eintrag.pfadName = NamensTabelle::finde(*pfadNamen[i]);
        // Points into felder_, which is complete by now; adding or removing entries later could
        // leave these pointers or the name lookup out of step.
        nachNummer_[NamensTabelle::finde(name)->nummer] = &eintrag;
        ++i;
    }
}

const MetaDataValidierungIntern::FeldEintrag* MetaDataValidierungIntern::suche(const std::string& name) const
{
    // The view's names were registered before the view was complete: a table entry that is none of them,
    // or joined later, is no name of the view.
    if (const NamensTabelle::Eintrag* eintrag = NamensTabelle::findeNachAdresse(name))
        return eintrag->nummer < nachNummer_.size() ? nachNummer_[eintrag->nummer] : nullptr;
    // Any other string is looked up by its content, so a caller's own copy of a name finds the
    // same entry.
    const auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : &it->second;
}

const std::string& MetaDataValidierungIntern::text(const NamensTabelle::Eintrag* eintrag)
{
    // Null means that the field is known but its metadata held no such text, which is reported
    // differently from an unknown field.
    if (eintrag == nullptr)
        throw boost::bad_any_cast();
    return eintrag->text;
}

const MetaDataValidierungIntern::FeldEintrag& MetaDataValidierungIntern::sucheEindeutig(
    const std::string& feldName) const
{
    const FeldEintrag* eintrag = suche(feldName);
    // Both tests are needed, since a name taken from one of the maps can have an entry without a
    // field. werfeUnbekannt does not return, so the dereference below is reached only with a valid
    // entry.
    if (eintrag == nullptr || eintrag->feldEindeutig == nullptr)
        werfeUnbekannt(feldName);
    return *eintrag;
}

const IMetaFeld* MetaDataValidierungIntern::findeFeldEindeutig(const std::string& feldName) const
{
    return sucheEindeutig(feldName).feldEindeutig;
}

const std::string& MetaDataValidierungIntern::text(const std::string& schluessel) const
{
    // The reference leads into the value held by the metadata and is no copy; a value that is not
    // a std::string throws boost::bad_any_cast.
    return boost::any_cast<const std::string&>(metadaten_->getWert(schluessel));
}

void MetaDataValidierungIntern::setZeichensatz(const std::vector<bool>& flags)
{
    zeichensatz_ = flags;
}

const std::vector<bool>& MetaDataValidierungIntern::getZeichensatz() const
{
    return zeichensatz_;
}

const std::vector<std::string>& MetaDataValidierungIntern::getUsbIndexFelderNamen() const
{
    static const std::vector<std::string> keine;
    return usbIndexFelderNamen_ ? *usbIndexFelderNamen_ : keine;
}

const boost::gregorian::date& MetaDataValidierungIntern::getVZFuerDatumsErgaenzung() const
{
    // Static because a reference is returned. A default-constructed date is not_a_date_time, so
    // callers can recognise the missing date with is_not_a_date().
    static const boost::gregorian::date keins;
    return vzFuerDatumsErgaenzung_ ? *vzFuerDatumsErgaenzung_ : keins;
}

const std::string& MetaDataValidierungIntern::getAnwendung() const
{
    return text(AppKeys::KEY_Anwendung);
}

const std::string& MetaDataValidierungIntern::getDatenart() const
{
    return text(AppKeys::KEY_Datenart);
}

bool MetaDataValidierungIntern::istVZbasiert() const
{
    return boost::any_cast<bool>(metadaten_->getWert(AppKeys::KEY_VZbasiert));
}

const std::string& MetaDataValidierungIntern::getVZ() const
{
    return text(AppKeys::KEY_VZ);
}

const std::string& MetaDataValidierungIntern::getAppVersion() const
{
    return text(AppKeys::KEY_AppVersion);
}

const std::string& MetaDataValidierungIntern::getVersion() const
{
    return text(AppKeys::KEY_Version);
}

char MetaDataValidierungIntern::getDezimaltrenner() const
{
    return dezimaltrenner_;
}

int MetaDataValidierungIntern::getVeranlagungsJahr() const
{
    // The year given to the constructor counts only for a data kind based on the assessment year:
    // with 2023 passed in, any other data kind still answers 2000.
    return istVZbasiert() ? veranlagungsJahr_ : 2000;
}

const std::string& MetaDataValidierungIntern::getPfadName(const std::string& feldName) const
{
    return text(sucheEindeutig(feldName).pfadName);
}

const std::string& MetaDataValidierungIntern::getUniqueName(const std::string& name) const
{
    const FeldEintrag* eintrag = suche(name);
    // Checks the field of the general query, not the unique one, so a name can succeed here and
    // still be refused by getPfadName.
    if (eintrag == nullptr || eintrag->feld == nullptr)
        werfeUnbekannt(name);
    return text(eintrag->uniqueName);
}

bool MetaDataValidierungIntern::istFeldDefiniert(const std::string& name) const
{
    const FeldEintrag* eintrag = suche(name);
    // True guarantees a field for getUniqueName only; getPfadName, getMaxIndices and
    // getValidierung depend on the unique query.
    return eintrag != nullptr && eintrag->feld != nullptr;
}

const std::vector<long>& MetaDataValidierungIntern::getMaxIndices(const std::string& feldName) const
{
    // Refers to the vector inside the table entry, so it must not be used beyond the life of the
    // view.
    return gesetzt(sucheEindeutig(feldName).maxIndices);
}

int MetaDataValidierungIntern::getValidierung(const std::string& feldName) const
{
    return gesetzt(sucheEindeutig(feldName).validierung);
}

bool MetaDataValidierungIntern::istQuelldatenart() const
{
    return quelldatenart_;
}

int MetaDataValidierungIntern::getMaxUSB(const std::string& feldName) const
{
    const FeldEintrag* eintrag = suche(feldName);
    // An unknown name and a known one without a listed limit both give -2; callers cannot tell
    // them apart.
    return eintrag ? eintrag->maxUsb : -2;
}

IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(const std::string& feldName) const
{
    const FeldEintrag* eintrag = suche(feldName);
    return eintrag ? eintrag->formatDefinition : nullptr;
}

int MetaDataValidierungIntern::getMaxZeile(const std::string& feldName) const
{
    const FeldEintrag* eintrag = suche(feldName);
    // Here 0 plays the same double role.
    return eintrag ? eintrag->maxZeile : 0;
}

} // namespace tarvikrules_27_0
