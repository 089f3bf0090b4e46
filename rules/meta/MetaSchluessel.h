/*
 * Gives callers compile-checked names for the text keys under which the meta classes hand out
 * their values, and one set per class of the keys it knows. A caller passes a KEY_ constant to
 * getWert or getWertParams and casts the boost::any it gets to the type that belongs to the key.
 * The constants are the callers' side and the sets the entity's side; they meet only through equal
 * text. A new key therefore needs its constant here, its entry in the matching table of the source
 * file and a new count in the struct's comment.
 */
#pragma once

#include <set>
#include <string>

namespace tarvikrules_27_0 {

// Key constants and fixed key sets of the five meta classes. A meta class derives from its struct to
// carry the constants (MetaFeld::KEY_Name) and hands schluesselMenge() to its embedded MetaEntity.
// The constants are inline so that static data of other translation units may use them safely.

// Keys of the metadata of a data kind (44).
struct MetaDatenartVZAppSchluessel {
    // The text must equal the table entry letter for letter. A slip in either place still compiles
    // and shows only when the key is looked up.
    inline static const std::string KEY_Datenart{"Datenart"};
    inline static const std::string KEY_LangName{"LangName"};
    inline static const std::string KEY_VZ{"VZ"};
    inline static const std::string KEY_AppVersion{"AppVersion"};
    inline static const std::string KEY_VZFuerDatumsErgaenzung{"VZFuerDatumsErgaenzung"};
    inline static const std::string KEY_Anwendung{"Anwendung"};
    inline static const std::string KEY_Version{"Version"};
    inline static const std::string KEY_XAVersion{"XAVersion"};
    inline static const std::string KEY_BranchUrsprung{"BranchUrsprung"};
    // Small "t", unlike the field's KEY_DezimalTrenner. The two texts differ, so one cannot stand
    // in for the other.
    inline static const std::string KEY_Dezimaltrenner{"Dezimaltrenner"};
    inline static const std::string KEY_Felder{"Felder"};
    inline static const std::string KEY_FeldMap{"FeldMap"};
    inline static const std::string KEY_VZbasiert{"VZbasiert"};
    inline static const std::string KEY_MetaContainer{"MetaContainer"};
    inline static const std::string KEY_ContainerListe{"ContainerListe"};
    inline static const std::string KEY_ApplikationsBedingungen{"ApplikationsBedingungen"};
    // Used with a parameter: MetaRegel passes a list holding just the error field's name to
    // getWertParams and expects a const IMetaFeld*, null if there is no such field. The related
    // KEY_MetaFeldUnique is the one constant whose name and text differ; its text is
    // "MetaFeldEindeutig".
    inline static const std::string KEY_MetaFeld{"MetaFeld"};
    inline static const std::string KEY_MetaRegel{"MetaRegel"};
    inline static const std::string KEY_MaxAnzahlUSB{"MaxAnzahlUSB"};
    inline static const std::string KEY_XAServletname{"XAServletname"};
    inline static const std::string KEY_XAHostname{"XAHostname"};
    inline static const std::string KEY_Feldnamen_Eindeutig{"Feldnamen_Eindeutig"};
    inline static const std::string KEY_MitOberflaeche{"MitOberflaeche"};
    inline static const std::string KEY_Teilgenerierung{"Teilgenerierung"};
    inline static const std::string KEY_AdditivPflichtfeld{"AdditivPflichtfeld"};
    inline static const std::string KEY_AdditivPflichtmenge{"AdditivPflichtmenge"};
    inline static const std::string KEY_VordruckPflichtfeld{"VordruckPflichtfeld"};
    inline static const std::string KEY_VordruckPflichtmenge{"VordruckPflichtmenge"};
    inline static const std::string KEY_Pflichtfeld{"Pflichtfeld"};
    // Differs from KEY_Pflichtfeld by the capital "F" as well as the ending; both are in the set
    // as separate keys.
    inline static const std::string KEY_PflichtFelder{"PflichtFelder"};
    inline static const std::string KEY_Pflichtmenge{"Pflichtmenge"};
    inline static const std::string KEY_PflichtmengenPruefung{"PflichtmengenPruefung"};
    inline static const std::string KEY_Jahressteuer{"Jahressteuer"};
    inline static const std::string KEY_UseUsbIndexFelder{"UseUsbIndexFelder"};
    inline static const std::string KEY_UsbIndexFelderNamen{"UsbIndexFelderNamen"};
    inline static const std::string KEY_ZuordnungReferenzierteQuellfelder{"ZuordnungReferenzierteQuellfelder"};
    inline static const std::string KEY_QuellDatenarten{"QuellDatenarten"};
    inline static const std::string KEY_ZielDatenart{"ZielDatenart"};
    inline static const std::string KEY_ZuordnungEinfuelldaten{"ZuordnungEinfuelldaten"};
    inline static const std::string KEY_ZuordnungBenoetigteZielFelder{"ZuordnungBenoetigteZielFelder"};
    inline static const std::string KEY_EinfuelldatenAusVorjahr{"EinfuelldatenAusVorjahr"};
    inline static const std::string KEY_DatenuebernahmeInnerhalbVonVZ{"DatenuebernahmeInnerhalbVonVZ"};
    inline static const std::string KEY_XMLReader{"XMLReader"};
    inline static const std::string KEY_XMLWriter{"XMLWriter"};
    // Not in the key set: answered only with a parameter.
    inline static const std::string KEY_MetaFeldUnique{"MetaFeldEindeutig"};

    // The allowed keys, filled once on first use.
    static const std::set<std::string>& schluesselMenge();
};

// Keys of the container (8).
struct MetaContainerSchluessel {
    // Container, field and rule each have their own KEY_Name and KEY_PfadName with equal texts. A
    // class that derived from two of these structs would find the plain names ambiguous, so code
    // outside the owning class names the struct, as in MetaFeldSchluessel::KEY_PfadName.
    inline static const std::string KEY_Name{"Name"};
    inline static const std::string KEY_PfadName{"PfadName"};
    inline static const std::string KEY_ContainerListe{"ContainerListe"};
    inline static const std::string KEY_RegelListe{"RegelListe"};
    inline static const std::string KEY_FelderListe{"FelderListe"};
    // The limits in the container record mark "none" differently: MaxIndex with 0, MaxUSB with -1.
    inline static const std::string KEY_MaxIndex{"MaxIndex"};
    inline static const std::string KEY_MaxUSB{"MaxUSB"};
    inline static const std::string KEY_USBIndexFeld{"USBIndexFeld"};

    // The allowed keys, filled once on first use.
    static const std::set<std::string>& schluesselMenge();
};

// Keys of the field (41).
struct MetaFeldSchluessel {
    inline static const std::string KEY_Name{"Name"};
    // MetaRegel relies on this value being a std::string. It takes the path as the name of each
    // reference identifier, and later compares the error field's path with the name of the
    // occurrence it is given. Another value type would raise boost::bad_any_cast in the first case
    // and std::runtime_error in the second.
    inline static const std::string KEY_PfadName{"PfadName"};
    inline static const std::string KEY_MaxZeile{"MaxZeile"};
    inline static const std::string KEY_MaxLaenge{"MaxLaenge"};
    inline static const std::string KEY_MinLaenge{"MinLaenge"};
    inline static const std::string KEY_Feldtyp{"Feldtyp"};
    inline static const std::string KEY_Muster{"Muster"};
    // The rule has a key with the same text. Which of the two is meant depends on the object
    // asked, not on the constant.
    inline static const std::string KEY_Fehlertext{"Fehlertext"};
    inline static const std::string KEY_Zeilenumbruch{"Zeilenumbruch"};
    inline static const std::string KEY_Vorzeichen{"Vorzeichen"};
    inline static const std::string KEY_Nachkommastellen{"Nachkommastellen"};
    inline static const std::string KEY_MaxNachkommastellen{"MaxNachkommastellen"};
    inline static const std::string KEY_Vorkommastellen{"Vorkommastellen"};
    inline static const std::string KEY_NullErlaubt{"NullErlaubt"};
    inline static const std::string KEY_FuehrendeNullen{"FuehrendeNullen"};
    inline static const std::string KEY_Format{"Format"};
    inline static const std::string KEY_KZ{"KZ"};
    inline static const std::string KEY_SB{"SB"};
    inline static const std::string KEY_WertWahr{"WertWahr"};
    inline static const std::string KEY_WertFalsch{"WertFalsch"};
    inline static const std::string KEY_EnumerationWerte{"EnumerationWerte"};
    // Capital "T", unlike the data kind's KEY_Dezimaltrenner.
    inline static const std::string KEY_DezimalTrenner{"DezimalTrenner"};
    inline static const std::string KEY_FormatKennzeichen{"FormatKennzeichen"};
    inline static const std::string KEY_UniqueName{"UniqueName"};
    inline static const std::string KEY_Sonderdruck{"Sonderdruck"};
    inline static const std::string KEY_EingefuegtKennzeichen{"EingefuegtKennzeichen"};
    inline static const std::string KEY_ErsteSeiteFeld{"ErsteSeiteFeld"};
    // Same text as a key of the data kind, and likewise KEY_VordruckPflichtfeld; the values belong
    // to different objects.
    inline static const std::string KEY_Pflichtfeld{"Pflichtfeld"};
    inline static const std::string KEY_VordruckPflichtfeld{"VordruckPflichtfeld"};
    inline static const std::string KEY_EnumerationFreitextBezeichnung{"EnumerationFreitextBezeichnung"};
    inline static const std::string KEY_VordruckZeilennummer{"VordruckZeilennummer"};
    // Not to be confused with the container's KEY_MaxIndex, whose text is "MaxIndex".
    inline static const std::string KEY_MaxIndices{"MaxIndices"};
    inline static const std::string KEY_EnumerationOberflaechenwerte{"EnumerationOberflaechenwerte"};
    inline static const std::string KEY_DruckText{"DruckText"};
    inline static const std::string KEY_OberflaechenText{"OberflaechenText"};
    inline static const std::string KEY_TeilBekanntArt{"TeilBekanntArt"};
    inline static const std::string KEY_InterneNr{"InterneNr"};
    // In the field record the member of this name is the field's number, the one by which rule
    // records refer to fields.
    inline static const std::string KEY_Validierung{"Validierung"};
    inline static const std::string KEY_WertZuordnung{"WertZuordnung"};
    inline static const std::string KEY_GlobalesFeld{"GlobalesFeld"};
    inline static const std::string KEY_NutzdatenFeld{"NutzdatenFeld"};
    // Not in the key set: parameter key of the value transformation.
    inline static const std::string KEY_WertTransformation{"WertTransformation"};
    // Not in the key set.
    inline static const std::string KEY_Zusatzpruefung{"Zusatzpruefung"};

    // The allowed keys, filled once on first use.
    static const std::set<std::string>& schluesselMenge();
};

// Keys of the rule (10).
struct MetaRegelSchluessel {
    // Known to the set, but the constructor of MetaRegel stores no value under it; the same holds
    // for KEY_RefVordrucke.
    inline static const std::string KEY_Container{"Container"};
    inline static const std::string KEY_Name{"Name"};
    inline static const std::string KEY_PfadName{"PfadName"};
    inline static const std::string KEY_Fehlercode{"Fehlercode"};
    inline static const std::string KEY_Fehlertext{"Fehlertext"};
    inline static const std::string KEY_Regelart{"Regelart"};
    inline static const std::string KEY_RefVordrucke{"RefVordrucke"};
    // The value is an IMetaRegel::RefFelder, present even for a rule without references, so
    // MetaRegel::getRefFelder can cast it without a check.
    inline static const std::string KEY_RefFelder{"RefFelder"};
    // The reference identifiers are not stored under this key. MetaRegel keeps them in a member of
    // its own and gives out resolved copies through KEY_ReferenzierteFeldIdentifier.
    inline static const std::string KEY_RefIdentifier{"RefIdentifier"};
    // The value must be stored as exactly const IMetaFeld*. any_cast does not follow inheritance,
    // so a const MetaFeld* put here would not be recognised.
    inline static const std::string KEY_Fehlerfeld{"Fehlerfeld"};
    // Not in the key set: parameter key.
    inline static const std::string KEY_ReferenzierteFeldIdentifier{"ReferenzierteFeldIdentifier"};

    // The allowed keys, filled once on first use.
    static const std::set<std::string>& schluesselMenge();
};

// Keys of the source-to-target assignment (4).
struct MetaZuordnungSchluessel {
    // None of these four texts occurs in the other structs.
    inline static const std::string KEY_Quelleinheit{"Quelleinheit"};
    inline static const std::string KEY_Zieleinheit{"Zieleinheit"};
    inline static const std::string KEY_BenutzerEntscheidet{"BenutzerEntscheidet"};
    inline static const std::string KEY_GruppenIDFuerNaechsteFreie{"GruppenIDFuerNaechsteFreie"};

    // The allowed keys, filled once on first use.
    static const std::set<std::string>& schluesselMenge();
};

} // namespace tarvikrules_27_0
