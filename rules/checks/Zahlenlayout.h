#pragma once

#include <cstddef>
#include <string>

namespace tarvikrules_27_0 {

// The layout of a number text that a number format asks for, read once from the format: a sign that may
// or must stand first, one or more digits up to a bound, and a part after the decimal separator that is
// absent, optional or required, with its number of digits between two bounds. It matches the whole text
// as the expressions "[-]?[0-9]{1,v}", "[-]?[0-9]+(,[0-9]{0,m})?", "[+][0-9]+(\.[0-9]+)?" and the like do.
class Zahlenlayout {
public:
    enum class Bruch { Keiner, Optional, Pflicht };
    static constexpr std::size_t UNBEGRENZT = static_cast<std::size_t>(-1);

    // maxGanz and maxBruch may be UNBEGRENZT; minBruch and maxBruch count only with a Bruch part.
    constexpr Zahlenlayout(char vorzeichen, bool vorzeichenPflicht, std::size_t maxGanz, char trenner, Bruch bruch,
                           std::size_t minBruch, std::size_t maxBruch)
        : vorzeichen_(vorzeichen),
          vorzeichenPflicht_(vorzeichenPflicht),
          maxGanz_(maxGanz),
          trenner_(trenner),
          bruch_(bruch),
          minBruch_(minBruch),
          maxBruch_(maxBruch)
    {
    }

    bool passt(const std::string& text) const { return passt(text.data(), text.size()); }
    // The first laenge characters as the whole text.
    bool passt(const char* text, std::size_t laenge) const;

private:
    char vorzeichen_;
    bool vorzeichenPflicht_;
    std::size_t maxGanz_;
    char trenner_;
    Bruch bruch_;
    std::size_t minBruch_;
    std::size_t maxBruch_;
};

} // namespace tarvikrules_27_0
