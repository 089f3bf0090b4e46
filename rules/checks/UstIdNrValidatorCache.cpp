#include "rules/checks/UstIdNrValidatorCache.h"

#include "rules/checks/UstIdNrLaenderValidatoren.h"

#include <utility>

namespace tarvikrules_27_0 {

namespace {

template <class Validator>
std::unique_ptr<IUstIdNrValidator> erzeuge()
{
    return std::make_unique<Validator>();
}

struct Eintrag {
    const char* code;
    std::unique_ptr<IUstIdNrValidator> (*erzeuge)();
};

// Compared in this order; the first equal code wins.
const Eintrag VALIDATOREN[] = {
    {"AT", &erzeuge<AustriaValidator>},     {"BE", &erzeuge<BelgienValidator>},
    {"GB", &erzeuge<BritannienValidator>},  {"BG", &erzeuge<BulgarienValidator>},
    {"DK", &erzeuge<DaenemarkValidator>},   {"DE", &erzeuge<DeutschlandValidator>},
    {"EE", &erzeuge<EstlandValidator>},     {"FI", &erzeuge<FinnlandValidator>},
    {"FR", &erzeuge<FrankreichValidator>},  {"EL", &erzeuge<GriechenlandValidator>},
    {"IE", &erzeuge<IrlandValidator>},      {"IT", &erzeuge<ItalienValidator>},
    {"LV", &erzeuge<LettlandValidator>},    {"LT", &erzeuge<LitauenValidator>},
    {"LU", &erzeuge<LuxemburgValidator>},   {"MT", &erzeuge<MaltaValidator>},
    {"NL", &erzeuge<NiederlandeValidator>}, {"PL", &erzeuge<PolenValidator>},
    {"PT", &erzeuge<PortugalValidator>},    {"RO", &erzeuge<RumaenienValidator>},
    {"SE", &erzeuge<SchwedenValidator>},    {"SK", &erzeuge<SlowakeiValidator>},
    {"SI", &erzeuge<SlowenienValidator>},   {"ES", &erzeuge<SpanienValidator>},
    {"CZ", &erzeuge<TschechienValidator>},  {"HU", &erzeuge<UngarnValidator>},
    {"CY", &erzeuge<ZypernValidator>},      {"HR", &erzeuge<KroatienValidator>},
};

} // namespace

UstIdNrValidatorCache& UstIdNrValidatorCache::getInstanz()
{
    static UstIdNrValidatorCache instanz;
    return instanz;
}

IUstIdNrValidator* UstIdNrValidatorCache::getUstIdNrValidator(std::string code)
{
    const auto gefunden = validatoren_.find(code);
    if (gefunden != validatoren_.end())
        return gefunden->second.get();

    // Owned here until the map has taken it, so a failing insert leaks nothing.
    std::unique_ptr<IUstIdNrValidator> validator = erzeugeUstIdNrValidator(code);
    if (!validator)
        return nullptr;
    IUstIdNrValidator* const zeiger = validator.get();
    return fuegeEin(code, std::move(validator)) ? zeiger : nullptr;
}

std::unique_ptr<IUstIdNrValidator> UstIdNrValidatorCache::erzeugeUstIdNrValidator(std::string code)
{
    for (const Eintrag& eintrag : VALIDATOREN)
        if (code == eintrag.code)
            return eintrag.erzeuge();
    return nullptr;
}

bool UstIdNrValidatorCache::fuegeEin(const std::string& code, std::unique_ptr<IUstIdNrValidator> validator)
{
    if (!validator)
        return false;
    return validatoren_.try_emplace(code, std::move(validator)).second;
}

} // namespace tarvikrules_27_0
