#pragma once
// True for a field with a Kennzahl that opens another Sachbereich.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatKennzahl_istSachbereichswechsel : public Basic_Bedingung {
public:
    Bedingung_hatKennzahl_istSachbereichswechsel() = default;
    ~Bedingung_hatKennzahl_istSachbereichswechsel() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
