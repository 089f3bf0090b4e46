#pragma once

// Structural checks run on every data block before the plausibility rules.

#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/steps/ProcessingSteps.h"

#include <memory>
#include <string>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
} // namespace tarvikrules_27_0

namespace zupo::xal2 {

// The field of the identifier (the chain gives "3000013") is filled exactly when the case is not
// signed: 10441 for a value in an unsigned case, 10442 for none in a signed case.
class CheckAuthentification : public INutzdatenProcessingStep {
public:
    explicit CheckAuthentification(const XALIdentifier& feld);
    static std::shared_ptr<CheckAuthentification> create(const XALIdentifier& feld);
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    XALIdentifier feld_;
};

// One entry "keinUsbAngegeben" per field that the reader recorded with an unusable Untersachbereich.
class CheckNotParsableUntersachbereiche : public INutzdatenProcessingStep {
public:
    static std::shared_ptr<CheckNotParsableUntersachbereiche> create();
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// The recipient of the Nutzdaten header: 10422 when empty or of kind "L", 10010 when a tax number
// does not begin with it, UNGUELTIGER_EMPFAENGER when a tax-office recipient is no known tax-office
// number.
class CheckErklEmpfaenger : public IErklProcessingStep {
public:
    static std::shared_ptr<CheckErklEmpfaenger> create();
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// FELD_EINGEFUEGT when a field's metadata carry the Eingefuegt-Kennzeichen "J" or "P" (the block was
// processed before); every such field is logged.
class CheckEingefuegtKennzeichen : public INutzdatenProcessingStep {
public:
    // The meta model is not owned.
    explicit CheckEingefuegtKennzeichen(const tarvikrules_27_0::IMetaDatenartVZApp& meta);
    static std::shared_ptr<CheckEingefuegtKennzeichen> create(const tarvikrules_27_0::IMetaDatenartVZApp& meta);
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    const tarvikrules_27_0::IMetaDatenartVZApp& meta_;
};

} // namespace zupo::xal2
