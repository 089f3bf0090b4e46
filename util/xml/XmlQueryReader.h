#pragma once

// The query reader: runs an XPathQuery over an XML text in one pass with the progressive
// SAX2 reader and records where every match lies. Parser failures become a status and a
// message in the result. A document with a DOCTYPE, with elements nested deeper than a limit or
// with a start tag beyond the bounds of StartTagLimits is refused (status 2), and nothing outside
// the given text is ever read.

#include "util/xml/StartTagLimits.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlPath.h"

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zupo::util::xml {

class TransformationTable;

// What survives from one parse step, or one call, to the next.
struct XmlReaderState {
    XmlReaderState();
    ~XmlReaderState();
    XmlReaderState(const XmlReaderState&) = delete;
    XmlReaderState& operator=(const XmlReaderState&) = delete;

    std::unique_ptr<xercesc::SAX2XMLReader> reader; // made by the first call using the state
    xercesc::XMLPScanToken scanToken;
    std::size_t sourceOffset = 0;                       // source offset taken before the latest parse step
    std::vector<std::map<std::string, int>> nameCounts; // per open element, plus document level
    std::vector<std::size_t> startOffsets;              // where each open element's content begins
    Path currentPath;
    std::string encoding; // result encoding, from the encoding check of the first step
    bool more = true;     // the parser has more of the text to read
    std::size_t copiedUpTo = 0;
    std::vector<NamespaceMap> namespaceMaps;
    StartTagLimits startTagLimits; // the namespace declarations in scope
};

// Owns one reader state; a later call with the same holder continues where the last one
// stopped (it must pass the same text again).
class XmlReaderStateHolder {
public:
    XmlReaderStateHolder();
    XmlReaderState& get() { return *state_; }
    void reset(std::unique_ptr<XmlReaderState> state);

private:
    std::unique_ptr<XmlReaderState> state_;
};

// Elements nested deeper than this (the root element is level 1) end reading with status 2: the
// parser's cost per element grows with the depth, so without a bound a deeply nested text
// costs time in the square of its length.
constexpr std::size_t MAX_QUERY_DEPTH = 256;

// stopPath: reading ends after the start tag at this path; empty reads to the end.
// stateHolder: none for a fresh state of this call only.
// encoding: empty lets the parser detect the encoding and checks nothing; otherwise the text
// is decoded with it, and an encoding named in the XML declaration must be the same.
// An element or attribute name or prefix without an ISO-8859-15 form raises std::runtime_error;
// every other failure is the result's status.
// maxDepth: the deepest level of elements read; a reader of a document of its own kind may set a
// lower one.
XPathQueryResult queryXml(const char* data, std::size_t length, const XPathQuery& query, const std::string& stopPath,
                          XmlReaderStateHolder* stateHolder, const std::string& encoding,
                          std::size_t maxDepth = MAX_QUERY_DEPTH);

// The reading driver; with a transformation table and an output text it also copies the
// input to the output, replacing the contents that the table names.
XPathQueryResult parseXml(const char* data, std::size_t length, const XPathQuery& query,
                          TransformationTable* transformations, std::string* output, const std::string& stopPath,
                          XmlReaderStateHolder* stateHolder, const std::string& encoding,
                          std::size_t maxDepth = MAX_QUERY_DEPTH);

// The text, or the raw unparsed bytes, of the first match of xpath; empty without a match.
// A reading error before the match raises std::runtime_error.
std::string readXmlValue(const char* data, std::size_t length, const std::string& xpath);
std::string readXmlValue(const std::string& xmlText, const std::string& xpath);
std::string readXmlRawValue(const char* data, std::size_t length, const std::string& xpath);
std::string readXmlRawValue(const std::string& xmlText, const std::string& xpath);

} // namespace zupo::util::xml
