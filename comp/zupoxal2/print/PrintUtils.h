#pragma once
// Print driver: connects the data-processing service to the host print library.
// Three stateless operations: the template text, the PDF file name of one data block,
// and the print run over all blocks of a job.

#include <cstdint>
#include <ostream>
#include <string>

namespace zupo::plugin2::iface {
class HostKontext;
class Bearbeitungsvorgang;
class FinanzamtsdatenService;
} // namespace zupo::plugin2::iface

namespace zupoprint2 {
class PrintService;
}

namespace tarvikrules_27_0 {
class IXAValidator;
}

namespace zupo::xal2 {

struct DruckvorlageInfo;

class PrintUtils {
public:
    // Delivers the print template: the setting "zupo.druckvorlage" when it holds an acceptable
    // template (XML text, or the path of a small regular file with the right root), else the
    // embedded template unpacked. True when a template text was delivered.
    static bool getPageDescription(zupo::plugin2::iface::HostKontext* kontext, const unsigned char* packed,
                                   unsigned packedLength, const DruckvorlageInfo& info, std::string& vorlage);

    // PDF file name of one data block, or "" when it cannot be determined or is not allowed:
    // the case's name must not be empty; an absolute name stands as it is; a relative name is
    // joined below the data directory and may not leave it, neither by a ".." step nor through a
    // symbolic link (the folder of the file, resolved, must exist and be the data directory, also
    // resolved, or lie below it; the file's own name is left to the print library, which follows it
    // only into the data directory); with several blocks the Nutzdatenticket goes into the name
    // (not into the data directory) and may hold only ASCII letters, digits, '.', '-' and '_', and
    // no "..".
    static std::string getOutputFileName(zupo::plugin2::iface::HostKontext* kontext, const std::string& ausgabename,
                                         const std::string& nutzdatenticket, bool mehrereBloecke);

    // The PDF file of one data block as the print library takes it.
    struct Ausgabeziel {
        std::string pfad;     // getOutputFileName
        std::string ordner;   // for a relative name: the data directory ("." for none), else empty
        std::string imOrdner; // for a relative name: the name below it, with the ticket in place
    };
    static Ausgabeziel getOutputTarget(zupo::plugin2::iface::HostKontext* kontext, const std::string& ausgabename,
                                       const std::string& nutzdatenticket, bool mehrereBloecke);

    // One print call per data block of the job; 0, DRUCK_ODER_NUTZDATENLISTE, INTERNER_FEHLER or the
    // print library's code.
    static std::int32_t createPdf(zupo::plugin2::iface::HostKontext* kontext,
                                  zupo::plugin2::iface::Bearbeitungsvorgang* vorgang,
                                  zupoprint2::PrintService* printService,
                                  zupo::plugin2::iface::FinanzamtsdatenService* finanzamtsdaten,
                                  const std::string& vorlage, tarvikrules_27_0::IXAValidator* validator);
};

// Value of the registration property "Druckvorlage-Information": file name, "*", label.
std::string buildDruckvorlageInformation(const DruckvorlageInfo& info);

// Writes "zupo_fehlercode: [<code>]".
std::ostream& printFehlercode(std::ostream& out, std::int32_t code);

} // namespace zupo::xal2
