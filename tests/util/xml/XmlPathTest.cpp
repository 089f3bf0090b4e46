/*
 * Checks how path texts are parsed, compared with a current path and written back. Comparison
 * results are 2 for a full match, 1 when the steps end above the current path and 0 for no match.
 * After hand-written cases, an exhaustive run holds comparePath against a slow recursive reference
 * for short paths, and a last comparison uses inputs far too large for that reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/lexical_cast.hpp>

#include "util/xml/XmlPath.h"

namespace zupo::util::xml {
namespace {

// Compact step notation for expectations: "a", "a(2)", "@x", "//".
std::string describe(const Path& steps) {
    std::string text;
    for (const PathStep& s : steps) {
        if (!text.empty()) text += " ";
        if (s.kind == PathStep::ANY_DEPTH) {
            text += "//";
        } else if (s.kind == PathStep::ATTRIBUTE) {
            text += "@" + s.name;
        } else {
            text += s.name;
            if (s.position != -1) text += "(" + std::to_string(s.position) + ")";
        }
    }
    return text;
}

TEST(XmlPathTest, ParsesPathTexts) {
    // A single trailing slash adds no step, while a trailing "//" does. Text between "]" and the
    // next slash is dropped, and a bracket that is not closed stays part of the name.
    const struct {
        const char* text;
        const char* steps;
    } cases[] = {
        {"/", ""},
        {"", ""},
        {"/a/b[2]/@c", "a b(2) @c"},
        {"a/b", "a b"},
        {"//a", "// a"},
        {"a//b", "a // b"},
        {"/a/", "a"},
        {"/a//", "a //"},
        {"/a[2]x/b", "a(2) b"},
        {"/a[2", "a[2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(parsePath(c.text)), c.steps) << c.text;
    }
}

TEST(XmlPathTest, PositionThatIsNoNumberRaises) {
    EXPECT_THROW(parsePath("/a[x]"), boost::bad_lexical_cast);
}

Path current(std::initializer_list<PathStep> steps) { return Path(steps); }
PathStep el(const char* name, int position) { return PathStep(name, position, PathStep::ELEMENT); }
PathStep at(const char* name) { return PathStep(name, -1, PathStep::ATTRIBUTE); }

TEST(XmlPathTest, ComparesWithCurrentPath) {
    // "/a[2]" fails on the first a, but "/a" gives no position and so takes the seventh. Names are
    // compared with case, and the element step x does not match the attribute x.
    const struct {
        const char* steps;
        Path path;
        int expected;
    } cases[] = {
        {"/a/b", current({el("a", 1), el("b", 1)}), 2},
        {"/a/b", current({el("a", 1)}), 0},
        {"/a", current({el("a", 1), el("b", 1)}), 1},
        {"/a/b/c", current({el("a", 1), el("b", 1)}), 0},
        {"/a[2]", current({el("a", 1)}), 0},
        {"/a[2]", current({el("a", 2)}), 2},
        {"/a", current({el("a", 7)}), 2},
        {"//b", current({el("a", 1), el("b", 3)}), 2},
        {"//b", current({el("a", 1), el("c", 1), el("b", 1)}), 2},
        {"//b", current({el("b", 1), el("c", 1)}), 1},
        {"/a//", current({el("a", 1)}), 0},
        {"/a//", current({el("a", 1), el("b", 1)}), 2},
        {"/a/@x", current({el("a", 1), at("x")}), 2},
        {"/a/x", current({el("a", 1), at("x")}), 0},
        {"/A", current({el("a", 1)}), 0},
        {"/", current({el("a", 1)}), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comparePath(parsePath(c.steps), c.path), c.expected) << c.steps;
    }
}

TEST(XmlPathTest, AnyDepthStepInCurrentPathStandsForSteps) {
    // The single any-depth step of the current path takes up both b and c, which gives the full
    // match.
    EXPECT_EQ(comparePath(parsePath("/a/b/c"), parsePath("/a//")), 2);
    EXPECT_EQ(comparePath(parsePath("/x"), parsePath("//")), 2);
}

// The comparison rules written out as plain recursion: fine for short paths.
int compareByRules(const Path& s, const Path& p, std::size_t i = 0, std::size_t j = 0) {
    if (i == s.size()) return j == p.size() ? 2 : 1;
    // Steps left over at the end of the path give 0, even if only "//" is left: "/a//" does not
    // match a itself.
    if (j == p.size()) return 0;
    if (s[i].kind == PathStep::ANY_DEPTH || p[j].kind == PathStep::ANY_DEPTH) {
        // An any-depth step on either side may absorb a step and stay, be used up together with
        // one, or give way without taking any. The best outcome wins, as 2 outranks 1 and 1
        // outranks 0.
        return std::max({compareByRules(s, p, i, j + 1), compareByRules(s, p, i + 1, j + 1),
                         compareByRules(s, p, i + 1, j)});
    }
    const bool positionsDiffer = s[i].position != -1 && p[j].position != -1 &&
                                 s[i].position != p[j].position;
    if (positionsDiffer || s[i].name != p[j].name || s[i].kind != p[j].kind) return 0;
    return compareByRules(s, p, i + 1, j + 1);
}

TEST(XmlPathTest, ComparisonFollowsTheRulesForAllShortPaths) {
    const PathStep alphabet[] = {el("a", -1), el("a", 1), el("a", 2), el("b", 1), at("a"),
                                 PathStep("", -1, PathStep::ANY_DEPTH)};
    std::vector<Path> paths{Path()};
    // A round extends just the paths added by the round before, so lengths 0 to 3 give 1 + 6 + 36
    // + 216 = 259 paths. Indexes are used because push_back may move the storage.
    for (std::size_t begin = 0, length = 1; length <= 3; ++length) {
        const std::size_t end = paths.size();
        for (std::size_t k = begin; k < end; ++k) {
            for (const PathStep& step : alphabet) {
                Path longer = paths[k];
                longer.push_back(step);
                paths.push_back(longer);
            }
        }
        begin = end;
    }
    for (const Path& s : paths) {
        for (const Path& p : paths) {
            ASSERT_EQ(comparePath(s, p), compareByRules(s, p))
                << describe(s) << " against " << describe(p);
        }
    }
}

TEST(XmlPathTest, ManyAnyDepthStepsAgainstDeepPathFinish) {
    // A naive recursive comparison needs exponential time here and recursion as deep as
    // the document; the test completes only if neither is the case.
    std::string steps;
    for (int i = 0; i < 40; ++i) steps += "//a";
    steps += "/z";
    Path deep;
    for (int i = 0; i < 5000; ++i) deep.push_back(el("a", 1));
    EXPECT_EQ(comparePath(parsePath(steps), deep), 0);
    deep.push_back(el("z", 1));
    EXPECT_EQ(comparePath(parsePath(steps), deep), 2);
}

TEST(XmlPathTest, WritesStepsBack) {
    EXPECT_EQ(pathToString(parsePath("/a/b[2]/@c")), "/a/b[2]/@c");
    // The any-depth step is written as "//" and b still brings its own slash, so the result is not
    // the text that was parsed.
    EXPECT_EQ(pathToString(parsePath("a//b")), "/a///b");
    EXPECT_EQ(pathToString(Path()), "");
}

}  // namespace
}  // namespace zupo::util::xml
