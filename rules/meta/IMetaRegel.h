#pragma once

#include "rules/meta/IMetaEntity.h"

#include <boost/any.hpp>

#include <map>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaFeld;

// The metadata of one plausibility rule: the entity operations, keyed queries with parameters and
// the fields the rule refers to.
class IMetaRegel : public IMetaEntity {
public:
    // Value type of "RefFelder".
    using RefFelder = std::map<std::string, std::vector<const IMetaFeld*>>;

    ~IMetaRegel() override {}
    virtual boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const = 0;
    virtual const RefFelder& getRefFelder() const = 0;
};

} // namespace tarvikrules_27_0
