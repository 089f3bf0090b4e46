#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// The host's error texts by error number.
class ZUPO_HOST_API FehlertextService {
public:
    virtual ~FehlertextService() = default;
    virtual std::string getText(int fehlernummer) const = 0;
};

} // namespace zupo::plugin2::iface
