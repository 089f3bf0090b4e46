#pragma once

#include "rules/values/DatumsText.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// A date format read once into its parts, so that a text is taken apart without building and running a
// regular expression for every value. The parts are those of the parser's expression: "dd" two digits
// ([0-3][0-9]), "d" one or two ([0-3]?[0-9]), "MM" and "M" alike with [0-1] first, "yyyy" four digits, the
// separator (the first character that is not d, M or y) any one character, a 'y' outside "yyyy" itself.
// A format with another character than those is read by the expression as before.
class DatumsMuster {
public:
    explicit DatumsMuster(std::string format);

    const std::string& getFormat() const { return format_; }
    // Appends one part per pattern letter when the text matches the format completely and yields exactly
    // one number per letter (DatumsParser::zerlege).
    void zerlege(const std::string& text, std::vector<DatumsTeilWert>& teile) const;

    // The pattern of the format from the process-wide set, read on first use; the reference stays valid
    // until the library is unloaded.
    static const DatumsMuster& fuer(const std::string& format);

private:
    // More parts than this are read by the expression.
    static constexpr std::size_t MAX_TEILE = 16;

    enum class Art : char {
        Ziffern,   // a number group: two digits, the first up to obergrenze and maybe left out, or four digits
        Trenner,   // the separator group: any one character
        Buchstabe, // a literal character
    };
    struct Teil {
        Art art;
        char zeichen;        // Ziffern: the largest first digit ('9' for four digits); Buchstabe: the character
        bool ersteOptional;  // Ziffern: the first of the two digits may be left out
        std::size_t stellen; // Ziffern: 2 or 4
    };
    struct Gruppe {
        std::size_t anfang;
        std::size_t laenge;
    };

    // Matches the parts from teil on at the position against the whole rest of the text and records the
    // groups of the first match in the order the expression tries them (an optional digit taken first).
    bool passt(const std::string& text, std::size_t position, std::size_t teil, Gruppe* gruppen,
               std::size_t anzahl) const;

    std::string format_;
    std::string trenner_;
    std::vector<char> buchstaben_;
    // False when the format holds a character the parts do not cover, or too many parts.
    bool gelesen_;
    std::vector<Teil> teile_;
    std::size_t gruppen_;
};

} // namespace tarvikrules_27_0
