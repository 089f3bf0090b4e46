#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

class HostKontext;

// The select lists of the form's fields as one XML document.
class ZUPO_HOST_API ISelectListService {
public:
    virtual ~ISelectListService() = default;
    // The lists of one field (or of all fields for an empty key), appended to the output text;
    // returns a host result code.
    virtual int getSelectList(const std::string& feldKennung, std::string& ausgabe) = 0;
    virtual const HostKontext* getHostContextConst() const = 0;
    virtual HostKontext* getHostContext() = 0;
};

} // namespace zupo::plugin2::iface
