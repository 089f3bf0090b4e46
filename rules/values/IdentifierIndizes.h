#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tarvikrules_27_0 {

// The index vector of an identifier. The vectors that declarations use come from one process-wide stock
// of shared, unchangeable vectors: an identifier copies them as a pointer and compares two of them for
// equality by the pointer. The stock has a fixed bound; beyond it, and for an empty stock slot, an
// identifier holds a vector of its own, which is equal to the shared one of the same content.
class IdentifierIndizes {
public:
    IdentifierIndizes() noexcept : vektor_(&leer()), eigen_(false) {}
    explicit IdentifierIndizes(const std::vector<int>& indizes) : IdentifierIndizes(indizes.data(), indizes.size()) {}
    IdentifierIndizes(std::initializer_list<int> indizes) : IdentifierIndizes(indizes.begin(), indizes.size()) {}
    IdentifierIndizes(const int* indizes, std::size_t anzahl);
    IdentifierIndizes(const IdentifierIndizes& other) : vektor_(other.vektor_), eigen_(other.eigen_)
    {
        if (eigen_)
            vektor_ = new std::vector<int>(*other.vektor_);
    }
    IdentifierIndizes(IdentifierIndizes&& other) noexcept : vektor_(other.vektor_), eigen_(other.eigen_)
    {
        if (eigen_) {
            other.vektor_ = &leer();
            other.eigen_ = false;
        }
    }
    IdentifierIndizes& operator=(const IdentifierIndizes& other);
    IdentifierIndizes& operator=(IdentifierIndizes&& other) noexcept;
    ~IdentifierIndizes()
    {
        if (eigen_)
            delete vektor_;
    }

    const std::vector<int>& vektor() const noexcept { return *vektor_; }
    std::size_t size() const noexcept { return vektor_->size(); }
    bool empty() const noexcept { return vektor_->empty(); }
    int operator[](std::size_t position) const noexcept { return (*vektor_)[position]; }

    bool operator==(const IdentifierIndizes& other) const noexcept
    {
        // Two shared vectors are one only when their contents are.
        return vektor_ == other.vektor_ || ((eigen_ || other.eigen_) && *vektor_ == *other.vektor_);
    }
    bool operator!=(const IdentifierIndizes& other) const noexcept { return !(*this == other); }
    // Position by position; a proper prefix sorts first.
    bool operator<(const IdentifierIndizes& other) const noexcept
    {
        return vektor_ != other.vektor_ && *vektor_ < *other.vektor_;
    }

private:
    static const std::vector<int>& leer() noexcept;

    const std::vector<int>* vektor_;
    bool eigen_;
};

} // namespace tarvikrules_27_0
