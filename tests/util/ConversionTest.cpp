/*
 * Checks the readers that turn texts into truth values, integers and floating point numbers, and
 * the writers back to text, each from a table of texts and expected results. The strict readers
 * throw boost::bad_lexical_cast on a text they refuse, or return the second argument where the
 * caller gives one. The parse and C-style readers signal nothing and give a number for each tested
 * text. In the tables of the strict readers an empty optional marks a refused text, so one row
 * decides which expectations apply.
 */
#include "util/Conversion.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using namespace zupo::util;

namespace {

constexpr std::int32_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t INT_MIN32 = std::numeric_limits<std::int32_t>::min();

TEST(ConversionTest, TruthValues) {
    struct Case { std::string text; std::optional<bool> value; };
    const Case cases[] = {
        {"true", true}, {"TRUE", true}, {"Ja", true}, {"yes", true}, {"ok", true}, {"1", true},
        {"false", false}, {"Nein", false}, {"no", false}, {"0", false},
        {" true", std::nullopt}, {"TRUE ", std::nullopt}, {"y", std::nullopt}, {"", std::nullopt},
        {"maybe", std::nullopt}, {"01", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // isTrue does not tell a refused text from a false one: "maybe" and "Nein" both give
        // false.
        EXPECT_EQ(isTrue(c.text), c.value.value_or(false));
        if (c.value) {
            EXPECT_EQ(toBool(c.text), *c.value);
            // The default is the opposite of the expected value, so a readable text that fell back
            // to it would fail here.
            EXPECT_EQ(toBool(c.text, !*c.value), *c.value);
        } else {
            EXPECT_THROW(toBool(c.text), boost::bad_lexical_cast);
            // Both defaults are tried, because a single one could not be told from a fixed answer.
            EXPECT_TRUE(toBool(c.text, true));
            EXPECT_FALSE(toBool(c.text, false));
        }
    }
}

TEST(ConversionTest, SignedIntegersReadTheWholeTextInRange) {
    // fits32 is kept apart from value because a text may be readable in 64 bits only: 2147483648
    // is one above INT_MAX32, so toInt and toLong refuse it while toLongLong reads it.
    struct Case { std::string text; std::optional<std::int64_t> value; bool fits32; };
    const Case cases[] = {
        {"-1", -1, true},
        {"+12", 12, true},
        {"2147483647", INT_MAX32, true},
        {"-2147483648", INT_MIN32, true},
        {"2147483648", 2147483648LL, false},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), false},
        {"9223372036854775808", std::nullopt, false},
        {" 12", std::nullopt, false},
        {"12 ", std::nullopt, false},
        {"1,5", std::nullopt, false},
        {"", std::nullopt, false},
        {"0x10", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        if (c.fits32) {
            EXPECT_EQ(toInt(c.text), *c.value);
            EXPECT_EQ(toLong(c.text), *c.value);
            // No row has the value 7, so a default returned by mistake shows.
            EXPECT_EQ(toInt(c.text, 7), *c.value);
            EXPECT_EQ(toLong(c.text, 7), *c.value);
        } else {
            EXPECT_THROW(toInt(c.text), boost::bad_lexical_cast);
            // toLong keeps to the 32-bit range even on platforms where long has 64 bits.
            EXPECT_THROW(toLong(c.text), boost::bad_lexical_cast);
            EXPECT_EQ(toInt(c.text, 7), 7);
            EXPECT_EQ(toLong(c.text, 7), 7);
        }
        if (c.value) {
            EXPECT_EQ(toLongLong(c.text), *c.value);
        } else {
            EXPECT_THROW(toLongLong(c.text), boost::bad_lexical_cast);
            EXPECT_EQ(toLongLong(c.text, 7), 7);
        }
    }
}

// Were the sign let through, -1 would wrap to 4294967295, which is a valid result as the first
// expectation shows. So the minus itself is refused, even after blanks or before a zero.
TEST(ConversionTest, UnsignedRefusesNegativeTextsInsteadOfWrapping) {
    EXPECT_EQ(toUnsigned("4294967295"), 4294967295u);
    EXPECT_EQ(toUnsigned("0", 7), 0u);
    for (const std::string text : {"-1", "  -1", "\t-0", "4294967296", "", " 5"}) {
        SCOPED_TRACE("'" + text + "'");
        EXPECT_EQ(toUnsigned(text, 7), 7u);
        EXPECT_THROW(toUnsigned(text), boost::bad_lexical_cast);
    }
}

TEST(ConversionTest, FloatingPointAcceptsCommaOrPoint) {
    struct Case { std::string text; std::optional<double> value; };
    // Blanks around the number are accepted here, unlike for integers. A text with both point and
    // comma is refused, so there are no thousands separators.
    const Case cases[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" -2,25 ", -2.25}, {",5", 0.5}, {"+3", 3.0}, {"1e3", 1000.0},
        {"1.234,5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"1,5x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        if (c.value) {
            EXPECT_DOUBLE_EQ(toDouble(c.text), *c.value);
            EXPECT_FLOAT_EQ(toFloat(c.text), static_cast<float>(*c.value));
            EXPECT_DOUBLE_EQ(toDouble(c.text, 9.0), *c.value);
        } else {
            EXPECT_THROW(toDouble(c.text), boost::bad_lexical_cast);
            EXPECT_THROW(toFloat(c.text), boost::bad_lexical_cast);
            EXPECT_DOUBLE_EQ(toDouble(c.text, 9.0), 9.0);
            EXPECT_FLOAT_EQ(toFloat(c.text, 9.0f), 9.0f);
        }
    }
}

TEST(ConversionTest, GermanNumberTextsNeverRaise) {
    // integer is the value cut towards zero, not rounded: 12,99 gives 12 and -1,9 gives -1.
    struct Case { std::string text; double value; std::int64_t integer; };
    const Case cases[] = {
        {"-12,50", -12.5, -12},
        {" 7 ", 7.0, 7},
        {"12,99", 12.99, 12},
        {"-1,9", -1.9, -1},
        {",5", 0.5, 0},
        {"1.5", 0.0, 0},  // the point is no decimal separator here
        {"+", 0.0, 0},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"99999999999999999999", 1e20, std::numeric_limits<std::int64_t>::max()},  // saturates
        {"-99999999999999999999", -1e20, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_DOUBLE_EQ(parseDouble(c.text), c.value);
        EXPECT_FLOAT_EQ(parseFloat(c.text), static_cast<float>(c.value));
        EXPECT_EQ(parseInt64(c.text), c.integer);
    }
    // A number text beyond the float range narrows to infinity, not to undefined behaviour.
    const std::string hugeText = "1" + std::string(60, '0');
    // 1e60 is above the largest float, about 3.4e38, but well within double.
    EXPECT_EQ(parseFloat(hugeText), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parseFloat("-" + hugeText), -std::numeric_limits<float>::infinity());
    // Beyond the double range the stream reading fails.
    EXPECT_EQ(parseDouble("1" + std::string(400, '0')), 0.0);
}

TEST(ConversionTest, CLibraryStyleIntegersSaturate) {
    struct Case { std::string text; std::int32_t value; };
    // Leading blanks are skipped and reading stops at the first character that is no digit: "
    // -17abc" gives -17.
    const Case cases[] = {
        {"42", 42}, {"  -17abc", -17}, {"abc", 0}, {"", 0}, {"+5", 5},
        {"2147483648", INT_MAX32}, {"-99999999999", INT_MIN32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(toIntC(c.text), c.value);
        EXPECT_EQ(toLongC(c.text), c.value);
    }
}

TEST(ConversionTest, ValuesToTexts) {
    EXPECT_EQ(toString(true), "true");
    EXPECT_EQ(toString(false), "false");
    EXPECT_EQ(toString(std::int32_t{0}), "0");
    EXPECT_EQ(toString(std::int32_t{1234567}), "1234567");
    // The amount 2147483648 has no positive 32-bit counterpart, so negating the value before
    // printing would overflow.
    EXPECT_EQ(toString(INT_MIN32), "-2147483648");
    EXPECT_EQ(toString(INT_MAX32), "2147483647");
}

}  // namespace
