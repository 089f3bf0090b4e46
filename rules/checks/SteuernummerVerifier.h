#pragma once

#include "rules/checks/IFeldtypVordefiniert.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Verifier of "Steuernummer": a German tax number in its 13-digit internal form, checked against the
// host's tax-number data; converts between the presentation form of a federal state ("<number as
// displayed>@<federal-state number>") and the internal form. Without host data every value is valid.
class SteuernummerVerifier : public IFeldtypVordefiniert {
public:
    // "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben."
    static const std::string MELDUNG_UNGUELTIG;

    // 0, 1001 (not in internal form), 1002 (tax office unknown), 1003 (middle part zero),
    // 1004 (negative pattern), 1005 (check digit or procedure).
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // Presentation form to internal form. Every failure, also a value without "@" or missing host
    // data, gives the value unchanged with MELDUNG_UNGUELTIG.
    KonvertierungsErgebnis konvertiereNachIntern(const std::string& wert,
                                                 const IDefdatenSteuernummer* defdaten) override;
    // Internal form to presentation form; a value that fails the check comes back unchanged with
    // "Konvertiere nur gültige Steuernummmern.". Missing host data raise std::runtime_error.
    KonvertierungsErgebnis konvertiereNachDarstellung(const std::string& wert,
                                                      const IDefdatenSteuernummer* defdaten) override;

    // The message of pruefe: empty for a valid value, MELDUNG_UNGUELTIG for 1001 to 1005.
    std::string getMeldung(const std::string& wert, const IDefdatenSteuernummer* defdaten);

    // The shared core of the tax-number and federal tax-number check. The value must match muster
    // whole; groups 1 and 2 of muster, when present, form the tax-office number. bekannt says whether
    // the host knows the tax office. Raises std::runtime_error for a negative pattern that does not
    // compile and for factor or summand lists whose length is not 12.
    static std::int32_t pruefeMitVerfahren(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                                           const boost::xpressive::sregex& muster, bool bekannt);

    // The check-digit procedures over the digits of the 13-digit value: true when the check digit fits.
    static bool pruefe11erVerfahren(const std::string& wert, std::int32_t pruefziffer,
                                    const std::vector<std::int32_t>& faktoren);
    static bool pruefe11erVerfahrenNRW(const std::string& wert, std::int32_t pruefziffer,
                                       const std::vector<std::int32_t>& faktoren);
    static bool pruefe2erVerfahren(const std::string& wert, std::int32_t pruefziffer,
                                   const std::vector<std::int32_t>& faktoren,
                                   const std::vector<std::int32_t>& summanden);
    static bool pruefeModifiziertes11erVerfahren(const std::string& wert, std::int32_t pruefziffer,
                                                 const std::vector<std::int32_t>& faktoren);
};

// Verifier of "Bundessteuernummer": the tax-number procedure on federal tax numbers "911608" plus
// seven digits; 0 or 301. Converts as the identity.
class BundessteuernummerVerifier : public IFeldtypVordefiniert {
public:
    std::int32_t pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
};

} // namespace tarvikrules_27_0
