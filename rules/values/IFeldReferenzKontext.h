#pragma once

#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexBereich.h"

#include <map>
#include <set>
#include <string>

namespace tarvikrules_27_0 {

// What field references read of a run's check context: index maxima, the
// prefix filter, the exclusion set and the registry of USB index occurrences.
class IFeldReferenzKontext {
public:
    virtual ~IFeldReferenzKontext() = default;

    // Position 0: largest USB; position p >= 1: largest value of index p - 1.
    virtual int getMaxIndex(int position) const = 0;
    // Largest last index of any registered occurrence.
    virtual int getMaxLfdNr() const = 0;
    virtual const PraefixFilter& getRegistrierteFelder() const = 0;
    virtual bool isAusgeschlossen(const IdentifierImpl& identifier) const = 0;
    virtual bool isUsbIndexGueltig(const IdentifierImpl& identifier) const = 0;
    // Field name -> registered occurrences (consulted by isUsbIndexGueltig).
    virtual const std::map<std::string, std::set<IdentifierImpl>>& getUsbIndexFelder() const = 0;
};

} // namespace tarvikrules_27_0
