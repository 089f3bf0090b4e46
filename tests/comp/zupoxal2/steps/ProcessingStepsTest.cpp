/*
 * Exercises the step framework with recording doubles: how result codes merge, when a chain stops,
 * and how composites, the block loop and the adapter hand work to each other. The doubles write
 * into one Journal, so a test can compare the returned code with the steps that really ran and
 * their order. Host services such as log, progress reporter and factories are global doubles; the
 * fixture resets them before its tests, which then read their records. A loop needs both case
 * information and a block list on the job; tests that leave one out expect 610001017.
 */
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/ProcessingSteps.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace zupo::xal2 {
namespace {

using zupo::test::FortschrittsBericht;

// Both are findings, not failures: isErfolg holds for them and a chain goes on after them. F
// outranks H in combineErgebnisCode, whichever comes first.
constexpr int H = 610001003;
constexpr int F = 610001002;

// Steps that record their run in a shared journal and return a fixed code.
struct Journal {
    std::vector<std::string> eintraege;
};

class JobSchritt : public IProcessingStep {
public:
    JobSchritt(Journal& journal, std::string name, int code) : journal_(journal), name_(std::move(name)), code_(code) {}
    // The name is journalled before the code is returned, so a step that ends the chain still
    // shows up. A name missing from the journal therefore proves that the step was not called.
    int process(Bearbeitungsvorgang&, const VerarbeitungsKontext&, BearbeitungsErgebnis&) override
    {
        journal_.eintraege.push_back(name_);
        return code_;
    }

private:
    // Held by reference: the journal must outlive every step that writes to it, which the fixture
    // member does.
    Journal& journal_;
    std::string name_;
    int code_;
};

// Records the ticket of every block it sees; codes by block position.
class BlockSchritt : public INutzdatenProcessingStep {
public:
    BlockSchritt(Journal& journal, std::vector<int> codes) : journal_(journal), codes_(std::move(codes)) {}
    int process(Fallinformation&, XALDaten& daten, const VerarbeitungsKontext&, BearbeitungsErgebnis&) override
    {
        journal_.eintraege.push_back("block " + daten.getNutzdatenTicket());
        // Call n returns codes_[n]. With {0, 610001017, 0} the second block gets 610001017. One
        // call more than there are codes makes at() throw, so an empty list also asserts that no
        // block reaches the step.
        return codes_.at(aufruf_++);
    }

private:
    Journal& journal_;
    std::vector<int> codes_;
    // Counts over the life of the object and does not restart with a new run of the loop.
    std::size_t aufruf_ = 0;
};

class ErklSchritt : public IErklProcessingStep {
public:
    explicit ErklSchritt(Journal& journal) : journal_(journal) {}
    int process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext&, BearbeitungsErgebnis&) override
    {
        // The "erkl " prefix tells these entries from the "block " entries of BlockSchritt.
        journal_.eintraege.push_back("erkl " + daten.getNutzdatenTicket());
        return 0;
    }

private:
    Journal& journal_;
};

class FesterCode : public IErklProcessingStep {
public:
    explicit FesterCode(int code) : code_(code) {}
    int process(Fallinformation&, XALErklDaten&, const VerarbeitungsKontext&, BearbeitungsErgebnis&) override
    {
        return code_;
    }

private:
    int code_;
};

class ProcessingStepsTest : public ::testing::Test {
protected:
    // The host doubles are shared by the whole process, so without the reset log lines and
    // progress reports of an earlier test would show up in the next one.
    void SetUp() override { zupo::test::resetHost(); }

    // A job whose list holds one declaration block per ticket.
    void mitBloecken(const std::vector<std::string>& tickets)
    {
        auto liste = std::make_unique<XALNutzdatenListe>();
        for (const std::string& ticket : tickets) {
            auto daten = std::make_shared<XALErklDaten>();
            daten->setNutzdatenTicket(ticket);
            liste->add(daten);
        }
        // Replaces any earlier list. An empty ticket vector still leaves a list on the job, which
        // is a different case from no list at all.
        vorgang.nutzdaten = std::move(liste);
    }

    zupo::test::TestLogger& log() { return zupo::test::testLogger(); }

    zupo::test::TestKontext hostKontext;
    // Points at hostKontext, which therefore has to be declared before it. The two services stay
    // null because the doubles in these tests use neither.
    VerarbeitungsKontext kontext{&hostKontext, nullptr, nullptr};
    zupo::test::FakeFallinformation fallinfo;
    zupo::test::TestVorgang vorgang;
    BearbeitungsErgebnis ergebnis;
    Journal journal;
};

TEST(ErgebnisCodeTest, CombineTable)
{
    // Three soft codes, then three hard ones. A hard code beats a soft one from either side, but
    // between two hard codes the first argument stays: 610001017 with 610001032 gives 610001017,
    // and the swapped call gives 610001032.
    const int codes[] = {0, H, F, 610001017, 610001032, 610301106};
    // erwartet[a][b], in the order of codes.
    const int erwartet[6][6] = {
        {0, H, F, 610001017, 610001032, 610301106},
        {H, H, F, 610001017, 610001032, 610301106},
        {F, F, F, 610001017, 610001032, 610301106},
        {610001017, 610001017, 610001017, 610001017, 610001017, 610001017},
        {610001032, 610001032, 610001032, 610001032, 610001032, 610001032},
        {610301106, 610301106, 610301106, 610301106, 610301106, 610301106},
    };
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(combineErgebnisCode(codes[a], codes[b]), erwartet[a][b]) << codes[a] << " + " << codes[b];
    for (int code : codes)
        EXPECT_EQ(isErfolg(code), code == 0 || code == H || code == F) << code;
}

TEST_F(ProcessingStepsTest, CompositeStopsAtFirstHardCodeAndLogsBothLines)
{
    auto schritte = ProcessingSteps::create("Kette");
    // F is only a finding, so "b" still runs. The hard code of "b" then replaces F and keeps "c"
    // from running, yet the closing log line is written all the same.
    schritte->add(std::make_shared<JobSchritt>(journal, "a", F));
    schritte->add(std::make_shared<JobSchritt>(journal, "b", 610001032));
    schritte->add(std::make_shared<JobSchritt>(journal, "c", 0));

    EXPECT_EQ(schritte->process(vorgang, kontext, ergebnis), 610001032);
    EXPECT_EQ(journal.eintraege, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log().texte(LogLevel::Debug),
              (std::vector<std::string>{"Beginne Verarbeitung von Kette", "Beende Verarbeitung von Kette"}));
}

TEST_F(ProcessingStepsTest, FindingsCombineWithoutStopping)
{
    struct Fall {
        std::vector<int> codes;
        int ergebnis;
    };
    // An empty chain gives 0. For {H, 0, F} the running code goes H, H, F; for {F, H} it stays F,
    // so a weaker later finding does not lower the result.
    const Fall faelle[] = {{{}, 0}, {{H, 0, F}, F}, {{F, H}, F}, {{0, H, 0}, H}};
    for (const Fall& fall : faelle) {
        ErklProcessingSteps schritte("E");
        for (int code : fall.codes)
            schritte.add(std::make_shared<FesterCode>(code));
        XALErklDaten daten;
        EXPECT_EQ(schritte.process(fallinfo, daten, kontext, ergebnis), fall.ergebnis);
    }
}

TEST_F(ProcessingStepsTest, UnnamedBlockCompositeLogsNothingAndEmptyNamesStillLog)
{
    mitBloecken({"1"});
    NutzdatenProcessingSteps ohneName;
    // The cast to a reference throws std::bad_cast if the job holds another kind of list, so the
    // test cannot go on with a wrong object.
    EXPECT_EQ(ohneName.process(fallinfo, *dynamic_cast<XALNutzdatenListe&>(*vorgang.nutzdaten).getDaten(0), kontext,
                               ergebnis),
              0);
    EXPECT_TRUE(log().zeilen.empty());

    // An explicitly empty name is still a name: both lines appear, ending in the blank after
    // "von". Only the composite built without a name is silent.
    ProcessingSteps leer("");
    EXPECT_EQ(leer.process(vorgang, kontext, ergebnis), 0);
    EXPECT_EQ(log().texte(LogLevel::Debug),
              (std::vector<std::string>{"Beginne Verarbeitung von ", "Beende Verarbeitung von "}));
}

TEST_F(ProcessingStepsTest, LoopReportsProgressAndDeletesTheReporter)
{
    vorgang.fallinformation = &fallinfo;
    mitBloecken({"t1"});
    auto loop = LoopNutzdaten::create(std::make_shared<BlockSchritt>(journal, std::vector<int>{F}));

    EXPECT_EQ(loop->process(vorgang, kontext, ergebnis), F);
    EXPECT_EQ(journal.eintraege, std::vector<std::string>{"block t1"});
    // One report with 0 of 1 comes before the block and one with 1 of 1 after it; there is no
    // further closing report.
    EXPECT_EQ(zupo::test::fortschritt().berichte,
              (std::vector<FortschrittsBericht>{{30, 0, 1}, {30, 1, 1}}));
    // One reporter is made for the run, and the loop must also give it back.
    EXPECT_EQ(zupo::test::fortschritt().erzeugt, 1);
    EXPECT_EQ(zupo::test::fortschritt().geloescht, 1);
}

TEST_F(ProcessingStepsTest, LoopStopsAtTheBlockWithAHardCode)
{
    vorgang.fallinformation = &fallinfo;
    mitBloecken({"t1", "t2", "t3"});
    LoopNutzdaten loop(std::make_shared<BlockSchritt>(journal, std::vector<int>{0, 610001017, 0}));

    EXPECT_EQ(loop.process(vorgang, kontext, ergebnis), 610001017);
    EXPECT_EQ(journal.eintraege, (std::vector<std::string>{"block t1", "block t2"}));
    // The second block ends the loop, and the last report jumps from 1 to the total of 3, not to
    // 2. Progress thus ends complete although t3 was never processed.
    EXPECT_EQ(zupo::test::fortschritt().berichte,
              (std::vector<FortschrittsBericht>{{30, 0, 3}, {30, 1, 3}, {30, 3, 3}}));
}

TEST_F(ProcessingStepsTest, LoopWithoutBlocksOrReporter)
{
    vorgang.fallinformation = &fallinfo;
    mitBloecken({});
    // No codes are needed: a call to the step would throw. Even so, an empty list yields one
    // report, 0 of 0.
    LoopNutzdaten loop(std::make_shared<BlockSchritt>(journal, std::vector<int>{}));
    EXPECT_EQ(loop.process(vorgang, kontext, ergebnis), 0);
    EXPECT_EQ(zupo::test::fortschritt().berichte, (std::vector<FortschrittsBericht>{{30, 0, 0}}));

    // An empty factory function leaves the loop without a reporter; the blocks must be processed
    // regardless.
    zupo::test::setFactory(4, ZupoHostFactoryFunc{nullptr});
    mitBloecken({"t1"});
    LoopNutzdaten ohneMelder(std::make_shared<BlockSchritt>(journal, std::vector<int>{0}));
    EXPECT_EQ(ohneMelder.process(vorgang, kontext, ergebnis), 0);
    EXPECT_EQ(journal.eintraege, std::vector<std::string>{"block t1"});
}

TEST_F(ProcessingStepsTest, DataOfTheWrongKind)
{
    // Implements the host's interface without being an XALNutzdatenListe, so it passes the type of
    // the job's field but not the loop's check.
    class FremdeListe : public zupo::plugin2::iface::INutzdaten {
    public:
        void dump(zupo::plugin2::iface::HostLogger*) const override {}
    };
    vorgang.fallinformation = &fallinfo;
    LoopNutzdaten loop(std::make_shared<BlockSchritt>(journal, std::vector<int>{}));
    // The job has no data at all yet; the foreign list follows below. Both cases give the same
    // code and one log line each, and no progress is reported.
    EXPECT_EQ(loop.process(vorgang, kontext, ergebnis), 610001017);
    vorgang.nutzdaten = std::make_unique<FremdeListe>();
    EXPECT_EQ(loop.process(vorgang, kontext, ergebnis), 610001017);
    EXPECT_EQ(log().texte(LogLevel::Error),
              std::vector<std::string>(2, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"));
    EXPECT_TRUE(zupo::test::fortschritt().berichte.empty());

    // A job without case information.
    mitBloecken({"t1"});
    // The list is valid this time, so only the missing case information can cause the code.
    vorgang.fallinformation = nullptr;
    EXPECT_EQ(loop.process(vorgang, kontext, ergebnis), 610001017);
    EXPECT_TRUE(journal.eintraege.empty());

    // A plain data block is no declaration block.
    ErklProcessingStepAdapter adapter(std::make_shared<ErklSchritt>(journal));
    XALDaten daten("");
    // The adapter turns the block away before its step is called; the journal at the end holds
    // nothing but "erkl 7".
    EXPECT_EQ(adapter.process(fallinfo, daten, kontext, ergebnis), 610001017);
    EXPECT_TRUE(log().hat("Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor"));
    XALErklDaten erkl;
    erkl.setNutzdatenTicket("7");
    EXPECT_EQ(adapter.process(fallinfo, erkl, kontext, ergebnis), 0);
    EXPECT_EQ(journal.eintraege, std::vector<std::string>{"erkl 7"});
}

TEST_F(ProcessingStepsTest, CountSteps)
{
    // Builds job J, loop, block composite, adapter, composite E with two ErklSchritt, and next to
    // the loop one JobSchritt. The count has to pass through every one of these layers to find the
    // two inner steps.
    auto erkl = ErklProcessingSteps::create("E");
    erkl->add(std::make_shared<ErklSchritt>(journal));
    erkl->add(std::make_shared<ErklSchritt>(journal));
    auto block = NutzdatenProcessingSteps::create();
    block->add(ErklProcessingStepAdapter::create(erkl));
    ProcessingSteps job("J");
    job.add(LoopNutzdaten::create(block));
    job.add(std::make_shared<JobSchritt>(journal, "x", 0));

    EXPECT_EQ(job.countSteps(typeid(ErklSchritt).name()), 2);
    EXPECT_EQ(job.countSteps(typeid(JobSchritt).name()), 1);
    EXPECT_EQ(job.countSteps(typeid(LoopNutzdaten).name()), 1);
    EXPECT_EQ(job.countSteps(typeid(ErklProcessingStepAdapter).name()), 1);
    // The two composite types do not count themselves, unlike the loop and the adapter, which each
    // answer 1 for their own type.
    EXPECT_EQ(job.countSteps(typeid(ErklProcessingSteps).name()), 0);
    EXPECT_EQ(job.countSteps(typeid(ProcessingSteps).name()), 0);
}

} // namespace
} // namespace zupo::xal2
