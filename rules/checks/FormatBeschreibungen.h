#pragma once

#include <cstdint>

namespace tarvikrules_27_0 {

// Descriptor records of the format kinds, constant data of the generated form tables. The factory of
// the format definitions reads the record of the field's kind. Texts are NUL-terminated; an empty text
// means the value is not given. Integers of -1 mean not given unless said otherwise. Lists of texts end
// with a null pointer. Member order is the order of the generated initialisers and must not change.

// Kind 0: number.
struct FormatDatenZahl {
    bool vorzeichen;                  // a minus sign is allowed
    bool nullErlaubt;                 // the value zero is allowed
    bool fuehrendeNullen;             // leading zeros are allowed
    std::int32_t vorkommastellen;     // maximum digits before the decimal separator; -1 no limit
    std::int32_t nachkommastellen;    // number of decimal places
    std::int32_t maxNachkommastellen; // maximum decimal places; -1: exactly nachkommastellen
    std::int32_t minLaengePruefung;   // minimum length of the value text that the check enforces
    std::int32_t minLaenge;           // attribute "MinLaenge"
    std::int32_t maxLaengePruefung;   // maximum length of the value text that the check enforces
    std::int32_t maxLaenge;           // attribute "MaxLaenge"
    bool geldBetrag;                  // false: a number; true: a money amount
    const char* minWert;              // smallest allowed value as decimal text; empty: none
    const char* maxWert;              // largest allowed value as decimal text; empty: none
};

// Kind 1: text.
struct FormatDatenString {
    std::int32_t minLaengePruefung; // minimum length that the check enforces; 0 or less: none
    std::int32_t maxLaengePruefung; // maximum length that the check enforces; 0 or less: none
    std::int32_t minLaenge;         // minimum length as shown to the metadata
    std::int32_t maxLaenge;         // maximum length as shown to the metadata
    const char* muster;             // regular expression the whole value must match; empty: none
    const char* fehlertext;         // message when the value does not match muster
    bool zeilenumbruch;             // line breaks are allowed
};

// Kind 2: date.
struct FormatDatenDatum {
    const char* muster;          // date pattern of d, M, y and separators, such as "dd.MM.yyyy"
    bool jahrAb1900;             // dates before 1900 are refused
    std::int32_t teilBekanntArt; // 0 "Bekannt", 1 "TagOptional", 2 "MonatOptional", 3 "JahrOptional"
};

// Kind 3: date range.
struct FormatDatenDatumBereich {
    const char* muster;            // pattern of each of the two dates, such as "dd.MM"
    bool jahrAb1900;               // dates before 1900 are refused
    const char* trenner;           // separator between the two dates, such as "-"
    std::int32_t jahreswechselArt; // 0 none; 1 the end moves to the next year, 2 the start to the previous
};

// Kind 4: yes field.
struct FormatDatenJa {
    const char* wertWahr; // the only allowed value
};

// Kind 5: yes/no field.
struct FormatDatenJaNein {
    const char* wertWahr;
    const char* wertFalsch;
};

// Kind 6: predefined type.
struct FormatDatenVordefiniert {
    std::int32_t minLaenge;
    std::int32_t maxLaenge;
    const char* typName; // such as "IBAN"
};

// Kind 7: closed enumeration.
struct FormatDatenEnumeration {
    const char* fehlertext;               // message when the value is not allowed
    const char* const* werte;             // allowed values in internal form
    const char* const* oberflaechenwerte; // the same in presentation form, position by position; may be null
};

// Kind 8: open enumeration.
struct FormatDatenOffeneEnumeration {
    std::int32_t maxLaenge;
    const char* const* werte; // proposed values; any value is allowed
};

} // namespace tarvikrules_27_0
