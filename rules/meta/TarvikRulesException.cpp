/*
 * Carries a message together with the application, year and data kind it arose in.
 */
#include "rules/meta/TarvikRulesException.h"

namespace tarvikrules_27_0 {

TarvikRulesException::TarvikRulesException(const std::string& applikation, const std::string& veranlagungsjahr,
                                           const std::string& datenart, const std::string& meldung)
    : std::runtime_error(meldung), applikation_(applikation), veranlagungsjahr_(veranlagungsjahr), datenart_(datenart)
{
}

TarvikRulesException::~TarvikRulesException() = default;

// Joined anew from the stored parts at each call, while what() stays the bare message; the two
// texts therefore differ for the same exception.
std::string TarvikRulesException::getMeldung() const
{
    return "Fehler für Applikation <" + applikation_ + "> Datenart <" + datenart_ + "> VeranlagungsJahr <"
           + veranlagungsjahr_ + ">: " + what();
}

ValidatorException::~ValidatorException() = default;

} // namespace tarvikrules_27_0
