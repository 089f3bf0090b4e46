// Hand-written: the form's code around the generated tables and rules of this folder.
#include "generated/zupo_50_2012/R_zupo_50_2012.h"

#include "generated/zupo_50_2012/Meta_zupo_50_2012.h"
#include "generated/zupo_50_2012/Regelauswertung_zupo_50_2012.h"
#include "generated/zupo_50_2012/Regelplan_zupo_50_2012.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/ValidierungsModus.h"

#include <memory>
#include <stdexcept>

namespace zupo_50_2012 {

using tarvikrules_27_0::RuntimeController;

namespace {

// Both entry points call this before doing anything else, so an unknown kind raises before a rule
// has run or a checker has been created.
void pruefeRegelart(std::int32_t regelart)
{
    if (regelart != tarvikrules_27_0::REGELART_FEHLER && regelart != tarvikrules_27_0::REGELART_HINWEIS
        && regelart != tarvikrules_27_0::REGELART_ALLE) {
        throw std::runtime_error("Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.");
    }
}

} // namespace

// checkTeil and vz dereference the meta model without a test, so it must not be null and has to
// outlive this object.
R_zupo_50_2012::R_zupo_50_2012(Meta_zupo_50_2012* meta) : meta_(meta)
{
}

R_zupo_50_2012::~R_zupo_50_2012() = default;

// The return value is 0 on every normal path and says nothing about findings; those reach the
// caller through the controller. A run for hints alone ends before the first rule, while
// REGELART_ALLE runs the same rules as REGELART_FEHLER.
std::int32_t R_zupo_50_2012::validate(RuntimeController& controller, const tarvikrules_27_0::ValidierungsModus& modus)
{
    pruefeRegelart(modus.regelart);
    if (modus.regelart == tarvikrules_27_0::REGELART_HINWEIS) {
        return 0;
    }
    runGlobaleRegeln(controller);
    for (std::size_t i = 0; i < ANZAHL_ENTITAETSFOLGEN; ++i) {
        const Entitaetsfolge& entitaet = ENTITAETSFOLGEN[i];
        runEntitaet(controller, entitaet.entitaet, entitaet.folge.regeln, entitaet.folge.anzahl);
    }
    return 0;
}

// Turns each requested field into its internal number and lets the checker chosen by the kind look
// up the rules for it.
void R_zupo_50_2012::checkTeil(RuntimeController& controller, const tarvikrules_27_0::ValidierungsModus& modus,
                               const tarvikrules_27_0::Feldmuster& muster)
{
    pruefeRegelart(modus.regelart);
    std::unique_ptr<tarvikrules_27_0::ITeilValidierungChecker> checker;
    // The checkers start with a null regeln, and the error checker calls through it, so the
    // pointer has to be set before the first check.
    if (modus.regelart == tarvikrules_27_0::REGELART_FEHLER) {
        auto fehler = std::make_unique<TVCheckFehler_zupo_50_2012>();
        fehler->regeln = this;
        checker = std::move(fehler);
    } else if (modus.regelart == tarvikrules_27_0::REGELART_HINWEIS) {
        auto hinweis = std::make_unique<TVCheckHinweis_zupo_50_2012>();
        hinweis->regeln = this;
        checker = std::move(hinweis);
    } else {
        auto alle = std::make_unique<TVCheckAlle_zupo_50_2012>();
        // The combined checker holds its two parts by value and has no pointer of its own, so each
        // part is given the rule set separately.
        alle->fehler.regeln = this;
        alle->hinweis.regeln = this;
        checker = std::move(alle);
    }
    const tarvikrules_27_0::MetaDataValidierungIntern& metaDaten = *meta_->getMetaDataValidierungIntern();
    // Entries are handled one by one: two entries naming the same field with different indices run
    // its rules twice.
    for (const auto& eintrag : muster) {
        const tarvikrules_27_0::IdentifierImpl& feld = eintrag.second;
        checker->check(controller, metaDaten.getValidierung(feld.getName()), feld.getIndizes());
    }
}

void R_zupo_50_2012::runRegelfolge(RuntimeController& controller, const std::vector<int>& indizes,
                                   const Regelaufruf* folge, std::size_t anzahl)
{
    // The instance is used for the log entry alone; the rules receive the whole index vector. {1}
    // logs instance 1, and an empty vector logs 0.
    const int instanz = indizes.empty() ? 0 : indizes.front();
    for (std::size_t i = 0; i < anzahl; ++i) {
        // The start time is taken anew for each rule and passed to the log entry after the rule
        // returns. A rule that raises out of its call gets no entry and stops the rest of the
        // sequence.
        const tarvikrules_27_0::Zeitstempel start = operatoren::getAktuelleZeit(controller);
        (this->*folge[i].methode)(controller, indizes);
        operatoren::logRegelAusgefuehrt(controller, folge[i].name, instanz, start);
    }
}

void R_zupo_50_2012::runGlobaleRegeln(RuntimeController& controller)
{
    // Global rules run under index 0, which sets them apart in the log from entity rules, which
    // run under 1.
    runRegelfolge(controller, {0}, GLOBALE_REGELFOLGE.regeln, GLOBALE_REGELFOLGE.anzahl);
}

void R_zupo_50_2012::runEntitaet(RuntimeController& controller, const std::string& entitaet, const Regelaufruf* folge,
                                 std::size_t anzahl)
{
    // A result of 2 means the condition does not hold, while 0 and 1 both let the run go on. The
    // rules start when the questions for instance 0 and for instance 1 are both answered with
    // something other than 2.
    if (operatoren::existiertInstanz(controller, entitaet, 0, 0) == 2) {
        return;
    }
    // Every entity of the form has at most one instance.
    if (operatoren::existiertInstanz(controller, entitaet, 1, 0) != 2) {
        runRegelfolge(controller, {1}, folge, anzahl);
    }
}

tarvikrules_27_0::XALRationalNumber R_zupo_50_2012::vz() const
{
    return tarvikrules_27_0::XALRationalNumber(meta_->getMetaDataValidierungIntern()->getVZ());
}

} // namespace zupo_50_2012
