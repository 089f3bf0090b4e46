#pragma once
// The attendant of the VAT declaration: counts the printed fields that carry a Kennzahl.

#include "comp/zupoxal2/print/ErklIteratorAttendant.h"

namespace zupo::ust {

class UStGenericIteratorAttendant : public zupo::print2::ErklIteratorAttendant {
public:
    UStGenericIteratorAttendant() = default;
    ~UStGenericIteratorAttendant() override = default;

    // Without a global store nothing at all is done for the field.
    void beginField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField* instance,
                    zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field) override;
};

} // namespace zupo::ust
