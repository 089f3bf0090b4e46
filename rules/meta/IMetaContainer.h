#pragma once

#include "rules/meta/IMetaEntity.h"

namespace tarvikrules_27_0 {

// A node of the structure of a data kind (an entity such as "/USt2A" or a group inside it), seen
// through the container keys.
class IMetaContainer : public IMetaEntity {
public:
    ~IMetaContainer() override = default;
};

} // namespace tarvikrules_27_0
