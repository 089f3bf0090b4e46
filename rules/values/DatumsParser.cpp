/*
 * Turns date texts into calendar dates and back, steered by a format string. Reading goes through
 * a list of letter and number pairs: zerlege fills it from the pattern kept for the format,
 * zerlegeMitAusdruck through the expression that baueRegex supplies and leseZahlen runs. A list
 * left empty is the sign that the text did not fit. parseStreng checks the list with istGueltig
 * before it builds a date, while parse builds the date at once and leaves impossible days to the
 * calendar's own error. formatiere goes the other way and shares zerlegeFormat and the separator
 * rule with the reading side.
 */
#include "rules/values/DatumsParser.h"

#include "rules/values/DatumsUtils.h"
#include "rules/values/MusterCache.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/xpressive/xpressive_dynamic.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace tarvikrules_27_0 {
namespace DatumsParser {

namespace {

using RegelStringUtils::ersetzeAlle;

// The order of the replacements matters. The separator goes first because the digit groups contain
// characters such as '-', which a later replacement for "dd-MM-yyyy" would tear apart. "MM" and
// "dd" go before their single letters, or each would become two optional groups. "dd.MM.yyyy" ends
// up as "([0-3][0-9])(.)([0-1][0-9])(.)([0-9]{4})".
std::string regexText(const std::string& format)
{
    std::string r = format;
    const std::string s = DatumsUtils::trennerDesFormats(format);
    if (!s.empty()) {
        r = ersetzeAlle(r, s, "(.)");
    }
    r = ersetzeAlle(r, "MM", "([0-1][0-9])");
    r = ersetzeAlle(r, "M", "([0-1]?[0-9])");
    r = ersetzeAlle(r, "dd", "([0-3][0-9])");
    r = ersetzeAlle(r, "d", "([0-3]?[0-9])");
    return ersetzeAlle(r, "yyyy", "([0-9]{4})");
}

bool nurZiffern(const std::string& text)
{
    // all_of is true for an empty range, so the empty text has to be ruled out separately.
    return !text.empty() && std::all_of(text.begin(), text.end(), RegelStringUtils::istZiffer);
}

void zweistellig(std::string& ziel, int zahl)
{
    if (zahl < 10) {
        ziel += '0';
    }
    ziel += std::to_string(zahl);
}

// The date of the parts; a missing part is day 1, month 1 or year 1970.
boost::gregorian::date datumAus(const std::vector<DatumsTeilWert>& teile)
{
    int tag = 1, monat = 1, jahr = 1970;
    holeWerte(teile, tag, monat, jahr);
    return boost::gregorian::date(jahr, monat, tag);
}

} // namespace

const boost::xpressive::sregex& baueRegex(const std::string& format)
{
    // Each format's expression text is built once; the expressions live in the pattern cache.
    static std::unordered_map<std::string, const boost::xpressive::sregex*> nachFormat;
    const auto eintrag = nachFormat.find(format);
    if (eintrag != nachFormat.end()) {
        return *eintrag->second;
    }
    // When building the expression raises, nothing has been entered yet and the next call tries
    // again. The map holds bare pointers, so the cached expressions must stay in place as long as
    // it does.
    const boost::xpressive::sregex& regex = MusterCache::getRegex(regexText(format));
    nachFormat.emplace(format, &regex);
    return regex;
}

std::vector<std::int16_t> leseZahlen(const std::string& text, const std::string& format)
{
    std::vector<std::int16_t> zahlen;
    try {
        const std::string s = DatumsUtils::trennerDesFormats(format);
        boost::xpressive::smatch treffer;
        if (!boost::xpressive::regex_match(text, treffer, baueRegex(format))) {
            return {};
        }
        // Group 0 is the whole match; the parts begin at 1.
        for (std::size_t i = 1; i < treffer.size(); ++i) {
            const std::string gruppe = treffer[i].str();
            if (!s.empty() && gruppe == s) {
                continue;
            }
            // A separator group matches any character, so a digit there is taken as a number too:
            // "01502.2020" read with "dd.MM.yyyy" gives 1, 5, 2, 2020. zerlegeMitAusdruck then
            // drops the text, since four numbers do not fit three letters.
            if (nurZiffern(gruppe)) {
                zahlen.push_back(boost::lexical_cast<std::int16_t>(gruppe));
            } else if (!s.empty()) {
                throw std::runtime_error("Unbekanntes Zeichen im Datums-string entdeckt");
            }
        }
    } catch (const std::runtime_error&) {
        // A format that no expression can state, a matcher out of stack, or a separator group holding
        // another character.
        return {};
    } catch (const boost::bad_lexical_cast&) {
        // A group of digits beyond the range of a date part.
        return {};
    }
    return zahlen;
}

std::vector<char> zerlegeFormat(const std::string& format)
{
    if (format == "yyyy") {
        return {'y'};
    }
    // The two-digit form wins over a single letter, and each letter is noted once at most. A
    // format that repeats a part, such as "dd.dd", therefore has more number groups than letters,
    // and zerlegeMitAusdruck reads nothing with it.
    auto tag = format.find("dd");
    if (tag == std::string::npos) {
        tag = format.find('d');
    }
    auto monat = format.find("MM");
    if (monat == std::string::npos) {
        monat = format.find('M');
    }
    const auto jahr = format.find("yyyy");
    std::vector<std::pair<std::string::size_type, char>> gefunden;
    for (const auto& [pos, kennung] : {std::pair{tag, 'd'}, std::pair{monat, 'M'}, std::pair{jahr, 'y'}}) {
        if (pos != std::string::npos) {
            gefunden.emplace_back(pos, kennung);
        }
    }
    // Sorting by position gives the order in the text: "yyyyMMdd" has y at 0, M at 4 and d at 6,
    // hence y, M, d.
    std::sort(gefunden.begin(), gefunden.end());
    std::vector<char> buchstaben;
    for (const auto& eintrag : gefunden) {
        buchstaben.push_back(eintrag.second);
    }
    return buchstaben;
}

void zerlege(const std::string& text, const std::string& format, std::vector<DatumsTeilWert>& teile)
{
    DatumsMuster::fuer(format).zerlege(text, teile);
}

void zerlegeMitAusdruck(const std::string& text, const std::string& format, std::vector<DatumsTeilWert>& teile)
{
    const std::vector<char> buchstaben = zerlegeFormat(format);
    if (buchstaben.empty()) {
        return;
    }
    const std::vector<std::int16_t> zahlen = leseZahlen(text, format);
    // Numbers and letters are paired by index alone, so unequal counts would assign values to the
    // wrong part. Nothing has been appended up to here, and the caller's list stays as it was.
    if (zahlen.size() != buchstaben.size()) {
        return;
    }
    for (std::size_t i = 0; i < buchstaben.size(); ++i) {
        teile.push_back(DatumsTeilWert{buchstaben[i], zahlen[i]});
    }
}

void holeWerte(const std::vector<DatumsTeilWert>& teile, int& tag, int& monat, int& jahr)
{
    for (const DatumsTeilWert& teil : teile) {
        switch (teil.kennung) {
        case 'd': tag = teil.wert; break;
        case 'M': monat = teil.wert; break;
        case 'y': jahr = teil.wert; break;
        default: break;
        }
    }
}

bool istTagGueltig(int tag, int monat, int jahr)
{
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table access below, which uses the month as index.
    if (monat < 1 || monat > 12) {
        return false;
    }
    const bool schaltjahr = jahr % 400 == 0 || (jahr % 4 == 0 && jahr % 100 != 0);
    const int maximum = monat == 2 && schaltjahr ? 29 : tage[monat - 1];
    return tag >= 1 && tag <= maximum;
}

bool istGueltig(const std::vector<DatumsTeilWert>& teile)
{
    // Presence is kept apart from the value, because a month read as "00" has to fail while a
    // missing month may pass.
    bool hatTag = false, hatMonat = false, hatJahr = false;
    int tag = 0, monat = 0, jahr = 0;
    for (const DatumsTeilWert& teil : teile) {
        hatTag = hatTag || teil.kennung == 'd';
        hatMonat = hatMonat || teil.kennung == 'M';
        hatJahr = hatJahr || teil.kennung == 'y';
    }
    holeWerte(teile, tag, monat, jahr);
    if (hatMonat && (monat < 1 || monat > 12)) {
        return false;
    }
    // A missing year counts as no leap year; a day without a month is not valid.
    if (hatTag && (!hatMonat || !istTagGueltig(tag, monat, hatJahr ? jahr : 1))) {
        return false;
    }
    // Years before 1400 are outside the range of the Boost calendar.
    return !hatJahr || (jahr >= 1400 && jahr <= 9999);
}

boost::gregorian::date parseStreng(const DatumsText& text)
{
    return parseStreng(text, DatumsMuster::fuer(text.getFormat()));
}

boost::gregorian::date parseStreng(const DatumsText& text, const DatumsMuster& muster)
{
    std::vector<DatumsTeilWert> teile;
    muster.zerlege(text.getWert(), teile);
    // istGueltig accepts an empty list, so this case has to be caught first.
    if (teile.empty()) {
        throw std::runtime_error("ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
    }
    if (!istGueltig(teile)) {
        throw std::runtime_error("ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungültig.");
    }
    return datumAus(teile);
}

boost::gregorian::date parse(const DatumsText& text)
{
    std::vector<DatumsTeilWert> teile;
    zerlege(text.getWert(), text.getFormat(), teile);
    if (teile.empty()) {
        // A text that does not match its format is no date; never an invented one.
        return boost::gregorian::date(boost::gregorian::not_a_date_time);
    }
    // The parts are unchecked here: "31.04.2024" matches its format, and the date constructor
    // raises an error derived from std::out_of_range.
    return datumAus(teile);
}

bool hatDatumsteile(const DatumsText& text)
{
    return hatDatumsteile(text, DatumsMuster::fuer(text.getFormat()));
}

bool hatDatumsteile(const DatumsText& text, const DatumsMuster& muster)
{
    std::vector<DatumsTeilWert> teile;
    muster.zerlege(text.getWert(), teile);
    // Says only that the text has the shape of its format; whether the parts name a real day is
    // for istGueltig to tell.
    return !teile.empty();
}

std::string formatiere(const boost::gregorian::date& datum, const std::string& format)
{
    // format.back() further down needs at least one character.
    if (format.empty()) {
        throw std::out_of_range("Leeres Datumsformat");
    }
    if (datum.is_special()) {
        throw std::runtime_error("Ein ungültiges Datum kann nicht formatiert werden.");
    }
    const std::vector<char> buchstaben = zerlegeFormat(format);
    const std::string s = DatumsUtils::trennerDesFormats(format);
    const int tag = datum.day(), monat = datum.month(), jahr = datum.year();
    std::string text;
    // Without any known letter all three numbers are written, unpadded: the format "yy." gives
    // "1.5.2024." for 1 May 2024.
    if (buchstaben.empty()) {
        text = std::to_string(tag) + s + std::to_string(monat) + s + std::to_string(jahr);
    } else {
        for (std::size_t i = 0; i < buchstaben.size(); ++i) {
            if (i > 0) {
                text += s;
            }
            switch (buchstaben[i]) {
            case 'd': zweistellig(text, tag); break;
            case 'M': zweistellig(text, monat); break;
            default: text += std::to_string(jahr); break;
            }
        }
    }
    // The loop puts separators between parts only, so a closing one is added here: "dd.MM." gives
    // "01.05.".
    if (!s.empty() && format.back() == s[0]) {
        text += s;
    }
    return text;
}

} // namespace DatumsParser
} // namespace tarvikrules_27_0
