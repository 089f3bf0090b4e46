#pragma once

#include "rules/meta/IApplikationsBed.h"
#include "rules/meta/IValidatorIntern.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/ValidationLogger.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

class IDefdatenSteuernummer;
class IErgebnis;
class IFormatDefinition;
class ILogger;
class IMetaDataValidierung;

// One validation run: the formal check of every field occurrence, then, by the check kind, the rules.
// A command serves exactly one call of checkAll or check.
class CheckCommand {
public:
    // Normalised identifier -> (value, value in the internal form).
    using WerteDesLaufs = std::map<IdentifierImpl, std::pair<std::string, std::string>>;

    // Nothing handed in is owned. Raises UngueltigeDarstellungsInformationException when the modus's
    // presentation settings are inconsistent, std::runtime_error for a null logger.
    CheckCommand(IValidatorIntern* regeln, const ValidierungsModus& modus, const IMetaDataValidierung* meta,
                 ILogger* logger);
    CheckCommand(const CheckCommand&) = delete;
    CheckCommand& operator=(const CheckCommand&) = delete;
    virtual ~CheckCommand() = default;

    // Whole run and partial run for the given changed fields (defined with the rule side of the run).
    void checkAll(IDaten* daten, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis);
    void check(IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis);

    // Checks every occurrence of the context's data formally and registers the values that pass. With a
    // non-empty set of relevant normalised identifiers only occurrences matching one of them are
    // examined. Errors go to ergebnis unless the run wants hints only.
    void checkFormal(IErgebnis* ergebnis, const std::set<IdentifierImpl>* relevanteFelder);

    CheckKontext& getKontext() { return kontext_; }
    const CheckKontext& getKontext() const { return kontext_; }
    std::int32_t getTestIdNrAnzahl() const { return testIdNrAnzahl_; }
    std::int32_t getMaxErlaubterUsb() const { return maxErlaubterUsb_; }

    // The path up to the end of its first k + 1 elements; the whole path when it has fewer.
    static std::string kontextName(const std::string& pfad, std::size_t k);

private:
    // Steps of the two runs (defined with the rule side of the run).
    void validateAll(IErgebnis* ergebnis);
    void validateTeil(const FeldMenge& felder, IErgebnis* ergebnis);
    bool isRegelpruefungFortsetzen(IErgebnis* ergebnis);
    std::set<IdentifierImpl> bestimmeRelevanteFelder(const FeldMenge& felder);
    void pruefeUsbTeilmenge(const std::set<IdentifierImpl>& geaendert);
    Feldmuster bildeFeldmuster(const std::set<IdentifierImpl>& geaendert);

    // Steps of the formal check.
    bool checkIndexAnzahl(const IdentifierImpl& feld, std::size_t erwartet, IErgebnis* ergebnis);
    bool checkIndexUntergrenzen(const IdentifierImpl& feld, IErgebnis* ergebnis);
    bool checkIndexObergrenzen(const IdentifierImpl& feld, const std::vector<long>& maxima, IErgebnis* ergebnis);
    // maxUsb: MetaUtils::getMaxUsb of the occurrence's path.
    bool checkUsb(const IdentifierImpl& feld, int maxUsb, IErgebnis* ergebnis);
    // 0 fine, 1 formal error, 2 fine with a notice on a test identification number.
    std::int32_t checkFeldwert(IErgebnis* ergebnis, const std::string& wert, const IdentifierImpl& feld,
                               const IFormatDefinition& format);
    bool isZeichensatzGueltig(const std::string& wert) const;
    // Moves the values out of werte.
    void registerFeldwerte(WerteDesLaufs& werte);
    void checkFeldUnterstuetzt(IErgebnis* ergebnis);
    // Add one formal error unless the run wants hints only; reportFormalFehler also logs it.
    void reportFormalFehler(IErgebnis* ergebnis, const IIdentifier& feld, const std::string& id,
                            const std::string& text);
    void addFormalFehler(IErgebnis* ergebnis, const IIdentifier& feld, const std::string& id, const std::string& text);

    CheckKontext kontext_;
    DarstellungsEinstellungen darstellung_;
    IDefdatenSteuernummer* defdatenSteuernummer_;
    IValidatorIntern* regeln_;
    ValidierungsModus modus_;
    bool fehlerGewuenscht_;
    const IMetaDataValidierung* meta_;
    ValidationLogger logger_;
    std::int32_t testIdNrAnzahl_;
    std::int32_t maxErlaubterUsb_;
};

} // namespace tarvikrules_27_0
