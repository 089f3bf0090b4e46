#pragma once
// True for a field with a Kennzahl that stays in the Sachbereich printed last.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatKennzahl_keinSachbereichswechsel : public Basic_Bedingung {
public:
    Bedingung_hatKennzahl_keinSachbereichswechsel() = default;
    ~Bedingung_hatKennzahl_keinSachbereichswechsel() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
