#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvikrules_27_0 {

// Verifier of "IBAN": general form, the format of the country and the ISO 7064 MOD 97-10 check
// digits; 0, 601, 602, 603 or 604. Host data are not used.
class IBANVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // The country code of a value of the general IBAN form, else nothing.
    std::optional<std::string> pruefeAufbau() const;
    // The format pattern of the country code, or nothing for a country outside the table.
    static std::optional<std::string> ermittleLaenderformat(const std::string& laendercode);
    bool pruefeLaenderformat(const std::string& muster) const;
    bool pruefePruefziffer() const;
    // Appends the digits that stand for the character (a digit itself, A-Z and a-z as 10 to 35).
    static bool ziffernFuerZeichen(char zeichen, std::string& ziffern);
    // The remainder of the decimal digit text by the divisor, taken in chunks of seven digits;
    // nothing when a chunk cannot be read.
    static std::optional<std::int32_t> berechneRest(const std::string& ziffern, std::int32_t divisor);

private:
    std::string iban_; // the value under check, overwritten by every check
};

// Verifier of "BIC": form of 8 or 11 characters and the country list; 0, 101 or 102.
class BICVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // The country code of a value of the BIC form, else nothing.
    static std::optional<std::string> pruefeAufbau(const std::string& wert);
    static bool istLaenderkennzeichenBekannt(const std::string& laendercode);
};

} // namespace tarvikrules_27_0
