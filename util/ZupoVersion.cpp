/*
 * Turns version texts into lists of numeric parts and back into text. The constructors that take a
 * text hand it to parse, which collects digit runs and pads the list, so that the list has at
 * least four parts for toString and compare to index unchecked. The two factory functions at the
 * end send the constants below through the same path.
 */
#include "util/ZupoVersion.h"

#include <boost/lexical_cast.hpp>

namespace zupo::util {

namespace {
const char* const FILE_VERSION = "2016, 10, 29, 0";
const char* const PRODUCT_VERSION = "25, 2, 4, 0";
} // namespace

ZupoVersion::ZupoVersion() : parts_(4, 0)
{
}

ZupoVersion::ZupoVersion(std::int16_t part1, std::int16_t part2, std::int16_t part3, std::int16_t part4)
    : parts_{part1, part2, part3, part4}
{
}

ZupoVersion::ZupoVersion(const std::string& text)
{
    parse(text);
}

ZupoVersion::ZupoVersion(const char* text)
{
    // A null pointer is read as an empty text, which leaves four zero parts and an incomplete
    // version.
    parse(text != nullptr ? text : "");
}

bool ZupoVersion::parse(const std::string& text)
{
    parts_.clear();
    std::string run;
    // Appends the pending run; false when it does not fit a part.
    const auto flush = [this, &run]() {
        // Two separators in a row, like the comma and blank in "25, 2", meet an empty run here,
        // which must not count as a failure.
        if (run.empty())
            return true;
        std::int16_t part = 0;
        const bool fits = boost::conversion::try_lexical_convert(run, part);
        if (fits)
            parts_.push_back(part);
        run.clear();
        return fits;
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (!flush()) {
            break;
        }
    }
    // The last run has no separator after it, so only this call appends it.
    flush(); // an overlong run was already cleared, so this is a no-op after a break
    complete_ = parts_.size() >= 4;
    // "25.2" becomes 25, 2, 0, 0 and returns false; "1.40000.3" stops at 40000 and becomes 1, 0,
    // 0, 0.
    if (parts_.size() < 4)
        parts_.resize(4, 0);
    return complete_;
}

std::string ZupoVersion::toString() const
{
    if (parts_[0] == 0 && parts_[1] == 0 && parts_[2] == 0 && parts_[3] == 0)
        return std::string();
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(parts_[i]);
    }
    return text;
}

int ZupoVersion::compare(const ZupoVersion& a, const ZupoVersion& b)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (a.parts_[i] != b.parts_[i])
            return a.parts_[i] < b.parts_[i] ? -1 : 1;
    }
    return 0;
}

std::ostream& operator<<(std::ostream& out, const ZupoVersion& version)
{
    return out << version.toString();
}

const std::string& getBaseVersion()
{
    static const std::string baseVersion = "25.0.0.0";
    return baseVersion;
}

std::unique_ptr<ZupoVersion> createFileVersion()
{
    return std::make_unique<ZupoVersion>(FILE_VERSION);
}

std::unique_ptr<ZupoVersion> createProductVersion()
{
    return std::make_unique<ZupoVersion>(PRODUCT_VERSION);
}

} // namespace zupo::util
