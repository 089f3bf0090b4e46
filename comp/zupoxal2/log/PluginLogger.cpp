/*
 * Keeps hold of the host's one logger and brackets a traced scope with an entry and an exit line
 * through it.
 */
#include "comp/zupoxal2/log/PluginLogger.h"

#include "platform/plugin2/HostFactory.h"

namespace zupo::xal2 {

HostLogger* getPluginLogger()
{
    // The static is initialised once even when threads race; a host without factory yields null,
    // which pluginLog treats as "write nothing".
    static HostLogger* const logger = []() -> HostLogger* {
        const zupo::plugin2::iface::LoggerFactory fabrik = zupo::plugin2::iface::getLoggerFactory();
        return fabrik != nullptr ? fabrik("zupo.plugin2") : nullptr;
    }();
    return logger;
}

TraceGuard::TraceGuard(int level, const char* name, const std::string& detail) : name_(name), level_(level)
{
    pluginLog(level_, "{{ Einstieg >>", name_, "<< ", detail);
}

TraceGuard::~TraceGuard()
{
    try {
        pluginLog(level_, "}} Ausstieg >>", name_, "<<");
    } catch (...) {
        // A failing logger must not end the program while the scope unwinds.
    }
}

} // namespace zupo::xal2
