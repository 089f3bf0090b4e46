/*
 * Filters and counts findings on their way to the wrapped sink. Both add methods ask nimmAn first
 * and forward only when it agrees. A refusal has already released the identifiers, while an
 * acceptance has already been counted. The count therefore covers this wrapper alone, whereas
 * getAnzahl reports what the sink knows.
 */
#include "rules/meta/NopaErgebnisImpl.h"

#include "rules/values/IIdentifier.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

NopaErgebnisImpl::NopaErgebnisImpl(IErgebnis* ergebnis) : ergebnis_(ergebnis)
{
    if (ergebnis_ == nullptr)
        throw std::runtime_error("NopaErgebnisImpl braucht ein Ergebnis.");
}

NopaErgebnisImpl::~NopaErgebnisImpl() = default;

bool NopaErgebnisImpl::nimmAn(const std::string& id, IIdentifier* feld, IIdentifier* feld2, std::int32_t kategorie)
{
    // Only the id decides: an error with this id is dropped just as a notice is, and neither is
    // counted.
    if (id == "testIDNummer") {
        // The identifiers belong to the receiver: a dropped entry releases them, the same pointer
        // handed in twice once.
        delete feld;
        if (feld2 != feld)
            delete feld2;
        return false;
    }
    // A category met for the first time starts at 0. The count rises before the sink is called, so
    // it stays raised even if the sink throws.
    ++weitergereicht_[kategorie];
    return true;
}

void NopaErgebnisImpl::addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld,
                                  IIdentifier* feld2, const std::string& text, std::int32_t kategorie)
{
    // After a refusal feld and feld2 may already be deleted and must not be used again.
    if (nimmAn(id, feld, feld2, kategorie))
        ergebnis_->addHinweis(regel, id, feld, feld2, text, kategorie);
}

void NopaErgebnisImpl::addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                                 const std::string& text, std::int32_t kategorie)
{
    if (nimmAn(id, feld, feld2, kategorie))
        ergebnis_->addFehler(regel, id, feld, feld2, text, kategorie);
}

std::int32_t NopaErgebnisImpl::getAnzahl(std::int32_t kategorie)
{
    return ergebnis_->getAnzahl(kategorie);
}

std::int32_t NopaErgebnisImpl::getAnzahlWeitergereicht(std::int32_t kategorie) const
{
    // A lookup with find adds no entry for a category that was never forwarded; its count is 0.
    const auto it = weitergereicht_.find(kategorie);
    return it == weitergereicht_.end() ? 0 : it->second;
}

} // namespace tarvikrules_27_0
