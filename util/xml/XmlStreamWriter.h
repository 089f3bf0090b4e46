#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zupo::util::xml {

// Raised on misuse of XmlStreamWriter; the text is one of the writer's fixed messages.
class XmlStreamWriterException : public std::runtime_error {
public:
    explicit XmlStreamWriterException(const std::string& message) : std::runtime_error(message) {}
};

// Writes an XML document front to back by appending to a text owned by the caller.
// The writer keeps only what it needs to close what it opened; it never parses,
// never checks names and never shortens the target. Escaping keeps the output well
// formed: markup characters become entity references, CR (also in CDATA, between two
// sections) and TAB and LF in attribute values character references, and control
// characters that XML forbids "?".
class XmlStreamWriter {
public:
    XmlStreamWriter(std::string& target, const std::string& encoding, bool prettyPrint);

    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // Settings; none of them writes anything.
    void setDefaultNamespace(const std::string& uri);
    void setDefaultNamespaceWritten(bool written);
    void setPrefix(const std::string& prefix, const std::string& namespaceUri);
    // Empty for the default namespace; raises when the URI has no non-empty prefix.
    std::string getPrefix(const std::string& namespaceUri) const;

    void writeStartDocument();
    void writeStartDocument(const std::string& version);
    void writeStartDocument(const std::string& encoding, const std::string& version);

    void writeStartElement(const std::string& name);
    void writeStartElement(const std::string& namespaceUri, const std::string& localName);
    void writeStartElementWithPrefix(const std::string& prefix, const std::string& localName,
                                     const std::string& namespaceUri);

    void writeEmptyElement(const std::string& name);
    void writeEmptyElement(const std::string& namespaceUri, const std::string& localName);
    void writeEmptyElementWithPrefix(const std::string& prefix, const std::string& namespaceUri,
                                     const std::string& localName);

    void writeEndElement();
    void writeEndDocument();

    void writeTextElement(const std::string& name, const std::string& text);
    void writeTextElement(const std::string& namespaceUri, const std::string& localName, const std::string& text);
    void writeOptionalTextElement(const std::string& name, const std::string& text);
    void writeOptionalTextElement(const std::string& namespaceUri, const std::string& localName,
                                  const std::string& text);

    // Attributes extend the open start or empty tag; they never close it.
    void writeAttribute(const std::string& name, const std::string& value);
    void writeAttribute(const std::string& namespaceUri, const std::string& localName, const std::string& value);
    void writeAttributeWithPrefix(const std::string& prefix, const std::string& namespaceUri,
                                  const std::string& localName, const std::string& value);
    void writeNamespace(const std::string& prefix, const std::string& uri);
    void writeDefaultNamespace(const std::string& uri);

    void writeCharacters(const std::string& text);
    void writeCharacters(const char* data, std::size_t length);
    void writeCData(const std::string& text);
    void writeComment(const std::string& text);
    void writeDtd(const std::string& text);
    void writeProcessingInstruction(const std::string& target, const std::string& data);
    void writeProcessingInstruction(const std::string& target);
    void writeRaw(const std::string& text);
    void writeRaw(const char* data, std::size_t length);

private:
    enum OpenTag { NoTag = 0, EmptyTag = 1, StartTag = 2 };
    enum class Escape { Text, Attribute };

    void append(const char* data, std::size_t length);
    void append(const std::string& text) { append(text.data(), text.size()); }
    void appendEscaped(const char* data, std::size_t length, Escape kind);
    // length bytes of text from start, inside an open CDATA section.
    void appendCDataSection(const std::string& text, std::size_t start, std::size_t length);
    void closeStartTag();
    void newLine();
    void startTag(const std::string& qualifiedName, bool empty);
    void attribute(const std::string& qualifiedName, const std::string& value);
    void requireOpenTag() const;
    static std::string qualify(const std::string& prefix, const std::string& localName);

    std::string encoding_;
    std::string& target_;
    std::vector<std::string> elementStack_;
    std::map<std::string, std::string> namespacePrefixes_;
    std::string defaultNamespace_;
    bool defaultNamespaceWritten_ = false;
    OpenTag openTag_ = NoTag;
    bool prettyPrint_;
    bool somethingWritten_ = false;
    bool elementClosedLast_ = false;
};

} // namespace zupo::util::xml
