#include "util/xml/XmlEncoding.h"

#include "util/StringUtils.h"
#include "util/xml/StrX.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <new>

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

XmlEncodingHandler::XmlEncodingHandler(const std::string& expectedEncoding)
    : expectedEncoding_(expectedEncoding), encoding_(PROCESS_ENCODING)
{
}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding, const XMLCh* const,
                                 const XMLCh* const)
{
    if (encoding == nullptr || *encoding == 0) {
        return;
    }
    encodingDeclared_ = true;
    if (expectedEncoding_.empty()) {
        return;
    }
    encoding_ = StrX(encoding).str();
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
    const auto startsWith
        = [&](const char* mark, std::size_t size) { return length >= size && std::equal(mark, mark + size, data); };
    if (data == nullptr) {
        return 0;
    }
    if (startsWith("\xEF\xBB\xBF", 3)) {
        return 3;
    }
    if (startsWith("\x00\x00\xFE\xFF", 4) || startsWith("\xFF\xFE\x00\x00", 4)) {
        return 4;
    }
    if (startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2)) {
        return 2;
    }
    return 0;
}

} // namespace zupo::util::xml
