/*
 * Determines the width and byte order of a text's units from its first bytes, then offers reading,
 * comparing and searching by unit index. All index arithmetic rests on the three values the
 * constructor takes from the first matching pattern.
 */
#include "platform/host/Zeichenfolge.h"

namespace zupo::host {

namespace {

// laenge is needed because the patterns contain zero bytes; anfang is zero where the pattern is
// itself text and must be read again.
struct Muster {
    const char* bytes;
    std::size_t laenge;
    std::size_t anfang;
    std::size_t breite;
    bool bigEndian;
};

// Byte-order marks and the first bytes of "<?xml"; UTF-32 LE before UTF-16 LE, both begin with FF FE.
const Muster MUSTER[] = {
    {"\x00\x00\xFE\xFF", 4, 4, 4, true},  {"\xFF\xFE\x00\x00", 4, 4, 4, false}, {"\x00\x00\x00\x3C", 4, 0, 4, true},
    {"\x3C\x00\x00\x00", 4, 0, 4, false}, {"\xFE\xFF", 2, 2, 2, true},          {"\xFF\xFE", 2, 2, 2, false},
    {"\x00\x3C\x00\x3F", 4, 0, 2, true},  {"\x3C\x00\x3F\x00", 4, 0, 2, false}, {"\xEF\xBB\xBF", 3, 3, 1, false},
};

} // namespace

Zeichenfolge::Zeichenfolge(const std::string& text) : text_(text)
{
    for (const Muster& m : MUSTER)
        if (text.compare(0, m.laenge, m.bytes, m.laenge) == 0) {
            anfang_ = m.anfang;
            breite_ = m.breite;
            bigEndian_ = m.bigEndian;
            break;
        }
    // Leftover bytes are dropped: FF FE 3C 00 3F gives (5 - 2) / 2 = 1 unit. A match guarantees
    // that the text holds at least anfang_ bytes.
    laenge_ = (text.size() - anfang_) / breite_;
}

std::uint32_t Zeichenfolge::operator[](std::size_t i) const
{
    const std::size_t p = anfang_ + i * breite_;
    std::uint32_t wert = 0;
    // Takes the most significant byte first: 3C 00 in little-endian order is read as 00, then 3C,
    // giving 0x3C.
    for (std::size_t b = 0; b < breite_; ++b)
        wert = wert << 8 | static_cast<unsigned char>(text_[p + (bigEndian_ ? b : breite_ - 1 - b)]);
    return wert;
}

bool Zeichenfolge::hat(std::size_t i, const char* ascii) const
{
    for (; *ascii != '\0'; ++ascii, ++i)
        if (i >= laenge_ || (*this)[i] != static_cast<unsigned char>(*ascii))
            return false;
    return true;
}

std::size_t Zeichenfolge::finde(std::size_t i, const char* ascii) const
{
    // For single bytes the string search does the work; its result counts from the start of the
    // text and is shifted back to a unit index.
    if (breite_ == 1) {
        const std::size_t stelle = text_.find(ascii, anfang_ + i);
        return stelle == std::string::npos ? stelle : stelle - anfang_;
    }
    for (; i < laenge_; ++i)
        if (hat(i, ascii))
            return i;
    return std::string::npos;
}

} // namespace zupo::host
