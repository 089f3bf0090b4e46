#include "rules/meta/MetaSchluessel.h"

#include "rules/meta/MetaEntity.h"

namespace tarvikrules_27_0 {

namespace {

const char* const tabelleDatenartVZApp[] = {"Datenart",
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

const char* const tabelleContainer[] = {"Name",     "PfadName", "ContainerListe", "RegelListe", "FelderListe",
                                        "MaxIndex", "MaxUSB",   "USBIndexFeld",   nullptr};

const char* const tabelleFeld[] = {"Name",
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

const char* const tabelleRegel[]
    = {"Container",    "Name",      "PfadName",      "Fehlercode", "Fehlertext", "Regelart",
       "RefVordrucke", "RefFelder", "RefIdentifier", "Fehlerfeld", nullptr};

const char* const tabelleZuordnung[]
    = {"Quelleinheit", "Zieleinheit", "BenutzerEntscheidet", "GruppenIDFuerNaechsteFreie", nullptr};

std::set<std::string> baueMenge(const char* const* tabelle)
{
    std::set<std::string> menge;
    MetaEntity::registriereSchluessel(menge, tabelle);
    return menge;
}

} // namespace

const std::set<std::string>& MetaDatenartVZAppSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(tabelleDatenartVZApp);
    return menge;
}

const std::set<std::string>& MetaContainerSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(tabelleContainer);
    return menge;
}

const std::set<std::string>& MetaFeldSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(tabelleFeld);
    return menge;
}

const std::set<std::string>& MetaRegelSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(tabelleRegel);
    return menge;
}

const std::set<std::string>& MetaZuordnungSchluessel::schluesselMenge()
{
    static const std::set<std::string> menge = baueMenge(tabelleZuordnung);
    return menge;
}

} // namespace tarvikrules_27_0
