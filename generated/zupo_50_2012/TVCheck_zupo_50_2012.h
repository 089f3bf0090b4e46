// Hand-written: the form's code around the generated tables and rules of this folder.
#pragma once

#include "generated/zupo_50_2012/ITeilValidierungChecker.h"

#include <vector>

namespace tarvikrules_27_0 {
class RuntimeController;
}

namespace zupo_50_2012 {

class R_zupo_50_2012;

// Partial check of the error rules: runs the rules whose error field has the given internal number.
class TVCheckFehler_zupo_50_2012 : public tarvikrules_27_0::ITeilValidierungChecker {
public:
    void check(tarvikrules_27_0::RuntimeController& controller, int feldnummer,
               const std::vector<int>& indizes) override;

    R_zupo_50_2012* regeln = nullptr;
};

// Partial check of the hint rules: the form has none.
class TVCheckHinweis_zupo_50_2012 : public tarvikrules_27_0::ITeilValidierungChecker {
public:
    void check(tarvikrules_27_0::RuntimeController& controller, int feldnummer,
               const std::vector<int>& indizes) override;

    R_zupo_50_2012* regeln = nullptr;
};

// Partial check of both kinds: the error rules, then the hint rules.
class TVCheckAlle_zupo_50_2012 : public tarvikrules_27_0::ITeilValidierungChecker {
public:
    void check(tarvikrules_27_0::RuntimeController& controller, int feldnummer,
               const std::vector<int>& indizes) override;

    TVCheckFehler_zupo_50_2012 fehler;
    TVCheckHinweis_zupo_50_2012 hinweis;
};

} // namespace zupo_50_2012
