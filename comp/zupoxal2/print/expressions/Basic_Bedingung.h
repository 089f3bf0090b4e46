#pragma once
// The base of the declaration's print conditions: the shared tests on the print state and on the
// field being printed.

#include "platform/print2/Components.h"

#include <string>

namespace zupo::print2 {

class Basic_Bedingung : public zupoprint2::FormatConditionalAssignmentPredicate {
public:
    using FormatState = zupoprint2::FormatState;
    using FieldPtr = zupoprint2::BaseIntrusivePtr<zupoprint2::DataField>;
    using DienstPtr = zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>;
    using VariablenPtr = zupoprint2::BaseIntrusivePtr<zupoprint2::FormatStateVariables>;

    Basic_Bedingung() = default;
    ~Basic_Bedingung() override = default;

    // The state's data-set service; an error line and false when there is none.
    bool getDataSetService(FormatState* state, DienstPtr& out) const;
    // The state's store of a scope; an error line and false when there is none.
    bool getVariables(FormatState* state, int scope, VariablenPtr& out) const;
    bool hatKennzahl(const FieldPtr& feld) const;
    // True when the field is printed in row 1 of a row group.
    bool hatMZI_1(const FieldPtr& feld) const;
    bool hatUntersachbereich(const zupoprint2::BaseIntrusivePtr<zupoprint2::DataItemDataField>& feld) const;
    // True when the current field opens another Sachbereich than the last one printed.
    bool istSachbereichswechsel(FormatState* state) const;

protected:
    // The current field as a DataItemDataField; throws IllegalStateException for any other
    // (an empty field included). `quelle` names the condition's source file.
    static zupoprint2::BaseIntrusivePtr<zupoprint2::DataItemDataField> alsDataItemDataField(const FieldPtr& feld,
                                                                                            const char* quelle,
                                                                                            int zeile);
};

} // namespace zupo::print2
