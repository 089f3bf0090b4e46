#pragma once

#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {

class MetaEntity;

// A key outside the key set of a meta class was asked for or set.
class SchluesselNichtDefiniertException : public std::runtime_error {
public:
    SchluesselNichtDefiniertException(const std::string& schluessel, const MetaEntity* entity);

    const std::string& getSchluessel() const;
    const MetaEntity* getEntity() const;

private:
    std::string schluessel_;
    const MetaEntity* entity_;
};

} // namespace tarvikrules_27_0
