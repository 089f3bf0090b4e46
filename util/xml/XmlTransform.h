#pragma once

// Copies an XML text and replaces on the way the content of every element at given paths.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zupo::util::xml {

class ITransformationFunction {
public:
    virtual ~ITransformationFunction() = default;
    // The new content of an element, from its old content (raw XML).
    virtual std::string transform(const std::string& oldContent) = 0;
};

class StaticTransformationFunction : public ITransformationFunction {
public:
    explicit StaticTransformationFunction(std::string text) : text_(std::move(text)) {}
    std::string transform(const std::string&) override { return text_; }

private:
    std::string text_;
};

class TransformationTable {
public:
    using Entry = std::pair<std::string, ITransformationFunction*>;
    using Position = std::pair<std::size_t, std::size_t>; // offset in the output, length

    std::vector<Entry> entries;
    std::vector<std::unique_ptr<ITransformationFunction>> ownedFunctions;
    std::vector<std::vector<Position>> positions; // per entry: every content it placed
};

// Adds a transformation that always gives text; the table owns the function.
void addStaticTransformation(TransformationTable& table, const std::string& path, const std::string& text);
// Adds a transformation with the caller's function, which must outlive the table's use.
void addTransformation(TransformationTable& table, const std::string& path, ITransformationFunction* function);

// The input with the content of every element at path replaced by text, inserted as it is
// (no escaping). Reading errors raise std::runtime_error naming the path.
std::string transformXml(const char* data, std::size_t length, const std::string& path, const std::string& text);
std::string transformXml(const std::string& xmlText, const std::string& path, const std::string& text);

} // namespace zupo::util::xml
