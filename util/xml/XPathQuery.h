#pragma once

// Path queries over an XML text held by the caller, and their result. A result records
// only where each match lies in the caller's text; texts are parsed on demand, so the
// text must outlive the result and everything derived from it.

#include <xercesc/util/TransService.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zupo::util::xml {

class XPathQueryNode {
public:
    // matchLimit: -1 collects every match, 0 none, n the first n.
    XPathQueryNode(std::string path, std::int32_t matchLimit);

    // Appends a copy of node; the returned position keys the child's entry in every group.
    std::size_t addChild(const XPathQueryNode& node);

    const std::string& getPath() const { return path_; }
    std::int32_t getMatchLimit() const { return matchLimit_; }
    const std::vector<XPathQueryNode>& getChildren() const { return children_; }

private:
    std::vector<XPathQueryNode> children_;
    std::string path_;
    std::int32_t matchLimit_;
};

class XPathQuery {
public:
    XPathQuery();
    explicit XPathQuery(const std::string& path);
    explicit XPathQuery(const XPathQueryNode& node);

    std::size_t addQuery(const XPathQueryNode& node);
    const XPathQueryNode& getRoot() const { return root_; }

private:
    XPathQueryNode root_;
};

using NamespaceMap = std::map<std::string, std::string>;
using RawMatch = std::pair<const char*, std::size_t>; // first byte in the caller's text, length

// What was found for one query node within one group.
struct XPathQueryResultEntry {
    std::shared_ptr<const std::string> path; // absent until the node or a descendant matched
    std::vector<RawMatch> matches;
    std::vector<NamespaceMap> namespaces; // one map per match
    std::vector<std::shared_ptr<const std::string>> childPaths;
    std::vector<std::vector<XPathQueryResultEntry>> childGroups; // one group per match
};

class XPathQueryResult {
public:
    static constexpr std::int32_t SUCCESS = 0;
    static constexpr std::int32_t ENCODING_ERROR = 1;
    static constexpr std::int32_t XML_ERROR = 2;
    static constexpr std::int32_t PARSE_ERROR = 3;
    static constexpr std::int32_t HANDLER_ERROR = 4;
    static constexpr std::int32_t NO_RESULTS = 5;

    XPathQueryResult(std::vector<XPathQueryResultEntry> entries, const std::string& encoding, bool encodingDeclared);
    XPathQueryResult(std::int32_t status, std::string message, std::vector<XPathQueryResultEntry> entries,
                     const std::string& encoding, bool encodingDeclared);
    XPathQueryResult(std::int32_t status, std::string message, bool encodingDeclared);
    // Sub-result of one match group.
    XPathQueryResult(std::vector<XPathQueryResultEntry> group, std::shared_ptr<xercesc::XMLTranscoder> transcoder,
                     bool encodingDeclared);

    bool hasError() const { return status_ != SUCCESS; }
    std::int32_t getStatus() const { return status_; }
    std::string getErrorMessage() const { return errorMessage_; }
    bool isEncodingDeclared() const { return encodingDeclared_; }

    // Each reading exists by position (as returned by addQuery or addChild) and by the
    // node's path text; a position or path without an entry gives the empty values.
    bool hasMatch(std::size_t position) const;
    bool hasMatch(const std::string& path) const;
    std::size_t getMatchCount(std::size_t position) const;
    std::size_t getMatchCount(const std::string& path) const;
    std::string getValue(std::size_t position) const;
    std::string getValue(const std::string& path) const;
    std::vector<std::string> getValues(std::size_t position) const;
    std::vector<std::string> getValues(const std::string& path) const;
    bool getRawPosition(std::size_t position, const char*& data, std::size_t& length) const;
    bool getRawPosition(const std::string& path, const char*& data, std::size_t& length) const;
    std::vector<RawMatch> getRawPositions(std::size_t position) const;
    std::vector<RawMatch> getRawPositions(const std::string& path) const;
    std::vector<NamespaceMap> getNamespaces(std::size_t position) const;
    std::vector<NamespaceMap> getNamespaces(const std::string& path) const;
    XPathQueryResult getSubResult(std::size_t position) const;
    XPathQueryResult getSubResult(const std::string& path) const;
    std::vector<XPathQueryResult> getSubResults(std::size_t position) const;
    std::vector<XPathQueryResult> getSubResults(const std::string& path) const;

private:
    using Entries = std::vector<XPathQueryResultEntry>;

    // Sub-result that shares the entries of the result it comes from.
    XPathQueryResult(std::shared_ptr<const Entries> group, std::shared_ptr<xercesc::XMLTranscoder> transcoder,
                     bool encodingDeclared);

    void makeTranscoder(const std::string& encoding);
    const XPathQueryResultEntry* find(std::size_t position) const;
    const XPathQueryResultEntry* find(const std::string& path) const;
    std::string valueOf(const XPathQueryResultEntry* entry, const std::string& path) const;
    std::vector<std::string> valuesOf(const XPathQueryResultEntry* entry, const std::string& path) const;
    std::shared_ptr<const Entries> groupOf(const Entries& group) const;
    XPathQueryResult subResultOf(const XPathQueryResultEntry* entry) const;
    std::vector<XPathQueryResult> subResultsOf(const XPathQueryResultEntry* entry) const;

    // Never changed once made, so copies and sub-results share them; none without entries.
    std::shared_ptr<const Entries> entries_;
    std::string errorMessage_;
    std::int32_t status_ = SUCCESS;
    std::shared_ptr<xercesc::XMLTranscoder> transcoder_;
    bool encodingDeclared_ = false;
};

// Parses the matched piece (length bytes at position) and gives the text of its first node,
// references resolved, converted with the transcoder; plain character data is read without
// the parser, to the same text. path only names the piece in messages.
// Parser failures raise std::runtime_error. Without a transcoder the text is empty.
std::string extractNodeText(const std::string& path, const char* position, std::size_t length,
                            xercesc::XMLTranscoder* transcoder);

} // namespace zupo::util::xml
