#pragma once

#include "platform/plugin2/HostApi.h"

#include <map>
#include <string>

namespace zupo::plugin2::iface {

// What the host offers the plug-in at initialisation.
class ZUPO_HOST_API PluginHost {
public:
    virtual ~PluginHost() = default;
    virtual void setVersions(const std::string& productVersion, const std::string& fileVersion,
                             const std::string& frameworkVersion)
        = 0;
    // Registers the export named getterName as the getter of a service of the given type.
    virtual void registerService(int type, const std::string& getterName, const std::string& pluginId,
                                 const std::map<std::string, std::string>& properties)
        = 0;
};

} // namespace zupo::plugin2::iface
