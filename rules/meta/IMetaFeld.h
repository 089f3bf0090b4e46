#pragma once

#include "rules/meta/IMetaEntity.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class DarstellungsInformation;
class IDefdatenSteuernummer;

// The metadata of one field: the entity operations, the Kennzahl and
// Sachbereich texts per index pair, keyed queries with parameters and the
// conversion of a value between presentation and internal form.
class IMetaFeld : public IMetaEntity {
public:
    ~IMetaFeld() override {}
    virtual const std::string& getKZ(unsigned int index1, unsigned int index2) const = 0;
    virtual boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const = 0;
    virtual const std::string& getSB(unsigned int index1, unsigned int index2) const = 0;
    virtual std::string convert(const std::string& wert, const DarstellungsInformation* darstellung,
                                bool nachDarstellung, const IDefdatenSteuernummer* defdaten) const = 0;
};

} // namespace tarvikrules_27_0
