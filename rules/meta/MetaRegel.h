#pragma once

#include "rules/meta/IMetaRegel.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSaetze.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/values/IdentifierImpl.h"

#include <memory>
#include <set>
#include <vector>

namespace tarvikrules_27_0 {

class MetaDatenartVZApp;

// The metadata of one rule, built by the metadata of its data kind from one rule record. Value types
// of the keys: the texts std::string, "RefFelder" IMetaRegel::RefFelder, "Fehlerfeld" const
// IMetaFeld* (null when the data kind has no field of the record's error field name).
class MetaRegel : public IMetaRegel, public MetaRegelSchluessel {
public:
    // Result of "ReferenzierteFeldIdentifier"; the caller owns the identifiers.
    using IdentifierZeigerMenge = std::set<const IIdentifier*>;

    // References to unknown field numbers and index parts that are no numbers are skipped.
    MetaRegel(const MetaDatenartVZApp& metadaten, const MetaRegelSatz& satz);
    MetaRegel(const MetaRegel&) = delete;
    MetaRegel& operator=(const MetaRegel&) = delete;
    ~MetaRegel() override;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& schluessel) const override;
    // "ReferenzierteFeldIdentifier" with one occurrence of the error field gives the referenced
    // identifiers with the open indices and USB filled in; every other key a copy of getWert.
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override;
    const RefFelder& getRefFelder() const override;

private:
    boost::any referenzierteFeldIdentifier(const std::vector<boost::any>& parameter) const;

    MetaEntity entity_;
    // One per resolved reference, in record order.
    std::vector<std::unique_ptr<const IdentifierImpl>> refIdentifier_;
};

} // namespace tarvikrules_27_0
