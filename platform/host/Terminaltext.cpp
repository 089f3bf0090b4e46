/*
 * Converts the host's ISO-8859-15 texts for the terminal. The decision is made once from the
 * environment's locale and carried in the object as a flag; afterwards a text is either returned
 * unchanged or encoded byte by byte.
 */
#include "platform/host/Terminaltext.h"

#include <clocale>
#include <cstdint>
#include <langinfo.h>
#include <strings.h>

namespace zupo::host {

namespace {

// The eight places where ISO-8859-15 differs from ISO-8859-1.
std::uint32_t zeichen(unsigned char byte)
{
    switch (byte) {
    case 0xA4: return 0x20AC; // €
    case 0xA6: return 0x0160; // Š
    case 0xA8: return 0x0161; // š
    case 0xB4: return 0x017D; // Ž
    case 0xB8: return 0x017E; // ž
    case 0xBC: return 0x0152; // Œ
    case 0xBD: return 0x0153; // œ
    case 0xBE: return 0x0178; // Ÿ
    default: return byte;
    }
}

} // namespace

Terminaltext Terminaltext::ausUmgebung()
{
    const char* bisher = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because the next setlocale call may overwrite the string that the pointer refers to.
    const std::string vorher = bisher != nullptr ? bisher : "C";
    bool utf8 = false;
    // If the environment names a locale that is not installed, this returns null and texts stay in
    // ISO-8859-15.
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = ::nl_langinfo(CODESET);
        utf8 = codeset != nullptr && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0);
    }
    // The plug-in and its XML parser go on under the locale the process had.
    std::setlocale(LC_CTYPE, vorher.c_str());
    return Terminaltext(utf8);
}

std::string Terminaltext::operator()(const std::string& latin9) const
{
    return utf8_ ? latin9NachUtf8(latin9) : latin9;
}

std::string latin9NachUtf8(const std::string& text)
{
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        const std::uint32_t z = zeichen(static_cast<unsigned char>(c));
        // One, two or three bytes by size of the code point: 0xE4 becomes C3 A4, and the euro byte
        // 0xA4, mapped to 0x20AC, becomes E2 82 AC. No mapped value needs four.
        if (z < 0x80) {
            utf8 += static_cast<char>(z);
        } else if (z < 0x800) {
            utf8 += static_cast<char>(0xC0 | z >> 6);
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | z >> 12);
            utf8 += static_cast<char>(0x80 | (z >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return utf8;
}

} // namespace zupo::host
