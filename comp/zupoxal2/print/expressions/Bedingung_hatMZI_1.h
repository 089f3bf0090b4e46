#pragma once
// True for a field in row 1 of a row group.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatMZI_1 : public Basic_Bedingung {
public:
    Bedingung_hatMZI_1() = default;
    ~Bedingung_hatMZI_1() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
