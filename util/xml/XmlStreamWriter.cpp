/*
 * Turns a sequence of write calls into XML text appended to the target string. A tag stays
 * unfinished after its name so that attribute calls can extend it; openTag_ remembers the ending
 * it needs, and the next element, content or end call writes that first through closeStartTag.
 * elementStack_ holds the names of the open elements, for the end tags and for the indentation
 * depth. Text and attribute values go through appendEscaped, while names, raw text and DTD text go
 * out unchanged. Finish with writeEndDocument, or a last pending tag stays incomplete.
 */
#include "util/xml/XmlStreamWriter.h"

#include "util/StringUtils.h"

#include <algorithm>

namespace zupo::util::xml {

namespace {

const char* const MSG_NO_CURRENT_ELEMENT = "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
const char* const MSG_NO_OPEN_ELEMENT = "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
const char* const MSG_NAMESPACE_NOT_FOUND = "Namensraum nicht gefunden";

// Control characters that XML 1.0 does not allow in a document, not even as references.
inline bool isForbiddenControl(unsigned char c)
{
    // The parameter is unsigned because bytes from 0x80 up, as in UTF-8 sequences, would be
    // negative in a signed char and pass for control characters.
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The replacement of one byte in text or attribute content, or nullptr to keep it.
inline const char* replacementFor(unsigned char c, bool attribute)
{
    if (c > '>') {
        return nullptr; // fast path: nothing above '>' is ever replaced
    }
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\r': return "&#13;"; // a literal CR would be normalised away by the reader
    case '"': return attribute ? "&quot;" : nullptr;
    case '\t': return attribute ? "&#9;" : nullptr;  // attribute normalisation would turn
    case '\n': return attribute ? "&#10;" : nullptr; // these into blanks
    default: return isForbiddenControl(c) ? "?" : nullptr;
    }
}

// A copy with every forbidden control character replaced by "?".
std::string withoutForbiddenControls(const std::string& text)
{
    std::string result(text);
    std::replace_if(
        result.begin(), result.end(), [](char c) { return isForbiddenControl(static_cast<unsigned char>(c)); }, '?');
    return result;
}

} // namespace

XmlStreamWriter::XmlStreamWriter(std::string& target, const std::string& encoding, bool prettyPrint)
    : encoding_(encoding), target_(target), prettyPrint_(prettyPrint)
{
}

// Name lookup changes at once, but startTag declares the URI just while defaultNamespaceWritten_
// is false. One set after the first tag is therefore not declared unless
// setDefaultNamespaceWritten(false) requests it for the next tag.
void XmlStreamWriter::setDefaultNamespace(const std::string& uri)
{
    defaultNamespace_ = uri;
}

void XmlStreamWriter::setDefaultNamespaceWritten(bool written)
{
    defaultNamespaceWritten_ = written;
}

void XmlStreamWriter::setPrefix(const std::string& prefix, const std::string& namespaceUri)
{
    namespacePrefixes_[namespaceUri] = prefix;
}

std::string XmlStreamWriter::getPrefix(const std::string& namespaceUri) const
{
    // Comes before the map, so a prefix registered for the default namespace's URI is not used.
    // While no default is set, the empty URI matches here and gives an unprefixed name.
    if (namespaceUri == defaultNamespace_) {
        return std::string();
    }
    const auto found = namespacePrefixes_.find(namespaceUri);
    if (found == namespacePrefixes_.end() || found->second.empty()) {
        throw XmlStreamWriterException(MSG_NAMESPACE_NOT_FOUND);
    }
    return found->second;
}

// ---- document and elements ----

void XmlStreamWriter::writeStartDocument()
{
    writeStartDocument(encoding_, "1.0");
}

void XmlStreamWriter::writeStartDocument(const std::string& version)
{
    writeStartDocument(encoding_, version);
}

// The encoding is just a label in the declaration; bytes written later are not converted to it.
void XmlStreamWriter::writeStartDocument(const std::string& encoding, const std::string& version)
{
    writeProcessingInstruction("xml", "version=\"" + version + "\" encoding=\"" + encoding + "\"");
}

void XmlStreamWriter::writeStartElement(const std::string& name)
{
    startTag(name, false);
}

void XmlStreamWriter::writeStartElement(const std::string& namespaceUri, const std::string& localName)
{
    startTag(qualify(getPrefix(namespaceUri), localName), false);
}

// The URI is ignored, neither registered nor declared. It comes last here but second in
// writeEmptyElementWithPrefix, and as all three are strings the compiler cannot notice a swap.
void XmlStreamWriter::writeStartElementWithPrefix(const std::string& prefix, const std::string& localName,
                                                  const std::string& /*namespaceUri*/)
{
    startTag(qualify(prefix, localName), false);
}

void XmlStreamWriter::writeEmptyElement(const std::string& name)
{
    startTag(name, true);
}

void XmlStreamWriter::writeEmptyElement(const std::string& namespaceUri, const std::string& localName)
{
    // Runs before getPrefix, so the pending tag is already finished if the namespace is unknown
    // and getPrefix throws.
    closeStartTag();
    startTag(qualify(getPrefix(namespaceUri), localName), true);
}

void XmlStreamWriter::writeEmptyElementWithPrefix(const std::string& prefix, const std::string& /*namespaceUri*/,
                                                  const std::string& localName)
{
    startTag(qualify(prefix, localName), true);
}

void XmlStreamWriter::writeEndElement()
{
    closeStartTag();
    if (elementStack_.empty()) {
        throw XmlStreamWriterException(MSG_NO_OPEN_ELEMENT);
    }
    // The name is popped before newLine, which indents by the stack size. The end tag then lines
    // up with its start tag, whose name was pushed after its own newLine.
    const std::string name = std::move(elementStack_.back());
    elementStack_.pop_back();
    // After a child element the end tag gets its own line; an element holding just text ends right
    // behind it, so its content gains no white space.
    if (elementClosedLast_) {
        newLine();
    }
    append("</", 2);
    append(name);
    append(">", 1);
    elementClosedLast_ = true;
}

void XmlStreamWriter::writeEndDocument()
{
    // Needed even when the stack is empty: an empty element is not on it, so the loop would not
    // write a pending "/>".
    closeStartTag();
    while (!elementStack_.empty()) {
        writeEndElement();
    }
}

void XmlStreamWriter::writeTextElement(const std::string& name, const std::string& text)
{
    if (text.empty()) {
        writeEmptyElement(name);
        return;
    }
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlStreamWriter::writeTextElement(const std::string& namespaceUri, const std::string& localName,
                                       const std::string& text)
{
    if (text.empty()) {
        writeEmptyElement(namespaceUri, localName);
        return;
    }
    writeStartElement(namespaceUri, localName);
    writeCharacters(text);
    writeEndElement();
}

void XmlStreamWriter::writeOptionalTextElement(const std::string& name, const std::string& text)
{
    if (!text.empty()) {
        writeTextElement(name, text);
    }
}

void XmlStreamWriter::writeOptionalTextElement(const std::string& namespaceUri, const std::string& localName,
                                               const std::string& text)
{
    if (!text.empty()) {
        writeTextElement(namespaceUri, localName, text);
    }
}

// ---- attributes ----

void XmlStreamWriter::writeAttribute(const std::string& name, const std::string& value)
{
    requireOpenTag();
    attribute(name, value);
}

void XmlStreamWriter::writeAttribute(const std::string& namespaceUri, const std::string& localName,
                                     const std::string& value)
{
    requireOpenTag();
    attribute(qualify(getPrefix(namespaceUri), localName), value);
}

void XmlStreamWriter::writeAttributeWithPrefix(const std::string& prefix, const std::string& /*namespaceUri*/,
                                               const std::string& localName, const std::string& value)
{
    requireOpenTag();
    attribute(qualify(prefix, localName), value);
}

void XmlStreamWriter::writeNamespace(const std::string& prefix, const std::string& uri)
{
    requireOpenTag();
    attribute("xmlns:" + prefix, uri);
}

void XmlStreamWriter::writeDefaultNamespace(const std::string& uri)
{
    requireOpenTag();
    attribute("xmlns", uri);
}

// ---- content ----

void XmlStreamWriter::writeCharacters(const std::string& text)
{
    writeCharacters(text.data(), text.size());
}

void XmlStreamWriter::writeCharacters(const char* data, std::size_t length)
{
    closeStartTag();
    appendEscaped(data, length, Escape::Text);
}

void XmlStreamWriter::writeCData(const std::string& text)
{
    closeStartTag();
    const std::string clean = withoutForbiddenControls(text);
    static const std::string END = "]]>";
    append("<![CDATA[", 9);
    std::size_t start = 0;
    // In "a]]>b" the hit is 1: the first section gets "a]]", start becomes 3 and the last section
    // gets ">b". As start moves past both brackets, the same mark cannot be found again.
    for (std::size_t hit = clean.find(END); hit != std::string::npos; hit = clean.find(END, start)) {
        // Keep "]]" in this section and let the ">" open the next one.
        appendCDataSection(clean, start, hit + 2 - start);
        append("]]><![CDATA[", 12);
        start = hit + 2;
    }
    appendCDataSection(clean, start, clean.size() - start);
    append(END);
}

// A section ends before every CR, which follows as a reference: a reader would turn a
// literal CR (or CR LF) inside the section into LF.
void XmlStreamWriter::appendCDataSection(const std::string& text, std::size_t start, std::size_t length)
{
    const std::size_t end = start + length;
    // The search runs to the end of the whole text, so the comparison with end limits it to this
    // piece; it also stops on npos, the largest size_t. For "a\rb" the sections are "a" and "b",
    // with the reference between them.
    for (std::size_t cr = text.find('\r', start); cr < end; cr = text.find('\r', start)) {
        append(text.data() + start, cr - start);
        append("]]>&#13;<![CDATA[", 17);
        start = cr + 1;
    }
    append(text.data() + start, end - start);
}

void XmlStreamWriter::writeComment(const std::string& text)
{
    closeStartTag();
    // A comment may neither hold "--" nor end with "-": a blank separates such dashes.
    std::string body;
    body.reserve(text.size() + 4);
    for (const char c : text) {
        // Compares with the output so far, so runs of dashes work too: "a--b" becomes "a- -b", and
        // "---" becomes "- - - ", its last blank coming from the check after the loop.
        if (c == '-' && !body.empty() && body.back() == '-') {
            body += ' ';
        }
        body += isForbiddenControl(static_cast<unsigned char>(c)) ? '?' : c;
    }
    if (!body.empty() && body.back() == '-') {
        body += ' ';
    }
    append("<!--", 4);
    append(body);
    append("-->", 3);
}

void XmlStreamWriter::writeDtd(const std::string& text)
{
    closeStartTag();
    append("<!DOCTYPE ", 10);
    append(text);
    append(">", 1);
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target, const std::string& data)
{
    closeStartTag();
    newLine();
    append("<?", 2);
    append(target);
    append(" ", 1);
    // The first "?>" would end the instruction, so the pair is broken up. Readers do not expand
    // references here and see the replacement as it stands.
    append(util::replaceAll(withoutForbiddenControls(data), "?>", "?&gt;"));
    append("?>", 2);
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target)
{
    closeStartTag();
    newLine();
    append("<?", 2);
    append(target);
    append("?>", 2);
}

void XmlStreamWriter::writeRaw(const std::string& text)
{
    writeRaw(text.data(), text.size());
}

// Nothing is escaped or tracked: elements opened in raw text are not on elementStack_, so
// writeEndElement cannot close them.
void XmlStreamWriter::writeRaw(const char* data, std::size_t length)
{
    closeStartTag();
    append(data, length);
}

// ---- internals ----

void XmlStreamWriter::append(const char* data, std::size_t length)
{
    // An empty piece must not set somethingWritten_, or newLine would put a line break before the
    // first real output.
    if (length != 0) {
        target_.append(data, length);
        somethingWritten_ = true;
    }
}

void XmlStreamWriter::appendEscaped(const char* data, std::size_t length, Escape kind)
{
    const bool attribute = kind == Escape::Attribute;
    std::size_t runStart = 0;
    // Unchanged bytes are copied in runs. For "a<b" the hit at 1 appends "a" and the replacement,
    // runStart becomes 2, and the call after the loop appends "b".
    for (std::size_t i = 0; i < length; ++i) {
        const char* replacement = replacementFor(static_cast<unsigned char>(data[i]), attribute);
        if (replacement != nullptr) {
            append(data + runStart, i - runStart);
            append(replacement, std::char_traits<char>::length(replacement));
            runStart = i + 1;
        }
    }
    append(data + runStart, length - runStart);
}

void XmlStreamWriter::closeStartTag()
{
    if (openTag_ == StartTag) {
        append(">", 1);
    } else if (openTag_ == EmptyTag) {
        append("/>", 2);
    }
    openTag_ = NoTag;
}

void XmlStreamWriter::newLine()
{
    // somethingWritten_ covers this writer's output, not what the target held before, so the first
    // item gets no line break even behind existing text.
    if (!prettyPrint_ || !somethingWritten_) {
        return;
    }
    target_.append("\r\n", 2);
    target_.append(elementStack_.size(), '\t');
}

void XmlStreamWriter::startTag(const std::string& qualifiedName, bool empty)
{
    closeStartTag();
    // Has to run before the name is pushed, so that the tag is indented by the number of its
    // ancestors.
    newLine();
    append("<", 1);
    append(qualifiedName);
    if (!empty) {
        openTag_ = StartTag;
        elementStack_.push_back(qualifiedName);
    }
    // The first tag carries the declaration, whichever element it belongs to. The flag is set even
    // without a default namespace, so one set later is not added to some inner tag.
    if (!defaultNamespaceWritten_) {
        if (!defaultNamespace_.empty()) {
            attribute("xmlns", defaultNamespace_);
        }
        defaultNamespaceWritten_ = true;
    }
    if (empty) {
        openTag_ = EmptyTag;
    }
    // An empty element counts as a closed child at once, which puts the parent's end tag on its
    // own line.
    elementClosedLast_ = empty;
}

void XmlStreamWriter::attribute(const std::string& qualifiedName, const std::string& value)
{
    append(" ", 1);
    append(qualifiedName);
    append("=\"", 2);
    appendEscaped(value.data(), value.size(), Escape::Attribute);
    append("\"", 1);
}

void XmlStreamWriter::requireOpenTag() const
{
    if (openTag_ == NoTag) {
        throw XmlStreamWriterException(MSG_NO_CURRENT_ELEMENT);
    }
}

// "prefix:localName", or localName alone for an empty prefix (an empty prefix would
// otherwise give the ill-formed name ":localName").
std::string XmlStreamWriter::qualify(const std::string& prefix, const std::string& localName)
{
    return prefix.empty() ? localName : prefix + ':' + localName;
}

} // namespace zupo::util::xml
