#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// Verifier of "DATUM_MMJJ": a month and a two-digit year, "MM.JJ"; 0 or 401.
class DatumMMJJVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

// Verifier of "DATUM_TTMMJJ": a date with a two-digit year, "TT.MM.JJ"; 0 or 401. The 29th of
// February is valid in the years divisible by 4, 00 included.
class DatumTTMMJJVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

// Verifier of "EMail"; 0 or 501.
class EMailVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

// Verifier of "Laenderkuerzel": the host decides; 0 or 801, always 0 without host data.
class LaenderkuerzelVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

// Verifier of "Bundesfinanzamtsnummer": four digits that the host knows; 0, 201 or 202, always 0
// without host data.
class BundesfinanzamtsnummerVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

} // namespace tarvikrules_27_0
