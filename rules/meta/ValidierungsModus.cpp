/*
 * Gives new validation modes their default settings, taking today from a replaceable calendar
 * function; the calendar is read only during construction, so replacing it leaves existing modes
 * and their copies at their old date.
 */
#include "rules/meta/ValidierungsModus.h"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace tarvikrules_27_0 {

namespace {

ValidierungsModus::Kalender kalenderFuerTest = nullptr;

boost::gregorian::date heute()
{
    return kalenderFuerTest ? kalenderFuerTest() : boost::gregorian::day_clock::local_day();
}

} // namespace

ValidierungsModus::ValidierungsModus()
    : defdatenSteuernummer(nullptr),
      pruefungsart(PRUEFUNGSART_GESAMT),
      regelart(REGELART_ALLE),
      aktuellesDatumFuerTest(heute())
{
}

ValidierungsModus::~ValidierungsModus() = default;

void ValidierungsModus::setzeKalenderFuerTest(Kalender kalender)
{
    kalenderFuerTest = kalender;
}

} // namespace tarvikrules_27_0
