#pragma once
// True for a field in row 1 of a row group that opens another Sachbereich.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatMZI_1_istSachbereichswechsel : public Basic_Bedingung {
public:
    Bedingung_hatMZI_1_istSachbereichswechsel() = default;
    ~Bedingung_hatMZI_1_istSachbereichswechsel() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
