#pragma once

#include "rules/values/IIdentifier.h"
#include "rules/values/IdentifierImpl.h"

#include <map>
#include <string>

namespace tarvikrules_27_0 {

class IMetaDatenartVZApp;

// Checks of the parameter maps handed to the keyed metadata queries. Every
// failure is a std::runtime_error (errors of the field's own value check pass
// unchanged); the first failing entry ends the check.

// In key order: an empty or blank-only value is refused, every other entry
// goes through pruefeParameterWert.
void checkParameterWerte(const std::map<IdentifierImpl, std::string>& werte, const IMetaDatenartVZApp* app);

// The field must be known to app, the index count must fit and the field's
// single-value check must accept the value.
void pruefeParameterWert(const IIdentifier& identifier, const IMetaDatenartVZApp* app, const std::string& wert);

// Expected index count: 2 with unique field names, else the number of "/" in
// the identifier's name.
void pruefeIndexAnzahl(const IIdentifier& identifier, bool feldnamenEindeutig);

} // namespace tarvikrules_27_0
