#pragma once
// The print service: renders one data block with a template into a PDF file.

#include "platform/print2/Components.h"
#include "platform/print2/Constants.h"

#include <memory>
#include <string>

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

    // Prints the view with the template into the file IPrintDaten::getAusgabedateiname.
    // `job` may be none (the print mode is then live); `flags` must be 0. Returns 0, or one of
    // the ZUPOPRINT2_ERR_ codes (nothing is written then). Exceptions of the callbacks leave
    // this call; no file is written then either. No reference to the view is kept.
    virtual int print(zupo::plugin2::iface::Bearbeitungsvorgang* job, zupo::plugin2::iface::IPrintDaten* daten,
                      const std::string& vorlage, bool mehrereBloecke, int flags);
    virtual AllocatorRegistry& getAllocatorRegistry();

    const std::string& getKlient() const { return klient_; }
    // The reason of the last non-zero code (empty after success).
    const std::string& getLetzterFehler() const { return letzterFehler_; }
    // Number of template texts parsed so far (a repeated text reuses its parse).
    long getAnzahlParses() const { return anzahlParses_; }

private:
    struct Cache;
    std::string klient_;
    std::string letzterFehler_;
    long anzahlParses_ = 0;
    std::unique_ptr<Cache> cache_;
};

} // namespace zupoprint2
