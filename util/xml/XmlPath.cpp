#include "util/xml/XmlPath.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace zupo::util::xml {

namespace {

PathStep parseToken(const std::string& token)
{
    if (token.empty()) {
        return PathStep(std::string(), -1, PathStep::ANY_DEPTH);
    }
    if (token[0] == '@') {
        return PathStep(token.substr(1), -1, PathStep::ATTRIBUTE);
    }
    const std::string::size_type open = token.find('[');
    if (open != std::string::npos) {
        const std::string::size_type close = token.find(']', open);
        if (close != std::string::npos) {
            const std::string positionText = token.substr(open + 1, close - open - 1);
            return PathStep(token.substr(0, open), boost::lexical_cast<std::int32_t>(positionText), PathStep::ELEMENT);
        }
    }
    return PathStep(token, -1, PathStep::ELEMENT);
}

bool stepsAgree(const PathStep& a, const PathStep& b)
{
    if (a.position != -1 && b.position != -1 && a.position != b.position) {
        return false;
    }
    return a.kind == b.kind && a.name == b.name;
}

// comparePath from step k of both paths on: a bottom-up table over (i, j) instead of
// recursion, with linear memory per row and quadratic time at worst, whatever the number
// of "//" steps or the depth of the document.
int compareWithAnyDepth(const Path& s, const Path& p, std::size_t k)
{
    const std::size_t n = s.size();
    const std::size_t m = p.size();
    std::vector<int> next(m + 1); // row i + 1
    std::vector<int> row(m + 1);  // row i
    for (std::size_t i = n + 1; i-- > k;) {
        for (std::size_t j = m + 1; j-- > k;) {
            int value;
            if (i == n) {
                value = j == m ? PATH_FULL_MATCH : PATH_PREFIX_MATCH;
            } else if (j == m) {
                value = PATH_NO_MATCH;
            } else if (s[i].kind == PathStep::ANY_DEPTH || p[j].kind == PathStep::ANY_DEPTH) {
                value = std::max({row[j + 1], next[j + 1], next[j]});
            } else {
                value = stepsAgree(s[i], p[j]) ? next[j + 1] : PATH_NO_MATCH;
            }
            row[j] = value;
        }
        std::swap(row, next);
    }
    return next[k];
}

} // namespace

Path parsePath(const std::string& text)
{
    Path steps;
    if (text.empty() || text == "/") {
        return steps;
    }
    std::string::size_type begin = 0;
    bool first = true;
    while (begin <= text.size()) {
        const std::string::size_type slash = text.find('/', begin);
        if (slash == std::string::npos) {
            // The last token; a trailing "/" leaves it empty and adds nothing.
            if (begin < text.size()) {
                steps.push_back(parseToken(text.substr(begin)));
            }
            break;
        }
        const bool leadingEmpty = first && slash == 0;
        if (!leadingEmpty) {
            steps.push_back(parseToken(text.substr(begin, slash - begin)));
        }
        first = false;
        begin = slash + 1;
    }
    return steps;
}

int comparePath(const Path& s, const Path& p)
{
    // Up to the first "//" step on either side the steps must agree pair by pair; most
    // comparisons are decided there, without a table.
    for (std::size_t k = 0;; ++k) {
        if (k == s.size()) {
            return k == p.size() ? PATH_FULL_MATCH : PATH_PREFIX_MATCH;
        }
        if (k == p.size()) {
            return PATH_NO_MATCH;
        }
        if (s[k].kind == PathStep::ANY_DEPTH || p[k].kind == PathStep::ANY_DEPTH) {
            return compareWithAnyDepth(s, p, k);
        }
        if (!stepsAgree(s[k], p[k])) {
            return PATH_NO_MATCH;
        }
    }
}

std::string pathToString(const Path& steps)
{
    std::string text;
    for (const PathStep& step : steps) {
        switch (step.kind) {
        case PathStep::ATTRIBUTE: text += "/@" + step.name; break;
        case PathStep::ANY_DEPTH: text += "//"; break;
        default:
            text += "/" + step.name;
            if (step.position != -1) {
                text += "[" + std::to_string(step.position) + "]";
            }
            break;
        }
    }
    return text;
}

} // namespace zupo::util::xml
