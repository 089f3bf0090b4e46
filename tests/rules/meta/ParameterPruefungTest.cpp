/*
 * Checks how passed parameter values are validated before use. checkParameterWerte walks a map of
 * identifiers and values, asks the application for the field, and lets the field judge the single
 * value; a failure surfaces as an exception. Two fakes stand in for the metadata: FakeApp answers
 * the field lookup from a map, and FakeFeld accepts or refuses a value and records it. The tests
 * therefore see both the message and which values reached a field.
 */
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/meta/ParameterPruefung.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using V = std::vector<int>;

// A field whose single-value check refuses the value "falsch" and records every value it saw.
class FakeFeld : public IMetaFeld {
public:
    // Mutable because the check that fills it is a const method of the interface.
    mutable std::vector<std::string> gepruefteWerte;

    const std::set<std::string>& getSchluessel() const override { return entity.getSchluessel(); }
    const std::string& getName() const override { return name; }
    const boost::any& getWert(const std::string& schluessel) const override { return entity.getWert(schluessel); }
    const std::string& getKZ(unsigned int, unsigned int) const override { return name; }
    const std::string& getSB(unsigned int, unsigned int) const override { return name; }
    std::string convert(const std::string& wert, const DarstellungsInformation*, bool,
                        const IDefdatenSteuernummer*) const override
    {
        return wert;
    }
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override
    {
        // A wrong key marks the test as failed but does not stop the call.
        EXPECT_EQ(schluessel, MetaFeldSchluessel::KEY_Validierung);
        const std::string wert = boost::any_cast<std::string>(parameter.at(0));
        // Recorded before the refusal below, so a refused value is in the list as well.
        gepruefteWerte.push_back(wert);
        if (wert == "falsch")
            throw std::runtime_error("Wert ungültig");
        return boost::any(true);
    }

private:
    MetaEntity entity{&MetaFeldSchluessel::schluesselMenge()};
    std::string name{"F"};
};

// Offers the fields in its map to the code under test and carries the flag that says whether field
// names are unique. That flag decides how many indices an identifier needs.
class FakeApp : public IMetaDatenartVZApp {
public:
    // Holds plain addresses and owns nothing: the tests declare their fields before the app, so
    // the fields live longer.
    std::map<std::string, const IMetaFeld*> felder;

    explicit FakeApp(bool feldnamenEindeutig)
    {
        entity.setWert(MetaDatenartVZAppSchluessel::KEY_Feldnamen_Eindeutig, boost::any(feldnamenEindeutig));
    }
    const std::set<std::string>& getSchluessel() const override { return entity.getSchluessel(); }
    const std::string& getName() const override { return name; }
    const boost::any& getWert(const std::string& schluessel) const override { return entity.getWert(schluessel); }
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override
    {
        EXPECT_EQ(schluessel, MetaDatenartVZAppSchluessel::KEY_MetaFeld);
        const auto it = felder.find(boost::any_cast<std::string>(parameter.at(0)));
        // An unknown field comes back as a null const IMetaFeld* inside a filled any, not as an
        // empty any, so a cast to that pointer type works in both cases.
        return boost::any(it == felder.end() ? static_cast<const IMetaFeld*>(nullptr) : it->second);
    }

private:
    MetaEntity entity{&MetaDatenartVZAppSchluessel::schluesselMenge()};
    std::string name{"App"};
};

// Turns the outcome into a text, with the empty string for success, so that passing and failing
// cases can be compared alike. An exception of another kind than runtime_error is not caught and
// fails the test.
std::string fehlerText(const std::map<IdentifierImpl, std::string>& werte, const FakeApp& app)
{
    try {
        checkParameterWerte(werte, &app);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ParameterPruefung, ValidValuesPassThroughTheFieldCheck)
{
    FakeFeld feldA, feldB;
    FakeApp app(true);
    app.felder = {{"A", &feldA}, {"B", &feldB}};
    // The leading blank in " x" is no error and reaches the field untrimmed; just wholly blank
    // values are refused.
    EXPECT_EQ(fehlerText({{IdentifierImpl("A", V{1, 1}, -2), "12"}, {IdentifierImpl("B", V{1, 2}, -2), " x"}}, app),
              "");
    EXPECT_EQ(feldA.gepruefteWerte, (std::vector<std::string>{"12"}));
    EXPECT_EQ(feldB.gepruefteWerte, (std::vector<std::string>{" x"}));
}

TEST(ParameterPruefung, FailuresAndTheirMessages)
{
    FakeFeld feld;
    FakeApp app(true);
    app.felder = {{"A", &feld}};
    struct Fall {
        IdentifierImpl id;
        std::string wert, meldung;
    };
    // Each entry breaks one rule: blank value, empty value, unknown field, three indices where
    // unique names call for two, and a refusal by the field, whose own text comes through
    // unchanged.
    const Fall faelle[] = {
        {{"A", V{1, 1}, -2}, " \t", "Für das Feld A wurde ein ungültiger Wert übergeben. Der Leerstring und nur aus "
                                    "Leerzeichen bestehende Werte sind nicht erlaubt."},
        {{"A", V{1, 1}, -2}, "", "Für das Feld A wurde ein ungültiger Wert übergeben. Der Leerstring und nur aus "
                                 "Leerzeichen bestehende Werte sind nicht erlaubt."},
        {{"X", V{1, 1}, -2}, "1", "Feld X unbekannt."},
        {{"A", V{1, 1, 1}, -2}, "1", "Anzahl der Indizes für Feld A muss 2 sein."},
        {{"A", V{1, 1}, -2}, "falsch", "Wert ungültig"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerText({{f.id, f.wert}}, app), f.meldung) << f.meldung;
}

TEST(ParameterPruefung, FirstFailingEntryInKeyOrderEndsTheCheck)
{
    FakeFeld feld;
    FakeApp app(true);
    app.felder = {{"A", &feld}, {"C", &feld}};
    // "B" sorts between "A" and "C": "C" is never checked.
    EXPECT_EQ(fehlerText({{IdentifierImpl("C", V{1, 1}, -2), "3"},
                          {IdentifierImpl("A", V{1, 1}, -2), "1"},
                          {IdentifierImpl("B", V{1, 1}, -2), "2"}},
                         app),
              "Feld B unbekannt.");
    // Both names share one field object, so the recorded value tells which entry got there: a "3"
    // would mean that "C" had been reached.
    EXPECT_EQ(feld.gepruefteWerte, (std::vector<std::string>{"1"}));
}

TEST(ParameterPruefung, IndexCountFollowsPathWithoutUniqueNames)
{
    // With names that are not unique, a path needs one index for each piece: "/E/G/F" has three
    // pieces and so needs three indices.
    EXPECT_NO_THROW(pruefeIndexAnzahl(IdentifierImpl("/E/G/F", V{1, 1, 1}, -2), false));
    try {
        pruefeIndexAnzahl(IdentifierImpl("/E/G/F", V{1, 1}, -2), false);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Anzahl der Indizes für Feld /E/G/F muss 3 sein.");
    }
    // With unique names two indices are right, however many pieces the path has.
    EXPECT_NO_THROW(pruefeIndexAnzahl(IdentifierImpl("/E/G/F", V{1, 1}, -2), true));

    FakeFeld feld;
    FakeApp app(false);
    // "/E/F" has two pieces, so its two indices also satisfy the rule for paths.
    app.felder = {{"/E/F", &feld}};
    EXPECT_EQ(fehlerText({{IdentifierImpl("/E/F", V{1, 1}, -2), "1"}}, app), "");
    // A null field is reported as a runtime_error and not dereferenced.
    EXPECT_THROW(pruefeParameterWert(IdentifierImpl("/E/F", V{1, 1}, -2), nullptr, "1"), std::runtime_error);
}

} // namespace
} // namespace tarvikrules_27_0
