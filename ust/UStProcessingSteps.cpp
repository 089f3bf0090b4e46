/*
 * Assembles the fixed chain that a VAT declaration passes through and runs it. The constructor
 * nests three levels: job steps, a block chain wrapped in LoopNutzdaten, and declaration steps
 * wrapped in adapters inside the block chain. Within the block chain the checks are added first,
 * then the rule validation, then the enrichments.
 */
#include "ust/UStProcessingSteps.h"

#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/steps/Anreicherungen.h"
#include "comp/zupoxal2/steps/BlockChecks.h"
#include "comp/zupoxal2/steps/JobChecks.h"
#include "comp/zupoxal2/steps/VorsatzChecks.h"
#include "comp/zupoxal2/steps/XalValidator.h"
#include "rules/meta/IXAValidator.h"
#include "ust/UStOrdnungsmerkmal.h"

#include <memory>
#include <stdexcept>

namespace zupo::ust {

namespace xal2 = zupo::xal2;

namespace {

tarvikrules_27_0::IXAValidator& pruefeValidator(tarvikrules_27_0::IXAValidator* validator)
{
    // Tested before the constructor takes a reference, because a null pointer must not be
    // dereferenced.
    if (validator == nullptr)
        throw std::invalid_argument("Kein Validator fuer die Verarbeitungskette vorhanden");
    return *validator;
}

} // namespace

UStProcessingSteps::UStProcessingSteps(tarvikrules_27_0::IXAValidator* validatorZeiger,
                                       zupo::util::RandomGenerator& zufall)
    : steps_("USt-Verarbeitung")
{
    tarvikrules_27_0::IXAValidator& validator = pruefeValidator(validatorZeiger);
    // Needs a validator that has a meta model, as the result is dereferenced at once;
    // UStDataProcessingService::process makes sure of that through metaModell.
    const tarvikrules_27_0::IMetaDatenartVZApp& meta = *validator.getMeta();

    steps_.add(xal2::NoSammeldatenAllowed::create());
    steps_.add(xal2::CheckNutzdatenTickets::create());
    steps_.add(xal2::CheckPrintWriteAccess::create());

    auto bloecke = xal2::NutzdatenProcessingSteps::create();
    bloecke->add(xal2::CheckAuthentification::create(xal2::XALIdentifier(xal2::lookupPfadName("3000013", meta))));
    bloecke->add(xal2::CheckVorsatz::create());
    bloecke->add(xal2::CheckNotParsableUntersachbereiche::create());

    auto vorsatzChecks = xal2::ErklProcessingSteps::create("Spezielle Vorsatz-Checks für die USt");
    vorsatzChecks->add(xal2::CheckErklEmpfaenger::create());
    // The adapter lets a chain of declaration steps stand as one step of the block chain.
    bloecke->add(xal2::ErklProcessingStepAdapter::create(vorsatzChecks));

    bloecke->add(xal2::CheckEingefuegtKennzeichen::create(meta));

    auto regeln = xal2::XalValidator::create(validator);
    regeln->addApplikationsbedingung("SteuerfallIstNeuaufnahme", xal2::CheckIstNeuaufnahme::create());
    bloecke->add(regeln);

    auto anreicherungen = xal2::ErklProcessingSteps::create("Anreicherungen für die USt");
    anreicherungen->add(xal2::AnreichernTeleNummer::create(zufall));
    // Stands after AnreichernTeleNummer because UStOrdnungsmerkmal reads the TeleNummer for its
    // key. That object keeps references to meta and zufall, so both must outlive the chain;
    // sharing the generator lets a caller control both random sources.
    anreicherungen->add(xal2::AnreichernOrdnungsbegriff::create(std::make_shared<UStOrdnungsmerkmal>(meta, zufall)));
    anreicherungen->add(xal2::AnreichernESt1A::create(meta));
    bloecke->add(xal2::ErklProcessingStepAdapter::create(anreicherungen));

    steps_.add(xal2::LoopNutzdaten::create(bloecke));
    steps_.add(xal2::AnreichernEmpfaenger::create());
}

int UStProcessingSteps::process(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang,
                                const xal2::VerarbeitungsKontext& kontext, xal2::BearbeitungsErgebnis& ergebnis)
{
    // Exceptions from a step pass through here; UStDataProcessingService::process turns them into
    // INTERNER_FEHLER.
    return steps_.process(vorgang, kontext, ergebnis);
}

int UStProcessingSteps::countSteps(const std::string& typName) const
{
    return steps_.countSteps(typName);
}

} // namespace zupo::ust
