#pragma once

#include "rules/values/IdentifierImpl.h"

#include <cstdint>
#include <map>
#include <string>

namespace tarvikrules_27_0 {

class RuntimeController;
class ValidierungsModus;

// Field name -> index pattern of a partial check (an index or USB of 0 means any).
using Feldmuster = std::map<std::string, IdentifierImpl>;

// The generated rule set of a form. An unsupported regelart makes both operations throw
// std::runtime_error.
class IValidatorIntern {
public:
    virtual ~IValidatorIntern() = default;

    // Runs all rules of the modus's regelart; the result is not used by the caller.
    virtual std::int32_t validate(RuntimeController& controller, const ValidierungsModus& modus) = 0;
    // Runs only the rules that read one of the given fields, for the given index patterns.
    virtual void checkTeil(RuntimeController& controller, const ValidierungsModus& modus, const Feldmuster& muster) = 0;
};

} // namespace tarvikrules_27_0
