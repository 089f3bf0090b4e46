#pragma once
// True when the case was sent with an authentication and has a transfer time stamp.

#include "comp/zupoxal2/print/expressions/Basic_Bedingung.h"

namespace zupo::print2 {

class Bedingung_mitSendAuthVersendet : public Basic_Bedingung {
public:
    Bedingung_mitSendAuthVersendet() = default;
    ~Bedingung_mitSendAuthVersendet() override = default;

    bool evaluate(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceAbstract* instance) override;
};

} // namespace zupo::print2
