/*
 * Tests rule records: their plain values, the fields they refer to, and the query that turns an
 * error field with concrete indices into identifiers of the referenced fields. The fixture puts
 * four rules into the standard tables, builds the metadata, and the tests fetch each rule through
 * the "MetaRegel" query. One test covers what is fixed by the records, one follows the index and
 * USB substitution, and the last goes through the refusals with their messages.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaRegel.h"
#include "rules/meta/SchluesselNichtDefiniertException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using namespace test;
using P = std::vector<boost::any>;
using Menge = MetaRegel::IdentifierZeigerMenge;

// References of rule R1 (error field B1, entity /B with a USB): B1 itself at the error field's
// first index, A1 with a malformed index part, an unknown field number, A2 without indices.
const MetaRegelReferenzSatz REFERENZEN[] = {
    {4, "-1,1", -1},
    {0, "1,x,3", -2},
    {99, "1,1", -2},
    {1, "", -2},
};
// One index part only, while B1 is queried with two; R4 uses it to provoke the mismatch message.
const MetaRegelReferenzSatz REFERENZ_ZWEI_FELD[] = {{4, "-1", -1}};

class MetaRegelTest : public ::testing::Test {
protected:
    MetaRegelTest()
    {
        // Must be filled before baue reads the tables. The number before each reference array has
        // to match its length, and the empty record ends the table, which is passed on without a
        // size. R2 names its error field by path, the others by name; no field C9 exists.
        tabellen.regeln = {
            MetaRegelSatz{"R1", "/B/Regeln/R1", "frei", "F1", "Fehler in R1", "0", 4, REFERENZEN, "B1"},
            MetaRegelSatz{"R2", "/B/Regeln/R2", "", "F2", "ohne Referenzen", "1", 0, nullptr, "/B/G/B1"},
            MetaRegelSatz{"R3", "/B/Regeln/R3", "", "F3", "kein Fehlerfeld", "0", 0, nullptr, "C9"},
            MetaRegelSatz{"R4", "/B/Regeln/R4", "", "F4", "", "0", 1, REFERENZ_ZWEI_FELD, "B1"},
            MetaRegelSatz{}};
        meta = tabellen.baue();
    }

    // Accepts a rule's name or its path. An unknown rule comes back as a null pointer, which is
    // turned into an exception here.
    const IMetaRegel& regel(const std::string& name) const
    {
        const auto* r = boost::any_cast<const IMetaRegel*>(meta->getWertParams("MetaRegel", P{name}));
        if (r == nullptr)
            throw std::logic_error("keine Regel " + name);
        return *r;
    }

    // The query result, owned for the test.
    std::vector<std::unique_ptr<const IIdentifier>> referenzen(const std::string& name, const IIdentifier& feld)
    {
        const Menge menge = boost::any_cast<Menge>(
            regel(name).getWertParams("ReferenzierteFeldIdentifier", P{static_cast<const IIdentifier*>(&feld)}));
        std::vector<std::unique_ptr<const IIdentifier>> ergebnis;
        for (const IIdentifier* identifier : menge)
            ergebnis.emplace_back(identifier);
        // Sorting by name gives fixed positions, whatever order the set of pointers yields.
        std::sort(ergebnis.begin(), ergebnis.end(),
                  [](const auto& a, const auto& b) { return a->getName() < b->getName(); });
        return ergebnis;
    }

    // Catches only runtime_error, so the logic_error that regel throws for a missing rule is not
    // mistaken for a refusal by the query.
    std::string fehlerVon(const std::string& name, const P& parameter) const
    {
        try {
            regel(name).getWertParams("ReferenzierteFeldIdentifier", parameter);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "kein Fehler";
    }

    Tabellen tabellen;
    std::unique_ptr<MetaDatenartVZApp> meta;
};

TEST_F(MetaRegelTest, RecordValuesReferencesAndContainer)
{
    const IMetaRegel& r1 = regel("/B/Regeln/R1");
    EXPECT_EQ(&regel("R1"), &r1);
    EXPECT_EQ(r1.getName(), "R1");
    // The last three keys are known but have an empty value, in contrast to "MaxIndex" below,
    // which is no key of a rule and throws.
    for (const Erwartung& e : {erwarte<std::string>("Name", "R1"), erwarte<std::string>("PfadName", "/B/Regeln/R1"),
                               erwarte<std::string>("Fehlercode", "F1"), erwarte<std::string>("Fehlertext", "Fehler in R1"),
                               erwarte<std::string>("Regelart", "0"), erwarteLeer("Container"),
                               erwarteLeer("RefVordrucke"), erwarteLeer("RefIdentifier")})
        e.pruefe(r1.getWert(e.schluessel));
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(r1.getWert("Fehlerfeld")), meta->findeFeldNachName("B1"));
    // The unknown field number yields neither an identifier nor a field.
    const IMetaRegel::RefFelder erwartet{
        {"", {meta->findeFeldNachName("B1"), meta->findeFeldNachName("A1"), meta->findeFeldNachName("A2")}}};
    // The fields keep the order of the references, 4, 0, 1, with 99 left out. A rule without
    // references still has one group, holding no fields.
    EXPECT_EQ(r1.getRefFelder(), erwartet);
    EXPECT_EQ(regel("R2").getRefFelder(), (IMetaRegel::RefFelder{{"", {}}}));
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(regel("R2").getWert("Fehlerfeld")), meta->findeFeldNachName("B1"));
    // An unresolvable error field does not stop the build; it shows up as a typed null pointer,
    // not as an empty value.
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(regel("R3").getWert("Fehlerfeld")), nullptr);

    EXPECT_THROW(r1.getWert("MaxIndex"), SchluesselNichtDefiniertException);
    EXPECT_THROW(r1.getWertParams("MaxIndex", P{}), SchluesselNichtDefiniertException);
    // Plain record values ignore extra parameters.
    EXPECT_EQ(boost::any_cast<std::string>(r1.getWertParams("Fehlercode", P{1, 2})), "F1");
    EXPECT_EQ(boost::any_cast<const IMetaRegel*>(meta->getWertParams("MetaRegel", P{std::string("R9")})), nullptr);

    const auto regeln = boost::any_cast<MetaContainer::RegelListe>(
        meta->findeContainerNachPfad("/B/Regeln")->getWert("RegelListe"));
    // Compares pointers, so the container must list the very same rule objects, in record order.
    EXPECT_EQ(regeln, (MetaContainer::RegelListe{&r1, &regel("R2"), &regel("R3"), &regel("R4")}));
}

TEST_F(MetaRegelTest, ReferencesTakeTheErrorFieldsOpenIndicesAndUsb)
{
    // With indices 3,1 and USB 2, B1's "-1,1" becomes 3,1 and its USB -1 becomes 2. A1's "1,x,3"
    // loses the unreadable part and gives 1,3, and its USB -2 is kept. Number 99 yields nothing,
    // so three identifiers remain.
    const IdentifierImpl fehlerfeld("/B/G/B1", std::vector<int>{3, 1}, 2);
    const auto ergebnis = referenzen("R1", fehlerfeld);
    ASSERT_EQ(ergebnis.size(), 3u);
    EXPECT_EQ(ergebnis[0]->getName(), "/A/G/A1");
    EXPECT_EQ(ergebnis[0]->getIndizes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(ergebnis[0]->getUsb(), -2);
    EXPECT_EQ(ergebnis[1]->getName(), "/A/G/A2");
    EXPECT_TRUE(ergebnis[1]->getIndizes().empty());
    EXPECT_EQ(ergebnis[2]->getName(), "/B/G/B1");
    EXPECT_EQ(ergebnis[2]->getIndizes(), (std::vector<int>{3, 1}));
    EXPECT_EQ(ergebnis[2]->getUsb(), 2);
    // Each query builds fresh identifiers.
    EXPECT_NE(referenzen("R1", fehlerfeld)[0].get(), ergebnis[0].get());
    EXPECT_TRUE(referenzen("R2", fehlerfeld).empty());
}

TEST_F(MetaRegelTest, QueryRefusals)
{
    // Shared ownership because the cases are copied from the initializer list into the vector,
    // which a unique_ptr would not allow.
    const auto id = [](const std::string& name, std::vector<int> indizes, int usb) {
        return std::make_shared<IdentifierImpl>(name, indizes, usb);
    };
    struct Fall {
        std::string regel;
        std::shared_ptr<IdentifierImpl> feld;
        std::string meldung;
    };
    // The R1 rows each spoil one thing in the accepted identifier /B/G/B1 with indices 3,1 and USB
    // 2. The name must be the full path, and neither 0 nor -1 is a concrete index. USB -2 gets a
    // message of its own, because R1's reference to B1 takes its USB from the error field.
    const std::vector<Fall> faelle = {
        {"R1", id("B1", {3, 1}, 2), "Der übergebene Parameter muss das Fehlerfeld sein."},
        {"R1", id("/B/G/B1", {0, 1}, 2), "Für das Fehlerfeld müssen konkrete Indices angegeben werden."},
        {"R1", id("/B/G/B1", {3, -1}, 2), "Für das Fehlerfeld müssen konkrete Indices angegeben werden."},
        {"R1", id("/B/G/B1", {3, 1}, 0), "Für das Fehlerfeld muss ein konkreter Index für den USB angegeben werden."},
        {"R1", id("/B/G/B1", {3, 1}, -1), "Für das Fehlerfeld muss ein konkreter Index für den USB angegeben werden."},
        {"R1", id("/B/G/B1", {3, 1}, -2), "Das Fehlerfeld spezifiziert keinen USB obwohl /B/G/B1 über den USB iteriert."},
        {"R4", id("/B/G/B1", {3, 1}, 2),
         "Index-Angaben von /B/G/B1 passen nicht zu den Index-Angaben des übergebenen Fehlerfelds."},
        {"R3", id("C9", {1, 1}, 1), "Die Regel 'R3' hat kein Fehlerfeld."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerVon(f.regel, P{static_cast<const IIdentifier*>(f.feld.get())}), f.meldung) << f.meldung;

    const IdentifierImpl feld("/B/G/B1", std::vector<int>{3, 1}, 2);
    EXPECT_EQ(fehlerVon("R1", P{}), "Anzahl der Parameter muss 1 sein");
    EXPECT_EQ(fehlerVon("R1", P{static_cast<const IIdentifier*>(&feld), static_cast<const IIdentifier*>(&feld)}),
              "Anzahl der Parameter muss 1 sein");
    // A null pointer has the right type but is reported like a missing parameter.
    EXPECT_EQ(fehlerVon("R1", P{static_cast<const IIdentifier*>(nullptr)}), "Anzahl der Parameter muss 1 sein");
    EXPECT_EQ(fehlerVon("R1", P{std::string("/B/G/B1")}), "Falscher Datentyp fuer Parameter (erwartet: IIdentifer.)");
    // Without the cast the any holds a pointer to IdentifierImpl, and any_cast does not convert it
    // to the base type.
    EXPECT_EQ(fehlerVon("R1", P{&feld}), "Falscher Datentyp fuer Parameter (erwartet: IIdentifer.)");
}

} // namespace
} // namespace tarvikrules_27_0
