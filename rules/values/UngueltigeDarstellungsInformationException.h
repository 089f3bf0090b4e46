#pragma once

#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {

// Raised for presentation settings that are not consistent.
class UngueltigeDarstellungsInformationException : public std::runtime_error {
public:
    explicit UngueltigeDarstellungsInformationException(const std::string& meldung) : std::runtime_error(meldung) {}
    ~UngueltigeDarstellungsInformationException() override = default;

    const char* what() const noexcept override { return std::runtime_error::what(); }
};

} // namespace tarvikrules_27_0
