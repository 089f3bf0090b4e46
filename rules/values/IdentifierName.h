#pragma once

#include "rules/values/NamensTabelle.h"

#include <string>

namespace tarvikrules_27_0 {

// The name of an identifier: an entry of the name table when its text is one (copied as a pointer,
// ordered by the entry's place), else a text of its own. Two names order as their texts, byte by byte.
class IdentifierName {
public:
    // Not noexcept: the first name of a process creates the name table, which may find no memory.
    IdentifierName() : eintrag_(&NamensTabelle::leer()), eigen_(false) {}
    explicit IdentifierName(const std::string& text);
    explicit IdentifierName(const NamensTabelle::Eintrag& eintrag) noexcept : eintrag_(&eintrag), eigen_(false) {}
    IdentifierName(const IdentifierName& other) : eintrag_(other.eintrag_), eigen_(other.eigen_)
    {
        if (eigen_)
            eintrag_ = kopiere(*other.eintrag_);
    }
    IdentifierName(IdentifierName&& other) noexcept : eintrag_(other.eintrag_), eigen_(other.eigen_)
    {
        if (eigen_)
            other.verlasse();
    }
    IdentifierName& operator=(const IdentifierName& other);
    IdentifierName& operator=(IdentifierName&& other) noexcept;
    ~IdentifierName()
    {
        if (eigen_)
            gibFrei();
    }

    const std::string& text() const noexcept { return eintrag_->text; }
    // The table entry, null for a text of its own.
    const NamensTabelle::Eintrag* getEintrag() const noexcept { return eigen_ ? nullptr : eintrag_; }

    // < 0, 0 or > 0 as this name sorts before, with or after the other.
    int vergleiche(const IdentifierName& other) const noexcept
    {
        if (eintrag_ == other.eintrag_)
            return 0;
        return vergleiche(other.getEintrag(), other.text());
    }
    // The same against a name given as its table entry (null for none) and its text.
    int vergleiche(const NamensTabelle::Eintrag* eintrag, const std::string& text) const noexcept
    {
        if (!eigen_ && eintrag != nullptr)
            return eintrag_ == eintrag ? 0 : eintrag_->rang < eintrag->rang ? -1 : 1;
        return this->text().compare(text);
    }
    bool operator==(const IdentifierName& other) const noexcept
    {
        // Two entries of the table never have the same text.
        return eintrag_ == other.eintrag_ || ((eigen_ || other.eigen_) && text() == other.text());
    }
    bool operator!=(const IdentifierName& other) const noexcept { return !(*this == other); }
    bool operator<(const IdentifierName& other) const noexcept { return vergleiche(other) < 0; }

private:
    static const NamensTabelle::Eintrag* kopiere(const NamensTabelle::Eintrag& eigen);
    // A name whose own text went to another one stands for the empty name.
    void verlasse() noexcept;
    void gibFrei() noexcept;

    // The table entry, or an entry made for this name alone when eigen_ is set.
    const NamensTabelle::Eintrag* eintrag_;
    bool eigen_;
};

} // namespace tarvikrules_27_0
