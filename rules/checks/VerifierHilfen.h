#pragma once

#include <boost/lexical_cast.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvikrules_27_0::verifierhilfen {

// The text read as a decimal int with an optional sign; nothing for any other text.
inline std::optional<std::int32_t> leseGanzzahl(const std::string& text)
{
    try {
        return boost::lexical_cast<std::int32_t>(text);
    } catch (const boost::bad_lexical_cast&) {
        return std::nullopt;
    }
}

// The value of the digit character at position i (from 0); the caller has checked that it is a digit.
// A position beyond the text raises std::out_of_range.
inline std::int32_t ziffer(std::string_view wert, std::size_t i)
{
    return wert.at(i) - '0';
}

// The check digit that tops a sum up to a multiple of ten: 0 when the sum's last digit is 0, else
// 10 minus that digit.
inline std::int64_t zehnerErgaenzung(std::int64_t summe)
{
    const std::int64_t rest = summe % 10;
    return rest == 0 ? 0 : 10 - rest;
}

// The ISO 7064 MOD 11,10 check digit of the decimal digit characters.
inline std::int32_t pruefzifferMod11_10(std::string_view ziffern)
{
    std::int32_t produkt = 10;
    for (const char zeichen : ziffern) {
        std::int32_t summe = (zeichen - '0' + produkt) % 10;
        if (summe == 0)
            summe = 10;
        produkt = (2 * summe) % 11;
    }
    return (11 - produkt) % 10; // 10 counts as 0
}

} // namespace tarvikrules_27_0::verifierhilfen
