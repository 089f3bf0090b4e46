/*
 * Holds the tree of path queries, the results found for them, and the decoding of a matched piece
 * of XML into text. A result keeps each match as a pointer and a length, so the document bytes
 * must outlive every reading of a value. A value is decoded only when asked for: the entry is
 * looked up by position or path, and its raw match goes to extractNodeText, which resolves simple
 * text itself and gives the rest to one shared DOM parser. Sub results point into the tree of
 * their parent and share its transcoder instead of copying either.
 */
#include "util/xml/XPathQuery.h"

#include "util/xml/StrX.h"
#include "util/xml/XmlEncoding.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <cctype>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace zupo::util::xml {

using namespace xercesc;

// --- Query tree

XPathQueryNode::XPathQueryNode(std::string path, std::int32_t matchLimit)
    : path_(std::move(path)), matchLimit_(matchLimit)
{
}

// The index returned is the place among the children: the first child gets 0, and later additions
// do not shift it.
std::size_t XPathQueryNode::addChild(const XPathQueryNode& node)
{
    children_.push_back(node);
    return children_.size() - 1;
}

XPathQuery::XPathQuery() : root_("/", -1)
{
}

// Delegating first makes sure that the root exists before the path is hung below it.
XPathQuery::XPathQuery(const std::string& path) : XPathQuery()
{
    root_.addChild(XPathQueryNode(path, -1));
}

XPathQuery::XPathQuery(const XPathQueryNode& node) : XPathQuery()
{
    root_.addChild(node);
}

// Queries given to a constructor count too: after XPathQuery(path), the first call here returns 1.
std::size_t XPathQuery::addQuery(const XPathQueryNode& node)
{
    return root_.addChild(node);
}

// --- Node text extraction

namespace {

// Raises every fatal error of the node-text parser.
class ThrowingErrorHandler : public HandlerBase {
public:
    // The exception leaves parser.parse and reaches the SAXParseException branch of
    // extractNodeText, which puts its line and column into the message.
    void fatalError(const SAXParseException& e) override { throw e; }
};

// The one DOM parser of node text extraction, made on first use and kept for the process; it
// goes with the library (a host that unloads the plug-in gets its memory back). The platform
// started for it is never terminated, so the parser can be deleted at any time.
XercesDOMParser& nodeTextParser()
{
    // Declared before the parser on purpose: statics are destroyed in reverse order, so the
    // handler outlives the parser that keeps a pointer to it.
    static ThrowingErrorHandler errorHandler;
    static const std::unique_ptr<XercesDOMParser> parser = [] {
        // Must come before the next line, which reads fgMemoryManager; that pointer is set only
        // when the platform starts.
        getDefaultTranscoder(); // starts the platform
        auto made = std::make_unique<XercesDOMParser>(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr);
        made->setValidationScheme(XercesDOMParser::Val_Never);
        // A piece is cut out of its document, so a prefix may be declared on an element outside
        // it. With namespace processing on, such a prefix would be an error.
        made->setDoNamespaces(false);
        made->setDoSchema(false);
        made->setLoadSchema(false);
        // No XML text may make the parser read a file or a URL.
        made->setLoadExternalDTD(false);
        made->setDisableDefaultEntityResolution(true);
        made->setErrorHandler(&errorHandler);
        return made;
    }();
    return *parser;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Gives 0 to 15, or -1 for a character that is no digit of the base. With hex set, 'F' is lowered
// to 'f' and gives 5 + 10 = 15; without it the result is -1.
int digitValue(char digit, bool hex)
{
    // The ctype functions accept only values of unsigned char (and EOF), and a plain char above
    // 127 may be negative.
    const unsigned char c = static_cast<unsigned char>(digit);
    if (std::isdigit(c)) {
        return c - '0';
    }
    return hex && std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
}

// The character that a predefined entity or a character reference (the text between "&"
// and ";") stands for, when it is an ASCII character that XML allows; 0 for any other.
char asciiReference(const std::string_view name)
{
    static const std::pair<std::string_view, char> predefined[]
        = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : predefined) {
        if (name == entity) {
            return character;
        }
    }
    if (name.size() < 2 || name[0] != '#') {
        return 0;
    }
    // XML knows only the small x here. For "#X41" the X stays among the decimal digits and is
    // rejected by digitValue.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) {
        return 0;
    }
    // For "#x41" the digits are "41", so value goes from 4 to 4 * 16 + 1 = 65, the letter A.
    unsigned value = 0;
    for (const char digit : digits) {
        const int v = digitValue(digit, hex);
        if (v < 0) {
            return 0;
        }
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(v);
        // Checking after each digit also prevents overflow: value is at most 127 before a step, so
        // it never exceeds 127 * 16 + 15 = 2047, however many digits follow.
        if (value > 0x7F) {
            return 0;
        }
    }
    // XML 1.0 allows no control characters below 0x20 but these three, so "#0" or "#x1" is left to
    // the parser to report.
    const bool allowed = value == '\t' || value == '\n' || value == '\r' || value >= 0x20;
    return allowed ? static_cast<char>(value) : 0;
}

// Most pieces are plain character data: bytes that XML allows in content, predefined entity
// references and character references to ASCII characters. Read as ISO-8859-15 and written
// back to it, such a piece is one text node whose value is its bytes with the references
// resolved and the line ends normalised, so it needs no parse. Gives nothing for any other
// piece (markup, other references, anything malformed) and for any other encoding.
std::optional<std::string> plainText(const char* piece, std::size_t length, const XMLTranscoder& transcoder)
{
    if (XMLString::compareIString(transcoder.getEncodingName(), u"ISO-8859-15") != 0) {
        return std::nullopt;
    }
    std::string text;
    // The output never outgrows the input, since a reference shrinks to one character and CR LF to
    // one LF.
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(piece[i]);
        if (byte == '&') {
            // Without a semicolon the search ends at the end of the piece; nameEnd then equals
            // length, and the piece goes to the parser as malformed.
            const char* end = std::find(piece + i, piece + length, ';');
            const std::size_t nameBegin = i + 1;
            const std::size_t nameEnd = static_cast<std::size_t>(end - piece);
            const char character
                = nameEnd == length ? 0 : asciiReference(std::string_view(piece + nameBegin, nameEnd - nameBegin));
            if (character == 0) {
                return std::nullopt;
            }
            text += character;
            // Stops on the semicolon, and the loop's own increment steps past it: in "a&lt;b" i
            // goes from 1 to 4, then to 5 for the b.
            i = nameEnd;
        } else if (byte == '\r') {
            // Only literal line ends are normalised. A carriage return written as "&#13;" comes
            // through the reference branch above and stays, as XML demands.
            text += '\n'; // CR LF and a lone CR both end a line as LF
            if (i + 1 < length && piece[i + 1] == '\n') {
                ++i;
            }
        } else if (byte == '\t' || byte == '\n' || (byte >= 0x20 && byte != '<' && byte != '>')) {
            text += static_cast<char>(byte);
        } else {
            // "<" opens markup and ">" might end a "]]>", which XML forbids in content, so the
            // parser has to judge both, along with the remaining control bytes.
            return std::nullopt;
        }
    }
    return text;
}

} // namespace

// Tries plainText first and parses only what that declines. The parser path returns the value of
// the first child node alone: "abc<b>x</b>" gives "abc", and "<b>x</b>" gives an empty text
// because an element has no node value. The path serves only the error messages.
std::string extractNodeText(const std::string& path, const char* position, std::size_t length,
                            XMLTranscoder* transcoder)
{
    if (length == 0 || position == nullptr || transcoder == nullptr) {
        return std::string();
    }
    if (std::optional<std::string> plain = plainText(position, length, *transcoder)) {
        return std::move(*plain);
    }
    const std::string prefix = "Fehler beim Auflösen der XML-Daten von " + quoted(path);
    XercesDOMParser& parser = nodeTextParser();
    parser.setSkipDTDValidation(true);
    // The parser accepts only a document with a single root element, which a piece of content need
    // not have. Lines and columns in errors therefore count within this text, with three extra
    // columns on its first line.
    const std::string wrapped = "<r>" + std::string(position, length) + "</r>";
    std::string text;
    try {
        // The last argument leaves the buffer with wrapped, which must stay alive and unchanged
        // until the parse is done.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(wrapped.data()), wrapped.size(), "doc", false);
        // The piece carries no XML declaration of its own; without this the parser would have to
        // work out the encoding from the bytes.
        source.setEncoding(transcoder->getEncodingName());
        parser.reset();
        parser.parse(source);
        const DOMDocument* document = parser.getDocument();
        // The first child of the document is the added r element, and its first child is the start
        // of the actual content.
        const DOMNode* element = document == nullptr ? nullptr : document->getFirstChild();
        const DOMNode* first = element == nullptr ? nullptr : element->getFirstChild();
        const XMLCh* value = first == nullptr ? nullptr : first->getNodeValue();
        if (value != nullptr && *value != 0) {
            TranscodeToStr bytes(value, XMLString::stringLen(value), transcoder, XMLPlatformUtils::fgMemoryManager);
            // The length is passed along because an encoding such as UTF-16 puts zero bytes inside
            // the text.
            text.assign(reinterpret_cast<const char*>(bytes.str()), bytes.length());
        }
    } catch (const OutOfMemoryException&) {
        // The parser lives on after the exception, so each branch releases the documents it holds
        // before throwing.
        parser.resetDocumentPool();
        throw std::bad_alloc();
    } catch (const XMLException& e) {
        parser.resetDocumentPool();
        throw std::runtime_error(prefix + " (XMLException). Code: " + std::to_string(e.getCode())
                                 + " Nachricht: " + quoted(readableText(e.getMessage())));
    } catch (const DOMException& e) {
        parser.resetDocumentPool();
        throw std::runtime_error(prefix + " (DOMException). Code: " + std::to_string(e.code)
                                 + " Nachricht: " + quoted(readableText(e.getMessage())));
    } catch (const SAXParseException& e) {
        parser.resetDocumentPool();
        throw std::runtime_error(prefix + " bei Zeile " + std::to_string(e.getLineNumber()) + " Spalte "
                                 + std::to_string(e.getColumnNumber())
                                 + ". Nachricht: " + quoted(readableText(e.getMessage())));
    }
    // Nodes and their values die here, which is possible only because text already holds its own
    // copy of the bytes.
    parser.resetDocumentPool();
    return text;
}

// --- Result

XPathQueryResult::XPathQueryResult(std::vector<XPathQueryResultEntry> entries, const std::string& encoding,
                                   bool encodingDeclared)
    : XPathQueryResult(SUCCESS, std::string(), std::move(entries), encoding, encodingDeclared)
{
}

// The transcoder is made in the body, after all members are set, because a failure there
// overwrites status_ and errorMessage_: a result passed in as SUCCESS can come out as
// ENCODING_ERROR.
XPathQueryResult::XPathQueryResult(std::int32_t status, std::string message, std::vector<XPathQueryResultEntry> entries,
                                   const std::string& encoding, bool encodingDeclared)
    : entries_(std::make_shared<const Entries>(std::move(entries))),
      errorMessage_(std::move(message)),
      status_(status),
      encodingDeclared_(encodingDeclared)
{
    makeTranscoder(encoding);
}

// Has neither entries nor a transcoder; lookups find nothing, so the getters return empty values
// instead of failing.
XPathQueryResult::XPathQueryResult(std::int32_t status, std::string message, bool encodingDeclared)
    : errorMessage_(std::move(message)), status_(status), encodingDeclared_(encodingDeclared)
{
}

XPathQueryResult::XPathQueryResult(std::vector<XPathQueryResultEntry> group, std::shared_ptr<XMLTranscoder> transcoder,
                                   bool encodingDeclared)
    : XPathQueryResult(std::make_shared<const Entries>(std::move(group)), std::move(transcoder), encodingDeclared)
{
}

XPathQueryResult::XPathQueryResult(std::shared_ptr<const Entries> group, std::shared_ptr<XMLTranscoder> transcoder,
                                   bool encodingDeclared)
    : entries_(std::move(group)), transcoder_(std::move(transcoder)), encodingDeclared_(encodingDeclared)
{
}

void XPathQueryResult::makeTranscoder(const std::string& encoding)
{
    getDefaultTranscoder(); // the transcoding service exists once the platform runs
    XMLTranscoder* made = nullptr;
    try {
        XMLTransService::Codes code = XMLTransService::Ok;
        made = XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding.c_str(), code, 128,
                                                                      XMLPlatformUtils::fgMemoryManager);
    } catch (const OutOfMemoryException&) {
        throw std::bad_alloc();
    }
    // No transcoder could be made for this name. transcoder_ stays empty, so getValue returns
    // empty texts, while the entries and their raw positions remain readable.
    if (made == nullptr) {
        status_ = ENCODING_ERROR;
        errorMessage_ = "Konnte Transcoder für " + quoted(encoding) + " nicht initialisieren";
        return;
    }
    // Ownership passes to the shared pointer; sub results hold it as well, and the last holder
    // deletes the transcoder.
    transcoder_.reset(made);
}

const XPathQueryResultEntry* XPathQueryResult::find(std::size_t position) const
{
    return entries_ && position < entries_->size() ? &(*entries_)[position] : nullptr;
}

// Searches from the front and compares the path text exactly. Entries without a path are skipped,
// and among equal paths the first one wins.
const XPathQueryResultEntry* XPathQueryResult::find(const std::string& path) const
{
    if (!entries_) {
        return nullptr;
    }
    for (const XPathQueryResultEntry& entry : *entries_) {
        if (entry.path && *entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

// Decodes only the first match and does so anew on each call, so a caller that needs the value
// repeatedly should keep it.
std::string XPathQueryResult::valueOf(const XPathQueryResultEntry* entry, const std::string& path) const
{
    if (entry == nullptr || entry->matches.empty()) {
        return std::string();
    }
    const RawMatch& match = entry->matches.front();
    return extractNodeText(path, match.first, match.second, transcoder_.get());
}

// Gives one text per match, in order and with empty ones kept. If one match cannot be parsed, the
// exception ends the whole call.
std::vector<std::string> XPathQueryResult::valuesOf(const XPathQueryResultEntry* entry, const std::string& path) const
{
    std::vector<std::string> values;
    if (entry != nullptr) {
        for (const RawMatch& match : entry->matches) {
            values.push_back(extractNodeText(path, match.first, match.second, transcoder_.get()));
        }
    }
    return values;
}

// Uses the aliasing constructor: the pointer refers to the group but shares the ownership count of
// entries_. The sub result so stays valid after its parent is gone, provided the group lies within
// that tree.
std::shared_ptr<const XPathQueryResult::Entries> XPathQueryResult::groupOf(const Entries& group) const
{
    return std::shared_ptr<const Entries>(entries_, &group); // owns the whole tree
}

// Follows only the first child group; subResultsOf gives them all. A missing entry and one without
// groups both end in NO_RESULTS.
XPathQueryResult XPathQueryResult::subResultOf(const XPathQueryResultEntry* entry) const
{
    if (entry == nullptr || entry->childGroups.empty()) {
        return XPathQueryResult(NO_RESULTS, "No results", encodingDeclared_);
    }
    return XPathQueryResult(groupOf(entry->childGroups.front()), transcoder_, encodingDeclared_);
}

// Without child groups the list is empty; unlike subResultOf, it holds no placeholder with
// NO_RESULTS.
std::vector<XPathQueryResult> XPathQueryResult::subResultsOf(const XPathQueryResultEntry* entry) const
{
    std::vector<XPathQueryResult> results;
    if (entry != nullptr) {
        for (const auto& group : entry->childGroups) {
            results.push_back(XPathQueryResult(groupOf(group), transcoder_, encodingDeclared_));
        }
    }
    return results;
}

namespace {
const std::string& pathOf(const XPathQueryResultEntry* entry)
{
    // Static, because the function returns a reference that must remain valid after the call.
    static const std::string none;
    return entry != nullptr && entry->path ? *entry->path : none;
}
} // namespace

bool XPathQueryResult::hasMatch(std::size_t position) const
{
    return getMatchCount(position) > 0;
}
bool XPathQueryResult::hasMatch(const std::string& path) const
{
    return getMatchCount(path) > 0;
}

// Zero stands both for a position that does not exist and for a query that matched nothing.
std::size_t XPathQueryResult::getMatchCount(std::size_t position) const
{
    const XPathQueryResultEntry* entry = find(position);
    return entry == nullptr ? 0 : entry->matches.size();
}
std::size_t XPathQueryResult::getMatchCount(const std::string& path) const
{
    const XPathQueryResultEntry* entry = find(path);
    return entry == nullptr ? 0 : entry->matches.size();
}

// An empty text may mean no match or an empty match; hasMatch tells them apart.
std::string XPathQueryResult::getValue(std::size_t position) const
{
    const XPathQueryResultEntry* entry = find(position);
    return valueOf(entry, pathOf(entry));
}
std::string XPathQueryResult::getValue(const std::string& path) const
{
    return valueOf(find(path), path);
}

std::vector<std::string> XPathQueryResult::getValues(std::size_t position) const
{
    const XPathQueryResultEntry* entry = find(position);
    return valuesOf(entry, pathOf(entry));
}
std::vector<std::string> XPathQueryResult::getValues(const std::string& path) const
{
    return valuesOf(find(path), path);
}

namespace {
// On false, data and length keep the values the caller gave them.
bool firstMatch(const XPathQueryResultEntry* entry, const char*& data, std::size_t& length)
{
    if (entry == nullptr || entry->matches.empty()) {
        return false;
    }
    data = entry->matches.front().first;
    length = entry->matches.front().second;
    return true;
}
} // namespace

// Gives the bytes as they stand in the document: for "a&amp;b" the length is 7, while getValue
// returns the three characters "a&b".
bool XPathQueryResult::getRawPosition(std::size_t position, const char*& data, std::size_t& length) const
{
    return firstMatch(find(position), data, length);
}
bool XPathQueryResult::getRawPosition(const std::string& path, const char*& data, std::size_t& length) const
{
    return firstMatch(find(path), data, length);
}

// The list is the caller's own copy, but its pointers still refer to the document bytes.
std::vector<RawMatch> XPathQueryResult::getRawPositions(std::size_t position) const
{
    const XPathQueryResultEntry* entry = find(position);
    return entry == nullptr ? std::vector<RawMatch>() : entry->matches;
}
std::vector<RawMatch> XPathQueryResult::getRawPositions(const std::string& path) const
{
    const XPathQueryResultEntry* entry = find(path);
    return entry == nullptr ? std::vector<RawMatch>() : entry->matches;
}

std::vector<NamespaceMap> XPathQueryResult::getNamespaces(std::size_t position) const
{
    const XPathQueryResultEntry* entry = find(position);
    return entry == nullptr ? std::vector<NamespaceMap>() : entry->namespaces;
}
std::vector<NamespaceMap> XPathQueryResult::getNamespaces(const std::string& path) const
{
    const XPathQueryResultEntry* entry = find(path);
    return entry == nullptr ? std::vector<NamespaceMap>() : entry->namespaces;
}

XPathQueryResult XPathQueryResult::getSubResult(std::size_t position) const
{
    return subResultOf(find(position));
}
XPathQueryResult XPathQueryResult::getSubResult(const std::string& path) const
{
    return subResultOf(find(path));
}

// Each child group becomes a result of its own, in stored order, and can be queried like its
// parent.
std::vector<XPathQueryResult> XPathQueryResult::getSubResults(std::size_t position) const
{
    return subResultsOf(find(position));
}
std::vector<XPathQueryResult> XPathQueryResult::getSubResults(const std::string& path) const
{
    return subResultsOf(find(path));
}

} // namespace zupo::util::xml
