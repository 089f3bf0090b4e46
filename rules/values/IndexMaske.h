#pragma once

#include <cstddef>
#include <vector>

namespace tarvikrules_27_0 {

// Which index positions of a field reference a partial check iterates: flag i (below
// the last) for position i, the last flag for the last position (the row).
// An empty mask (a whole run) iterates every position.
class IndexMaske {
public:
    IndexMaske() = default;
    explicit IndexMaske(const std::vector<bool>& flags) : flags(flags) {}

    bool istLeer() const { return flags.empty(); }
    const std::vector<bool>& getFlags() const { return flags; }
    void setFlag(std::size_t position, bool wert) { flags.at(position) = wert; }

    bool istIndexIteriert(std::size_t position) const
    {
        return flags.empty() || position + 1 >= flags.size() || flags[position];
    }
    bool istLetzterIndexIteriert() const { return flags.empty() || flags.back(); }

    bool operator==(const IndexMaske& other) const { return flags == other.flags; }
    bool operator!=(const IndexMaske& other) const { return flags != other.flags; }

private:
    std::vector<bool> flags;
};

} // namespace tarvikrules_27_0
