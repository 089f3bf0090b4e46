#pragma once
// Names and codes of the print library.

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

// Result codes of PrintService::print (0 is success).
constexpr int ZUPOPRINT2_OK = 0;
constexpr int ZUPOPRINT2_ERR_ARGUMENT = 690001001;      // no print data, or a flag other than 0
constexpr int ZUPOPRINT2_ERR_TEMPLATE = 690001002;      // template not well-formed, DOCTYPE, bad structure
constexpr int ZUPOPRINT2_ERR_UNKNOWN_CLASS = 690001003; // a class the registry does not know, or of a wrong kind
constexpr int ZUPOPRINT2_ERR_CONFIGURATION = 690001004; // no configuration for the client kind, bad component
constexpr int ZUPOPRINT2_ERR_REFERENCE = 690001005;     // a vorlageRef that names no template
constexpr int ZUPOPRINT2_ERR_OUTPUT_FILE
    = 690001006; // no output name, a target that is no regular file, or the file could not be written
constexpr int ZUPOPRINT2_ERR_PDF = 690001007;  // the PDF library reported an error
constexpr int ZUPOPRINT2_ERR_FONT = 690001008; // a font file of the printout cannot be read

} // namespace zupoprint2
