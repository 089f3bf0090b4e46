#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <cstdint>
#include <set>
#include <string>

namespace tarvikrules_27_0 {

// Verifier of "IDNr", the personal tax identification number: eleven digits, the digit repetition
// rule and the ISO 7064 MOD 11,10 check digit; 0, 701, 702, 703 or 704.
class IdNrVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // Among the first ten digits exactly one digit value occurs two or three times, all others at most once.
    static bool pruefeZiffernwiederholung(const std::string& wert);
    static bool pruefePruefziffer(const std::string& wert);
};

// Verifier of "Verfahrenskennung", the procedure identifier or approval number: eleven digits, the
// first not 0, with the MOD 11,10 check digit; 0, 1201, 1202 or 1203.
class VerfahrenskennungVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    static bool pruefePruefziffer(const std::string& wert);
};

// Verifier of "Registrierungsnummer": "EU", a three-digit ISO 3166-1 numeric country code and six
// digits, the last a weighted check digit; 0, 1301, 1302, 1303 or 1304.
class RegistrierungsnummerVerifier : public IFeldtypVordefiniert {
public:
    RegistrierungsnummerVerifier();

    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    bool istLaenderschluesselBekannt(const std::string& schluessel) const;
    static bool pruefePruefziffer(const std::string& wert);

private:
    std::set<std::string> laenderschluessel_;
};

} // namespace tarvikrules_27_0
