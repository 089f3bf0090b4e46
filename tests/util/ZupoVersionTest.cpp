/*
 * Checks how ZupoVersion reads a version from free text, writes it back and compares it with
 * another. Reading and writing are not symmetric: parsing may keep more than four parts and
 * remembers whether at least four were read, while writing and comparing use the first four. The
 * last test pins the version numbers of the library itself, so it has to change along with them.
 */
#include "util/ZupoVersion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using zupo::util::ZupoVersion;

namespace {

TEST(ZupoVersionTest, ParsesRunsOfDigits) {
    struct Case { std::string text; std::vector<std::int16_t> parts; bool complete; std::string written; };
    const Case cases[] = {
        {"2016, 10, 29, 0", {2016, 10, 29, 0}, true, "2016, 10, 29, 0"},
        {"1.2", {1, 2, 0, 0}, false, "1, 2, 0, 0"},
        {"Version 1-2-3-4-5", {1, 2, 3, 4, 5}, true, "1, 2, 3, 4"},
        {"1, 40000, 2, 3", {1, 0, 0, 0}, false, "1, 0, 0, 0"},  // an overlong part ends the reading
        {"32767.0.0.1", {32767, 0, 0, 1}, true, "32767, 0, 0, 1"},
        {"", {0, 0, 0, 0}, false, ""},
        {"0.0.0.0", {0, 0, 0, 0}, true, ""},
        {"007, 8", {7, 8, 0, 0}, false, "7, 8, 0, 0"},
        {"99999999999999999999", {0, 0, 0, 0}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZupoVersion version(c.text);
        EXPECT_EQ(version.getParts(), c.parts);
        EXPECT_EQ(version.isComplete(), c.complete);
        EXPECT_EQ(version.toString(), c.written);
        ZupoVersion fromPointer(c.text.c_str());
        EXPECT_EQ(fromPointer.getParts(), c.parts);
        // Starting from ones shows that parse also resets the parts the new text does not supply.
        ZupoVersion reparsed(1, 1, 1, 1);
        EXPECT_EQ(reparsed.parse(c.text), c.complete);
        EXPECT_EQ(reparsed.getParts(), c.parts);  // earlier parts are dropped
    }
}

TEST(ZupoVersionTest, WritesNegativePartsAndToStreams) {
    ZupoVersion version(1, -2, 3, 0);
    EXPECT_EQ(version.toString(), "1, -2, 3, 0");
    version.setPart2(20);
    version.setPart4(4);
    EXPECT_EQ(version.getPart2(), 20);
    std::ostringstream out;
    out << version;
    EXPECT_EQ(out.str(), "1, 20, 3, 4");
    // isComplete reports on a parse, so a version built from four numbers is not complete.
    EXPECT_FALSE(ZupoVersion(1, 2, 3, 4).isComplete());
}

TEST(ZupoVersionTest, ComparesPartByPart) {
    const ZupoVersion file("2016, 10, 29, 0");
    const ZupoVersion product("25, 2, 4, 0");
    // The first differing part decides: 2016 is greater than 25, whatever follows.
    EXPECT_EQ(ZupoVersion::compare(file, product), 1);
    EXPECT_EQ(ZupoVersion::compare(product, file), -1);
    EXPECT_TRUE(file > product && file >= product && product < file && product <= file && file != product);
    EXPECT_EQ(ZupoVersion("1.2.3.4"), ZupoVersion("1.2.3.4.9"));  // parts beyond the fourth do not count
    EXPECT_LT(ZupoVersion(1, 2, 3, -1), ZupoVersion(1, 2, 3, 0));    // signed comparison
    // The third part decides here, although the fourth is greater on the left.
    EXPECT_LT(ZupoVersion(1, 2, 3, 9), ZupoVersion(1, 2, 4, 0));
}

TEST(ZupoVersionTest, LibraryVersions) {
    EXPECT_EQ(zupo::util::getBaseVersion(), "25.0.0.0");
    const auto file = zupo::util::createFileVersion();
    const auto product = zupo::util::createProductVersion();
    EXPECT_EQ(file->toString(), "2016, 10, 29, 0");
    EXPECT_TRUE(file->isComplete());
    EXPECT_EQ(product->toString(), "25, 2, 4, 0");
}

}  // namespace
