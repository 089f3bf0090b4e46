#pragma once
// The fixation the VAT template names: the declaration's variables, the signature date and the
// Mitwirkung block.

#include "platform/print2/Components.h"

#include <string>
#include <vector>

namespace zupo::ust {

class UStVorbereitung : public zupoprint2::FormatFixationExternalClass {
public:
    UStVorbereitung() = default;
    ~UStVorbereitung() override = default;

    void evaluate(zupoprint2::FormatState* state, std::vector<std::string> exportVariablen,
                  zupoprint2::SimplyTypedMap& parameter, zupoprint2::SimplyTypedMap& exports) override;
    // Traces only.
    void finalize(zupoprint2::FormatState* state) override;
};

} // namespace zupo::ust
