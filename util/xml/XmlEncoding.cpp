/*
 * Starts the Xerces platform on first use, hands out the shared transcoder, and settles what a
 * reader must know about the encoding of a text around a parse. Byte text is turned into parser
 * text through that transcoder. The encoding handler listens inside a running parse and ends it
 * with an exception when the declared name is not the expected one. The UTF-8 check works on the
 * bytes alone: it first decides whether the parser would read the text as UTF-8, then walks it
 * sequence by sequence while counting lines and columns.
 */
#include "util/xml/XmlEncoding.h"

#include "util/StringUtils.h"
#include "util/xml/StrX.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/validators/DTD/DTDGrammar.hpp>

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

namespace zupo::util::xml {

using namespace xercesc;

namespace {

// The one process-wide transcoder slot. Set up on first use without a lock: the library
// is used from one thread at a time. The platform is never ended here; the transcoder goes
// with the slot, so a library that is unloaded leaves nothing behind in the parser.
struct TranscoderSlot {
    TranscoderSlot() = default;
    TranscoderSlot(const TranscoderSlot&) = delete;
    TranscoderSlot& operator=(const TranscoderSlot&) = delete;
    ~TranscoderSlot() { delete transcoder; }

    bool platformStarted = false;
    XMLTranscoder* transcoder = nullptr;
    std::string encoding;
};

TranscoderSlot& slot()
{
    static TranscoderSlot theSlot;
    return theSlot;
}

} // namespace

// The slot keeps ownership, so callers must not delete the pointer. Since the name is a constant,
// calls after the first success return the same object.
XMLTranscoder* getDefaultTranscoder()
{
    TranscoderSlot& s = slot();
    if (!s.platformStarted) {
        s.platformStarted = true;
        s.transcoder = nullptr;
        s.encoding.clear();
        XMLPlatformUtils::Initialize(PLATFORM_LOCALE);
    }
    const std::string name = PROCESS_ENCODING;
    if (s.transcoder != nullptr && s.encoding == name) {
        return s.transcoder;
    }
    s.encoding = name;
    XMLTranscoder* made = nullptr;
    try {
        XMLTransService::Codes code = XMLTransService::Ok;
        made = XMLPlatformUtils::fgTransService->makeNewTranscoderFor(name.c_str(), code, 4096,
                                                                      XMLPlatformUtils::fgMemoryManager);
    } catch (const OutOfMemoryException&) {
        // The cleared name marks the slot as unfilled for the next call. OutOfMemoryException is
        // not a std::exception, so it is changed into the standard type that callers handle.
        s.encoding.clear();
        throw std::bad_alloc();
    }
    if (made == nullptr) {
        s.encoding.clear();
        throw std::runtime_error("StrX Internal Error: Could not create " + name + "-std::string transcoder.");
    }
    delete s.transcoder;
    s.transcoder = made;
    return made;
}

bool documentTypeRead(SAX2XMLReader& reader)
{
    Grammar* grammar = reader.getRootGrammar();
    // The type check has to come before the cast below, because a root grammar can also be a
    // schema grammar.
    if (grammar == nullptr || grammar->getGrammarType() != Grammar::DTDGrammarType) {
        return false;
    }
    return static_cast<DTDGrammar*>(grammar)->getElemEnumerator().hasMoreElements();
}

XmlEncodingHandler::XmlEncodingHandler(const std::string& expectedEncoding)
    : expectedEncoding_(expectedEncoding), encoding_(PROCESS_ENCODING)
{
}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding, const XMLCh* const,
                                 const XMLCh* const)
{
    // A declaration that names no encoding counts as not declared and is accepted even when an
    // encoding is expected.
    if (encoding == nullptr || *encoding == 0) {
        return;
    }
    encodingDeclared_ = true;
    if (expectedEncoding_.empty()) {
        return;
    }
    // Stored before the comparison, so the message can quote the declared spelling.
    encoding_ = StrX(encoding).str();
    // Names are compared by spelling, not by meaning: "UTF-8" agrees with " utf-8 ", but not with
    // "utf8".
    const auto normalized = [](const std::string& name) { return util::trim(util::toLower(name), " \t\r\n"); };
    if (normalized(encoding_) != normalized(expectedEncoding_)) {
        throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + encoding_
                                     + "\". Erwartetes Encoding ist \"" + expectedEncoding_ + "\"");
    }
}

XmlChText::XmlChText(const std::string& text)
{
    convert(text.data(), text.size());
}

XmlChText::XmlChText(const char* text)
{
    convert(text, text == nullptr ? 0 : std::char_traits<char>::length(text));
}

// In ISO-8859-15 one byte gives one UTF-16 unit, so count + 1 units hold the text and its end
// zero: "abc" takes 4 units and length() gives 3. With count 0 the transcoder is not asked for, so
// a null pointer gives an empty text.
void XmlChText::convert(const char* bytes, std::size_t count)
{
    characters_.assign(count + 1, 0);
    std::vector<unsigned char> sizes(count + 2);
    std::size_t produced = 0;
    if (count > 0) {
        XMLTranscoder* transcoder = getDefaultTranscoder();
        XMLSize_t eaten = 0;
        produced = transcoder->transcodeFrom(reinterpret_cast<const XMLByte*>(bytes), count, characters_.data(),
                                             count + 1, eaten, sizes.data());
    }
    characters_.resize(produced + 1);
    characters_[produced] = 0;
}

std::size_t byteOrderMarkLength(const char* data, std::size_t length)
{
    // The size is passed along because some marks contain zero bytes, at which a string length
    // would end.
    const auto startsWith
        = [&](const char* mark, std::size_t size) { return length >= size && std::equal(mark, mark + size, data); };
    if (data == nullptr) {
        return 0;
    }
    if (startsWith("\xEF\xBB\xBF", 3)) {
        return 3;
    }
    // The four-byte marks are tested before the two-byte ones: FF FE 00 00 begins with FF FE and
    // would otherwise count as a UTF-16 mark of length 2.
    if (startsWith("\x00\x00\xFE\xFF", 4) || startsWith("\xFF\xFE\x00\x00", 4)) {
        return 4;
    }
    if (startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2)) {
        return 2;
    }
    return 0;
}

namespace {

bool isUtf8Name(const std::string& name)
{
    const std::string normalized = util::toLower(util::trim(name, " \t\r\n"));
    return normalized == "utf-8" || normalized == "utf8";
}

// The encoding named in an XML declaration at the start of the text, or empty.
std::string declaredEncoding(std::string_view text)
{
    if (text.substr(0, 5) != "<?xml") {
        return std::string();
    }
    // The search ends at "?>", so the word "encoding" further down in the document is not taken
    // for the declaration's.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    std::size_t i = declaration.find("encoding");
    if (i == std::string_view::npos) {
        return std::string();
    }
    i += 8;
    const auto skipBlanks = [&] {
        while (
            i < declaration.size()
            && (declaration[i] == ' ' || declaration[i] == '\t' || declaration[i] == '\r' || declaration[i] == '\n')) {
            ++i;
        }
    };
    skipBlanks();
    if (i >= declaration.size() || declaration[i] != '=') {
        return std::string();
    }
    ++i;
    skipBlanks();
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) {
        return std::string();
    }
    // The value ends at the same kind of quote that opened it; without one, no encoding is
    // reported.
    const std::size_t close = declaration.find(declaration[i], i + 1);
    return close == std::string_view::npos ? std::string() : std::string(declaration.substr(i + 1, close - i - 1));
}

bool readAsUtf8(const char* data, std::size_t length, const std::string& encoding)
{
    // A forced encoding decides alone; the mark and the declaration are not looked at.
    if (!encoding.empty()) {
        return isUtf8Name(encoding);
    }
    const std::size_t mark = byteOrderMarkLength(data, length);
    if (mark == 3) {
        return true;
    }
    // A UTF-16 or UTF-32 mark, a text without one (a zero byte among the first two) or EBCDIC.
    if (mark != 0 || (length >= 2 && (data[0] == 0 || data[1] == 0))
        || (length >= 4 && std::memcmp(data, "\x4C\x6F\xA7\x94", 4) == 0)) {
        return false;
    }
    const std::string declared = declaredEncoding(std::string_view(data, length));
    return declared.empty() || isUtf8Name(declared);
}

// The length of the well-formed UTF-8 sequence at s (RFC 3629), or 0.
std::size_t utf8SequenceLength(const unsigned char* s, std::size_t rest)
{
    // Reads s[0] unchecked, so rest must be at least 1. Leads 80 to C1 and F5 to FF begin no valid
    // sequence and give 0.
    const unsigned char lead = s[0];
    if (lead < 0x80) {
        return 1;
    }
    std::size_t size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        // The narrowed range for the second byte shuts out overlong forms (E0 80 80) and, after
        // ED, the surrogates D800 to DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        // After F0 this excludes overlong forms, after F4 the values above 10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is invalid and not
    // read past.
    if (rest < size || s[1] < low || s[1] > high) {
        return 0;
    }
    for (std::size_t k = 2; k < size; ++k) {
        if (s[k] < 0x80 || s[k] > 0xBF) {
            return 0;
        }
    }
    return size;
}

} // namespace

// Not found also covers a text that is not read as UTF-8 and was therefore not checked.
InvalidUtf8 findInvalidUtf8(const char* data, std::size_t length, const std::string& encoding)
{
    InvalidUtf8 result;
    if (data == nullptr || !readAsUtf8(data, length, encoding)) {
        return result;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < length;) {
        const std::size_t size = utf8SequenceLength(bytes + i, length - i);
        if (size == 0) {
            result.found = true;
            result.line = line;
            result.column = column;
            return result;
        }
        // A line ends with LF, CR LF or a lone CR.
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == length || bytes[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (bytes[i] != '\r') {
            ++column;
        }
        i += size;
    }
    return result;
}

} // namespace zupo::util::xml
