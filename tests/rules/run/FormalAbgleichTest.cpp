// The order of the formal checks of one occurrence: when an occurrence breaks several rules, only the
// first check that fails reports, and a field without format definition skips its bound and USB checks.

#include "rules/run/CheckCommand.h"

#include "LaufTestHilfen.h"
#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

struct Vorkommen {
    const char* pfad;
    std::vector<int> indizes;
    int usb;
    std::string wert;
};

struct Reihenfolge {
    const char* name;
    std::vector<Vorkommen> daten;
    std::vector<std::string> ids; // the ids reported, in the order of the data
    bool teilpruefung;            // only field A is relevant
};

// Runs the formal check over the occurrences and answers the ids reported and the values checked.
struct Abgleich {
    explicit Abgleich(const Reihenfolge& fall)
    {
        meta.feld("A", "/E/G/A", {3, 5}, -2, &format);     // form number and row
        meta.feld("K", "/E/G/K", {2, 4, 9}, -2, &format);  // form, context instance, row
        meta.feld("U", "/Anl/G/U", {9, 1}, 3, &format);    // in a container with up to 3 USBs
        meta.feld("O", "/E/G/O", {1, 1}, -2, nullptr);     // without format definition
        for (const Vorkommen& v : fall.daten)
            daten.setWert(IdentifierImpl(v.pfad, v.indizes, v.usb), v.wert);
        const std::set<IdentifierImpl> relevant{IdentifierImpl("A", {0, 0}, -2)};
        command = std::make_unique<CheckCommand>(nullptr, modus, &meta, &logger);
        command->getKontext().setDaten(&daten);
        command->checkFormal(&ergebnis, fall.teilpruefung ? &relevant : nullptr);
    }

    std::vector<std::string> ids() const
    {
        std::vector<std::string> gemeldet;
        for (const ErgebnisFacadeEintrag& e : ergebnis.getEintraege())
            gemeldet.push_back(e.id);
        return gemeldet;
    }

    test::TestFormat format;
    test::FakeMetaDataValidierung meta;
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    test::AufzeichnenderLogger logger;
    ValidierungsModus modus;
    std::unique_ptr<CheckCommand> command;
};

TEST(FormalAbgleichTest, ErsteFehlschlagendePruefungMeldetAllein)
{
    const std::string zuLang(100000, ' ');
    const Reihenfolge faelle[] = {
        {"index count before the format definition", {{"/E/G/O", {1}, -2, ""}}, {"falscheAnzahlIndices"}, false},
        {"no format definition: bounds, USB and value unchecked", {{"/E/G/O", {0, 9}, 4, ""}}, {}, false},
        {"lower bounds before upper bounds", {{"/E/G/A", {0, 6}, -2, "w"}}, {"zuKleineLfdNummer"}, false},
        {"every lower bound before any upper bound", {{"/E/G/K", {9, 9, 0}, -2, "w"}}, {"zuKleineZeile"}, false},
        {"first instance position before the row", {{"/E/G/K", {1, 0, 0}, -2, "w"}}, {"zuKleineKontextnummer"},
         false},
        {"form number before a too large row", {{"/E/G/A", {4, 6}, -2, "w"}}, {"zuGrosseLfdNummer"}, false},
        {"upper bounds before the USB", {{"/E/G/A", {1, 6}, 1, "w"}}, {"zuGrosseZeile"}, false},
        {"USB before the value", {{"/Anl/G/U", {1, 1}, 0, ""}}, {"zuKleinerUsb"}, false},
        {"length before characters and blanks", {{"/E/G/A", {1, 1}, -2, zuLang}}, {"wertZuLang"}, false},
        {"characters before blanks", {{"/E/G/A", {1, 1}, -2, " \x80"}}, {"ZeichenNichtImZeichensatz"}, false},
        {"leading before trailing blank", {{"/E/G/A", {1, 1}, -2, " FALSCH "}}, {"fuehrendesBlank"}, false},
        {"blanks before the format", {{"/E/G/A", {1, 1}, -2, "FALSCH "}}, {"nachfolgendesBlank"}, false},
        {"partial check: index errors of other fields still reported, their values not checked",
         {{"/E/G/K", {1, 5, 1}, -2, "w"}, {"/E/G/K", {1, 1, 1}, -2, ""}, {"/E/G/A", {1, 1}, -2, "FALSCH"}},
         {"zahlHatUngueltigeZeichen", "zuGrosseKontextnummer"}, // in the order of the data
         true},
    };
    for (const Reihenfolge& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Abgleich lauf(fall);
        EXPECT_EQ(fall.ids, lauf.ids());
        for (const std::string& wert : lauf.format.gepruefteWerte)
            EXPECT_EQ("FALSCH", wert) << "the format sees only values that passed every earlier check";
    }
}

} // namespace
} // namespace tarvikrules_27_0
