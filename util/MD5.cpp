/*
 * Collects bytes one at a time in a 64-byte buffer and mixes each full buffer into four 32-bit
 * state words. The write position is derived from the running bit count, so pieces of any size may
 * arrive in any number of update calls. getDigest sends its padding through update too, then fills
 * in the length and processes the last block itself. compare reads only the stored digests, which
 * stay zero until getDigest has run on each object.
 */
#include "util/MD5.h"

#include <cstring>

namespace zupo::digest {

namespace {

constexpr std::uint32_t SINE_TABLE[64]
    = {0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
       0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
       0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
       0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
       0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
       0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
       0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
       0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation amounts, four per round.
constexpr unsigned SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined; the entries of
// SHIFTS keep to that.
std::uint32_t rotateLeft(std::uint32_t x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

std::uint32_t readLittleEndian(const std::uint8_t* bytes)
{
    // Widening each byte before the shift keeps the arithmetic unsigned; a plain byte would be
    // promoted to int, and a shift by 24 could reach its sign bit.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
           | std::uint32_t(bytes[3]) << 24;
}

void writeLittleEndian(std::uint32_t value, std::uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

MD5::MD5() : bitCount_{0, 0}, state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}, buffer_{}, digest_{}
{
}

void MD5::update(const void* data, std::size_t offset, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data) + offset;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t index = (bitCount_[0] >> 3) & 0x3F;
        bitCount_[0] += 8;
        // The count is a multiple of 8, so it falls below 8 only when the addition has wrapped to
        // 0.
        if (bitCount_[0] < 8)
            ++bitCount_[1]; // carry into the high word
        buffer_[index] = bytes[i];
        if (index == 63)
            processBlock(buffer_);
    }
}

const MD5::Digest& MD5::digest(const void* data, std::size_t offset, std::size_t length)
{
    update(data, offset, length);
    return getDigest();
}

const MD5::Digest& MD5::getDigest()
{
    // Both words are read before padding, since update would add the padding to the count.
    const std::uint32_t low = bitCount_[0];
    const std::uint32_t high = bitCount_[1];
    static const std::uint8_t padding[64] = {0x80};
    const std::size_t index = (low >> 3) & 0x3F;
    // Pads to 56 bytes modulo 64, with at least one byte. At index 3, 53 bytes are added; at index
    // 60 it is 60 bytes, four to complete this block and 56 for the next.
    update(padding, 0, index < 56 ? 56 - index : 120 - index);
    // The buffer now holds 56 bytes; the remembered bit count completes the last block.
    writeLittleEndian(low, buffer_ + 56);
    writeLittleEndian(high, buffer_ + 60);
    processBlock(buffer_);
    for (int i = 0; i < 4; ++i)
        writeLittleEndian(state_[i], digest_.data() + 4 * i);
    return digest_;
}

int MD5::compare(const MD5& other) const
{
    return std::memcmp(digest_.data(), other.digest_.data(), digest_.size());
}

void MD5::processBlock(const std::uint8_t* block)
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = readLittleEndian(block + 4 * i);
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (unsigned step = 0; step < 64; ++step) {
        const unsigned round = step / 16;
        std::uint32_t f;
        unsigned g;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            g = step;
            break;
        case 1:
            f = (d & b) | (~d & c);
            // The factors 5, 3 and 7 are odd, so each round still reads all 16 words once; step 16
            // takes word 1 and step 17 word 6.
            g = (5 * step + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * step + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * step) % 16;
            break;
        }
        const std::uint32_t rotated = rotateLeft(a + f + SINE_TABLE[step] + words[g], SHIFTS[round][step % 4]);
        // The order matters: each word is copied on before it is overwritten, and b changes last
        // because c needs its old value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

} // namespace zupo::digest
