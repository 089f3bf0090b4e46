#pragma once

// Enrichments after the checks and the rules: the Telenummer of the case, the Ordnungsbegriff of a
// new tax case, the Telenummer and Rueckuebermittlung data as form fields, and the case's
// recipient.

#include "comp/zupoxal2/steps/IOrdnungsbegriff.h"
#include "comp/zupoxal2/steps/ProcessingSteps.h"
#include "util/RandomGenerator.h"

#include <memory>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
} // namespace tarvikrules_27_0

namespace zupo::xal2 {

// A new Telenummer of three symbols, free of every number the tax-office service reports in use,
// stored in the block and the result; INTERNER_FEHLER when none can be drawn.
class AnreichernTeleNummer : public IErklProcessingStep {
public:
    explicit AnreichernTeleNummer(zupo::util::RandomGenerator& zufall = zupo::util::getRandomGenerator());
    static std::shared_ptr<AnreichernTeleNummer> create(zupo::util::RandomGenerator& zufall
                                                        = zupo::util::getRandomGenerator());
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    zupo::util::RandomGenerator& zufall_;
};

// For ordNrArt "O": the builder's Ordnungsbegriff becomes the block's StNr and the result's
// Ordnungsbegriff; INTERNER_FEHLER when it does not have 13 characters.
class AnreichernOrdnungsbegriff : public IErklProcessingStep {
public:
    explicit AnreichernOrdnungsbegriff(std::shared_ptr<IOrdnungsbegriff> builder);
    static std::shared_ptr<AnreichernOrdnungsbegriff> create(std::shared_ptr<IOrdnungsbegriff> builder);
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::shared_ptr<IOrdnungsbegriff> builder_;
};

// Telenummer and Rueckuebermittlung data into the fields 0100070 to 0100076 (indices 1, 1).
class AnreichernESt1A : public IErklProcessingStep {
public:
    // The meta model is not owned.
    explicit AnreichernESt1A(const tarvikrules_27_0::IMetaDatenartVZApp& meta);
    static std::shared_ptr<AnreichernESt1A> create(const tarvikrules_27_0::IMetaDatenartVZApp& meta);
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    const tarvikrules_27_0::IMetaDatenartVZApp& meta_;
};

// The case's recipient from the first block: the federal state's recipient text for a tax-office
// recipient (kind "F"), else the recipient itself; the kind becomes "L".
class AnreichernEmpfaenger : public IProcessingStep {
public:
    static std::shared_ptr<AnreichernEmpfaenger> create();
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

} // namespace zupo::xal2
