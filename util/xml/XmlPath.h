#pragma once

// Path language of the XML path queries: element names separated by "/", an optional
// position in brackets ("b[2]"), attribute steps ("@c") and "//" for any number of levels.

#include <cstdint>
#include <string>
#include <vector>

namespace zupo::util::xml {

struct PathStep {
    enum Kind : std::int32_t { ELEMENT = 0, ATTRIBUTE = 1, ANY_DEPTH = 2 };

    std::string name;           // local name; empty for the any-depth step
    std::int32_t position = -1; // position among siblings of the same name, from 1; -1 none
    std::int32_t kind = ELEMENT;

    PathStep() = default;
    PathStep(std::string stepName, std::int32_t stepPosition, std::int32_t stepKind)
        : name(std::move(stepName)), position(stepPosition), kind(stepKind)
    {
    }
};

using Path = std::vector<PathStep>;

// Splits a path text into steps; "/" and "" give none, a leading "/" is optional.
// A position that is not a decimal integer raises boost::bad_lexical_cast.
Path parsePath(const std::string& text);

// Results of comparePath, ordered so that a better match is the larger value.
constexpr int PATH_NO_MATCH = 0;     // the steps do not match currentPath
constexpr int PATH_PREFIX_MATCH = 1; // the steps match a proper beginning of currentPath
constexpr int PATH_FULL_MATCH = 2;   // the steps match all of currentPath

// PATH_NO_MATCH, PATH_PREFIX_MATCH or PATH_FULL_MATCH.
int comparePath(const Path& steps, const Path& currentPath);

// Writes steps back as a path text.
std::string pathToString(const Path& steps);

} // namespace zupo::util::xml
