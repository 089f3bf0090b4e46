#pragma once
// Copies the properties of every field's data item into the local variable store: under the
// template's "feld." names in mapping mode, under the property names in pass-through mode.

#include "platform/print2/Components.h"

#include <cstdint>
#include <string>

namespace zupo::print2 {

class PropertyPublisherAttendant : public zupoprint2::IteratorAttendant {
public:
    static constexpr std::int32_t EXPORTMODUS_DURCHREICHEN = 1;
    static constexpr std::int32_t EXPORTMODUS_MAPPING = 2;

    PropertyPublisherAttendant() = default;
    ~PropertyPublisherAttendant() override = default;

    // Reads the mode from the component parameter "exportModus" ("MAPPING" in any case: mapping).
    void beginIteration(zupoprint2::FormatState* state,
                        zupoprint2::FormatTemplateInstanceGroupAbstract* group) override;
    void beginField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField* instance,
                    zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field) override;

    // Refills the property-name map shared by all instances.
    virtual void initMapping();
    // The variable a property is published under; false when it is not published.
    virtual bool getVariableName(const std::string& propertyName, std::string& variableName) const;

    std::int32_t getExportModus() const { return exportModus_; }

protected:
    std::int32_t exportModus_ = EXPORTMODUS_DURCHREICHEN;
};

} // namespace zupo::print2
