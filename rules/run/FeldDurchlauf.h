#pragma once

// Internal to the RuntimeController sources: the walk over the occurrences of one field reference.

#include "rules/values/FeldReferenz.h"
#include "rules/values/IdentifierImpl.h"

#include <vector>

namespace tarvikrules_27_0 {
namespace durchlauf {

// The occurrence of a combination of a reference's range (USB first).
inline IdentifierImpl vorkommen(const FeldReferenz& referenz, const std::vector<int>& kombination)
{
    return IdentifierImpl::ausUsbUndIndizes(referenz.getIdentifierName(), kombination);
}

// Hands the visitor every index combination of the reference (USB first) in range order until it answers
// true; true then. The filter of a large range applies.
template <typename Besucher>
bool durchlaufeKombinationen(const FeldReferenz& referenz, Besucher&& besucher)
{
    // A reference to one fixed occurrence, the usual case, is visited without building an iterator.
    const IndexBereich& bereich = referenz.getBereich();
    if (!bereich.getVon().empty() && bereich.getVon() == bereich.getBis())
        return besucher(bereich.getVon());
    for (FeldReferenzIterator it = referenz.iterator(); it.istGueltig();) {
        const std::vector<int> kombination = it.naechste();
        if (besucher(kombination))
            return true;
    }
    return false;
}

// As durchlaufeKombinationen, with each combination made into the occurrence's identifier.
template <typename Besucher>
bool durchlaufe(const FeldReferenz& referenz, Besucher&& besucher)
{
    return durchlaufeKombinationen(referenz, [&referenz, &besucher](const std::vector<int>& kombination) {
        return besucher(vorkommen(referenz, kombination));
    });
}

} // namespace durchlauf
} // namespace tarvikrules_27_0
