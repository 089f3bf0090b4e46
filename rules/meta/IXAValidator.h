#pragma once

#include "rules/meta/IApplikationsBed.h"

#include <boost/any.hpp>

#include <string>

namespace tarvikrules_27_0 {

class IDaten;
class IErgebnis;
class ILogger;
class IMetaDatenartVZApp;
class ValidierungsModus;

// A generated validator of one form. It takes no ownership of the data, conditions, sink or logger.
class IXAValidator {
public:
    virtual ~IXAValidator() = default;

    // Whole data block: formal checks of all fields, then the rules as far as the modus asks.
    virtual void checkAll(IDaten* daten, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis,
                          const ValidierungsModus& modus, ILogger* logger)
        = 0;
    // Partial check for the given occurrences (an empty set is allowed).
    virtual void check(IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
                       IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger)
        = 0;
    // The form's meta model; it belongs to the library.
    virtual IMetaDatenartVZApp* getMeta() = 0;
    // One meta-information key of the form; an unknown key raises std::runtime_error.
    virtual boost::any getInfo(const std::string& schluessel) const = 0;
};

} // namespace tarvikrules_27_0
