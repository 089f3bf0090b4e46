/*
 * Answers the tax-number questions of the rules runtime by asking the host's service anew on every
 * call. Plain values are passed straight through. Object answers are copied into one mutable
 * member per operation and returned by reference, so these const methods do write state, and calls
 * on one object need to be kept apart between threads.
 */
#include "comp/zupoxal2/steps/DefdatenSteuernummerImpl.h"

#include "comp/zupoxal2/data/Finanzamtsdaten.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "util/Conversion.h"

#include <memory>

namespace zupo::xal2 {

namespace iface = zupo::plugin2::iface;

const IFormatierung& DefdatenSteuernummerImpl::getFormatierung(std::int32_t bundesland) const
{
    // The holder takes over the host's object and deletes it on return, so its values have to be
    // copied out first.
    const std::unique_ptr<iface::HostFormatierung> host(service_.getFormatierung(bundesland));
    // Reset before the host's answer is looked at: a state without a format gives zeros and empty
    // texts, not the values of the state asked before.
    formatierung_ = FormatierungImpl();
    if (host) {
        formatierung_.zahlen[0] = host->getStellenMittelteil();
        formatierung_.zahlen[1] = host->getStellenFinanzamtsteil();
        formatierung_.zahlen[2] = host->getStellenZusatz();
        formatierung_.zahlen[3] = host->getStellenEndteil();
        formatierung_.texte[0] = host->getPraefix();
        formatierung_.texte[1] = host->getTrennerNachFinanzamtsteil();
        formatierung_.texte[2] = host->getTrennerNachMittelteil();
        formatierung_.texte[3] = host->getTrennerVorPruefziffer();
    }
    return formatierung_;
}

bool DefdatenSteuernummerImpl::isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const
{
    return service_.isBundesfinanzamtsnummerBekannt(finanzamtsnummer);
}

const IPruefziffernverfahrenDefinition& DefdatenSteuernummerImpl::getPruefziffernverfahren(
    std::int32_t bundesland, std::int32_t finanzamtsnummer, std::int32_t mittelteil) const
{
    const std::unique_ptr<iface::HostPruefziffernverfahren> host(
        service_.getPruefziffernverfahren(bundesland, finanzamtsnummer, mittelteil));
    // The same reset as for the format; otherwise factors of an earlier procedure would stay
    // behind when the host returns none.
    pruefziffernverfahren_ = PruefziffernverfahrenDefinitionImpl();
    if (host) {
        pruefziffernverfahren_.name = host->getName();
        pruefziffernverfahren_.faktoren = host->getFaktoren();
        pruefziffernverfahren_.summanden = host->getSummanden();
    }
    return pruefziffernverfahren_;
}

const IFinanzamtAdresse& DefdatenSteuernummerImpl::getFinanzamtAdresse(std::int32_t finanzamtsnummer) const
{
    // A new record for each call, so no text of an earlier office can show through.
    Finanzamtsdaten daten;
    // Whether the host knows the office does not matter: an unknown one leaves the texts empty.
    service_.getFinanzamtsdaten(zupo::util::toString(finanzamtsnummer), daten, 0);
    adresse_.texte[0] = daten.getText3();
    adresse_.texte[1] = daten.getText4();
    adresse_.texte[2] = daten.getText5();
    adresse_.texte[3] = daten.getNameZeile1();
    return adresse_;
}

std::string DefdatenSteuernummerImpl::lookupByNummer(std::int32_t nummer) const
{
    return service_.getLandEmpfaenger(nummer);
}

const IDefdatenSteuernummer::Negativmuster& DefdatenSteuernummerImpl::getNegativmuster(std::int32_t bundesland) const
{
    const iface::FinanzamtsdatenService::Negativmuster paare = service_.getNegativmuster(bundesland);
    // Built aside and swapped in at the end: if copying a text throws, the previous list is still
    // whole. The swap ends the life of the old elements on return, so iterators from an earlier
    // call must not be kept.
    Negativmuster muster;
    muster.reserve(paare.size());
    for (const auto& paar : paare)
        muster.push_back(paar.first);
    negativmuster_.swap(muster);
    return negativmuster_;
}

bool DefdatenSteuernummerImpl::isLaenderkuerzelBekannt(const std::string& laenderkuerzel) const
{
    return service_.isLaenderkuerzelBekannt(laenderkuerzel);
}

} // namespace zupo::xal2
