/*
 * Prints the data blocks of a job one after another, with one output file name and one print call
 * for each. The preconditions are checked first, so that a missing list, template or print service
 * ends the job before a file name is worked out. Each pass then gets its target from
 * getOutputTarget, wraps the block in a PrintDaten object and passes that to the print library.
 * The first failure ends the run, and its code goes back to the caller.
 */
#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/PrintDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/PluginVertrag.h"
#include "platform/print2/PrintService.h"

#include <exception>
#include <sstream>

namespace zupo::xal2 {

namespace ergebnis = zupo::plugin2::iface::ergebnis;

namespace {

// Collects the output of the stream writer in a string, because the log call takes values and not
// a stream function; code 7 gives "zupo_fehlercode: [7]".
std::string fehlercodeText(std::int32_t code)
{
    std::ostringstream text;
    printFehlercode(text, code);
    return text.str();
}

} // namespace

std::int32_t PrintUtils::createPdf(zupo::plugin2::iface::HostKontext* kontext,
                                   zupo::plugin2::iface::Bearbeitungsvorgang* vorgang,
                                   zupoprint2::PrintService* printService,
                                   zupo::plugin2::iface::FinanzamtsdatenService* finanzamtsdaten,
                                   const std::string& vorlage, tarvikrules_27_0::IXAValidator* validator)
{
    const XALNutzdatenListe* liste = getNutzdatenListe(vorgang, "Keine Nutzdaten vorhanden");
    if (liste == nullptr)
        return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
    // getPageDescription leaves the text empty when it fails, so a caller that goes on regardless
    // is stopped here.
    if (vorlage.empty()) {
        pluginLog(LogLevel::Error, "Keine Druckvorlage vorhanden");
        return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
    }
    if (printService == nullptr) {
        pluginLog(LogLevel::Error, "Kein Druckdienst vorhanden");
        return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
    }

    const std::size_t anzahl = liste->getAnzahl();
    // Decides whether the ticket goes into the file name. With one block "ust.pdf" stays as it is;
    // with two blocks and ticket "T1" the name part becomes "ust_T1", which keeps the second PDF
    // apart from the first.
    const bool mehrereBloecke = anzahl > 1;
    pluginLog(LogLevel::Info, "Beginne PDF-Erstellung von ", anzahl, " Nutzdatenbloecken");

    // Stays 0 when the list has no blocks: the loop is skipped and the job counts as successful.
    std::int32_t code = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const XALDaten* block = liste->getDaten(i).get();
        zupo::plugin2::iface::Fallinformation* fall = vorgang->getFallinformation();
        if (fall == nullptr) {
            pluginLog(LogLevel::Error, "Keine Fallinformation vorhanden");
            return ergebnis::INTERNER_FEHLER;
        }
        // Worked out anew for each block, because the ticket differs. A failure at a later block
        // leaves the PDFs of the earlier blocks in place.
        const Ausgabeziel ziel
            = getOutputTarget(kontext, fall->getAusgabedateiname(), block->getNutzdatenTicket(), mehrereBloecke);
        if (ziel.pfad.empty()) {
            // getOutputTarget has logged why; nothing is printed under an unusable name.
            return ergebnis::INTERNER_FEHLER;
        }
        // Lives on the stack for this pass only, so the pointer given to the print call is valid
        // until the pass ends. The block index counts from 0.
        PrintDaten daten(block, static_cast<int>(i), static_cast<int>(anzahl), validator, fall, ziel.pfad,
                         finanzamtsdaten);
        // A relative name is held in the data directory where the print library writes it.
        daten.setAusgabeImOrdner(ziel.ordner, ziel.imOrdner);
        // Turns standard exceptions of the print call into a return code. Exceptions from the
        // steps before it are not caught here.
        try {
            pluginLog(LogLevel::Debug, "Beginn PDF-Erstellung des ", i, "-ten Nutzdatenblocks");
            code = printService->print(vorgang, &daten, vorlage, mehrereBloecke, 0);
        } catch (const std::exception& fehler) {
            pluginLog(LogLevel::Error, "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: ", fehler.what());
            return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
        }
        // The print library's code is returned unchanged, and the remaining blocks are not
        // printed.
        if (code != 0) {
            pluginLog(LogLevel::Error,
                      "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = ", fehlercodeText(code));
            return code;
        }
        pluginLog(LogLevel::Debug, "Beende PDF-Erstellung des ", i, "-ten Nutzdatenblocks: Keine Fehler");
    }
    pluginLog(LogLevel::Info, "Beende PDF-Erstellung: Keine Fehler");
    return code;
}

} // namespace zupo::xal2
