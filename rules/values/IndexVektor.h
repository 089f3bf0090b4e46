#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tarvikrules_27_0 {

// An unchangeable vector of indices, as identifiers hold them. The vectors that declarations use come from
// one process-wide stock of shared vectors: an IndexVektor copies them as a pointer and compares two of
// them for equality by the pointer. The stock has a fixed bound; beyond it an IndexVektor holds a vector
// of its own, which is equal to the shared one of the same content.
class IndexVektor {
public:
    // Not noexcept: the first vector of a process creates the stock, which may find no memory.
    IndexVektor() : vektor_(&leer()), eigen_(false) {}
    explicit IndexVektor(const std::vector<int>& indizes) : IndexVektor(indizes.data(), indizes.size()) {}
    IndexVektor(std::initializer_list<int> indizes) : IndexVektor(indizes.begin(), indizes.size()) {}
    IndexVektor(const int* indizes, std::size_t anzahl);
    IndexVektor(const IndexVektor& other) : vektor_(other.vektor_), eigen_(other.eigen_)
    {
        if (eigen_)
            vektor_ = new std::vector<int>(*other.vektor_);
    }
    IndexVektor(IndexVektor&& other) noexcept : vektor_(other.vektor_), eigen_(other.eigen_)
    {
        if (eigen_) {
            other.vektor_ = &leer();
            other.eigen_ = false;
        }
    }
    IndexVektor& operator=(const IndexVektor& other);
    IndexVektor& operator=(IndexVektor&& other) noexcept;
    ~IndexVektor()
    {
        if (eigen_)
            delete vektor_;
    }

    const std::vector<int>& vektor() const noexcept { return *vektor_; }
    std::size_t size() const noexcept { return vektor_->size(); }
    bool empty() const noexcept { return vektor_->empty(); }
    int operator[](std::size_t position) const noexcept { return (*vektor_)[position]; }

    bool operator==(const IndexVektor& other) const noexcept
    {
        // Two shared vectors are one only when their contents are.
        return vektor_ == other.vektor_ || ((eigen_ || other.eigen_) && *vektor_ == *other.vektor_);
    }
    bool operator!=(const IndexVektor& other) const noexcept { return !(*this == other); }
    // Position by position; a proper prefix sorts first.
    bool operator<(const IndexVektor& other) const noexcept
    {
        return vektor_ != other.vektor_ && *vektor_ < *other.vektor_;
    }

private:
    static const std::vector<int>& leer();

    const std::vector<int>* vektor_;
    bool eigen_;
};

} // namespace tarvikrules_27_0
