#pragma once

// Walks the field map of one data block in identifier order, for the rules runtime and for the
// host print library. It owns nothing and must not outlive the block.

#include "comp/zupoxal2/data/XALIdentifier.h"
#include "platform/plugin2/IPrintDatenIterator.h"
#include "rules/values/IDaten.h"

#include <string>

namespace zupo::xal2 {

class XALDatenIterator : public tarvikrules_27_0::IDatenIterator, public zupo::plugin2::iface::IPrintDatenIterator {
public:
    using Position = XALFeldMap::const_iterator;

    XALDatenIterator(Position start, Position ende) : position_(start), ende_(ende) {}
    ~XALDatenIterator() override = default;

    bool isValid() const override { return position_ != ende_; }
    void next() override { ++position_; }
    // The identifier stored in the block.
    const XALIdentifier& getIdentifier() const override { return position_->first; }
    std::string getWert() const override { return position_->second; }

private:
    Position position_;
    Position ende_;
};

} // namespace zupo::xal2
