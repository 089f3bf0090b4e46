#pragma once

#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {

// Base exception of the rules runtime; what() is the message given to the constructor.
class TarvikRulesException : public std::runtime_error {
public:
    TarvikRulesException(const std::string& applikation, const std::string& veranlagungsjahr,
                         const std::string& datenart, const std::string& meldung);
    TarvikRulesException(const TarvikRulesException&) = default;
    ~TarvikRulesException() override;

    // "Fehler für Applikation <a> Datenart <d> VeranlagungsJahr <v>: " + the message.
    virtual std::string getMeldung() const;

    const std::string& getApplikation() const { return applikation_; }
    const std::string& getVeranlagungsjahr() const { return veranlagungsjahr_; }
    const std::string& getDatenart() const { return datenart_; }

private:
    std::string applikation_;
    std::string veranlagungsjahr_;
    std::string datenart_;
};

// Aborts a validation run; caught by the caller of the validator.
class ValidatorException : public TarvikRulesException {
public:
    using TarvikRulesException::TarvikRulesException;
    ValidatorException(const ValidatorException&) = default;
    ~ValidatorException() override;
};

} // namespace tarvikrules_27_0
