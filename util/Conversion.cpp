/*
 * Turns texts into truth values and numbers along two paths that treat bad input differently. The
 * strict path goes through lexical, which raises when the text does not convert as a whole, and
 * the overloads with a default run the same conversion inside orDefault. The lenient path
 * (parseDouble, parseFloat, parseInt64, toIntC, toLongC) answers bad or oversized input with 0, a
 * limit value or infinity.
 */
#include "util/Conversion.h"

#include "util/StringUtils.h"

#include <boost/lexical_cast.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <typeinfo>

namespace zupo::util {

namespace {

// The text must fit as a whole: for integers a blank, a trailing letter or a value out of range
// raises boost::bad_lexical_cast, which derives from std::bad_cast and is therefore caught by
// orDefault.
template <typename Target>
Target lexical(const std::string& text)
{
    return boost::lexical_cast<Target>(text);
}

// Runs the conversion; any std::bad_cast gives the default.
template <typename Target, typename Conversion>
Target orDefault(Conversion convert, const std::string& text, Target defaultValue)
{
    try {
        return convert(text);
    } catch (const std::bad_cast&) {
        return defaultValue;
    }
}

std::string withDecimalPoint(const std::string& text)
{
    return replaceAll(normalizeDecimal(text), ",", ".");
}

std::int32_t saturatedAtoi(const std::string& text)
{
    // strtoll itself stops at the 64-bit limits, so even a longer run of digits is clamped
    // correctly below: "3000000000" gives 2147483647, "12abc" gives 12 and a text without a
    // leading number gives 0.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

bool toBool(const std::string& text)
{
    if (isTrue(text))
        return true;
    const std::string word = toLower(text);
    if (word == "false" || word == "no" || word == "nein" || word == "0")
        return false;
    // Neither word list matched, so an unknown or empty text raises here, while isTrue reports it
    // as false.
    throw boost::bad_lexical_cast(typeid(std::string), typeid(bool));
}

bool toBool(const std::string& text, bool defaultValue)
{
    // The lambda selects the one-argument overload; the bare name toBool is overloaded and could
    // not be deduced as a template argument.
    return orDefault<bool>([](const std::string& t) { return toBool(t); }, text, defaultValue);
}

bool isTrue(const std::string& text)
{
    const std::string word = toLower(text);
    return word == "true" || word == "yes" || word == "ja" || word == "ok" || word == "1";
}

std::int32_t toInt(const std::string& text)
{
    return lexical<std::int32_t>(text);
}
std::int32_t toInt(const std::string& text, std::int32_t defaultValue)
{
    return orDefault(lexical<std::int32_t>, text, defaultValue);
}

std::int32_t toLong(const std::string& text)
{
    return lexical<std::int32_t>(text);
}
std::int32_t toLong(const std::string& text, std::int32_t defaultValue)
{
    return orDefault(lexical<std::int32_t>, text, defaultValue);
}

std::int64_t toLongLong(const std::string& text)
{
    return lexical<std::int64_t>(text);
}
std::int64_t toLongLong(const std::string& text, std::int64_t defaultValue)
{
    return orDefault(lexical<std::int64_t>, text, defaultValue);
}

std::uint32_t toUnsigned(const std::string& text)
{
    const auto first = text.find_first_not_of(BLANKS);
    // For an unsigned target lexical_cast accepts a minus and wraps the value, so "-1" would
    // become 4294967295 without this test.
    if (first != std::string::npos && text[first] == '-') {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(std::uint32_t));
    }
    return lexical<std::uint32_t>(text);
}
std::uint32_t toUnsigned(const std::string& text, std::uint32_t defaultValue)
{
    return orDefault<std::uint32_t>([](const std::string& t) { return toUnsigned(t); }, text, defaultValue);
}

double toDouble(const std::string& text)
{
    return lexical<double>(withDecimalPoint(text));
}
double toDouble(const std::string& text, double defaultValue)
{
    return orDefault<double>([](const std::string& t) { return toDouble(t); }, text, defaultValue);
}

float toFloat(const std::string& text)
{
    return lexical<float>(withDecimalPoint(text));
}
float toFloat(const std::string& text, float defaultValue)
{
    return orDefault<float>([](const std::string& t) { return toFloat(t); }, text, defaultValue);
}

double parseDouble(const std::string& text)
{
    // The format is tested first because the stream alone would accept the valid start of a text
    // and read "12abc" as 12.
    if (!isDecimal(text) && !isInteger(text))
        return 0.0;
    std::istringstream stream(replaceAll(normalizeDecimal(text), ",", decimalPoint()));
    double value = 0.0;
    // A number too large for a double puts the stream into its fail state, so the result is 0 and
    // not the largest double.
    return stream >> value ? value : 0.0;
}

float parseFloat(const std::string& text)
{
    const double value = parseDouble(text);
    // Narrowing a finite double beyond the float range is undefined; map it to infinity.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        const float infinity = std::numeric_limits<float>::infinity();
        return value > 0 ? infinity : -infinity;
    }
    return static_cast<float>(value);
}

std::int64_t parseInt64(const std::string& text)
{
    std::string digits;
    if (isInteger(text)) {
        digits = normalizeInteger(text);
    } else if (isDecimal(text)) {
        digits = normalizeInteger(before(text, ","));
    } else {
        return 0;
    }
    // strtoll saturates at the 64-bit limits where atoll would be undefined.
    return std::strtoll(digits.c_str(), nullptr, 10);
}

std::int32_t toIntC(const std::string& text)
{
    return saturatedAtoi(text);
}
std::int32_t toLongC(const std::string& text)
{
    return saturatedAtoi(text);
}

std::string toString(bool value)
{
    return value ? "true" : "false";
}

std::string toString(std::int32_t value)
{
    return std::to_string(value);
}

} // namespace zupo::util
