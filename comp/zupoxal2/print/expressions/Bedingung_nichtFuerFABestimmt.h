#pragma once
// True when the printout gets the notice that it is not meant for the tax office: not in
// server mode, and either no live print or a signed case.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_nichtFuerFABestimmt : public Basic_Bedingung {
public:
    Bedingung_nichtFuerFABestimmt() = default;
    ~Bedingung_nichtFuerFABestimmt() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
