#pragma once

#include "rules/meta/IFormatDefinition.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// What the meta model and the run read of the concrete format definitions beyond IFormatDefinition.
// The concrete classes live in a library above the meta model; they derive from these interfaces
// (the text definition from IFormatDefinitionText, the date definition from IFormatDefinitionDatum,
// the date-range definition from the date definition), and callers tell them apart by dynamic type.

// A text definition (text, enumeration and open enumeration).
class IFormatDefinitionText : public IFormatDefinition {
public:
    // The minimum and maximum length as shown to the metadata.
    virtual std::int32_t getMinLaenge() const = 0;
    virtual std::int32_t getMaxLaenge() const = 0;
};

// A date or date-range definition.
class IFormatDefinitionDatum : public IFormatDefinition {
public:
    // The internal date pattern (letters d, M, y), for a range the pattern of each of its two dates.
    virtual std::string getFormat() const = 0;
    // Parts of the date may be unknown.
    virtual bool istTeilbekannt() const = 0;
    // True only for a date-range definition.
    virtual bool istBereich() const { return false; }
    // The separator between the two dates of a range value in the internal form; empty for a date.
    virtual std::string getTrenner() const { return std::string(); }
    // The year-change kind of a range (0 none, 1 the end lies in the next year, 2 the start in the
    // previous year); 0 for a date.
    virtual int getJahreswechselArt() const { return 0; }
};

} // namespace tarvikrules_27_0
