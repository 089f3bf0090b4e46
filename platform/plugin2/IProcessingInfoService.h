#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

class HostKontext;

// Fixed text properties of the plug-in.
class ZUPO_HOST_API IProcessingInfoService {
public:
    virtual ~IProcessingInfoService() = default;
    // True and the value when the property exists; the out text is untouched otherwise.
    virtual bool getProperty(const std::string& key, std::string& value) const = 0;
    virtual void setProperty(const std::string& key, const std::string& value) = 0;
    virtual const HostKontext* getHostContextConst() const = 0;
    virtual HostKontext* getHostContext() = 0;
};

} // namespace zupo::plugin2::iface
