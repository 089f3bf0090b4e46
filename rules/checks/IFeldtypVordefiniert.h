#pragma once

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

class IDefdatenSteuernummer;

// Result of a conversion between presentation and internal form.
struct KonvertierungsErgebnis {
    std::string wert;    // the converted value, or the input unchanged
    std::string meldung; // empty on success; field-related texts carry "$<fieldName>$"
};

// Result of FeldtypVordefiniertHelfer::pruefe.
struct VordefiniertPruefErgebnis {
    std::int32_t fehlerId = 0; // the verifier's error id, 0 when valid
    // 0 valid or not checked, 1 a formal error was reported, 2 a test identification number was
    // reported; only meaningful when fehlerIdMelden is false.
    std::int32_t ergebnis = 0;
    // True when the verifier ran and a non-zero fehlerId still has to be reported by the caller.
    bool fehlerIdMelden = false;
};

// The verifier of one predefined field type; one instance per type for the library's lifetime.
// Faults of a value are error ids, never exceptions; exceptions mean faulty configuration or host
// data. defdaten is the host's tax-number data and may be null.
class IFeldtypVordefiniert {
public:
    virtual ~IFeldtypVordefiniert() = default;

    // 0 when the value is valid, else one of the verifier's error ids.
    virtual std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) = 0;
    // Presentation form to internal form; the identity unless a verifier converts.
    virtual KonvertierungsErgebnis konvertiereNachIntern(const std::string& wert,
                                                         const IDefdatenSteuernummer* defdaten);
    // Internal form to presentation form; the identity unless a verifier converts.
    virtual KonvertierungsErgebnis konvertiereNachDarstellung(const std::string& wert,
                                                              const IDefdatenSteuernummer* defdaten);
};

inline KonvertierungsErgebnis IFeldtypVordefiniert::konvertiereNachIntern(const std::string& wert,
                                                                          const IDefdatenSteuernummer*)
{
    return {wert, ""};
}

inline KonvertierungsErgebnis IFeldtypVordefiniert::konvertiereNachDarstellung(const std::string& wert,
                                                                               const IDefdatenSteuernummer*)
{
    return {wert, ""};
}

} // namespace tarvikrules_27_0
