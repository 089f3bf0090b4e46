/*
 * Replaces the content of the elements at a path by registering a fixed-text function in a
 * TransformationTable and handing parseXml that table and the output string to fill.
 */
#include "util/xml/XmlTransform.h"

#include "util/xml/XmlQueryReader.h"

#include <stdexcept>

namespace zupo::util::xml {

void addStaticTransformation(TransformationTable& table, const std::string& path, const std::string& text)
{
    table.ownedFunctions.push_back(std::make_unique<StaticTransformationFunction>(text));
    // The entry borrows its pointer from ownedFunctions, so the push has to come first; the object
    // itself stays in place when the vector grows.
    addTransformation(table, path, table.ownedFunctions.back().get());
}

void addTransformation(TransformationTable& table, const std::string& path, ITransformationFunction* function)
{
    table.entries.emplace_back(path, function);
    // Keeps positions as long as entries, because the two are matched by index.
    table.positions.emplace_back();
}

std::string transformXml(const char* data, std::size_t length, const std::string& path, const std::string& text)
{
    TransformationTable table;
    addStaticTransformation(table, path, text);
    std::string output;
    const XPathQueryResult result
        = parseXml(data, length, XPathQuery(), &table, &output, std::string(), nullptr, std::string());
    if (result.hasError()) {
        throw std::runtime_error("Fehler beim Transformieren der XML-Daten (XPath: " + path
                                 + "): " + result.getErrorMessage());
    }
    return output;
}

std::string transformXml(const std::string& xmlText, const std::string& path, const std::string& text)
{
    return transformXml(xmlText.data(), xmlText.size(), path, text);
}

} // namespace zupo::util::xml
