/*
 * Offers small text operations built from one another: the character filters share keepIf, and the
 * number helpers split a text into sign and magnitude, work on the magnitude and put the sign
 * back. Functions that take a part around a search text return the whole text when it does not
 * occur. The cut and take functions copy their piece before shortening the caller's text.
 * Characters are single bytes throughout, so lengths, widths and positions count bytes.
 */
#include "util/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <locale>

namespace zupo::util {

namespace {

bool isDigit(char c)
{
    // A plain range test does not depend on the locale and accepts negative char values, unlike
    // the C library's isdigit.
    return c >= '0' && c <= '9';
}

std::string signOf(const std::string& text)
{
    // Only the first non-blank character counts, so " -5" and "- 5" both give "-". The value plays
    // no part: "-0" keeps its sign.
    const std::string trimmed = trim(text, BLANKS);
    return !trimmed.empty() && trimmed[0] == '-' ? "-" : "";
}

// Characters that pass the filter, in order.
template <typename Predicate>
std::string keepIf(const std::string& text, Predicate keep)
{
    std::string result;
    std::copy_if(text.begin(), text.end(), std::back_inserter(result), keep);
    return result;
}

constexpr unsigned char SCRAMBLE_MASK = 0x5A;
constexpr unsigned char SCRAMBLE_CONSTANT = 0x3C;

} // namespace

// --- Trimming

std::string trim(const std::string& text, const std::string& set)
{
    return trimRight(trimLeft(text, set), set);
}

std::string trimLeft(const std::string& text, const std::string& set)
{
    const auto first = text.find_first_not_of(set);
    // The not-found case means that the text is empty or consists only of characters in the set;
    // npos must not reach substr, which would raise.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimRight(const std::string& text, const std::string& set)
{
    const auto last = text.find_last_not_of(set);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

void trimInPlace(std::string& text, const std::string& set)
{
    text = trim(text, set);
}
void trimLeftInPlace(std::string& text, const std::string& set)
{
    text = trimLeft(text, set);
}
void trimRightInPlace(std::string& text, const std::string& set)
{
    text = trimRight(text, set);
}

// --- Parts of a text

std::string left(const std::string& text, std::size_t n)
{
    // substr shortens a count that is too large, and position 0 is valid even in an empty text, so
    // no length check is needed.
    return text.substr(0, n);
}

std::string right(const std::string& text, std::size_t n)
{
    // The comparison comes first because the unsigned subtraction would wrap for n beyond the
    // size.
    return n >= text.size() ? text : text.substr(text.size() - n);
}

std::string mid(const std::string& text, std::size_t position)
{
    // substr raises for a position beyond the end, hence the check.
    return position >= text.size() ? std::string() : text.substr(position);
}

std::string dropRight(const std::string& text, std::size_t n)
{
    return n >= text.size() ? std::string() : text.substr(0, text.size() - n);
}

std::string before(const std::string& text, const std::string& search)
{
    const auto pos = text.find(search);
    return pos == std::string::npos ? text : text.substr(0, pos);
}

std::string from(const std::string& text, const std::string& search)
{
    const auto pos = text.find(search);
    return pos == std::string::npos ? text : text.substr(pos);
}

std::string after(const std::string& text, const std::string& search)
{
    if (text.empty() || search.empty())
        return text;
    const auto pos = text.find(search);
    return pos == std::string::npos ? text : text.substr(pos + search.size());
}

std::string beforeLast(const std::string& text, const std::string& search)
{
    const auto pos = text.rfind(search);
    return pos == std::string::npos ? text : text.substr(0, pos);
}

std::ptrdiff_t findLast(const std::string& text, const std::string& search)
{
    if (search.empty())
        return static_cast<std::ptrdiff_t>(text.size());
    const auto pos = text.rfind(search);
    return pos == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(pos);
}

std::ptrdiff_t findWithin(const std::string& text, const std::string& search, std::size_t n)
{
    const std::string_view haystack(text.c_str()); // ends at the first zero byte
    const std::string_view needle(search.c_str());
    if (needle.empty())
        return 0;
    if (n == 0)
        return -1;
    // Shortening the text first demands that the whole occurrence fit: "cd" in "abcdef" gives -1
    // for n = 3 and 2 for n = 4.
    const auto pos = haystack.substr(0, n).find(needle);
    return pos == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(pos);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test guards the subtraction, which would wrap for a suffix longer than the text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ensurePrefix(const std::string& text, const std::string& prefix)
{
    return startsWith(text, prefix) ? text : prefix + text;
}

std::string ensureSuffix(const std::string& text, const std::string& suffix)
{
    return endsWith(text, suffix) ? text : text + suffix;
}

// --- Cutting

std::string cutAtFirst(std::string& text, char separator)
{
    std::string piece;
    const auto pos = text.find(separator);
    if (pos == std::string::npos) {
        // piece is still empty, so the swap hands over the whole text and leaves the caller's text
        // empty. Loops that cut until the text is empty therefore end.
        piece.swap(text);
    } else {
        piece = text.substr(0, pos);
        // The separator goes too: "a;b;c" returns "a" and leaves "b;c".
        text.erase(0, pos + 1);
    }
    return piece;
}

std::string cutAtLast(std::string& text, char separator)
{
    std::string piece;
    const auto pos = text.rfind(separator);
    if (pos == std::string::npos) {
        piece.swap(text);
    } else {
        piece = text.substr(pos + 1);
        // Erases from the separator to the end, so "a;b;c" returns "c" and leaves "a;b".
        text.erase(pos);
    }
    return piece;
}

std::string takeLeft(std::string& text, std::size_t n)
{
    std::string piece = left(text, n);
    // Must follow the copy above, since it overwrites the text from which the piece is taken.
    text = mid(text, n);
    return piece;
}

std::string takeRight(std::string& text, std::size_t n)
{
    std::string piece = right(text, n);
    text = dropRight(text, n);
    return piece;
}

void splitAtFirst(const std::string& separator, const std::string& text, std::string& head, std::string& tail)
{
    // Work on copies: head or tail may be the same object as text.
    const auto pos = text.find(separator);
    std::string newHead = pos == std::string::npos ? text : text.substr(0, pos);
    std::string newTail = pos == std::string::npos ? std::string() : text.substr(pos + separator.size());
    head.swap(newHead);
    tail.swap(newTail);
}

// --- Replacing and removing

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement)
{
    // An empty search matches at every position without advancing start, so the loop below would
    // never end.
    if (search.empty())
        return text;
    std::string result;
    std::size_t start = 0;
    for (auto pos = text.find(search); pos != std::string::npos; pos = text.find(search, start)) {
        // Copies the gap before the match, then the replacement. Replacing "aa" by "b" in "aaa"
        // matches at 0, continues at 2, finds nothing more and gives "ba".
        result.append(text, start, pos - start).append(replacement);
        start = pos + search.size();
    }
    return result.append(text, start, std::string::npos);
}

std::string removeAll(const std::string& text, const std::string& search)
{
    if (search.empty())
        return text;
    std::string result = text;
    // The leftmost occurrence is removed each time. A new occurrence can only begin at most
    // search.size() - 1 bytes before the removal point, so the search resumes there, which
    // finds the same occurrence as a search from the start would.
    for (auto pos = result.find(search); pos != std::string::npos;) {
        result.erase(pos, search.size());
        // Removing "ab" from "aabb" erases at 1 and leaves "ab"; stepping back one byte finds the
        // new occurrence at 0. The condition keeps the unsigned subtraction from wrapping near the
        // start.
        pos = result.find(search, pos >= search.size() - 1 ? pos - (search.size() - 1) : 0);
    }
    return result;
}

std::string removeAll(const std::string& text, char character)
{
    return keepIf(text, [character](char c) { return c != character; });
}

std::string removeCharacters(const std::string& text, const std::string& set)
{
    return keepIf(text, [&set](char c) { return set.find(c) == std::string::npos; });
}

void removeCharactersInPlace(std::string& text, const std::string& set)
{
    text = removeCharacters(text, set);
}

std::string keepDigits(const std::string& text)
{
    return keepIf(text, isDigit);
}

std::string keepLettersAndDigits(const std::string& text)
{
    return keepIf(text, isAsciiLetterOrDigit);
}

std::string keepLettersDigitsAndUmlauts(const std::string& text)
{
    static const std::string umlauts = "\xC4\xD6\xDC\xDF\xE4\xF6\xFC";
    return keepIf(text, [](char c) { return isAsciiLetterOrDigit(c) || umlauts.find(c) != std::string::npos; });
}

// --- Joining and splitting

std::vector<std::string> split(const std::string& text, const std::string& separators)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto pos = text.find_first_of(separators); pos != std::string::npos;
         pos = text.find_first_of(separators, start)) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    // The rest after the last separator is added even when empty, so n separators give n + 1
    // pieces: "a;;b" yields "a", "" and "b", and an empty text yields one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string joinAlternatives(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return "{ leer! }";
    std::string result = texts.front();
    for (std::size_t i = 1; i < texts.size(); ++i) {
        // The last element is joined with the word, the earlier ones with commas; two elements
        // give "a oder b" without a comma.
        result += (i + 1 == texts.size() ? " oder " : ", ") + texts[i];
    }
    return result;
}

// --- Case, order and comparison

std::string toLower(const std::string& text)
{
    std::string result = text;
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, which bytes from 0x80 up become where char is signed. toUpper does the same.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string toUpper(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

int compareIgnoreCase(const std::string& a, const std::string& b)
{
    // Only the sign of the result has meaning; 0 means equal after lowering.
    return toLower(a).compare(toLower(b));
}

std::string reverse(const std::string& text)
{
    return std::string(text.rbegin(), text.rend());
}

// --- Character tests

bool isAsciiLetter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool isAsciiLetterOrDigit(char character)
{
    return isAsciiLetter(character) || isDigit(character);
}

bool isDigitsOnly(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

bool isInteger(const std::string& text)
{
    // Removing the sign first lets "+12" and "- 12" pass, while the test for empty digits rejects
    // a lone sign, which isDigitsOnly would accept.
    const std::string digits = removeSign(text);
    return !digits.empty() && isDigitsOnly(digits);
}

bool isDecimal(const std::string& text)
{
    if (trim(text, BLANKS).empty())
        return false;
    // The comma may stand at either end, so ",5" and "5," pass; a point or a second comma fails.
    const std::string rest = removeSign(text);
    return std::count(rest.begin(), rest.end(), ',') <= 1
           && std::all_of(rest.begin(), rest.end(), [](char c) { return isDigit(c) || c == ','; });
}

bool hasTwoDecimals(const std::string& text)
{
    const std::string trimmed = trim(text, BLANKS);
    // isDecimal allows one comma at most and otherwise digits, so a comma in third place from the
    // end leaves exactly two digits after it. "1,50" has it at index 1; "1,5" has its comma one
    // place too late.
    return isDecimal(text) && trimmed.size() >= 3 && trimmed[trimmed.size() - 3] == ',';
}

bool hasUnicodeSignature(std::string_view data)
{
    static const std::string_view signatures[]
        = {"\xEF\xBB\xBF",     "\xFE\xFF",         "\xFF\xFE",         "\xF7\x64\x4C",    "\x2B\x2F\x76\x38",
           "\x2B\x2F\x76\x39", "\x2B\x2F\x76\x2B", "\x2B\x2F\x76\x2F", "\xDD\x73\x66\x73"};
    // substr shortens itself to the data available, so input shorter than a mark compares unequal
    // instead of being read past its end.
    return std::any_of(std::begin(signatures), std::end(signatures),
                       [data](std::string_view mark) { return data.substr(0, mark.size()) == mark; });
}

std::string::size_type findInvalidCharacter(const std::string& text, bool allowLineBreaks)
{
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        // Without the conversion, bytes from 0x80 up could be negative and fail the test against
        // 0xA1.
        const auto c = static_cast<unsigned char>(text[i]);
        const bool allowed
            = (c >= 0x20 && c <= 0x7E) || c >= 0xA1 || (allowLineBreaks && (c == '\t' || c == '\n' || c == '\r'));
        if (!allowed)
            return i;
    }
    return std::string::npos;
}

// --- Number texts

std::string removeSign(const std::string& text)
{
    std::string result = trim(text, BLANKS);
    if (!result.empty() && (result[0] == '+' || result[0] == '-')) {
        // The second trim removes blanks between sign and digits, so "- 5" gives "5". One sign is
        // taken off at most: "--5" gives "-5".
        result = trim(result.substr(1), BLANKS);
    }
    return result;
}

std::string magnitude(const std::string& text)
{
    std::string result = removeSign(text);
    // An empty text, blanks and a lone sign all count as "0". The characters are not checked, so
    // callers that need digits must test for them separately.
    return result.empty() ? ZERO_TEXT : result;
}

std::string normalizeInteger(const std::string& text)
{
    return signOf(text) + magnitude(text);
}

std::string padNumber(const std::string& text, std::size_t width)
{
    // Filling happens before the sign is put in front: "-7" with width 3 becomes "-007". A
    // magnitude longer than the width is not cut.
    return signOf(text) + padLeft(magnitude(text), width, '0');
}

std::string removeLeadingZeros(const std::string& text)
{
    std::string digits = magnitude(text);
    // With nothing but zeros the search gives npos, and erase then removes everything; the next
    // step puts one zero back. So "000" becomes "0" and "-00,5" becomes "-0,5".
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty() || digits[0] == ',')
        digits.insert(0, ZERO_TEXT);
    return signOf(text) + digits;
}

std::string normalizeDecimal(const std::string& text)
{
    // Blank input stays empty here, whereas normalizeInteger turns it into "0".
    if (trim(text, BLANKS).empty())
        return std::string();
    std::string rest = removeSign(text);
    // Supplies the zero missing before a comma, so ",5" becomes "0,5"; a lone "-" becomes "-0".
    if (rest.empty() || !isDigit(rest[0]))
        rest.insert(0, ZERO_TEXT);
    return signOf(text) + rest;
}

std::string formatDecimal(double value, int decimals)
{
    // Measure first, so that no value can overrun the buffer.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    // A negative length reports a formatting error and must not be converted to a size.
    if (length <= 0)
        return std::string();
    // The extra byte holds the terminating zero that snprintf writes; the resize below takes it
    // off again.
    std::string result(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(result.data(), result.size(), "%.*f", decimals, value);
    result.resize(static_cast<std::size_t>(length));
    // The "f" conversion writes no grouping characters here, so a point can only be the decimal
    // one.
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::string decimalPoint()
{
    return std::string(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
}

std::size_t digitSum(const std::string& text)
{
    std::size_t sum = 0;
    for (char c : text) {
        if (isDigit(c))
            sum += static_cast<std::size_t>(c - '0');
    }
    return sum;
}

std::string padLeft(const std::string& text, std::size_t width, char fill)
{
    // The comparison guards width - text.size(), which would wrap to a huge fill count.
    return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

std::string padRight(const std::string& text, std::size_t width, char fill)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), fill);
}

std::string formatText(std::size_t maxLength, const char* format, ...)
{
    if (format == nullptr)
        return std::string();
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass needs its own copy, made beforehand.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string result;
    // length > 0 comes first because the unsigned subtraction would wrap for 0. Subtracting on
    // this side also avoids overflow when maxLength is the largest value. With maxLength 10, 11
    // characters are accepted; 12 give an empty text, not a shortened one.
    if (length > 0 && static_cast<std::size_t>(length) - 1 <= maxLength) {
        result.assign(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(result.data(), result.size(), format, copy);
        result.resize(static_cast<std::size_t>(length));
    }
    // Outside the condition, because the copy must be ended whether or not it was used.
    va_end(copy);
    return result;
}

// --- Scrambling

std::string scramble(const std::string& text)
{
    std::string result = text;
    // An empty text must leave here, as size() - 1 would wrap and the loop would index outside it.
    if (result.empty())
        return result;
    // Pairs first with last and moves inwards; the middle byte of an odd length has no partner and
    // stays unchanged.
    for (std::size_t j = 0, k = result.size() - 1; j < k; ++j, --k) {
        // diff marks the masked bits in which the two bytes differ; flipping them in both
        // exchanges those bits. "AB" (0x41, 0x42) gives diff 0x02 and becomes 0x43, 0x40. The
        // difference stays the same, so a second run restores the text.
        const auto diff = static_cast<char>((result[j] ^ result[k]) & SCRAMBLE_MASK);
        result[j] = static_cast<char>(result[j] ^ diff);
        result[k] = static_cast<char>(result[k] ^ diff);
    }
    return result;
}

std::string scrambleWithLength(const std::string& text)
{
    std::string result = scramble(text);
    // Only the low eight bits of the length enter, so lengths 256 apart share a key. Length 2
    // gives 0x02 ^ 0x3C = 0x3E.
    const auto key = static_cast<unsigned char>(static_cast<unsigned char>(text.size()) ^ SCRAMBLE_CONSTANT);
    for (char& c : result) {
        auto byte = static_cast<unsigned char>(static_cast<unsigned char>(c) ^ key);
        // Even bytes get the top bit, so the result never holds a zero byte. "AB" ends as 0x7D,
        // 0xFE: the second was 0x7E and even. The step loses information, as 0x7E and 0xFE both
        // end as 0xFE, so unlike scramble this cannot be undone in general.
        if ((byte & 1) == 0)
            byte = static_cast<unsigned char>(byte | 0x80);
        c = static_cast<char>(byte);
    }
    return result;
}

} // namespace zupo::util
