/*
 * Checks the keyed queries of the metadata of a data kind, which take and return boost::any.
 * Failure shows in three ways that the tests keep apart: an exception with a fixed text, an empty
 * any, and a filled any that holds a null pointer. The cases cover refused parameters, lookups of
 * fields and containers, the mandatory fields derived from given fields, and the comparison of two
 * field sets. Most tests build the standard metadata and put queries to it with identifiers held
 * on the stack.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/IMetaContainer.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaLokalePflichtInfo.h"
#include "rules/meta/SchluesselNichtDefiniertException.h"
#include "rules/values/IDaten.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using namespace test;
using P = std::vector<boost::any>;
using Menge = MetaDatenartVZApp::IdentifierZeigerMenge;
using PIWerte = std::map<PIIdentifier, std::string>;

// Wraps the text as std::string, the type the queries expect; a bare literal would be stored as
// another type.
boost::any text(const char* wert) { return boost::any(std::string(wert)); }

// The cast throws on an empty any, so a null result here means that the answer really holds a null
// field pointer.
const IMetaFeld* feldAntwort(const boost::any& antwort) { return boost::any_cast<const IMetaFeld*>(antwort); }

// The names and indices of an answer of "PflichtFelder"; deletes the identifiers.
std::vector<std::string> uebernimm(const boost::any& antwort)
{
    // The form is name, '@', USB, then the indices: "/B/G/B1@1,2,0" has USB 1 and the indices 2
    // and 0.
    std::vector<std::string> texte;
    for (const IIdentifier* identifier : boost::any_cast<const Menge&>(antwort)) {
        std::string t = identifier->getName() + "@" + std::to_string(identifier->getUsb());
        for (int index : identifier->getIndizes())
            t += "," + std::to_string(index);
        texte.push_back(t);
        // The identifiers in the answer belong to the caller. Afterwards the answer holds dangling
        // pointers, so it can be passed here only once.
        delete identifier;
    }
    return texte;
}

TEST(MetaAbfragenTest, ParameterRefusalsGiveTheirTexts)
{
    const auto meta = baueStandard();
    IdentifierImpl a1("A1", 1, 1, -2);
    // A set that holds one null pointer, which is not the same as an empty set.
    const Menge mitNull{nullptr};
    // A null pointer of the right type. It shows that the queries look at the pointer itself and
    // not only at whether the any is filled.
    IDaten* keineDaten = nullptr;
    PIWerte werte;
    StubDefdaten defdaten;
    IDefdatenSteuernummer* d = &defdaten;
    struct Fall {
        std::string schluessel;
        P parameter;
        std::string meldung;
    };
    // The texts are compared character by character, so the mix of "ue" and "ü" and the full stop
    // at the end of only some of them are part of the expectation.
    const std::string hoechstens1 = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein";
    const std::string genau1 = "Anzahl der Parameter muss 1 sein";
    const std::string genau2 = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein";
    const std::string nichtNull = "Die zum Schlüssel übergebenen Parameter dürfen nicht null sein.";
    // Begins with the quote that closes the key name; the rows put the start of the sentence in
    // front of it.
    const std::string nurQuelle = "' darf nur für Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen werden.";
    // The rows also fix the order of the checks. For "EinfuelldatenAusVorjahr" the number of
    // parameters comes first, then null, then the type: 5 together with an empty any reports null,
    // and 5 alone reports the wrong type. "PflichtmengenPruefung" answers a wrong type or a null
    // identifier with the same text as a wrong number.
    const std::vector<Fall> faelle = {
        {"Felder", {text("A1"), text("A2")}, hoechstens1},
        {"Felder", {boost::any(5)}, "Falscher Datentyp fuer Parameter (erwartet: std::string als Feldnamen)."},
        {"MetaFeld", {}, genau1},
        {"MetaFeld", {text("A1"), text("A2")}, genau1},
        {"MetaFeld", {boost::any(5)}, "Falscher Datentyp fuer Parameter (erwartet: std::string als Feldpfad)."},
        {"MetaRegel", {}, genau1},
        {"MetaRegel", {boost::any(5)}, "Falscher Datentyp fuer Parameter (erwartet: std::string als Regelpfad)."},
        {"MetaContainer", {text("/A"), text("/B")}, genau1},
        {"MetaContainer", {boost::any(5)}, "Falscher Datentyp fuer Parameter (erwartet: std::string als Pfadname)."},
        {"MetaFeldEindeutig", {}, genau1},
        {"MetaFeldEindeutig", {boost::any(5)},
         "Falscher Datentyp fuer Parameter (erwartet: std::string als UniqueName)."},
        {"PflichtmengenPruefung", {boost::any(Menge{&a1})}, genau2},
        {"PflichtmengenPruefung", {boost::any(Menge{&a1}), boost::any(5)}, genau2},
        {"PflichtmengenPruefung", {boost::any(Menge{&a1}), boost::any(mitNull)}, genau2},
        {"ZuordnungEinfuelldaten", {boost::any(werte), boost::any(werte)}, "Der Schlüssel 'ZuordnungEinfuelldaten" + nurQuelle},
        {"ZuordnungBenoetigteZielFelder", {}, "Der Schlüssel 'ZuordnungBenoetigteZielFelder" + nurQuelle},
        {"EinfuelldatenAusVorjahr", {boost::any(keineDaten)},
         "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 4 sein"},
        {"EinfuelldatenAusVorjahr", {boost::any(keineDaten), boost::any(&werte), boost::any(d), boost::any(&werte)},
         nichtNull},
        {"EinfuelldatenAusVorjahr", {boost::any(5), boost::any(), boost::any(d), boost::any(&werte)}, nichtNull},
        {"EinfuelldatenAusVorjahr", {boost::any(5), boost::any(&werte), boost::any(d), boost::any(&werte)},
         "Der erste zusätzlich zum Schlüssel übergebene Parameter muss vom Typ IDaten* sein."},
        {"DatenuebernahmeInnerhalbVonVZ", {boost::any(d), boost::any(&werte)},
         "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 3 sein."},
        {"DatenuebernahmeInnerhalbVonVZ", {boost::any(), boost::any(d), boost::any(&werte)}, nichtNull},
        {"DatenuebernahmeInnerhalbVonVZ", {boost::any(keineDaten), boost::any(d), boost::any(&werte)}, nichtNull},
        {"DatenuebernahmeInnerhalbVonVZ", {boost::any(5), boost::any(5), boost::any(&werte)},
         "Der erste zusätzlich zum Schlüssel übergebene Parameter muss vom Typ IDaten* sein."},
    };
    for (const Fall& fall : faelle) {
        try {
            // Returning normally is the failure here. ADD_FAILURE does not leave the loop, so the
            // remaining rows still run.
            meta->getWertParams(fall.schluessel, fall.parameter);
            ADD_FAILURE() << fall.schluessel << " " << fall.meldung;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), fall.meldung) << fall.schluessel;
        }
    }
}

TEST(MetaAbfragenTest, LookupsAnswerFieldsContainersAndNullForUnknownNames)
{
    const auto meta = baueStandard();
    const IMetaFeld* a2 = meta->findeFeldNachName("A2");
    ASSERT_NE(a2, nullptr);
    // "MetaFeld" takes a unique name or a path and finds the same object. An unknown or empty text
    // gives a null pointer, not an empty any.
    EXPECT_EQ(feldAntwort(meta->getWertParams("MetaFeld", {text("A2")})), a2);
    EXPECT_EQ(feldAntwort(meta->getWertParams("MetaFeld", {text("/A/G/A2")})), a2);
    EXPECT_EQ(feldAntwort(meta->getWertParams("MetaFeld", {text("/A/G/X")})), nullptr);
    EXPECT_EQ(feldAntwort(meta->getWertParams("MetaFeld", {text("")})), nullptr);
    EXPECT_EQ(feldAntwort(meta->getWertParams("MetaFeldEindeutig", {text("A2")})), a2);
    EXPECT_EQ(feldAntwort(meta->getWertParams("MetaFeldEindeutig", {text("X")})), nullptr);
    EXPECT_EQ(feldAntwort(meta->getWertParams("Felder", {text("A2")})), a2);
    // "Felder" looks up unique names only, so a path that "MetaFeld" resolves finds nothing here.
    EXPECT_EQ(feldAntwort(meta->getWertParams("Felder", {text("/A/G/A2")})), nullptr);
    // The cast refers into the temporary answer, which lives until the end of this statement, so
    // the size is read right here.
    EXPECT_EQ(boost::any_cast<const MetaDatenartVZApp::FeldMap&>(meta->getWertParams("Felder", {})).size(), 9u);
    EXPECT_EQ(boost::any_cast<const IMetaRegel*>(meta->getWertParams("MetaRegel", {text("/A/G/R")})), nullptr);
    // The pointer is copied out of the answer and stays usable once the any is gone. Containers
    // are found by path: "/B" works, the plain name "B" below does not.
    const auto* b = boost::any_cast<const IMetaContainer*>(meta->getWertParams("MetaContainer", {text("/B")}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getName(), "B");
    EXPECT_EQ(boost::any_cast<const IMetaContainer*>(meta->getWertParams("MetaContainer", {text("B")})), nullptr);
    // Keys without parameter needs ignore the parameters.
    EXPECT_EQ(boost::any_cast<std::string>(meta->getWertParams("Datenart", {boost::any(1), boost::any(2)})), "77");
}

TEST(MetaAbfragenTest, PflichtFelderFollowFromTheGivenFieldsOrAreEmpty)
{
    const auto meta = baueStandard();
    // The arguments are name, first index, second index and USB. Unique names and paths are mixed
    // on purpose, as in the next identifier, since the query accepts both.
    const IdentifierImpl b1Form2("B1", 2, 1, 1);
    const IdentifierImpl b2Form2("/B/G/B2", 2, 1, 1);
    const IdentifierImpl b2Form3("B2", 3, 1, 1);
    const IdentifierImpl a1("A1", 1, 1, -2);
    const IdentifierImpl b2Usb2("B2", 2, 1, 2);
    const IdentifierImpl unbekannt("X", 1, 1, -2);

    // One entity and a common first index: the entity's fields whose list holds that index or 0.
    EXPECT_EQ(uebernimm(meta->getWertParams("PflichtFelder", {boost::any(Menge{&b2Form2}), boost::any(9)})),
              (std::vector<std::string>{"/B/G/B1@1,2,0"}));
    // Nothing is mandatory for first index 3. The answer is then an empty set inside a filled any;
    // with an empty any the cast in uebernimm would throw.
    EXPECT_EQ(uebernimm(meta->getWertParams("PflichtFelder", {boost::any(Menge{&b2Form3})})),
              std::vector<std::string>());
    // The result takes USB -2 and first index 1 from the given field, while the second index is 0.
    EXPECT_EQ(uebernimm(meta->getWertParams("PflichtFelder", {boost::any(Menge{&a1})})),
              (std::vector<std::string>{"/A/G/A1@-2,1,0"}));
    // Two entities: the form-independent mandatory fields of every entity.
    EXPECT_EQ(uebernimm(meta->getWertParams("PflichtFelder", {boost::any(Menge{&a1, &b1Form2})})),
              (std::vector<std::string>{"/A/G/A1@-2,0,0"}));

    // These queries give an empty any without throwing: no parameter, an empty set, two different
    // USB values, an unknown field, a null identifier and a parameter of the wrong type.
    for (const P& parameter : std::vector<P>{{},
                                             {boost::any(Menge{})},
                                             {boost::any(Menge{&b1Form2, &b2Usb2})},
                                             {boost::any(Menge{&unbekannt})},
                                             {boost::any(Menge{nullptr})},
                                             {boost::any(5)}})
        EXPECT_TRUE(meta->getWertParams("PflichtFelder", parameter).empty());
}

// An identifier whose name cannot be had: memory has run out.
class OhneSpeicher : public IIdentifier {
public:
    const std::string& getName() const override { throw std::bad_alloc(); }
    const std::vector<int>& getIndizes() const override { throw std::bad_alloc(); }
    // The USB is the one value that can be read, so the query does not fail on it; the failure
    // comes once a name or the indices are needed.
    int getUsb() const override { return -2; }
    const std::string& getIndexLieferung() const override { throw std::bad_alloc(); }
    IIdentifier* clone() const override { throw std::bad_alloc(); }
};

// A failed allocation is no malformed query: it leaves the query instead of answering "no field".
TEST(MetaAbfragenTest, PflichtFelderPassAFailedAllocation)
{
    const auto meta = baueStandard();
    const OhneSpeicher feld;
    // Other unusable input makes this query answer with an empty any. Swallowing std::bad_alloc in
    // the same way would pass off lack of memory as a missing field.
    EXPECT_THROW(meta->getWertParams("PflichtFelder", {boost::any(Menge{&feld})}), std::bad_alloc);
}

TEST(MetaAbfragenTest, PflichtmengenPruefungUsesTheFormDefinitions)
{
    const auto meta = baueStandard();
    const IdentifierImpl a1("A1", 1, 1, -2);
    const IdentifierImpl a2("/A/G/A2", 1, 1, -2);
    const IdentifierImpl b1("B1", 1, 1, 1);
    const IdentifierImpl unbekannt("X", 1, 1, -2);
    // Hands over both sets as copies. The identifiers stay on the stack of the test, which keeps
    // them alive during the call.
    const auto pruefe = [&](const Menge& a, const Menge& b) {
        return meta->getWertParams("PflichtmengenPruefung", {boost::any(a), boost::any(b)});
    };

    EXPECT_TRUE(boost::any_cast<bool>(pruefe({&a1}, {&a1})));
    // The same two sets give true further down, once a form definition counts A2.
    EXPECT_FALSE(boost::any_cast<bool>(pruefe({&a1, &a2}, {&a2})));
    EXPECT_TRUE(pruefe({&a2}, {&a1}).empty());   // the second set is no subset of the first
    EXPECT_TRUE(pruefe({}, {&a1}).empty());      // no uniform USB in an empty set
    // An unknown name throws here, while "PflichtFelder" answers it with an empty any.
    EXPECT_THROW(pruefe({&unbekannt}, {&a1}), std::invalid_argument);
    // The unknown field is no member of the first set either, yet the result is the exception and
    // not the empty answer for a failed subset test.
    EXPECT_THROW(pruefe({&a1}, {&unbekannt}), std::invalid_argument);

    // A form definition for entity A that counts A2 as filling the form.
    const MetaDatenartVZApp::PflichtInfoListe keine;
    // Only the third list is filled; the last check of this test reads it back under
    // "VordruckPflichtfeld".
    meta->setPflichtInfos(keine, keine,
                          {MetaLokalePflichtInfo::erzeugeFuerContainer(*meta, {FeldMuster::parse("A2[1,1]")}, "A", "0-0")},
                          keine);
    // A2 alone now fills the form of entity A, so the result changes from false to true for the
    // same sets. Adding B1 brings in a second entity, and the definition for A no longer decides
    // the result.
    EXPECT_TRUE(boost::any_cast<bool>(pruefe({&a1, &a2}, {&a2})));
    EXPECT_FALSE(boost::any_cast<bool>(pruefe({&a1, &a2, &b1}, {&a2}))); // two entities
    EXPECT_EQ(boost::any_cast<const MetaDatenartVZApp::PflichtInfoListe&>(meta->getWert("VordruckPflichtfeld")).size(),
              1u);
}

} // namespace
} // namespace tarvikrules_27_0
