/*
 * Pins RandomGenerator to the exact sequence of std::mt19937 with the same seed, so that a change
 * of engine or of the mapping to a range shows up at once. referenceUniform repeats the mapping
 * independently and is run in step with the generator. The text tests build on fixed seeds and
 * check length, alphabet and exclusions of the strings drawn. The last test looks at the generator
 * shared by the whole program.
 */
#include "util/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

using zupo::util::RandomGenerator;

namespace {

// 34 characters: the digits without 0 and the capital letters without O.
constexpr char ALPHABET[] = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

// Reference for the integer rule: raw MT19937 outputs mapped into [low, high] by buckets,
// redrawing outputs beyond the last full bucket.
std::int32_t referenceUniform(std::mt19937& raw, std::int32_t low, std::int32_t high) {
    // Unsigned subtraction avoids signed overflow: from -2147483648 to 2147483646 the range is
    // 0xFFFFFFFE. The full 32-bit range is not permitted, as range + 1 would wrap to 0 and be used
    // as a divisor.
    const std::uint32_t range = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
    if (range == 0) return low;
    std::uint32_t bucket = 0xFFFFFFFFu / (range + 1);
    // Dividing 2^32 - 1 instead of 2^32 comes out one too small when range + 1 is a power of two.
    // For range 3 the quotient is 0x3FFFFFFF with remainder 3, so the bucket becomes 0x40000000
    // and no output is redrawn.
    if (0xFFFFFFFFu % (range + 1) == range) ++bucket;
    for (;;) {
        // For ten values the bucket is 429496729, so raw outputs from 4294967290 upwards give
        // quotient 10 and are drawn again.
        const std::uint32_t quotient = static_cast<std::uint32_t>(raw()) / bucket;
        // The sum wraps as unsigned and lands on the right negative number: low -5 and quotient 2
        // give 0xFFFFFFFD, which is -3.
        if (quotient <= range) return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + quotient);
    }
}

TEST(RandomTest, MatchesTheMersenneTwisterCheckValue) {
    // 0 to 2147483647 uses buckets of two raw outputs, so each draw is the raw output halved;
    // the 10000th raw output of MT19937 seeded with 5489 is 4123659995.
    RandomGenerator generator(5489);
    std::int32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = generator.getRandomNumber();
    EXPECT_EQ(value, static_cast<std::int32_t>(4123659995u / 2));
}

TEST(RandomTest, DrawsIntegersByTheBucketRule) {
    struct Case { std::int32_t min, max; };
    // The smallest value is written as a difference because 2147483648 does not fit an int literal
    // before the minus sign is applied.
    const Case cases[] = {{0, 10}, {-5, 5}, {1, 3}, {0, 34}, {-2147483647 - 1, 2147483647}, {100, 1000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
        RandomGenerator generator(20121231);
        std::mt19937 raw(20121231);
        for (int i = 0; i < 500; ++i) {
            const std::int32_t value = generator.getRandomNumber(c.min, c.max);
            // getRandomNumber excludes its upper bound while the reference includes it, hence max
            // - 1. The assertion ends the test at the first difference, since the two sequences
            // may be out of step from there on.
            ASSERT_EQ(value, referenceUniform(raw, c.min, c.max - 1));
            ASSERT_TRUE(value >= c.min && value < c.max);
        }
    }
}

TEST(RandomTest, SingleValueRangeDrawsNothingAndEmptyRangesRaise) {
    // The twin has the same seed and stays untouched until the last line, where an equal next
    // number proves that the calls in between used up no raw output.
    RandomGenerator generator(42), twin(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(generator.getRandomNumber(5, 6), 5);
    for (auto [min, max] : {std::pair{3, 3}, std::pair{4, 3}}) {
        try {
            generator.getRandomNumber(min, max);
            // A non-fatal failure, so that the second pair is still tried.
            ADD_FAILURE() << "no exception for " << min << ", " << max;
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
        }
    }
    EXPECT_EQ(generator.getRandomNumber(), twin.getRandomNumber());  // the state has not moved
}

TEST(RandomTest, DigitsCoverTheirRange) {
    RandomGenerator generator(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(generator.getRandomNumber(0, 10));
    EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RandomTest, RandomTextsUseTheAlphabetOnly) {
    RandomGenerator generator(11);
    std::set<char> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = generator.createRandomString(3);
        ASSERT_EQ(text.size(), 3u);
        seen.insert(text.begin(), text.end());
    }
    // The end is moved back by one to leave out the terminating zero of the array, which would
    // otherwise be expected as a drawn character.
    EXPECT_EQ(seen, std::set<char>(std::begin(ALPHABET), std::end(ALPHABET) - 1));  // no 0, no O
    EXPECT_EQ(generator.createRandomString(0), "");
}

TEST(RandomTest, RandomTextsAvoidExclusions) {
    RandomGenerator generator(99);
    std::set<std::string> allBut7;
    for (const char* c = ALPHABET; *c != '\0'; ++c) {
        if (*c != '7') allBut7.insert(std::string(1, *c));
    }
    // With the other 33 characters excluded, "777" is the only text left.
    EXPECT_EQ(generator.createRandomString(3, allBut7), "777");

    // Removing "C" can bring an "A" and a "B" together; the refilled text is tested again.
    const std::set<std::string> exclusions = {"AB", "C", ""};
    // The empty exclusion must be ignored: it is contained in any text, so no text could ever
    // pass. The length check shows that removed characters are replaced by new ones.
    for (int i = 0; i < 20000; ++i) {
        const std::string text = generator.createRandomString(3, exclusions);
        ASSERT_EQ(text.size(), 3u);
        ASSERT_EQ(text.find("AB"), std::string::npos) << text;
        ASSERT_EQ(text.find('C'), std::string::npos) << text;
    }
}

TEST(RandomTest, ExclusionsThatLeaveNoTextGiveUp) {
    RandomGenerator generator(5);
    std::set<std::string> everything;
    for (const char* c = ALPHABET; *c != '\0'; ++c) everything.insert(std::string(1, *c));
    // With the whole alphabet excluded no refill can help, so the call has to end with an
    // exception instead of trying for ever.
    EXPECT_THROW(generator.createRandomString(3, everything), std::runtime_error);
}

TEST(RandomTest, SharedGeneratorIsOneObject) {
    RandomGenerator& shared = zupo::util::getRandomGenerator();
    EXPECT_EQ(&shared, &zupo::util::getRandomGenerator());
    // No seed is set here, so only the range can be checked.
    const std::int32_t digit = shared.getRandomNumber(0, 10);
    EXPECT_TRUE(digit >= 0 && digit < 10);
}

}  // namespace
