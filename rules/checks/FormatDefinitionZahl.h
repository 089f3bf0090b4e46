#pragma once

#include "rules/checks/FormatAttribute.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/checks/Zahlenlayout.h"
#include "rules/meta/IFormatDefinition.h"

#include <boost/optional.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// The format of plain numbers ("Zahl") and money amounts in full euros ("GeldBetragOhneCent") or
// with cents ("GeldBetragMitCent"): sign, characters, digits, decimal places, leading zeros, zero,
// length and value range, and the decimal separator of the presentation.
class FormatDefinitionZahl : public FormatDefinitionBasis<IFormatDefinition> {
public:
    explicit FormatDefinitionZahl(const FormatDatenZahl& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    // "0", followed by the presentation's decimal separator and the fixed decimal zeros when the
    // number has an exact number of decimal places.
    std::string getNullwert(const IMetaDataValidierung& meta, const DarstellungsInformation& info) const override;
    std::int32_t getTyp() const override { return 0; }
    // Swaps the standard and the configured decimal separator when one is configured.
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

private:
    // The check kinds of the findings; they choose the message number.
    enum class Pruefart {
        Zeichen = 1,
        ZuLang = 2,
        Vorzeichen = 3,
        Plus = 4,
        Null = 5,
        FuehrendeNullen = 6,
        HatTrenner = 7,
        OhneTrenner = 8,
        Vorkommastellen = 9,
        Nachkommastellen = 10,
        NullMitVorzeichen = 11,
        ZuKurz = 12,
        ZuKlein = 13,
        ZuGross = 14,
    };

    std::int32_t meldungsnummer(Pruefart art) const;
    std::int32_t melde(const FormatpruefungKontext& kontext, const std::string& fehlerId, Pruefart art,
                       char trenner) const;
    // A layout that the format does not ask for matches nothing.
    using Layout = boost::optional<Zahlenlayout>;
    static bool passt(const char* wert, std::size_t laenge, const Layout& layout);

    bool vorzeichen_;
    bool nullErlaubt_;
    bool fuehrendeNullen_;
    std::int32_t vorkommastellen_;
    std::int32_t nachkommastellen_;
    std::int32_t maxNachkommastellen_;
    std::int32_t minLaengePruefung_;
    std::int32_t maxLaengePruefung_;
    std::string minWert_;
    std::string maxWert_;
    bool istZahl_;
    // The bound is given and reads as a valid fraction; a bound that does not never fires.
    bool minimumPruefen_;
    bool maximumPruefen_;
    std::string nullen_;
    // The layouts of the decimal places, read once; index 0 for the separator ".", 1 for ",".
    std::array<Layout, 2> exakt_{};
    std::array<Layout, 2> bisMax_{};
    std::array<Layout, 2> vonBis_{};
    Layout vorkomma_;
};

} // namespace tarvikrules_27_0
