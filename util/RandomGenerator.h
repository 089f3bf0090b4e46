#pragma once

// Process-wide random numbers and random identifiers (Mersenne Twister MT19937).
// Identifiers made from it are not secrets; the generator is no source of keys or tokens.

#include <boost/random/mersenne_twister.hpp>

#include <cstdint>
#include <set>
#include <string>

namespace zupo::util {

class RandomGenerator {
public:
    // Symbols of random texts: digits 1 to 9 and capital letters without O.
    static constexpr char ALPHABET[] = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

    // A generator started from the given seed; the shared one comes from getRandomGenerator.
    explicit RandomGenerator(std::uint32_t seed);

    // Uniform integer x with min <= x < max; std::range_error when min >= max.
    std::int32_t getRandomNumber(std::int32_t min, std::int32_t max);
    // Uniform integer from 0 to 2147483647.
    std::int32_t getRandomNumber();
    // A text of length symbols of ALPHABET containing none of the exclusions; occurrences are
    // cut out and the text refilled. Length 0 gives the empty text. Raises std::runtime_error
    // when the exclusions leave no text free after a bounded number of draws.
    std::string createRandomString(unsigned length);
    std::string createRandomString(unsigned length, const std::set<std::string>& exclusions);

private:
    std::int32_t uniform(std::int32_t low, std::int32_t high);

    boost::random::mt19937 engine_;
};

// The one shared generator, seeded with createRandomSeed on first use.
RandomGenerator& getRandomGenerator();
// MD5 over the current time in milliseconds, the process id, the processor time and three
// values of the C library's rand; the first four digest bytes, little-endian.
std::uint32_t createRandomSeed();

} // namespace zupo::util
