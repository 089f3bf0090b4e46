#pragma once

// Parts of a start tag for the tests of the readers' bounds: n namespace declarations whose prefixes
// begin with praefix, or n attributes, each with a blank before it.

#include <cstddef>
#include <string>

namespace zupo::test {

inline std::string namensraumDeklarationen(std::size_t n, const std::string& praefix)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += " xmlns:" + praefix + std::to_string(i) + "=\"urn:" + praefix + std::to_string(i) + "\"";
    return text;
}

inline std::string attribute(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text;
}

} // namespace zupo::test
