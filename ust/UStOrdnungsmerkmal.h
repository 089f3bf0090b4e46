#pragma once

// The Ordnungsbegriff of a new VAT case: Empfaenger, four letters of the entrepreneur's name, the
// last two digits of the postcode and the TeleNummer (13 characters when all are complete).

#include "comp/zupoxal2/steps/IOrdnungsbegriff.h"
#include "util/RandomGenerator.h"

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
} // namespace tarvikrules_27_0

namespace zupo::ust {

class UStOrdnungsmerkmal : public zupo::xal2::IOrdnungsbegriff {
public:
    // The meta model is not owned; random digits for a short postcode come from the generator.
    explicit UStOrdnungsmerkmal(const tarvikrules_27_0::IMetaDatenartVZApp& meta,
                                zupo::util::RandomGenerator& zufall = zupo::util::getRandomGenerator());

    // Only the declaration block is read. Gaps in the data are logged at level 4 and leave the text
    // shorter or filled with random digits; a field missing from the meta model raises.
    std::string build(const zupo::plugin2::iface::Fallinformation& fall, const zupo::xal2::XALErklDaten& daten,
                      const zupo::xal2::VerarbeitungsKontext& kontext) override;

private:
    const tarvikrules_27_0::IMetaDatenartVZApp& meta_;
    zupo::util::RandomGenerator& zufall_;
};

} // namespace zupo::ust
