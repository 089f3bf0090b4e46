// The member states whose VAT identification numbers include numbers of natural persons, recognised
// by a birth date inside the number: Bulgaria, the Czech Republic, Latvia and Lithuania.
#include "rules/checks/UstIdNrLaenderValidatoren.h"
#include "rules/values/DatumsUtils.h"

namespace tarvikrules_27_0 {

namespace {

using Ziffern = std::vector<std::int32_t>;

// The month written with two digits; a negative month keeps its sign and so never forms a date.
std::string zweistellig(std::int64_t wert)
{
    const std::string text = std::to_string(wert);
    return wert >= 0 && wert < 10 ? "0" + text : text;
}

} // namespace

bool BulgarienValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() == 9) {
        int rest = gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
        if (rest == 10) {
            rest = gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
            if (rest == 10)
                rest = 0;
        }
        return rest == d[8];
    }
    if (d.size() != 10)
        return false;

    // Natural person: yyMMdd with 20 or 40 added to the month; the added century is not used.
    const int m = 10 * d[2] + d[3];
    if ((m >= 1 && m <= 12) || (m >= 21 && m <= 32) || (m >= 41 && m <= 52)) {
        const int monat = m <= 12 ? m : (m - 21) % 20 + 1;
        const std::string datum = nummer.substr(0, 2) + zweistellig(monat) + nummer.substr(4, 2);
        if (pruefeDatum("yyMMdd", datum)) {
            int rest = gewichteteSumme(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
            if (rest == 10)
                rest = 0;
            if (rest == d[9])
                return true;
        }
    }

    // Foreigner.
    if (gewichteteSumme(d, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == d[9])
        return true;

    // Other.
    int c = 11 - gewichteteSumme(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    if (c == 11)
        c = 0;
    return c != 10 && c == d[9];
}

namespace {

// The birth date of positions 1 to 6 with 50 taken off a month above 12.
bool istGeburtsdatum(const std::string& nummer, std::int64_t monatsfeld)
{
    const std::int64_t monat = monatsfeld <= 12 ? monatsfeld : monatsfeld - 50;
    return UstIdNrValidatorBase::pruefeDatum("yyMMdd", nummer.substr(0, 2) + zweistellig(monat) + nummer.substr(4, 2));
}

} // namespace

bool TschechienValidator::istGueltig(const std::string& nummer) const
{
    switch (nummer.size()) {
    case 8: {
        // Legal entities.
        const Ziffern d = zerlegeZiffern(nummer);
        return !d.empty() && d[0] != 9 && (11 - gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) % 11) % 10 == d[7];
    }
    case 9: {
        // Old birth number.
        const auto jahr = leseZahl(teil(nummer, 1, 2));
        const auto monat = leseZahl(teil(nummer, 3, 4));
        if (jahr && monat && istZiffernfolge(teil(nummer, 7, 9)) && *jahr <= 53 && istGeburtsdatum(nummer, *monat))
            return true;

        // Special form.
        if (nummer[0] != '6')
            return false;
        const Ziffern e = zerlegeZiffern(teil(nummer, 2, 9));
        if (e.empty())
            return false;
        const int a = 11 - gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) % 11;
        return (a <= 9 && e[7] == 9 - a) || (a == 10 && e[7] == 9) || (a == 11 && e[7] == 8);
    }
    case 10: {
        // Birth numbers.
        const Ziffern d = zerlegeZiffern(nummer);
        const auto n = leseZahl(nummer);
        if (d.empty() || !n || *n % 11 != 0)
            return false;
        const int jahr = 10 * d[0] + d[1];
        if (!(jahr <= DatumsUtils::aktuellesJahr() % 100 || jahr >= 54))
            return false;
        if (!istGeburtsdatum(nummer, 10 * d[2] + d[3]))
            return false;
        int summe = 0;
        for (std::size_t i = 0; i < 10; i += 2)
            summe += 10 * d[i] + d[i + 1];
        return summe % 11 == 0;
    }
    default: return false;
    }
}

bool LettlandValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 11)
        return false;

    // Legal entity.
    const int r = 3 - gewichteteSumme(d, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
    if (r != -1 && (d[10] == r || d[10] == r + 11))
        return true;

    // Person: a birth date ddMMyy, no check digit.
    return pruefeDatum("ddMMyy", nummer.substr(0, 6));
}

bool LitauenValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() == 9) {
        return d[7] == 1
               && (gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11 == d[8]
                   || gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 1}) % 11 % 10 == d[8]);
    }
    if (d.size() == 12) {
        return d[10] == 1
               && (gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11 == d[11]
                   || gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11 % 10 == d[11]);
    }
    return false;
}

} // namespace tarvikrules_27_0
