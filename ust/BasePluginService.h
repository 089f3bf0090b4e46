#pragma once

#include "platform/plugin2/HostKontext.h"

#include <memory>

namespace zupo::xal2 {

// Base of the plug-in's services over one host service interface: owns the host context that the
// service getter received and answers the interface's two context getters.
template <typename Interface>
class BasePluginService : public Interface {
public:
    using HostKontext = plugin2::iface::HostKontext;

    // Takes the context over; it is deleted with the service.
    explicit BasePluginService(HostKontext* hostKontext) : hostKontext_(hostKontext) {}

    BasePluginService(const BasePluginService&) = delete;
    BasePluginService& operator=(const BasePluginService&) = delete;

    const HostKontext* getHostContextConst() const override { return hostKontext_.get(); }
    HostKontext* getHostContext() override { return hostKontext_.get(); }

private:
    std::unique_ptr<HostKontext> hostKontext_;
};

} // namespace zupo::xal2
