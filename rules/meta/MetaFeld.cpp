/*
 * Describes one field of a data kind and checks, measures and converts its values. Queries are
 * answered from the values stored by the constructor, from the field's format definition or from
 * the owning metadata; getWertParams handles the keys that take parameters and passes the rest to
 * getWert. setzeMaxIndices is a separate step after construction, because it needs the parent
 * containers to be present in the metadata. The field's own checks all run through pruefeWert,
 * while a transformed value is checked by the target field.
 */
#include "rules/meta/MetaFeld.h"

#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/FormatDefinitionArten.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/meta/WertTransformation.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsInformation.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/ValidationLogger.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <unordered_set>

namespace tarvikrules_27_0 {

namespace {

using AppKeys = MetaDatenartVZAppSchluessel;
using RegelStringUtils::beginntMit;

// A static text, so that getIndexText can return a reference when there is no entry.
const std::string& leererText()
{
    static const std::string leer;
    return leer;
}

// Copies the table's array. A count of 0 or less or a null array gives an empty list, which
// getWert reports as not mandatory.
MetaFeld::PflichtListe liste(std::int32_t anzahl, const std::uint32_t* werte)
{
    if (anzahl <= 0 || werte == nullptr)
        return MetaFeld::PflichtListe();
    return MetaFeld::PflichtListe(werte, werte + anzahl);
}

const char* const FALSCHER_TYP_DARSTELLUNG = "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).";

} // namespace

MetaFeld::MetaFeld(const MetaDatenartVZApp& metadaten, const MetaFeldSatz& satz, FormatDefinitionFabrik fabrik)
    : metadaten_(&metadaten), entity_(&MetaFeldSchluessel::schluesselMenge())
{
    const std::string pfadName = satzText(satz.PfadName);
    // A null factory and a factory that returns null for an unknown format kind both leave the
    // pointer empty and end in the same error. Later methods use formatDefinition_ without
    // checking it, so no field may exist without one.
    if (fabrik != nullptr)
        formatDefinition_.reset(fabrik(satz.formatArt, satz.formatBeschreibung));
    if (!formatDefinition_)
        throw std::runtime_error("Unbekannte Formatart " + std::to_string(satz.formatArt) + " für das Feld '" + pfadName
                                 + "'.");

    // The name is the last segment of the path: "/A/B/F" gives "F". A path without a slash is
    // taken whole.
    const std::string::size_type letzter = pfadName.rfind('/');
    entity_.setWert(KEY_Name, letzter == std::string::npos ? pfadName : pfadName.substr(letzter + 1));
    entity_.setWert(KEY_UniqueName, satzText(satz.UniqueName));
    entity_.setWert(KEY_PfadName, pfadName);
    // A reader must cast to exactly the type stored here, so the casts are part of the contract: a
    // long for MaxZeile, an int for Validierung. Changing one breaks its readers at run time, not
    // when compiling.
    entity_.setWert(KEY_MaxZeile, static_cast<long>(satz.MaxZeile));
    entity_.setWert(KEY_Pflichtfeld, liste(satz.anzahlPflichtfeld, satz.Pflichtfeld));
    entity_.setWert(KEY_VordruckPflichtfeld, liste(satz.anzahlVordruckPflichtfeld, satz.VordruckPflichtfeld));
    entity_.setWert(KEY_KZ, parseIndexTexte(satzText(satz.KZ)));
    entity_.setWert(KEY_SB, parseIndexTexte(satzText(satz.SB)));
    entity_.setWert(KEY_Validierung, static_cast<int>(satz.Validierung));
    entity_.setWert(KEY_FormatKennzeichen, satzText(satz.FormatKennzeichen));
    entity_.setWert(KEY_EingefuegtKennzeichen, satzText(satz.EingefuegtKennzeichen));
    entity_.setWert(KEY_Sonderdruck, satzText(satz.Sonderdruck));
    entity_.setWert(KEY_ErsteSeiteFeld, satz.ErsteSeiteFeld);
    entity_.setWert(KEY_VordruckZeilennummer, satzText(satz.VordruckZeilennummer));
    entity_.setWert(KEY_DruckText, satzText(satz.DruckText));
    entity_.setWert(KEY_OberflaechenText, satzText(satz.OberflaechenText));
    entity_.setWert(KEY_GlobalesFeld, satz.GlobalesFeld);
    entity_.setWert(KEY_NutzdatenFeld, satz.NutzdatenFeld);
}

MetaFeld::~MetaFeld() = default;

void MetaFeld::setzeMaxIndices()
{
    const std::string& pfad = getText(KEY_PfadName);
    MaxIndicesListe maxIndices;
    // The search starts at 1 to pass over the leading slash, so "/A/B/F" visits "/A" and "/A/B"
    // but not the field itself. A container without a MaxIndex adds no position. If "/A" has 3,
    // "/A/B" has none and MaxZeile is 5, the list is 3, 5.
    for (std::string::size_type pos = pfad.find('/', 1); pos != std::string::npos; pos = pfad.find('/', pos + 1)) {
        const std::string praefix = pfad.substr(0, pos);
        const MetaContainer* container = metadaten_->findeContainerNachPfad(praefix);
        if (container == nullptr)
            throw std::runtime_error("Der Container '" + praefix + "' des Feldes '" + pfad + "' ist nicht definiert.");
        const boost::any& maxIndex = container->getWert(MetaContainerSchluessel::KEY_MaxIndex);
        if (!maxIndex.empty())
            maxIndices.push_back(boost::any_cast<long>(maxIndex));
    }
    // The line maximum is added in every case, so the list has at least one entry and the line is
    // its last position.
    maxIndices.push_back(boost::any_cast<long>(entity_.getWert(KEY_MaxZeile)));
    entity_.setWert(KEY_MaxIndices, maxIndices);
}

const std::set<std::string>& MetaFeld::getSchluessel() const
{
    return entity_.getSchluessel();
}

const std::string& MetaFeld::getName() const
{
    return getText(KEY_Name);
}

const std::string& MetaFeld::getText(const std::string& schluessel) const
{
    // Raises boost::bad_any_cast when the key holds no text. The reference leads into the store
    // and stays valid until that key is set again.
    return boost::any_cast<const std::string&>(entity_.getWert(schluessel));
}

const MetaFeld::PflichtListe& MetaFeld::getListe(const std::string& schluessel) const
{
    return boost::any_cast<const PflichtListe&>(entity_.getWert(schluessel));
}

std::string MetaFeld::getFeldtyp() const
{
    // A format definition without a type text gives an empty string, which matches none of the
    // type comparisons in this class.
    const std::string* typ = boost::any_cast<std::string>(&formatDefinition_->getWert(KEY_Feldtyp));
    return typ == nullptr ? std::string() : *typ;
}

char MetaFeld::getDezimalTrenner() const
{
    return boost::any_cast<char>(getWert(KEY_DezimalTrenner));
}

const boost::any& MetaFeld::getWert(const std::string& schluessel) const
{
    // The separator belongs to the whole data kind and is read from the metadata on each query
    // rather than stored with the field.
    if (schluessel == KEY_DezimalTrenner)
        return metadaten_->getWert(AppKeys::KEY_Dezimaltrenner);
    if (schluessel == KEY_Pflichtfeld || schluessel == KEY_VordruckPflichtfeld) {
        const PflichtListe& werte = getListe(schluessel);
        // The stored list is reduced to a bool that says whether it contains 0: {0} gives true,
        // {1, 2} gives false. Callers needing the numbers use getPflichtfeldListe or
        // getVordruckPflichtfeldListe. Both keys share pflichtWert_, so a returned reference shows
        // this answer only until one of the two keys is queried again.
        pflichtWert_ = std::find(werte.begin(), werte.end(), 0u) != werte.end();
        return pflichtWert_;
    }
    if (!istFormatSchluessel(schluessel))
        return entity_.getWert(schluessel);
    if (schluessel == KEY_MinLaenge || schluessel == KEY_MaxLaenge)
        return laengeAusFormat(schluessel);
    return formatDefinition_->getWert(schluessel);
}

const boost::any& MetaFeld::laengeAusFormat(const std::string& schluessel) const
{
    const bool min = schluessel == KEY_MinLaenge;
    const std::string typ = getFeldtyp();
    if (typ == "Enumeration") {
        const boost::any& werteWert = getWert(KEY_EnumerationWerte);
        // An enumeration without values has length 0.
        int laenge = 0;
        if (!werteWert.empty()) {
            const TextListe& werte = boost::any_cast<const TextListe&>(werteWert);
            if (!werte.empty()) {
                // Starting with the first value keeps the minimum from sticking at 0. For "A" and
                // "ABC" the minimum is 1 and the maximum 3. size() counts bytes, so a character
                // stored in several bytes counts more than once.
                laenge = static_cast<int>(werte.front().size());
                for (const std::string& wert : werte)
                    laenge = min ? std::min(laenge, static_cast<int>(wert.size()))
                                 : std::max(laenge, static_cast<int>(wert.size()));
            }
        }
        // Minimum and maximum have separate members, so references to both can be held at the same
        // time.
        boost::any& cache = min ? minLaengeEnumeration_ : maxLaengeEnumeration_;
        cache = laenge;
        return cache;
    }
    if (typ == "String") {
        if (const auto* textFormat = dynamic_cast<const IFormatDefinitionText*>(formatDefinition_.get())) {
            boost::any& cache = min ? minLaengeText_ : maxLaengeText_;
            // Converted to int because readers of the lengths, such as berechneLaenge, cast to
            // int.
            cache = static_cast<int>(min ? textFormat->getMinLaenge() : textFormat->getMaxLaenge());
            return cache;
        }
    }
    // Reached by the remaining types and by a "String" whose definition does not offer the text
    // interface; the definition then answers the key itself.
    return formatDefinition_->getWert(schluessel);
}

const std::string& MetaFeld::getKZ(unsigned int index1, unsigned int index2) const
{
    return getIndexText(KEY_KZ, index1, index2);
}

const std::string& MetaFeld::getSB(unsigned int index1, unsigned int index2) const
{
    return getIndexText(KEY_SB, index1, index2);
}

const std::string& MetaFeld::getIndexText(const std::string& schluessel, unsigned int index1, unsigned int index2) const
{
    if (const MetaContainer* container = getEntitaetsContainer()) {
        const boost::any& maxIndexWert = container->getWert(MetaContainerSchluessel::KEY_MaxIndex);
        if (!maxIndexWert.empty()) {
            const long maxIndex = boost::any_cast<long>(maxIndexWert);
            // In an entity whose flag is set, all repetitions within MaxIndex share the texts of
            // the first one. With MaxIndex 4 an index1 of 3 is looked up as 1, while 5 stays 5 and
            // finds only an entry made for 5. Without the flag each index is looked up as given.
            if (index1 >= 1 && static_cast<unsigned long>(index1) <= static_cast<unsigned long>(maxIndex)
                && container->getFlag() != 0)
                index1 = 1;
        }
    }
    const IndexTexte& texte = boost::any_cast<const IndexTexte&>(entity_.getWert(schluessel));
    const auto it = texte.find(std::make_pair(index1, index2));
    // A pair without an entry gives the empty text, not an error.
    return it == texte.end() ? leererText() : it->second;
}

const MetaContainer* MetaFeld::getEntitaetsContainer() const
{
    const std::string& pfad = getText(KEY_PfadName);
    if (pfad.empty())
        return nullptr;
    // Cuts the path after its first segment: "/A/B/F" gives "/A", the outermost container. The
    // result is null when the metadata has no container there.
    return metadaten_->findeContainerNachPfad(pfad.substr(0, pfad.find('/', 1)));
}

const IMetaContainer* MetaFeld::getEntitaet() const
{
    return getEntitaetsContainer();
}

// Reads entries separated by semicolons, each made of two numbers and a text: "1,1,10;1,2,11" maps
// (1, 1) to "10" and (1, 2) to "11". If a pair occurs twice, the later entry wins.
MetaFeld::IndexTexte MetaFeld::parseIndexTexte(const std::string& text)
{
    IndexTexte texte;
    std::vector<std::string> eintraege;
    RegelStringUtils::teile(text, ';', eintraege);
    for (const std::string& eintrag : eintraege) {
        std::vector<std::string> teile;
        RegelStringUtils::teile(eintrag, ',', teile);
        // An entry with fewer or more than three parts is skipped, so a text that itself contains
        // a comma cannot be expressed.
        if (teile.size() != 3)
            continue;
        try {
            const auto paar = std::make_pair(boost::lexical_cast<std::uint32_t>(teile[0]),
                                             boost::lexical_cast<std::uint32_t>(teile[1]));
            texte[paar] = teile[2];
        } catch (const boost::bad_lexical_cast&) {
            // A malformed entry is skipped.
        }
    }
    return texte;
}

bool MetaFeld::istFormatSchluessel(const std::string& schluessel)
{
    // These keys are answered by the format definition. A new format key must be entered here, or
    // getWert looks for it in entity_ instead.
    static const std::unordered_set<std::string> formatSchluessel
        = {KEY_MinLaenge,        KEY_MaxLaenge,           KEY_Feldtyp,
           KEY_Muster,           KEY_Fehlertext,          KEY_Zeilenumbruch,
           KEY_Nachkommastellen, KEY_MaxNachkommastellen, KEY_Vorzeichen,
           KEY_Vorkommastellen,  KEY_NullErlaubt,         KEY_FuehrendeNullen,
           KEY_Format,           KEY_Zusatzpruefung,      KEY_WertWahr,
           KEY_WertFalsch,       KEY_EnumerationWerte,    KEY_EnumerationOberflaechenwerte,
           KEY_TeilBekanntArt};
    return formatSchluessel.count(schluessel) != 0;
}

bool MetaFeld::brauchtDefdaten(const std::string& typName)
{
    // Values of these types can only be checked with the IDefdatenSteuernummer data. Without it
    // validiere reports them as unchecked, and istGueltigFuer accepts them.
    return typName == "Steuernummer" || typName == "Laenderkuerzel" || typName == "Bundesfinanzamtsnummer"
           || typName == "Bundessteuernummer";
}

MetaFeld::PflichtListe MetaFeld::getPflichtfeldListe() const
{
    return getListe(KEY_Pflichtfeld);
}

MetaFeld::PflichtListe MetaFeld::getVordruckPflichtfeldListe() const
{
    return getListe(KEY_VordruckPflichtfeld);
}

int MetaFeld::getVZJahr() const
{
    const boost::any& vz = metadaten_->getWert(AppKeys::KEY_VZ);
    // Metadata without an assessment year use 2000, so that display settings can be created all
    // the same.
    if (vz.empty())
        return 2000;
    return RegelStringUtils::zuInt(boost::any_cast<const std::string&>(vz));
}

std::unique_ptr<DarstellungsEinstellungen> MetaFeld::erzeugeDarstellungsEinstellungen(
    const DarstellungsInformation* info) const
{
    return std::make_unique<DarstellungsEinstellungen>(getDezimalTrenner(), info ? *info : DarstellungsInformation(),
                                                       getVZJahr());
}

boost::any MetaFeld::getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const
{
    if (schluessel == KEY_WertZuordnung) {
        if (parameter.empty())
            throw std::runtime_error("Anzahl der Parameter muss 1 sein");
        return metadaten_->getWertZuordnung(getText(KEY_PfadName), boost::any_cast<std::string>(parameter[0]));
    }
    // The same key has two meanings: with parameters it runs the check, while getWert returns the
    // number stored from the field record.
    if (schluessel == KEY_Validierung)
        return validiere(parameter);
    if (schluessel == KEY_WertTransformation)
        return transformiere(parameter);
    if (schluessel == KEY_MaxLaenge || schluessel == KEY_MinLaenge)
        return laengeMitParametern(schluessel, parameter);
    return getWert(schluessel);
}

boost::any MetaFeld::laengeMitParametern(const std::string& schluessel, const std::vector<boost::any>& parameter) const
{
    if (parameter.size() > 1)
        throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
    const std::string typ = getFeldtyp();
    // Only date types and the types "Ja" and "JaNein" have lengths that depend on the display
    // settings. For other types a parameter is accepted but has no influence.
    if (parameter.size() == 1 && (beginntMit(typ, "Datum") || beginntMit(typ, "Ja"))) {
        try {
            return berechneLaenge(boost::any_cast<const DarstellungsInformation&>(parameter[0]), schluessel);
        } catch (const boost::bad_any_cast&) {
            // The try block covers the computation as well, so a format value of an unexpected
            // type ends in this message too.
            throw std::runtime_error(FALSCHER_TYP_DARSTELLUNG);
        }
    }
    return getWert(schluessel);
}

int MetaFeld::berechneLaenge(const DarstellungsInformation& info, const std::string& schluessel) const
{
    const bool max = schluessel == KEY_MaxLaenge;
    const DarstellungsEinstellungen einstellungen(getDezimalTrenner(), info, getVZJahr());
    const std::string typ = getFeldtyp();
    if (typ == "Ja") {
        // The text "null" means that the display settings specify nothing. A specified text has
        // one fixed length, which serves as minimum and maximum alike; otherwise the length of the
        // format definition applies.
        if (einstellungen.getWertWahr() != "null")
            return static_cast<int>(einstellungen.getWertWahr().size());
        return boost::any_cast<int>(getWert(schluessel));
    }
    if (typ == "JaNein") {
        // Each of the two texts falls back to the format definition on its own, so one may come
        // from the display settings and the other from the definition. With "ja" and "nein" the
        // minimum is 2 and the maximum 4.
        const auto laenge = [&](const std::string& gesetzt, const std::string& schluesselFeld) {
            return static_cast<int>(gesetzt != "null"
                                        ? gesetzt.size()
                                        : boost::any_cast<const std::string&>(getWert(schluesselFeld)).size());
        };
        const int wahr = laenge(einstellungen.getWertWahr(), KEY_WertWahr);
        const int falsch = laenge(einstellungen.getWertFalsch(), KEY_WertFalsch);
        return max ? std::max(wahr, falsch) : std::min(wahr, falsch);
    }
    // The remaining types begin with "Datum" or "Ja"; one whose definition offers no date
    // interface cannot be measured and is refused.
    const auto* datum = dynamic_cast<const IFormatDefinitionDatum*>(formatDefinition_.get());
    if (datum == nullptr)
        throw std::runtime_error(FALSCHER_TYP_DARSTELLUNG);
    const std::string format = datum->getFormat();
    if (typ == "DatumBereich") {
        const std::string trenner = datum->getTrenner();
        return static_cast<int>(max ? einstellungen.laengeDatumBereich(format, trenner)
                                    : einstellungen.laengeDatumBereichsformat(format, trenner));
    }
    return static_cast<int>(max ? einstellungen.laengeDatum(format) : einstellungen.laengeDatumsformat(format));
}

int MetaFeld::pruefeWert(const std::string& wert, const IIdentifier& feld,
                         const DarstellungsEinstellungen& einstellungen, const IDefdatenSteuernummer* defdaten,
                         std::string* ersterFehler) const
{
    const IMetaDataValidierung& view = metadaten_->getMetaDataValidierung();
    // Logger, data and result exist for this one check, so its messages do not mix with those of a
    // running validation.
    LoggerImpl stumm;
    ValidationLogger logger(&stumm);
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    const FormatpruefungKontext kontext(wert, feld, ergebnis, false, einstellungen, defdaten, logger, daten,
                                        view.istQuelldatenart());
    const int antwort = formatDefinition_->pruefe(kontext, view);
    // Only the answer 1 means invalid; other answers are passed on unchanged. ersterFehler is
    // written in this case alone, so the caller must hand over an empty string if it reads
    // emptiness as valid.
    if (antwort == 1 && ersterFehler != nullptr) {
        // A definition that reports nothing still must not pass as valid.
        *ersterFehler = ergebnis.getEintraege().empty()
                            ? "Der Wert '" + wert + "' ist für das Feld '" + getText(KEY_PfadName) + "' nicht gültig."
                            : ergebnis.getEintraege().front().text;
    }
    return antwort;
}

boost::any MetaFeld::validiere(const std::vector<boost::any>& parameter) const
{
    if (parameter.empty())
        throw std::runtime_error("Unerwarteter Fehler beim Aufruf des internen Schlüssels MetaFeld::KEY_Validierung.");
    // The second parameter is optional, but if present it must hold exactly this pointer type,
    // otherwise boost::bad_any_cast is raised. A null pointer counts as absent.
    const IDefdatenSteuernummer* defdaten
        = parameter.size() >= 2 ? boost::any_cast<const IDefdatenSteuernummer*>(parameter[1]) : nullptr;
    const std::string wert = boost::any_cast<std::string>(parameter[0]);
    // Without the required data the value is neither accepted nor refused: the answer is
    // VALID_TYPE_UNGEPRUEFT instead of true.
    if (defdaten == nullptr && brauchtDefdaten(getFeldtyp()))
        return VALID_TYPE_UNGEPRUEFT;

    const std::string& pfadName = getText(KEY_PfadName);
    // The query carries no position, so the value is checked as if it stood at indices 1, 1 of USB
    // 1.
    const IdentifierImpl feld(pfadName, std::vector<int>{1, 1}, 1);
    const DarstellungsEinstellungen einstellungen(getDezimalTrenner(), DarstellungsInformation(), getVZJahr());
    // No error text is requested, since the exception gives its own message with value and path.
    if (pruefeWert(wert, feld, einstellungen, defdaten, nullptr) == 1)
        throw std::runtime_error("Der Wert '" + wert + "' ist für das Feld '" + pfadName + "' nicht gültig.");
    return true;
}

// Returns an empty string for a value that is not refused, else the first error. Unlike validiere
// it does not step aside when defdaten is null but leaves that case to the format definition.
std::string MetaFeld::validiereWert(const std::string& wert, const DarstellungsEinstellungen& einstellungen,
                                    const IDefdatenSteuernummer* defdaten) const
{
    const IdentifierImpl feld(getName(), 1, 1, -2);
    std::string fehler;
    pruefeWert(wert, feld, einstellungen, defdaten, &fehler);
    return fehler;
}

boost::any MetaFeld::transformiere(const std::vector<boost::any>& parameter) const
{
    try {
        // The parameters are, in order, value, target field, conversion kind, constant and the
        // flag negativAufNull. The target must be stored as const IMetaFeld*; at() makes a list
        // that is too short raise std::out_of_range.
        const auto* ziel = boost::any_cast<const IMetaFeld*>(parameter.at(1));
        // A null target counts as a malformed parameter list.
        if (ziel == nullptr)
            throw std::invalid_argument("kein Zielfeld");
        return transformiereVon(boost::any_cast<std::string>(parameter.at(0)), *ziel,
                                boost::any_cast<std::string>(parameter.at(2)),
                                boost::any_cast<std::string>(parameter.at(3)), boost::any_cast<bool>(parameter.at(4)));
    } catch (const std::runtime_error&) {
        // Errors from transformiereVon already name the value and the fields and pass unchanged.
        // Missing or wrongly typed parameters raise other exception types and get the general
        // message below.
        throw;
    } catch (const std::exception&) {
        throw std::runtime_error("Der zweite Parameter muss drei Referencen in der Reihenfolge [String, IMetaFeld, "
                                 "KonvertierungsInformation] beinhalten.");
    }
}

std::string MetaFeld::transformiereVon(const std::string& wert, const IMetaFeld& ziel, const std::string& artText,
                                       const std::string& konstante, bool negativAufNull) const
{
    // The type of the source field, not that of the target, selects the transformation.
    const WertTransformation& transformation = WertTransformation::getInstanz(getFeldtyp());
    // Read before the try block, so an unreadable conversion kind is not reported as a value that
    // cannot be transformed.
    const Konvertierungsart art = WertTransformation::parseKonvertierungsart(artText);
    const std::string& zielPfad = boost::any_cast<const std::string&>(ziel.getWert(KEY_PfadName));
    std::string ergebnis;
    try {
        ergebnis = transformation.transformiereWert(wert, KonvertierungsInformation(art, konstante, negativAufNull),
                                                    this, &ziel);
    } catch (const std::exception&) {
        throw std::runtime_error("Der Wert '" + wert + "' kann nicht vom Quellfeld '" + getText(KEY_PfadName)
                                 + "' ins Zielfeld '" + zielPfad + "' transformiert werden.");
    }
    // An empty result is refused without asking the target, even if the target's format would
    // allow it.
    if (ergebnis.empty() || !istGueltigFuer(ergebnis, ziel))
        throw std::runtime_error("Der Wert '" + ergebnis + "' ist für das Zielfeld '" + zielPfad + "' nicht gültig.");
    return ergebnis;
}

bool MetaFeld::istGueltigFuer(const std::string& wert, const IMetaFeld& ziel) const
{
    // This looks at the type of the source field. No tax number data is passed on here, so nothing
    // could be checked for these types and the value is accepted.
    if (brauchtDefdaten(getFeldtyp()))
        return true;
    try {
        // Only the exception counts, the returned value is ignored. A target that answers
        // VALID_TYPE_UNGEPRUEFT therefore passes as valid.
        ziel.getWertParams(KEY_Validierung, std::vector<boost::any>{boost::any(wert)});
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

std::string MetaFeld::convert(const std::string& wert, const DarstellungsInformation* darstellung, bool nachDarstellung,
                              const IDefdatenSteuernummer* defdaten) const
{
    const std::unique_ptr<DarstellungsEinstellungen> einstellungen = erzeugeDarstellungsEinstellungen(darstellung);
    // Line ends are unified first, so that check, conversion and error text all see one character
    // per line break.
    const std::string w = RegelStringUtils::ersetzeAlle(wert, "\r\n", "\n");
    std::string konvertiert;
    std::string fehler;
    if (nachDarstellung) {
        // Towards the display form the input is still in the standard form, so it is checked with
        // default settings; the given settings apply only to the conversion. In the other
        // direction the input is already in display form and is checked with the given settings.
        fehler = validiereWert(w, *erzeugeDarstellungsEinstellungen(nullptr), defdaten);
    } else {
        // A tax number is converted before its check, so an error of the conversion comes first.
        // The result is kept and returned at the end, which spares a second conversion.
        if (getFeldtyp() == "Steuernummer")
            konvertiert = formatDefinition_->konvertiere(w, *einstellungen, false, defdaten);
        fehler = validiereWert(w, *einstellungen, defdaten);
    }
    if (!fehler.empty())
        throw FormalUngueltigException("Der Wert '" + w
                                       + "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + fehler);
    // An empty string means that no early conversion took place or that it yielded nothing; in
    // both cases the conversion runs here, after the check has passed.
    return konvertiert.empty() ? formatDefinition_->konvertiere(w, *einstellungen, nachDarstellung, defdaten)
                               : konvertiert;
}

} // namespace tarvikrules_27_0
