#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// The host's settings (factory 1); the caller deletes it. Each getter returns 0 when the setting
// was found and leaves the out value untouched otherwise.
class ZUPO_HOST_API HostEinstellungen {
public:
    virtual ~HostEinstellungen() = default;
    virtual int getString(const std::string& key, std::string& value) const = 0;
    virtual int getInt(const std::string& key, int& value) const = 0;
    virtual int getPath(const std::string& key, std::string& value) const = 0;
};

} // namespace zupo::plugin2::iface
