// Hand-written: the form's code around the generated tables and rules of this folder.
#pragma once

#include "generated/zupo_50_2012/R_zupo_50_2012.h"
#include "rules/meta/IXAValidator.h"

#include <boost/any.hpp>

#include <memory>
#include <string>

namespace tarvikrules_27_0 {
class MetaDataValidierungIntern;
}

namespace zupo_50_2012 {

class Meta_zupo_50_2012;

// The plausibility check of form 50/2012: every check is one validation run of the rules runtime over
// the form's rule set and metadata. The meta model and the rule set are built on the first check or
// getMeta and then reused; getInfo needs neither. A null logger is replaced by the silent one.
//
// Threads: the rules runtime takes no lock. The validator, its meta model and the process-wide caches
// behind every run (parsed field lists, references and field specs, compiled patterns, the VAT-id
// validators) are shared by all runs and filled without synchronisation, so the library must never be
// called from two threads at the same time, whatever objects each thread holds.
class XAValidator_zupo_50_2012 : public tarvikrules_27_0::IXAValidator {
public:
    XAValidator_zupo_50_2012();
    XAValidator_zupo_50_2012(const XAValidator_zupo_50_2012&) = delete;
    XAValidator_zupo_50_2012& operator=(const XAValidator_zupo_50_2012&) = delete;

    void checkAll(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::ApplikationsBedingungen& bedingungen,
                  tarvikrules_27_0::IErgebnis* ergebnis, const tarvikrules_27_0::ValidierungsModus& modus,
                  tarvikrules_27_0::ILogger* logger) override;
    void check(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::FeldMenge& felder,
               const tarvikrules_27_0::ApplikationsBedingungen& bedingungen, tarvikrules_27_0::IErgebnis* ergebnis,
               const tarvikrules_27_0::ValidierungsModus& modus, tarvikrules_27_0::ILogger* logger) override;
    tarvikrules_27_0::IMetaDatenartVZApp* getMeta() override;
    boost::any getInfo(const std::string& schluessel) const override;

    // The rule set, null before the first check or getMeta.
    const R_zupo_50_2012* getRegeln() const { return regeln_.get(); }

private:
    // Builds the meta model and the rule set unless done; a failure leaves the validator as it was, so
    // the next call tries again.
    void initialize();
    // Wraps the sink and records the test case when the logger's debug level is on, then runs the check.
    void pruefeMitTestfall(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::FeldMenge* felder,
                           const tarvikrules_27_0::ApplikationsBedingungen& bedingungen,
                           tarvikrules_27_0::IErgebnis* ergebnis, const tarvikrules_27_0::ValidierungsModus& modus,
                           tarvikrules_27_0::ILogger* logger);
    // One validation run, the partial one when felder is not null. Failures are logged and raised again.
    void pruefe(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::FeldMenge* felder,
                const tarvikrules_27_0::ApplikationsBedingungen& bedingungen, tarvikrules_27_0::IErgebnis* ergebnis,
                const tarvikrules_27_0::ValidierungsModus& modus, tarvikrules_27_0::ILogger* logger);

    Meta_zupo_50_2012* meta_;                                // not owned
    tarvikrules_27_0::MetaDataValidierungIntern* metaDaten_; // not owned
    std::unique_ptr<R_zupo_50_2012> regeln_;
    bool initialisiert_;
};

} // namespace zupo_50_2012
