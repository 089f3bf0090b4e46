#pragma once

#include "rules/checks/FormatAttribute.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/IFormatDefinition.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// The format of a tick box that allows exactly one value, such as "X". The presentation settings
// may give another yes text ("WertWahr").
class FormatDefinitionJa : public FormatDefinitionBasis<IFormatDefinition> {
public:
    explicit FormatDefinitionJa(const FormatDatenJa& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    std::int32_t getTyp() const override { return 4; }
    // With a configured yes text: that text towards the presentation, the stored one towards the
    // internal form, whatever the value.
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

private:
    std::string wertWahr_;
};

// The format of a field with a yes value and a no value, such as "1" and "2". The presentation
// settings may give other texts ("WertWahr", "WertFalsch").
class FormatDefinitionJaNein : public FormatDefinitionBasis<IFormatDefinition> {
public:
    explicit FormatDefinitionJaNein(const FormatDatenJaNein& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    std::int32_t getTyp() const override { return 5; }
    // Maps the stored yes and no texts to the configured ones and back; other values stay.
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

private:
    std::string wertWahr_;
    std::string wertFalsch_;
};

} // namespace tarvikrules_27_0
