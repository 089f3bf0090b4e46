#pragma once
// Formatters that print the value as it stands, or nearly so: text, yes/no, predefined field types
// and enumerations.

#include "comp/zupoxal2/print/formatter/Formatter.h"

namespace zupo::print2::businesslogic::formatter {

// Printed text and Kennzahl text: the value.
class DefaultFormatter : public Formatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;
};

class StringFormatter : public DefaultFormatter {};

class JaFormatter : public DefaultFormatter {};

// "true"/"false" print as "Ja"/"Nein" for the two yes/no fields of the general data; every other
// value and field prints unchanged. The Kennzahl text is the printed text.
class JaNeinFormatter : public JaFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;
};

// Predefined field types: the value; the two short date types give their digits as Kennzahl text;
// a tax number prints in the display form of the tax-office data service when it converts.
class VordefiniertFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;
};

// The key; its display text when the template asks for it with "oberflaechenwertDrucken". The
// Kennzahl text is always the key.
class EnumerationFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;
};

} // namespace zupo::print2::businesslogic::formatter
