/*
 * Supplies the date helpers around the parser: today's date, work on format strings, plausibility
 * checks and the splitting of date ranges. Whatever depends on the current year goes through
 * heute, which prefers a date fixed for tests over the system clock. Single texts are completed
 * with a year in DatumsText and then read by DatumsParser, with failures turned into not-a-date. A
 * range takes a longer path: it is split in two, both halves are compared within one assumed year
 * to detect a year change, and then each half is completed with its own year.
 */
#include "rules/values/DatumsUtils.h"

#include "rules/values/DatumsParser.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast.hpp>

#include <optional>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace DatumsUtils {

namespace {

// The one piece of state behind heute, setzeHeuteFuerTest and ruecksetzenHeute; empty means that
// the system clock counts. It is handed out by reference so that the setters change the stored
// value itself.
std::optional<boost::gregorian::date>& festesHeute()
{
    static std::optional<boost::gregorian::date> datum;
    return datum;
}

// The digits at position, or nothing when the position is absent; false when a character is no digit.
bool leseZiffern(const std::string& text, std::string::size_type position, std::string::size_type laenge,
                 std::optional<int>& wert)
{
    // An absent pattern is a success that leaves wert empty, which lets the caller tell a missing
    // part from one read as 0.
    if (position == std::string::npos) {
        return true;
    }
    if (text.size() < position + laenge) {
        return false;
    }
    int zahl = 0;
    for (std::string::size_type i = position; i < position + laenge; ++i) {
        if (!RegelStringUtils::istZiffer(text[i])) {
            return false;
        }
        zahl = zahl * 10 + (text[i] - '0');
    }
    wert = zahl;
    return true;
}

} // namespace

boost::gregorian::date heute()
{
    if (festesHeute()) {
        return *festesHeute();
    }
    return boost::gregorian::day_clock::local_day();
}

int aktuellesJahr()
{
    return heute().year();
}

void setzeHeuteFuerTest(const boost::gregorian::date& datum)
{
    festesHeute() = datum;
}

void ruecksetzenHeute()
{
    festesHeute().reset();
}

std::string trennerDesFormats(const std::string& format)
{
    for (char c : format) {
        if (c != 'M' && c != 'd' && c != 'y') {
            return std::string(1, c);
        }
    }
    return std::string();
}

std::string::size_type positionDesMusters(const std::string& format, const std::string& muster)
{
    if (muster != "dd" && muster != "MM" && muster != "yy" && muster != "yyyy") {
        throw std::runtime_error("Unbekanntes Datumsmuster '" + muster + "'");
    }
    return format.find(muster);
}

// Less strict than leseZiffern: a sign is accepted, so "-5" gives -5.
int zahlAnPosition(const std::string& text, std::string::size_type position, std::string::size_type laenge)
{
    if (position == std::string::npos || text.size() < position + laenge) {
        return -1;
    }
    return boost::lexical_cast<int>(text.substr(position, laenge));
}

int vierstelligesJahr(int jj)
{
    const int aktuell = aktuellesJahr();
    const int jahr = jj + (aktuell / 100) * 100;
    // With 2025 as the current year, 24 gives 2024, while 30 first gives 2030 and is then moved
    // back to 1930.
    return jahr > aktuell ? jahr - 100 : jahr;
}

bool istGueltigesDatum(const std::string& text, const std::string& format)
{
    try {
        // Positions found in the format are used directly in the text, which works only when each
        // pattern letter stands for exactly one character.
        if (text.size() != format.size()) {
            return false;
        }
        const auto posTag = positionDesMusters(format, "dd");
        const auto posMonat = positionDesMusters(format, "MM");
        const auto posJahr = positionDesMusters(format, "yyyy");
        // "yy" is also found inside "yyyy", so the short form is looked up only when the long one
        // is absent.
        const auto posJahrKurz = posJahr == std::string::npos ? positionDesMusters(format, "yy") : std::string::npos;
        if (posTag == std::string::npos && posMonat == std::string::npos && posJahr == std::string::npos
            && posJahrKurz == std::string::npos) {
            return false;
        }
        // Only plain digits count as a number: a sign inside an id is no part of a date.
        std::optional<int> tag, monat, jahr, jahrKurz;
        if (!leseZiffern(text, posTag, 2, tag) || !leseZiffern(text, posMonat, 2, monat)
            || !leseZiffern(text, posJahr, 4, jahr) || !leseZiffern(text, posJahrKurz, 2, jahrKurz)) {
            return false;
        }
        if (jahrKurz) {
            jahr = vierstelligesJahr(*jahrKurz);
        }
        if (monat && (*monat < 1 || *monat > 12)) {
            return false;
        }
        // Month alone, year alone or both need no further check; a day, however, can only be
        // judged together with its month.
        if (!tag) {
            return true;
        }
        if (!monat) {
            return false;
        }
        // Without a year February has 28 days: 1 is no leap year.
        return DatumsParser::istTagGueltig(*tag, *monat, jahr ? *jahr : 1);
    } catch (const std::runtime_error&) {
        // Today's date, which completes a two-digit year, is not known.
        return false;
    }
}

bool hatTagUndMonatOhneJahr(const std::string& format)
{
    return format.find('d') != std::string::npos && format.find('M') != std::string::npos
           && format.find('y') == std::string::npos;
}

std::string monatsMuster(bool optional)
{
    return optional ? "M" : "MM";
}

std::string tagesMuster(bool optional)
{
    return optional ? "d" : "dd";
}

std::string nullenOptional(const std::string& format)
{
    return RegelStringUtils::ersetzeAlle(RegelStringUtils::ersetzeAlle(format, "dd", "d"), "MM", "M");
}

std::string nullenPflicht(const std::string& format)
{
    std::string ergebnis = format;
    // Replacing 'd' in a format that already has "dd" would double it to "dddd", hence the test
    // first; the same holds for the month.
    if (ergebnis.find("dd") == std::string::npos) {
        ergebnis = RegelStringUtils::ersetzeAlle(ergebnis, "d", "dd");
    }
    if (ergebnis.find("MM") == std::string::npos) {
        ergebnis = RegelStringUtils::ersetzeAlle(ergebnis, "M", "MM");
    }
    return ergebnis;
}

std::string letzterTagDesMonats(const DatumsText& text)
{
    const boost::gregorian::date datum = DatumsParser::parse(text);
    // parse reports a text that does not fit its format through a special value, which has no
    // month to take the end of.
    if (datum.is_special()) {
        throw std::runtime_error("Der letzte Tag des Monats ist nicht bestimmbar: '" + text.getWert()
                                 + "' passt nicht zum Datumsformat '" + text.getFormat() + "'.");
    }
    // The result lies between 28 and 31, so it has two digits without padding.
    return std::to_string(datum.end_of_month().day());
}

boost::gregorian::date erzeugeDatum(int tag, int monat, int jahr)
{
    try {
        return boost::gregorian::date(jahr, monat, tag);
    } catch (const std::out_of_range&) {
        // No such day, month or year.
        return boost::gregorian::date(boost::gregorian::not_a_date_time);
    }
}

// The text is completed in place and keeps the added year even when reading fails. Two handlers
// are needed because std::out_of_range is a logic error and not derived from std::runtime_error.
boost::gregorian::date parseDatum(DatumsText& text, int jahr)
{
    try {
        text.ergaenzeJahr(jahr);
        return DatumsParser::parse(text);
    } catch (const std::out_of_range&) {
        // The parts name no day of the calendar.
        return boost::gregorian::date(boost::gregorian::not_a_date_time);
    } catch (const std::runtime_error&) {
        // A format that no expression can state.
        return boost::gregorian::date(boost::gregorian::not_a_date_time);
    }
}

boost::gregorian::date parseMitBezugsjahr(DatumsText& text, int jahr, const DatumBereichGrenze& grenze)
{
    try {
        // The year has to come before month and day, as the last day of February depends on it:
        // "02" with "MM" and 2024 becomes "29022024" for the end. Without the year the parser
        // would assume 1970 and give 28.
        text.ergaenzeJahr(jahr);
        text.ergaenzeMonatUndTag(grenze);
        return DatumsParser::parse(text);
    } catch (const std::out_of_range&) {
        // The parts name no day of the calendar.
        return boost::gregorian::date(boost::gregorian::not_a_date_time);
    } catch (const std::runtime_error&) {
        // The text does not fit its format (no last day of its month is known), or a format that no
        // expression can state.
        return boost::gregorian::date(boost::gregorian::not_a_date_time);
    }
}

void ergaenzeFehlendesJahr(DatumsText& text, const std::string& format, bool angleichen, int jahr)
{
    // Alignment comes first because ergaenzeJahr looks only at the format's trailing separator and
    // would otherwise join the year to the wrong place in the value.
    if (angleichen) {
        text.angleichenTrenner();
    }
    if (hatTagUndMonatOhneJahr(format)) {
        text.ergaenzeJahr(jahr);
    }
}

std::pair<std::string, std::string> teileBereichsText(const std::string& text, const std::string& trenner)
{
    // "01053112" is split into "0105" and "3112"; with an odd length the second half gets the
    // extra character.
    if (trenner.empty()) {
        const auto haelfte = text.size() / 2;
        return {text.substr(0, haelfte), text.substr(haelfte)};
    }
    const auto pos = text.find(trenner);
    // A single date counts as a range that starts and ends on the same day.
    if (pos == std::string::npos) {
        return {text, text};
    }
    return {text.substr(0, pos), text.substr(pos + 1)};
}

bool istJahreswechsel(const std::string& von, const std::string& bis, const std::string& format, bool angleichen,
                      int art)
{
    if (art == 0) {
        return false;
    }
    try {
        DatumsText anfang(von, format);
        DatumsText ende(bis, format);
        // Both ends get the same year, so only day and month decide: "20.12." to "05.01." compares
        // 5 January with 20 December 2000 and is a year change. As 2000 is a leap year, 29
        // February can be read as well. A format with its own year keeps the years of the texts.
        ergaenzeFehlendesJahr(anfang, format, angleichen, 2000);
        ergaenzeFehlendesJahr(ende, format, angleichen, 2000);
        return DatumsParser::parseStreng(ende) < DatumsParser::parseStreng(anfang);
    } catch (const std::runtime_error&) {
        // An end that cannot be read counts as no year change, so the years stay as given.
        return false;
    }
}

std::pair<int, int> ermittleJahre(const std::string& format, const std::pair<std::string, std::string>& teile, int art,
                                  int jahr, bool angleichen)
{
    std::pair<int, int> jahre(jahr, jahr);
    if (istJahreswechsel(teile.first, teile.second, format, angleichen, art)) {
        // Kind 2 takes jahr as the year of the end, kind 1 as that of the start. With 2024 a year
        // change gives 2023 and 2024, or 2024 and 2025. For other kinds both years stay the same.
        if (art == 2) {
            jahre.first = jahr - 1;
        } else if (art == 1) {
            jahre.second = jahr + 1;
        }
    }
    return jahre;
}

void zerlegeDatumBereich(const std::string& text, const std::string& trenner, const std::string& format,
                         bool angleichen, int jahr, int art, std::vector<DatumsText>& ergebnis)
{
    const auto teile = teileBereichsText(text, trenner);
    const auto jahre = ermittleJahre(format, teile, art, jahr, angleichen);
    // Built anew from the split texts, because istJahreswechsel completed its own copies with the
    // year 2000.
    DatumsText anfang(teile.first, format);
    DatumsText ende(teile.second, format);
    ergaenzeFehlendesJahr(anfang, format, angleichen, jahre.first);
    ergaenzeFehlendesJahr(ende, format, angleichen, jahre.second);
    // Cleared only after both ends are complete, so an error raised earlier leaves the caller's
    // list untouched. The start is at index 0 and the end at index 1.
    ergebnis.clear();
    ergebnis.push_back(anfang);
    ergebnis.push_back(ende);
}

} // namespace DatumsUtils
} // namespace tarvikrules_27_0
