/*
 * Tests the steps that judge a whole job: how many blocks it has, whether their tickets are
 * unique, and whether the PDF for printing could be written. The fixture ties the job to its fall,
 * makes a temporary folder the base for relative file names and removes it afterwards. bloecke
 * builds the data list, and druckPruefung sets the output name and runs the print step with a
 * fresh log. The print tests use real files, folders, links and device nodes, and also check that
 * probing leaves them unchanged.
 */
#include "comp/zupoxal2/steps/JobChecks.h"

#include "PruefschrittHilfen.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "support/FakeDateisystem.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
        // The job holds a pointer to the fixture's fall, so flags changed later in a test are seen
        // by the next step that runs.
        vorgang.fallinformation = &fall;
        // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
        // pointer to a literal.
        char muster[] = "/tmp/jobchecks-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        ordner = muster;
        // Relative output names are resolved against this entry, which keeps the files of such
        // cases inside the temporary folder.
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
        // A new list replaces the job's previous one, so a test can call this repeatedly without
        // blocks piling up.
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
        // Clearing the log first lets callers compare the messages of exactly this run.
        testLogger().reset();
        return pruefe(*CheckPrintWriteAccess::create());
    }

    TestVorgang vorgang;
    std::string ordner;
};

// Four states are told apart. No list or one of a foreign type gives 610001017, an empty list
// 610001032, one block 0, and two blocks 610301110.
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
    // Both B and A repeat. The third block is the first repetition, so only B is reported and the
    // later A is never mentioned.
    bloecke({"A", "B", "B", "A"});
    EXPECT_EQ(pruefe(*CheckNutzdatenTickets::create()), 610001865);
    EXPECT_EQ(fehlerLog(), Ids{"Nutzdatenticket B kommt mehrfach vor"});
}

TEST_F(JobChecksTest, NoPrintOrSignedCaseLooksAtNothing)
{
    for (const bool signiert : {false, true}) {
        fall.druckGewuenscht = signiert; // printing wanted only in the signed case
        fall.signiert = signiert;
        // The job records the calls made on it. Clearing them makes the count below apply to this
        // combination alone.
        vorgang.aufrufe.clear();
        EXPECT_EQ(pruefe(*CheckPrintWriteAccess::create()), 0);
        EXPECT_EQ(vorgang.anzahl("getNutzdaten"), 0);
    }
    // With printing off, or with a signed case, the step ends before it asks for the blocks or for
    // a file system object.
    EXPECT_EQ(factoryAnfragen(zupo::plugin2::iface::FactoryId::FileSystemObject), 0);
}

TEST_F(JobChecksTest, MissingFileSystemObject)
{
    bloecke({"A"});
    // Removing the fake takes away the factory itself. The second half puts the factory back but
    // lets it deliver no object, which gives the same code with a different message.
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
    // Exactly four bytes are written, so the size check at the end notices if a probe truncated or
    // extended the file.
    std::ofstream(ordner + "/da.pdf") << "%PDF";
    fs::create_directory(ordner + "/verzeichnis.pdf");
    // The message depends on whether the path exists: a folder of that name "cannot be written",
    // while a path below a file or a missing folder "cannot be created". A name that is empty or
    // climbs out with ".." fails earlier with 610001032.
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
        // The counters restart for each case, so each run must create one file system object and
        // delete it, also when the probe fails.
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
    // Only the second block's name is blocked: %t becomes the ticket, so T1 leads to the free
    // out_T1.pdf and T2 to this folder. A step that looked at the first block alone would pass.
    fs::create_directory(ordner + "/out_T2.pdf");
    bloecke({"T1", "T2"});
    EXPECT_EQ(druckPruefung("out_%t.pdf"), 610501004);
    EXPECT_EQ(fehlerLog(), Ids{"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + ordner + "/out_T2.pdf"});

    // The name has no %t, yet the ticket "../x" is still refused as part of a file name, since two
    // blocks cannot share out.pdf.
    bloecke({"T1", "../x"});
    EXPECT_EQ(druckPruefung("out.pdf"), 610001032);
    EXPECT_EQ(fehlerLog(), (Ids{"Nutzdatenticket im Dateinamen nicht zulaessig",
                                "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"}));
}

// Opening a FIFO for writing can block until a reader appears, and opening a device can have
// effects of its own. The probe must therefore decide from the file type, also when a link leads
// to the node.
TEST_F(JobChecksTest, TheProbeRefusesAnythingButARegularFileWithoutOpeningIt)
{
    bloecke({"A"});
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::mkfifo((ordner + "/fifo").c_str(), 0666), 0);
    std::vector<std::string> knoten{ordner + "/fifo"};
    // A device node of its own where the test may make one, so that an open of it can be seen.
    if (root) {
        ASSERT_EQ(::mknod((ordner + "/geraet").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        knoten.push_back(ordner + "/geraet");
    }
    // The watches must exist before the first probe, and the descriptor is non-blocking so that
    // reading it without events returns at once instead of hanging the test.
    const int beobachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(beobachter, 0);
    for (const std::string& k : knoten)
        ASSERT_GE(::inotify_add_watch(beobachter, k.c_str(), IN_OPEN), 0) << k;
    fs::create_symlink("fifo", ordner + "/zum-fifo.pdf");
    // Without root there is no device node of its own, so the link leads to /dev/null, which is
    // not watched because other processes may open it.
    fs::create_symlink(root ? "geraet" : "/dev/null", ordner + "/zum-geraet.pdf");
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    fs::create_symlink("/proc/self/fd/" + std::to_string(rohr[1]), ordner + "/zum-rohr.pdf");
    // A dangling link: an open that creates files would make fehlt.pdf through it, which the last
    // check of this test rules out.
    fs::create_symlink("fehlt.pdf", ordner + "/ins-leere.pdf");
    std::vector<std::string> namen = knoten;
    for (const char* name : {"/zum-fifo.pdf", "/zum-geraet.pdf", "/zum-rohr.pdf", "/ins-leere.pdf"})
        namen.push_back(ordner + name);
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        EXPECT_EQ(druckPruefung(name), 610501004);
        EXPECT_EQ(fehlerLog(), Ids{"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + name});
        EXPECT_FALSE(istDateiBeschreibbar(name));
    }
    char ereignisse[4096];
    // A failed read with EAGAIN means that no open event is queued for any watched node.
    EXPECT_LT(::read(beobachter, ereignisse, sizeof ereignisse), 0) << "a node was opened";
    EXPECT_EQ(errno, EAGAIN);
    for (int fd : {beobachter, rohr[0], rohr[1]})
        ::close(fd);
    EXPECT_FALSE(fs::exists(ordner + "/fehlt.pdf"));
}

// Write permission on the file is not enough; its folder must also accept new files. For a link
// the target's folder counts: offen/verweis.pdf lies in an open folder but leads into nurlesen and
// is refused.
TEST_F(JobChecksTest, AWritableFileInAFolderThatTakesNoNewFileIsRefused)
{
    bloecke({"A"});
    // The folders as a user whom their modes bind (root writes into any folder).
    ASSERT_EQ(::chmod(ordner.c_str(), 0755), 0);
    for (const char* name : {"/offen", "/nurlesen"}) {
        fs::create_directory(ordner + name);
        std::ofstream(ordner + name + "/da.pdf") << "%PDF";
        ASSERT_EQ(::chmod((ordner + name + "/da.pdf").c_str(), 0666), 0);
    }
    fs::create_symlink("../nurlesen/da.pdf", ordner + "/offen/verweis.pdf");
    ASSERT_EQ(::chmod((ordner + "/offen").c_str(), 0777), 0);
    // The modes are narrowed last, because an ordinary user could no longer create da.pdf in a
    // folder with mode 0555.
    ASSERT_EQ(::chmod((ordner + "/nurlesen").c_str(), 0555), 0);
    const struct Fall {
        std::string name;
        int code;
    } faelle[] = {
        {ordner + "/offen/da.pdf", 0},
        {ordner + "/nurlesen/da.pdf", 610501004},
        {ordner + "/offen/verweis.pdf", 610501004},
        {ordner + "/nurlesen/neu.pdf", 610501004},
    };
    auto alleFaelle = [&] {
        int falsch = 0;
        for (const Fall& f : faelle) {
            // The comparison counts as 1 when the code is wrong, so the sum is the number of
            // failed cases, 0 to 4. It fits into an exit status, and 100 stays free for a failed
            // change of user.
            falsch += druckPruefung(f.name) != f.code;
        }
        return falsch;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(alleFaelle(), 0);
    } else {
        // Only the child gives up root, so the parent can still clean up. The group is changed
        // first, since after setuid the process may no longer do so. _exit leaves the child
        // without running the test framework's teardown, and its result reaches the parent through
        // the exit status.
        const pid_t kind = ::fork();
        if (kind == 0)
            ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? alleFaelle() : 100);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "cases with the wrong code (100: no other user)";
    }
    // The refused file must still have its four bytes. The folder is then made writable again so
    // that TearDown can delete what is in it.
    EXPECT_EQ(fs::file_size(ordner + "/nurlesen/da.pdf"), 4u);
    ::chmod((ordner + "/nurlesen").c_str(), 0755);
}

// Calls the probe directly, without a step: an existing file is writable, while a folder and a
// missing name are not, and the missing file is not created by asking.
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
