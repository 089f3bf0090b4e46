#pragma once

#include <boost/lexical_cast.hpp>
#include <boost/xpressive/xpressive_dynamic.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// Whether the whole value matches the compiled pattern.
inline bool passtGanz(const std::string& wert, const boost::xpressive::sregex& muster)
{
    return boost::xpressive::regex_match(wert, muster);
}

// The pattern text of one entry of the host's negative-pattern list.
} // namespace tarvikrules_27_0::verifierhilfen
