#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// A file-system entry of the host (factory 3); the caller deletes it.
class ZUPO_HOST_API IFileSystemObject {
public:
    // getType of a path that names an existing file.
    static constexpr int TypeFile = 1;
    // Modes of checkAccess.
    static constexpr int AccessExists = 0;
    static constexpr int AccessWrite = 2;

    virtual ~IFileSystemObject() = default;
    virtual void setPath(const std::string& path) = 0;
    virtual std::string getPath() const = 0;
    // 1 for an existing file, 0 when nothing exists at the path; other values for other kinds.
    virtual int getType() const = 0;
    // True and the whole file content in the text.
    virtual bool readFile(std::string& content) const = 0;
    virtual bool checkAccess(int mode) const = 0;
    // True when a file could be created at the path.
    virtual bool isCreatable() const = 0;
};

} // namespace zupo::plugin2::iface
