#pragma once

#include <map>
#include <set>
#include <string>

namespace tarvikrules_27_0 {

class IDaten;
class IIdentifier;
class ILogger;

// A set of field occurrences handed across the run's interfaces; the pointers are not owned.
using FeldMenge = std::set<const IIdentifier*>;

// A named application condition that a rule may ask for; implemented by the caller of the run.
class IApplikationsBed {
public:
    // feld is the reported occurrence; teilpruefungsFelder the field set of a partial check (empty
    // otherwise); formalFehlerFelder the occurrences with formal errors.
    virtual bool istErfuellt(IDaten* daten, const IIdentifier& feld, const FeldMenge& teilpruefungsFelder,
                             const FeldMenge& formalFehlerFelder, ILogger* logger)
        = 0;
    virtual ~IApplikationsBed() = default;
};

// The application conditions of a run by name; the conditions are not owned.
using ApplikationsBedingungen = std::map<std::string, IApplikationsBed*>;

} // namespace tarvikrules_27_0
