/*
 * Fixes the behaviour of the string helpers in small tables of inputs and expected results, with
 * most weight on the edges: empty texts, missing separators, lengths past the end, zero bytes and
 * bytes beyond ASCII. Related functions share a table, so that one row shows how they differ on
 * the same input. Functions that change their argument get a copy of the row's text, and both the
 * returned piece and what remains are checked. Where a table is used, SCOPED_TRACE names the row
 * that failed.
 */
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zupo::util;

namespace {

using Texts = std::vector<std::string>;

TEST(StringUtilsTest, TrimsAtBothEndsOrOne) {
    struct Case { std::string text, set, both, leftOnly, rightOnly; };
    // The second argument is a set of characters, not a sequence: "yx" strips "xyx" from both ends
    // of "xyxaxyx". Characters of the set inside the text stay, as the tab in the first row does.
    // An empty set strips nothing.
    const Case cases[] = {
        {" \tab c\r\n", BLANKS, "ab c", "ab c\r\n", " \tab c"},
        {"xyxaxyx", "yx", "a", "axyx", "xyxa"},
        {"    ", " ", "", "", ""},
        {"", " ", "", "", ""},
        {"abc", "", "abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trim(c.text, c.set), c.both);
        EXPECT_EQ(trimLeft(c.text, c.set), c.leftOnly);
        EXPECT_EQ(trimRight(c.text, c.set), c.rightOnly);
        // The in-place variants overwrite their argument, so each gets its own copy and must
        // arrive at the same result as the returning variant.
        std::string both = c.text, leftOnly = c.text, rightOnly = c.text;
        trimInPlace(both, c.set);
        trimLeftInPlace(leftOnly, c.set);
        trimRightInPlace(rightOnly, c.set);
        EXPECT_EQ(Texts({both, leftOnly, rightOnly}), Texts({c.both, c.leftOnly, c.rightOnly}));
    }
}

TEST(StringUtilsTest, PositionalPartsNeverRunPastTheEnd) {
    const std::string text = "abcdef";
    EXPECT_EQ(left(text, 2), "ab");
    EXPECT_EQ(left(text, 99), text);
    EXPECT_EQ(right(text, 2), "ef");
    EXPECT_EQ(right(text, 99), text);
    EXPECT_EQ(mid(text, 4), "ef");
    EXPECT_EQ(mid(text, 6), "");
    // A start beyond the end gives an empty text, where std::string::substr would throw.
    EXPECT_EQ(mid(text, 99), "");
    EXPECT_EQ(dropRight(text, 2), "abcd");
    EXPECT_EQ(dropRight(text, 6), "");
    // Dropping more characters than there are empties the text; the count must not wrap below
    // zero.
    EXPECT_EQ(dropRight(text, 99), "");
}

TEST(StringUtilsTest, PartsAroundASearchText) {
    struct Case { std::string text, search, before, from, after, beforeLast; };
    // before, from and after go by the first occurrence, beforeLast by the last: "a=b=c" gives "a"
    // but "a=b". Without an occurrence all four return the whole text, so a caller cannot tell
    // from the result whether the search text was there. An empty search is found at position 0 by
    // the first three and at the end by beforeLast.
    const Case cases[] = {
        {"a=b=c", "=", "a", "=b=c", "b=c", "a=b"},
        {"a::b::c", "::", "a", "::b::c", "b::c", "a::b"},
        {"abc", "x", "abc", "abc", "abc", "abc"},
        {"abc", "", "", "abc", "abc", "abc"},
        {"", "x", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search);
        EXPECT_EQ(before(c.text, c.search), c.before);
        EXPECT_EQ(from(c.text, c.search), c.from);
        EXPECT_EQ(after(c.text, c.search), c.after);
        EXPECT_EQ(beforeLast(c.text, c.search), c.beforeLast);
    }
}

TEST(StringUtilsTest, FindsLastAndWithinALimit) {
    EXPECT_EQ(findLast("abcabc", "bc"), 4);
    EXPECT_EQ(findLast("abc", "x"), -1);
    // An empty search text matches at the very end, so the result is the length and not -1.
    EXPECT_EQ(findLast("abc", ""), 3);

    // The limit counts characters from the start of the text. "cd" covers positions 2 and 3, so 4
    // is the smallest limit that finds it; a limit past the end does no harm.
    EXPECT_EQ(findWithin("abcdef", "cd", 4), 2);
    EXPECT_EQ(findWithin("abcdef", "cd", 3), -1);  // the occurrence must lie wholly inside
    EXPECT_EQ(findWithin("abcdef", "", 0), 0);
    EXPECT_EQ(findWithin("abcdef", "a", 0), -1);
    EXPECT_EQ(findWithin("abcdef", "ef", 99), 4);
    // The length is given explicitly because a plain literal would already be cut at its zero byte
    // while the string is built.
    EXPECT_EQ(findWithin(std::string("ab\0cd", 5), "cd", 5), -1);  // the text ends at its zero byte
    EXPECT_EQ(findWithin("abcd", std::string("c\0x", 3), 4), 2);   // and so does the search
}

TEST(StringUtilsTest, PrefixesAndSuffixes) {
    EXPECT_TRUE(startsWith("abc", "ab"));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_FALSE(endsWith("bc", "abc"));
    // The prefix or suffix is added only where it is missing, so applying the function twice does
    // not double it.
    EXPECT_EQ(ensurePrefix("path", "/"), "/path");
    EXPECT_EQ(ensurePrefix("/path", "/"), "/path");
    EXPECT_EQ(ensureSuffix("dir", "/"), "dir/");
    EXPECT_EQ(ensureSuffix("dir/", "/"), "dir/");
}

TEST(StringUtilsTest, CuttingReturnsThePieceAndKeepsTheRest) {
    using Cut = std::function<std::string(std::string&)>;
    // The lambdas bind the separator or count, so that functions with different parameters fit one
    // table column.
    const Cut first = [](std::string& t) { return cutAtFirst(t, '.'); };
    const Cut last = [](std::string& t) { return cutAtLast(t, ':'); };
    const Cut takeLeft2 = [](std::string& t) { return takeLeft(t, 2); };
    const Cut takeRight2 = [](std::string& t) { return takeRight(t, 2); };
    struct Case { std::string text; Cut cut; std::string piece, rest; };
    // The piece comes from the side the function cuts at: cutAtFirst returns the front of "a.b.c",
    // while cutAtLast returns the back of "a:b:c" and leaves "a:b". The separator itself belongs
    // to neither part. If it is missing, or the text is shorter than the count, the whole text is
    // the piece and the rest is empty.
    const Case cases[] = {
        {"12.05", first, "12", "05"},
        {"1205", first, "1205", ""},
        {"a.b.c", first, "a", "b.c"},
        {"a:b:c", last, "c", "a:b"},
        {"abc", last, "abc", ""},
        {"abab", takeLeft2, "ab", "ab"},  // the rest survives even when it equals the piece
        {"abab", takeRight2, "ab", "ab"},
        {"1234", takeRight2, "34", "12"},
        {"7", takeLeft2, "7", ""},
        {"7", takeRight2, "7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The row is const and the cut shortens its argument, so it works on a copy.
        std::string text = c.text;
        EXPECT_EQ(c.cut(text), c.piece);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(StringUtilsTest, SplitAtFirstLeavesTheTextAndAllowsAliasing) {
    std::string head, tail;
    // Only the first blank separates; the second one stays in the tail.
    splitAtFirst(" ", "05.03.2012 07:05:09 x", head, tail);
    EXPECT_EQ(head, "05.03.2012");
    EXPECT_EQ(tail, "07:05:09 x");
    // head and tail still hold the previous results here, so this also shows that a missing
    // separator clears tail instead of leaving it as it was.
    splitAtFirst("--", "no separator", head, tail);
    EXPECT_EQ(head, "no separator");
    EXPECT_EQ(tail, "");
    std::string text = "key=value";
    // The text is input and head at once. If head were written before the tail is taken, "value"
    // would be lost.
    splitAtFirst("=", text, text, tail);
    EXPECT_EQ(text, "key");
    EXPECT_EQ(tail, "value");
}

TEST(StringUtilsTest, ReplacesAndRemoves) {
    EXPECT_EQ(replaceAll("aabb", "ab", ""), "ab");         // replaced text is not searched again
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");          // no overlap
    // The replacement contains the search text; searching the inserted part again would never end.
    EXPECT_EQ(replaceAll("x%Hy%H", "%H", "%H%H"), "x%H%Hy%H%H");
    // An empty search text leaves the text unchanged instead of matching at every position.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(removeAll("aabb", "ab"), "");                 // occurrences formed by a removal go too
    // Each removal joins a new "ab": "xaaabbby" becomes "xaabby", then "xaby", then "xy".
    EXPECT_EQ(removeAll("xaaabbby", "ab"), "xy");
    EXPECT_EQ(removeAll("abcabc", "abc"), "");
    EXPECT_EQ(removeAll("abc", ""), "abc");
    EXPECT_EQ(removeAll("a-b-c", '-'), "abc");
    // Here the second argument is a set of single characters, whereas removeAll with a string
    // looks for the whole sequence.
    EXPECT_EQ(removeCharacters("a b\tc", " \t"), "abc");
    std::string text = "1.234,5";
    removeCharactersInPlace(text, ".");
    EXPECT_EQ(text, "1234,5");
    EXPECT_EQ(keepDigits("DE 12-34x5"), "12345");
    // Only ASCII letters count here, so the umlaut goes together with the hyphen, the blank and
    // the exclamation mark.
    EXPECT_EQ(keepLettersAndDigits("Mü-ller 7!"), "Mller7");
    // The umlauts and ß are kept in addition, but é is not.
    EXPECT_EQ(keepLettersDigitsAndUmlauts("Ä Ö Ü ß ä ö ü é 1-a"), "ÄÖÜßäöü1a");
}

TEST(StringUtilsTest, SplitsKeepingEmptyPieces) {
    struct Case { std::string text, separators; Texts pieces; };
    // There is one piece more than there are separators: "a;;b;" has three and gives four pieces,
    // the last one empty. For that reason an empty text gives one empty piece and not an empty
    // list. Each character of the second argument separates on its own.
    const Case cases[] = {
        {"a;;b;", ";", {"a", "", "b", ""}},
        {"", ";", {""}},
        {"abc", ";", {"abc"}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {";", ";", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(split(c.text, c.separators), c.pieces);
    }
}

TEST(StringUtilsTest, JoinsAlternatives) {
    // An empty list gives a visible placeholder, not an empty text. With more entries the last two
    // are joined by "oder" and the earlier ones by commas.
    EXPECT_EQ(joinAlternatives({}), "{ leer! }");
    EXPECT_EQ(joinAlternatives({"a"}), "a");
    EXPECT_EQ(joinAlternatives({"a", "b"}), "a oder b");
    EXPECT_EQ(joinAlternatives({"a", "b", "c"}), "a, b oder c");
}

TEST(StringUtilsTest, CaseConversionComparisonAndReversal) {
    EXPECT_EQ(toUpper("abz09,"), "ABZ09,");
    EXPECT_EQ(toLower("ABZ09,"), "abz09,");
    EXPECT_EQ(toUpper("\xE4"), "\xE4");  // beyond ASCII the "C" locale maps nothing
    EXPECT_EQ(compareIgnoreCase("Abc", "aBC"), 0);
    // Only the sign of the result is checked, since its size is not part of the contract.
    EXPECT_LT(compareIgnoreCase("abc", "ABD"), 0);
    EXPECT_GT(compareIgnoreCase("b", "A"), 0);
    EXPECT_EQ(reverse("abc"), "cba");
    EXPECT_EQ(reverse(""), "");
}

TEST(StringUtilsTest, CharacterClasses) {
    EXPECT_TRUE(isAsciiLetter('a'));
    EXPECT_TRUE(isAsciiLetter('Z'));
    EXPECT_FALSE(isAsciiLetter('1'));
    // Bytes above 0x7F are negative where char is signed; they must be rejected and not be used as
    // they are for a table lookup.
    EXPECT_FALSE(isAsciiLetter('\xC4'));
    EXPECT_TRUE(isAsciiLetterOrDigit('7'));
    EXPECT_FALSE(isAsciiLetterOrDigit('_'));
    // An empty text passes because it holds no other character. A caller that needs at least one
    // digit has to check for that separately, or use isInteger, which refuses the empty text.
    EXPECT_TRUE(isDigitsOnly(""));
    EXPECT_TRUE(isDigitsOnly("0123456789"));
    EXPECT_FALSE(isDigitsOnly("12a"));
    EXPECT_FALSE(isDigitsOnly("\xB2"));  // superscript two is no digit
}

TEST(StringUtilsTest, NumberShapes) {
    struct Case { std::string text; bool integer, decimal, twoDecimals; };
    // Blanks around the number are tolerated and one sign may lead. The decimal separator is the
    // comma, so "1.5" is refused, and a second comma is too. isDecimal is looser than isInteger:
    // it accepts a lone "-" and lets digits be missing on either side of the comma. hasTwoDecimals
    // wants two digits after the comma, with or without digits before it.
    const Case cases[] = {
        {" -42 ", true, true, false},
        {"+7", true, true, false},
        {"", false, false, false},
        {"   ", false, false, false},
        {"-", false, true, false},
        {"4,2", false, true, false},
        {"-12,50", false, true, true},
        {",5", false, true, false},
        {",50", false, true, true},
        {"5,", false, true, false},
        {"1.5", false, false, false},
        {"1,2,3", false, false, false},
        {"1\xC9", false, false, false},
        {"--5", false, false, false},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing blanks visible in the message.
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(isInteger(c.text), c.integer);
        EXPECT_EQ(isDecimal(c.text), c.decimal);
        EXPECT_EQ(hasTwoDecimals(c.text), c.twoDecimals);
    }
}

TEST(StringUtilsTest, UnicodeSignatures) {
    struct Case { std::string data; bool signed_; };
    // A signature must be complete: two of the three bytes of the first row are not enough, and
    // "+/v" counts only with 8, 9, + or / after it. The row with zero bytes is built with its
    // length, or they would be lost.
    const Case cases[] = {
        {"\xEF\xBB\xBF<?xml", true},
        {"\xFE\xFF", true},
        {std::string("\xFF\xFE\0\0", 4), true},
        {"\xF7\x64\x4C", true},
        {"+/v8", true},
        {"+/v9", true},
        {"+/v+", true},
        {"+/v/", true},
        {"+/vA", false},
        {"\xDD\x73\x66\x73", true},
        {"\xEF\xBB", false},
        {"<?xml", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(hasUnicodeSignature(c.data), c.signed_);
    }
}

TEST(StringUtilsTest, FindsTheFirstInvalidCharacter) {
    // The result is a byte position, and npos means that no invalid character was found.
    constexpr auto none = std::string::npos;
    struct Case { std::string text; bool lineBreaks; std::string::size_type position; };
    // The flag admits tab, CR and LF, so "ab\tc" fails at position 2 only without it; other
    // control characters such as 0x01 stay invalid either way. A zero byte is reported at its
    // position, so the search runs over the full length and does not stop there.
    const Case cases[] = {
        {"ab\tc", false, 2},
        {"ab\tc\r\n", true, none},
        {"a\x01", true, 1},
        {"\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE\xA1\xFF ~", false, none},
        {"x\xA0", false, 1},
        {"\x7F", false, 0},
        {"\x80", true, 0},
        {std::string("a\0b", 3), true, 1},
        {"", false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findInvalidCharacter(c.text, c.lineBreaks), c.position);
    }
}

TEST(StringUtilsTest, NormalisesNumberTexts) {
    struct Case { std::string text, removedSign, magnitude, integer, noLeadingZeros, decimal; };
    // removeSign only drops sign and blanks and may return an empty text, where magnitude gives
    // "0". normalizeInteger puts a minus back in front but keeps leading zeros: "-0012" stays as
    // it is. removeLeadingZeros turns that into "-12" and keeps one zero before a comma or the
    // end. normalizeDecimal completes ",5" to "0,5", yet leaves an empty text empty. A minus
    // survives even before zero, so "-" gives "-0".
    const Case cases[] = {
        {" - 12 ", "12", "12", "-12", "-12", "-12"},
        {"+7", "7", "7", "7", "7", "7"},
        {"007", "007", "007", "007", "7", "007"},
        {"000", "000", "000", "000", "0", "000"},
        {"00,5", "00,5", "00,5", "00,5", "0,5", "00,5"},
        {"-0012", "0012", "0012", "-0012", "-12", "-0012"},
        {"-000", "000", "000", "-000", "-0", "-000"},
        {",5", ",5", ",5", ",5", "0,5", "0,5"},
        {"+", "", "0", "0", "0", "0"},
        {"-", "", "0", "-0", "-0", "-0"},
        {"", "", "0", "0", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(removeSign(c.text), c.removedSign);
        EXPECT_EQ(magnitude(c.text), c.magnitude);
        EXPECT_EQ(normalizeInteger(c.text), c.integer);
        EXPECT_EQ(removeLeadingZeros(c.text), c.noLeadingZeros);
        EXPECT_EQ(normalizeDecimal(c.text), c.decimal);
    }
}

TEST(StringUtilsTest, PadsNumbersAndTexts) {
    // The width counts digits without the sign, so "-5" padded to 3 is four characters long. A
    // plus is dropped, and a number that is already longer is not cut.
    EXPECT_EQ(padNumber("-5", 3), "-005");
    EXPECT_EQ(padNumber("+5", 3), "005");
    EXPECT_EQ(padNumber("12345", 3), "12345");
    EXPECT_EQ(padNumber("", 2), "00");
    EXPECT_EQ(padLeft("7", 3, ' '), "  7");
    EXPECT_EQ(padRight("7", 3, '*'), "7**");
    EXPECT_EQ(padLeft("1234", 3, ' '), "1234");
    EXPECT_EQ(padRight("1234", 3, ' '), "1234");
}

TEST(StringUtilsTest, FormatsDecimalsWithACommaForAnyMagnitude) {
    EXPECT_EQ(formatDecimal(1234.5, 2), "1234,50");
    EXPECT_EQ(formatDecimal(-0.125, 1), "-0,1");
    EXPECT_EQ(formatDecimal(3.0, 0), "3");
    // Far beyond any fixed buffer: 1e300 has 301 integer digits.
    const std::string huge = formatDecimal(1e300, 2);
    // 301 digits, the comma and two decimals make 304 characters; the comma therefore stands at
    // index 301.
    EXPECT_EQ(huge.size(), 304u);
    // Only the first two digits are compared, because 1e300 has no exact binary representation and
    // later digits are not all zero.
    EXPECT_EQ(huge.substr(0, 2), "10");
    EXPECT_EQ(huge.substr(301), ",00");
    // One digit, the comma and 400 decimals: a large number of decimals must not be cut off
    // either.
    EXPECT_EQ(formatDecimal(1.5, 400).size(), 402u);
}

TEST(StringUtilsTest, DecimalPointAndDigitSum) {
    EXPECT_EQ(decimalPoint(), ".");  // the tests run in the classic global locale
    // 1 + 2 + 3 + 4 + 5; characters that are not digits are skipped.
    EXPECT_EQ(digitSum("DE 123-45x"), 15u);
    EXPECT_EQ(digitSum("abc"), 0u);
}

TEST(StringUtilsTest, FormatsTextWithinALimit) {
    EXPECT_EQ(formatText(10, "%d-%s", 42, "ab"), "42-ab");
    EXPECT_EQ(formatText(4, "%s", "abcde"), "abcde");  // maxLength + 1 characters still fit
    // A text that is too long gives an empty result instead of a shortened one, so an empty result
    // can mean either "too long" or "nothing to write".
    EXPECT_EQ(formatText(4, "%s", "abcdef"), "");
    EXPECT_EQ(formatText(10, "%s", ""), "");
    EXPECT_EQ(formatText(10, nullptr), "");
}

TEST(StringUtilsTest, ScramblingIsReversibleAndKeepsTheMiddle) {
    for (const std::string text : {"", "a", "ab", "abc", "Steuernummer 123/456"}) {
        SCOPED_TRACE(text);
        // Applying the function a second time restores the text, so no separate inverse is needed.
        EXPECT_EQ(scramble(scramble(text)), text);
        EXPECT_EQ(scramble(text).size(), text.size());
    }
    EXPECT_NE(scramble("ab"), "ab");
    // With an odd length the middle character has no partner and stays unchanged.
    EXPECT_EQ(scramble("a!b")[1], '!');
    for (char c : scrambleWithLength("Steuernummer")) {
        const auto byte = static_cast<unsigned char>(c);
        // The condition also rules out a zero byte, since zero is even and has no top bit.
        EXPECT_TRUE((byte & 1) == 1 || (byte & 0x80) != 0);  // an even byte gets its top bit
    }
}

}  // namespace
