#pragma once

// The plug-in's one host logger, log lines that are only composed when they will be written, and
// the entry and exit trace lines of traced operations.

#include "platform/plugin2/HostLogger.h"

#include <locale>
#include <sstream>
#include <string>

namespace zupo::xal2 {

using zupo::plugin2::iface::HostLogger;
namespace LogLevel = zupo::plugin2::iface::LogLevel;

// The host logger "zupo.plugin2", or null. The first call asks the host (factory 5) and the answer
// is kept for the life of the library, also when it is none.
HostLogger* getPluginLogger();

// True when the logger exists and has the level on.
inline bool isLogEnabled(HostLogger* logger, int level)
{
    return logger != nullptr && logger->isEnabled(level);
}
inline bool isLogEnabled(int level)
{
    return isLogEnabled(getPluginLogger(), level);
}

// Writes the parts, composed with the classic locale, when the logger exists and has the level on;
// otherwise nothing is composed.
template <typename... Teile>
void logTo(HostLogger* logger, int level, const Teile&... teile)
{
    if (!isLogEnabled(logger, level))
        return;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    (text << ... << teile);
    logger->log(text.str(), level);
}

// The same on the plug-in logger.
template <typename... Teile>
void pluginLog(int level, const Teile&... teile)
{
    logTo(getPluginLogger(), level, teile...);
}

// Writes "{{ Einstieg >>name<< detail" on construction and "}} Ausstieg >>name<<" on destruction
// (also when the scope is left by an exception), both at the given level.
class TraceGuard {
public:
    TraceGuard(int level, const char* name, const std::string& detail = std::string());
    ~TraceGuard();
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;

private:
    const char* name_;
    int level_;
};

} // namespace zupo::xal2
