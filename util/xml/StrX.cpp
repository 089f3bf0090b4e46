#include "util/xml/StrX.h"

#include "util/xml/XmlEncoding.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace zupo::util::xml {

using namespace xercesc;

namespace {

enum class Mode { STRICT, LENIENT, SILENT };

std::string byHand(const XMLCh* text, std::size_t count)
{
    std::string result;
    result.reserve(count);
    for (std::size_t i = 0; i < count && text[i] != 0; ++i) {
        result += text[i] > 127 ? '?' : static_cast<char>(text[i]);
    }
    return result;
}

// Code units below 128 are the same bytes in ISO-8859-15, so a text made of them alone
// needs no transcoder (most names and values of the parser are such texts).
bool isAscii(const XMLCh* text, std::size_t count)
{
    return std::all_of(text, text + count, [](XMLCh c) { return c < 128; });
}

// An ASCII text as bytes, up to the first zero code unit as transcoding gives it.
std::string asciiBytes(const XMLCh* text, std::size_t count)
{
    std::string result(static_cast<std::size_t>(std::find(text, text + count, 0) - text), '\0');
    std::copy(text, text + result.size(), result.begin());
    return result;
}

// The first character of the text that ISO-8859-15 does not have, as "U+XXXX" (a surrogate pair
// as the one character it stands for); empty when every character has its byte.
std::string firstUnrepresentable(const XMLCh* text, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (iso885915Byte(text[i]) >= 0) {
            continue;
        }
        std::uint32_t character = text[i];
        if (character >= 0xD800 && character <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            character = 0x10000 + ((character - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        }
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
        return name;
    }
    return std::string();
}

// The refusal of the strict mode: the message names the character that failed when there is one
// (the parser's own message names a wrong one), otherwise it is the parser's.
[[noreturn]] void refuse(const std::string& message, unsigned code)
{
    throw std::runtime_error(std::string("Fehler beim Transkodieren von Unicode zu ") + PROCESS_ENCODING
                             + ". Nachricht: \"" + message + "\" Fehlercode: " + std::to_string(code));
}

std::string convert(const XMLCh* text, std::int64_t length, Mode mode)
{
    if (text == nullptr || length == 0 || (length < 0 && *text == 0)) {
        return std::string();
    }
    const std::size_t count = length < 0 ? XMLString::stringLen(text) : static_cast<std::size_t>(length);
    try {
        // The platform (and with it the memory manager) exists only after this call.
        XMLTranscoder* transcoder = getDefaultTranscoder();
        if (isAscii(text, count)) {
            return asciiBytes(text, count);
        }
        TranscodeToStr bytes(text, count, transcoder, XMLPlatformUtils::fgMemoryManager);
        std::string result(reinterpret_cast<const char*>(bytes.str()));
        // Every character that ISO-8859-15 has is one byte. The transcoder leaves a few characters
        // without a byte out instead of refusing them (zero-width and variation characters, for
        // example); a strict conversion refuses those as well, so that no character is lost.
        const auto units = static_cast<std::size_t>(std::find(text, text + count, 0) - text);
        if (result.size() != units) {
            switch (mode) {
            case Mode::LENIENT: return byHand(text, count);
            case Mode::SILENT: return std::string();
            default:
                refuse("Das Zeichen " + firstUnrepresentable(text, count)
                           + " hat keine Entsprechung und wuerde ausgelassen",
                       XMLExcepts::Trans_Unrepresentable);
            }
        }
        return result;
    } catch (const OutOfMemoryException&) {
        if (mode == Mode::SILENT) {
            return std::string();
        }
        throw std::bad_alloc();
    } catch (const XMLException& e) {
        switch (mode) {
        case Mode::LENIENT: return byHand(text, count);
        case Mode::SILENT: return std::string();
        default:
            const std::string character = firstUnrepresentable(text, count);
            refuse(character.empty() ? convert(e.getMessage(), -1, Mode::SILENT)
                                     : "Das Zeichen " + character + " hat keine Entsprechung in " + PROCESS_ENCODING,
                   e.getCode());
        }
    } catch (...) {
        if (mode == Mode::SILENT) {
            return std::string();
        }
        throw;
    }
}

} // namespace

int iso885915Byte(XMLCh unit)
{
    if (unit < 0x100) {
        switch (unit) {
        // The eight places where ISO-8859-15 holds other characters than ISO-8859-1.
        case 0xA4:
        case 0xA6:
        case 0xA8:
        case 0xB4:
        case 0xB8:
        case 0xBC:
        case 0xBD:
        case 0xBE: return -1;
        default: return unit;
        }
    }
    switch (unit) {
    case 0x20AC: return 0xA4;
    case 0x0160: return 0xA6;
    case 0x0161: return 0xA8;
    case 0x017D: return 0xB4;
    case 0x017E: return 0xB8;
    case 0x0152: return 0xBC;
    case 0x0153: return 0xBD;
    case 0x0178: return 0xBE;
    default: return -1;
    }
}

std::string readableText(const XMLCh* text)
{
    std::string result;
    if (text == nullptr) {
        return result;
    }
    for (std::size_t i = 0; text[i] != 0; ++i) {
        const XMLCh c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i; // a character beyond the basic plane: one "?" for the pair
            result += '?';
            continue;
        }
        const int byte = iso885915Byte(c);
        result += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return result;
}

StrX::StrX(const XMLCh* text, std::int64_t length, bool lenient)
    : text_(convert(text, length, lenient ? Mode::LENIENT : Mode::STRICT))
{
}

} // namespace zupo::util::xml
