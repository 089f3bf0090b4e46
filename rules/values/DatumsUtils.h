#pragma once

#include "rules/values/DatumBereichGrenze.h"
#include "rules/values/DatumsText.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

// Free date helpers of the rules runtime. Formats use the letters d, M and y ("dd.MM.yyyy", "yyMMdd").
namespace DatumsUtils {

// "Today" as the date helpers see it. Tests fix it with setzeHeuteFuerTest so that nothing depends on
// the wall clock; ruecksetzenHeute returns to the local date of the system.
boost::gregorian::date heute();
int aktuellesJahr();
void setzeHeuteFuerTest(const boost::gregorian::date& datum);
void ruecksetzenHeute();

// The first character of the format that is not 'd', 'M' or 'y', or the empty text.
std::string trennerDesFormats(const std::string& format);

// Position of "dd", "MM", "yy" or "yyyy" in the format, std::string::npos when absent; any other
// pattern raises std::runtime_error.
std::string::size_type positionDesMusters(const std::string& format, const std::string& muster);

// The decimal number of the laenge characters at position; -1 when position is npos or the text is
// too short. A text that is not a number raises boost::bad_lexical_cast.
int zahlAnPosition(const std::string& text, std::string::size_type position, std::string::size_type laenge);

// Four-digit year of a two-digit year, never later than the current year.
int vierstelligesJahr(int jj);

// Plausibility of a date text against its format without the parser; understands "yy".
bool istGueltigesDatum(const std::string& text, const std::string& format);

// The format has a day and a month but no year.
bool hatTagUndMonatOhneJahr(const std::string& format);

// "M" or "MM", "d" or "dd".
std::string monatsMuster(bool optional = false);
std::string tagesMuster(bool optional = false);

// Leading zeros of day and month made optional ("dd" -> "d", "MM" -> "M") or required ("d" -> "dd").
std::string nullenOptional(const std::string& format);
std::string nullenPflicht(const std::string& format);

// The last day of the month of the text read as a date ("28" to "31"). A text that is no date raises
// std::runtime_error; an impossible date the calendar's range error.
std::string letzterTagDesMonats(const DatumsText& text);

// The date, or not-a-date when the calendar rejects a part.
boost::gregorian::date erzeugeDatum(int tag, int monat, int jahr);

// The text completed with the year when it has none, then read; not-a-date on any failure.
boost::gregorian::date parseDatum(DatumsText& text, int jahr);

// As parseDatum, also completing a missing month and day towards the given end of a range.
boost::gregorian::date parseMitBezugsjahr(DatumsText& text, int jahr, const DatumBereichGrenze& grenze);

// Aligns a trailing separator when angleichen is set; appends the year when format (the argument) has
// day and month but no year.
void ergaenzeFehlendesJahr(DatumsText& text, const std::string& format, bool angleichen, int jahr);

// Date ranges. The two texts of a range text: split at the first occurrence of the separator (both the
// whole text when it does not occur), or into halves for an empty separator.
std::pair<std::string, std::string> teileBereichsText(const std::string& text, const std::string& trenner);

// The end lies before the start (year-change kind art 0 never).
bool istJahreswechsel(const std::string& von, const std::string& bis, const std::string& format, bool angleichen,
                      int art);

// The years of start and end: one of them moves by one when the range crosses a year change of kind art.
std::pair<int, int> ermittleJahre(const std::string& format, const std::pair<std::string, std::string>& teile, int art,
                                  int jahr, bool angleichen);

// Splits a range text into two date texts completed with their years.
void zerlegeDatumBereich(const std::string& text, const std::string& trenner, const std::string& format,
                         bool angleichen, int jahr, int art, std::vector<DatumsText>& ergebnis);

} // namespace DatumsUtils
} // namespace tarvikrules_27_0
