#pragma once

#include "rules/values/IndexVektor.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Ranges with more combinations iterate only index prefixes that occur in the data.
const int MAX_KOMBINATIONEN = 100;

// The index prefixes (USB first, then the first indices) of all registered
// field occurrences: set k holds the prefixes of length k + 1.
class PraefixFilter {
public:
    // Registers every prefix of length 1 to n of the vector (USB, indices...).
    void fuegeHinzu(const std::vector<int>& usbUndIndizes);
    // Some registered occurrence begins with exactly this prefix.
    bool erlaubt(const std::vector<int>& praefix) const;
    const std::vector<std::set<std::vector<int>>>& getMengen() const { return mengen_; }

private:
    std::vector<std::set<std::vector<int>>> mengen_;
    // The vector registered last: its prefixes need no look-up.
    std::vector<int> letzter_;
    // The prefix being looked up, kept from call to call.
    std::vector<int> praefix_;
};

// Odometer over all combinations of an index range, last position fastest.
class IndexBereichIterator {
public:
    IndexBereichIterator(const IndexVektor& von, const IndexVektor& bis, const PraefixFilter* filter);

    bool istGueltig() const { return gueltig_; }
    // A copy of the current combination (USB first); then advances.
    std::vector<int> naechste();
    // Positions 0 to i of the current combination.
    std::vector<int> praefix(std::size_t i) const;
    bool filterErlaubt(const std::vector<int>& praefix) const;

private:
    void weiter();

    IndexVektor von_;
    IndexVektor bis_;
    std::vector<int> aktuell_;
    bool gueltig_;
    const PraefixFilter* filter_;
};

// Lower and upper bound per position; position 0 is the USB. Equal bounds fix
// a position, -2..-2 stands for no USB / no index. Positions outside the
// range throw std::runtime_error.
class IndexBereich {
public:
    // Both vectors must have the same length (std::runtime_error otherwise).
    IndexBereich(const std::vector<int>& von, const std::vector<int>& bis);
    IndexBereich(const std::vector<int>& von, const std::vector<int>& bis, const PraefixFilter* filter);

    // One specification per position: "-2" at position 0, a number or "a-b".
    static std::unique_ptr<IndexBereich> ausAngaben(const std::vector<std::string>& angaben);
    // As ausAngaben; "e" takes the reference index at the same position (USB
    // first) and "-2" is allowed at every position.
    static std::unique_ptr<IndexBereich> ausAngabenMitBezug(const std::vector<std::string>& angaben,
                                                            const std::vector<int>& bezugsIndizes);

    std::size_t anzahlDimensionen() const { return von_.size(); }
    // Every position fixed (the bounds are equal): one combination.
    bool istFest() const { return von_ == bis_; }
    // Product of (bis - von + 1); 1 without positions. A reversed position
    // gives a negative factor. Saturates at the 64-bit limits.
    std::int64_t anzahlKombinationen() const;
    // More than MAX_KOMBINATIONEN combinations over the non-empty positions.
    bool istZuGross() const;

    const std::vector<int>& getVon() const { return von_.vektor(); }
    const std::vector<int>& getBis() const { return bis_.vektor(); }
    int getErstesVon() const;
    int getErstesBis() const;
    void setVon(std::size_t position, int wert);
    void setBis(std::size_t position, int wert);

    // Lowers the upper bound of a real range (von below bis) to max(grenze, von);
    // true when done.
    bool begrenzeObergrenze(std::size_t position, int grenze);
    // 0: nothing, true. Outside [von, bis]: nothing, false. Else fixes the position.
    bool fixiereAufIndex(std::size_t position, int wert);
    // Fixes position i + 1 to every non-zero indizes[i]; false at the first
    // value outside its bounds (earlier positions stay fixed).
    bool fixiereAufIndizes(const std::vector<int>& indizes);

    void setzeFilterBeiVielenKombinationen(const PraefixFilter* neuerFilter);
    const PraefixFilter* getFilter() const { return filter_; }

    // Without positions the iterator yields no combination.
    IndexBereichIterator begin() const;

private:
    void pruefePosition(std::size_t position) const;

    // The bounds as shared vectors of the index stock: a range is copied without allocating, and a
    // changed bound is one look-up in the stock.
    IndexVektor von_;
    IndexVektor bis_;
    const PraefixFilter* filter_;
};

} // namespace tarvikrules_27_0
