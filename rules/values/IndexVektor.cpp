#include "rules/values/IndexVektor.h"

#include <cstdint>
#include <utility>

namespace tarvikrules_27_0 {

namespace {

// The stock: an open-addressing table of shared vectors, filled up to half its slots and never emptied.
class Vorrat {
public:
    static constexpr std::size_t PLAETZE = 1 << 14;
    static constexpr std::size_t HOECHSTENS = PLAETZE / 2;

    Vorrat() : plaetze_(PLAETZE, nullptr), leer_(finde(nullptr, 0)) {}
    Vorrat(const Vorrat&) = delete;
    Vorrat& operator=(const Vorrat&) = delete;
    ~Vorrat()
    {
        for (const std::vector<int>* vektor : plaetze_)
            delete vektor;
    }

    const std::vector<int>& leer() const { return *leer_; }

    // The shared vector of the content; null when the stock is full and does not hold it.
    const std::vector<int>* finde(const int* indizes, std::size_t anzahl)
    {
        // Identifiers of one field follow each other: the vector found last is tried first.
        if (letzter_ != nullptr && gleich(*letzter_, indizes, anzahl))
            return letzter_;
        std::size_t platz = streuwert(indizes, anzahl) & (PLAETZE - 1);
        for (;; platz = (platz + 1) & (PLAETZE - 1)) {
            const std::vector<int>* vektor = plaetze_[platz];
            if (vektor == nullptr)
                break;
            if (gleich(*vektor, indizes, anzahl))
                return letzter_ = vektor;
        }
        if (anzahl_ == HOECHSTENS)
            return nullptr;
        plaetze_[platz] = new std::vector<int>(indizes, indizes + anzahl);
        ++anzahl_;
        return letzter_ = plaetze_[platz];
    }

private:
    static bool gleich(const std::vector<int>& vektor, const int* indizes, std::size_t anzahl)
    {
        if (vektor.size() != anzahl)
            return false;
        for (std::size_t i = 0; i < anzahl; ++i)
            if (vektor[i] != indizes[i])
                return false;
        return true;
    }

    static std::size_t streuwert(const int* indizes, std::size_t anzahl)
    {
        std::uint64_t wert = 0x9E3779B97F4A7C15ull ^ anzahl;
        for (std::size_t i = 0; i < anzahl; ++i)
            wert = (wert ^ static_cast<std::uint32_t>(indizes[i])) * 0x100000001B3ull;
        return static_cast<std::size_t>(wert ^ (wert >> 29));
    }

    std::vector<const std::vector<int>*> plaetze_;
    std::size_t anzahl_ = 0;
    const std::vector<int>* letzter_ = nullptr;
    const std::vector<int>* leer_;
};

Vorrat& vorrat()
{
    // Goes with the library, so that unloading the plug-in frees it. Identifiers in static objects that
    // outlive it never read it when they go: an IndexVektor frees only a vector of its own.
    static Vorrat instanz;
    return instanz;
}

} // namespace

const std::vector<int>& IndexVektor::leer()
{
    return vorrat().leer();
}

IndexVektor::IndexVektor(const int* indizes, std::size_t anzahl)
    : vektor_(vorrat().finde(indizes, anzahl)), eigen_(false)
{
    if (vektor_ == nullptr) {
        vektor_ = new std::vector<int>(indizes, indizes + anzahl);
        eigen_ = true;
    }
}

IndexVektor& IndexVektor::operator=(const IndexVektor& other)
{
    if (this != &other) {
        IndexVektor kopie(other);
        *this = std::move(kopie);
    }
    return *this;
}

IndexVektor& IndexVektor::operator=(IndexVektor&& other) noexcept
{
    if (this != &other) {
        if (eigen_)
            delete vektor_;
        vektor_ = other.vektor_;
        eigen_ = other.eigen_;
        if (eigen_) {
            other.vektor_ = &leer();
            other.eigen_ = false;
        }
    }
    return *this;
}

} // namespace tarvikrules_27_0
