/*
 * Holds the key texts of the five meta classes as constant tables and turns each into a set that
 * is shared for the rest of the program. A call of schluesselMenge() runs baueMenge on its table
 * the first time and afterwards hands out the same set. The tables repeat the texts of the KEY_
 * constants in the header as literals, so building a set does not depend on those strings being
 * initialised already. Constant and table entry must therefore be changed together.
 */
#include "rules/meta/MetaSchluessel.h"

#include "rules/meta/MetaEntity.h"

namespace tarvikrules_27_0 {

namespace {

// Has 44 entries before the closing null. The order has no effect, because the texts end up in a
// sorted set. KEY_MetaFeldUnique is left out on purpose of its role: it is answered only with a
// parameter and is no stored value's key.
const char* const TABELLE_DATENART_VZAPP[] = {"Datenart",
                                              "LangName",
                                              "VZ",
                                              "AppVersion",
                                              "VZFuerDatumsErgaenzung",
                                              "Anwendung",
                                              "Version",
                                              "XAVersion",
                                              "BranchUrsprung",
                                              "Dezimaltrenner",
                                              "Felder",
                                              "FeldMap",
                                              "VZbasiert",
                                              "MetaContainer",
                                              "ContainerListe",
                                              "ApplikationsBedingungen",
                                              "MetaFeld",
                                              "MetaRegel",
                                              "MaxAnzahlUSB",
                                              "XAServletname",
                                              "XAHostname",
                                              "Feldnamen_Eindeutig",
                                              "MitOberflaeche",
                                              "Teilgenerierung",
                                              "AdditivPflichtfeld",
                                              "AdditivPflichtmenge",
                                              "VordruckPflichtfeld",
                                              "VordruckPflichtmenge",
                                              "Pflichtfeld",
                                              "PflichtFelder",
                                              "Pflichtmenge",
                                              "PflichtmengenPruefung",
                                              "Jahressteuer",
                                              "UseUsbIndexFelder",
                                              "UsbIndexFelderNamen",
                                              "ZuordnungReferenzierteQuellfelder",
                                              "QuellDatenarten",
                                              "ZielDatenart",
                                              "ZuordnungEinfuelldaten",
                                              "ZuordnungBenoetigteZielFelder",
                                              "EinfuelldatenAusVorjahr",
                                              "DatenuebernahmeInnerhalbVonVZ",
                                              "XMLReader",
                                              "XMLWriter",
                                              nullptr};

// "ContainerListe" also occurs in the table of the data kind; the sets are separate, so the same
// text may stand in several tables.
const char* const TABELLE_CONTAINER[] = {"Name",     "PfadName", "ContainerListe", "RegelListe", "FelderListe",
                                         "MaxIndex", "MaxUSB",   "USBIndexFeld",   nullptr};

// Has 41 entries before the closing null. Comparison is by exact letters: "DezimalTrenner" here
// and "Dezimaltrenner" of the data kind are two different keys. The parameter keys
// "WertTransformation" and "Zusatzpruefung" are not listed.
const char* const TABELLE_FELD[] = {"Name",
                                    "PfadName",
                                    "MaxZeile",
                                    "MaxLaenge",
                                    "MinLaenge",
                                    "Feldtyp",
                                    "Muster",
                                    "Fehlertext",
                                    "Zeilenumbruch",
                                    "Vorzeichen",
                                    "Nachkommastellen",
                                    "MaxNachkommastellen",
                                    "Vorkommastellen",
                                    "NullErlaubt",
                                    "FuehrendeNullen",
                                    "Format",
                                    "KZ",
                                    "SB",
                                    "WertWahr",
                                    "WertFalsch",
                                    "EnumerationWerte",
                                    "DezimalTrenner",
                                    "FormatKennzeichen",
                                    "UniqueName",
                                    "Sonderdruck",
                                    "EingefuegtKennzeichen",
                                    "ErsteSeiteFeld",
                                    "Pflichtfeld",
                                    "VordruckPflichtfeld",
                                    "EnumerationFreitextBezeichnung",
                                    "VordruckZeilennummer",
                                    "MaxIndices",
                                    "EnumerationOberflaechenwerte",
                                    "DruckText",
                                    "OberflaechenText",
                                    "TeilBekanntArt",
                                    "InterneNr",
                                    "Validierung",
                                    "WertZuordnung",
                                    "GlobalesFeld",
                                    "NutzdatenFeld",
                                    nullptr};

// Being listed gives a key no value. The constructor of MetaRegel sets seven of these ten; it
// stores nothing under "Container", "RefVordrucke" and "RefIdentifier".
// "ReferenzierteFeldIdentifier" is not listed, since MetaRegel::getWertParams answers it before it
// turns to the entity.
const char* const TABELLE_REGEL[]
    = {"Container",    "Name",      "PfadName",      "Fehlercode", "Fehlertext", "Regelart",
       "RefVordrucke", "RefFelder", "RefIdentifier", "Fehlerfeld", nullptr};

const char* const TABELLE_ZUORDNUNG[]
    = {"Quelleinheit", "Zieleinheit", "BenutzerEntscheidet", "GruppenIDFuerNaechsteFreie", nullptr};

// Only a pointer to the first entry is handed on, without a length, so the null at the end of a
// table is its sole end mark. A text entered twice would appear once in the set.
std::set<std::string> baueMenge(const char* const* tabelle)
{
    std::set<std::string> menge;
    MetaEntity::registriereSchluessel(menge, tabelle);
    return menge;
}

} // namespace

// The local static is built at the first call, and the language lets one thread build it while
// others wait. If building throws, the next call tries again. The set does not move afterwards, so
// its address may be kept.
const std::set<std::string>& MetaDatenartVZAppSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(TABELLE_DATENART_VZAPP);
    return menge;
}

const std::set<std::string>& MetaContainerSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(TABELLE_CONTAINER);
    return menge;
}

const std::set<std::string>& MetaFeldSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(TABELLE_FELD);
    return menge;
}

// MetaRegel hands the address of this set to its entity_ at construction, so the result must stay
// a reference to a lasting object and not become a temporary.
const std::set<std::string>& MetaRegelSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(TABELLE_REGEL);
    return menge;
}

const std::set<std::string>& MetaZuordnungSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(TABELLE_ZUORDNUNG);
    return menge;
}

} // namespace tarvikrules_27_0
