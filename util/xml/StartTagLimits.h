#pragma once

// The bounds of a start tag that every reader of outside XML keeps. The parser files the names of a
// start tag's attributes (namespace declarations among them) in a table that grows with the longest
// tag read and is emptied bucket by bucket after every later tag with attributes, and it looks up the
// prefix of every element and attribute in the list of the declarations in scope. Without bounds one
// long start tag, or many declarations spread over the enclosing elements, make every later element
// cost in proportion to their number.

#include <cstddef>
#include <string>

namespace zupo::util::xml {

// Namespace declarations in scope at an element: its own and those of the elements around it.
constexpr std::size_t MAX_NAMESPACE_DECLARATIONS = 64;
// Attributes of one element, namespace declarations aside.
constexpr std::size_t MAX_ATTRIBUTES = 256;

// Counts the namespace declarations in scope from a SAX reader's prefix mappings, which it reports
// just before the element that declares them and just after its end, and checks them and an
// element's attributes against the bounds.
class StartTagLimits {
public:
    // At each startPrefixMapping: whether the declarations in scope are still within the bound.
    bool declareNamespace() { return ++namespaces_ <= MAX_NAMESPACE_DECLARATIONS; }
    // At each endPrefixMapping.
    void endNamespace()
    {
        if (namespaces_ > 0)
            --namespaces_;
    }
    // At each startElement: whether the element's attributes are within the bound.
    static bool acceptAttributes(std::size_t attributes) { return attributes <= MAX_ATTRIBUTES; }

    // The texts that name the bound passed.
    static std::string tooManyNamespaceDeclarations();
    static std::string tooManyAttributes();

private:
    std::size_t namespaces_ = 0;
};

} // namespace zupo::util::xml
