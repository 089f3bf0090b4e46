/*
 * Splits, joins, trims, searches and converts byte strings without keeping any state, so calls do
 * not depend on one another. Results come back by value; only the splitter writes through a
 * reference, adding to the caller's vector. Trimming both ends is built from the one-sided trims,
 * and the blank test in turn chains that. Joining with a single character goes through the string
 * version.
 */
#include "rules/values/RegelStringUtils.h"

#include <cctype>
#include <climits>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace RegelStringUtils {

// The vector is not cleared first, so pieces from an earlier call stay in front. n separators add
// n + 1 pieces: "a..b" split at '.' gives "a", "" and "b".
void teile(const std::string& text, char trenner, std::vector<std::string>& teile)
{
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type ende = text.find(trenner, start);
        if (ende == std::string::npos) {
            teile.push_back(text.substr(start));
            return;
        }
        teile.push_back(text.substr(start, ende - start));
        // After a trailing separator start equals text.size(). That is still a valid position for
        // substr, which then yields the final empty piece instead of throwing.
        start = ende + 1;
    }
}

std::string verbinde(const std::vector<std::string>& teile, const std::string& trenner)
{
    std::string ergebnis;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        // The separator goes before each piece except the first, so an empty list gives an empty
        // text and a single piece comes back bare. This undoes teile when both use the same
        // separator.
        if (i > 0)
            ergebnis += trenner;
        ergebnis += teile[i];
    }
    return ergebnis;
}

std::string verbinde(const std::vector<std::string>& teile, char trenner)
{
    return verbinde(teile, std::string(1, trenner));
}

std::string trimmeLinks(const std::string& text, const std::string& zeichen)
{
    const std::string::size_type start = text.find_first_not_of(zeichen);
    // When the text consists only of trimmed characters, start is npos, and substr(npos) would
    // throw std::out_of_range.
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string trimmeRechts(const std::string& text, const std::string& zeichen)
{
    const std::string::size_type ende = text.find_last_not_of(zeichen);
    return ende == std::string::npos ? std::string() : text.substr(0, ende + 1);
}

std::string trimme(const std::string& text, const std::string& zeichen)
{
    return trimmeRechts(trimmeLinks(text, zeichen), zeichen);
}

bool istLeerOderNurLeerzeichen(const std::string& text)
{
    // One pass per character kind, in this order; a blank between tabs survives.
    std::string rest = trimme(text, " ");
    rest = trimme(rest, "\t");
    rest = trimme(rest, "\n");
    // LF is removed before CR, so a single "\r\n" shrinks to "\r" and then to nothing.
    rest = trimme(rest, "\r");
    return rest.empty();
}

bool istNullOderLeer(const std::string& text)
{
    return text.empty() || text == "null";
}

std::string ersetzeAlle(const std::string& text, const std::string& suche, const std::string& ersatz)
{
    // An empty search text would be found at start itself without moving start on, and the loop
    // would never end.
    if (suche.empty())
        return text;
    std::string ergebnis;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type fund = text.find(suche, start);
        if (fund == std::string::npos)
            break;
        ergebnis.append(text, start, fund - start);
        ergebnis += ersatz;
        // The search resumes behind the match in the source text, so inserted replacements are not
        // searched again. Replacing "aa" by "b" in "aaa" gives "ba".
        start = fund + suche.size();
    }
    ergebnis.append(text, start, std::string::npos);
    return ergebnis;
}

std::string ersetzeZeichen(const std::string& text, char von, char nach)
{
    std::string ergebnis(text);
    for (char& c : ergebnis)
        if (c == von)
            c = nach;
    return ergebnis;
}

bool beginntMit(const std::string& text, const std::string& praefix)
{
    return text.size() >= praefix.size() && text.compare(0, praefix.size(), praefix) == 0;
}

bool endetMit(const std::string& text, const std::string& suffix)
{
    // The length test must come first: with a longer suffix the unsigned subtraction would wrap
    // and compare would throw std::out_of_range.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool teilGleich(const std::string& text, const std::string& other, std::size_t position, std::size_t laenge)
{
    // Tested before the position, so a text shorter than other gives false even for a position
    // that would otherwise throw.
    if (text.size() < other.size())
        return false;
    if (position > text.size())
        throw std::runtime_error("Die Position " + std::to_string(position) + " liegt außerhalb des Textes der Länge "
                                 + std::to_string(text.size()) + ".");
    // compare cuts laenge off at the end of the text. Position 2 in "abcdef" with other "cd"
    // matches for laenge 2, but not for 3, where "cde" is compared.
    return text.compare(position, laenge, other) == 0;
}

namespace {
bool istLeerzeichen(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

bool beginntMitLeerzeichen(const std::string& text)
{
    return !text.empty() && istLeerzeichen(text.front());
}

bool endetMitLeerzeichen(const std::string& text)
{
    // back() on an empty string is undefined, hence the exception before it.
    if (text.empty())
        throw std::runtime_error("Der leere Text hat kein letztes Zeichen.");
    return istLeerzeichen(text.back());
}

int zaehleZeichen(const std::string& text, char zeichen)
{
    int anzahl = 0;
    for (char c : text)
        if (c == zeichen)
            ++anzahl;
    return anzahl;
}

bool istZiffer(char zeichen)
{
    const unsigned char c = static_cast<unsigned char>(zeichen);
    return c >= '0' && c <= '9';
}

int zuInt(const std::string& text)
{
    std::size_t i = 0;
    // The cast matters for bytes above 127: a negative char passed to isspace or isdigit is
    // undefined.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop at the first value beyond
    // the int range: the result saturates instead of overflowing.
    const long long grenze = negativ ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long betrag = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // betrag is still below the limit here, so multiplying by ten cannot overflow 64 bits. For
        // "-2147483648" the limit is 2147483648, reached with the last digit and negated to
        // INT_MIN.
        betrag = betrag * 10 + (text[i] - '0');
        if (betrag >= grenze) {
            betrag = grenze;
            break;
        }
    }
    return static_cast<int>(negativ ? -betrag : betrag);
}

std::string normalisiereBezeichner(const std::string& text)
{
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Works byte by byte on the single-byte encoding, so the umlaut cases must be caught
        // before isalnum, whose answer for such bytes depends on the C locale. The result can be
        // longer than the input, since one byte may become two letters.
        switch (b) {
        case 0xC4: ergebnis += "Ae"; break;
        case 0xD6: ergebnis += "Oe"; break;
        case 0xDC: ergebnis += "Ue"; break;
        case 0xE4: ergebnis += "ae"; break;
        case 0xF6: ergebnis += "oe"; break;
        case 0xFC: ergebnis += "ue"; break;
        case 0xDF: ergebnis += "ss"; break;
        default: ergebnis += std::isalnum(b) ? c : '_'; break;
        }
    }
    return ergebnis;
}

} // namespace RegelStringUtils
} // namespace tarvikrules_27_0
