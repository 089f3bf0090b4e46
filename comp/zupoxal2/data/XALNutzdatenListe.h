#pragma once

// The data blocks of one job, handed to the host as its data list.

#include "comp/zupoxal2/data/XALDaten.h"
#include "platform/plugin2/INutzdaten.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zupo::xal2 {

class XALNutzdatenListe : public zupo::plugin2::iface::INutzdaten {
public:
    XALNutzdatenListe() = default;
    ~XALNutzdatenListe() override = default;

    // Appends the block; the list becomes one of its owners.
    void add(std::shared_ptr<XALDaten> daten) { bloecke_.push_back(std::move(daten)); }
    std::size_t getAnzahl() const { return bloecke_.size(); }
    // The block at a position from 0; std::out_of_range beyond the end.
    const std::shared_ptr<XALDaten>& getDaten(std::size_t position) const { return bloecke_.at(position); }

    void dump(zupo::plugin2::iface::HostLogger* logger) const override;

private:
    std::vector<std::shared_ptr<XALDaten>> bloecke_;
};

} // namespace zupo::xal2
