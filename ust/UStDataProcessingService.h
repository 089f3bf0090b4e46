#pragma once

#include "platform/plugin2/ITarvikDataProcessingService.h"
#include "ust/BasePluginService.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
class IXAValidator;
} // namespace tarvikrules_27_0

namespace zupo::xal2 {
struct DruckvorlageInfo;
}

namespace zupo::ust {

// Reads, writes, processes and prints declarations of form 50/2012 for the host. Each operation
// hands the work to the reader, the NDS writer, the VAT processing chain with the result document,
// or the print driver. No exception leaves an operation: one that escapes is logged at level 4 and
// becomes XML_LESEFEHLER (import), NDS_SCHREIBFEHLER (NDS export) or INTERNER_FEHLER (the others).
class UStDataProcessingService
    : public zupo::xal2::BasePluginService<zupo::plugin2::iface::ITarvikDataProcessingService> {
public:
    // None of validator, template and record is owned; the service owns the context.
    UStDataProcessingService(tarvikrules_27_0::IXAValidator* validator, const unsigned char* druckvorlage,
                             std::uint32_t druckvorlageLaenge, const zupo::xal2::DruckvorlageInfo& info,
                             zupo::plugin2::iface::HostKontext* kontext);

    int importEds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang) override;
    int importNds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang) override;
    int exportNds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang) override;
    // The result document text is replaced only when the code is a success code; an unreadable
    // document gives INTERNER_FEHLER and stays as it was.
    int process(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang,
                zupo::plugin2::iface::FinanzamtsdatenService& finanzamtsdaten,
                zupo::plugin2::iface::FehlertextService& fehlertexte, std::string& ergebnisXml) override;
    // DRUCK_ODER_NUTZDATENLISTE without printing when no template can be delivered.
    int print(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang,
              zupo::plugin2::iface::FinanzamtsdatenService& finanzamtsdaten,
              zupoprint2::PrintService& printService) override;

private:
    // The form's meta model; raises std::runtime_error when the validator has none.
    const tarvikrules_27_0::IMetaDatenartVZApp& metaModell() const;
    int import(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang, bool nds);

    tarvikrules_27_0::IXAValidator* validator_;
    const unsigned char* druckvorlage_;
    std::uint32_t druckvorlageLaenge_;
    const zupo::xal2::DruckvorlageInfo& info_;
};

} // namespace zupo::ust
