#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tarvikrules_27_0 {

class DarstellungsEinstellungen;
class FormatpruefungKontext;
class IDefdatenSteuernummer;

// Checks and converts the values of one predefined field type for its format definition. It keeps
// no verifier but asks the factory on every call.
class FeldtypVordefiniertHelfer {
public:
    // Reports a formal finding (error key, message template with "$<fieldName>$") into the run's
    // result and answers 1 (formal error) or 2 (test identification number).
    using Melder = std::function<std::int32_t(const std::string& fehlerSchluessel, const std::string& text)>;

    static const std::string MELDUNG_TEST_ID_NUMMER;
    static const std::string MELDUNG_LEERER_WERT;

    // The name is not validated: an unknown one fails in pruefe, and in konvertiere never.
    explicit FeldtypVordefiniertHelfer(std::string typName);

    // Checks the value of a format-check context; findings go to the context's result.
    VordefiniertPruefErgebnis pruefe(const FormatpruefungKontext& kontext) const;

    // The check itself. Values of the four types that need host data are not checked at all in a
    // run of a source data kind. With tax-number conversion switched on, a "Steuernummer" or
    // "Bundessteuernummer" is expected in presentation form and converted first; a failed
    // conversion is reported through melde. A valid "IDNr" starting with 0 is reported as a test
    // identification number. Otherwise the verifier's id is handed back for the caller to report.
    VordefiniertPruefErgebnis pruefe(const std::string& wert, const DarstellungsEinstellungen& einstellungen,
                                     const IDefdatenSteuernummer* defdaten, bool quelldatenart,
                                     const Melder& melde) const;

    // Converts between presentation form (nachDarstellung true: towards it) and internal form; only
    // tax numbers convert, and only when the settings ask for it.
    KonvertierungsErgebnis konvertiere(const std::string& wert, const DarstellungsEinstellungen& einstellungen,
                                       bool nachDarstellung, const IDefdatenSteuernummer* defdaten) const;

    // The error key of a type name; an unknown name raises std::runtime_error "FeldtypName nicht untersützt!".
    const std::string& getFehlerschluessel(const std::string& typName) const;

    const std::string& getTypName() const { return typName_; }

private:
    bool istSteuernummerTyp() const;

    std::string typName_;
};

} // namespace tarvikrules_27_0
