#pragma once

#include "platform/plugin2/HostApi.h"
#include "platform/plugin2/IPrintIdentifier.h"

#include <string>

namespace zupo::plugin2::iface {

// Iterator of the host print library over the fields of one data block; the receiver deletes it.
// next, getIdentifier and getWert are only called while isValid holds. The identifier belongs to
// the data block.
class ZUPO_HOST_API IPrintDatenIterator {
public:
    virtual ~IPrintDatenIterator() = default;
    virtual bool isValid() const = 0;
    virtual void next() = 0;
    virtual const IPrintIdentifier& getIdentifier() const = 0;
    virtual std::string getWert() const = 0;
};

} // namespace zupo::plugin2::iface
