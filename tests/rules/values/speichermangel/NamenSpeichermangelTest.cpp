// The name table and the index stock when memory runs out. The table is process-wide, so each case runs in
// a child process of its own; the parent never makes a name.

#include "generated/zupo_50_2012/Meta_zupo_50_2012.h"
#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/IdentifierName.h"
#include "rules/values/IndexVektor.h"
#include "rules/values/NamensTabelle.h"
#include "tests/support/allokation/FehlschlagendeAllokation.h"
#include "tests/support/allokation/KindProzess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

namespace allokation = zupo::test::allokation;

// The first name, index vector or identifier of a process, with every allocation failing, raises
// std::bad_alloc and leaves nothing half made: once memory is there, the next one is made.
TEST(Speichermangel, ErsterIdentifierWirftBadAlloc)
{
    const std::vector<std::pair<const char*, std::function<bool()>>> faelle = {
        {"IdentifierImpl", [] { return IdentifierImpl().getName().empty(); }},
        {"IdentifierName", [] { return IdentifierName().text().empty(); }},
        {"IndexVektor", [] { return IndexVektor().empty(); }},
        {"IdentifierName aus Text", [] { return IdentifierName("3000901").text() == "3000901"; }},
    };
    for (const auto& [name, mache] : faelle) {
        const std::string bericht = allokation::imKind([&] {
            allokation::starte(1, true);
            try {
                mache();
                allokation::stoppe();
                return std::string("kein std::bad_alloc");
            } catch (const std::bad_alloc&) {
                allokation::stoppe();
            }
            return mache() ? std::string() : std::string("danach falsch");
        });
        EXPECT_EQ("", bericht) << name;
    }
}

// The texts, ordered and compared as IdentifierName and IdentifierImpl of the table: distinct texts stay
// distinct in a std::set and keep their byte order.
std::string pruefeOrdnung(const std::set<std::string>& texte)
{
    std::set<IdentifierImpl> identifier;
    std::vector<IdentifierName> namen;
    for (const std::string& text : texte) {
        identifier.insert(IdentifierImpl(text, {1, 1}, -2));
        namen.emplace_back(NamensTabelle::finde(text) != nullptr ? IdentifierName(*NamensTabelle::finde(text))
                                                                 : IdentifierName(text));
    }
    if (identifier.size() != texte.size())
        return "ein std::set mit " + std::to_string(identifier.size()) + " von " + std::to_string(texte.size())
               + " Identifiern";
    auto text = texte.begin();
    for (const IdentifierImpl& id : identifier)
        if (id.getName() != *text++)
            return "Identifier nicht in Bytefolge: " + id.getName();
    for (std::size_t i = 1; i < namen.size(); ++i)
        if (!(namen[i - 1] < namen[i]) || namen[i] < namen[i - 1] || namen[i - 1] == namen[i])
            return "Namen nicht in Bytefolge: \"" + namen[i - 1].text() + "\", \"" + namen[i].text() + "\"";
    return "";
}

// Each allocation of a registration fails in turn; the same texts registered again afterwards take their
// places, and the names made in between order as their texts.
TEST(Speichermangel, UnterbrocheneRegistrierung)
{
    const std::string bericht = allokation::imKind([] {
        std::set<std::string> alle = {"", "DEFAULT", "3000901", "/USt2A/b"};
        NamensTabelle::registriere({alle.begin(), alle.end()});
        for (std::uint64_t nummer = 1;; ++nummer) {
            // New texts each round, before, between and after those present.
            const std::string runde = std::to_string(nummer);
            const std::vector<std::string> texte
                = {"/USt2A/a" + runde, "3000901" + runde, "~" + runde, "/USt2A/b", "!" + runde, "3000901"};
            allokation::starte(nummer);
            try {
                NamensTabelle::registriere(texte);
            } catch (const std::bad_alloc&) {
            }
            allokation::stoppe();
            const bool erreicht = allokation::getFehlschlaege() == 1;
            alle.insert(texte.begin(), texte.end());
            // Names made between the failed registration and the next one.
            std::string befund = pruefeOrdnung(alle);
            NamensTabelle::registriere(texte);
            if (befund.empty())
                befund = pruefeOrdnung(alle);
            if (befund.empty())
                for (const std::string& text : texte)
                    if (NamensTabelle::finde(text) == nullptr)
                        befund = "nicht eingetragen: " + text;
            if (!befund.empty())
                return "Allokation " + runde + ": " + befund;
            if (!erreicht)
                return std::string();
        }
    });
    EXPECT_EQ("", bericht);
}

// The first build of the form's metadata fails at each allocation around the moment its last name joins the
// table (the last steps of the registration); the second build succeeds, and every field name orders and
// compares as its bytes.
TEST(Speichermangel, ErsterAufbauDerMetadatenScheitert)
{
    static std::size_t anzahlNamen = 0;
    static std::uint64_t letzterEintritt = 0;
    // The allocation during which the table held all names for the first time (the table exists before,
    // so looking at it allocates nothing).
    const std::string vermessen = allokation::imKind([] {
        NamensTabelle::getAnzahl();
        allokation::starte([](std::uint64_t nummer, std::size_t) {
            if (NamensTabelle::getAnzahl() > anzahlNamen) {
                anzahlNamen = NamensTabelle::getAnzahl();
                letzterEintritt = nummer;
            }
            return false;
        });
        zupo_50_2012::Meta_zupo_50_2012::getInstance();
        allokation::stoppe();
        return std::to_string(letzterEintritt);
    });
    const std::uint64_t eintritt = std::stoull(vermessen);
    ASSERT_GT(eintritt, 1u) << vermessen;

    std::set<std::string> feldnamen = {""};
    for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i) {
        feldnamen.insert(zupo_50_2012::FELDSAETZE[i].UniqueName);
        feldnamen.insert(zupo_50_2012::FELDSAETZE[i].PfadName);
    }
    for (std::uint64_t nummer = eintritt - 1; nummer < eintritt + 16; ++nummer) {
        const std::string bericht = allokation::imKind([&] {
            NamensTabelle::getAnzahl();
            allokation::starte(nummer);
            try {
                zupo_50_2012::Meta_zupo_50_2012::getInstance();
                allokation::stoppe();
                return std::string(); // past the end of the first build
            } catch (const std::bad_alloc&) {
                allokation::stoppe();
            }
            zupo_50_2012::Meta_zupo_50_2012::getInstance();
            return pruefeOrdnung(feldnamen);
        });
        EXPECT_EQ("", bericht) << "Allokation " << nummer << " (die letzte Namens-Allokation: " << eintritt << ")";
    }
}

} // namespace
} // namespace tarvikrules_27_0
