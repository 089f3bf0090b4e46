#pragma once

// Conversions of texts to truth values and numbers, and of values to texts.
// The plain forms raise boost::bad_lexical_cast for an invalid text; the forms with a default
// return the default instead (they catch the std::bad_cast family only).

#include <cstdint>
#include <string>

namespace zupo::util {

// "true", "yes", "ja", "ok", "1" / "false", "no", "nein", "0", compared case-insensitively
// with the whole, untrimmed text.
bool toBool(const std::string& text);
bool toBool(const std::string& text, bool defaultValue);
// True for the five true words, false for any other text.
bool isTrue(const std::string& text);

// Whole-text lexical conversions: optional sign and decimal digits, no blanks, in range.
std::int32_t toInt(const std::string& text);
std::int32_t toInt(const std::string& text, std::int32_t defaultValue);
std::int32_t toLong(const std::string& text);
std::int32_t toLong(const std::string& text, std::int32_t defaultValue);
std::int64_t toLongLong(const std::string& text);
std::int64_t toLongLong(const std::string& text, std::int64_t defaultValue);
// A text whose first non-blank character is "-" is refused rather than wrapped around.
std::uint32_t toUnsigned(const std::string& text);
std::uint32_t toUnsigned(const std::string& text, std::uint32_t defaultValue);
// normalizeDecimal, then "," read as ".": "1,5", "1.5", " -2,25 " and ",5" are accepted.
double toDouble(const std::string& text);
double toDouble(const std::string& text, double defaultValue);
float toFloat(const std::string& text);
float toFloat(const std::string& text, float defaultValue);

// German number texts (decimal comma); these never raise and give 0 for an invalid text.
double parseDouble(const std::string& text);
// Values beyond the float range become infinity of the same sign.
float parseFloat(const std::string& text);
// Decimals are cut off ("-1,9" gives -1); values beyond the range saturate.
std::int64_t parseInt64(const std::string& text);
// Leading blanks, optional sign and digits up to the first other character, as the C library's
// atoi reads them; values beyond the 32-bit range saturate.
std::int32_t toIntC(const std::string& text);
std::int32_t toLongC(const std::string& text);

// "true" or "false".
std::string toString(bool value);
// Decimal text in the classic locale: no grouping, "-" for negatives.
std::string toString(std::int32_t value);

} // namespace zupo::util
