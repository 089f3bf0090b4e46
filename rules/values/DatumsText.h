#pragma once

#include "rules/values/DatumBereichGrenze.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// One part of a date: its pattern letter and the text that marks it as unknown in a partly known date.
class DatumsTeil {
public:
    static const DatumsTeil JAHR;  // 'y', "0000"
    static const DatumsTeil MONAT; // 'M', "00"
    static const DatumsTeil TAG;   // 'd', "00"

    DatumsTeil(char kennung, std::string unbekanntText);

    char getKennung() const { return kennung_; }
    std::string getUnbekanntText() const { return unbekanntText_; }

    // Equal pattern letters.
    bool operator==(const DatumsTeil& anderer) const { return kennung_ == anderer.kennung_; }
    bool operator!=(const DatumsTeil& anderer) const { return !(*this == anderer); }

    // The letter occurs anywhere in the text.
    bool kommtVorIn(const std::string& text) const;

private:
    char kennung_;
    std::string unbekanntText_;
};

// One number read from a date text, with the letter of its part ('d', 'M' or 'y').
struct DatumsTeilWert {
    char kennung;
    std::int16_t wert;
};

// A date text together with its format. The completions change both in place.
class DatumsText {
public:
    DatumsText(std::string wert, std::string format);

    const std::string& getWert() const { return wert_; }
    const std::string& getFormat() const { return format_; }
    void setzeWert(const std::string& wert) { wert_ = wert; }

    // Appends the year (and the separator where needed) when the format has no year.
    void ergaenzeJahr(int jahr);

    // Puts a missing month and day in front: the standard month of the end, and day 01 for the start or
    // the last day of the month for the end.
    void ergaenzeMonatUndTag(const DatumBereichGrenze& grenze);

    // Makes value and format agree on a trailing separator.
    void angleichenTrenner();

private:
    std::string wert_;
    std::string format_;
};

} // namespace tarvikrules_27_0
