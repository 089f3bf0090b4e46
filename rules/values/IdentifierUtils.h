#pragma once

#include "rules/values/IIdentifier.h"
#include "rules/values/IdentifierImpl.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Helpers that turn identifier texts such as "3011101[1,1]" into identifiers
// and copy identifier collections.
namespace IdentifierUtils {

// Identifier order through the interface: name, then USB, then indices (a prefix sorts first), as
// IdentifierImpl::operator< orders its own.
bool istKleiner(const IIdentifier& links, const IIdentifier& rechts);

// The non-null pointers of a pointer set in identifier order. A set of pointers orders by address, so
// wherever its order reaches a finding, a text or a log line it is walked through this view.
template <typename Menge>
std::vector<const IIdentifier*> inIdentifierOrdnung(const Menge& menge)
{
    std::vector<const IIdentifier*> sortiert;
    sortiert.reserve(menge.size());
    for (const IIdentifier* identifier : menge)
        if (identifier != nullptr)
            sortiert.push_back(identifier);
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const IIdentifier* a, const IIdentifier* b) { return istKleiner(*a, *b); });
    return sortiert;
}

// Name before the first "[", the comma-separated indices up to the closing
// character, USB -2. A text without "[" throws std::runtime_error; an index
// that is no integer throws boost::bad_lexical_cast.
std::unique_ptr<IdentifierImpl> parseIdentifier(const std::string& text);

// Nothing for the empty text; otherwise one identifier per ";"-separated
// piece, appended to liste (the caller owns them). Nothing is appended when
// a piece fails.
void parseIdentifierListe(const std::string& text, std::vector<IIdentifier*>& liste);
void parseIdentifierListeInMenge(const std::string& text, std::set<IdentifierImpl>& menge);

// For each identifier a clone whose index at position is set to wert,
// appended to kopien (the caller owns them). A position missing in any index
// vector throws std::runtime_error before anything is appended.
void setzeIndexInKopien(const std::vector<IdentifierImpl*>& liste, int wert, std::size_t position,
                        std::vector<IIdentifier*>& kopien);

// The largest index, at least 1.
int maxIndex(const IIdentifier& identifier);

// Copies every key as a plain IdentifierImpl (delivery index "DEFAULT"); an
// identifier already in ziel keeps its value. A null key throws
// std::runtime_error.
void kopiereAlsIdentifierImpl(const std::map<PIIdentifier, std::string>& quelle,
                              std::map<IdentifierImpl, std::string>& ziel);

template <class Sammlung>
bool enthaeltGleichen(const Sammlung& sammlung, const IdentifierImpl& identifier)
{
    for (const IdentifierImpl& element : sammlung)
        if (element == identifier)
            return true;
    return false;
}

// First index (resp. maxIndex) of every identifier whose value is not empty
// or "null". sammleErsteIndizes throws std::runtime_error for an identifier
// without indices.
void sammleErsteIndizes(const std::map<IdentifierImpl, std::string>& werte, std::set<int>& indizes);
void sammleMaxIndizes(const std::map<IdentifierImpl, std::string>& werte, std::set<int>& indizes);

} // namespace IdentifierUtils
} // namespace tarvikrules_27_0
