/*
 * Finds the validator for a country code, building it from a fixed table on the first request and
 * answering later requests from a map. A lookup tries the map, then the table, then stores the new
 * object through fuegeEin. Callers receive plain pointers into the map, which stay valid as long
 * as the cache lives because no entry is removed or replaced.
 */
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

// Pairs a code with a function pointer, so the table itself holds no validators and one is built
// only on demand.
struct Eintrag {
    const char* code;
    std::unique_ptr<IUstIdNrValidator> (*erzeuge)();
};

template <class Validator>
constexpr Eintrag eintrag()
{
    // Code and factory come from the same type, so a table row cannot pair one state's code with
    // another's class.
    return {Validator::CODE, &erzeuge<Validator>};
}

// Compared in this order; the first equal code wins.
const Eintrag VALIDATOREN[] = {
    eintrag<AustriaValidator>(),      eintrag<BelgienValidator>(),     eintrag<BritannienValidator>(),
    eintrag<BulgarienValidator>(),    eintrag<DaenemarkValidator>(),   eintrag<DeutschlandValidator>(),
    eintrag<EstlandValidator>(),      eintrag<FinnlandValidator>(),    eintrag<FrankreichValidator>(),
    eintrag<GriechenlandValidator>(), eintrag<IrlandValidator>(),      eintrag<ItalienValidator>(),
    eintrag<LettlandValidator>(),     eintrag<LitauenValidator>(),     eintrag<LuxemburgValidator>(),
    eintrag<MaltaValidator>(),        eintrag<NiederlandeValidator>(), eintrag<PolenValidator>(),
    eintrag<PortugalValidator>(),     eintrag<RumaenienValidator>(),   eintrag<SchwedenValidator>(),
    eintrag<SlowakeiValidator>(),     eintrag<SlowenienValidator>(),   eintrag<SpanienValidator>(),
    eintrag<TschechienValidator>(),   eintrag<UngarnValidator>(),      eintrag<ZypernValidator>(),
    eintrag<KroatienValidator>(),
};

} // namespace

UstIdNrValidatorCache& UstIdNrValidatorCache::getInstanz()
{
    // Built on the first call; every later call returns the same object and therefore the same
    // stored validators.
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
    // An unknown code leaves no trace in the map, so asking again searches the table again.
    if (!validator)
        return nullptr;
    // Taken before the move, which empties validator; the object keeps its address inside the map.
    IUstIdNrValidator* const zeiger = validator.get();
    return fuegeEin(code, std::move(validator)) ? zeiger : nullptr;
}

std::unique_ptr<IUstIdNrValidator> UstIdNrValidatorCache::erzeugeUstIdNrValidator(std::string code)
{
    // The comparison is exact: "EL" finds its row, while "el" or "GR" runs through the whole table
    // and ends at null.
    for (const Eintrag& eintrag : VALIDATOREN)
        if (code == eintrag.code)
            return eintrag.erzeuge();
    return nullptr;
}

bool UstIdNrValidatorCache::fuegeEin(const std::string& code, std::unique_ptr<IUstIdNrValidator> validator)
{
    if (!validator)
        return false;
    // For a code already present, try_emplace leaves the argument unmoved; the parameter then
    // deletes the rejected validator and second is false.
    return validatoren_.try_emplace(code, std::move(validator)).second;
}

} // namespace tarvikrules_27_0
