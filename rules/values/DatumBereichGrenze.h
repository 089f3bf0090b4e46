#pragma once

#include <string>

namespace tarvikrules_27_0 {

// One end of a date range: the start (index 0) or the end (index 1). Two ends are compared by index.
class DatumBereichGrenze {
public:
    static const DatumBereichGrenze Anfang;
    static const DatumBereichGrenze Ende;

    constexpr int getIndex() const { return index_; }

    // The month that completes a date at this end: "01" for the start, "12" for the end.
    std::string getStandardMonat() const { return index_ == 0 ? "01" : "12"; }

    constexpr bool operator==(const DatumBereichGrenze& andere) const { return index_ == andere.index_; }
    constexpr bool operator!=(const DatumBereichGrenze& andere) const { return index_ != andere.index_; }

private:
    constexpr explicit DatumBereichGrenze(int index) : index_(index) {}

    int index_;
};

inline constexpr DatumBereichGrenze DatumBereichGrenze::Anfang{0};
inline constexpr DatumBereichGrenze DatumBereichGrenze::Ende{1};

// The start when anfang is true, else the end.
inline DatumBereichGrenze getDatumBereichGrenze(bool anfang)
{
    return anfang ? DatumBereichGrenze::Anfang : DatumBereichGrenze::Ende;
}

} // namespace tarvikrules_27_0
