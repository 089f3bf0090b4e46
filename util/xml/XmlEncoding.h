#pragma once

// The parser platform around Xerces-C: its one-time start with the shared ISO-8859-15
// transcoder, the check of the encoding named in an XML declaration, and byte text to
// parser text conversion.

#include <xercesc/framework/XMLDocumentHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/TransService.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace zupo::util::xml {

// Encoding of all texts of the system, and the locale the parser platform starts with.
constexpr char PROCESS_ENCODING[] = "ISO-8859-15";
constexpr char PLATFORM_LOCALE[] = "de_DE.ISO-8859-15";

// The shared transcoder for ISO-8859-15; the first call starts the Xerces platform.
// Raises std::runtime_error when no transcoder can be made.
xercesc::XMLTranscoder* getDefaultTranscoder();

// The length of a UTF-8, UTF-16 or UTF-32 byte-order mark at the start of data, else 0. The parser
// skips such a mark and counts its source offsets from behind it; readers add this length back, so
// that their positions index the text. (A mark that does not fit the encoding fails the parse.)
std::size_t byteOrderMarkLength(const char* data, std::size_t length);

// Where a text that the parser reads as UTF-8 is not valid UTF-8. The parser does not refuse every
// such sequence (behind a reference it takes some of them), and then counts its source offsets
// wrongly, so readers that index the text by those offsets refuse the text before parsing it.
struct InvalidUtf8 {
    bool found = false;
    std::size_t line = 0;   // from 1, as the parser counts lines
    std::size_t column = 0; // from 1, in characters
};
// encoding: the one the reader forces, or empty when the parser detects it (UTF-8 unless a
// byte-order mark, the first bytes or the XML declaration say otherwise).
InvalidUtf8 findInvalidUtf8(const char* data, std::size_t length, const std::string& encoding);

// Whether the document that the reader is parsing had a document type declaration before its
// first element; asked at that element. The parser reports a declaration to the lexical handler
// (startDTD) only when it has an internal subset or an external identifier, never a bare
// <!DOCTYPE a>, but every declaration leaves its root element declared in the document's grammar.
bool documentTypeRead(xercesc::SAX2XMLReader& reader);

// Document handler with empty bodies for every event; handlers of single events derive from it.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
public:
    ~AbstractXmlDocumentHandler() override = default;
    void docCharacters(const XMLCh* const, const XMLSize_t, const bool) override {}
    void docComment(const XMLCh* const) override {}
    void docPI(const XMLCh* const, const XMLCh* const) override {}
    void endDocument() override {}
    void endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool,
                    const XMLCh* const = nullptr) override
    {
    }
    void endEntityReference(const xercesc::XMLEntityDecl&) override {}
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) override {}
    void resetDocument() override {}
    void startDocument() override {}
    void startElement(const xercesc::XMLElementDecl&, const unsigned int, const XMLCh* const,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>&, const XMLSize_t, const bool, const bool) override
    {
    }
    void startEntityReference(const xercesc::XMLEntityDecl&) override {}
    void XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
};

class WrongEncodingException : public std::runtime_error {
public:
    explicit WrongEncodingException(const std::string& message) : std::runtime_error(message) {}
};

// Watches the XML declaration. With an expected encoding, a declared encoding that differs
// from it (ignoring case and surrounding white space) raises WrongEncodingException, and the
// declared name becomes the result encoding; otherwise the result encoding stays ISO-8859-15.
class XmlEncodingHandler : public AbstractXmlDocumentHandler {
public:
    explicit XmlEncodingHandler(const std::string& expectedEncoding);

    const std::string& getEncoding() const { return encoding_; }
    bool isEncodingDeclared() const { return encodingDeclared_; }

    void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
                 const XMLCh* const actualEncoding) override;

private:
    std::string expectedEncoding_;
    std::string encoding_;
    bool encodingDeclared_ = false;
};

// A byte text in ISO-8859-15 converted to the parser's UTF-16 text, zero-terminated.
class XmlChText {
public:
    explicit XmlChText(const std::string& text);
    explicit XmlChText(const char* text);

    const XMLCh* text() const { return characters_.data(); }
    std::size_t length() const { return characters_.size() - 1; }

private:
    void convert(const char* bytes, std::size_t count);

    std::vector<XMLCh> characters_;
};

} // namespace zupo::util::xml
