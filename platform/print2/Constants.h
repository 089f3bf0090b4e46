#pragma once
// Names and codes of the print library.

#include "platform/plugin2/PluginVertrag.h"

namespace zupoprint2 {

// Variable scopes of FormatState::getVariables.
constexpr int SCOPE_GLOBAL = 1;
constexpr int SCOPE_LOCAL = 2;

// Global int variable: the print mode of the running print.
inline constexpr const char* ZUPOPRINT2_CONTEXT_PRINT_MODE = "zupoprint.druckmodus";
constexpr int PRINT_MODE_UNDETERMINED = 0;
constexpr int PRINT_MODE_PREVIEW = 1;
constexpr int PRINT_MODE_LIVE = 2;
constexpr int PRINT_MODE_DEBUG = 3;

// Global text variable: the operating mode, "1" server, "2" client.
inline constexpr const char* ZUPOPRINT2_VAR_BETRIEBSMODUS = "zupo.betriebsmodus";
// Global int variable: the number of the page being laid out, from 1.
inline constexpr const char* ZUPOPRINT2_VAR_SEITENNUMMER = "seitennummer";
// Global int variable: the number of pages of the printout, known to the pages' own output.
inline constexpr const char* ZUPOPRINT2_VAR_SEITENANZAHL = "seitenanzahl";
// Local text variable: space in millimetres kept before the first element of a field's output.
inline constexpr const char* ZUPOPRINT2_VAR_PLATZ_DAVOR = "haru.platzDavor";

// Context keys the declaration's callbacks keep in the global store.
inline constexpr const char* CONTEXT_KEY_LETZTER_SB = "context.letzterSachbereich";
inline constexpr const char* CONTEXT_KEY_FELDMITKZ_NUMMER = "context.feldMitKennzahlNummer";

// Local variables that describe the current field to the template.
inline constexpr const char* PRINT_OUTPUT_VAR_FIELD_VALUE = "feld.wert";
inline constexpr const char* PRINT_OUTPUT_VAR_FIELD_SBKEY = "feld.sbkey";
inline constexpr const char* PRINT_OUTPUT_VAR_FIELD_SB = "feld.sb";
inline constexpr const char* PRINT_OUTPUT_VAR_FIELD_KZ = "feld.kz";
inline constexpr const char* PRINT_OUTPUT_VAR_FIELD_KZVALUE = "feld.kzwert";

// Name of the data-set service over the print data.
inline constexpr const char* DATASET_SERVICE_ZUPODATA = "DataSetServiceZUPOData";

// Result codes of PrintService::print besides 0; they and their meanings are written in the
// contract with the plug-in (platform/plugin2/PluginVertrag.h). The library gives
//   ZUPOPRINT2_ERR_ARGUMENT        for no print data, or a flag other than 0;
//   ZUPOPRINT2_ERR_TEMPLATE        for a template not well-formed, with a DOCTYPE or of bad structure;
//   ZUPOPRINT2_ERR_UNKNOWN_CLASS   for a class the registry does not know, or of a wrong kind;
//   ZUPOPRINT2_ERR_CONFIGURATION   for no configuration for the client kind, or a bad component;
//   ZUPOPRINT2_ERR_REFERENCE       for a vorlageRef that names no template, or templates in a cycle;
//   ZUPOPRINT2_ERR_OUTPUT_FILE     for no output name, a target that is no regular file, or a file
//                                  that could not be written;
//   ZUPOPRINT2_ERR_PDF             when the PDF library reported an error;
//   ZUPOPRINT2_ERR_FONT            when a font file of the printout cannot be read.
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_ARGUMENT;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_CONFIGURATION;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_FONT;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_OUTPUT_FILE;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_PDF;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_REFERENCE;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_TEMPLATE;
using zupo::plugin2::iface::ergebnis::ZUPOPRINT2_ERR_UNKNOWN_CLASS;

} // namespace zupoprint2
