#pragma once

#include "rules/values/DatumsMuster.h"
#include "rules/values/DatumsText.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/xpressive/xpressive_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Reading and writing date texts by their format (letters d, M, yyyy; the separator is the first other
// character). "yy" is literal text here.
namespace DatumsParser {

// The compiled expression of a format, taken from the shared pattern cache.
const boost::xpressive::sregex& baueRegex(const std::string& format);

// The numbers of a text that matches its format completely; an empty list when it does not.
std::vector<std::int16_t> leseZahlen(const std::string& text, const std::string& format);

// The pattern letters of a format in their order.
std::vector<char> zerlegeFormat(const std::string& format);

// Appends one part per pattern letter when the text yields exactly one number per letter. The format is
// read once (DatumsMuster).
void zerlege(const std::string& text, const std::string& format, std::vector<DatumsTeilWert>& teile);
// The same through the format's regular expression (leseZahlen).
void zerlegeMitAusdruck(const std::string& text, const std::string& format, std::vector<DatumsTeilWert>& teile);

// Copies each part to the out-argument of its letter; the others keep their value.
void holeWerte(const std::vector<DatumsTeilWert>& teile, int& tag, int& monat, int& jahr);

bool istTagGueltig(int tag, int monat, int jahr);
bool istGueltig(const std::vector<DatumsTeilWert>& teile);

// The date of the text; missing parts default to day 1, month 1, year 1970. Raises std::runtime_error
// when no part is read or the parts are not a valid date.
boost::gregorian::date parseStreng(const DatumsText& text);
// The same with the pattern of the text's format at hand.
boost::gregorian::date parseStreng(const DatumsText& text, const DatumsMuster& muster);

// The date of the text without checks: not-a-date when the text does not match its format; an
// impossible combination raises the calendar's range error.
boost::gregorian::date parse(const DatumsText& text);

bool hatDatumsteile(const DatumsText& text);
bool hatDatumsteile(const DatumsText& text, const DatumsMuster& muster);

// The date written in the format, day and month always with two digits.
std::string formatiere(const boost::gregorian::date& datum, const std::string& format);

} // namespace DatumsParser
} // namespace tarvikrules_27_0
