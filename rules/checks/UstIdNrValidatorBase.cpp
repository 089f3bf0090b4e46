/*
 * Cuts stretches out of a number text, turns them into digit values or integers, and forms the
 * sums that check-digit rules need. A validator cuts with teil, hands the piece to leseZahl or
 * zerlegeZiffern and passes the digits on to gewichteteSumme. Unsuitable characters come back as
 * -1, an empty vector or nullopt, so the caller has to test the result before calculating with it.
 */
#include "rules/checks/UstIdNrValidatorBase.h"

#include "rules/values/DatumsUtils.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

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
        // One non-digit discards the values gathered so far, so a caller never sees a partial
        // list.
        if (wert < 0)
            return {};
        ziffern.push_back(wert);
    }
    return ziffern;
}

int UstIdNrValidatorBase::quersummeDoppelt(int d)
{
    // For d from 0 to 9, d / 5 is the tens digit of 2 * d: 7 gives 14, hence 4 + 1 = 5.
    return (2 * d) % 10 + d / 5;
}

bool UstIdNrValidatorBase::pruefeDatum(const std::string& format, const std::string& text)
{
    // The date parts must be plain digits; a sign inside the number is never part of a date.
    return istZiffernfolge(text) && DatumsUtils::istGueltigesDatum(text, format);
}

std::string_view UstIdNrValidatorBase::teil(std::string_view text, std::size_t von, std::size_t bis)
{
    // Positions 3 to 5 become substr(2, 3). The view points into the caller's text and must not
    // outlive it.
    return text.substr(von - 1, bis - von + 1);
}

std::optional<std::int64_t> UstIdNrValidatorBase::leseZahl(std::string_view text)
{
    if (!istZiffernfolge(text))
        return std::nullopt;
    std::int64_t wert = 0;
    // Leading zeros are accepted, so "007" gives 7; digits too large for 64 bits fail here.
    if (!boost::conversion::try_lexical_convert(text.data(), text.size(), wert))
        return std::nullopt;
    return wert;
}

int UstIdNrValidatorBase::gewichteteSumme(const std::vector<std::int32_t>& ziffern, std::initializer_list<int> gewichte)
{
    int summe = 0;
    std::size_t i = 0;
    // at() throws std::out_of_range when there are fewer digits than weights; surplus digits are
    // ignored.
    for (int gewicht : gewichte)
        summe += gewicht * ziffern.at(i++);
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

bool UstIdNrValidatorBase::istZiffernfolge(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), istZiffer);
}

} // namespace tarvikrules_27_0
