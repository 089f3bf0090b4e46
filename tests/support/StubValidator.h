#pragma once

// A generated validator for tests: reports the findings it was given through the sink, asks the
// conditions it was told to ask, raises a ValidatorException on request, and records what each
// call received. Its meta model is the one set (for example the real form's), or none.

#include "rules/meta/IErgebnis.h"
#include "rules/meta/IXAValidator.h"
#include "rules/meta/TarvikRulesException.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/values/IDaten.h"
#include "rules/values/ILogger.h"
#include "rules/values/IdentifierImpl.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace zupo::test {

class StubValidator : public tarvikrules_27_0::IXAValidator {
public:
    struct Fund {
        bool hinweis = false;
        std::string regel;
        std::string id;
        tarvikrules_27_0::IdentifierImpl feld;
        std::string text;
        int kategorie = 1;
    };

    // What to do in every call, in this order.
    std::vector<std::string> bedingungenFragen;  // names of conditions to ask (missing ones are skipped)
    std::vector<Fund> funde;
    std::optional<std::string> ausnahme;         // ValidatorException with this message after the findings
    tarvikrules_27_0::IMetaDatenartVZApp* meta = nullptr;

    // What the calls received.
    int checkAllAufrufe = 0;
    int checkAufrufe = 0;
    std::vector<std::string> teilFelder;          // names of the fields of the latest partial check, sorted
    std::vector<bool> bedingungsAntworten;
    std::optional<tarvikrules_27_0::ValidierungsModus> modus;
    std::string loggerTyp;  // run-time type name of the latest call's logger

    void checkAll(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::ApplikationsBedingungen& bedingungen,
                  tarvikrules_27_0::IErgebnis* ergebnis, const tarvikrules_27_0::ValidierungsModus& m,
                  tarvikrules_27_0::ILogger* l) override
    {
        ++checkAllAufrufe;
        lauf(daten, bedingungen, ergebnis, m, l);
    }

    void check(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::FeldMenge& felder,
               const tarvikrules_27_0::ApplikationsBedingungen& bedingungen, tarvikrules_27_0::IErgebnis* ergebnis,
               const tarvikrules_27_0::ValidierungsModus& m, tarvikrules_27_0::ILogger* l) override
    {
        ++checkAufrufe;
        teilFelder.clear();
        for (const tarvikrules_27_0::IIdentifier* feld : felder)
            teilFelder.push_back(feld->getName());
        std::sort(teilFelder.begin(), teilFelder.end());
        lauf(daten, bedingungen, ergebnis, m, l);
    }

    tarvikrules_27_0::IMetaDatenartVZApp* getMeta() override
    {
        if (meta == nullptr)
            throw std::runtime_error("kein Metamodell");
        return meta;
    }

    boost::any getInfo(const std::string& schluessel) const override
    {
        throw std::runtime_error("unbekannt: " + schluessel);
    }

private:
    void lauf(tarvikrules_27_0::IDaten* daten, const tarvikrules_27_0::ApplikationsBedingungen& bedingungen,
              tarvikrules_27_0::IErgebnis* ergebnis, const tarvikrules_27_0::ValidierungsModus& m,
              tarvikrules_27_0::ILogger* l)
    {
        modus = m;
        loggerTyp = l != nullptr ? typeid(*l).name() : "";
        for (const std::string& name : bedingungenFragen) {
            const auto it = bedingungen.find(name);
            if (it != bedingungen.end()) {
                const tarvikrules_27_0::IdentifierImpl feld("/USt2A/Nicht_zugeordnet/3000901", {1, 1}, -2);
                bedingungsAntworten.push_back(it->second->istErfuellt(daten, feld, {}, {}, l));
            }
        }
        for (const Fund& fund : funde) {
            if (fund.hinweis)
                ergebnis->addHinweis(fund.regel, fund.id, fund.feld.clone(), fund.feld.clone(), fund.text,
                                     fund.kategorie);
            else
                ergebnis->addFehler(fund.regel, fund.id, fund.feld.clone(), fund.feld.clone(), fund.text,
                                    fund.kategorie);
        }
        if (ausnahme)
            throw tarvikrules_27_0::ValidatorException("USt", "2012", "50", *ausnahme);
    }
};

} // namespace zupo::test
