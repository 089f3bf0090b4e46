/*
 * Turns stored numbers into German notation, with a decimal comma and points between thousands,
 * and writes areas as three parts split by slashes. format picks the path from the field's format;
 * ordinary numbers pass through ersetzePunkt, setzeCentKomma and gruppiereTausender in that order.
 * The helpers work on text and never convert to a number, so long values lose no digits.
 */
#include "comp/zupoxal2/print/formatter/ZahlFormatter.h"

#include "platform/print2/DataField.h"

#include <algorithm>

namespace zupo::print2::businesslogic::formatter {

std::string ZahlFormatter::format(const FieldContext& context, std::string* kennzahlText) const
{
    const zupoprint2::DataField& feld = *context.getField();
    const std::string& format = feld.getFormat();
    if (format == "ha/a/m") {
        std::string text = formatiereFlaeche(feld.getWert());
        if (kennzahlText)
            *kennzahlText = text;
        return text;
    }
    // A year leaves before the grouping, which would turn "2021" into "2.021". kennzahlText is
    // left untouched.
    if (format == "JJJJ")
        return feld.getWert();

    // Decimal points must become commas before the grouping inserts its own points, otherwise
    // those would be replaced too. "1234.5" becomes "1234,5" and then "1.234,5".
    std::string text = ersetzePunkt(feld.getWert());
    // With two decimal places a value without a comma counts as cents: "123456" becomes "1234,56"
    // and finally "1.234,56".
    if (feld.getAnzahlNachkommastellen() == 2)
        text = setzeCentKomma(text);
    text = gruppiereTausender(text);
    if (kennzahlText)
        *kennzahlText = text;
    return text;
}

std::string ZahlFormatter::ersetzePunkt(const std::string& text)
{
    std::string ergebnis = text;
    std::replace(ergebnis.begin(), ergebnis.end(), '.', ',');
    return ergebnis;
}

std::string ZahlFormatter::setzeCentKomma(const std::string& text)
{
    if (text.find(',') != std::string::npos)
        return text;
    std::string vorzeichen;
    std::string ziffern = text;
    if (!ziffern.empty() && (ziffern[0] == '-' || ziffern[0] == '+')) {
        vorzeichen = ziffern.substr(0, 1);
        ziffern.erase(0, 1);
    }
    const std::size_t n = ziffern.size();
    // Short values are filled up to a full amount: an empty text gives "0,00", "5" gives "0,05"
    // and "-12" gives "-0,12".
    if (n == 0)
        return vorzeichen + "0,00";
    if (n == 1)
        return vorzeichen + "0,0" + ziffern;
    if (n == 2)
        return vorzeichen + "0," + ziffern;
    return vorzeichen + ziffern.substr(0, n - 2) + "," + ziffern.substr(n - 2);
}

std::string ZahlFormatter::gruppiereTausender(const std::string& text)
{
    if (text.empty())
        return text;
    std::string vorzeichen;
    std::string rest = text;
    // The sign is set aside so that it does not count as a digit; otherwise "-123" would become
    // "-.123".
    if (rest[0] == '-' || rest[0] == '+') {
        vorzeichen = rest.substr(0, 1);
        rest.erase(0, 1);
    }
    if (rest.size() > 2) {
        // Reversing lets the groups be counted from the right. "1234,56" becomes "65,4321";
        // counting starts behind the comma, which gives "65,432.1" and, reversed again,
        // "1.234,56".
        std::reverse(rest.begin(), rest.end());
        const std::size_t komma = rest.find(',');
        const std::size_t start = komma == std::string::npos ? 0 : komma + 1;
        std::string ergebnis = rest.substr(0, start);
        ergebnis.reserve(rest.size() + rest.size() / 3);
        for (std::size_t i = start; i < rest.size(); ++i) {
            const std::size_t zaehler = i - start;
            if (zaehler > 0 && zaehler % 3 == 0)
                ergebnis += '.';
            ergebnis += rest[i];
        }
        std::reverse(ergebnis.begin(), ergebnis.end());
        rest = ergebnis;
    }
    return vorzeichen + rest;
}

std::string ZahlFormatter::formatiereFlaeche(const std::string& text)
{
    std::string t = text;
    // Padding to five characters leaves at least one digit for the first part: "123" becomes
    // "00123" and then "0/01/23". Longer values extend only the first part, so "1234567" gives
    // "123/45/67".
    if (t.size() < 5)
        t.insert(0, 5 - t.size(), '0');
    const std::size_t n = t.size();
    return t.substr(0, n - 4) + "/" + t.substr(n - 4, 2) + "/" + t.substr(n - 2);
}

} // namespace zupo::print2::businesslogic::formatter
