#pragma once

#include "rules/meta/IMetaEntity.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// The metadata of one data kind, assessment year and application: the entity
// operations plus keyed queries that need parameters.
class IMetaDatenartVZApp : public IMetaEntity {
public:
    ~IMetaDatenartVZApp() override {}
    virtual boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const = 0;
    virtual bool queryFlag() const { return false; }
};

} // namespace tarvikrules_27_0
