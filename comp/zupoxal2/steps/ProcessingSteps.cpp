/*
 * Carries out the step tree: composites pass their arguments to their children in order, the loop
 * turns a job into single data blocks, and the adapter narrows a data block to a declaration
 * block. Result codes travel back up through combineErgebnisCode, and isErfolg decides after each
 * step whether the next one runs. All steps of a run share the same case information and result
 * object.
 */
#include "comp/zupoxal2/steps/ProcessingSteps.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fortschrittsmelder.h"
#include "platform/plugin2/HostFactory.h"

#include <cstddef>

namespace zupo::xal2 {

namespace iface = zupo::plugin2::iface;

bool isErfolg(int code)
{
    return code == ergebnis::OK || code == ergebnis::FEHLER_GEFUNDEN || code == ergebnis::NUR_HINWEISE;
}

int combineErgebnisCode(int a, int b)
{
    // The codes rank OK, hints, findings, hard error, and the higher rank wins: hints followed by
    // findings give findings, and a later OK does not lower them. Between two hard errors the
    // earlier stays, so the order of the arguments matters.
    switch (a) {
    case ergebnis::OK: return b;
    case ergebnis::NUR_HINWEISE: return b == ergebnis::OK ? a : b;
    case ergebnis::FEHLER_GEFUNDEN: return b == ergebnis::OK || b == ergebnis::NUR_HINWEISE ? a : b;
    default: return a;
    }
}

int ProcessingSteps::process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                             BearbeitungsErgebnis& ergebnis)
{
    return runSteps(name_, true, vorgang, kontext, ergebnis);
}

int NutzdatenProcessingSteps::process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                                      BearbeitungsErgebnis& ergebnis)
{
    return runSteps(name_, !name_.empty(), fallinfo, daten, kontext, ergebnis);
}

int ErklProcessingSteps::process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                                 BearbeitungsErgebnis& ergebnis)
{
    return runSteps(name_, true, fallinfo, daten, kontext, ergebnis);
}

namespace {

// The host's progress reporter of the call, or none; deleted when the holder ends.
std::unique_ptr<iface::Fortschrittsmelder> holeFortschrittsmelder(const VerarbeitungsKontext& kontext)
{
    // Progress reporting is optional: without a factory the holder stays empty and the loop runs
    // without reports.
    const iface::FortschrittsmelderFactory factory = iface::getFortschrittsmelderFactory();
    if (factory == nullptr)
        return nullptr;
    return std::unique_ptr<iface::Fortschrittsmelder>(factory(kontext.getHostKontext()));
}

} // namespace

int LoopNutzdaten::process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                           BearbeitungsErgebnis& ergebnis)
{
    const XALNutzdatenListe* liste
        = getNutzdatenListe(&vorgang, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
    if (liste == nullptr)
        return ergebnis::INKONSISTENTER_ZUSTAND;
    Fallinformation* fallinfo = vorgang.getFallinformation();
    if (fallinfo == nullptr) {
        pluginLog(LogLevel::Error, "Inkonsistenter Zustand: Es liegt keine Fallinformation vor");
        return ergebnis::INKONSISTENTER_ZUSTAND;
    }
    const std::size_t anzahl = liste->getAnzahl();
    const auto n = static_cast<unsigned int>(anzahl);
    // Fetched only after the job has passed both checks, so a rejected job reports no progress.
    const std::unique_ptr<iface::Fortschrittsmelder> melder = holeFortschrittsmelder(kontext);

    int code = ergebnis::OK;
    for (std::size_t i = 0; i < anzahl; ++i) {
        // Reported before the block is worked on, counting from 0: three blocks give 0, 1 and 2 of
        // 3, then 3 of 3 after the loop.
        if (melder)
            melder->report(iface::Fortschrittsmelder::Nutzdatenblock, static_cast<unsigned int>(i), n);
        XALDaten* daten = liste->getDaten(i).get();
        if (daten == nullptr) {
            pluginLog(LogLevel::Error, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
            code = combineErgebnisCode(code, ergebnis::INKONSISTENTER_ZUSTAND);
            // Leaves the loop instead of the method, so that the closing report is still sent.
            break;
        }
        code = combineErgebnisCode(code, step_->process(*fallinfo, *daten, kontext, ergebnis));
        // Tests the combined code, not just that of this block; findings and hints let the next
        // block run.
        if (!isErfolg(code))
            break;
    }
    // Also reached after an early stop. An empty list gives just this report, 0 of 0, and the code
    // OK.
    if (melder)
        melder->report(iface::Fortschrittsmelder::Nutzdatenblock, n, n);
    return code;
}

int ErklProcessingStepAdapter::process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                                       BearbeitungsErgebnis& ergebnis)
{
    // The cast checks the run-time type and yields null for any other kind of block; on success
    // the inner step works on the same object, not on a copy.
    auto* erklDaten = dynamic_cast<XALErklDaten*>(&daten);
    if (erklDaten == nullptr) {
        pluginLog(LogLevel::Error,
                  "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
        return ergebnis::INKONSISTENTER_ZUSTAND;
    }
    return step_->process(fallinfo, *erklDaten, kontext, ergebnis);
}

} // namespace zupo::xal2
