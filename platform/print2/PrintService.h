#pragma once
// The print service: renders one data block with a template into a PDF file.

#include "platform/print2/Components.h"
#include "platform/print2/Constants.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace zupo::plugin2::iface {
class Bearbeitungsvorgang;
class IPrintDaten;
} // namespace zupo::plugin2::iface

namespace zupoprint2 {

class PrintService {
public:
    // `klient` selects the template's konfiguration by its klienten attribute: "swhersteller"
    // for the client program, "server" for the server.
    explicit PrintService(std::string klient = "swhersteller");
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;
    virtual ~PrintService();

    // Prints the view with the template into the file IPrintDaten::getAusgabedateiname (taken
    // below the folder of IPrintDaten::getAusgabeImOrdner, which it may not leave, when that names
    // one). `job` may be none (the print mode is then live); `flags` must be 0. The target's folder
    // is opened and its links resolved before rendering; the PDF is rendered in memory and then
    // written to a new file in that folder that replaces the target (see AusgabeDatei). Returns 0,
    // or one of the ZUPOPRINT2_ERR_ codes: the target is then as it was. Exceptions of the callbacks leave this call;
    // the target is untouched then too. No reference to the view is kept.
    virtual int print(zupo::plugin2::iface::Bearbeitungsvorgang* job, zupo::plugin2::iface::IPrintDaten* daten,
                      const std::string& vorlage, bool mehrereBloecke, int flags);
    virtual AllocatorRegistry& getAllocatorRegistry();

    const std::string& getKlient() const { return klient_; }
    // The reason of the last non-zero code (empty after success).
    const std::string& getLetzterFehler() const { return letzterFehler_; }
    // Number of template texts this service has parsed (a text parsed before in the process
    // reuses its parse while it is among the last few, see VorlagenCache).
    long getAnzahlParses() const { return anzahlParses_; }
    // The write function of the output file: write(2) unless set (tests make it fail).
    void setSchreibfunktion(std::function<ssize_t(int, const void*, std::size_t)> schreiben)
    {
        schreibfunktion_ = std::move(schreiben);
    }

private:
    std::string klient_;
    std::string letzterFehler_;
    long anzahlParses_ = 0;
    std::function<ssize_t(int, const void*, std::size_t)> schreibfunktion_;
};

} // namespace zupoprint2
