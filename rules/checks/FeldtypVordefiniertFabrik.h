#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <string>

namespace tarvikrules_27_0 {

// The names of the predefined field types, compared exactly and case-sensitively. Built at load.
struct FeldtypVordefiniertNamen {
    static inline const std::string BIC = "BIC";
    static inline const std::string BUNDESFINANZAMTSNUMMER = "Bundesfinanzamtsnummer";
    static inline const std::string BUNDESSTEUERNUMMER = "Bundessteuernummer";
    static inline const std::string DATUM_MMJJ = "DATUM_MMJJ";
    static inline const std::string DATUM_TTMMJJ = "DATUM_TTMMJJ";
    static inline const std::string DEUTSCHE_USTIDNR = "deutscheUStIdNr";
    static inline const std::string EMAIL = "EMail";
    static inline const std::string IBAN = "IBAN";
    static inline const std::string IDNR = "IDNr";
    static inline const std::string LAENDERKUERZEL = "Laenderkuerzel";
    static inline const std::string REGISTRIERUNGSNUMMER = "Registrierungsnummer";
    static inline const std::string STEUERNUMMER = "Steuernummer";
    static inline const std::string USTIDNR = "UStIdNr";
    static inline const std::string VERFAHRENSKENNUNG = "Verfahrenskennung";
};

// The stateless factory that hands out the one verifier of each predefined type.
class FeldtypVordefiniertFabrik {
public:
    static const FeldtypVordefiniertFabrik& getInstanz();

    // The verifier of the type, created on first request and kept until unload; the caller does not
    // own it. An unknown name raises std::runtime_error "Ungültiger Vordefinierter Typ".
    IFeldtypVordefiniert& erzeugeVerifier(const std::string& typName) const;

private:
    FeldtypVordefiniertFabrik() = default;
};

} // namespace tarvikrules_27_0
