/*
 * Carries out the host's import, export, processing and printing calls by setting up the helpers
 * for one call and passing on their result code. Import, export and processing first obtain the
 * form's meta model through metaModell, whose exception ends in the operation's catch-all and
 * there in fehlerCode. The validator, print template and info record are borrowed and must outlive
 * the service.
 */
#include "ust/UStDataProcessingService.h"

#include "comp/zupoxal2/data/ErklNdsWriter.h"
#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "comp/zupoxal2/print/PrintKlassenRegistrierung.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/ProcessingSteps.h"
#include "comp/zupoxal2/steps/VerarbeitungsKontext.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/PluginVertrag.h"
#include "platform/print2/PrintService.h"
#include "rules/meta/IXAValidator.h"
#include "ust/UStProcessingSteps.h"

#include <exception>
#include <stdexcept>

namespace zupo::ust {

namespace {

namespace LogLevel = zupo::plugin2::iface::LogLevel;
using zupo::xal2::pluginLog;

namespace ergebnis = zupo::plugin2::iface::ergebnis;

// Logs the exception in flight at level 4 and returns the code; never throws.
int fehlerCode(const char* operation, int code) noexcept
{
    try {
        try {
            // Rethrows the exception that the calling handler holds, so one function can tell the
            // types apart for all operations. It may only be called from a catch block: with no
            // exception in flight this statement calls std::terminate.
            throw;
        } catch (const std::exception& e) {
            pluginLog(LogLevel::Error, "Fehler in zupo::ust::UStDataProcessingService::", operation, ": ", e.what());
        } catch (...) {
            pluginLog(LogLevel::Error, "Fehler in zupo::ust::UStDataProcessingService::", operation,
                      ": unbekannte Ausnahme");
        }
    } catch (...) {
    }
    return code;
}

} // namespace

// A null validator is accepted here and surfaces later: metaModell raises, so importEds and
// importNds return XML_LESEFEHLER, exportNds NDS_SCHREIBFEHLER and process INTERNER_FEHLER.
UStDataProcessingService::UStDataProcessingService(tarvikrules_27_0::IXAValidator* validator,
                                                   const unsigned char* druckvorlage, std::uint32_t druckvorlageLaenge,
                                                   const zupo::xal2::DruckvorlageInfo& info,
                                                   zupo::plugin2::iface::HostKontext* kontext)
    : zupo::xal2::BasePluginService<zupo::plugin2::iface::ITarvikDataProcessingService>(kontext),
      validator_(validator),
      druckvorlage_(druckvorlage),
      druckvorlageLaenge_(druckvorlageLaenge),
      info_(info)
{
}

const tarvikrules_27_0::IMetaDatenartVZApp& UStDataProcessingService::metaModell() const
{
    // Covers both a missing validator and one whose getMeta gives null, so callers can use the
    // returned reference without a test.
    const tarvikrules_27_0::IMetaDatenartVZApp* meta = validator_ != nullptr ? validator_->getMeta() : nullptr;
    if (meta == nullptr)
        throw std::runtime_error("Keine Metadaten des Formulars verfuegbar");
    return *meta;
}

int UStDataProcessingService::import(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang, bool nds)
{
    try {
        const tarvikrules_27_0::IMetaDatenartVZApp& meta = metaModell();
        zupo::xal2::ErklaerungssteuerReader reader(getHostContextConst());
        // The flag picks the read routine here and the operation name for the log below; a code
        // returned without an exception is passed on unchanged.
        return nds ? reader.readNds(vorgang, meta) : reader.readEds(vorgang, meta);
    } catch (...) {
        return fehlerCode(nds ? "importNds" : "importEds", ergebnis::XML_LESEFEHLER);
    }
}

int UStDataProcessingService::importEds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang)
{
    return import(vorgang, false);
}

int UStDataProcessingService::importNds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang)
{
    return import(vorgang, true);
}

int UStDataProcessingService::exportNds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang)
{
    try {
        // The Vorsatz is written as the Vorsatz element, not as a form of its own.
        const zupo::xal2::VordruckNamen vordruckNamen{{"Vorsatzdat", ""}};
        // metaModell runs while the arguments are evaluated, so without a meta model writeNds is
        // not entered.
        return zupo::xal2::ErklSteuerWriter().writeNds(getHostContextConst(), vorgang, metaModell(), vordruckNamen);
    } catch (...) {
        return fehlerCode("exportNds", ergebnis::NDS_SCHREIBFEHLER);
    }
}

int UStDataProcessingService::process(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang,
                                      zupo::plugin2::iface::FinanzamtsdatenService& finanzamtsdaten,
                                      zupo::plugin2::iface::FehlertextService& fehlertexte, std::string& ergebnisXml)
{
    try {
        // Called only for its exception: the constructor of UStProcessingSteps dereferences the
        // result of getMeta, so a null must be stopped before the chain is built.
        metaModell();
        UStProcessingSteps kette(validator_);
        const zupo::xal2::VerarbeitungsKontext kontext(getHostContext(), &finanzamtsdaten, &fehlertexte);
        // The chain works on this parsed copy of the host's result document; with a failure code
        // the copy is dropped and the host's text stays.
        zupo::xal2::BearbeitungsErgebnis ergebnis = zupo::xal2::readBearbeitungsErgebnis(ergebnisXml);
        const int code = kette.process(vorgang, kontext, ergebnis);
        if (zupo::xal2::isErfolg(code)) {
            // Written completely before the host's text is touched.
            std::string dokument
                = zupo::xal2::writeBearbeitungsErgebnis(getHostContextConst(), *vorgang.getFallinformation(), ergebnis);
            // swap does not throw, so the host holds either the old document or the whole new one.
            ergebnisXml.swap(dokument);
        }
        return code;
    } catch (...) {
        return fehlerCode("process", ergebnis::INTERNER_FEHLER);
    }
}

int UStDataProcessingService::print(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang,
                                    zupo::plugin2::iface::FinanzamtsdatenService& finanzamtsdaten,
                                    zupoprint2::PrintService& printService)
{
    try {
        std::string vorlage;
        // The template is obtained before the print service is used, so a failure here leaves that
        // service untouched.
        if (!zupo::xal2::PrintUtils::getPageDescription(getHostContext(), druckvorlage_, druckvorlageLaenge_, info_,
                                                        vorlage)) {
            pluginLog(LogLevel::Error, "Die Druckvorlage kann nicht bereitgestellt werden");
            return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
        }
        // Done on each call, since the print service arrives as a parameter, and before createPdf
        // receives that service.
        zupo::xal2::registriereDruckklassen(printService);
        return zupo::xal2::PrintUtils::createPdf(getHostContext(), &vorgang, &printService, &finanzamtsdaten, vorlage,
                                                 validator_);
    } catch (...) {
        return fehlerCode("print", ergebnis::INTERNER_FEHLER);
    }
}

} // namespace zupo::ust
