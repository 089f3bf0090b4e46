#include "comp/zupoxal2/steps/JobChecks.h"

#include "PruefschrittHilfen.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "support/FakeDateisystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zupo::test {
namespace {

using namespace zupo::xal2;
using Ids = std::vector<std::string>;
namespace fs = std::filesystem;

// A data list that is not the plug-in's.
class FremdeNutzdaten : public zupo::plugin2::iface::INutzdaten {
public:
    void dump(zupo::plugin2::iface::HostLogger*) const override {}
};

class JobChecksTest : public PruefschrittTest {
protected:
    void SetUp() override
    {
        PruefschrittTest::SetUp();
        FakeDateisystem::installieren();
        vorgang.fallinformation = &fall;
        char muster[] = "/tmp/jobchecks-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        ordner = muster;
        einstellungen().pfade["basis.data_dir"] = ordner;
    }
    void TearDown() override
    {
        FakeDateisystem::entfernen();
        fs::remove_all(ordner);
    }

    // A job with one block per ticket.
    void bloecke(const Ids& tickets)
    {
        auto liste = std::make_unique<XALNutzdatenListe>();
        for (const auto& ticket : tickets) {
            auto block = std::make_shared<XALErklDaten>();
            block->setNutzdatenTicket(ticket);
            liste->add(block);
        }
        vorgang.nutzdaten = std::move(liste);
    }

    int pruefe(IProcessingStep& step) { return step.process(vorgang, kontext, ergebnis); }

    int druckPruefung(const std::string& name)
    {
        fall.druckGewuenscht = true;
        fall.ausgabedateiname = name;
        testLogger().reset();
        return pruefe(*CheckPrintWriteAccess::create());
    }

    TestVorgang vorgang;
    std::string ordner;
};

TEST_F(JobChecksTest, OneBlockOnly)
{
    const std::string inkonsistent = "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";
    EXPECT_EQ(pruefe(*NoSammeldatenAllowed::create()), 610001017);
    EXPECT_EQ(fehlerLog(), Ids{inkonsistent});

    vorgang.nutzdaten = std::make_unique<FremdeNutzdaten>();
    EXPECT_EQ(pruefe(*NoSammeldatenAllowed::create()), 610001017);
    EXPECT_EQ(pruefe(*CheckNutzdatenTickets::create()), 610001017);

    testLogger().reset();
    bloecke({});
    EXPECT_EQ(pruefe(*NoSammeldatenAllowed::create()), 610001032);
    EXPECT_EQ(pruefe(*CheckNutzdatenTickets::create()), 610001032);
    EXPECT_EQ(fehlerLog(), Ids(2, "Interner Fehler: Es liegen keine Nutzdaten vor"));

    bloecke({"A"});
    EXPECT_EQ(pruefe(*NoSammeldatenAllowed::create()), 0);

    testLogger().reset();
    bloecke({"A", "B"});
    EXPECT_EQ(pruefe(*NoSammeldatenAllowed::create()), 610301110);
    EXPECT_EQ(fehlerLog(), Ids{"Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht "
                               "erlaubt."});
    EXPECT_TRUE(ergebnis.getFehler().empty());
}

TEST_F(JobChecksTest, RepeatedTicketStopsAtTheFirstRepetition)
{
    bloecke({"A", "B"});
    EXPECT_EQ(pruefe(*CheckNutzdatenTickets::create()), 0);
    EXPECT_EQ(testLogger().texte(zupo::plugin2::iface::LogLevel::Debug), Ids{"NutzdatenTickets-Checks"});

    testLogger().reset();
    bloecke({"A", "B", "B", "A"});
    EXPECT_EQ(pruefe(*CheckNutzdatenTickets::create()), 610001865);
    EXPECT_EQ(fehlerLog(), Ids{"Nutzdatenticket B kommt mehrfach vor"});
}

TEST_F(JobChecksTest, NoPrintOrSignedCaseLooksAtNothing)
{
    for (const bool signiert : {false, true}) {
        fall.druckGewuenscht = signiert; // printing wanted only in the signed case
        fall.signiert = signiert;
        vorgang.aufrufe.clear();
        EXPECT_EQ(pruefe(*CheckPrintWriteAccess::create()), 0);
        EXPECT_EQ(vorgang.anzahl("getNutzdaten"), 0);
    }
    EXPECT_EQ(factoryAnfragen(zupo::plugin2::iface::FactoryId::FileSystemObject), 0);
}

TEST_F(JobChecksTest, MissingFileSystemObject)
{
    bloecke({"A"});
    FakeDateisystem::entfernen();
    EXPECT_EQ(druckPruefung(ordner + "/a.pdf"), 610001032);
    EXPECT_EQ(fehlerLog(), Ids{"Factory fuer Dateisystemobjekt kann nicht instanziiert werden"});

    FakeDateisystem::installieren();
    FakeDateisystem::keinDateisystemObjekt = true;
    EXPECT_EQ(druckPruefung(ordner + "/a.pdf"), 610001032);
    EXPECT_EQ(fehlerLog(), Ids{"Dateisystemobjekt kann nicht instanziiert werden"});
    EXPECT_EQ(FakeDateisystem::letzterKontext, &hostKontext);
}

TEST_F(JobChecksTest, WriteProbeOnRealFolders)
{
    bloecke({"A"});
    std::ofstream(ordner + "/da.pdf") << "%PDF";
    fs::create_directory(ordner + "/verzeichnis.pdf");
    struct Fall {
        std::string name;
        int code;
        std::string meldung;
    } const faelle[] = {
        {ordner + "/da.pdf", 0, ""},
        {ordner + "/neu.pdf", 0, ""},
        {"relativ.pdf", 0, ""},
        {ordner + "/verzeichnis.pdf", 610501004,
         "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + ordner + "/verzeichnis.pdf"},
        {ordner + "/da.pdf/x.pdf", 610501004,
         "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + ordner + "/da.pdf/x.pdf"},
        {ordner + "/fehlt/x.pdf", 610501004,
         "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + ordner + "/fehlt/x.pdf"},
        {"../x.pdf", 610001032, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"},
        {"", 610001032, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        FakeDateisystem::zuruecksetzen();
        EXPECT_EQ(druckPruefung(f.name), f.code);
        if (f.meldung.empty())
            EXPECT_TRUE(fehlerLog().empty());
        else
            EXPECT_EQ(fehlerLog().back(), f.meldung);
        EXPECT_EQ(FakeDateisystem::erzeugteDateisystemObjekte, 1);
        EXPECT_EQ(FakeDateisystem::geloeschteDateisystemObjekte, 1);
    }
    // The probe creates nothing and leaves an existing file as it was.
    EXPECT_FALSE(fs::exists(ordner + "/neu.pdf"));
    EXPECT_FALSE(fs::exists(ordner + "/relativ.pdf"));
    EXPECT_EQ(fs::file_size(ordner + "/da.pdf"), 4u);
}

TEST_F(JobChecksTest, EveryBlockGetsItsOwnFile)
{
    fs::create_directory(ordner + "/out_T2.pdf");
    bloecke({"T1", "T2"});
    EXPECT_EQ(druckPruefung("out_%t.pdf"), 610501004);
    EXPECT_EQ(fehlerLog(), Ids{"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + ordner + "/out_T2.pdf"});

    bloecke({"T1", "../x"});
    EXPECT_EQ(druckPruefung("out.pdf"), 610001032);
    EXPECT_EQ(fehlerLog(), (Ids{"Nutzdatenticket im Dateinamen nicht zulaessig",
                                "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"}));
}

TEST(WriteProbe, OpensOnlyExistingFiles)
{
    char muster[] = "/tmp/probe-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const std::string ordner = muster;
    std::ofstream(ordner + "/f") << "x";
    EXPECT_TRUE(istDateiBeschreibbar(ordner + "/f"));
    EXPECT_FALSE(istDateiBeschreibbar(ordner));
    EXPECT_FALSE(istDateiBeschreibbar(ordner + "/g"));
    EXPECT_FALSE(fs::exists(ordner + "/g"));
    fs::remove_all(ordner);
}

} // namespace
} // namespace zupo::test
