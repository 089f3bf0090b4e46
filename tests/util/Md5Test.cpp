/*
 * Checks MD5 against known digests, first with the whole message in one call and then with the
 * same message fed in pieces of several sizes, which must give the same result. The raw digest
 * bytes pass through hex so that expected values can stand in the table as text. The other tests
 * pin down the offset argument, the state left after finishing and the order of two finished
 * digests. Finishing changes an MD5 object, so the helpers build a fresh one for each message.
 */
#include "util/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using zupo::digest::MD5;

namespace {

std::string hex(const MD5::Digest& digest) {
    std::string text;
    // Room for two hex digits and the terminating zero that snprintf adds.
    char byte[3];
    for (std::uint8_t b : digest) {
        // The width of two keeps a leading zero: the first digest byte of "a" is 0x0c and must
        // give "0c", not "c".
        std::snprintf(byte, sizeof byte, "%02x", b);
        text += byte;
    }
    return text;
}

std::string digestAtOnce(const std::string& message) {
    MD5 md5;
    return hex(md5.digest(message.data(), 0, message.size()));
}

// Adds the message in pieces of the given size, then finishes.
std::string digestInPieces(const std::string& message, std::size_t pieceSize) {
    MD5 md5;
    // An empty message never enters the loop, so getDigest then finishes an object that has had no
    // update at all.
    for (std::size_t offset = 0; offset < message.size(); offset += pieceSize) {
        // The last piece is cut to what is left: 56 bytes in pieces of 55 become updates of 55 and
        // 1. The pointer stays at the start of the message and only the offset moves.
        md5.update(message.data(), offset, std::min(pieceSize, message.size() - offset));
    }
    return hex(md5.getDigest());
}

struct Vector { std::string message, digest; };

// RFC 1321 test suite and the padding boundaries: 55 bytes take one padding byte in the same
// block, 56 bytes need a block more, 64 bytes fill a block exactly.
const Vector VECTORS[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
    {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
};

TEST(Md5Test, MatchesReferenceDigestsInOnePieceAndInParts) {
    for (const Vector& v : VECTORS) {
        // The length is part of the trace because the messages of repeated 'a' look alike in their
        // first 20 characters.
        SCOPED_TRACE(std::to_string(v.message.size()) + " bytes: " + v.message.substr(0, 20));
        EXPECT_EQ(digestAtOnce(v.message), v.digest);
        // 3 does not divide 64, so some pieces straddle a block boundary (bytes 63 to 65), while
        // pieces of 64 fill a block with a single update.
        for (std::size_t pieceSize : {1u, 3u, 55u, 64u}) {
            EXPECT_EQ(digestInPieces(v.message, pieceSize), v.digest) << "pieces of " << pieceSize;
        }
    }
}

TEST(Md5Test, DigestHonoursTheOffset) {
    const std::string data = "xxabcyy";
    MD5 md5;
    EXPECT_EQ(hex(md5.digest(data.data(), 2, 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Test, OnlyTheFirstFinishingYieldsTheDigest) {
    MD5 md5;
    md5.update("abc", 0, 3);
    const std::string first = hex(md5.getDigest());
    EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(hex(md5.getDigest()), first);  // continues from the padded state
}

TEST(Md5Test, ComparesDigestsBytewiseUnsigned) {
    MD5 empty, abc, again;
    // compare takes no digest argument and works on what finishing left in the two objects, so all
    // three are finished first and the returned digests are dropped.
    empty.getDigest();                  // d4 1d ...
    abc.digest("abc", 0, 3);            // 90 01 ...
    again.digest("abc", 0, 3);
    EXPECT_EQ(abc.compare(again), 0);
    EXPECT_LT(abc.compare(empty), 0);  // 0x90 < 0xd4 although both are negative as signed char
    EXPECT_GT(empty.compare(abc), 0);
}

}  // namespace
