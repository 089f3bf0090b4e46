// Hand-written: the form's code around the generated tables and rules of this folder.
#include "generated/zupo_50_2012/TVCheck_zupo_50_2012.h"

#include "generated/zupo_50_2012/R_zupo_50_2012.h"
#include "generated/zupo_50_2012/Regelplan_zupo_50_2012.h"

#include <algorithm>

namespace zupo_50_2012 {

using tarvikrules_27_0::RuntimeController;

void TVCheckFehler_zupo_50_2012::check(RuntimeController& controller, int feldnummer, const std::vector<int>& indizes)
{
    const Feldregeln* ende = FELDREGELN + ANZAHL_FELDREGELN;
    // Binary search for the first entry not below feldnummer, which relies on the ascending table.
    // With entries 3, 7 and 9, searching 8 yields the entry 9, so equality must still be tested.
    const Feldregeln* eintrag = std::lower_bound(
        FELDREGELN, ende, feldnummer, [](const Feldregeln& regeln, int nummer) { return regeln.feldnummer < nummer; });
    // The end test has to come first: a number above the last entry yields ende, which must not be
    // dereferenced.
    if (eintrag == ende || eintrag->feldnummer != feldnummer) {
        return;
    }
    regeln->runRegelfolge(controller, indizes, eintrag->folge.regeln, eintrag->folge.anzahl);
}

// Does nothing, so its regeln pointer is not read.
void TVCheckHinweis_zupo_50_2012::check(RuntimeController&, int, const std::vector<int>&)
{
}

void TVCheckAlle_zupo_50_2012::check(RuntimeController& controller, int feldnummer, const std::vector<int>& indizes)
{
    fehler.check(controller, feldnummer, indizes);
    hinweis.check(controller, feldnummer, indizes);
}

} // namespace zupo_50_2012
