/*
 * Draws numbers from a Mersenne Twister through one private function with inclusive bounds, on
 * which the public number and text functions rest. Each draw advances the engine, so results
 * depend on the seed and on the calls made before. The shared generator gets its seed by hashing
 * process and time values with MD5.
 */
#include "util/RandomGenerator.h"

#include "util/DateTime.h"
#include "util/MD5.h"
#include "util/StringUtils.h"

#include <boost/random/uniform_int_distribution.hpp>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <unistd.h>

namespace zupo::util {

namespace {

// The subtraction drops the terminating zero byte, leaving 34 symbols with indexes 0 to 33.
constexpr unsigned ALPHABET_SIZE = sizeof(RandomGenerator::ALPHABET) - 1;
// Draws allowed per requested symbol before createRandomString gives up.
constexpr unsigned long long DRAWS_PER_SYMBOL = 1000;

// The reference to the pointer moves the caller's position, so successive calls pack their fields
// without gaps.
void appendLittleEndian(std::uint8_t*& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        *out++ = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

RandomGenerator::RandomGenerator(std::uint32_t seed) : engine_(seed)
{
}

std::int32_t RandomGenerator::uniform(std::int32_t low, std::int32_t high)
{
    return boost::random::uniform_int_distribution<std::int32_t>(low, high)(engine_);
}

std::int32_t RandomGenerator::getRandomNumber(std::int32_t min, std::int32_t max)
{
    if (min >= max) {
        throw std::range_error("Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
    }
    // The distribution includes its upper bound. max - 1 cannot overflow, because max is greater
    // than min here.
    return uniform(min, max - 1);
}

std::int32_t RandomGenerator::getRandomNumber()
{
    return uniform(0, 2147483647);
}

std::string RandomGenerator::createRandomString(unsigned length)
{
    return createRandomString(length, {});
}

std::string RandomGenerator::createRandomString(unsigned length, const std::set<std::string>& exclusions)
{
    std::string text;
    if (length == 0)
        return text;
    // The limit counts draws, not symbols kept: length 5 allows 5000 draws, however many are cut
    // out again.
    for (unsigned long long draws = 0; draws < DRAWS_PER_SYMBOL * length; ++draws) {
        text += ALPHABET[uniform(0, ALPHABET_SIZE - 1)];
        if (text.size() < length)
            continue;
        for (const std::string& exclusion : exclusions)
            text = removeAll(text, exclusion);
        // The text had exactly the requested length before the cuts, so an unchanged length proves
        // that nothing was removed and no exclusion occurs. After a cut, the shortened text is
        // kept and drawing goes on.
        if (text.size() == length)
            return text;
    }
    throw std::runtime_error("Zufallstext der Laenge " + std::to_string(length)
                             + " kann nicht erzeugt werden: die Ausschluesse lassen keinen Text zu");
}

RandomGenerator& getRandomGenerator()
{
    // The seed is computed once, during the first call; later calls return the same object with
    // its engine advanced.
    static RandomGenerator generator(createRandomSeed());
    return generator;
}

std::uint32_t createRandomSeed()
{
    // Exactly filled by 8 + 4 + 4 + 3 * 4 bytes; a further field needs a larger array. The 4-byte
    // fields keep only the low 32 bits.
    std::uint8_t data[28];
    std::uint8_t* out = data;
    appendLittleEndian(out, static_cast<std::uint64_t>(ZupoDate().getTotalMilliseconds()), 8);
    appendLittleEndian(out, static_cast<std::uint64_t>(::getpid()), 4);
    appendLittleEndian(out, static_cast<std::uint64_t>(std::clock()), 4);
    for (int i = 0; i < 3; ++i)
        appendLittleEndian(out, static_cast<std::uint64_t>(std::rand()), 4);
    digest::MD5 md5;
    // The reference points into md5, so it may be used only while that object lives.
    const digest::MD5::Digest& bytes = md5.digest(data, 0, sizeof data);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
           | std::uint32_t(bytes[3]) << 24;
}

} // namespace zupo::util
