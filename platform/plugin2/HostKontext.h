#pragma once

#include "platform/plugin2/HostApi.h"

namespace zupo::plugin2::iface {

// The host's context of one service: opaque to the plug-in. The host hands a new one to every
// service getter; the service owns it and deletes it through this destructor.
class ZUPO_HOST_API HostKontext {
public:
    virtual ~HostKontext() = default;
};

} // namespace zupo::plugin2::iface
