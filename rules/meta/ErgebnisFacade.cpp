/*
 * Collects errors and hints in one list, in the order they arrive, and counts them by category.
 * Both add methods go through fuegeHinzu, which copies the identifiers by value and deletes the
 * originals. Callers therefore pass identifiers created with new, or null, and must not use them
 * after the call.
 */
#include "rules/meta/ErgebnisFacade.h"

#include <algorithm>
#include <memory>

namespace tarvikrules_27_0 {

IdentifierImpl kopiereIdentifier(const IIdentifier* feld)
{
    return feld ? IdentifierImpl(feld->getName(), feld->getIndizes(), feld->getUsb()) : IdentifierImpl();
}

void ErgebnisFacade::addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                                const std::string& text, std::int32_t kategorie)
{
    fuegeHinzu(1, regel, id, feld, feld2, text, kategorie);
}

void ErgebnisFacade::addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                               const std::string& text, std::int32_t kategorie)
{
    fuegeHinzu(0, regel, id, feld, feld2, text, kategorie);
}

std::int32_t ErgebnisFacade::getAnzahl(std::int32_t kategorie)
{
    // Goes through the virtual getAnzahlFuer, so an override there changes this count as well.
    return getAnzahlFuer(std::string(), kategorie);
}

std::int32_t ErgebnisFacade::getAnzahlFuer(const std::string&, std::int32_t kategorie)
{
    // Counts afresh on each call and does not look at art, so one error and one hint of category 2
    // give 2.
    return static_cast<std::int32_t>(
        std::count_if(eintraege_.begin(), eintraege_.end(),
                      [kategorie](const ErgebnisFacadeEintrag& e) { return e.kategorie == kategorie; }));
}

void ErgebnisFacade::fuegeHinzu(std::int32_t art, const std::string& regel, const std::string& id, IIdentifier* feld,
                                IIdentifier* feld2, const std::string& text, std::int32_t kategorie)
{
    // Take ownership first so that neither identifier leaks when copying fails; the same pointer
    // handed in twice is deleted once.
    std::unique_ptr<IIdentifier> erster(feld);
    // With feld2 equal to feld this owner stays empty, yet feld2 can still be read below because
    // erster holds the object until the function returns.
    std::unique_ptr<IIdentifier> zweiter(feld2 != feld ? feld2 : nullptr);
    // The entry holds its own copies, which is why it remains usable after both owners delete the
    // originals on return.
    eintraege_.push_back(
        ErgebnisFacadeEintrag{id, art, regel, text, kopiereIdentifier(feld), kopiereIdentifier(feld2), kategorie});
}

} // namespace tarvikrules_27_0
