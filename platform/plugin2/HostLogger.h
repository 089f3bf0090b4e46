#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// Host log levels.
namespace LogLevel {
constexpr int Trace = 0;
constexpr int Debug = 1;
constexpr int Info = 2;
constexpr int Warn = 3;
constexpr int Error = 4;
} // namespace LogLevel

// A named logger of the host (factory 5). The plug-in keeps the one it obtained for its lifetime
// and never deletes it.
class ZUPO_HOST_API HostLogger {
public:
    virtual ~HostLogger() = default;
    virtual void log(const std::string& text, int level) = 0;
    virtual bool isEnabled(int level) const = 0;
};

} // namespace zupo::plugin2::iface
