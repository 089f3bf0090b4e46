// Date texts: the date parser and the range reading with a few fixed patterns and one pattern
// chosen by the input from a bounded set (the pattern cache keeps every pattern it compiled).
// A date that was read strictly must be written and read back to itself.

#include "fuzz/FuzzTarget.h"
#include "rules/values/DatumBereichGrenze.h"
#include "rules/values/DatumsParser.h"
#include "rules/values/DatumsText.h"
#include "rules/values/DatumsUtils.h"
#include "rules/values/TeilbekanntesDatum.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tarvikrules_27_0;
using boost::gregorian::date;
using zupo::fuzz::require;

namespace {

const char* const FIXED[] = {"dd.MM.yyyy", "dd.MM.", "dd.MM", "yyyyMMdd", "MM.yyyy", "MM.yy", "dd.MM.yy"};

// 48 patterns: the three parts in every order, with or without leading zeros, four separators.
std::string chosenPattern(std::uint8_t choice)
{
    static const char* const ORDERS[] = {"dMy", "dyM", "Mdy", "Myd", "ydM", "yMd"};
    static const char* const SEPARATORS[] = {".", "-", "/", ""};
    const char* order = ORDERS[choice % 6];
    const std::string separator = SEPARATORS[(choice / 6) % 4];
    const bool optionalZeros = (choice / 24) % 2 == 1;
    std::string pattern;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            pattern += separator;
        }
        switch (order[i]) {
        case 'd': pattern += optionalZeros ? "d" : "dd"; break;
        case 'M': pattern += optionalZeros ? "M" : "MM"; break;
        default: pattern += "yyyy"; break;
        }
    }
    return pattern;
}

// Runs f; the errors the date helpers document (runtime errors, the calendar's range error,
// a failed number conversion) count as an answer, anything else leaves the target.
template <class F>
bool answered(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    } catch (const boost::bad_lexical_cast&) {
    }
    return false;
}

void checkPattern(const std::string& text, const std::string& pattern)
{
    // A separator group may match a digit and add a number; zerlege drops such a reading.
    static_cast<void>(DatumsParser::leseZahlen(text, pattern));
    std::vector<DatumsTeilWert> parts;
    DatumsParser::zerlege(text, pattern, parts);
    require(parts.empty() || parts.size() == DatumsParser::zerlegeFormat(pattern).size(),
            "one part per letter of " + pattern);

    date strict;
    if (answered([&] { strict = DatumsParser::parseStreng(DatumsText(text, pattern)); })) {
        require(!strict.is_special(), "a strict read gave no date for '" + text + "'");
        // Written with its own pattern and read again, the date stays the same.
        if (pattern.find("yyyy") != std::string::npos || pattern.find('y') == std::string::npos) {
            const std::string written = DatumsParser::formatiere(strict, pattern);
            date again;
            require(answered([&] { again = DatumsParser::parseStreng(DatumsText(written, pattern)); }),
                    "'" + written + "' written by " + pattern + " cannot be read");
            if (pattern.find('y') != std::string::npos) {
                require(again == strict, "'" + text + "' -> '" + written + "' changes the date");
            }
        }
    }
    answered([&] { static_cast<void>(DatumsParser::parse(DatumsText(text, pattern))); });
    answered([&] { static_cast<void>(DatumsUtils::istGueltigesDatum(text, pattern)); });
    DatumsText completed(text, pattern);
    static_cast<void>(DatumsUtils::parseDatum(completed, 2012)); // not-a-date on any failure
    for (int art = 0; art < 4; ++art) {
        answered([&] {
            const int error = TeilbekanntesDatum::pruefeArt(DatumsText(text, pattern), art);
            require(error == 0 || (error >= 53 && error <= 62), "error number " + std::to_string(error));
        });
    }
    answered([&] {
        DatumsText partly(text, pattern);
        std::vector<DatumsTeil> unknown;
        TeilbekanntesDatum::ermittleUnbekannteTeile(partly, unknown);
        TeilbekanntesDatum::setzeTeileUnbekannt(partly, unknown);
    });
}

void checkRange(const std::string& text, const std::string& pattern, const std::string& separator, int art, bool align)
{
    std::vector<DatumsText> ends;
    if (!answered([&] { DatumsUtils::zerlegeDatumBereich(text, separator, pattern, align, 2012, art, ends); })) {
        return;
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const DatumBereichGrenze& end = i == 0 ? DatumBereichGrenze::Anfang : DatumBereichGrenze::Ende;
        DatumsText piece = ends[i];
        static_cast<void>(DatumsUtils::parseMitBezugsjahr(piece, 2012, end));
    }
}

} // namespace

ZUPO_FUZZ_TARGET(date_texts)
{
    zupo::fuzz::Input input(data, size);
    const std::uint8_t control = input.byte();
    const std::string text = input.rest();
    const std::string own = chosenPattern(control);
    checkPattern(text, own);
    checkPattern(text, FIXED[control % (sizeof FIXED / sizeof *FIXED)]);
    checkRange(text, "dd.MM", "-", control % 3, control & 0x80);
    checkRange(text, own, control & 0x40 ? "" : "-", (control / 3) % 3, control & 0x20);
    return 0;
}
