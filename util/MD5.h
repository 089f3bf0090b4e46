#pragma once

// MD5 message digest (RFC 1321) over bytes added piece by piece.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zupo::digest {

class MD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    MD5();
    virtual ~MD5() = default;

    // Adds length bytes starting at data + offset.
    void update(const void* data, std::size_t offset, std::size_t length);
    // update with the same arguments, then finishing.
    const Digest& digest(const void* data, std::size_t offset, std::size_t length);
    // Pads and finishes. Only the first finishing yields the MD5 of the bytes added: the
    // padding counts as added, so later updates or finishings continue from the padded state.
    const Digest& getDigest();
    // Byte-wise comparison of the two digests, bytes taken as unsigned, first byte first.
    int compare(const MD5& other) const;

private:
    void processBlock(const std::uint8_t* block);

    std::uint32_t bitCount_[2]; // low word first
    std::uint32_t state_[4];
    std::uint8_t buffer_[64];
    Digest digest_;
};

} // namespace zupo::digest
