/*
 * Checks the adapter that answers questions about tax number formats, check digit procedures and
 * office addresses by asking a host service. The fake service is filled by state or office number,
 * records each question as text and counts the objects it hands out and those deleted. The tests
 * compare the adapter's answers with the fake's tables and then look at the recorded calls and
 * counters. Formats are returned by reference to one shared object, so a result has to be read
 * before the next format is requested.
 */
#include "comp/zupoxal2/steps/DefdatenSteuernummerImpl.h"
#include "tests/support/FakeFinanzamtsdatenService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zupo::xal2 {
namespace {

using zupo::test::FakeFinanzamtsdatenService;

TEST(DefdatenSteuernummerImplTest, FormatIsRefilledPerStateAndHostObjectsAreDeleted)
{
    FakeFinanzamtsdatenService service;
    // The numbers are the digits of Mittelteil, Finanzamtsteil, Zusatz and Endteil in that order,
    // followed by the prefix and the three separators. State 91 therefore answers 3 for the
    // Mittelteil and a space before the check digit.
    service.formatierungen[91] = {3, 4, 1, 5, "P", "/", "-", " "};
    service.formatierungen[28] = {9, 8, 7, 6, "a", "b", "c", "d"};
    const DefdatenSteuernummerImpl defdaten(service);
    // Construction alone asks the host nothing; questions are passed on when a getter is called.
    EXPECT_TRUE(service.aufrufe.empty());

    const IFormatierung& erste = defdaten.getFormatierung(91);
    EXPECT_EQ(erste.getStellenMittelteil(), 3);
    EXPECT_EQ(erste.getTrennerVorPruefziffer(), " ");
    const IFormatierung& zweite = defdaten.getFormatierung(28);
    // Both references name the same object, so erste now shows the values of state 28. Its own
    // values had to be checked before the second call.
    EXPECT_EQ(&erste, &zweite);
    EXPECT_EQ((std::vector<int>{zweite.getStellenMittelteil(), zweite.getStellenFinanzamtsteil(),
                                zweite.getStellenZusatz(), zweite.getStellenEndteil()}),
              (std::vector<int>{9, 8, 7, 6}));
    EXPECT_EQ(zweite.getPraefix() + zweite.getTrennerNachFinanzamtsteil() + zweite.getTrennerNachMittelteil() +
                  zweite.getTrennerVorPruefziffer(),
              "abcd");
    // A state the host has no format for gives an empty format.
    const IFormatierung& keine = defdaten.getFormatierung(5);
    EXPECT_EQ(keine.getStellenMittelteil(), 0);
    EXPECT_EQ(keine.getPraefix(), "");
    // State 5 hands out no object, so three questions produce two objects, and both must have been
    // deleted.
    EXPECT_EQ(service.ausgegebeneObjekte, 2);
    EXPECT_EQ(*service.geloeschteObjekte, 2);
}

TEST(DefdatenSteuernummerImplTest, ProcedurePatternsAndQuestionsGoToTheHost)
{
    FakeFinanzamtsdatenService service;
    service.pruefziffernverfahren[91] = {"11er-Verfahren", {1, 2, 3}, {4, 5}};
    // Each pattern is paired with a second text, and only the pattern reaches the caller, in the
    // given order.
    service.negativmuster[91] = {{"9198.*", "Erklaerung"}, {"91990.*", "zweites"}};
    service.bekannteFinanzamtsnummern = {9198};
    service.laenderkuerzel = {"DE"};
    service.landEmpfaenger[91] = "9198";
    const DefdatenSteuernummerImpl defdaten(service);

    const IPruefziffernverfahrenDefinition& verfahren = defdaten.getPruefziffernverfahren(91, 9198, 12);
    EXPECT_EQ(verfahren.getName(), "11er-Verfahren");
    EXPECT_EQ(verfahren.getFaktoren(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(verfahren.getSummanden(), (std::vector<int>{4, 5}));
    // The host's object is already gone while the adapter is still in use, so the returned
    // definition cannot be that object itself.
    EXPECT_EQ(*service.geloeschteObjekte, 1);
    EXPECT_EQ(defdaten.getPruefziffernverfahren(3, 1, 2).getName(), "");

    EXPECT_EQ(defdaten.getNegativmuster(91), (std::vector<std::string>{"9198.*", "91990.*"}));
    EXPECT_TRUE(defdaten.getNegativmuster(3).empty());
    EXPECT_TRUE(defdaten.isBundesfinanzamtsnummerBekannt(9198));
    EXPECT_FALSE(defdaten.isBundesfinanzamtsnummerBekannt(1));
    EXPECT_TRUE(defdaten.isLaenderkuerzelBekannt("DE"));
    EXPECT_EQ(defdaten.lookupByNummer(91), "9198");
    // The exact list shows that each question reaches the host once and in call order, including
    // those for state 3, for which the host has nothing.
    EXPECT_EQ(service.aufrufe,
              (std::vector<std::string>{"getPruefziffernverfahren(91,9198,12)", "getPruefziffernverfahren(3,1,2)",
                                        "getNegativmuster(91)", "getNegativmuster(3)",
                                        "isBundesfinanzamtsnummerBekannt(9198)", "isBundesfinanzamtsnummerBekannt(1)",
                                        "isLaenderkuerzelBekannt(DE)", "getLandEmpfaenger(91)"}));
}

TEST(DefdatenSteuernummerImplTest, AddressTakesTextsThreeToFiveAndTheFirstNameLine)
{
    FakeFinanzamtsdatenService service;
    // The literal is split after \xDF because a hex escape takes in every following hex digit, and
    // the "e" would become part of it.
    service.finanzaemter["9198"].texte = {"Finanzamt Mitte", "Zeile 2", "Stra\xDF" "e 1", "12345", "Ort"};
    const DefdatenSteuernummerImpl defdaten(service);

    const IFinanzamtAdresse& adresse = defdaten.getFinanzamtAdresse(9198);
    // Counting from zero, texts 2, 3 and 4 become getText1 to getText3, and text 0 becomes
    // getText4. "Zeile 2" is not returned by any of the four.
    EXPECT_EQ((std::vector<std::string>{adresse.getText1(), adresse.getText2(), adresse.getText3(),
                                        adresse.getText4()}),
              (std::vector<std::string>{"Stra\xDF" "e 1", "12345", "Ort", "Finanzamt Mitte"}));
    EXPECT_EQ(service.aufrufe.back(), "getFinanzamtsdaten(9198,0)");

    // An office the host does not know gives four empty texts.
    const IFinanzamtAdresse& unbekannt = defdaten.getFinanzamtAdresse(1);
    // Joining the four texts tests them all at once. The call follows a filled address, so a text
    // left over from office 9198 would show up here.
    EXPECT_EQ(unbekannt.getText1() + unbekannt.getText2() + unbekannt.getText3() + unbekannt.getText4(), "");
}

} // namespace
} // namespace zupo::xal2
