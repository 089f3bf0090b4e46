#pragma once

#include "platform/plugin2/HostApi.h"

namespace zupo::plugin2::iface {

// Progress reporter of the host (factory 4); the caller deletes it.
class ZUPO_HOST_API Fortschrittsmelder {
public:
    // Kinds of work reported.
    static constexpr int Lesen = 10;
    static constexpr int NdsSchreiben = 20;
    static constexpr int Nutzdatenblock = 30;

    virtual ~Fortschrittsmelder() = default;
    virtual void report(int kind, unsigned int current, unsigned int total) = 0;
};

} // namespace zupo::plugin2::iface
