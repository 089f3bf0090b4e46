#pragma once

#include "platform/plugin2/HostApi.h"

namespace zupo::plugin2::iface {

class HostLogger;

// The data blocks of one job. The plug-in creates the list, the job owns it from then on and
// deletes it through this destructor.
class ZUPO_HOST_API INutzdaten {
public:
    virtual ~INutzdaten() = default;
    // Writes the list to the log; the logger may be null.
    virtual void dump(HostLogger* logger) const = 0;
};

} // namespace zupo::plugin2::iface
