#pragma once
// True for the first field with a Kennzahl of the print.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatKennzahl_istErstesFeld : public Basic_Bedingung {
public:
    Bedingung_hatKennzahl_istErstesFeld() = default;
    ~Bedingung_hatKennzahl_istErstesFeld() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
