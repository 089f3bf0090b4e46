/*
 * Checks the definitions that tie trigger fields to mandatory fields, and the number range they
 * use for index limits. A definition is built from field patterns such as "A1[1,1]", where -1 is a
 * placeholder for an index. Its queries take the set of given identifiers and either say whether
 * the definition is met or put the fields still needed into a result set, which the tests clear
 * between queries. The metadata come from the shared standard tables.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/MetaLokalePflichtInfo.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using namespace test;
using Menge = MetaLokalePflichtInfo::IdentifierMenge;
using Muster = MetaLokalePflichtInfo::MusterListe;

Muster muster(std::initializer_list<const char*> texte)
{
    Muster liste;
    for (const char* text : texte)
        liste.push_back(FeldMuster::parse(text));
    return liste;
}

TEST(ZahlBereichTest, ParsesEmptyAndRangeTexts)
{
    struct Fall {
        std::string text;
        int von;
        int bis;
    };
    // The empty text means the same as "0-0".
    for (const Fall& fall : {Fall{"", 0, 0}, Fall{"0-0", 0, 0}, Fall{"2-5", 2, 5}}) {
        const ZahlBereich bereich(fall.text);
        EXPECT_EQ(bereich.von, fall.von) << fall.text;
        EXPECT_EQ(bereich.bis, fall.bis) << fall.text;
    }
    // The upper limit belongs to the range.
    EXPECT_TRUE(ZahlBereich("2-5").enthaelt(5));
    EXPECT_FALSE(ZahlBereich("2-5").enthaelt(1));
    // Texts of the wrong shape give a runtime_error, while a part that is no number lets the
    // bad_lexical_cast through, which is not derived from runtime_error.
    EXPECT_THROW(ZahlBereich("5"), std::runtime_error);
    EXPECT_THROW(ZahlBereich("-1-3"), std::runtime_error);
    EXPECT_THROW(ZahlBereich("a-3"), boost::bad_lexical_cast);
}

class PflichtInfoTest : public ::testing::Test {
protected:
    std::unique_ptr<MetaDatenartVZApp> meta = baueStandard();
    const IdentifierImpl a1 = IdentifierImpl("A1", 1, 1, -2);
    const IdentifierImpl a2 = IdentifierImpl("A2", 1, 1, -2);
};

TEST_F(PflichtInfoTest, ContainerDefinitionIsFilledByOneOfItsFields)
{
    const auto info = MetaLokalePflichtInfo::erzeugeFuerContainer(*meta, muster({"A1[1,1]"}), "A", "0-0");
    EXPECT_EQ(info.getContainerName(), "A");
    EXPECT_TRUE(info.istErfuelltFuerContainer({a1}, "A", -2));
    EXPECT_TRUE(info.istErfuelltFuerContainer({a1, a2}, "A", -2));
    // A2 is not among the patterns and does not fill the container; nor does A1 when another
    // container is asked for.
    EXPECT_FALSE(info.istErfuelltFuerContainer({a2}, "A", -2));
    EXPECT_FALSE(info.istErfuelltFuerContainer({a1}, "B", -2));
    EXPECT_FALSE(info.istOhneAusloeser());
}

TEST_F(PflichtInfoTest, TriggersAndMandatoryFieldsWithoutPlaceholders)
{
    // Empty trigger lists alone do not make a definition one without triggers: that takes
    // erzeugeMitFlag together with an empty trigger list, as the next checks show.
    const auto ohne = MetaLokalePflichtInfo::erzeuge(*meta, Muster(), Muster(), "", "");
    EXPECT_TRUE(ohne.istErfuellt(Menge(), -2));
    EXPECT_FALSE(ohne.istOhneAusloeser());
    EXPECT_TRUE(MetaLokalePflichtInfo::erzeugeMitFlag(*meta, Muster(), Muster(), "", "").istOhneAusloeser());
    EXPECT_FALSE(MetaLokalePflichtInfo::erzeugeMitFlag(*meta, muster({"A1[1,1]"}), Muster(), "", "").istOhneAusloeser());

    const auto info = MetaLokalePflichtInfo::erzeuge(*meta, muster({"A1[1,1]"}), muster({"A2[1,1]"}), "", "");
    Menge ergebnis;
    info.sammlePflichtfelder(Menge(), -2, ergebnis); // an empty set is covered by any trigger
    EXPECT_EQ(ergebnis, Menge{a2});
    ergebnis.clear();
    info.sammlePflichtfelder({a1}, -2, ergebnis);
    EXPECT_EQ(ergebnis, Menge{a2});
    ergebnis.clear();
    info.sammlePflichtfelder({a1, a2}, -2, ergebnis); // A2 is no trigger
    EXPECT_TRUE(ergebnis.empty());

    // The reverse direction: a given mandatory field A2 asks for its trigger A1, whereas A1 on its
    // own asks for nothing.
    info.sammleAusloeser({a2}, -2, ergebnis);
    EXPECT_EQ(ergebnis, Menge{a1});
    ergebnis.clear();
    info.sammleAusloeser({a1}, -2, ergebnis);
    EXPECT_TRUE(ergebnis.empty());
    // This variant returns the trigger A1 although it is itself in the given set.
    info.sammleAusloeserWennEinesVorhanden({a1, a2}, -2, ergebnis);
    EXPECT_EQ(ergebnis, Menge{a1});
    // The mandatory field alone is fine; the trigger without it is not.
    EXPECT_TRUE(info.istErfuellt({a2}, -2));
    EXPECT_FALSE(info.istErfuellt({a1}, -2));
}

TEST_F(PflichtInfoTest, PlaceholdersTakeTheRowsOfTheGivenFields)
{
    const auto info =
        MetaLokalePflichtInfo::erzeuge(*meta, muster({"A2[1,-1]"}), muster({"A3[1,-1]"}), "1-1", "1-99");
    const IdentifierImpl a2Zeile3("A2", 1, 3, -2);
    const IdentifierImpl a2Zeile5("A2", 1, 5, -2);
    Menge ergebnis;
    // Row 3 of A2 takes the place of -1, so A3 is demanded in row 3 as well.
    info.sammlePflichtfelder({a2Zeile3}, -2, ergebnis);
    EXPECT_EQ(ergebnis, Menge{IdentifierImpl("A3", 1, 3, -2)});

    // The rows of the given fields are combined from the smallest to the largest: A3 in row 4
    // fills the definition for the combination of row 4.
    EXPECT_TRUE(info.istErfuellt({a2Zeile3, IdentifierImpl("A3", 1, 4, -2), a2Zeile5}, -2));
    // Without any A3 no row from 3 to 5 has its mandatory field.
    EXPECT_FALSE(info.istErfuellt({a2Zeile3, a2Zeile5}, -2));
    ergebnis.clear();
    // A3 stands in row 5, so A2 is wanted in row 5; the A2 given in row 3 adds nothing to the
    // result.
    info.sammleAusloeserWennEinesVorhanden({a2Zeile3, IdentifierImpl("A3", 1, 5, -2)}, -2, ergebnis);
    EXPECT_EQ(ergebnis, Menge{a2Zeile5});
    // A row outside the range of the last index offers no combination value.
    EXPECT_FALSE(info.istErfuellt({IdentifierImpl("A3", 1, 120, -2)}, -2));
}

} // namespace
} // namespace tarvikrules_27_0
