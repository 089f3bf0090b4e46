// XML writer round trip: arbitrary texts written as element text, attribute value, CDATA and
// comment, then parsed back with the DOM parser. The document must be well formed; text,
// attribute and CDATA read back equal to what was written (forbidden control characters as "?").

#include "fuzz/FuzzTarget.h"
#include "util/xml/StrX.h"
#include "util/xml/XmlEncoding.h"
#include "util/xml/XmlStreamWriter.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/XMLException.hpp>

#include <memory>
#include <string>

using namespace xercesc;
using namespace zupo::util::xml;
using zupo::fuzz::require;

namespace {

// Tab, line feed and carriage return must survive unchanged. An XML parser turns a literal
// carriage return into a line feed and literal white space in an attribute into blanks, so the
// comparison holds only if the writer protects them.
std::string expected(std::string text)
{
    for (char& c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            c = '?';
        }
    }
    return text;
}

std::string text(const XMLCh* value)
{
    return value == nullptr ? std::string() : StrX(value).str();
}

// Searches direct children only and takes the first match. Callers dereference the result at once,
// so a missing element has to end in the failed requirement.
const DOMElement* child(const DOMElement* parent, const char* name)
{
    for (const DOMElement* e = parent->getFirstElementChild(); e != nullptr; e = e->getNextElementSibling()) {
        if (text(e->getTagName()) == name) {
            return e;
        }
    }
    require(false, std::string("element missing: ") + name);
    return nullptr;
}

class Parser {
public:
    Parser()
    {
        getDefaultTranscoder(); // starts the parser platform
        // Created in the body and held by pointer, because a Xerces parser must not be constructed
        // before the platform has started.
        parser_ = std::make_unique<XercesDOMParser>();
        parser_->setDoNamespaces(true);
        parser_->setLoadExternalDTD(false);
        // The parser keeps only the address, so the handler is a member and lives as long as this
        // object.
        parser_->setErrorHandler(&errors_);
    }
    XercesDOMParser& get() { return *parser_; }

private:
    std::unique_ptr<XercesDOMParser> parser_;
    HandlerBase errors_; // raises on every fatal error
};

} // namespace

ZUPO_FUZZ_TARGET(xml_writer)
{
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const std::string characters = input.text();
    const std::string attribute = input.text();
    const std::string cdata = input.text();
    const std::string comment = input.text();

    std::string document;
    {
        XmlStreamWriter writer(document, "ISO-8859-15", choice & 1);
        writer.writeStartDocument();
        writer.writeStartElement("r");
        // The attribute has to follow its start element directly, before the comment adds content
        // to the element.
        writer.writeAttribute("a", attribute);
        writer.writeComment(comment);
        writer.writeTextElement("t", characters);
        writer.writeStartElement("c");
        // The text may contain "]]>", which ends a CDATA section, yet it must still read back
        // whole.
        writer.writeCData(cdata);
        writer.writeEndElement();
        writer.writeStartElement("m");
        // Characters directly followed by CDATA test the seam between the two forms; the length is
        // passed along, so zero bytes count as text.
        writer.writeCharacters(characters.data(), characters.size());
        writer.writeCData(cdata);
        writer.writeEndElement();
        writer.writeEndDocument();
    }

    static Parser parser;
    XercesDOMParser& dom = parser.get();
    // The parser is shared by all inputs and owns its documents. Clearing here also covers an
    // earlier input that left before the reset at the end.
    dom.resetDocumentPool();
    try {
        // The source does not take over the buffer (false), so document must stay unchanged until
        // parsing is done.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(), "written", false);
        dom.parse(source);
    } catch (const SAXException& e) {
        require(false, "not well formed: " + readableText(e.getMessage()) + "\n" + document);
    } catch (const XMLException& e) {
        require(false, "not readable: " + readableText(e.getMessage()) + "\n" + document);
    }
    const DOMDocument* read = dom.getDocument();
    require(read != nullptr && read->getDocumentElement() != nullptr, "no document element");
    const DOMElement* root = read->getDocumentElement();
    require(text(root->getAttribute(XmlChText("a").text())) == expected(attribute), "attribute changed");
    require(text(child(root, "t")->getTextContent()) == expected(characters), "element text changed");
    // getTextContent joins the text and CDATA nodes below the element, so a text split over
    // several sections still compares as one.
    require(text(child(root, "c")->getTextContent()) == expected(cdata), "CDATA changed");
    require(text(child(root, "m")->getTextContent()) == expected(characters) + expected(cdata), "mixed content");
    const DOMNode* first = root->getFirstChild();
    while (first != nullptr && first->getNodeType() != DOMNode::COMMENT_NODE) {
        first = first->getNextSibling();
    }
    // Only the comment's presence is checked: XML forbids "--" inside a comment, so an arbitrary
    // text cannot always be kept as it was.
    require(first != nullptr, "comment missing");
    // This releases the tree, after which read, root and first must not be used.
    dom.resetDocumentPool();
    return 0;
}
