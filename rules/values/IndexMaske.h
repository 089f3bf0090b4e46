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
    explicit IndexMaske(const std::vector<bool>& flags) : flags_(flags) {}

    bool istLeer() const { return flags_.empty(); }
    const std::vector<bool>& getFlags() const { return flags_; }
    void setFlag(std::size_t position, bool wert) { flags_.at(position) = wert; }

    bool istIndexIteriert(std::size_t position) const
    {
        return flags_.empty() || position + 1 >= flags_.size() || flags_[position];
    }
    bool istLetzterIndexIteriert() const { return flags_.empty() || flags_.back(); }

    bool operator==(const IndexMaske& other) const { return flags_ == other.flags_; }
    bool operator!=(const IndexMaske& other) const { return flags_ != other.flags_; }

private:
    std::vector<bool> flags_;
};

} // namespace tarvikrules_27_0
