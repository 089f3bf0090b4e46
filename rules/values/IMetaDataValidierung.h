#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IFormatDefinition;

// Read-only metadata view of a validation run. Field names are unique field
// names unless stated otherwise. Declared here because the identifiers of the
// value layer already need the index limits of a field.
class IMetaDataValidierung {
public:
    virtual ~IMetaDataValidierung() = default;

    virtual void setZeichensatz(const std::vector<bool>& flags) = 0;
    virtual const std::vector<bool>& getZeichensatz() const = 0;
    virtual const std::vector<std::string>& getUsbIndexFelderNamen() const = 0;
    virtual const boost::gregorian::date& getVZFuerDatumsErgaenzung() const = 0;
    virtual const std::string& getAnwendung() const = 0;
    virtual const std::string& getDatenart() const = 0;
    virtual bool istVZbasiert() const = 0;
    virtual const std::string& getVZ() const = 0;
    virtual const std::string& getAppVersion() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual char getDezimaltrenner() const = 0;
    virtual int getVeranlagungsJahr() const = 0;
    virtual const std::string& getPfadName(const std::string& feldName) const = 0;
    // The name may also be a path name.
    virtual const std::string& getUniqueName(const std::string& name) const = 0;
    // The name may also be a path name.
    virtual bool istFeldDefiniert(const std::string& name) const = 0;
    virtual const std::vector<long>& getMaxIndices(const std::string& feldName) const = 0;
    virtual int getValidierung(const std::string& feldName) const = 0;
    virtual bool istQuelldatenart() const = 0;
    // -2 when the field is unknown.
    virtual int getMaxUSB(const std::string& feldName) const = 0;
    // Not owned by the caller; null when the name is no unique field name.
    virtual IFormatDefinition* getFormatDefinition(const std::string& feldName) const = 0;
    // 0 when the field is unknown.
    virtual int getMaxZeile(const std::string& feldName) const = 0;
};

} // namespace tarvikrules_27_0
