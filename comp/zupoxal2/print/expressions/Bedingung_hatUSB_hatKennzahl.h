#pragma once
// True for a field with a Kennzahl and an Untersachbereich; a field without data item is
// a fault (IllegalStateException).

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_hatUSB_hatKennzahl : public Basic_Bedingung {
public:
    Bedingung_hatUSB_hatKennzahl() = default;
    ~Bedingung_hatUSB_hatKennzahl() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
