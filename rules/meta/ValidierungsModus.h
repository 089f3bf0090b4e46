#pragma once

#include "rules/values/DarstellungsInformation.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>

namespace tarvikrules_27_0 {

class IDefdatenSteuernummer;

// Check kinds (pruefungsart).
constexpr std::int32_t PRUEFUNGSART_NUR_FORMAL = 0;
constexpr std::int32_t PRUEFUNGSART_ABBRUCH_BEI_FORMALEN_FEHLERN = 1;
constexpr std::int32_t PRUEFUNGSART_GESAMT = 2;
// Rule kinds (regelart).
constexpr std::int32_t REGELART_FEHLER = 0;
constexpr std::int32_t REGELART_HINWEIS = 1;
constexpr std::int32_t REGELART_ALLE = 2;
// Category of a finding that is a value error; every other category is an omission error.
constexpr std::int32_t KATEGORIE_WERT_FEHLER = 1;

// The settings of one validation run, filled by the caller before the run.
class ValidierungsModus {
public:
    using Kalender = boost::gregorian::date (*)();

    // No tax-number data, empty presentation settings, pruefungsart 2, regelart 2, today.
    ValidierungsModus();
    ValidierungsModus(const ValidierungsModus& other) = default;
    ValidierungsModus& operator=(const ValidierungsModus& other) = default;
    virtual ~ValidierungsModus();

    // The calendar that gives "today" to new modes; nullptr returns to the local calendar.
    static void setzeKalenderFuerTest(Kalender kalender);

    IDefdatenSteuernummer* defdatenSteuernummer; // not owned, may be null
    DarstellungsInformation darstellungsInformation;
    std::int32_t pruefungsart;
    std::int32_t regelart;
    boost::gregorian::date aktuellesDatumFuerTest; // what the rules take as today
};

} // namespace tarvikrules_27_0
