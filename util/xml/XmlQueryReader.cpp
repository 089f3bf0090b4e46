/*
 * Runs path queries, and on request content replacements, over an XML text in a single pass of a
 * Xerces SAX2 reader. The text is parsed step by step; before each step the source offset is
 * noted, and the handler combines it with the offset seen inside an event to find where an
 * element's content begins and ends. Matches are recorded at end tags, so inner elements come
 * before the elements around them, and the grouping of results is built on that order. Open
 * elements, counters and the reader live in a state that can outlast the call, so a stopped
 * reading can go on later with the same text. Failures of the parser and refused documents come
 * back as a status in the result.
 */
#include "util/xml/XmlQueryReader.h"

#include "util/xml/StrX.h"
#include "util/xml/XmlEncoding.h"
#include "util/xml/XmlTransform.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace zupo::util::xml {

using namespace xercesc;

// Both stacks start with one level for the place outside the root element, so that back() is valid
// when the root's prefixes and name arrive.
XmlReaderState::XmlReaderState() : nameCounts(1), namespaceMaps(1)
{
}
XmlReaderState::~XmlReaderState() = default;

XmlReaderStateHolder::XmlReaderStateHolder() : state_(std::make_unique<XmlReaderState>())
{
}

void XmlReaderStateHolder::reset(std::unique_ptr<XmlReaderState> state)
{
    // A null argument gives a new state, so the holder is not left without one.
    state_ = state ? std::move(state) : std::make_unique<XmlReaderState>();
}

namespace {

// Error kind of the reader's own handler; it becomes status 4.
class XmlReaderHandlerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The new content from a caller's transformation. A transformation that fails ends the reading
// with status 4 and its message instead of leaving the call.
std::string transformiere(ITransformationFunction& function, const std::string& content)
{
    try {
        // Lack of memory is passed on unchanged; it is not reported as a failure of the
        // transformation.
        return function.transform(content);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw XmlReaderHandlerException(e.what());
    }
}

// A document that the reader refuses as an XML error (status 2); the message names the cause.
class DocumentRefused : public std::runtime_error {
public:
    explicit DocumentRefused(const std::string& cause)
        : std::runtime_error("Fehler beim Einlesen der XML-Daten. Nachricht: \"" + cause + "\"")
    {
    }
};

// A namespace URI without an ISO-8859-15 form (only element and attribute names and prefixes
// that cannot be converted leave the call).
class NamespaceRefused : public DocumentRefused {
public:
    explicit NamespaceRefused(const std::string& conversionError)
        : DocumentRefused("Namensraum-URI nicht darstellbar: " + conversionError)
    {
    }
};

// A document type declaration could pull in external entities or expand entities without
// bound, so documents carrying one are refused before anything of it is processed.
class DoctypeRefused : public DocumentRefused {
public:
    DoctypeRefused() : DocumentRefused("Dokumenttyp-Deklarationen (DOCTYPE) sind nicht erlaubt") {}
};

// Elements nested deeper than the reader's limit.
class DepthExceeded : public DocumentRefused {
public:
    explicit DepthExceeded(std::size_t maxDepth)
        : DocumentRefused("Elemente zu tief verschachtelt (mehr als " + std::to_string(maxDepth) + " Ebenen)")
    {
    }
};

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Used for the parser's own errors and for the UTF-8 check, so both read alike to the caller.
std::string parseErrorMessage(std::size_t line, std::size_t column, const std::string& parserMessage)
{
    return "Fehler beim Einlesen der XML-Daten in Zeile " + std::to_string(line) + " Spalte " + std::to_string(column)
           + ". Nachricht: " + quoted(parserMessage);
}

XPathQueryResult invalidUtf8Result(const InvalidUtf8& invalid, bool encodingDeclared)
{
    return XPathQueryResult(XPathQueryResult::PARSE_ERROR,
                            parseErrorMessage(invalid.line, invalid.column, "invalid multi-byte sequence"),
                            encodingDeclared);
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A query node prepared for reading. The entry pointer is a cache for the group being filled; null
// means that the node has found nothing in the group now open, or that its last match closed that
// group.
struct CompiledQueryNode {
    Path steps; // full path from the document root
    std::string path;
    std::int32_t matchLimit = -1;
    std::vector<CompiledQueryNode> children;
    XPathQueryResultEntry* entry = nullptr; // entry collecting the current matches
    CompiledQueryNode* parent = nullptr;
    std::size_t index = 0; // position among the parent's children
};

// Child paths are appended to the parent's steps, so "b" below "a" is compared as a/b from the
// document root. The root's own path is kept as text but adds no steps. Nodes without steps cannot
// match an element themselves and serve as a frame for their children.
void compile(const XPathQueryNode& node, CompiledQueryNode& target, bool& earlyStopAllowed)
{
    target.path = node.getPath();
    target.matchLimit = node.getMatchLimit();
    // A single node without a limit, at whatever depth, forces reading to the end, since more
    // matches may always follow.
    if (!target.steps.empty() && target.matchLimit == -1) {
        earlyStopAllowed = false;
    }
    const auto& children = node.getChildren();
    // Sized once before the recursion; the parent pointers set later rely on these elements
    // staying in place.
    target.children.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        CompiledQueryNode& child = target.children[i];
        child.index = i;
        child.steps = target.steps;
        const Path own = parsePath(children[i].getPath());
        child.steps.insert(child.steps.end(), own.begin(), own.end());
        compile(children[i], child, earlyStopAllowed);
    }
}

// Runs after the tree is complete and in its final place; moving a node afterwards would leave its
// children's parent pointers dangling.
void linkParents(CompiledQueryNode& node)
{
    for (CompiledQueryNode& child : node.children) {
        child.parent = &node;
        linkParents(child);
    }
}

// Forgets where matches are being collected, not the matches: the entries stay in the result, and
// the next match looks up its place anew.
void clearEntries(CompiledQueryNode& node)
{
    node.entry = nullptr;
    for (CompiledQueryNode& child : node.children) {
        clearEntries(child);
    }
}

// Raw attribute found in the start tag: qualified name and value bounds in the text.
struct RawAttribute {
    std::string name;
    std::size_t valueBegin;
    std::size_t valueEnd;
};

class XmlReaderHandler : public DefaultHandler {
public:
    // Table and output are used together or not at all: if either is missing, both pointers become
    // null and nothing is copied. A null text gets length 0, which keeps the later range limits
    // valid.
    XmlReaderHandler(const char* data, std::size_t length, const XPathQuery& query,
                     TransformationTable* transformations, std::string* output, const std::string& stopPath,
                     XmlReaderState& state, std::size_t maxDepth)
        : data_(data),
          length_(data == nullptr ? 0 : length),
          rootEntry_(),
          stopSteps_(parsePath(stopPath)),
          state_(state),
          transformations_(output != nullptr ? transformations : nullptr),
          output_(transformations_ != nullptr ? output : nullptr),
          byteOrderMark_(byteOrderMarkLength(data, length_)),
          maxDepth_(maxDepth)
    {
        rootEntry_.path = std::make_shared<const std::string>(query.getRoot().getPath());
        compile(query.getRoot(), compiledRoot_, earlyStopAllowed_);
        linkParents(compiledRoot_);
        // The root's entry is set here and not cleared again, so the climb in locate() ends there
        // at the latest.
        compiledRoot_.entry = &rootEntry_;
        if (transformations_ != nullptr) {
            // Parsed in the order of the table, so one index serves the path, the function and the
            // list of positions.
            for (const auto& entry : transformations_->entries) {
                transformationPaths_.push_back(parsePath(entry.first));
            }
            transformations_->positions.resize(transformations_->entries.size());
            // Copying begins at the first byte of the text, also when the state has already read a
            // part of it.
            state_.copiedUpTo = 0;
        }
    }

    void setParsePosition(std::size_t position) { parsePosition_ = position; }
    void setReader(SAX2XMLReader* reader) { reader_ = reader; }
    // The reader's current source offset as a position in the text.
    std::size_t sourceOffset() const { return static_cast<std::size_t>(reader_->getSrcOffset()) + byteOrderMark_; }
    bool stopped() const { return stop_; }

    // Appends the input not yet copied to the output.
    void finishOutput()
    {
        // After an early stop this also carries over the part that was not parsed, unchanged.
        if (output_ != nullptr && state_.copiedUpTo < length_) {
            output_->append(data_ + state_.copiedUpTo, length_ - state_.copiedUpTo);
            state_.copiedUpTo = length_;
        }
    }

    // The first recorded match creates the root's group, so this tells whether anything was found
    // in this call.
    bool hasGroup() const { return !rootEntry_.childGroups.empty(); }

    // Hands the entries of the top-level queries over to the result; reading is over then.
    std::vector<XPathQueryResultEntry> takeFirstGroup()
    {
        return hasGroup() ? std::move(rootEntry_.childGroups.front()) : std::vector<XPathQueryResultEntry>();
    }

    void startElement(const XMLCh* const, const XMLCh* const localName, const XMLCh* const qName,
                      const Attributes& attributes) override
    {
        // At the root element: a bare document type declaration, which startDTD does not see.
        if (state_.currentPath.empty() && documentTypeRead(*reader_)) {
            throw DoctypeRefused();
        }
        // The open elements are the steps of the current path.
        if (state_.currentPath.size() >= maxDepth_) {
            throw DepthExceeded(maxDepth_);
        }
        if (!StartTagLimits::acceptAttributes(attributes.getLength())) {
            throw DocumentRefused(StartTagLimits::tooManyAttributes());
        }
        std::string name = StrX(localName).str();
        // Siblings are counted by local name, from 1: in <r><b/><c/><b/></r> the second b gets
        // position 2. The count belongs to the parent's level, so it is taken before the level for
        // this element's own children is added.
        const int position = ++state_.nameCounts.back()[name];
        state_.currentPath.emplace_back(std::move(name), position, PathStep::ELEMENT);
        state_.nameCounts.emplace_back();
        // Inside this event the offset already lies behind the start tag, which is where the
        // content begins.
        const std::size_t offset = sourceOffset();
        state_.startOffsets.push_back(offset);

        // Stops when the element opens, before its attributes are looked at. The map is still
        // pushed, so that the stacks agree with the open elements if the same state reads on.
        if (!stopSteps_.empty() && comparePath(stopSteps_, state_.currentPath) == PATH_FULL_MATCH) {
            stop_ = true;
            state_.namespaceMaps.emplace_back();
            return;
        }
        // Has to run before the push: the prefixes declared in this start tag arrived before this
        // event and lie in the map now on top, from which attribute matches take their namespaces.
        const bool stoppedOnAttribute = examineAttributes(qName, attributes);
        // Pushed on every path, so that the element's end tag pops its own map.
        state_.namespaceMaps.emplace_back();
        if (stoppedOnAttribute) {
            return;
        }
        if (output_ != nullptr) {
            transformStartTag(offset);
        }
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qName) override
    {
        if (state_.startOffsets.empty()) {
            return;
        }
        const std::size_t start = state_.startOffsets.back();
        // The parse position is where the step with the end tag began. For <a>hi</a> the content
        // starts at 3 and the end tag at 5, giving length 2. An empty-element tag starts and ends
        // in one step, so its start lies beyond the parse position and the length is 0.
        const std::size_t length = start < parsePosition_ ? parsePosition_ - start : 0;
        // Uncovers the map with the declarations made in this element's start tag, which the match
        // records; the outermost map stays.
        if (state_.namespaceMaps.size() > 1) {
            state_.namespaceMaps.pop_back();
        }
        // Needs the element still on the current path. Whether the query is complete is asked just
        // after a new match, as nothing else can complete it.
        if (record(compiledRoot_, start, length) && earlyStopAllowed_ && complete(compiledRoot_)) {
            stop_ = true;
        }
        state_.startOffsets.pop_back();
        // Must come before the path is shortened, because the target is recognised by its depth.
        if (output_ != nullptr) {
            transformEndTag(StrX(qName).str());
        }
        if (!state_.currentPath.empty()) {
            state_.currentPath.pop_back();
        }
        if (state_.nameCounts.size() > 1) {
            state_.nameCounts.pop_back();
        }
    }

    // The parser reports prefixes before the start tag they belong to, so they go into the map of
    // the surrounding level. For the default namespace the key is the empty prefix.
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override
    {
        if (!state_.startTagLimits.declareNamespace()) {
            throw DocumentRefused(StartTagLimits::tooManyNamespaceDeclarations());
        }
        std::string uriText;
        try {
            uriText = StrX(uri).str();
        } catch (const std::runtime_error& e) {
            throw NamespaceRefused(e.what());
        }
        state_.namespaceMaps.back()[StrX(prefix).str()] = std::move(uriText);
    }

    void endPrefixMapping(const XMLCh* const prefix) override
    {
        state_.startTagLimits.endNamespace();
        // Arrives after endElement has popped the element's own map, so the top map is again the
        // one the prefix was stored in.
        state_.namespaceMaps.back().erase(StrX(prefix).str());
    }

    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { throw DoctypeRefused(); }

    // Throwing ends the parse and leads to the parse error result; warnings and plain errors keep
    // the empty bodies of DefaultHandler.
    void fatalError(const SAXParseException& e) override { throw e; }

private:
    // Finds the attributes of the start tag that begins at or behind parsePosition in the raw
    // text and records their values. Returns true when reading stops early.
    bool examineAttributes(const XMLCh* elementName, const Attributes& attributes)
    {
        // The parser delivers attribute values without their place in the text, but a match must
        // point into it, so the start tag is scanned a second time. The parser's list decides
        // which attributes are looked up.
        const XMLSize_t count = attributes.getLength();
        if (count == 0) {
            return false;
        }
        const std::vector<RawAttribute> raw = scanStartTag(StrX(elementName).str());
        for (XMLSize_t k = 0; k < count; ++k) {
            const std::string qualified = StrX(attributes.getQName(k)).str();
            const auto found
                = std::find_if(raw.begin(), raw.end(), [&](const RawAttribute& a) { return a.name == qualified; });
            // Without a place in the raw text there is nothing to point to, so the attribute is
            // passed over.
            if (found == raw.end()) {
                continue;
            }
            // The attribute becomes a last step for the time of the comparison, so that a path
            // such as a/@c matches, and is removed again before any return.
            state_.currentPath.emplace_back(StrX(attributes.getLocalName(k)).str(), -1, PathStep::ATTRIBUTE);
            const bool recorded = record(compiledRoot_, found->valueBegin, found->valueEnd - found->valueBegin);
            const bool stopNow = recorded && earlyStopAllowed_ && complete(compiledRoot_);
            state_.currentPath.pop_back();
            if (stopNow) {
                stop_ = true;
                return true;
            }
        }
        return false;
    }

    // Gives the bounds of the values between their quotes, with references left as written. For <a
    // x="1>2"> at position 0 it finds x with bounds 6 and 9; the ">" inside the quotes does not
    // end the tag. At an unexpected character it returns what it has so far.
    std::vector<RawAttribute> scanStartTag(const std::string& elementName) const
    {
        std::vector<RawAttribute> found;
        const std::string opening = "<" + elementName;
        std::size_t i = std::min(parsePosition_, length_);
        // The start tag: "<" and the element's qualified name, then white space, "/" or ">".
        for (;;) {
            const char* hit = std::search(data_ + i, data_ + length_, opening.begin(), opening.end());
            if (hit == data_ + length_) {
                return found;
            }
            i = static_cast<std::size_t>(hit - data_) + opening.size();
            // The name must end here, otherwise a search for <a would also stop at <ab.
            if (i < length_ && (isXmlSpace(data_[i]) || data_[i] == '/' || data_[i] == '>')) {
                break;
            }
        }
        for (;;) {
            while (i < length_ && isXmlSpace(data_[i]))
                ++i;
            if (i >= length_ || data_[i] == '>' || data_[i] == '/') {
                return found;
            }
            const std::size_t nameBegin = i;
            while (i < length_ && !isXmlSpace(data_[i]) && data_[i] != '=')
                ++i;
            const std::size_t nameEnd = i;
            while (i < length_ && isXmlSpace(data_[i]))
                ++i;
            if (i >= length_ || data_[i] != '=') {
                return found;
            }
            ++i;
            while (i < length_ && isXmlSpace(data_[i]))
                ++i;
            if (i >= length_ || (data_[i] != '"' && data_[i] != '\'')) {
                return found;
            }
            const char quote = data_[i];
            const std::size_t valueBegin = i + 1;
            // The value ends at the same kind of quote that opened it, so the other kind may occur
            // inside.
            const char* close = std::find(data_ + valueBegin, data_ + length_, quote);
            if (close == data_ + length_) {
                return found; // no closing quote: nothing recorded for this attribute
            }
            const std::size_t valueEnd = static_cast<std::size_t>(close - data_);
            found.push_back({std::string(data_ + nameBegin, nameEnd - nameBegin), valueBegin, valueEnd});
            i = valueEnd + 1;
        }
    }

    static bool limitReached(std::size_t matches, std::int32_t limit)
    {
        // The cast turns -1 into 4294967295, in effect no limit, while 0 is reached before the
        // first match.
        return matches >= static_cast<std::uint32_t>(limit);
    }

    // The entry that collects matches of node in the current group. With create false
    // nothing is changed, and none is given where a new group would be needed (a fresh
    // entry without matches).
    XPathQueryResultEntry* locate(CompiledQueryNode& node, bool create)
    {
        if (node.entry != nullptr) {
            return node.entry;
        }
        // Climbs to the nearest ancestor that has a current entry, then walks back down. A node
        // that is collecting has its open group last, so the first step down uses that one;
        // further down, each node gets a new group, because nothing was found there since its last
        // match.
        std::vector<CompiledQueryNode*> chain;
        CompiledQueryNode* top = &node;
        while (top->entry == nullptr) {
            chain.push_back(top);
            top = top->parent;
        }
        CompiledQueryNode* parent = top;
        XPathQueryResultEntry* parentEntry = top->entry;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            CompiledQueryNode* child = *it;
            std::vector<XPathQueryResultEntry>* group;
            if (parent == top && !parentEntry->childGroups.empty()) {
                group = &parentEntry->childGroups.back();
            } else {
                if (!create) {
                    return nullptr;
                }
                // Growing childGroups moves the inner vectors but not their elements, and a group
                // keeps its size, so cached entry pointers stay valid.
                parentEntry->childGroups.emplace_back(parent->children.size());
                group = &parentEntry->childGroups.back();
            }
            XPathQueryResultEntry* childEntry = &(*group)[child->index];
            if (create) {
                auto& paths = parentEntry->childPaths;
                // Entries of the same path share one string, however many groups there are.
                auto same = std::find_if(paths.begin(), paths.end(), [&](const auto& p) { return *p == child->path; });
                if (same == paths.end()) {
                    paths.push_back(std::make_shared<const std::string>(child->path));
                    same = paths.end() - 1;
                }
                childEntry->path = *same;
                child->entry = childEntry;
            }
            parent = child;
            parentEntry = childEntry;
        }
        return parentEntry;
    }

    bool reached(CompiledQueryNode& node)
    {
        // The limit applies within one group: with limit 1 on b below a, every recorded a can have
        // its own b. Where a new group would be needed the count is 0.
        const XPathQueryResultEntry* entry = locate(node, false);
        return limitReached(entry == nullptr ? 0 : entry->matches.size(), node.matchLimit);
    }

    // Nothing more can be recorded below node: its limit is reached, or, for a node that
    // never matches itself, every child is complete.
    bool complete(CompiledQueryNode& node)
    {
        if (reached(node)) {
            return true;
        }
        // A node that can match is judged by its own limit alone: once that is reached, record()
        // passes over its children too.
        if (!node.steps.empty()) {
            return false;
        }
        return std::all_of(node.children.begin(), node.children.end(),
                           [this](CompiledQueryNode& child) { return complete(child); });
    }

    // Offers the current path to the children of node and returns true when something was
    // recorded. One element can be recorded for several query nodes.
    bool record(CompiledQueryNode& node, std::size_t start, std::size_t length)
    {
        // Both values are cut to the text, so a recorded match cannot reach past its end.
        start = std::min(start, length_);
        length = std::min(length, length_ - start);
        bool recorded = false;
        for (CompiledQueryNode& child : node.children) {
            const int comparison = comparePath(child.steps, state_.currentPath);
            // A full node is skipped with everything below it, as its descendants would open a
            // group for a match that is not recorded.
            if (comparison == PATH_NO_MATCH || reached(child)) {
                continue;
            }
            if (comparison == PATH_PREFIX_MATCH) {
                // The call stands on the left of the "or", so it runs even if an earlier child has
                // already recorded something.
                recorded = record(child, start, length) || recorded;
                continue;
            }
            XPathQueryResultEntry* entry = locate(child, true);
            // Namespaces and matches grow together, so that one index fits both.
            entry->namespaces.push_back(state_.namespaceMaps.back());
            entry->matches.emplace_back(data_ + start, length);
            if (!child.children.empty()) {
                // Children ended before this element, so their finds have already opened its
                // group. If there were none, an empty group is added, which keeps group i with
                // match i.
                if (entry->childGroups.size() < entry->matches.size()) {
                    entry->childGroups.emplace_back(child.children.size());
                }
                // Without this, children found in the next such element would be added to the
                // group of this one.
                clearEntries(child);
            }
            recorded = true;
        }
        return recorded;
    }

    // --- Transformations. An element at a transformation path becomes a target; the input
    // is copied up to behind its start tag, and at its end tag its content is replaced.
    // Elements inside a target are not targets themselves: their content goes anyway.
    struct Target {
        std::size_t depth;
        std::size_t entry;
        std::size_t inputStart;  // behind the start tag in the input
        std::size_t outputStart; // behind the start tag in the output
    };

    void transformStartTag(std::size_t offset)
    {
        // While a target is open no second one is added, so the list holds at most one.
        if (!targets_.empty()) {
            return;
        }
        for (std::size_t i = 0; i < transformationPaths_.size(); ++i) {
            // If several table paths match the element, the first in table order is used.
            if (comparePath(transformationPaths_[i], state_.currentPath) != PATH_FULL_MATCH) {
                continue;
            }
            // Copies up to and including the start tag, so the size of the output now marks where
            // the content begins there.
            const std::size_t end = std::min(offset, length_);
            if (end > state_.copiedUpTo) {
                output_->append(data_ + state_.copiedUpTo, end - state_.copiedUpTo);
                state_.copiedUpTo = end;
            }
            targets_.push_back({state_.currentPath.size(), i, end, output_->size()});
            return;
        }
    }

    void transformEndTag(const std::string& qualifiedName)
    {
        // The path still contains the closing element, so equal depth means the target's own end
        // tag and not that of an element inside it.
        if (targets_.empty() || targets_.back().depth != state_.currentPath.size()) {
            return;
        }
        const Target target = targets_.back();
        targets_.pop_back();
        ITransformationFunction* function = transformations_->entries[target.entry].second;
        auto& positions = transformations_->positions[target.entry];
        const std::size_t end = std::min(parsePosition_, length_);
        if (end < target.inputStart) {
            // An empty-element tag: start and end came in one step, the output holds "<x/>".
            const std::string content = transformiere(*function, std::string());
            if (content.empty()) {
                // The tag stays as "<x/>", and the position noted is the empty range behind it.
                positions.emplace_back(output_->size(), 0);
                return;
            }
            const std::size_t size = output_->size();
            if (size < 2 || output_->compare(size - 2, 2, "/>") != 0) {
                throw std::out_of_range("invalid string position");
            }
            // With new content "7" a leading "<x/>" becomes "<x>7</x>": the last two characters
            // are dropped, ">" is added, and the noted position is 3 with length 1.
            output_->resize(size - 2);
            *output_ += ">";
            positions.emplace_back(output_->size(), content.size());
            *output_ += content + "</" + qualifiedName + ">";
            return;
        }
        // Start and end tag, with or without content between them.
        const std::string content
            = transformiere(*function, std::string(data_ + target.inputStart, end - target.inputStart));
        output_->resize(target.outputStart);
        *output_ += content;
        // Positions refer to the output, not to the input.
        positions.emplace_back(target.outputStart, content.size());
        // Skips the old content, while the end tag goes along with the next copy. In
        // <a><b>old</b></a> the output has <a><b> and the new content; copying goes on at 9 with
        // </b></a>.
        state_.copiedUpTo = end;
    }

    const char* data_;
    std::size_t length_;
    CompiledQueryNode compiledRoot_;
    XPathQueryResultEntry rootEntry_;
    Path stopSteps_;
    // Checked between parse steps, so events of the step in progress still arrive. It is not part
    // of the state, so a later call starts with false.
    bool stop_ = false;
    bool earlyStopAllowed_ = true;
    // Source position at which the current parse step began, set before the step; at an end tag
    // this is the end of the content.
    std::size_t parsePosition_ = 0;
    XmlReaderState& state_;
    SAX2XMLReader* reader_ = nullptr;
    // Must stay declared before output_, whose initial value is derived from it.
    TransformationTable* transformations_;
    std::string* output_;
    std::vector<Path> transformationPaths_;
    std::vector<Target> targets_;
    std::size_t byteOrderMark_;
    std::size_t maxDepth_;
};

std::unique_ptr<SAX2XMLReader> makeReader()
{
    std::unique_ptr<SAX2XMLReader> reader(
        XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager, nullptr));
    // The source offsets from which all positions are computed depend on this feature.
    reader->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
    reader->setFeature(XMLUni::fgXercesSchema, false);
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    // Needed for local names and for the prefix mapping events.
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    // No XML text may make the reader open a file or a URL.
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    return reader;
}

// Detaches the call's handlers from a reader that may outlive the call.
class HandlerGuard {
public:
    HandlerGuard(SAX2XMLReader& reader, XmlReaderHandler& handler, XmlEncodingHandler& encoding)
        : reader_(reader), encoding_(encoding)
    {
        reader_.setContentHandler(&handler);
        reader_.setErrorHandler(&handler);
        reader_.setLexicalHandler(&handler);
        // The XML declaration is not among the content events, so the encoding check is attached
        // as a separate document handler.
        reader_.installAdvDocHandler(&encoding_);
    }
    ~HandlerGuard()
    {
        reader_.removeAdvDocHandler(&encoding_);
        reader_.setContentHandler(nullptr);
        reader_.setErrorHandler(nullptr);
        reader_.setLexicalHandler(nullptr);
    }
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

private:
    SAX2XMLReader& reader_;
    XmlEncodingHandler& encoding_;
};

} // namespace

// With a state that already has a reader, the parse goes on where it stopped, and the result holds
// what this call finds. Such a call must get the same text again, because matches are the given
// data pointer plus offsets counted from the start of that text.
XPathQueryResult parseXml(const char* data, std::size_t length, const XPathQuery& query,
                          TransformationTable* transformations, std::string* output, const std::string& stopPath,
                          XmlReaderStateHolder* stateHolder, const std::string& encoding, std::size_t maxDepth)
{
    // Called for its side effect: the platform must be running before a reader or an input source
    // is made.
    getDefaultTranscoder();
    std::unique_ptr<XmlReaderState> ownState;
    XmlReaderState* state = nullptr;
    if (stateHolder != nullptr) {
        state = &stateHolder->get();
    } else {
        ownState = std::make_unique<XmlReaderState>();
        state = ownState.get();
    }
    const bool fresh = !state->reader;
    if (fresh) {
        state->reader = makeReader();
    }
    SAX2XMLReader& reader = *state->reader;

    // The source does not take ownership of the buffer. It is used for the first step of a new
    // reader; a resumed one already has its input.
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(data), data == nullptr ? 0 : length, "XML Document",
                             false);
    // The forced encoding tells the parser how to read the bytes; a differing name in the
    // declaration still ends the parse through the encoding handler.
    if (!encoding.empty()) {
        source.setEncoding(XmlChText(encoding).text());
    }
    if (output != nullptr) {
        output->reserve(length);
    }
    XmlReaderHandler handler(data, length, query, transformations, output, stopPath, *state, maxDepth);
    handler.setReader(&reader);
    XmlEncodingHandler encodingHandler(encoding);
    // Declared after both handlers, so it is destroyed first and detaches them while they still
    // exist, on every way out of this function.
    HandlerGuard guard(reader, handler, encodingHandler);

    // A failed scan cannot be continued (the reader has dropped its input), so a state
    // that saw an error is marked as read to the end.
    struct EndOnError {
        XmlReaderState& state;
        bool done = false;
        ~EndOnError()
        {
            if (!done)
                state.more = false;
        }
    } endOnError{*state};
    try {
        handler.setParsePosition(state->sourceOffset);
        bool more = state->more;
        if (fresh) {
            more = reader.parseFirst(source, state->scanToken);
            // Kept in the state, because the declaration is read in the first step and a later
            // call does not see it again.
            state->encoding = encodingHandler.getEncoding();
        }
        while (more && !handler.stopped()) {
            // The offset must be noted before the step: the handler takes it as the beginning of
            // the tag that the step reads.
            state->sourceOffset = handler.sourceOffset();
            handler.setParsePosition(state->sourceOffset);
            more = reader.parseNext(state->scanToken);
        }
        // Text the parser took although it is no UTF-8 has no reliable positions: it is refused.
        const std::size_t read = more ? std::min(length, handler.sourceOffset()) : length;
        const InvalidUtf8 invalid = findInvalidUtf8(data, read, encoding);
        if (invalid.found) {
            return invalidUtf8Result(invalid, encodingHandler.isEncodingDeclared());
        }
        // Comes after the check, so a refused text does not get its remainder copied.
        handler.finishOutput();
        state->more = more;
        endOnError.done = true;
        // A state whose first call failed before the declaration was seen has no encoding.
        const std::string& resultEncoding = state->encoding.empty() ? encodingHandler.getEncoding() : state->encoding;
        return XPathQueryResult(handler.takeFirstGroup(), resultEncoding, encodingHandler.isEncodingDeclared());
    } catch (const OutOfMemoryException&) {
        // The Xerces exception types are unrelated to std::exception and are translated here; an
        // exception of a kind not listed below leaves the call.
        throw std::bad_alloc();
    } catch (const XMLException& e) {
        return XPathQueryResult(XPathQueryResult::XML_ERROR,
                                "Fehler beim Einlesen der XML-Daten. Code: " + std::to_string(e.getCode())
                                    + " Nachricht: " + quoted(readableText(e.getMessage())),
                                encodingHandler.isEncodingDeclared());
    } catch (const SAXParseException& e) {
        const std::string message
            = parseErrorMessage(static_cast<std::size_t>(e.getLineNumber()),
                                static_cast<std::size_t>(e.getColumnNumber()), readableText(e.getMessage()));
        const bool declared = encodingHandler.isEncodingDeclared();
        // The parser stopped behind a sequence that is no UTF-8, which it took: that sequence is the error.
        const InvalidUtf8 invalid = findInvalidUtf8(data, length, encoding);
        // Compared by line first, then by column: (3, 9) lies before (4, 1). At an equal position
        // the parser's own message is kept.
        if (invalid.found
            && std::make_pair(invalid.line, invalid.column) < std::make_pair(
                   static_cast<std::size_t>(e.getLineNumber()), static_cast<std::size_t>(e.getColumnNumber()))) {
            return invalidUtf8Result(invalid, declared);
        }
        // Matches found before the error are handed over together with the error status.
        if (handler.hasGroup()) {
            return XPathQueryResult(XPathQueryResult::PARSE_ERROR, message, handler.takeFirstGroup(), state->encoding,
                                    declared);
        }
        return XPathQueryResult(XPathQueryResult::PARSE_ERROR, message, declared);
    } catch (const WrongEncodingException& e) {
        return XPathQueryResult(XPathQueryResult::ENCODING_ERROR, e.what(), encodingHandler.isEncodingDeclared());
    } catch (const DocumentRefused& e) {
        return XPathQueryResult(XPathQueryResult::XML_ERROR, e.what(), encodingHandler.isEncodingDeclared());
    } catch (const XmlReaderHandlerException& e) {
        return XPathQueryResult(XPathQueryResult::HANDLER_ERROR, e.what(), encodingHandler.isEncodingDeclared());
    }
}

XPathQueryResult queryXml(const char* data, std::size_t length, const XPathQuery& query, const std::string& stopPath,
                          XmlReaderStateHolder* stateHolder, const std::string& encoding, std::size_t maxDepth)
{
    // Without a table and an output the handler copies nothing and just collects matches.
    return parseXml(data, length, query, nullptr, nullptr, stopPath, stateHolder, encoding, maxDepth);
}

namespace {

XPathQueryResult readFirst(const char* data, std::size_t length, const std::string& xpath, std::size_t& position)
{
    XPathQuery query;
    // With the limit of 1 reading stops at the first match, so an error in the text behind it goes
    // unnoticed.
    position = query.addQuery(XPathQueryNode(xpath, 1));
    XPathQueryResult result = queryXml(data, length, query, std::string(), nullptr, std::string());
    // An error counts just when nothing was found. A text read without error but without a match
    // is no failure and leads to an empty value.
    if (result.hasError() && !result.hasMatch(position)) {
        throw std::runtime_error("Fehler beim Lesen der XML-Daten (XPath: " + xpath + "): " + result.getErrorMessage());
    }
    return result;
}

} // namespace

std::string readXmlValue(const char* data, std::size_t length, const std::string& xpath)
{
    std::size_t position = 0;
    // The result points into data, while the value returned is a string of its own.
    return readFirst(data, length, xpath, position).getValue(position);
}

std::string readXmlValue(const std::string& xmlText, const std::string& xpath)
{
    return readXmlValue(xmlText.data(), xmlText.size(), xpath);
}

std::string readXmlRawValue(const char* data, std::size_t length, const std::string& xpath)
{
    std::size_t position = 0;
    const XPathQueryResult result = readFirst(data, length, xpath, position);
    const char* raw = nullptr;
    std::size_t rawLength = 0;
    // Copies the bytes as they stand in the text, with markup and references untouched and in the
    // text's own encoding.
    return result.getRawPosition(position, raw, rawLength) ? std::string(raw, rawLength) : std::string();
}

std::string readXmlRawValue(const std::string& xmlText, const std::string& xpath)
{
    return readXmlRawValue(xmlText.data(), xmlText.size(), xpath);
}

} // namespace zupo::util::xml
