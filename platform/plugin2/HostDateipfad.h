#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// A file path of the host (factory 2); the caller deletes it.
class ZUPO_HOST_API HostDateipfad {
public:
    virtual ~HostDateipfad() = default;
    virtual void setPath(const std::string& path) = 0;
    virtual std::string getPath() const = 0;
    virtual bool isAbsolute() const = 0;
    // The current path joined with a relative name.
    virtual std::string combine(const std::string& name) const = 0;
    // Splits the current path; true when it could be split.
    virtual bool split(std::string& directory, std::string& fileName, std::string& extension) const = 0;
    // The path now names that file in the directory it held.
    virtual void setFileName(const std::string& fileName, const std::string& extension) = 0;
};

} // namespace zupo::plugin2::iface
