#pragma once

// Helpers for 8-bit texts (ISO-8859-15 bytes held in std::string). All functions are
// stateless; apart from the *InPlace and cut/take forms they return a new text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zupo::util {

// Texts shared by the number and date helpers.
constexpr char ZERO_TEXT[] = "0";
constexpr char TIME_SEPARATOR[] = ":";
constexpr char DATE_SEPARATOR[] = ".";
// Blanks removed around number texts: blank, tab, CR, LF.
constexpr char BLANKS[] = " \t\r\n";

// --- Trimming: the set holds the characters to remove; order and repetition do not matter.
std::string trim(const std::string& text, const std::string& set);
std::string trimLeft(const std::string& text, const std::string& set);
std::string trimRight(const std::string& text, const std::string& set);
void trimInPlace(std::string& text, const std::string& set);
void trimLeftInPlace(std::string& text, const std::string& set);
void trimRightInPlace(std::string& text, const std::string& set);

// --- Parts of a text; positions count bytes from 0 and never raise when beyond the end.
std::string left(const std::string& text, std::size_t n);
std::string right(const std::string& text, std::size_t n);
std::string mid(const std::string& text, std::size_t position);
std::string dropRight(const std::string& text, std::size_t n);
std::string before(const std::string& text, const std::string& search);
std::string from(const std::string& text, const std::string& search);
std::string after(const std::string& text, const std::string& search);
std::string beforeLast(const std::string& text, const std::string& search);
// Position of the last occurrence, -1 when there is none, the text's length for an empty search.
std::ptrdiff_t findLast(const std::string& text, const std::string& search);
// Position of the first occurrence lying wholly inside the first n bytes of text; both texts
// end at their first zero byte. 0 for an empty search, -1 for n == 0 or no occurrence.
std::ptrdiff_t findWithin(const std::string& text, const std::string& search, std::size_t n);
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
std::string ensurePrefix(const std::string& text, const std::string& prefix);
std::string ensureSuffix(const std::string& text, const std::string& suffix);

// --- Cutting: each returns the piece taken off and leaves the rest in text.
// Part before the first separator (whole text if none); rest: part after it (empty if none).
std::string cutAtFirst(std::string& text, char separator);
// Part after the last separator (whole text if none); rest: part before it (empty if none).
std::string cutAtLast(std::string& text, char separator);
// left(text, n); rest mid(text, n).
std::string takeLeft(std::string& text, std::size_t n);
// right(text, n); rest dropRight(text, n).
std::string takeRight(std::string& text, std::size_t n);
// head: part before the first occurrence of separator, tail: part after it;
// without an occurrence head is the whole text and tail is empty.
void splitAtFirst(const std::string& separator, const std::string& text, std::string& head, std::string& tail);

// --- Replacing and removing.
// Non-overlapping, left to right, replaced text is not searched again; empty search: no change.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
// Repeated until no occurrence is left, so occurrences formed by a removal go too.
std::string removeAll(const std::string& text, const std::string& search);
std::string removeAll(const std::string& text, char character);
std::string removeCharacters(const std::string& text, const std::string& set);
void removeCharactersInPlace(std::string& text, const std::string& set);
std::string keepDigits(const std::string& text);
std::string keepLettersAndDigits(const std::string& text);
// ASCII letters and digits plus the German umlauts and sharp s (0xC4 0xD6 0xDC 0xDF 0xE4 0xF6 0xFC).
std::string keepLettersDigitsAndUmlauts(const std::string& text);

// --- Joining and splitting.
// Pieces between any of the separator characters; empty pieces are kept.
std::vector<std::string> split(const std::string& text, const std::string& separators);
// "a, b oder c"; one element as it is; "{ leer! }" for an empty list.
std::string joinAlternatives(const std::vector<std::string>& texts);

// --- Case, order and comparison (bytes through the C library's case mapping).
std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);
int compareIgnoreCase(const std::string& a, const std::string& b);
std::string reverse(const std::string& text);

// --- Character tests.
bool isAsciiLetter(char character);
bool isAsciiLetterOrDigit(char character);
bool isDigitsOnly(const std::string& text); // true for an empty text
bool isInteger(const std::string& text);
bool isDecimal(const std::string& text); // decimal comma
bool hasTwoDecimals(const std::string& text);
// Whether the bytes begin with a byte-order mark (UTF-8, UTF-16 BE/LE, UTF-1, UTF-7, UTF-EBCDIC).
bool hasUnicodeSignature(std::string_view data);
// Position of the first byte outside 0x20-0x7E and 0xA1-0xFF (plus tab, LF and CR when
// allowLineBreaks), or std::string::npos.
std::string::size_type findInvalidCharacter(const std::string& text, bool allowLineBreaks);

// --- Number texts. The sign is "-" only when the trimmed text starts with "-"; "+" is dropped.
std::string removeSign(const std::string& text);
std::string magnitude(const std::string& text);
std::string normalizeInteger(const std::string& text);
// Sign followed by the magnitude left-filled with "0" to width (the sign is not counted).
std::string padNumber(const std::string& text, std::size_t width);
std::string removeLeadingZeros(const std::string& text);
std::string normalizeDecimal(const std::string& text);
// Fixed notation with the given number of decimals and a decimal comma: 1234.5, 2 -> "1234,50".
std::string formatDecimal(double value, int decimals);
// Decimal-point character of the global locale, as a one-character text.
std::string decimalPoint();
std::size_t digitSum(const std::string& text);
std::string padLeft(const std::string& text, std::size_t width, char fill);
std::string padRight(const std::string& text, std::size_t width, char fill);
// printf-style formatting; empty for a null format, an empty result or a result longer than
// maxLength + 1 characters.
std::string formatText(std::size_t maxLength, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Bit rearrangements by fixed rules; scramble is its own inverse.
std::string scramble(const std::string& text);
std::string scrambleWithLength(const std::string& text);

} // namespace zupo::util
