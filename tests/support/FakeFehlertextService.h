#pragma once

// Error texts for tests: a text set for a number, otherwise "Fehler <n>"; every number asked for is
// recorded in order.

#include "platform/plugin2/FehlertextService.h"

#include <map>
#include <string>
#include <vector>

namespace zupo::test {

class FakeFehlertextService : public zupo::plugin2::iface::FehlertextService {
public:
    std::map<int, std::string> texte;
    mutable std::vector<int> abgefragt;

    std::string getText(int fehlernummer) const override
    {
        abgefragt.push_back(fehlernummer);
        auto it = texte.find(fehlernummer);
        return it != texte.end() ? it->second : "Fehler " + std::to_string(fehlernummer);
    }
};

} // namespace zupo::test
