#pragma once

#include <string>

namespace tarvikrules_27_0 {

// Validator of the VAT identification numbers of one member state.
class IUstIdNrValidator {
public:
    virtual ~IUstIdNrValidator() = default;

    // True when the id without its two-letter country code is a valid number of the state.
    // Answers for every text and never throws.
    virtual bool istGueltig(const std::string& nummer) const = 0;

    // The two-letter country code of the state.
    virtual std::string getLaenderkennzeichen() const = 0;
};

} // namespace tarvikrules_27_0
