#pragma once

// A small fixture for the format definitions: a result sink that records every entry and a runner that
// checks one value over data that name every field "Feld Eins" and hands back what was reported.

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IErgebnis.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsInformation.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"
#include "support/FakeMetaDataValidierung.h"
#include "support/FeldtextDaten.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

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

// What one check gave: its result and the entries it added.
struct Befund {
    std::int32_t ergebnis = -1;
    std::vector<FormatEintrag> fehler;

    // The id and text of the one entry; empty texts when none was added.
    std::string id() const { return fehler.empty() ? std::string() : fehler.front().id; }
    std::string text() const { return fehler.empty() ? std::string() : fehler.front().text; }
};

// Valid when the id is empty: result 0 and nothing reported; otherwise result 1 and the one entry with
// that id and text.
inline void erwarteBefund(const Befund& befund, const std::string& id, const std::string& text)
{
    const bool gueltig = id.empty();
    EXPECT_EQ(befund.ergebnis, gueltig ? 0 : 1);
    ASSERT_EQ(befund.fehler.size(), gueltig ? 0u : 1u);
    EXPECT_EQ(befund.id(), id);
    EXPECT_EQ(befund.text(), text);
}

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
    FakeMetaDataValidierung meta;
    DarstellungsInformation info;
    bool nurHinweise = false;
    bool quelldatenart = false;
    const IDefdatenSteuernummer* defdaten = nullptr;
    ILogger* ilogger = &stumm_;

    Befund pruefe(const IFormatDefinition& definition, const std::string& wert) const
    {
        const DarstellungsEinstellungen einstellungen(',', info, meta.veranlagungsJahr);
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
        const DarstellungsEinstellungen einstellungen(',', info, meta.veranlagungsJahr);
        return definition.konvertiere(wert, einstellungen, nachDarstellung, defdaten);
    }

private:
    mutable LoggerImpl stumm_;
    FeldtextDaten daten_{"Feld Eins"};
};

// The attribute as the type asked for; throws boost::bad_any_cast for another type or an empty value.
template <class T>
T attribut(const IFormatDefinition& definition, const std::string& schluessel)
{
    return boost::any_cast<T>(definition.getWert(schluessel));
}

} // namespace test
} // namespace tarvikrules_27_0
