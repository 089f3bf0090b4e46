#pragma once

#include "rules/checks/IUstIdNrValidator.h"
#include "rules/checks/UstIdNrValidatorBase.h"

#include <string>

namespace tarvikrules_27_0 {

// The validators of the 28 member states: stateless, one class per country code. The code is
// written here only; the factory (UstIdNrValidatorCache) reads it as Klasse::CODE.
#define TARVIK_USTIDNR_VALIDATOR(Klasse, Code)                                                                         \
    class Klasse final : public IUstIdNrValidator, public UstIdNrValidatorBase {                                       \
    public:                                                                                                            \
        static constexpr char CODE[] = Code;                                                                           \
        bool istGueltig(const std::string& nummer) const override;                                                     \
        std::string getLaenderkennzeichen() const override { return CODE; }                                            \
    };

// One form per state.
TARVIK_USTIDNR_VALIDATOR(AustriaValidator, "AT")
TARVIK_USTIDNR_VALIDATOR(BelgienValidator, "BE")
TARVIK_USTIDNR_VALIDATOR(DaenemarkValidator, "DK")
TARVIK_USTIDNR_VALIDATOR(DeutschlandValidator, "DE")
TARVIK_USTIDNR_VALIDATOR(EstlandValidator, "EE")
TARVIK_USTIDNR_VALIDATOR(FinnlandValidator, "FI")
TARVIK_USTIDNR_VALIDATOR(GriechenlandValidator, "EL")
TARVIK_USTIDNR_VALIDATOR(ItalienValidator, "IT")
TARVIK_USTIDNR_VALIDATOR(LuxemburgValidator, "LU")
TARVIK_USTIDNR_VALIDATOR(MaltaValidator, "MT")
TARVIK_USTIDNR_VALIDATOR(NiederlandeValidator, "NL")
TARVIK_USTIDNR_VALIDATOR(PolenValidator, "PL")
TARVIK_USTIDNR_VALIDATOR(PortugalValidator, "PT")
TARVIK_USTIDNR_VALIDATOR(RumaenienValidator, "RO")
TARVIK_USTIDNR_VALIDATOR(SchwedenValidator, "SE")
TARVIK_USTIDNR_VALIDATOR(SlowakeiValidator, "SK")
TARVIK_USTIDNR_VALIDATOR(SlowenienValidator, "SI")
TARVIK_USTIDNR_VALIDATOR(UngarnValidator, "HU")
TARVIK_USTIDNR_VALIDATOR(ZypernValidator, "CY")
TARVIK_USTIDNR_VALIDATOR(KroatienValidator, "HR")

// Several forms with letters.
TARVIK_USTIDNR_VALIDATOR(BritannienValidator, "GB")
TARVIK_USTIDNR_VALIDATOR(FrankreichValidator, "FR")
TARVIK_USTIDNR_VALIDATOR(IrlandValidator, "IE")
TARVIK_USTIDNR_VALIDATOR(SpanienValidator, "ES")

// Forms recognised by a birth date inside the number.
TARVIK_USTIDNR_VALIDATOR(BulgarienValidator, "BG")
TARVIK_USTIDNR_VALIDATOR(TschechienValidator, "CZ")
TARVIK_USTIDNR_VALIDATOR(LettlandValidator, "LV")
TARVIK_USTIDNR_VALIDATOR(LitauenValidator, "LT")

#undef TARVIK_USTIDNR_VALIDATOR

} // namespace tarvikrules_27_0
