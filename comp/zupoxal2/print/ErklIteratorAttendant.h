#pragma once
// The declaration-level attendant: remembers the Sachbereich of the last printed field.

#include "comp/zupoxal2/print/BasicIteratorAttendant.h"

namespace zupo::print2 {

class ErklIteratorAttendant : public BasicIteratorAttendant {
public:
    ErklIteratorAttendant() = default;
    ~ErklIteratorAttendant() override = default;

    void endField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField* instance,
                  zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field) override;
};

} // namespace zupo::print2
