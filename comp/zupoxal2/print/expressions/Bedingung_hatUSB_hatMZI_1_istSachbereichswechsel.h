#pragma once
// True for a field in row 1 of a row group with an Untersachbereich that opens another
// Sachbereich; a field without data item is a fault (IllegalStateException).

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel : public Basic_Bedingung {
public:
    Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel() = default;
    ~Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
