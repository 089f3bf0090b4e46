/*
 * Defines the numeric results of the field type checks as constants in a base class, so that a
 * class deriving from it can use them unqualified. Each group starts at 01 and counts up without
 * gaps: 1304 is the fourth id of group 13.
 */
#pragma once

#include <cstdint>

namespace tarvikrules_27_0 {

// The error ids that the verifiers of the predefined field types return, in ascending order. The
// hundreds (and thousands) digits name the verifier; 0 means valid.
class IFeldtypVordefiniertFehlerIds {
public:
    // Being virtual, it lets an object of a derived class be deleted through this type, and
    // derived destructors can be marked override.
    virtual ~IFeldtypVordefiniertFehlerIds() = default;

    // DefaultFehlerLookup answers this value with an empty text before it looks at the error key.
    static constexpr std::int32_t GUELTIG = 0;

    // The template table in FormaleFehlerTexte.cpp writes the ids as plain numbers, so changing a
    // value here means changing its row there as well.
    static constexpr std::int32_t BIC_AUFBAU = 101;
    static constexpr std::int32_t BIC_LAENDERCODE = 102;

    static constexpr std::int32_t BUNDESFINANZAMTSNUMMER_AUFBAU = 201;
    static constexpr std::int32_t BUNDESFINANZAMTSNUMMER_UNBEKANNT = 202;

    static constexpr std::int32_t BUNDESSTEUERNUMMER_UNGUELTIG = 301;

    static constexpr std::int32_t DATUM_UNGUELTIG = 401;

    static constexpr std::int32_t EMAIL_AUFBAU = 501;

    // Each of the four ids has its own template under "ungueltigeIBAN".
    static constexpr std::int32_t IBAN_AUFBAU = 601;
    static constexpr std::int32_t IBAN_LAENDERCODE = 602;
    static constexpr std::int32_t IBAN_LAENDERFORMAT = 603;
    static constexpr std::int32_t IBAN_PRUEFZIFFER = 604;

    static constexpr std::int32_t IDNR_KEINE_ZIFFERN = 701;
    static constexpr std::int32_t IDNR_ZIFFERNWIEDERHOLUNG = 702;
    static constexpr std::int32_t IDNR_LAENGE = 703;
    static constexpr std::int32_t IDNR_PRUEFZIFFER = 704;

    static constexpr std::int32_t LAENDERKUERZEL_UNBEKANNT = 801;

    static constexpr std::int32_t USTIDNR_AUFBAU = 901;
    static constexpr std::int32_t USTIDNR_LAENGE_DE = 902;
    static constexpr std::int32_t USTIDNR_ZU_KURZ = 903;
    static constexpr std::int32_t USTIDNR_ZU_LANG = 904;
    static constexpr std::int32_t USTIDNR_UNGUELTIG = 905;

    static constexpr std::int32_t STEUERNUMMER_AUFBAU = 1001;
    static constexpr std::int32_t STEUERNUMMER_FINANZAMT_UNBEKANNT = 1002;
    static constexpr std::int32_t STEUERNUMMER_MITTELTEIL = 1003;
    static constexpr std::int32_t STEUERNUMMER_NEGATIVMUSTER = 1004;
    static constexpr std::int32_t STEUERNUMMER_PRUEFZIFFER = 1005;

    static constexpr std::int32_t DEUTSCHE_USTIDNR_LAENGE = 1101;
    static constexpr std::int32_t DEUTSCHE_USTIDNR_AUFBAU = 1102;
    static constexpr std::int32_t DEUTSCHE_USTIDNR_UNGUELTIG = 1103;

    static constexpr std::int32_t VERFAHRENSKENNUNG_LAENGE = 1201;
    static constexpr std::int32_t VERFAHRENSKENNUNG_AUFBAU = 1202;
    static constexpr std::int32_t VERFAHRENSKENNUNG_PRUEFZIFFER = 1203;

    static constexpr std::int32_t REGISTRIERUNGSNUMMER_LAENGE = 1301;
    static constexpr std::int32_t REGISTRIERUNGSNUMMER_AUFBAU = 1302;
    // This id and the next share one template, so the message does not tell them apart; only the
    // number does.
    static constexpr std::int32_t REGISTRIERUNGSNUMMER_LAENDERSCHLUESSEL = 1303;
    static constexpr std::int32_t REGISTRIERUNGSNUMMER_PRUEFZIFFER = 1304;
};

} // namespace tarvikrules_27_0
