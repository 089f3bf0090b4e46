#pragma once

#include "rules/meta/IFormatDefinition.h"

#include <cstdint>

namespace tarvikrules_27_0 {

// The format kinds of the generated field records.
enum FormatArt : std::int32_t {
    FORMAT_ZAHL = 0,
    FORMAT_STRING = 1,
    FORMAT_DATUM = 2,
    FORMAT_DATUM_BEREICH = 3,
    FORMAT_JA = 4,
    FORMAT_JA_NEIN = 5,
    FORMAT_VORDEFINIERT = 6,
    FORMAT_ENUMERATION = 7,
    FORMAT_OFFENE_ENUMERATION = 8,
};

// A new format definition of the kind, read from the descriptor record of that kind (see
// FormatBeschreibungen.h); the caller owns it. An unknown kind, or a missing descriptor, gives null.
// A descriptor pattern that is no valid regular expression raises boost's regex_error, a date pattern
// whose year is not written "yyyy" std::invalid_argument.
IFormatDefinition* erzeugeFormatDefinition(std::int32_t formatArt, const void* beschreibung);

} // namespace tarvikrules_27_0
