#include "rules/checks/UstIdNrValidatorBase.h"

#include "rules/values/DatumsUtils.h"

#include <boost/lexical_cast.hpp>

namespace tarvikrules_27_0 {

int UstIdNrValidatorBase::ziffernwert(char zeichen)
{
    return istZiffer(zeichen) ? zeichen - '0' : -1;
}

std::vector<std::int32_t> UstIdNrValidatorBase::zerlegeZiffern(std::string_view text)
{
    std::vector<std::int32_t> ziffern;
    ziffern.reserve(text.size());
    for (char zeichen : text) {
        const int wert = ziffernwert(zeichen);
        if (wert < 0)
            return {};
        ziffern.push_back(wert);
    }
    return ziffern;
}

int UstIdNrValidatorBase::quersummeDoppelt(int d)
{
    return (2 * d) % 10 + d / 5;
}

bool UstIdNrValidatorBase::pruefeDatum(const std::string& format, const std::string& text)
{
    // The date parts must be plain digits; a sign inside the number is never part of a date.
    if (zerlegeZiffern(text).empty())
        return false;
    return DatumsUtils::istGueltigesDatum(text, format);
}

std::string_view UstIdNrValidatorBase::teil(std::string_view text, std::size_t von, std::size_t bis)
{
    return text.substr(von - 1, bis - von + 1);
}

std::optional<std::int64_t> UstIdNrValidatorBase::leseZahl(std::string_view text)
{
    if (zerlegeZiffern(text).empty())
        return std::nullopt;
    std::int64_t wert = 0;
    if (!boost::conversion::try_lexical_convert(text.data(), text.size(), wert))
        return std::nullopt;
    return wert;
}

int UstIdNrValidatorBase::gewichteteSumme(const std::vector<std::int32_t>& ziffern,
                                          std::initializer_list<int> gewichte, std::size_t ab)
{
    int summe = 0;
    for (int gewicht : gewichte)
        summe += gewicht * ziffern.at(ab++);
    return summe;
}

bool UstIdNrValidatorBase::istBuchstabe(char zeichen)
{
    return (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= 'a' && zeichen <= 'z');
}

bool UstIdNrValidatorBase::istZiffer(char zeichen)
{
    return zeichen >= '0' && zeichen <= '9';
}

int UstIdNrValidatorBase::pruefzifferMod11_10(const std::vector<std::int32_t>& ziffern, std::size_t anzahl)
{
    int produkt = 10;
    for (std::size_t i = 0; i < anzahl; ++i) {
        int summe = (ziffern.at(i) + produkt) % 10;
        if (summe == 0)
            summe = 10;
        produkt = (2 * summe) % 11;
    }
    const int pruefziffer = 11 - produkt;
    return pruefziffer == 10 ? 0 : pruefziffer;
}

} // namespace tarvikrules_27_0
