/*
 * Decides for each name whether it borrows a table entry or owns a heap entry, recorded in eigen_.
 * Only owned entries are duplicated on copy, handed over on move and deleted.
 */
#include "rules/values/IdentifierName.h"

#include <utility>

namespace tarvikrules_27_0 {

IdentifierName::IdentifierName(const std::string& text) : eintrag_(NamensTabelle::finde(text)), eigen_(false)
{
    if (eintrag_ == nullptr) {
        eintrag_ = new NamensTabelle::Eintrag{text, 0, 0};
        eigen_ = true;
    }
}

const NamensTabelle::Eintrag* IdentifierName::kopiere(const NamensTabelle::Eintrag& eigen)
{
    return new NamensTabelle::Eintrag(eigen);
}

void IdentifierName::verlasse() noexcept
{
    eintrag_ = &NamensTabelle::leer();
    eigen_ = false;
}

IdentifierName& IdentifierName::operator=(const IdentifierName& other)
{
    if (this != &other) {
        // Copying may throw, so it comes first and leaves this name unchanged.
        IdentifierName kopie(other);
        *this = std::move(kopie);
    }
    return *this;
}

IdentifierName& IdentifierName::operator=(IdentifierName&& other) noexcept
{
    if (this != &other) {
        if (eigen_)
            gibFrei();
        eintrag_ = other.eintrag_;
        eigen_ = other.eigen_;
        // Without this, both names would delete the same owned entry.
        if (eigen_)
            other.verlasse();
    }
    return *this;
}

void IdentifierName::gibFrei() noexcept
{
    delete eintrag_;
}

} // namespace tarvikrules_27_0
