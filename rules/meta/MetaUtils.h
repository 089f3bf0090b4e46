#pragma once

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDataValidierung;
class IMetaEntity;

// Single questions to the metadata view of a run (m, not owned). Field names are unique field names.
namespace MetaUtils {

// The number of entries of the field's MaxIndices.
int anzahlIndizes(const std::string& feldName, const IMetaDataValidierung* m);
// The MaxIndices entry at the position; a position outside the list raises std::out_of_range.
long maxIndex(const std::string& feldName, int position, const IMetaDataValidierung* m);
// The field's MaxUSB; a name that begins with '/' is a path and is turned into the unique name first.
int getMaxUsb(const std::string& name, const IMetaDataValidierung* m);
const std::string& getFeldname(const std::string& pfad, const IMetaDataValidierung* m);
bool istBekannterPfad(const std::string& pfad, const IMetaDataValidierung* m);
// Raises ValidatorException from the application, the year or app version, the data kind and the text.
[[noreturn]] void werfeValidatorException(const std::string& text, const IMetaDataValidierung* m);
// The field's "NutzdatenFeld" as bool; another type raises boost::bad_any_cast.
bool istNutzdatenFeld(const IMetaEntity& feld);
// Whether the byte may occur in a value: its flag in the allowed-character set; a byte beyond the
// stored flags is not allowed.
bool istZeichenErlaubt(char zeichen, const IMetaDataValidierung* m);
// The same against the set itself, asked for once for a whole value.
bool istZeichenErlaubt(char zeichen, const std::vector<bool>& zeichensatz);

} // namespace MetaUtils

namespace RuntimeUtils {

// The field has a number format.
bool istZahlFeld(const std::string& feldName, const IMetaDataValidierung* m);
// The data kind has USB index fields.
bool hatEintraege(const IMetaDataValidierung* m);
// VZ when the data kind is VZ-based, else the AppVersion.
const std::string& textNachArt(const IMetaDataValidierung* m);

} // namespace RuntimeUtils

} // namespace tarvikrules_27_0
