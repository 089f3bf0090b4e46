// Hand-written: the form's code around the generated tables and rules of this folder.
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"

#include "generated/zupo_50_2012/Meta_zupo_50_2012.h"
#include "rules/meta/ErgebnisWrapper.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/TestfallAufruf.h"
#include "rules/meta/TestfallXml.h"
#include "rules/run/CheckCommand.h"
#include "rules/values/LoggerImpl.h"

#include <exception>

namespace zupo_50_2012 {

using namespace tarvikrules_27_0;

XAValidator_zupo_50_2012::XAValidator_zupo_50_2012() : meta_(nullptr), metaDaten_(nullptr), initialisiert_(false)
{
}

void XAValidator_zupo_50_2012::initialize()
{
    if (initialisiert_) {
        return;
    }
    // The downcast needs no runtime check because getInstance returns the address of its own
    // static Meta_zupo_50_2012.
    auto* neuesMeta = static_cast<Meta_zupo_50_2012*>(Meta_zupo_50_2012::getInstance());
    auto neueRegeln = std::make_unique<R_zupo_50_2012>(neuesMeta);
    meta_ = neuesMeta;
    metaDaten_ = neuesMeta->getMetaDataValidierungIntern();
    regeln_ = std::move(neueRegeln);
    // The flag is set last: if a step above raises, it is still false and the next call repeats
    // the whole sequence.
    initialisiert_ = true;
}

void XAValidator_zupo_50_2012::checkAll(IDaten* daten, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis,
                                        const ValidierungsModus& modus, ILogger* logger)
{
    initialize();
    // The null field set is what marks a full check from here on. initialize has to come first,
    // since the run uses metaDaten_ and regeln_.
    pruefeMitTestfall(daten, nullptr, bedingungen, ergebnis, modus, logger);
}

void XAValidator_zupo_50_2012::check(IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
                                     IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger)
{
    initialize();
    // The address of felder is passed even when the set is empty, so an empty set stays a partial
    // check of no fields and does not turn into a full one.
    pruefeMitTestfall(daten, &felder, bedingungen, ergebnis, modus, logger);
}

IMetaDatenartVZApp* XAValidator_zupo_50_2012::getMeta()
{
    initialize();
    return meta_;
}

boost::any XAValidator_zupo_50_2012::getInfo(const std::string& schluessel) const
{
    return Meta_zupo_50_2012::getInfo(schluessel);
}

void XAValidator_zupo_50_2012::pruefeMitTestfall(IDaten* daten, const FeldMenge* felder,
                                                 const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis,
                                                 const ValidierungsModus& modus, ILogger* logger)
{
    // The substitute lives on the stack for the length of this call. From here on log is not null,
    // which is why pruefe uses its logger without a test.
    LoggerImpl stillerLogger;
    ILogger* log = logger != nullptr ? logger : &stillerLogger;
    if (!log->isDebugEnabled()) {
        pruefe(daten, felder, bedingungen, ergebnis, modus, log);
        return;
    }
    // The test case is written when the record goes out of scope, also when the run raised; the
    // wrapper and the field set outlive it.
    ErgebnisWrapper wrapper(ergebnis);
    // A named object, because the test case is given a field set for a full check too. Locals are
    // destroyed in reverse order, so this and the wrapper must stay declared above testfall. The
    // felder == nullptr argument tells a full check from a partial one with an empty set.
    const FeldMenge keineFelder;
    TestfallAufruf testfall(daten, &wrapper, felder != nullptr ? *felder : keineFelder, bedingungen, modus, log,
                            metaDaten_, felder == nullptr, &writeTestfallXml);
    // The run reports into the wrapper, the same object the test case was given, and not directly
    // into the caller's sink.
    pruefe(daten, felder, bedingungen, &wrapper, modus, log);
}

void XAValidator_zupo_50_2012::pruefe(IDaten* daten, const FeldMenge* felder,
                                      const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis,
                                      const ValidierungsModus& modus, ILogger* logger)
{
    const std::string aufruf = felder != nullptr ? "check()" : "checkAll()";
    try {
        // Each run gets its own command, while the rule set and metadata it points to are shared
        // with later runs.
        CheckCommand command(regeln_.get(), modus, metaDaten_, logger);
        if (felder != nullptr) {
            command.check(daten, *felder, bedingungen, ergebnis);
        } else {
            command.checkAll(daten, bedingungen, ergebnis);
        }
    } catch (const std::exception& fehler) {
        if (logger->isErrorEnabled()) {
            logger->error("Unerwarteter Fehler in Validator_zupo_50_2012::" + aufruf + ": " + fehler.what());
        }
        // A bare throw passes on the original exception object, so the caller can still catch its
        // actual type; throwing fehler would cut it down to std::exception.
        throw;
    } catch (...) {
        // Catches what does not derive from std::exception, where there is no what() text to log.
        if (logger->isErrorEnabled()) {
            logger->error("Unbekannte exception in Validator_zupo_50_2012::" + aufruf + ".");
        }
        throw;
    }
}

} // namespace zupo_50_2012
