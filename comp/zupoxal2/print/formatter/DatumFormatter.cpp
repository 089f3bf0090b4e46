/*
 * Derives two texts from a date field: the printed one and the one for the Kennzahl column, which
 * often differs from it. Single dates are completed or rearranged according to the field's date
 * format, while ranges print as they stand and only their Kennzahl text is calculated. The context
 * must carry a field, and the assessment year where a format or range uses it.
 */
#include "comp/zupoxal2/print/formatter/DatumFormatter.h"

#include "platform/print2/DataField.h"

namespace zupo::print2::businesslogic::formatter {

std::string DatumFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    const zupoprint2::DataField& feld = *context.getField();
    const std::string& wert = feld.getWert();
    const std::string& datumFormat = feld.getDatumFormat();
    std::string kennzahl;
    std::string text;
    if (datumFormat == "MM") {
        // Month "03" in 2021 gives "03.2021" for both texts.
        text = wert + "." + context.getVeranlagungszeitraum();
        kennzahl = text;
    } else if (datumFormat == "TT.MM.") {
        // The digits come from the value without the year: "24.12." in 2021 prints as "24.12.2021"
        // but gives the Kennzahl text "2412".
        kennzahl = nurZiffern(wert);
        text = wert + context.getVeranlagungszeitraum();
    } else if (datumFormat == "JJJJMMTT") {
        // Only a complete date is rearranged; anything else prints as it stands.
        text = wert.size() == 8 ? wert.substr(6, 2) + "." + wert.substr(4, 2) + "." + wert.substr(0, 4) : wert;
    } else {
        text = wert;
        kennzahl = nurZiffern(wert);
    }
    if (kennzahlText)
        *kennzahlText = kennzahl;
    return text;
}

std::string DatumBereichFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    const zupoprint2::DataField& feld = *context.getField();
    const std::string& wert = feld.getWert();
    if (!kennzahlText)
        return wert;

    const std::string& id = feld.getId();
    // Only the last eight characters of the id are compared, so the path in front of them does not
    // matter. A shorter id is taken whole, as the subtraction would otherwise wrap around.
    const std::string ende = id.size() > 8 ? id.substr(id.size() - 8) : id;
    const std::string ziffern = nurZiffern(wert);
    // 21 characters fit two dates such as "01.07.2020-30.06.2021", and 16 digits are needed for
    // the fixed offsets below.
    if (wert.size() != 21 || (ende != "/0500703" && ende != "/0501903" && ende != "/0503903") || ziffern.size() < 16) {
        *kennzahlText = ziffern;
        return wert;
    }

    std::string von = ziffern.substr(0, 4);
    const std::string vonJahr = ziffern.substr(4, 4);
    std::string bis = ziffern.substr(8, 4);
    const std::string bisJahr = ziffern.substr(12, 4);
    const std::string jahr = context.getVeranlagungszeitraum();
    // Comparing the years as text is enough because four-digit years sort like numbers. For 2021
    // the range 01.07.2020 to 30.06.2021 starts too early, so von becomes "0101", bis stays "3006"
    // and the result is "01013006".
    if ((vonJahr < jahr && bisJahr < jahr) || (vonJahr > jahr && bisJahr > jahr)) {
        *kennzahlText = "keinWert";
        return wert;
    }
    if (vonJahr < jahr)
        von = "0101";
    if (bisJahr > jahr)
        bis = "3112";
    *kennzahlText = von + bis;
    return wert;
}

} // namespace zupo::print2::businesslogic::formatter
