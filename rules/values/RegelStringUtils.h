#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Stateless text helpers of the rules runtime. Texts are ISO-8859-15 bytes.
namespace RegelStringUtils {

// Appends the pieces between separators to teile, empty pieces included; an
// empty text gives one empty piece.
void teile(const std::string& text, char trenner, std::vector<std::string>& teile);

std::string verbinde(const std::vector<std::string>& teile, const std::string& trenner);
std::string verbinde(const std::vector<std::string>& teile, char trenner);

// Removes leading and/or trailing characters that belong to zeichen.
std::string trimme(const std::string& text, const std::string& zeichen);
std::string trimmeLinks(const std::string& text, const std::string& zeichen);
std::string trimmeRechts(const std::string& text, const std::string& zeichen);

// Trims blanks, then tabs, then LF, then CR at both ends; true when nothing is
// left (so "\t \t" is not blank).
bool istLeerOderNurLeerzeichen(const std::string& text);
// True for the empty text and for exactly "null".
bool istNullOderLeer(const std::string& text);

// Replaces every occurrence left to right without overlap; an empty search
// text leaves the text unchanged.
std::string ersetzeAlle(const std::string& text, const std::string& suche, const std::string& ersatz);
std::string ersetzeZeichen(const std::string& text, char von, char nach);

bool beginntMit(const std::string& text, const std::string& praefix);
bool endetMit(const std::string& text, const std::string& suffix);
// False when text is shorter than other; otherwise whether the part of text
// at (position, laenge) equals other. A position beyond the text throws
// std::runtime_error.
bool teilGleich(const std::string& text, const std::string& other, std::size_t position, std::size_t laenge);

// First / last character is a blank or a tab. beginntMitLeerzeichen is false
// for an empty text; endetMitLeerzeichen throws std::runtime_error for one.
bool beginntMitLeerzeichen(const std::string& text);
bool endetMitLeerzeichen(const std::string& text);

int zaehleZeichen(const std::string& text, char zeichen);

// '0' to '9'.
bool istZiffer(char zeichen);

// Decimal integer prefix as the C conversion reads it (white space, sign,
// digits); 0 without digits; saturates at the int limits; never fails.
int zuInt(const std::string& text);

// Umlauts and sharp s spelled out, letters and digits kept, everything else "_".
std::string normalisiereBezeichner(const std::string& text);

} // namespace RegelStringUtils
} // namespace tarvikrules_27_0
