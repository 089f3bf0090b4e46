/*
 * Builds the metadata of one data kind from static record tables and then answers lookups on it.
 * One constructor assembles a full tree of containers, fields and rules; the other makes
 * source-data metadata from field tables alone and takes some key values from the target metadata.
 * Both collect objects in owning members, index them by path, name or number through raw pointers,
 * fill entity_ with the keyed values and finally create the validation view. That view reads the
 * finished values and points back into this object, so it has to come after the fields and the key
 * values. Table errors end construction with an exception, whereas most later lookups answer null
 * for an unknown name.
 */
#include "rules/meta/MetaDatenartVZApp.h"

#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaLokalePflichtInfo.h"
#include "rules/meta/MetaRegel.h"
#include "rules/values/PfadUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// Being noreturn, it lets callers use an iterator straight after the check that calls it, as no
// path continues with an end iterator.
[[noreturn]] void werfeTabellenFehler(const std::string& meldung)
{
    throw std::runtime_error("Fehlerhafte Metadatentabellen: " + meldung);
}

// Joined as texts, not through a stream: a stream would keep a failed allocation to itself and give a
// name cut short.
std::string baueName(const MetaKonfiguration& k)
{
    // The third part depends on VZbasiert: with Anwendung "A", Datenart "D", VZ 2020 and XAVersion
    // "X" the name is "A_D_2020_X", while VZbasiert 0 puts the AppVersion text in place of 2020.
    return satzText(k.Anwendung) + '_' + satzText(k.Datenart) + '_'
           + (k.VZbasiert != 0 ? std::to_string(k.VZ) : satzText(k.AppVersion)) + '_' + satzText(k.XAVersion);
}

} // namespace

// The date member is built in the initialiser list, so a year that boost's date type rejects
// throws before the body runs and before the factory is checked.
MetaDatenartVZApp::MetaDatenartVZApp(const MetaKonfiguration& konfiguration, const MetaFeldSatz* const* feldTabellen,
                                     const MetaRegelSatz* const* regelTabellen,
                                     const MetaContainerSatz* containerTabelle, FormatDefinitionFabrik fabrik)
    : name_(baueName(konfiguration)),
      entity_(&MetaDatenartVZAppSchluessel::schluesselMenge()),
      istQuelldatenart_(konfiguration.istQuelldatenart),
      istZieldatenart_(konfiguration.istZieldatenart),
      vzFuerDatumsErgaenzung_(konfiguration.VZFuerDatumsErgaenzung, 1, 1)
{
    if (fabrik == nullptr)
        throw std::runtime_error("Keine Fabrik für Formatdefinitionen angegeben.");
    // Containers come first because baueFelder and baueRegeln look up their parent container by
    // path and reject a record whose parent is not there yet.
    baueContainer(containerTabelle);
    baueFelder(konfiguration, feldTabellen, fabrik);
    // Needs the fields in place, since it resolves the index field paths noted by baueContainer
    // into field pointers.
    baueUsbIndexFelder();
    baueRegeln(regelTabellen);
    for (const char* const* bedingung = konfiguration.ApplikationsBedingungen;
         bedingung != nullptr && *bedingung != nullptr; ++bedingung)
        applikationsBedingungen_.insert(*bedingung);
    // Runs once the containers have received their children, fields and rules; nothing in this
    // constructor adds to them afterwards.
    for (auto& eintrag : containerNachPfad_)
        eintrag.second->schliesseAb();
    bauePflichtlisten();
    // Copies felderNachName_, entitaeten_, applikationsBedingungen_ and usbIndexFelderNamen_ into
    // entity_, so these must be complete here; later additions to the members would not show up in
    // the keyed values.
    setzeSchluesselwerte(konfiguration);
    // The view receives addresses of members of this object, so it is tied to this object's
    // lifetime and location. It queries the metadata while it is being made, hence its place after
    // setzeSchluesselwerte.
    metaDataValidierung_ = std::make_unique<MetaDataValidierungIntern>(
        this, konfiguration.Dezimaltrenner, &usbIndexFelderNamen_, konfiguration.VZ, &vzFuerDatumsErgaenzung_,
        istQuelldatenart_, &maxUsbNachFeld_, &maxZeileNachFeld_, &formatDefinitionen_);
    baueReduzierteSchluessel();
}

// There are no containers or rules here, so the fields go through legeFeldAn directly and the USB
// index names, MaxUSB and MaxZeile maps are handed to the view empty.
MetaDatenartVZApp::MetaDatenartVZApp(const QuelldatenartBeschreibung& b, const IMetaDatenartVZApp* zielMetadaten,
                                     const IQuelldatenart* quelldatenart, const MetaFeldSatz* const* feldTabellen,
                                     FormatDefinitionFabrik fabrik)
    : entity_(&MetaDatenartVZAppSchluessel::schluesselMenge()),
      quelldatenartSchnittstelle_(quelldatenart),
      istQuelldatenart_(true),
      istZieldatenart_(false),
      vzFuerDatumsErgaenzung_(2000, 1, 1)
{
    if (fabrik == nullptr)
        throw std::runtime_error("Keine Fabrik für Formatdefinitionen angegeben.");
    if (zielMetadaten == nullptr || quelldatenart == nullptr)
        throw std::runtime_error("Die Metadaten einer Quelldatenart brauchen die Zielmetadaten und die Quelldatenart.");
    for (const MetaFeldSatz* const* tabelle = feldTabellen; tabelle != nullptr && *tabelle != nullptr; ++tabelle)
        for (const MetaFeldSatz* satz = *tabelle; satz->PfadName != nullptr; ++satz)
            legeFeldAn(*satz, fabrik);

    entity_.setWert(KEY_Datenart, satzText(b.Datenart));
    entity_.setWert(KEY_LangName, satzText(b.LangName));
    // A VZ of 0 means there is none, and the key is then left without a value instead of holding
    // "0"; an empty AppVersion is treated the same way.
    if (b.VZ != 0)
        entity_.setWert(KEY_VZ, std::to_string(b.VZ));
    if (!satzText(b.AppVersion).empty())
        entity_.setWert(KEY_AppVersion, satzText(b.AppVersion));
    entity_.setWert(KEY_VZbasiert, b.VZbasiert);
    entity_.setWert(KEY_Version, satzText(b.Version));
    entity_.setWert(KEY_BranchUrsprung, satzText(b.BranchUrsprung));
    entity_.setWert(KEY_Dezimaltrenner, b.Dezimaltrenner);
    // A copy of the index at this moment, which is why the field tables are read before any key is
    // set.
    entity_.setWert(KEY_Felder, FeldMap(felderNachName_.begin(), felderNachName_.end()));
    std::set<std::string> referenziert;
    for (const char* const* name = b.ReferenzierteQuellfelder; name != nullptr && *name != nullptr; ++name)
        referenziert.insert(*name);
    entity_.setWert(KEY_ZuordnungReferenzierteQuellfelder, referenziert);
    // These four values are fetched from the target metadata once, during construction; later
    // changes there are not followed.
    for (const std::string* schluessel : {&KEY_Anwendung, &KEY_XAVersion, &KEY_XAHostname, &KEY_XAServletname})
        entity_.setWert(*schluessel, zielMetadaten->getWert(*schluessel));
    // Stored as a plain pointer without ownership, so the target metadata must outlive the use of
    // this key.
    entity_.setWert(KEY_ZielDatenart, zielMetadaten);
    entity_.setWert(KEY_Feldnamen_Eindeutig, false);
    entity_.setWert(KEY_MitOberflaeche, false);
    entity_.setWert(KEY_Teilgenerierung, false);
    entity_.setWert(KEY_Jahressteuer, false);
    // The cast stores a null of the interface pointer type. A bare nullptr would put another type
    // into the value, and a reader casting it to const IXMLReader* would fail.
    entity_.setWert(KEY_XMLReader, static_cast<const IXMLReader*>(nullptr));
    entity_.setWert(KEY_XMLWriter, static_cast<const IXMLWriter*>(nullptr));

    metaDataValidierung_ = std::make_unique<MetaDataValidierungIntern>(
        this, b.Dezimaltrenner, &usbIndexFelderNamen_, b.VZ, &vzFuerDatumsErgaenzung_, istQuelldatenart_,
        &maxUsbNachFeld_, &maxZeileNachFeld_, &formatDefinitionen_);
    baueReduzierteSchluessel();
}

MetaDatenartVZApp::~MetaDatenartVZApp() = default;

// A table ends at the record whose PfadName is null, and a null table counts as empty. Parents
// must stand before their children in the table, because the parent is looked up among the
// containers already entered.
void MetaDatenartVZApp::baueContainer(const MetaContainerSatz* containerTabelle)
{
    for (const MetaContainerSatz* satz = containerTabelle; satz != nullptr && satz->PfadName != nullptr; ++satz) {
        const std::string pfad = satz->PfadName;
        if (containerNachPfad_.count(pfad) != 0)
            werfeTabellenFehler("Container '" + pfad + "' ist mehrfach definiert.");
        auto container = std::make_unique<MetaContainer>(*satz);
        // The raw pointer stays valid after the move into containerNachPfad_, since moving a
        // unique_ptr does not move the object it owns.
        MetaContainer* neu = container.get();
        const std::string eltern = getElternPfad(pfad);
        if (eltern.empty()) {
            // Only the text is kept for now, as no field exists yet; baueUsbIndexFelder turns it
            // into a field pointer later.
            neu->setUsbIndexFeldName(satzText(satz->USBIndexFeld));
            entitaeten_.push_back(neu);
            // Top-level containers are indexed by name, and baueFelder finds a field's entity by
            // matching the first element of the field path against this index.
            entitaetNachName_[getLetztesPfadElement(pfad)] = neu;
        } else {
            const auto elternIt = containerNachPfad_.find(eltern);
            if (elternIt == containerNachPfad_.end())
                werfeTabellenFehler("Container '" + pfad + "' hat keinen Elterncontainer.");
            elternIt->second->addContainer(neu);
        }
        containerNachPfad_.emplace(pfad, std::move(container));
    }
}

// Beyond creating the fields, this ties each one to its entity and its direct parent container,
// which may be different containers when the field lies deeper in the tree.
void MetaDatenartVZApp::baueFelder(const MetaKonfiguration& konfiguration, const MetaFeldSatz* const* feldTabellen,
                                   FormatDefinitionFabrik fabrik)
{
    for (const MetaFeldSatz* const* tabelle = feldTabellen; tabelle != nullptr && *tabelle != nullptr; ++tabelle)
        for (const MetaFeldSatz* satz = *tabelle; satz->PfadName != nullptr; ++satz) {
            const std::string pfad = satz->PfadName;
            const std::string uniqueName = satzText(satz->UniqueName);
            const std::string entitaetsName = getErstesPfadElement(pfad);
            const auto entitaetIt = entitaetNachName_.find(entitaetsName);
            const auto elternIt = containerNachPfad_.find(getElternPfad(pfad));
            if (entitaetIt == entitaetNachName_.end() || elternIt == containerNachPfad_.end())
                werfeTabellenFehler("Feld '" + pfad + "' liegt in keinem definierten Container.");
            // The address can be kept in several lists because felder_ owns each field through a
            // unique_ptr, so growth of the vector does not move the field.
            MetaFeld* feld = &legeFeldAn(*satz, fabrik);
            // Filled only for configurations with unique field names; findeFeldEindeutig tries
            // this map first and otherwise falls back to the name index.
            if (konfiguration.Feldnamen_Eindeutig)
                pfadNachName_[uniqueName] = pfad;
            felderNachEntitaet_[entitaetsName].push_back(feld);
            elternIt->second->addFeld(feld);
            if (satz->istPflichtfeld)
                pflichtFelder_.push_back(feld);
            feld->setzeMaxIndices();
            // MaxUSB is taken from the top-level entity, not from the direct parent. A stored long
            // 3 gives 3, no value gives -2, and a value of a type other than long raises
            // boost::bad_any_cast.
            const boost::any& maxUsb = entitaetIt->second->getWert(MetaContainerSchluessel::KEY_MaxUSB);
            maxUsbNachFeld_[uniqueName] = maxUsb.empty() ? -2 : static_cast<int>(boost::any_cast<long>(maxUsb));
            maxZeileNachFeld_[uniqueName] = satz->MaxZeile;
        }
}

// Path, unique name and Validierung number must each be new. All three are checked before anything
// is stored, so a rejected record leaves the indexes as they were. An empty unique name counts as
// a name too, so a second field with one is rejected.
MetaFeld& MetaDatenartVZApp::legeFeldAn(const MetaFeldSatz& satz, FormatDefinitionFabrik fabrik)
{
    const std::string pfad = satz.PfadName;
    const std::string uniqueName = satzText(satz.UniqueName);
    if (felderNachPfad_.count(pfad) != 0 || felderNachName_.count(uniqueName) != 0
        || felderNachNummer_.count(satz.Validierung) != 0)
        werfeTabellenFehler("Feld '" + pfad + "' ist mehrfach definiert.");
    // The field enters the indexes only after its constructor has finished, so a lookup made from
    // within that constructor would not find it.
    felder_.push_back(std::make_unique<MetaFeld>(*this, satz, fabrik));
    MetaFeld& feld = *felder_.back();
    felderNachNummer_[satz.Validierung] = &feld;
    felderNachName_[uniqueName] = &feld;
    felderNachPfad_[pfad] = &feld;
    // "MetaFeld" takes a name beginning with "/" as a path and any other as a unique name.
    if (uniqueName.empty() || uniqueName[0] != '/')
        feldNachText_.emplace(uniqueName, &feld);
    if (!pfad.empty() && pfad[0] == '/')
        feldNachText_.emplace(pfad, &feld);
    formatDefinitionen_[uniqueName] = feld.getFormatDefinition();
    return feld;
}

// Rule paths and rule names must be unique among the rules only; a rule may carry the same name as
// a field, as the field indexes are not consulted.
void MetaDatenartVZApp::baueRegeln(const MetaRegelSatz* const* regelTabellen)
{
    for (const MetaRegelSatz* const* tabelle = regelTabellen; tabelle != nullptr && *tabelle != nullptr; ++tabelle)
        for (const MetaRegelSatz* satz = *tabelle; satz->PfadName != nullptr; ++satz) {
            const std::string pfad = satz->PfadName;
            const std::string name = satzText(satz->Name);
            const auto elternIt = containerNachPfad_.find(getElternPfad(pfad));
            if (elternIt == containerNachPfad_.end())
                werfeTabellenFehler("Regel '" + pfad + "' liegt in keinem definierten Container.");
            if (regelnNachPfad_.count(pfad) != 0 || regelnNachName_.count(name) != 0)
                werfeTabellenFehler("Regel '" + pfad + "' ist mehrfach definiert.");
            // The rule gets this object after the fields are built, so field lookups already work
            // at this point.
            regeln_.push_back(std::make_unique<MetaRegel>(*this, *satz));
            const MetaRegel* regel = regeln_.back().get();
            regelnNachName_[name] = regel;
            regelnNachPfad_[pfad] = regel;
            elternIt->second->addRegel(regel);
        }
}

// The name held by an entity is a full field path, whereas the list for the view takes only its
// last element. Entities without an index field add nothing, so positions in usbIndexFelderNamen_
// do not correspond to positions in entitaeten_.
void MetaDatenartVZApp::baueUsbIndexFelder()
{
    for (MetaContainer* entitaet : entitaeten_) {
        const std::string name = entitaet->getUsbIndexFeldName();
        const IMetaFeld* feld = nullptr;
        if (!name.empty()) {
            feld = findeFeldNachPfad(name);
            usbIndexFelderNamen_.push_back(getLetztesPfadElement(name));
        }
        // Set for each entity, also when there is no index field or its path is unknown; the value
        // is then a null const IMetaFeld*, not a missing value.
        entitaet->setWert(MetaContainerSchluessel::KEY_USBIndexFeld, feld);
    }
}

void MetaDatenartVZApp::bauePflichtlisten()
{
    for (const auto& eintrag : felderNachEntitaet_) {
        std::vector<const MetaFeld*> mitListe;
        for (const MetaFeld* feld : eintrag.second) {
            const MetaFeld::PflichtListe liste = feld->getPflichtfeldListe();
            // These are appended behind the fields that baueFelder entered because of
            // istPflichtfeld.
            if (!liste.empty())
                pflichtFelder_.push_back(feld);
            if (!liste.empty() || !feld->getVordruckPflichtfeldListe().empty())
                mitListe.push_back(feld);
        }
        // An entity that has fields but none with a list still gets an entry, namely an empty one;
        // an entity without fields gets no entry.
        vordruckPflichtFelderNachEntitaet_[eintrag.first] = mitListe;
    }
}

void MetaDatenartVZApp::setzeSchluesselwerte(const MetaKonfiguration& k)
{
    entity_.setWert(KEY_Datenart, satzText(k.Datenart));
    entity_.setWert(KEY_LangName, satzText(k.LangName));
    if (k.VZ != 0)
        entity_.setWert(KEY_VZ, std::to_string(k.VZ));
    if (!satzText(k.AppVersion).empty())
        entity_.setWert(KEY_AppVersion, satzText(k.AppVersion));
    entity_.setWert(KEY_VZFuerDatumsErgaenzung, vzFuerDatumsErgaenzung_);
    entity_.setWert(KEY_Anwendung, satzText(k.Anwendung));
    entity_.setWert(KEY_Version, satzText(k.Version));
    entity_.setWert(KEY_XAVersion, satzText(k.XAVersion));
    entity_.setWert(KEY_BranchUrsprung, satzText(k.BranchUrsprung));
    entity_.setWert(KEY_Dezimaltrenner, k.Dezimaltrenner);
    entity_.setWert(KEY_Felder, FeldMap(felderNachName_.begin(), felderNachName_.end()));
    entity_.setWert(KEY_VZbasiert, k.VZbasiert != 0);
    entity_.setWert(KEY_ContainerListe, ContainerListe(entitaeten_.begin(), entitaeten_.end()));
    entity_.setWert(KEY_ApplikationsBedingungen, applikationsBedingungen_);
    // -1 stands for no value and leaves the key unset. Other numbers are stored as long, so a
    // reader must cast to long and not to int.
    if (k.MaxAnzahlUSB != -1)
        entity_.setWert(KEY_MaxAnzahlUSB, static_cast<long>(k.MaxAnzahlUSB));
    entity_.setWert(KEY_XAServletname, satzText(k.XAServletname));
    entity_.setWert(KEY_XAHostname, satzText(k.XAHostname));
    entity_.setWert(KEY_Feldnamen_Eindeutig, k.Feldnamen_Eindeutig);
    entity_.setWert(KEY_MitOberflaeche, k.MitOberflaeche);
    entity_.setWert(KEY_Teilgenerierung, k.Teilgenerierung);
    entity_.setWert(KEY_Jahressteuer, k.Jahressteuer);
    entity_.setWert(KEY_UsbIndexFelderNamen, usbIndexFelderNamen_);
    entity_.setWert(KEY_XMLReader, static_cast<const IXMLReader*>(nullptr));
    entity_.setWert(KEY_XMLWriter, static_cast<const IXMLWriter*>(nullptr));
}

// Decides which keys getSchluessel reports. Source metadata keep the full set, target metadata
// lose two keys, and metadata that are neither lose five. It works on a copy, so the shared set
// that entity_ refers to is unchanged and getWert does not consult the reduced set.
void MetaDatenartVZApp::baueReduzierteSchluessel()
{
    schluessel_ = MetaDatenartVZAppSchluessel::schluesselMenge();
    if (istQuelldatenart_)
        return;
    schluessel_.erase(KEY_ZuordnungReferenzierteQuellfelder);
    schluessel_.erase(KEY_ZuordnungBenoetigteZielFelder);
    if (!istZieldatenart_) {
        schluessel_.erase(KEY_QuellDatenarten);
        schluessel_.erase(KEY_ZielDatenart);
        schluessel_.erase(KEY_ZuordnungEinfuelldaten);
    }
}

const std::set<std::string>& MetaDatenartVZApp::getSchluessel() const
{
    return schluessel_;
}

const std::string& MetaDatenartVZApp::getName() const
{
    return name_;
}

// Keys that need a parameter are refused with a message naming getWertParams, so that a caller
// does not mistake an absent value for an answer. The remaining keys go to entity_, with one of
// them first restricted to source metadata.
const boost::any& MetaDatenartVZApp::getWert(const std::string& schluessel) const
{
    const auto mitParameter = [](const std::string& name) {
        return std::runtime_error("Für den Schlüssel 'KEY_" + name
                                  + "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
    };
    if (schluessel == KEY_MetaContainer)
        throw mitParameter("MetaContainer");
    if (schluessel == KEY_MetaRegel)
        throw mitParameter("MetaRegel");
    if (schluessel == KEY_MetaFeld)
        throw mitParameter("MetaFeld");
    if (schluessel == KEY_MetaFeldUnique)
        throw mitParameter("MetaFeldUnique");
    if (schluessel == KEY_ZuordnungReferenzierteQuellfelder)
        pruefeQuelldatenart(schluessel);
    return entity_.getWert(schluessel);
}

void MetaDatenartVZApp::setXMLReader(const IXMLReader* reader)
{
    // The object is taken over. Resetting the holder with the pointer it already owns would delete
    // the object and leave the holder and the key pointing to freed memory, so the same pointer is
    // skipped. A null pointer releases the previous reader.
    if (reader != xmlReader_.get())
        xmlReader_.reset(reader);
    entity_.setWert(KEY_XMLReader, reader);
}

void MetaDatenartVZApp::setXMLWriter(const IXMLWriter* writer)
{
    // Same ownership rule as for the reader: a repeated call with the current writer must not
    // reset it.
    if (writer != xmlWriter_.get())
        xmlWriter_.reset(writer);
    entity_.setWert(KEY_XMLWriter, writer);
}

// Neither constructor gives these four keys a value, so the lists become available through getWert
// only after this call.
void MetaDatenartVZApp::setPflichtInfos(const PflichtInfoListe& additivPflichtfeld,
                                        const PflichtInfoListe& additivPflichtmenge,
                                        const PflichtInfoListe& vordruckPflichtfeld,
                                        const PflichtInfoListe& vordruckPflichtmenge)
{
    entity_.setWert(KEY_AdditivPflichtfeld, additivPflichtfeld);
    entity_.setWert(KEY_AdditivPflichtmenge, additivPflichtmenge);
    entity_.setWert(KEY_VordruckPflichtfeld, vordruckPflichtfeld);
    entity_.setWert(KEY_VordruckPflichtmenge, vordruckPflichtmenge);
}

// The flag alone is not enough: the source-data interface must be there as well, and of the two
// constructors only the one for source metadata takes it.
void MetaDatenartVZApp::pruefeQuelldatenart(const std::string& schluessel) const
{
    if (istQuelldatenart_ && quelldatenartSchnittstelle_ != nullptr)
        return;
    throw std::runtime_error(
        "Der Schlüssel '" + schluessel
        + "' darf nur für Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen werden.");
}

namespace {

// For maps whose values are plain pointers, since the value is returned by copy and a missing key
// becomes nullptr. containerNachPfad_ holds unique_ptr values and therefore needs its own lookup.
template <typename Map>
auto finde(const Map& map, const typename Map::key_type& schluessel) -> typename Map::mapped_type
{
    const auto it = map.find(schluessel);
    return it == map.end() ? nullptr : it->second;
}

} // namespace

const MetaContainer* MetaDatenartVZApp::findeContainerNachPfad(const std::string& pfad) const
{
    const auto it = containerNachPfad_.find(pfad);
    return it == containerNachPfad_.end() ? nullptr : it->second.get();
}

// Accepts a unique name or a path starting with "/", using the combined index that legeFeldAn
// fills.
const MetaFeld* MetaDatenartVZApp::findeFeld(const std::string& name) const
{
    const auto it = feldNachText_.find(name);
    return it == feldNachText_.end() ? nullptr : it->second;
}

const MetaFeld* MetaDatenartVZApp::findeFeldNachName(const std::string& uniqueName) const
{
    return finde(felderNachName_, uniqueName);
}

const MetaFeld* MetaDatenartVZApp::findeFeldNachPfad(const std::string& pfadName) const
{
    return finde(felderNachPfad_, pfadName);
}

const MetaFeld* MetaDatenartVZApp::findeFeldNachNummer(int nummer) const
{
    return finde(felderNachNummer_, nummer);
}

const IMetaRegel* MetaDatenartVZApp::findeRegelNachPfad(const std::string& pfad) const
{
    return finde(regelnNachPfad_, pfad);
}

const IMetaRegel* MetaDatenartVZApp::findeRegelNachName(const std::string& name) const
{
    return finde(regelnNachName_, name);
}

// When field names are declared unique, the name leads to its path and from there to the field;
// otherwise, and for source metadata, pfadNachName_ is empty and the name index answers. An
// unknown name gives null either way.
const MetaFeld* MetaDatenartVZApp::findeFeldEindeutig(const std::string& uniqueName) const
{
    const auto pfad = pfadNachName_.find(uniqueName);
    if (pfad != pfadNachName_.end())
        return findeFeldNachPfad(pfad->second);
    return findeFeldNachName(uniqueName);
}

// The identifier's name is tried as a unique name first and as a path second, so a unique name
// wins if both would match. An unknown field or one without an entity gives an empty string.
std::string MetaDatenartVZApp::getEntitaetsname(const IIdentifier& identifier) const
{
    const MetaFeld* feld = findeFeldNachName(identifier.getName());
    if (feld == nullptr)
        feld = findeFeldNachPfad(identifier.getName());
    if (feld == nullptr)
        return std::string();
    const IMetaContainer* entitaet = feld->getEntitaet();
    return entitaet == nullptr ? std::string() : entitaet->getName();
}

MetaDatenartVZApp::WertZuordnung MetaDatenartVZApp::getWertZuordnung(const std::string&, const std::string&) const
{
    return WertZuordnung();
}

// True when each candidate matches at least one pattern; one pattern may cover several candidates.
// No candidates gives true even without patterns, while candidates without any pattern give false.
bool MetaDatenartVZApp::istTeilmenge(const IdentifierMenge& muster, const IdentifierMenge& kandidaten) const
{
    const IMetaDataValidierung& view = getMetaDataValidierung();
    for (const IdentifierImpl& kandidat : kandidaten) {
        bool gefunden = false;
        for (const IdentifierImpl& m : muster)
            if (m.passtZuMitMeta(kandidat, view)) {
                gefunden = true;
                break;
            }
        if (!gefunden)
            return false;
    }
    return true;
}

// -2 means no USB number and is ignored in the comparison. The values -2, 3, 3 give true, 3, 4
// gives false, and a set with only -2 gives true, but an empty set gives false.
bool MetaDatenartVZApp::hatEinheitlicheUsb(const IdentifierMenge& menge)
{
    if (menge.empty())
        return false;
    int usb = -2;
    for (const IdentifierImpl& identifier : menge) {
        if (identifier.getUsb() == -2)
            continue;
        if (usb != -2 && identifier.getUsb() != usb)
            return false;
        usb = identifier.getUsb();
    }
    return true;
}

IMetaDataValidierung& MetaDatenartVZApp::getMetaDataValidierung() const
{
    // The member is assigned only after the view's constructor has returned, so a call made while
    // the metadata or the view itself is still being built ends here and not in a null
    // dereference.
    if (!metaDataValidierung_)
        throw std::logic_error("Die Metadatensicht ist noch nicht aufgebaut.");
    return *metaDataValidierung_;
}

} // namespace tarvikrules_27_0
