#pragma once
// Dates completed with the assessment year, and date ranges clipped to it for the Kennzahl column.

#include "comp/zupoxal2/print/formatter/DefaultFormatter.h"

namespace zupo::print2::businesslogic::formatter {

class DatumFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;
};

// Prints the range unchanged; for the three period fields the Kennzahl text is the part of the
// range that lies in the assessment year (day and month of its start and end), or "keinWert".
class DatumBereichFormatter : public DatumFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;
};

} // namespace zupo::print2::businesslogic::formatter
