#pragma once

// Checks of the Vorsatz and the Rueckuebermittlung data of a declaration block. Each failed check
// logs at level 4 and appends an error entry; its code is then FEHLER_GEFUNDEN.

#include "comp/zupoxal2/steps/ProcessingSteps.h"

#include <memory>
#include <string>
#include <vector>

namespace zupo::xal2 {

// A text getter of the declaration block.
using ErklTextGetter = const std::string& (XALErklDaten::*)() const;

// The trimmed value must not be empty.
class CheckNotEmpty : public IErklProcessingStep {
public:
    CheckNotEmpty(std::string feldname, ErklTextGetter getter, int fehlercode, int fehlernummer);
    static std::shared_ptr<CheckNotEmpty> create(const std::string& feldname, ErklTextGetter getter, int fehlercode,
                                                 int fehlernummer);
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::string feldname_;
    ErklTextGetter getter_;
    int fehlercode_;
    int fehlernummer_;
};

// The trimmed value must be one of the allowed values, given as one text separated by ",", ":"
// or ";" (empty parts kept).
class CheckErklContent : public IErklProcessingStep {
public:
    CheckErklContent(std::string feldname, ErklTextGetter getter, const std::string& erlaubteWerte, int fehlercode,
                     int fehlernummer);
    static std::shared_ptr<CheckErklContent> create(const std::string& feldname, ErklTextGetter getter,
                                                    const std::string& erlaubteWerte, int fehlercode, int fehlernummer);
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::string feldname_;
    ErklTextGetter getter_;
    std::vector<std::string> erlaubteWerte_;
    int fehlercode_;
    int fehlernummer_;
};

// The length of the untrimmed value must stand in the relation to the limit: 0 <, 1 <=, 2 ==,
// 3 >=, 4 >, 5 !=; any other relation raises std::runtime_error "Ungueltige Relation" when run.
class CheckSize : public IErklProcessingStep {
public:
    CheckSize(std::string feldname, ErklTextGetter getter, int relation, unsigned grenze, int fehlercode,
              int fehlernummer);
    static std::shared_ptr<CheckSize> create(const std::string& feldname, ErklTextGetter getter, int relation,
                                             unsigned grenze, int fehlercode, int fehlernummer);
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::string feldname_;
    ErklTextGetter getter_;
    int relation_;
    unsigned grenze_;
    int fehlercode_;
    int fehlernummer_;
};

// The untrimmed value must hold only characters of the form's character set (tab, LF and CR only
// when allowed); otherwise the entry "ZeichenNichtImZeichensatz".
class CheckSteuerungszeichen : public IErklProcessingStep {
public:
    CheckSteuerungszeichen(ErklTextGetter getter, std::string feldname, bool zeilenumbruchErlaubt);
    static std::shared_ptr<CheckSteuerungszeichen> create(ErklTextGetter getter, const std::string& feldname,
                                                          bool zeilenumbruchErlaubt);
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    ErklTextGetter getter_;
    std::string feldname_;
    bool zeilenumbruchErlaubt_;
};

// Whether and how the tax office's notice is sent back: nine rules, all evaluated; FEHLER_GEFUNDEN when
// one failed.
class CheckRueckuebermittlung : public IErklProcessingStep {
public:
    static std::shared_ptr<CheckRueckuebermittlung> create();
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// The per-block step over the composite "Allgemeiner Vorsatz-Check"; INTERNER_FEHLER for a block that is
// no declaration block.
class CheckVorsatz : public INutzdatenProcessingStep {
public:
    CheckVorsatz();
    static std::shared_ptr<CheckVorsatz> create();
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
    int countSteps(const std::string& typName) const override;

private:
    std::shared_ptr<ErklProcessingSteps> checks_;
};

} // namespace zupo::xal2
