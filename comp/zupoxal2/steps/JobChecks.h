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

// When an unsigned case asks for a printout: the PDF file of every block can be replaced (an
// existing file, see istDateiBeschreibbar) or created (a new one); PDF_NICHT_SCHREIBBAR when not,
// also for a link that leads nowhere.
class CheckPrintWriteAccess : public IProcessingStep {
public:
    static std::shared_ptr<CheckPrintWriteAccess> create();
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
};

// Whether the print can replace the file: it is a regular file (reached directly or through
// links; anything else is refused on its type and never opened), it opens for writing (O_WRONLY,
// without blocking, no controlling terminal) and closes at once, and the folder it lies in (where
// its links lead) takes a new file. Never creates a file.
bool istDateiBeschreibbar(const std::string& pfad);

} // namespace zupo::xal2
