#pragma once

// Four-part version number such as "2016, 10, 29, 0".

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zupo::util {

class ZupoVersion {
public:
    ZupoVersion();
    ZupoVersion(std::int16_t part1, std::int16_t part2, std::int16_t part3, std::int16_t part4);
    explicit ZupoVersion(const std::string& text);
    explicit ZupoVersion(const char* text);
    virtual ~ZupoVersion() = default;

    // Reads the runs of decimal digits of text as parts (any other character separates them).
    // A run above 32767 ends the reading; missing parts become 0. Returns whether at least
    // four parts were read.
    bool parse(const std::string& text);
    bool isComplete() const { return complete_; }

    // The first four parts joined by ", "; the empty text when all four are 0.
    std::string toString() const;

    std::int16_t getPart1() const { return parts_[0]; }
    std::int16_t getPart2() const { return parts_[1]; }
    std::int16_t getPart3() const { return parts_[2]; }
    std::int16_t getPart4() const { return parts_[3]; }
    void setPart1(std::int16_t value) { parts_[0] = value; }
    void setPart2(std::int16_t value) { parts_[1] = value; }
    void setPart3(std::int16_t value) { parts_[2] = value; }
    void setPart4(std::int16_t value) { parts_[3] = value; }
    // All parts read by the last parse (at least four).
    const std::vector<std::int16_t>& getParts() const { return parts_; }

    // -1, 0 or 1 by the first unequal one of the first four parts.
    static int compare(const ZupoVersion& a, const ZupoVersion& b);

private:
    bool complete_ = false;
    std::vector<std::int16_t> parts_;
};

inline bool operator==(const ZupoVersion& a, const ZupoVersion& b)
{
    return ZupoVersion::compare(a, b) == 0;
}
inline bool operator!=(const ZupoVersion& a, const ZupoVersion& b)
{
    return ZupoVersion::compare(a, b) != 0;
}
inline bool operator<(const ZupoVersion& a, const ZupoVersion& b)
{
    return ZupoVersion::compare(a, b) < 0;
}
inline bool operator<=(const ZupoVersion& a, const ZupoVersion& b)
{
    return ZupoVersion::compare(a, b) <= 0;
}
inline bool operator>(const ZupoVersion& a, const ZupoVersion& b)
{
    return ZupoVersion::compare(a, b) > 0;
}
inline bool operator>=(const ZupoVersion& a, const ZupoVersion& b)
{
    return ZupoVersion::compare(a, b) >= 0;
}

std::ostream& operator<<(std::ostream& out, const ZupoVersion& version);

// Base version of the framework: "25.0.0.0".
const std::string& getBaseVersion();
// File version 2016, 10, 29, 0 and product version 25, 2, 4, 0 of this library.
std::unique_ptr<ZupoVersion> createFileVersion();
std::unique_ptr<ZupoVersion> createProductVersion();

} // namespace zupo::util
