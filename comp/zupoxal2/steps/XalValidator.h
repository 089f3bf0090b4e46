#pragma once

// The rules step: runs the plausibility check of the form on one data block through the library's
// generated validator and turns the findings into entries of the collected result.

#include "comp/zupoxal2/steps/ProcessingSteps.h"
#include "rules/meta/IApplikationsBed.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
class IIdentifier;
class IMetaDatenartVZApp;
class IXAValidator;
} // namespace tarvikrules_27_0

namespace zupo::xal2 {

class XalErgebnisAdapter;

using tarvikrules_27_0::ApplikationsBedingungen;
using tarvikrules_27_0::FeldMenge;
using tarvikrules_27_0::IIdentifier;
using tarvikrules_27_0::IXAValidator;

// Base of the plug-in's application conditions: the objects of the current run, set before every
// run and only read during it. None of them is owned.
class XalApplikationsbedingung : public tarvikrules_27_0::IApplikationsBed {
public:
    void setKontext(Fallinformation* fallinfo, XALDaten* daten, const VerarbeitungsKontext* kontext,
                    XalErgebnisAdapter* ergebnis)
    {
        fallinfo_ = fallinfo;
        daten_ = daten;
        kontext_ = kontext;
        ergebnis_ = ergebnis;
    }
    Fallinformation* getFallinformation() const { return fallinfo_; }
    XALDaten* getDaten() const { return daten_; }
    const VerarbeitungsKontext* getKontext() const { return kontext_; }
    XalErgebnisAdapter* getErgebnis() const { return ergebnis_; }

private:
    Fallinformation* fallinfo_ = nullptr;
    XALDaten* daten_ = nullptr;
    const VerarbeitungsKontext* kontext_ = nullptr;
    XalErgebnisAdapter* ergebnis_ = nullptr;
};

// "SteuerfallIstNeuaufnahme": the case has an Ordnungsbegriff instead of a tax number (ordNrArt "O").
class CheckIstNeuaufnahme : public XalApplikationsbedingung {
public:
    static std::shared_ptr<CheckIstNeuaufnahme> create() { return std::make_shared<CheckIstNeuaufnahme>(); }
    bool istErfuellt(tarvikrules_27_0::IDaten* daten, const IIdentifier& feld, const FeldMenge& teilpruefungsFelder,
                     const FeldMenge& formalFehlerFelder, tarvikrules_27_0::ILogger* logger) override;
};

// The named conditions of the rules step; the map the validator gets points into the owned objects.
class ApplikationsBedingungenRegistry {
public:
    // A later registration under the same name replaces the map entry; every owner is kept.
    void add(const std::string& name, std::shared_ptr<XalApplikationsbedingung> bedingung);
    // Sets the objects of the run on every condition, in the order of registration.
    void setKontext(Fallinformation* fallinfo, XALDaten* daten, const VerarbeitungsKontext* kontext,
                    XalErgebnisAdapter* ergebnis);
    const ApplikationsBedingungen& getBedingungen() const { return bedingungen_; }

private:
    ApplikationsBedingungen bedingungen_;
    std::vector<std::shared_ptr<XalApplikationsbedingung>> besitzer_;
};

class XalValidator : public INutzdatenProcessingStep {
public:
    // The validator is the library's one instance and is not owned.
    explicit XalValidator(IXAValidator& validator) : validator_(validator) {}
    static std::shared_ptr<XalValidator> create(IXAValidator& validator)
    {
        return std::make_shared<XalValidator>(validator);
    }

    void addApplikationsbedingung(const std::string& name, std::shared_ptr<XalApplikationsbedingung> bedingung)
    {
        registry_.add(name, std::move(bedingung));
    }
    const ApplikationsBedingungenRegistry& getRegistry() const { return registry_; }

    // 0, 610001002 (errors), 610001003 (only hints) or 610001032 (the validator failed).
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    ApplikationsBedingungenRegistry registry_;
    IXAValidator& validator_;
};

// The fields of the block that belong to the first page of the printout; fields without usable
// metadata are left out. The pointers point into the block.
FeldMenge sammleErsteSeiteFelder(const XALDaten& daten, const tarvikrules_27_0::IMetaDatenartVZApp& meta);

} // namespace zupo::xal2
