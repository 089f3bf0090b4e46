#pragma once

#include "platform/plugin2/IProcessingInfoService.h"
#include "ust/BasePluginService.h"

#include <map>
#include <string>

namespace zupo::xal2 {

// Fixed text properties of the plug-in that the host asks for: procedure, data kind, and which
// kinds of transmission and printing it may offer. "isBetaVersion" is set once by the constructor
// and cannot be changed; every other key keeps the first value it was given.
class ProcessingInfoService : public BasePluginService<zupo::plugin2::iface::IProcessingInfoService> {
public:
    explicit ProcessingInfoService(zupo::plugin2::iface::HostKontext* kontext);

    bool getProperty(const std::string& key, std::string& value) const override;
    void setProperty(const std::string& key, const std::string& value) override;

private:
    std::map<std::string, std::string> properties_;
};

// Sets the plug-in's properties, in their order (the processing-information getter).
void fuelleProcessingInfo(ProcessingInfoService& service);

} // namespace zupo::xal2
