#pragma once

// A small fixture for the format definitions: a result sink that records every entry, data that name
// every field "Feld Eins", a metadata view with a settable year, and a runner that checks one value
// and hands back what was reported.

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IErgebnis.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsInformation.h"
#include "rules/values/IDaten.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"

#include <boost/any.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

struct FormatEintrag {
    std::string regel;
    std::string id;
    std::string text;
    std::int32_t kategorie;
};

class SammelErgebnis : public IErgebnis {
public:
    std::vector<FormatEintrag> fehler;
    std::vector<FormatEintrag> hinweise;

    void addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                    const std::string& text, std::int32_t kategorie) override
    {
        std::unique_ptr<IIdentifier> a(feld), b(feld2);
        hinweise.push_back({regel, id, text, kategorie});
    }
    void addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                   const std::string& text, std::int32_t kategorie) override
    {
        std::unique_ptr<IIdentifier> a(feld), b(feld2);
        fehler.push_back({regel, id, text, kategorie});
    }
    std::int32_t getAnzahl(std::int32_t) override { return static_cast<std::int32_t>(fehler.size()); }
};

class FeldtextDaten : public IDaten {
public:
    std::string getWert(const IIdentifier&) const override { return std::string(); }
    std::string getFeldtext(const IIdentifier&) const override { return "Feld Eins"; }
    IDatenIterator* createIterator() const override { return nullptr; }
};

// A metadata view that answers the decimal separator "," and a settable year; nothing else is asked.
class JahrMeta : public IMetaDataValidierung {
public:
    int jahr = 2012;

    void setZeichensatz(const std::vector<bool>&) override {}
    const std::vector<bool>& getZeichensatz() const override { return flags_; }
    const std::vector<std::string>& getUsbIndexFelderNamen() const override { return namen_; }
    const boost::gregorian::date& getVZFuerDatumsErgaenzung() const override { return datum_; }
    const std::string& getAnwendung() const override { return text_; }
    const std::string& getDatenart() const override { return text_; }
    bool istVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return text_; }
    const std::string& getAppVersion() const override { return text_; }
    const std::string& getVersion() const override { return text_; }
    char getDezimaltrenner() const override { return ','; }
    int getVeranlagungsJahr() const override { return jahr; }
    const std::string& getPfadName(const std::string&) const override { return text_; }
    const std::string& getUniqueName(const std::string&) const override { return text_; }
    bool istFeldDefiniert(const std::string&) const override { return true; }
    const std::vector<long>& getMaxIndices(const std::string&) const override { return indizes_; }
    int getValidierung(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return false; }
    int getMaxUSB(const std::string&) const override { return -2; }
    IFormatDefinition* getFormatDefinition(const std::string&) const override { return nullptr; }
    int getMaxZeile(const std::string&) const override { return 0; }

private:
    std::vector<bool> flags_;
    std::vector<std::string> namen_;
    std::vector<long> indizes_;
    boost::gregorian::date datum_{2012, 1, 1};
    std::string text_ = "2012";
};

// What one check gave: its result and the entries it added.
struct Befund {
    std::int32_t ergebnis = -1;
    std::vector<FormatEintrag> fehler;

    // The id and text of the one entry; empty texts when none was added.
    std::string id() const { return fehler.empty() ? std::string() : fehler.front().id; }
    std::string text() const { return fehler.empty() ? std::string() : fehler.front().text; }
};

// Presentation settings from key/value pairs.
inline DarstellungsInformation darstellung(const std::vector<std::pair<std::string, std::string>>& werte)
{
    DarstellungsInformation info;
    for (const auto& [schluessel, wert] : werte)
        info.setze(schluessel, wert);
    return info;
}

// Runs the checks of a format definition on single values.
class FormatPruefer {
public:
    JahrMeta meta;
    DarstellungsInformation info;
    bool nurHinweise = false;
    bool quelldatenart = false;
    const IDefdatenSteuernummer* defdaten = nullptr;
    ILogger* ilogger = &stumm_;

    Befund pruefe(const IFormatDefinition& definition, const std::string& wert) const
    {
        const DarstellungsEinstellungen einstellungen(',', info, meta.jahr);
        ValidationLogger logger(ilogger);
        SammelErgebnis ergebnis;
        const IdentifierImpl feld("Betrag", 1, 1, -2);
        const FormatpruefungKontext kontext(wert, feld, ergebnis, nurHinweise, einstellungen, defdaten, logger,
                                            daten_, quelldatenart);
        Befund befund;
        befund.ergebnis = definition.pruefe(kontext, meta);
        befund.fehler = ergebnis.fehler;
        for (const FormatEintrag& eintrag : befund.fehler) {
            if (eintrag.regel != "formalePruefung" || eintrag.kategorie != 1)
                throw std::logic_error("Eintrag ohne formalePruefung oder Kategorie 1");
        }
        if (!ergebnis.hinweise.empty())
            throw std::logic_error("Eine Formatprüfung meldet keine Hinweise");
        return befund;
    }

    std::string konvertiere(const IFormatDefinition& definition, const std::string& wert, bool nachDarstellung) const
    {
        const DarstellungsEinstellungen einstellungen(',', info, meta.jahr);
        return definition.konvertiere(wert, einstellungen, nachDarstellung, defdaten);
    }

private:
    mutable LoggerImpl stumm_;
    FeldtextDaten daten_;
};

// The attribute as the type asked for; throws boost::bad_any_cast for another type or an empty value.
template <class T>
T attribut(const IFormatDefinition& definition, const std::string& schluessel)
{
    return boost::any_cast<T>(definition.getWert(schluessel));
}

} // namespace test
} // namespace tarvikrules_27_0
