#pragma once

#include <boost/any.hpp>

#include <set>
#include <string>

namespace tarvikrules_27_0 {

// Key/value view of one metadata object. getWert refuses keys outside the object's key set with
// SchluesselNichtDefiniertException; an allowed key that was never set gives an empty value.
class IMetaEntity {
public:
    virtual ~IMetaEntity();
    virtual const std::set<std::string>& getSchluessel() const = 0;
    virtual const std::string& getName() const = 0;
    virtual const boost::any& getWert(const std::string& schluessel) const = 0;
};

} // namespace tarvikrules_27_0
