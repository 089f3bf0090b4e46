#pragma once

// The debug test case of one validator call: one "<Testfall" XML text, logged at debug level, that
// shows what the validator was asked (selected fields, conditions, presentation settings, mode, the
// paths of the data's occurrences) and what it answered (the recorded findings). Every attribute value
// is escaped, so the text is well formed whatever the names and texts hold.

#include "rules/meta/ErgebnisWrapper.h"
#include "rules/meta/IApplikationsBed.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IDaten;
class IIdentifier;
class ILogger;
class IMetaDataValidierung;
class ValidierungsModus;

// The writer handed to TestfallAufruf: when the logger's debug level is on, logs
// formatTestfallPrefix + writeTestfallElement as one debug text. Any failure while the text is built
// is reduced to the prefix and the fixed exception notice; nothing ever leaves this function.
void writeTestfallXml(const IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
                      const ErgebnisWrapper& ergebnisWrapper, const ValidierungsModus& modus, ILogger* logger,
                      bool istCheckAll, const IMetaDataValidierung& meta);

// The text of the Testfall element (no line breaks, no blanks between elements). A null data block
// gives an empty Daten element; null identifiers in the field set are left out.
std::string writeTestfallElement(const IDaten* daten, const FeldMenge& felder,
                                 const ApplikationsBedingungen& bedingungen, const ErgebnisWrapper& ergebnisWrapper,
                                 const ValidierungsModus& modus, ILogger* logger, bool istCheckAll);

// Appends the DarstellungsInfo element (nothing for empty settings). A setting bound to one field is
// warned about and written without its field name. A key that is no XML name, or that was already
// written, is left out so that the element stays well formed.
void writeDarstellungsInfo(ILogger* logger, const ValidierungsModus& modus, std::ostream& aus);

// Appends the Modus element: check kind, rule kind and the date used as today (dd.MM.yyyy).
void writeModus(const ValidierungsModus& modus, std::ostream& aus);

// "Validierungsergebnis (<Anwendung>_<Datenart>_<VZ or AppVersion> <Version>): "
std::string formatTestfallPrefix(const IMetaDataValidierung& meta);

// The path of an occurrence with its Untersachbereich and indices, such as
// "/[]/USt2A[1]/Nicht_zugeordnet[]/3002601[1]".
std::string formatFeldPfad(const IIdentifier& feld);

// The text with &, double quote, apostrophe, < and > replaced by their entities.
std::string escapeXml(const std::string& text);

// A copy of the recorded findings in recording order.
std::vector<ErgebnisEintrag> getErgebnisEintraege(const ErgebnisWrapper& ergebnisWrapper);

} // namespace tarvikrules_27_0
