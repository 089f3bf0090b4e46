/*
 * Runs the USt step chain over jobs with one or two blocks and checks what it leaves behind: the
 * return code, the log, the findings, the enriched blocks and the calls on the case information. A
 * test puts its blocks into the job and starts a run, which sends the fixture's job, context and
 * result through a new chain. Checks of the whole job come first, then the checks and enrichments
 * of the single block. The tests pin down which failures stop this path and which let it go on.
 */
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/steps/Anreicherungen.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/BlockChecks.h"
#include "comp/zupoxal2/steps/JobChecks.h"
#include "comp/zupoxal2/steps/VorsatzChecks.h"
#include "comp/zupoxal2/steps/XalValidator.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFehlertextService.h"
#include "tests/support/FormularDaten.h"
#include "tests/support/HostFakes.h"
#include "tests/support/StubValidator.h"
#include "ust/UStOrdnungsmerkmal.h"
#include "ust/UStProcessingSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace zupo::ust {
namespace {

namespace xal2 = zupo::xal2;

class UStProcessingStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        zupo::test::akzeptiereSteuernummer(finanzamt);
        vorgang.fallinformation = &fallinfo;
    }

    // A job whose list holds the given blocks.
    void mitBloecken(const std::vector<std::shared_ptr<xal2::XALErklDaten>>& bloecke)
    {
        // The list shares the blocks with the test, so enrichments made by the chain can be read
        // through the test's own pointer. A second call replaces the list of the job.
        auto liste = std::make_unique<xal2::XALNutzdatenListe>();
        for (const auto& block : bloecke)
            liste->add(block);
        vorgang.nutzdaten = std::move(liste);
    }

    int lauf()
    {
        // The chain is built anew for each run and draws from the fixture's generator, whose fixed
        // seed makes the draws repeatable.
        UStProcessingSteps kette(formular50::validator(), zufall);
        return kette.process(vorgang, kontext, ergebnis);
    }

    // The begin and end lines of the composites, in order.
    std::vector<std::string> rahmenzeilen() const
    {
        std::vector<std::string> zeilen;
        // rfind with position 0 can match only at the start, so it serves as a test for the
        // prefix. Other lines of this level are left out.
        for (const std::string& text : zupo::test::testLogger().texte(1))
            if (text.rfind("Beginne Verarbeitung von ", 0) == 0 || text.rfind("Beende Verarbeitung von ", 0) == 0)
                zeilen.push_back(text);
        return zeilen;
    }

    zupo::util::RandomGenerator zufall{7};
    zupo::test::FakeFinanzamtsdatenService finanzamt;
    zupo::test::FakeFehlertextService fehlertexte;
    zupo::test::TestKontext hostKontext;
    // Keeps pointers to the three members above and therefore has to be declared after them.
    xal2::VerarbeitungsKontext kontext{&hostKontext, &finanzamt, &fehlertexte};
    zupo::test::FakeFallinformation fallinfo;
    zupo::test::TestVorgang vorgang;
    xal2::BearbeitungsErgebnis ergebnis;
};

TEST_F(UStProcessingStepsTest, EveryStepOnceInTheTree)
{
    // Counts steps by the type name the compiler gives, throughout the nested tree. The composites
    // are expected to count 0, because they group steps and are not steps themselves; the adapter
    // appears twice. A step that is added or removed needs its entry changed here.
    const UStProcessingSteps kette(formular50::validator());
    const std::vector<std::pair<const char*, int>> zaehlungen = {
        {typeid(xal2::NoSammeldatenAllowed).name(), 1},
        {typeid(xal2::CheckNutzdatenTickets).name(), 1},
        {typeid(xal2::CheckPrintWriteAccess).name(), 1},
        {typeid(xal2::LoopNutzdaten).name(), 1},
        {typeid(xal2::CheckAuthentification).name(), 1},
        {typeid(xal2::CheckVorsatz).name(), 1},
        {typeid(xal2::CheckNotParsableUntersachbereiche).name(), 1},
        {typeid(xal2::ErklProcessingStepAdapter).name(), 2},
        {typeid(xal2::CheckErklEmpfaenger).name(), 1},
        {typeid(xal2::CheckEingefuegtKennzeichen).name(), 1},
        {typeid(xal2::XalValidator).name(), 1},
        {typeid(xal2::AnreichernTeleNummer).name(), 1},
        {typeid(xal2::AnreichernOrdnungsbegriff).name(), 1},
        {typeid(xal2::AnreichernESt1A).name(), 1},
        {typeid(xal2::AnreichernEmpfaenger).name(), 1},
        {typeid(xal2::ErklProcessingSteps).name(), 0},
        {typeid(xal2::ProcessingSteps).name(), 0},
        {typeid(UStProcessingSteps).name(), 0},
    };
    for (const auto& [name, anzahl] : zaehlungen)
        EXPECT_EQ(kette.countSteps(name), anzahl) << name;
}

TEST_F(UStProcessingStepsTest, OneCorrectBlockRunsEveryLevelInOrder)
{
    const auto block = zupo::test::erklDatenAus(formular50::korrekteErklaerung());
    mitBloecken({block});
    fallinfo.kennungenGewuenscht = true;

    EXPECT_EQ(lauf(), 0);
    EXPECT_TRUE(ergebnis.getFehler().empty()) << ergebnis.getFehler()[0].fachlicheId << " "
                                             << ergebnis.getFehler()[0].text;
    // The exact list proves the order and that no composite ran twice. The begin and end of the
    // outer one enclose the three inner ones.
    EXPECT_EQ(rahmenzeilen(), (std::vector<std::string>{
                                  "Beginne Verarbeitung von USt-Verarbeitung",
                                  "Beginne Verarbeitung von Allgemeiner Vorsatz-Check",
                                  "Beende Verarbeitung von Allgemeiner Vorsatz-Check",
                                  "Beginne Verarbeitung von Spezielle Vorsatz-Checks für die USt",
                                  "Beende Verarbeitung von Spezielle Vorsatz-Checks für die USt",
                                  "Beginne Verarbeitung von Anreicherungen für die USt",
                                  "Beende Verarbeitung von Anreicherungen für die USt",
                                  "Beende Verarbeitung von USt-Verarbeitung",
                              }));
    // The enrichments ran on the block, the recipient once for the job.
    EXPECT_EQ(block->getTeleNummer().size(), 3u);
    EXPECT_EQ(ergebnis.getTelenummer(), block->getTeleNummer());
    // The comparison covers the full list of calls, so an additional or repeated setter call fails
    // as well.
    EXPECT_EQ(fallinfo.setterAufrufe, (std::vector<std::pair<std::string, std::string>>{
                                          {"setEmpfaenger", "9198"}, {"setEmpfaengerArt", "L"}}));
    // One report comes before the block and one after it: the last two numbers go from 0 of 1 to 1
    // of 1.
    EXPECT_EQ(zupo::test::fortschritt().berichte,
              (std::vector<zupo::test::FortschrittsBericht>{{30, 0, 1}, {30, 1, 1}}));

    // Processing the same block again finds the inserted fields.
    xal2::BearbeitungsErgebnis zweites;
    // The fields inserted by the first run are still in the shared block, so a second run is
    // refused. To process a declaration again, build a fresh block. The separate result object
    // keeps the two runs apart.
    UStProcessingSteps kette(formular50::validator(), zufall);
    EXPECT_EQ(kette.process(vorgang, kontext, zweites), 610301106);
}

TEST_F(UStProcessingStepsTest, AHardJobLevelCodeRunsNoBlock)
{
    const auto erster = zupo::test::erklDatenAus(formular50::korrekteErklaerung());
    const auto zweiter = zupo::test::erklDatenAus(formular50::korrekteErklaerung());
    // The second block gets a ticket of its own, so the failure cannot come from two equal
    // tickets.
    zweiter->setNutzdatenTicket("2");
    mitBloecken({erster, zweiter});

    const int code = lauf();
    EXPECT_FALSE(xal2::isErfolg(code)) << code;
    // The outer composite writes its end line even after a hard code, while none of the inner ones
    // begins. The block, the case information and the progress stay untouched.
    EXPECT_EQ(rahmenzeilen(), (std::vector<std::string>{"Beginne Verarbeitung von USt-Verarbeitung",
                                                        "Beende Verarbeitung von USt-Verarbeitung"}));
    EXPECT_TRUE(erster->getTeleNummer().empty());
    EXPECT_TRUE(fallinfo.setterAufrufe.empty());
    EXPECT_TRUE(zupo::test::fortschritt().berichte.empty());
}

TEST_F(UStProcessingStepsTest, RuleErrorsStillEnrich)
{
    // The transfer field of the scheme without its source total.
    const auto block = zupo::test::erklDatenAus(formular50::korrekteErklaerung().entferne("3006001"));
    mitBloecken({block});

    // Unlike a hard code, an error found by the rules lets the chain go on: the code is reported
    // at the end, but the Telenummer and the recipient are set as in a correct run.
    EXPECT_EQ(lauf(), 610001002);
    std::vector<std::string> ids;
    for (const xal2::BearbeitungsMeldung& eintrag : ergebnis.getFehler()) {
        ids.push_back(eintrag.fachlicheId);
        EXPECT_EQ(eintrag.nutzdatenticket, "1");
    }
    // Looks for one finding among possibly several, as the missing total may break more than one
    // rule.
    EXPECT_NE(std::find(ids.begin(), ids.end(), "30452"), ids.end());
    EXPECT_EQ(block->getTeleNummer().size(), 3u);
    EXPECT_EQ(ergebnis.getTelenummer(), block->getTeleNummer());
    EXPECT_EQ(fallinfo.empfaengerArt, "L");
}

TEST_F(UStProcessingStepsTest, NewCaseGetsAnOrdnungsbegriff)
{
    formular50::Erklaerung erklaerung = formular50::korrekteErklaerung();
    // The removed tax number and the kind O make this a new case, for which the chain has to
    // create the number itself.
    erklaerung.setze("ordNrArt", "O").entferne("StNr");
    const auto block = zupo::test::erklDatenAus(erklaerung);
    mitBloecken({block});

    EXPECT_EQ(lauf(), 0);
    EXPECT_EQ(ergebnis.getOrdnungsbegriff().size(), 13u) << ergebnis.getOrdnungsbegriff();
    EXPECT_EQ(block->getStNr(), ergebnis.getOrdnungsbegriff());
    // The first 10 characters are recipient, letters and postcode digits (4 + 4 + 2); the
    // remaining 3 must be the Telenummer drawn in the same run.
    EXPECT_EQ(ergebnis.getOrdnungsbegriff().substr(10), block->getTeleNummer());
}

TEST_F(UStProcessingStepsTest, LevelsOffWriteNothing)
{
    mitBloecken({zupo::test::erklDatenAus(formular50::korrekteErklaerung())});
    zupo::test::testLogger().alleAn(false);
    EXPECT_EQ(lauf(), 0);
    EXPECT_TRUE(zupo::test::testLogger().zeilen.empty());
    // Silence alone would also fit a chain that does not log. The counted queries show that the
    // levels were asked for.
    EXPECT_GT(zupo::test::testLogger().enabledAnfragen, 0);
}

TEST_F(UStProcessingStepsTest, ConstructionNeedsValidatorAndMetaModel)
{
    // The cast gives the null the pointer type of the validator, which selects the constructor
    // that takes a pointer.
    EXPECT_THROW(UStProcessingSteps(static_cast<tarvikrules_27_0::IXAValidator*>(nullptr)), std::invalid_argument);
    zupo::test::StubValidator ohneMeta;
    // The braces are needed: with round brackets the statement would declare a variable named
    // ohneMeta instead of building a chain from the stub.
    EXPECT_THROW(UStProcessingSteps{ohneMeta}, std::runtime_error);
}

} // namespace
} // namespace zupo::ust
