#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvikrules_27_0 {

// Shared helpers of the country validators; no data and no side effects.
class UstIdNrValidatorBase {
public:
    // Value 0 to 9 of a decimal digit character, -1 for every other character.
    static int ziffernwert(char zeichen);

    // The digit values of the text, or the empty vector when the text is empty or holds a non-digit.
    static std::vector<std::int32_t> zerlegeZiffern(std::string_view text);

    // Digit sum of twice the digit d.
    static int quersummeDoppelt(int d);

    // True when the text, made of digits only, is a valid calendar date in the format ("yyMMdd").
    static bool pruefeDatum(const std::string& format, const std::string& text);

protected:
    // The characters at the positions von to bis (counted from 1, both included); the caller has
    // checked the length.
    static std::string_view teil(std::string_view text, std::size_t von, std::size_t bis);

    // A stretch that must be a number: one or more decimal digits, no sign, no overflow.
    static std::optional<std::int64_t> leseZahl(std::string_view text);

    // Sum of gewichte[i] * ziffern[i].
    static int gewichteteSumme(const std::vector<std::int32_t>& ziffern, std::initializer_list<int> gewichte);

    // A to Z, a to z, independent of the locale.
    static bool istBuchstabe(char zeichen);
    static bool istZiffer(char zeichen);
    // True when the text is not empty and holds decimal digits only.
    static bool istZiffernfolge(std::string_view text);
};

} // namespace tarvikrules_27_0
