#pragma once

#include "rules/meta/MetaZuordnung.h"

#include <boost/any.hpp>

#include <vector>

namespace tarvikrules_27_0 {

class MetaDatenartVZApp;

// Result of the transfer keys: lists of assignments, owned by the caller.
using ZuordnungsListen = std::vector<std::vector<const IMetaZuordnung*>>;

// The handlers of the transfer keys of the metadata of a data kind. Stateless.
class ZuordnungsErmittlung {
public:
    static const ZuordnungsErmittlung& getInstanz();

    // "ZuordnungEinfuelldaten": the assignments of every transfer rule that applies to the source
    // fields. The caller has checked that the metadata is a source data kind.
    boost::any ermittleEinfuelldaten(const MetaDatenartVZApp& metadaten,
                                     const std::vector<boost::any>& parameter) const;
    // "ZuordnungBenoetigteZielFelder": the target fields that the applying rules need, after a full
    // check of the source data found no value error; an empty set when it found one, an empty value
    // when no rule applies. The identifiers belong to the rules.
    boost::any ermittleBenoetigteZielFelder(const MetaDatenartVZApp& metadaten,
                                            const std::vector<boost::any>& parameter) const;
    // "EinfuelldatenAusVorjahr" and "DatenuebernahmeInnerhalbVonVZ": one assignment per field whose
    // value, indices and USB are valid; the others go into the caller's rejection map as copies that
    // the map owns (an equal identifier already in the map keeps its entry).
    boost::any ermittleEinfuelldatenAusVorjahr(const MetaDatenartVZApp& metadaten,
                                               const std::vector<boost::any>& parameter) const;
    boost::any ermittleDatenuebernahmeInnerhalbVonVZ(const MetaDatenartVZApp& metadaten,
                                                     const std::vector<boost::any>& parameter) const;

private:
    ZuordnungsErmittlung() = default;
};

} // namespace tarvikrules_27_0
