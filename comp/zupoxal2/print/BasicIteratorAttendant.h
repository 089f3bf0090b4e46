#pragma once
// The framework-level iterator attendant: fills the local variable store of the print state with
// the value, Sachbereich and Kennzahl of every field, the first-field spacing of a block and row
// group, and the numbers of printouts, sub-areas and rows.

#include "platform/print2/Components.h"

#include <cstdint>
#include <string>

namespace zupo::plugin2::iface {
class IPrintDaten;
}

namespace zupo::print2 {

// The data-set service of that name in the print state; false, `out` untouched, when the state has
// no service of that name or it is not a data-set service.
bool getDataSetServiceFromState(zupoprint2::FormatState* state, const std::string& serviceName,
                                zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>& out);

class BasicIteratorAttendant : public zupoprint2::IteratorAttendant {
public:
    BasicIteratorAttendant() = default;
    ~BasicIteratorAttendant() override = default;

    void beginBlock(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceGroupAbstract* group) override;
    void beginField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField* instance,
                    zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field) override;
    void beginPrintout(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceGroupAbstract* group,
                       std::uint32_t number) override;
    void beginSubArea(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceGroupAbstract* group,
                      std::int32_t area) override;
    void beginMultiBlock(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceGroupAbstract* group,
                         std::int32_t row) override;

    // The field's value formatted by the formatter of its format name; `kennzahlText` receives the
    // text of the Kennzahl column.
    virtual void formatFieldValue(zupoprint2::FormatState* state,
                                  zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field, std::string& formatted,
                                  std::string& kennzahlText);
    // The text of a legal-form key, "Schlüssel unbekannt" for an unknown one.
    virtual std::string mapRechtsform(zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field);
    // The text of a religion key for the assessment year; key "10" reads the field's free-text
    // partner. Empty without a data-set service.
    virtual std::string mapReligion(zupoprint2::FormatState* state,
                                    zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field, std::int32_t jahr);

protected:
    // The state's "DataSetServiceZUPOData"; logs an error and answers false when there is none.
    bool getDataSetService(zupoprint2::FormatState* state,
                           zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>& out) const;
    // The exported assessment year ("export.meta.veranlagungszeitraum" of the local store), or "".
    std::string getVeranlagungszeitraum(zupoprint2::FormatState* state) const;
    // The store of a scope; logs an error and answers false when there is none.
    bool getVariables(zupoprint2::FormatState* state, int scope,
                      zupoprint2::BaseIntrusivePtr<zupoprint2::FormatStateVariables>& out) const;
    // Arms the spacing before the next field.
    void setzeAbstandVorErstemFeld(zupoprint2::FormatStateVariables& store) const;
};

} // namespace zupo::print2
