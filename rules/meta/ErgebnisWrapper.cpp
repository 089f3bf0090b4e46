/*
 * Records each error or hint in a list of its own and then passes the call on unchanged to another
 * sink, which also answers the counts. The wrapped sink must not be null, since it is called
 * without a check.
 */
#include "rules/meta/ErgebnisWrapper.h"

#include "rules/meta/ErgebnisFacade.h"

#include <memory>

namespace tarvikrules_27_0 {

ErgebnisWrapper::ErgebnisWrapper(IErgebnis* ergebnis) : ergebnis_(ergebnis)
{
}

void ErgebnisWrapper::addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                                 const std::string& text, std::int32_t kategorie)
{
    // Recording comes first because the wrapped sink may delete the identifiers, as ErgebnisFacade
    // does. The flag is 0 for a hint, the reverse of art in ErgebnisFacadeEintrag.
    zeichneAuf(0, regel, id, feld, feld2, text, kategorie);
    ergebnis_->addHinweis(regel, id, feld, feld2, text, kategorie);
}

void ErgebnisWrapper::addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                                const std::string& text, std::int32_t kategorie)
{
    zeichneAuf(1, regel, id, feld, feld2, text, kategorie);
    ergebnis_->addFehler(regel, id, feld, feld2, text, kategorie);
}

std::int32_t ErgebnisWrapper::getAnzahl(std::int32_t kategorie)
{
    return ergebnis_->getAnzahl(kategorie);
}

void ErgebnisWrapper::zeichneAuf(std::int32_t istFehler, const std::string& regel, const std::string& id,
                                 IIdentifier* feld, IIdentifier* feld2, const std::string& text, std::int32_t kategorie)
{
    try {
        // Only feld is copied into the record; feld2 just travels on to the wrapped sink. On
        // success both pointers stay untouched for that call.
        eintraege_.push_back(ErgebnisEintrag{regel, id, kopiereIdentifier(feld), text, kategorie, istFehler});
    } catch (...) {
        // The identifiers were handed over to this sink; they must not leak when recording fails.
        std::unique_ptr<IIdentifier> erster(feld);
        std::unique_ptr<IIdentifier> zweiter(feld2 != feld ? feld2 : nullptr);
        // Rethrowing skips the forwarding call, so the deleted identifiers never reach the wrapped
        // sink.
        throw;
    }
}

} // namespace tarvikrules_27_0
