#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// One data block of a job, as the host sees it.
class ZUPO_HOST_API INutzdatenblock {
public:
    virtual ~INutzdatenblock() = default;
    virtual const std::string& getNutzdatenTicket() const = 0;
};

} // namespace zupo::plugin2::iface
