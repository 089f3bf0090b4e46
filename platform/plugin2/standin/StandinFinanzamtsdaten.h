#pragma once

#include "platform/plugin2/FinanzamtsdatenService.h"

#include <cstdint>
#include <set>
#include <string>

namespace zupo::plugin2::standin {

// The host's tax-office data for a stand-in host: the tax-number layouts of the 16 federal states
// (regional form and the 13-digit form; the federal state is named by the first two digits of the
// 13-digit form: Bayern 91 and 92, Nordrhein-Westfalen 51 to 59), a few tax offices with invented
// names, a Land recipient per state, check-digit procedures under the names the rules know, the
// ISO country codes, and the Telenummern in use (read from an optional file).
class StandinFinanzamtsdaten : public zupo::plugin2::iface::FinanzamtsdatenService {
public:
    StandinFinanzamtsdaten() = default;
    // The Telenummern in use: one per line of the file (trimmed; empty lines skipped). A missing
    // file means none. False when the file exists but is no regular file, is larger than 16 MiB or
    // cannot be read (leseRegulaereDatei: a FIFO answers at once).
    bool ladeVerwendeteTelenummern(const std::string& datei);
    void setVerwendeteTelenummern(std::set<std::string> nummern) { telenummern_ = std::move(nummern); }

    int konvertiereSteuernummer(const std::string& steuernummer, std::string& konvertiert) const override;
    int getFinanzamtsdaten(const std::string& finanzamtsnummer, zupo::plugin2::iface::IFinanzamtsdaten& daten,
                           int optionen) const override;
    bool isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const override;
    std::string getLandEmpfaenger(std::int32_t bundesland) const override;
    zupo::plugin2::iface::HostFormatierung* getFormatierung(std::int32_t bundesland) const override;
    zupo::plugin2::iface::HostPruefziffernverfahren* getPruefziffernverfahren(std::int32_t bundesland,
                                                                              std::int32_t finanzamtsnummer,
                                                                              std::int32_t mittelteil) const override;
    Negativmuster getNegativmuster(std::int32_t bundesland) const override;
    bool isLaenderkuerzelBekannt(const std::string& laenderkuerzel) const override;
    std::set<std::string> getVerwendeteTelenummern() const override;

    // Codes of konvertiereSteuernummer and getFinanzamtsdaten.
    static constexpr int Ok = 0;
    static constexpr int Unbekannt = 1;

private:
    std::set<std::string> telenummern_;
};

} // namespace zupo::plugin2::standin
