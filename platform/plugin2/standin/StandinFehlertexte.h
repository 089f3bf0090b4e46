#pragma once

#include "platform/plugin2/FehlertextService.h"

#include <string>

namespace zupo::plugin2::standin {

// The host's error texts: German texts for the error numbers that the plug-in's checks report,
// "Fehler <n>" for every other number.
class StandinFehlertexte : public zupo::plugin2::iface::FehlertextService {
public:
    std::string getText(int fehlernummer) const override;
};

} // namespace zupo::plugin2::standin
