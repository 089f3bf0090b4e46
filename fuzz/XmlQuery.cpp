// XML query: arbitrary bytes read with fixed path queries, the encoding expected or detected.
// Every failure must come back as a status with a message; only a name, prefix or namespace URI
// without an ISO-8859-15 form may leave the call, as the conversion error. Matches lie inside
// the text, an element's right behind its start tag and an attribute's behind its quote.

#include "fuzz/FuzzTarget.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlQueryReader.h"
#include "util/xml/XmlTransform.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace zupo::util::xml;
using zupo::fuzz::require;

namespace {

bool startsWith(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// A character without an ISO-8859-15 form, as the parser could read it: a character reference,
// a valid UTF-8 sequence for one, or a text whose encoding is declared or marked (any).
bool mayHoldUnconvertibleCharacter(const std::string& text)
{
    if (text.find("&#") != std::string::npos || text.find("encoding") != std::string::npos
        || text.find('\0') != std::string::npos || text.rfind("\xFE\xFF", 0) == 0 || text.rfind("\xFF\xFE", 0) == 0
        || text.rfind("\x4C\x6F\xA7\x94", 0) == 0) {
        return true;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) {
            continue;
        }
        bool sequence = true;
        for (std::size_t k = 1; k < length; ++k) {
            sequence = sequence && (byte(i + k) & 0xC0) == 0x80;
        }
        if (!sequence) {
            continue;
        }
        const unsigned code = length == 2 ? ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu) : 0x100;
        if (code >= 0x100 || code == 0xA4 || code == 0xA6 || code == 0xA8 || code == 0xB4 || code == 0xB8
            || code == 0xBC || code == 0xBD || code == 0xBE) {
            return true;
        }
    }
    return false;
}

// The one error the reader lets leave: a name, prefix or namespace URI that ISO-8859-15 cannot
// represent, only possible when the text can hold such a character. (A parser message with
// such a character must not raise it: that becomes a status.)
bool isNameConversionError(const std::runtime_error& e, const std::string& text)
{
    return startsWith(e.what(), "Fehler beim Transkodieren von Unicode zu ISO-8859-15")
           && mayHoldUnconvertibleCharacter(text);
}

XPathQuery makeQuery(std::uint8_t choice)
{
    XPathQuery query;
    XPathQueryNode entry("/ZupoBearbeiteVorgang/FehlerRegelpruefung", choice & 1 ? -1 : 2);
    for (const char* child : {"Nutzdatenticket", "Feldidentifikator", "RegelName", "Text"}) {
        entry.addChild(XPathQueryNode(child, -1));
    }
    query.addQuery(entry);
    query.addQuery(XPathQueryNode("/ZupoBearbeiteVorgang/Erfolg/Telenummer", 1));
    query.addQuery(XPathQueryNode("//a", choice & 2 ? -1 : 3));
    query.addQuery(XPathQueryNode("/r/a[2]", 1));
    query.addQuery(XPathQueryNode("/a/@b", -1));
    query.addQuery(XPathQueryNode("/", -1));
    return query;
}

// Where the text is read byte for byte in an ASCII-compatible encoding, an element's match
// begins right behind the ">" of its start tag and an attribute's right behind a quote.
bool bytesAreCharacters(const std::string& text, const std::string& encoding)
{
    if (encoding == "ISO-8859-15" || encoding == "UTF-8") {
        return true;
    }
    return text.find("encoding") == std::string::npos && text.find('\0') == std::string::npos
           && text.rfind("\xFE\xFF", 0) != 0 && text.rfind("\xFF\xFE", 0) != 0 && text.rfind("\x4C\x6F", 0) != 0;
}

enum class Kind { Element, Attribute, Unknown };

void checkMatches(const XPathQueryResult& result, std::size_t position, const char* begin, const char* end,
                  Kind kind = Kind::Unknown)
{
    for (const RawMatch& match : result.getRawPositions(position)) {
        require(match.first >= begin && match.first + match.second <= end, "match outside the text");
        if (kind != Kind::Unknown) {
            require(match.first > begin, "match at the first byte");
            const char before = match.first[-1];
            require(kind == Kind::Element ? before == '>' : before == '"' || before == '\'',
                    std::string("match behind '") + before + "' at " + std::to_string(match.first - begin));
        }
    }
    try {
        static_cast<void>(result.getValues(position));
    } catch (const std::runtime_error& e) {
        require(startsWith(e.what(), "Fehler beim Auflösen der XML-Daten von "), std::string("value: ") + e.what());
    }
    for (const XPathQueryResult& sub : result.getSubResults(position)) {
        for (std::size_t child = 0; child < 4; ++child) {
            checkMatches(sub, child, begin, end, kind == Kind::Unknown ? kind : Kind::Element);
        }
    }
}

void query(const std::string& text, const std::string& encoding, std::uint8_t choice)
{
    const XPathQuery q = makeQuery(choice);
    const std::string stopPath = choice & 4 ? "/r/b" : "";
    XmlReaderStateHolder holder;
    for (int call = 0; call < (choice & 8 ? 2 : 1); ++call) {
        try {
            const XPathQueryResult result
                = queryXml(text.data(), text.size(), q, stopPath, choice & 8 ? &holder : nullptr, encoding);
            const std::int32_t status = result.getStatus();
            require(status >= XPathQueryResult::SUCCESS && status <= XPathQueryResult::HANDLER_ERROR,
                    "status " + std::to_string(status));
            require((status == XPathQueryResult::SUCCESS) == result.getErrorMessage().empty(),
                    "message and status disagree: " + result.getErrorMessage());
            const bool exact = bytesAreCharacters(text, encoding);
            for (std::size_t position = 0; position < 6; ++position) {
                const Kind kind = !exact ? Kind::Unknown : position == 4 ? Kind::Attribute : Kind::Element;
                checkMatches(result, position, text.data(), text.data() + text.size(), kind);
            }
        } catch (const std::runtime_error& e) {
            require(isNameConversionError(e, text), std::string("queryXml raised: ") + e.what());
        }
    }
}

} // namespace

ZUPO_FUZZ_TARGET(xml_query)
{
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const std::string text = input.rest();
    static const char* const ENCODINGS[] = {"ISO-8859-15", "", "UTF-8", "ISO-8859-15"};
    query(text, ENCODINGS[choice >> 6], choice);

    try {
        static_cast<void>(readXmlValue(text, "/r/a"));
        static_cast<void>(readXmlRawValue(text, "//a"));
    } catch (const std::runtime_error& e) {
        // The reader's own error, or that of the value's text (a piece the parser cannot read).
        require(startsWith(e.what(), "Fehler beim Lesen der XML-Daten (XPath: ")
                    || startsWith(e.what(), "Fehler beim Auflösen der XML-Daten von ")
                    || isNameConversionError(e, text),
                std::string("reader raised: ") + e.what());
    }
    try {
        static_cast<void>(transformXml(text, "/r/a", choice & 16 ? "" : "neu"));
    } catch (const std::out_of_range& e) {
        require(std::string(e.what()) == "invalid string position", std::string("transform raised: ") + e.what());
    } catch (const std::runtime_error& e) {
        require(startsWith(e.what(), "Fehler beim Transformieren der XML-Daten (XPath: ")
                    || isNameConversionError(e, text),
                std::string("transform raised: ") + e.what());
    }
    return 0;
}
