#pragma once

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// Record types of the generated tables of a form. The generated code fills them as constant data;
// the metadata of a data kind reads them during its construction only. Member order is the order of
// the generated initialisers and must not change.

// A text of a record; a null text reads as the empty text.
inline std::string satzText(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

// Configuration of one data kind, assessment year and application.
struct MetaKonfiguration {
    const char* XAVersion;
    char Dezimaltrenner;
    bool istZieldatenart;                       // target data kind of the value transfer
    bool istQuelldatenart;                      // source data kind of the value transfer
    const char* const* ApplikationsBedingungen; // names of the application conditions, null-terminated
    const char* Datenart;
    const char* LangName;
    std::int32_t VZ;                     // assessment year, 0 = none
    std::int32_t VZFuerDatumsErgaenzung; // year of the date that completes partial dates
    const char* AppVersion;              // may be empty
    const char* Anwendung;
    const char* Version;
    const char* BranchUrsprung;
    std::int32_t VZbasiert;    // 0 or 1
    std::int32_t MaxAnzahlUSB; // -1 = none
    const char* XAServletname;
    const char* XAHostname;
    bool Feldnamen_Eindeutig;
    bool Teilgenerierung;
    bool MitOberflaeche;
    bool Jahressteuer;
};

// One field record; a table ends with a record whose PfadName is null.
struct MetaFeldSatz {
    std::int32_t Validierung; // the field's number
    std::int32_t anzahlVordruckPflichtfeld;
    const std::uint32_t* VordruckPflichtfeld;
    std::int32_t anzahlPflichtfeld;
    const std::uint32_t* Pflichtfeld;
    const char* UniqueName;
    const char* PfadName; // "/" entity "/" group "/" field
    std::int32_t MaxZeile;
    bool istPflichtfeld;            // mandatory flag
    std::int32_t formatArt;         // kind handed to the format definition factory
    const void* formatBeschreibung; // descriptor of that kind
    const char* FormatKennzeichen;
    const char* Sonderdruck;
    const char* EingefuegtKennzeichen;
    bool ErsteSeiteFeld;
    const char* VordruckZeilennummer;
    bool GlobalesFeld;
    bool NutzdatenFeld;
    const char* KZ; // Kennzahl entries "i1,i2,text;..."; may be null
    const char* SB; // Sachbereich entries, same form; may be null
    const char* DruckText;
    const char* OberflaechenText;
};

// One field reference of a rule record.
struct MetaRegelReferenzSatz {
    std::int32_t feldNummer; // the field's Validierung number
    const char* indizes;     // signed numbers joined by ","; -1 = the error field's index
    std::int32_t usb;        // -1 = the error field's USB, -2 = none
};

// One rule record; a table ends with a record whose PfadName is null.
struct MetaRegelSatz {
    const char* Name;
    const char* PfadName;  // "/" entity "/" group "/" rule
    const char* unbenutzt; // not read
    const char* Fehlercode;
    const char* Fehlertext;
    const char* Regelart;
    std::int32_t anzahlReferenzen;
    const MetaRegelReferenzSatz* referenzen;
    const char* Fehlerfeld; // name of the error field
};

// One container record; the table ends with a record whose PfadName is null.
struct MetaContainerSatz {
    const char* PfadName;     // "/USt2A", "/USt2A/AbgabeUR"
    std::int32_t MaxIndex;    // 0 = none
    std::int32_t MaxUSB;      // -1 = none
    const char* USBIndexFeld; // path name of the USB index field, or empty
    std::int32_t flag;        // not 0: all instances share the texts of instance 1
};

} // namespace tarvikrules_27_0
