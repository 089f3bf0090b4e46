#pragma once

// Checks of the job as a whole, run before any data block: they add no entry, log at level 4 and
// return a host result code.

#include "comp/zupoxal2/steps/ProcessingSteps.h"

#include <memory>

namespace zupo::xal2 {

// Exactly one data block: INTERNER_FEHLER for none, ZU_VIELE_NUTZDATENBLOECKE for more.
class NoSammeldatenAllowed : public IProcessingStep {
public:
    static std::shared_ptr<NoSammeldatenAllowed> create();
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// No Nutzdatenticket twice: NUTZDATENTICKET_MEHRFACH at the first repeated one.
class CheckNutzdatenTickets : public IProcessingStep {
public:
    static std::shared_ptr<CheckNutzdatenTickets> create();
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// When an unsigned case asks for a printout: the PDF file of every block can be written (an
// existing file) or created (a new one); PDF_NICHT_SCHREIBBAR when not.
class CheckPrintWriteAccess : public IProcessingStep {
public:
    static std::shared_ptr<CheckPrintWriteAccess> create();
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// Opens an existing file for reading and writing and closes it at once; false when that fails
// (also for a directory). Never creates a file.
bool istDateiBeschreibbar(const std::string& pfad);

} // namespace zupo::xal2
