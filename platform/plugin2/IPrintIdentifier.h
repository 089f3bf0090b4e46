#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>
#include <vector>

namespace zupo::plugin2::iface {

// The identifier of one field occurrence as the host print library sees it. The print library
// never deletes an identifier, so this interface has no public destructor. The getters have the
// same signatures as those of the rules runtime's identifier, so that one class implements both.
class ZUPO_HOST_API IPrintIdentifier {
public:
    virtual const std::string& getName() const = 0;
    virtual const std::vector<int>& getIndizes() const = 0;
    virtual int getUsb() const = 0;
    virtual const std::string& getIndexLieferung() const = 0;

protected:
    ~IPrintIdentifier() = default;
};

} // namespace zupo::plugin2::iface
