#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// Verifier of "UStIdNr": a VAT identification number of any member state with its two-letter
// country code in front, checked by the state's validator; 0, 901 to 905.
class UStIdNrVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

// Verifier of "deutscheUStIdNr": a German VAT identification number without the country code;
// 0, 1101 to 1103.
class DeutscheUStIdNrVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

} // namespace tarvikrules_27_0
