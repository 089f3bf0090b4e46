#include "rules/values/IdentifierName.h"

#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexVektor.h"
#include "rules/values/NamensTabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The allocations made while counting is on, by this test program's own operator new, which takes its
// memory from malloc: what the compiler sees of delete after inlining is a free of memory from new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool zaehlen = false;
int allokationen = 0;
} // namespace

void* operator new(std::size_t groesse)
{
    if (zaehlen)
        ++allokationen;
    if (void* speicher = std::malloc(groesse == 0 ? 1 : groesse))
        return speicher;
    throw std::bad_alloc();
}

void operator delete(void* speicher) noexcept
{
    std::free(speicher);
}

void operator delete(void* speicher, std::size_t) noexcept
{
    std::free(speicher);
}

namespace tarvikrules_27_0 {
namespace {

int vorzeichen(int wert)
{
    return (wert > 0) - (wert < 0);
}

TEST(NamensTabelle, FindetTexteUndEigeneTexteNachAdresse)
{
    NamensTabelle::registriere({"/NT/G/b", "/NT/G/a"});
    const NamensTabelle::Eintrag* a = NamensTabelle::finde("/NT/G/a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ("/NT/G/a", a->text);
    EXPECT_EQ(a, NamensTabelle::findeNachAdresse(a->text));
    const std::string kopie = a->text;
    EXPECT_EQ(nullptr, NamensTabelle::findeNachAdresse(kopie)) << "only the entry's own text object";
    EXPECT_EQ(a, NamensTabelle::finde(kopie));
    EXPECT_EQ(nullptr, NamensTabelle::finde("/NT/G/fehlt"));
    EXPECT_EQ("", NamensTabelle::leer().text);
    EXPECT_EQ("DEFAULT", NamensTabelle::standardLieferung().text);

    const std::size_t anzahl = NamensTabelle::getAnzahl();
    NamensTabelle::registriere({"/NT/G/a"});
    EXPECT_EQ(anzahl, NamensTabelle::getAnzahl()) << "a text is entered once";
    EXPECT_EQ(a, NamensTabelle::finde("/NT/G/a"));
}

// Names of the table, texts of their own and mixtures of both order as their texts do, also after later
// registrations renumbered the places; names copied and moved keep their text.
TEST(IdentifierName, OrdnetWieDieTexteAuchNachNeuenEintraegen)
{
    const std::vector<std::string> texte = {"",      "3000901",  "3000902", "30009", "AbsName", "/USt2A/x",
                                            "/UN/y", "\xE4rger", "a",       "ab",    "b",       std::string("a\0b", 3)};
    NamensTabelle::registriere({"3000901", "AbsName", "/UN/y", "b"});
    std::vector<IdentifierName> namen;
    for (const std::string& text : texte)
        namen.emplace_back(text);
    EXPECT_NE(nullptr, namen[1].getEintrag());
    EXPECT_EQ(nullptr, namen[2].getEintrag());
    const auto pruefe = [&] {
        for (std::size_t i = 0; i < texte.size(); ++i)
            for (std::size_t k = 0; k < texte.size(); ++k) {
                EXPECT_EQ(vorzeichen(texte[i].compare(texte[k])), vorzeichen(namen[i].vergleiche(namen[k])))
                    << i << " " << k;
                EXPECT_EQ(texte[i] == texte[k], namen[i] == namen[k]);
                EXPECT_EQ(texte[i] < texte[k], namen[i] < namen[k]);
            }
    };
    pruefe();
    // Places are renumbered when entries join between and around the registered names.
    NamensTabelle::registriere({"3000902", "a", "\xE4rger", "/USt2A/x"});
    pruefe();
    // A name made now finds its entry, one made before keeps its own text and equals it.
    const IdentifierName neu("3000902");
    EXPECT_NE(nullptr, neu.getEintrag());
    EXPECT_TRUE(neu == namen[2]);
    EXPECT_EQ(0, neu.vergleiche(namen[2]));

    IdentifierName kopie(namen[2]);
    IdentifierName bewegt(std::move(kopie));
    EXPECT_EQ("3000902", bewegt.text());
    kopie = namen[9];
    EXPECT_EQ("ab", kopie.text());
    kopie = std::move(bewegt);
    EXPECT_EQ("3000902", kopie.text());
}

TEST(IndexVektor, GleicheInhalteSindGleichUndOrdnenPositionsweise)
{
    const IndexVektor eins{1, 1};
    const IndexVektor auchEins(std::vector<int>{1, 1});
    EXPECT_EQ(&eins.vektor(), &auchEins.vektor()) << "one shared vector";
    EXPECT_TRUE(eins == auchEins);
    EXPECT_FALSE(eins < auchEins);
    EXPECT_TRUE(IndexVektor({1}) < IndexVektor({1, 0}));
    EXPECT_FALSE(IndexVektor({2}) < IndexVektor({1, 5}));
    EXPECT_TRUE(IndexVektor() < IndexVektor({-2}));
    EXPECT_TRUE(IndexVektor().empty());
    EXPECT_EQ(2u, eins.size());
    EXPECT_EQ(1, eins[1]);
}

// The identifiers of a declaration, whose names the metadata registered, are made, copied, compared,
// looked up and assigned without one allocation, once their index vectors are in the stock.
TEST(IdentifierImpl, UeblicheIdentifierOhneAllokation)
{
    NamensTabelle::registriere({"3000901", "/USt2A/Nicht_zugeordnet/3000901"});
    const std::string& pfad = NamensTabelle::finde("/USt2A/Nicht_zugeordnet/3000901")->text;
    const std::string name = "3000901";
    const std::vector<int> indizes = {1, 5};
    const std::vector<int> usbUndIndizes = {-2, 1, 1};
    const IdentifierImpl vorlage(name, indizes, -2);
    std::set<IdentifierImpl> menge{vorlage, IdentifierImpl(name, {1, 1}, -2)};

    zaehlen = true;
    allokationen = 0;
    const IdentifierImpl ausPfad(pfad, indizes, -2);
    const IdentifierImpl ausText(name, indizes, -2);
    IdentifierImpl kopie(vorlage);
    IdentifierImpl bewegt(std::move(kopie));
    IdentifierImpl leer;
    leer = bewegt;
    const bool richtig = menge.count(ausText) == 1 && leer == vorlage && ausPfad < ausText && ausPfad != ausText;
    const IdentifierImpl reihe = IdentifierImpl::ausUsbUndIndizes(vorlage.getIdentifierName(), usbUndIndizes);
    const bool reiheRichtig = menge.count(reihe) == 1;
    zaehlen = false;
    EXPECT_TRUE(richtig);
    EXPECT_TRUE(reiheRichtig);
    EXPECT_EQ(0, allokationen);
}

// Past the stock's bound a vector is held on its own; it equals and orders like the shared one.
TEST(IndexVektor, JenseitsDerGrenzeEigeneVektorenGleichDenGeteilten)
{
    const IndexVektor geteilt{7, 77};
    std::vector<IndexVektor> viele;
    std::mt19937 zufall(25);
    for (int i = 0; i < 20000; ++i)
        viele.push_back(IndexVektor{static_cast<int>(zufall()), static_cast<int>(zufall()), i});
    const IndexVektor spaet{7, 77};
    EXPECT_TRUE(geteilt == spaet);
    const IndexVektor eigen{7, 77, -1, 123456};
    const IndexVektor eigenKopie(eigen);
    EXPECT_TRUE(eigen == eigenKopie);
    EXPECT_NE(&eigen.vektor(), &eigenKopie.vektor());
    EXPECT_TRUE(geteilt < eigen);
    EXPECT_FALSE(eigen < eigenKopie);
    IndexVektor bewegt(std::move(viele.back()));
    EXPECT_EQ(19999, bewegt[2]);
    std::vector<IndexVektor> sortiert = viele;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_TRUE(
        std::is_sorted(sortiert.begin(), sortiert.end(),
                       [](const IndexVektor& a, const IndexVektor& b) { return a.vektor() < b.vektor(); }));
}

} // namespace
} // namespace tarvikrules_27_0
