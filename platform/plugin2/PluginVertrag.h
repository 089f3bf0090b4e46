#pragma once

// The contract between the host and the plug-in, written once for both sides: every result code of
// the system with its meaning, the service types of the registration and the function types of the
// plug-in's eight exports. The print library builds on this header too, for its result codes.

#include <list>

namespace zupo::plugin2::iface {

class HostKontext;
class PluginHost;
class IProcessingInfoService;
class ISchemaResolverService;
class ISelectListService;
class ITarvikDataProcessingService;

// Result codes. 0, FEHLER_GEFUNDEN and NUR_HINWEISE count as success: processing goes on. The
// 6900... codes are the print library's (its names), which a print of the plug-in passes through.
namespace ergebnis {
constexpr int OK = 0;
constexpr int DRUCK_ODER_NUTZDATENLISTE = 610001001;
constexpr int FEHLER_GEFUNDEN = 610001002;
constexpr int NUR_HINWEISE = 610001003;
constexpr int KEINE_AUSWAHLLISTE = 610001008;
constexpr int INKONSISTENTER_ZUSTAND = 610001017;
constexpr int INTERNER_FEHLER = 610001032;
constexpr int UNGUELTIGER_EMPFAENGER = 610001038;
constexpr int NUTZDATENTICKET_MEHRFACH = 610001865;
constexpr int NDS_SCHREIBFEHLER = 610301001;
constexpr int XML_LESEFEHLER = 610301006;
constexpr int FELD_EINGEFUEGT = 610301106;
constexpr int ZU_VIELE_NUTZDATEN = 610301109;
constexpr int ZU_VIELE_NUTZDATENBLOECKE = 610301110;
constexpr int PDF_NICHT_SCHREIBBAR = 610501004;

constexpr int ZUPOPRINT2_ERR_ARGUMENT = 690001001;
constexpr int ZUPOPRINT2_ERR_TEMPLATE = 690001002;
constexpr int ZUPOPRINT2_ERR_UNKNOWN_CLASS = 690001003;
constexpr int ZUPOPRINT2_ERR_CONFIGURATION = 690001004;
constexpr int ZUPOPRINT2_ERR_REFERENCE = 690001005;
constexpr int ZUPOPRINT2_ERR_OUTPUT_FILE = 690001006;
constexpr int ZUPOPRINT2_ERR_PDF = 690001007;
constexpr int ZUPOPRINT2_ERR_FONT = 690001008;
} // namespace ergebnis

struct Ergebniscode {
    int code;
    const char* bedeutung;
};

// Every result code with its meaning in one line, each code once; the meaning is the text that
// zupo-host prints after a code.
inline constexpr Ergebniscode ERGEBNISCODES[] = {
    {ergebnis::OK, "Erfolg"},
    {ergebnis::DRUCK_ODER_NUTZDATENLISTE, "Druck fehlgeschlagen oder Nutzdaten für die NDS nicht passend"},
    {ergebnis::FEHLER_GEFUNDEN, "Fehler gefunden"},
    {ergebnis::NUR_HINWEISE, "nur Hinweise gefunden"},
    {ergebnis::KEINE_AUSWAHLLISTE, "keine Auswahllisten vorhanden"},
    {ergebnis::INKONSISTENTER_ZUSTAND, "Nutzdaten nicht im erwarteten Format"},
    {ergebnis::INTERNER_FEHLER, "interner Fehler"},
    {ergebnis::UNGUELTIGER_EMPFAENGER, "ungültige Finanzamtsnummer im Empfänger des NutzdatenHeaders"},
    {ergebnis::NUTZDATENTICKET_MEHRFACH, "Nutzdatenticket kommt mehrfach vor"},
    {ergebnis::NDS_SCHREIBFEHLER, "NDS-XML kann nicht geschrieben werden"},
    {ergebnis::XML_LESEFEHLER, "Deklarations-XML kann nicht eingelesen werden"},
    {ergebnis::FELD_EINGEFUEGT, "Feld mit Eingefügt-Kennzeichen (bereits verarbeitete Daten?)"},
    {ergebnis::ZU_VIELE_NUTZDATEN, "zu viele Nutzdaten-Elemente"},
    {ergebnis::ZU_VIELE_NUTZDATENBLOECKE, "mehr als ein Nutzdatenblock"},
    {ergebnis::PDF_NICHT_SCHREIBBAR, "PDF-Datei kann nicht angelegt oder beschrieben werden"},
    {ergebnis::ZUPOPRINT2_ERR_ARGUMENT, "Druckbibliothek: keine Druckdaten oder unbekannte Druckoption"},
    {ergebnis::ZUPOPRINT2_ERR_TEMPLATE, "Druckbibliothek: Druckvorlage nicht lesbar oder falsch aufgebaut"},
    {ergebnis::ZUPOPRINT2_ERR_UNKNOWN_CLASS, "Druckbibliothek: Klasse unbekannt oder von falscher Art"},
    {ergebnis::ZUPOPRINT2_ERR_CONFIGURATION, "Druckbibliothek: keine passende Konfiguration oder Komponente"},
    {ergebnis::ZUPOPRINT2_ERR_REFERENCE, "Druckbibliothek: Vorlage unbekannt oder Vorlagen im Kreis"},
    {ergebnis::ZUPOPRINT2_ERR_OUTPUT_FILE, "Druckbibliothek: PDF-Datei kann nicht geschrieben werden"},
    {ergebnis::ZUPOPRINT2_ERR_PDF, "Druckbibliothek: Fehler der PDF-Erzeugung"},
    {ergebnis::ZUPOPRINT2_ERR_FONT, "Druckbibliothek: Schriftdatei nicht lesbar"},
};

// The meaning of a code of the table; null for any other code.
constexpr const char* ergebnisBedeutung(int code)
{
    for (const Ergebniscode& eintrag : ERGEBNISCODES)
        if (eintrag.code == code)
            return eintrag.bedeutung;
    return nullptr;
}

// Service types of the registration (PluginHost::registerService).
namespace servicetyp {
constexpr int SELECT_LIST = 1;
constexpr int DATA_PROCESSING = 2;
constexpr int PROCESSING_INFO = 4;
constexpr int SCHEMA_RESOLVER = 7;
} // namespace servicetyp

// Function types of the plug-in's eight exports (C linkage), which the host resolves by name.
// zupo_plugin2_initialize:
using InitializeFunc = bool (*)(PluginHost* host);
// The four service getters, each registered under its export name: a new service that owns the
// context, or null.
template <typename Service>
using ServiceGetterFunc = Service* (*)(HostKontext* kontext);
using DataProcessingGetterFunc = ServiceGetterFunc<ITarvikDataProcessingService>;
using ProcessingInfoGetterFunc = ServiceGetterFunc<IProcessingInfoService>;
using SchemaResolverGetterFunc = ServiceGetterFunc<ISchemaResolverService>;
using SelectListGetterFunc = ServiceGetterFunc<ISelectListService>;
// zupo_plugin_get_types: appends the plug-in's service types to the caller's list.
using GetTypesFunc = void (*)(std::list<int>* types);
// getZupoSharedLibFileversion, getZupoSharedLibProductversion: copy the version text into the
// caller's buffer, which holds at least 16 bytes (no length is passed), and return it.
using GetVersionFunc = char* (*)(char* buffer);

} // namespace zupo::plugin2::iface
