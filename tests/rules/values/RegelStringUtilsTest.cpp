/*
 * Pins down the text helpers of the rules: splitting, joining, trimming, blank tests, replacing,
 * prefix and suffix tests, integer parsing and identifier normalising. The cases call the
 * functions directly with literal text and share no state, so their order does not matter. Much of
 * the input sits on an edge, such as empty text, neighbouring separators, overlapping matches or
 * numbers beyond the int range.
 */
#include "rules/values/RegelStringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using S = std::vector<std::string>;
namespace R = RegelStringUtils;

TEST(RegelStringUtils, TeileKeepsEmptyPiecesAndAppends)
{
    struct Fall {
        std::string text;
        char trenner;
        S erwartet;
    };
    const Fall faelle[] = {
        {"3002601@-2@1@1", '@', {"3002601", "-2", "1", "1"}},
        {"", ';', {""}},
        {"a;", ';', {"a", ""}},
        {"a;;b", ';', {"a", "", "b"}},
        {";", ';', {"", ""}},
    };
    for (const Fall& f : faelle) {
        S teile;
        R::teile(f.text, f.trenner, teile);
        EXPECT_EQ(teile, f.erwartet) << f.text;
    }
    // The target already holds an element: teile appends and does not clear, so a caller that
    // reuses a vector must empty it first.
    S teile{"x"};
    R::teile("a,b", ',', teile);
    EXPECT_EQ(teile, (S{"x", "a", "b"}));
}

TEST(RegelStringUtils, VerbindeJoinsBetweenNeighbours)
{
    EXPECT_EQ(R::verbinde(S{"a", "", "b"}, ", "), "a, , b");
    EXPECT_EQ(R::verbinde(S{"a", "b"}, '#'), "a#b");
    EXPECT_EQ(R::verbinde(S{}, ","), "");
}

TEST(RegelStringUtils, Trimme)
{
    EXPECT_EQ(R::trimme("  x  ", " "), "x");
    EXPECT_EQ(R::trimme("   ", " "), "");
    EXPECT_EQ(R::trimme("", " "), "");
    EXPECT_EQ(R::trimme("\t x y\t ", " \t"), "x y");
    EXPECT_EQ(R::trimmeLinks("  x  ", " "), "x  ");
    EXPECT_EQ(R::trimmeRechts("  x  ", " "), "  x");
}

TEST(RegelStringUtils, BlankAndNullTests)
{
    struct Fall {
        std::string text;
        bool erwartet;
    };
    // In " \t " the outer blanks go first and leave a lone tab for a later pass. In "\t \t" the
    // tabs shield the blank while its pass runs, so it is left over.
    const Fall faelle[] = {
        {"", true}, {" \t ", true}, {"\r\n", true}, {" \t\n\r", true},
        {"\t \t", false},  // the blank pass comes first and sees tabs at both ends
        {" x ", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(R::istLeerOderNurLeerzeichen(f.text), f.erwartet) << "[" << f.text << "]";

    // Only the empty text and the exact lower-case word count; nothing is trimmed or case-folded,
    // so "null " is an ordinary value.
    EXPECT_TRUE(R::istNullOderLeer(""));
    EXPECT_TRUE(R::istNullOderLeer("null"));
    EXPECT_FALSE(R::istNullOderLeer("NULL"));
    EXPECT_FALSE(R::istNullOderLeer("null "));
}

TEST(RegelStringUtils, Ersetze)
{
    EXPECT_EQ(R::ersetzeAlle("Feld $<fieldName>$ und <fieldName>", "<fieldName>", "A/1.1"),
              "Feld $A/1.1$ und A/1.1");
    // Matches are consumed from left to right without overlap: the first two letters become b and
    // the third stays.
    EXPECT_EQ(R::ersetzeAlle("aaa", "aa", "b"), "ba");
    EXPECT_EQ(R::ersetzeAlle("dd.MM.yyyy", "dd", "d"), "d.MM.yyyy");
    EXPECT_EQ(R::ersetzeAlle("a\r\nb\r\n", "\r\n", "\n"), "a\nb\n");
    // An empty search text matches nothing, so the text comes back unchanged.
    EXPECT_EQ(R::ersetzeAlle("abc", "", "x"), "abc");
    // Inserted text is not searched again; otherwise a replacement containing the search text
    // would never finish.
    EXPECT_EQ(R::ersetzeAlle("x", "x", "xx"), "xx");
    EXPECT_EQ(R::ersetzeZeichen("1,5,0", ',', '.'), "1.5.0");
}

TEST(RegelStringUtils, PrefixSuffixAndPartTests)
{
    EXPECT_TRUE(R::beginntMit("/USt2A/x", "/USt2A"));
    EXPECT_FALSE(R::beginntMit("/U", "/USt2A"));
    EXPECT_TRUE(R::endetMit("dd.MM.", "."));
    EXPECT_FALSE(R::endetMit("", "."));
    EXPECT_TRUE(R::beginntMit("", ""));

    EXPECT_TRUE(R::teilGleich("abcdef", "cd", 2, 2));
    EXPECT_FALSE(R::teilGleich("abcdef", "cd", 1, 2));
    // A range that runs past the end is just unequal, but a start beyond the end (4 in a text of
    // 3) throws.
    EXPECT_FALSE(R::teilGleich("ab", "abc", 0, 3));
    EXPECT_THROW(R::teilGleich("abc", "x", 4, 1), std::runtime_error);

    EXPECT_TRUE(R::beginntMitLeerzeichen(" a"));
    EXPECT_TRUE(R::beginntMitLeerzeichen("\ta"));
    EXPECT_FALSE(R::beginntMitLeerzeichen(""));
    EXPECT_FALSE(R::beginntMitLeerzeichen("a "));
    EXPECT_TRUE(R::endetMitLeerzeichen("a\t"));
    EXPECT_FALSE(R::endetMitLeerzeichen("a\n"));
    // Unlike beginntMitLeerzeichen, which answers false, this one throws on empty text, so callers
    // must test for that first.
    EXPECT_THROW(R::endetMitLeerzeichen(""), std::runtime_error);

    EXPECT_EQ(R::zaehleZeichen("/USt2A/AbgabeUR/UR_10007", '/'), 3);
}

TEST(RegelStringUtils, ZuIntReadsPrefixAndSaturates)
{
    struct Fall {
        std::string text;
        int erwartet;
    };
    // Leading whitespace and one sign are accepted, and reading stops at the first other
    // character. Overflow clamps to the int limits; it is judged by value and not by digit count,
    // so the long run of zeros still gives 12.
    const Fall faelle[] = {
        {"42", 42}, {"  -17x", -17}, {"+8", 8}, {"\t\n 3 4", 3}, {"", 0}, {"abc", 0}, {"-", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"99999999999999999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN},
        {"000000000000000000000012", 12},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(R::zuInt(f.text), f.erwartet) << f.text;
}

TEST(RegelStringUtils, NormalisiereBezeichner)
{
    EXPECT_EQ(R::normalisiereBezeichner("Größe 1/2"), "Groesse_1_2");
    EXPECT_EQ(R::normalisiereBezeichner("ÄÖÜäöüß"), "AeOeUeaeoeuess");
    // Characters other than ASCII letters, digits, underscores and the umlauts and ß above become
    // one underscore each.
    EXPECT_EQ(R::normalisiereBezeichner("a-Z_9é"), "a_Z_9_");
    EXPECT_EQ(R::normalisiereBezeichner(""), "");
}

} // namespace
} // namespace tarvikrules_27_0
