#pragma once

#include "platform/plugin2/HostKontext.h"

namespace zupo::xal2 {

// Base of the plug-in's services over one host service interface: owns the host context that the
// service getter received and answers the interface's two context getters.
template <typename Interface>
class BasePluginService : public Interface {
public:
    using HostKontext = plugin2::iface::HostKontext;

    // Takes the context over; it is deleted with the service.
    explicit BasePluginService(HostKontext* hostKontext) : m_hostKontext(hostKontext) {}

    ~BasePluginService() override
    {
        delete m_hostKontext;
        m_hostKontext = nullptr;
    }

    BasePluginService(const BasePluginService&) = delete;
    BasePluginService& operator=(const BasePluginService&) = delete;

    const HostKontext* getHostContextConst() const override { return m_hostKontext; }
    HostKontext* getHostContext() override { return m_hostKontext; }

private:
    HostKontext* m_hostKontext;
};

} // namespace zupo::xal2
