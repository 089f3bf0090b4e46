#pragma once

#include "rules/checks/IUstIdNrValidator.h"

#include <map>
#include <memory>
#include <string>

namespace tarvikrules_27_0 {

// One validator per country code for the lifetime of the library; takes no lock (threads: see
// XAValidator_zupo_50_2012).
class UstIdNrValidatorCache {
public:
    UstIdNrValidatorCache() = default;
    UstIdNrValidatorCache(const UstIdNrValidatorCache&) = delete;
    UstIdNrValidatorCache& operator=(const UstIdNrValidatorCache&) = delete;

    // The one cache of the library, created empty on first use.
    static UstIdNrValidatorCache& getInstanz();

    // The cached validator of the code (made on first use), or null when the code names no member
    // state; unknown codes are not stored. The cache keeps the ownership.
    IUstIdNrValidator* getUstIdNrValidator(std::string code);

    // A new validator for the code (exact, case-sensitive: "EL" for Greece), or null.
    static std::unique_ptr<IUstIdNrValidator> erzeugeUstIdNrValidator(std::string code);

    // Stores the validator under the code when the code is not yet present and the validator is not
    // null; otherwise the cache stays unchanged, the validator is deleted and the answer is false.
    bool fuegeEin(const std::string& code, std::unique_ptr<IUstIdNrValidator> validator);

private:
    std::map<std::string, std::unique_ptr<IUstIdNrValidator>> validatoren_;
};

} // namespace tarvikrules_27_0
