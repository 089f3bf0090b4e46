#pragma once

#include "rules/checks/FeldtypVordefiniertHelfer.h"
#include "rules/checks/FormatAttribute.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/IFormatDefinition.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// The format of a field of a predefined type (tax number, IBAN, identification number and others):
// checks and conversions go to the type's verifier.
class FormatDefinitionVordefiniert : public FormatDefinitionBasis<IFormatDefinition> {
public:
    // An unknown type name is accepted here and fails in the first check.
    explicit FormatDefinitionVordefiniert(const FormatDatenVordefiniert& daten);

    // 0 valid; 1 a formal error was reported; 2 the notice of a test identification number was reported.
    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    std::int32_t getTyp() const override { return 6; }
    // Only tax numbers convert, and only when the settings ask for it.
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

private:
    std::int32_t minLaenge_;
    std::int32_t maxLaenge_;
    FeldtypVordefiniertHelfer helfer_;
};

} // namespace tarvikrules_27_0
