#pragma once
// The fixation of an annual declaration: runs the general fixation and exports the declaration's
// own variables (tax office, names, signature block, producer id, tax number or Ordnungsbegriff,
// Telenummer, Vorgang, period, Mitwirkung telephone, copyright, output file name).

#include "platform/print2/Components.h"

#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class Fallinformation;
class IPrintDaten;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {
class XALErklDaten;
}

namespace zupo::print2 {

class ErklVorbereitung : public zupoprint2::FormatFixationExternalClass {
public:
    using FormatState = zupoprint2::FormatState;
    using SimplyTypedMap = zupoprint2::SimplyTypedMap;
    using DienstPtr = zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>;
    using IPrintDaten = zupo::plugin2::iface::IPrintDaten;

    ErklVorbereitung() = default;
    ~ErklVorbereitung() override = default;

    void evaluate(FormatState* state, std::vector<std::string> exportVariablen, SimplyTypedMap& parameter,
                  SimplyTypedMap& exports) override;
    void finalize(FormatState* state) override;

    void exportHerstellerID(const IPrintDaten* daten, SimplyTypedMap& parameter, SimplyTypedMap& exports);
    // False when the block is no declaration block.
    bool exportSteuernummerOderOrdnungsbegriff(DienstPtr dienst, const IPrintDaten* daten, SimplyTypedMap& parameter,
                                               SimplyTypedMap& exports);
    void exportTelefonMitwirkung(DienstPtr dienst, SimplyTypedMap& parameter, SimplyTypedMap& exports);
    void exportVeranlagungszeitraumAlsJahr(const std::string& zeitraum, SimplyTypedMap& exports);
    void exportAusgabedateiname(const zupo::plugin2::iface::Fallinformation& fall,
                                const zupo::xal2::XALErklDaten& block, SimplyTypedMap& exports);
    // The value of the field; false, `wert` untouched, when the state has no such field.
    bool getFeldwert(FormatState* state, const std::string& feldId, std::string& wert);
};

} // namespace zupo::print2
