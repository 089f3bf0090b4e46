#pragma once

// The plug-in's side of a rules run: the result sink that turns findings into entries of the
// collected result, and the logger that hands the runtime's messages to the plug-in logger.

#include "rules/meta/IErgebnis.h"
#include "rules/values/ILogger.h"

#include <cstdint>
#include <string>

namespace zupo::plugin2::iface {
class Fallinformation;
}

namespace zupo::xal2 {

class BearbeitungsErgebnis;
class XALDaten;

using tarvikrules_27_0::IIdentifier;

// Appends every finding of a run to the result, with the block's ticket and the field's place.
// In a test case an error "testIDNummer" is dropped.
class XalErgebnisAdapter : public tarvikrules_27_0::IErgebnis {
public:
    XalErgebnisAdapter(const zupo::plugin2::iface::Fallinformation& fallinfo, const XALDaten& daten,
                       BearbeitungsErgebnis& ergebnis);

    // Both identifiers are taken over and deleted here; only the first is read.
    void addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                    const std::string& text, std::int32_t kategorie) override;
    void addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                   const std::string& text, std::int32_t kategorie) override;
    // The errors of kategorie 0 or 1 appended so far; 0 for any other kategorie.
    std::int32_t getAnzahl(std::int32_t kategorie) override;

    std::int32_t getAnzahlHinweise() const { return hinweise_; }
    // Every error appended so far, whatever its kategorie.
    std::int32_t getAnzahlFehler() const { return fehlerGesamt_; }

private:
    bool testfall_;
    const XALDaten& daten_;
    BearbeitungsErgebnis& ergebnis_;
    std::int32_t hinweise_ = 0;
    std::int32_t fehlerKategorie0_ = 0;
    std::int32_t fehlerKategorie1_ = 0;
    std::int32_t fehlerGesamt_ = 0;
};

// The runtime's logger on the plug-in logger: every text prefixed "XAL  ", at the host level of
// its kind (debug 1, info 2, trace 0, warn 3, error and fatal 4).
class XalLoggerAdapter : public tarvikrules_27_0::ILogger {
public:
    void debug(const std::string& text) override;
    void info(const std::string& text) override;
    void trace(const std::string& text) override;
    void warn(const std::string& text) override;
    void error(const std::string& text) override;
    void fatal(const std::string& text) override;

    bool isDebugEnabled() override;
    bool isInfoEnabled() override;
    bool isTraceEnabled() override;
    bool isWarnEnabled() override;
    bool isErrorEnabled() override;
    bool isFatalEnabled() override;
};

} // namespace zupo::xal2
