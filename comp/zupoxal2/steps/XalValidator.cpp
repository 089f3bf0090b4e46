/*
 * Runs the rules validator on one data block and maps its outcome to a step code.
 * XalValidator::process prepares the mode, the adapters and the registered conditions, then has
 * the validator check either the whole block or the first-page fields. During the run the
 * validator calls back into the conditions, which read the block from the context set beforehand,
 * and into the adapter, whose counters finally decide the code.
 */
#include "comp/zupoxal2/steps/XalValidator.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/steps/DefdatenSteuernummerImpl.h"
#include "comp/zupoxal2/steps/XalAdapter.h"
#include "platform/plugin2/Fallinformation.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/IXAValidator.h"
#include "rules/meta/TarvikRulesException.h"
#include "rules/meta/ValidierungsModus.h"

#include <boost/any.hpp>

#include <memory>
#include <optional>
#include <stdexcept>

namespace zupo::xal2 {

namespace rt = tarvikrules_27_0;

// Ignores its arguments and judges the block from setKontext instead. Without a context, or for a
// block of another type, the cast gives null and the condition counts as not met.
bool CheckIstNeuaufnahme::istErfuellt(rt::IDaten* /*daten*/, const IIdentifier& /*feld*/,
                                      const FeldMenge& /*teilpruefungsFelder*/, const FeldMenge& /*formalFehlerFelder*/,
                                      rt::ILogger* /*logger*/)
{
    const auto* erklDaten = dynamic_cast<const XALErklDaten*>(getDaten());
    if (erklDaten == nullptr) {
        pluginLog(LogLevel::Error, "Nutzdaten liegen nicht im erwarteten Format vor");
        return false;
    }
    return erklDaten->getOrdNrArt() == "O";
}

void ApplikationsBedingungenRegistry::add(const std::string& name, std::shared_ptr<XalApplikationsbedingung> bedingung)
{
    // The raw pointer must be taken before the move on the next line empties the shared pointer.
    // The condition must not be null, because setKontext calls every registered one.
    bedingungen_[name] = bedingung.get();
    besitzer_.push_back(std::move(bedingung));
}

void ApplikationsBedingungenRegistry::setKontext(Fallinformation* fallinfo, XALDaten* daten,
                                                 const VerarbeitungsKontext* kontext, XalErgebnisAdapter* ergebnis)
{
    // Walks the owners rather than the map, so a condition whose name was registered again also
    // gets the current objects.
    for (const auto& bedingung : besitzer_)
        bedingung->setKontext(fallinfo, daten, kontext, ergebnis);
}

FeldMenge sammleErsteSeiteFelder(const XALDaten& daten, const rt::IMetaDatenartVZApp& meta)
{
    FeldMenge felder;
    const std::unique_ptr<rt::IDatenIterator> it(daten.createIterator());
    for (; it->isValid(); it->next()) {
        const IIdentifier& feld = it->getIdentifier();
        try {
            // Asks the metadata by field name. The any_cast needs exactly the type const
            // IMetaFeld*; an answer of another type throws and the field is skipped.
            const boost::any antwort = meta.getWertParams("MetaFeld", {boost::any(feld.getName())});
            const auto* metaFeld = boost::any_cast<const rt::IMetaFeld*>(antwort);
            if (metaFeld != nullptr && boost::any_cast<bool>(metaFeld->getWert("ErsteSeiteFeld")))
                felder.insert(&feld);
        } catch (const boost::bad_any_cast&) {
            // no usable metadata: not a first-page field
        } catch (const std::runtime_error&) {
            // the same
        }
    }
    return felder;
}

namespace {

// Hints not wanted always means errors alone, even if errors are not wanted either. With hints
// wanted, the error flag chooses between all rules and hints alone.
std::int32_t regelartFuer(const Fallinformation& fallinfo)
{
    if (!fallinfo.isHinweiseGewuenscht())
        return rt::REGELART_FEHLER;
    return fallinfo.isFehlerGewuenscht() ? rt::REGELART_ALLE : rt::REGELART_HINWEIS;
}

} // namespace

int XalValidator::process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                          BearbeitungsErgebnis& ergebnis)
{
    XalLoggerAdapter logger;
    // Without a tax-office data service the run has no tax-number data, which the checks allow.
    std::optional<DefdatenSteuernummerImpl> defdaten;
    if (kontext.getFinanzamtsdatenService() != nullptr)
        defdaten.emplace(*kontext.getFinanzamtsdatenService());
    rt::ValidierungsModus modus;
    // Points into the local optional, which therefore has to live until the validator returns.
    modus.defdatenSteuernummer = defdaten ? &*defdaten : nullptr;
    modus.pruefungsart = rt::PRUEFUNGSART_GESAMT;
    modus.regelart = regelartFuer(fallinfo);

    XalErgebnisAdapter adapter(fallinfo, daten, ergebnis);
    // Must precede the validator call, since the conditions read these pointers during it. The
    // adapter is a local object, so the pointers are valid for this run alone and are set anew
    // each time; one step object can serve just one run at a time.
    registry_.setKontext(&fallinfo, &daten, &kontext, &adapter);

    // Only ValidatorException becomes a return code here; other exceptions pass on to the caller.
    // Entries appended before the failure stay in the result.
    try {
        if (fallinfo.isErsteSeiteDruck()) {
            const FeldMenge felder = sammleErsteSeiteFelder(daten, *validator_.getMeta());
            validator_.check(&daten, felder, registry_.getBedingungen(), &adapter, modus, &logger);
        } else {
            validator_.checkAll(&daten, registry_.getBedingungen(), &adapter, modus, &logger);
        }
    } catch (const rt::ValidatorException& fehler) {
        pluginLog(LogLevel::Error, "Aufruf des Validators scheiterte: ", fehler.what());
        return ergebnis::INTERNER_FEHLER;
    }

    // Errors take precedence over hints: two errors and three hints give FEHLER_GEFUNDEN, three
    // hints alone give NUR_HINWEISE. An error the adapter dropped in a test case is not counted.
    const std::int32_t fehler = adapter.getAnzahlFehler();
    if (fehler > 0) {
        pluginLog(LogLevel::Info, "Es wurden ", fehler, " Plausibilisierungsfehler gefunden");
        return ergebnis::FEHLER_GEFUNDEN;
    }
    const std::int32_t hinweise = adapter.getAnzahlHinweise();
    if (hinweise <= 0) {
        pluginLog(LogLevel::Debug, "Beende Validierung: Keine Fehler gefunden");
        return ergebnis::OK;
    }
    pluginLog(LogLevel::Info, "Es wurden ", hinweise, " Hinweise gefunden");
    return ergebnis::NUR_HINWEISE;
}

} // namespace zupo::xal2
