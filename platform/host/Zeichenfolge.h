#pragma once

// The code units of a declaration text, in the encoding that a byte-order mark or the byte pattern
// of "<?xml" names (the XML recommendation's detection of the encoding: UTF-8, UTF-16 and UTF-32 in
// either byte order); any other text is read byte by byte. Nothing is decoded beyond the units.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zupo::host {

class Zeichenfolge {
public:
    // The text is not copied and must outlive the object.
    explicit Zeichenfolge(const std::string& text);

    // Number of whole code units after the byte-order mark.
    std::size_t size() const { return laenge_; }
    // Code unit i (i < size()).
    std::uint32_t operator[](std::size_t i) const;
    // Whether the ASCII text stands at unit i.
    bool hat(std::size_t i, const char* ascii) const;
    // The first unit at or after i where the ASCII text stands; npos when it stands nowhere.
    std::size_t finde(std::size_t i, const char* ascii) const;

private:
    const std::string& text_;
    std::size_t anfang_ = 0; // bytes of the byte-order mark
    std::size_t breite_ = 1; // bytes of a code unit
    bool bigEndian_ = false;
    std::size_t laenge_ = 0;
};

} // namespace zupo::host
