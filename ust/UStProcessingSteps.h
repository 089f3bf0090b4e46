#pragma once

// The processing chain of the VAT declaration 2012: which steps run, in which order and at which
// level (job, data block, declaration block). Built anew for every processing call.

#include "comp/zupoxal2/steps/ProcessingSteps.h"
#include "util/RandomGenerator.h"

#include <string>

namespace tarvikrules_27_0 {
class IXAValidator;
}

namespace zupo::ust {

class UStProcessingSteps : public zupo::xal2::IProcessingStep {
public:
    // Builds the tree over the library's validator (not owned) and its meta model. Fails when the
    // validator is missing or its meta model has no field 3000013. The generator draws the
    // Telenummer and the random parts of an Ordnungsbegriff.
    explicit UStProcessingSteps(tarvikrules_27_0::IXAValidator* validator,
                                zupo::util::RandomGenerator& zufall = zupo::util::getRandomGenerator());
    explicit UStProcessingSteps(tarvikrules_27_0::IXAValidator& validator,
                                zupo::util::RandomGenerator& zufall = zupo::util::getRandomGenerator())
        : UStProcessingSteps(&validator, zufall)
    {
    }

    int process(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang, const zupo::xal2::VerarbeitungsKontext& kontext,
                zupo::xal2::BearbeitungsErgebnis& ergebnis) override;
    // The count of the tree; the chain object itself is not counted.
    int countSteps(const std::string& typName) const override;

private:
    zupo::xal2::ProcessingSteps steps_;
};

} // namespace zupo::ust
