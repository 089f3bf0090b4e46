// The output file of a print: complete and in place, or the target as it was; failures of the
// write through the output's write function, targets that are no regular files, symbolic links.

#include "Print2TestSupport.h"
#include "platform/print2/AusgabeDatei.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>

using namespace zupoprint2;
using namespace print2test;

namespace {

namespace fs = std::filesystem;

// Counts the attendant's callbacks: a refused target must be refused before the first.
int aufrufe = 0;

// The print library creates it through the registry when a configuration asks for TestZaehler, so
// the tests see only the shared counter and not the object.
class Zaehler : public IteratorAttendant {
public:
    void beginIteration(FormatState*, FormatTemplateInstanceGroupAbstract*) override { ++aufrufe; }
};

// Component R uses Z, whose class name matches the allocator registered in SetUp without its
// leading Allocator. The one field /F/a points to the template w, which draws the text Ein Feld
// that a later test looks for in the PDF.
const char* VORLAGE = R"(<zupoprint><konfigurationen><konfiguration klienten="swhersteller">
  <komponente name="R" klassenname="FormatTemplateRendererIndexed"><variable varname="benutzeKomponenten" varstringwert="Z"/></komponente>
  <komponente name="Z" klassenname="TestZaehler"/></konfiguration></konfigurationen>
 <laufdaten><vordruck name="F"><feld id="/F/a" vorlageRef="w"/></vordruck></laufdaten>
 <formatvorlagen><vorlage id="w"><HaruDruckText xpos="20" text="Ein Feld"/></vorlage></formatvorlagen></zupoprint>)";

// Bare names of the direct entries, without those in subfolders. As a set they compare
// independently of the order in which the folder lists them, so one comparison finds leftover and
// missing files alike.
std::set<std::string> namenIn(const std::string& ordner)
{
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner))
        namen.insert(e.path().filename().string());
    return namen;
}

void schreibeDatei(const std::string& pfad, const std::string& inhalt)
{
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file when the function returns. Existing content is replaced.
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

class AusgabeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is shared by the whole process, hence cleared before and after each test:
        // an allocator left by one test must not serve the next.
        AllocatorRegistry::instance().clear();
        registriere("AllocatorTestZaehler", [] { return new Zaehler(); });
        aufrufe = 0;
        daten.add("/F/a", {1, 1}, "A");
        daten.datei = dir.datei("out.pdf");
        // The sink captures this and would dangle after the test, which is why the previous one is
        // kept and put back in TearDown.
        vorherLog = setPrintLogSink([this](int, const std::string& t) { log.push_back(t); });
    }
    void TearDown() override
    {
        AllocatorRegistry::instance().clear();
        setPrintLogSink(vorherLog);
    }
    // Follows the present value of daten.datei: a test that moves the target to another folder
    // gets that folder from then on.
    std::string ordner() const { return fs::path(daten.datei).parent_path().string(); }

    TempDir dir;
    TestDaten daten;
    std::vector<std::string> log;
    PrintLogSink vorherLog;
};

TEST_F(AusgabeTest, AFailedWriteLeavesTheTargetAsItWasAndRemovesOnlyItsOwnFile)
{
    struct Fall {
        const char* name;
        int fehler; // errno of the failing write (0: the write writes nothing)
        bool halbVorher;
    } faelle[] = {
        {"a short write, then the disk is full", ENOSPC, true},
        {"an I/O error at once", EIO, false},
        {"a write that writes nothing", 0, false},
    };
    // Target and neighbour exist before the first row, and neither is written again, so each row
    // also checks that the failures before it left them alone.
    schreibeDatei(daten.datei, "ALTES PDF");
    schreibeDatei(dir.datei("nachbar.txt"), "bleibt");
    const std::set<std::string> vorher = namenIn(ordner());
    for (const Fall& f : faelle) {
        log.clear();
        std::string geschrieben;
        std::string ordnerDerTemporaeren;
        bool cloexec = false;
        PrintService service;
        // Takes the place of the system's write, so the test decides how it fails and can look at
        // the open descriptor at the same time.
        service.setSchreibfunktion([&](int fd, const void* puffer, std::size_t laenge) -> ssize_t {
            char pfad[4096] = {};
            // The link in /proc names the file behind the descriptor, and its parent is the folder
            // even where the file has no name of its own. readlink adds no terminating zero, so
            // the buffer starts zeroed and its last byte is withheld.
            if (readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), pfad, sizeof pfad - 1) > 0)
                ordnerDerTemporaeren = fs::path(pfad).parent_path().string();
            // Without FD_CLOEXEC a program started during the print would inherit the open output
            // file.
            cloexec = (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
            // Only the first call gets here, as geschrieben is filled afterwards. Of 1000 bytes it
            // would write 500 and report 500; the printer has to come back for the rest and then
            // meets the error.
            if (f.halbVorher && geschrieben.empty()) {
                geschrieben.assign(static_cast<const char*>(puffer), laenge / 2);
                return static_cast<ssize_t>(write(fd, puffer, laenge / 2));
            }
            // A result of 0 comes without an errno. It has to count as a failure, since repeating
            // the call would go on without end.
            if (f.fehler == 0)
                return 0;
            errno = f.fehler;
            return -1;
        });
        EXPECT_EQ(service.print(nullptr, &daten, VORLAGE, false, 0), ZUPOPRINT2_ERR_OUTPUT_FILE) << f.name;
        EXPECT_GT(aufrufe, 0) << f.name << ": rendered before the write";
        EXPECT_EQ(liesDatei(daten.datei), "ALTES PDF") << f.name;
        EXPECT_EQ(namenIn(ordner()), vorher) << f.name << ": the temporary file is gone, nothing else";
        EXPECT_EQ(ordnerDerTemporaeren, ordner()) << f.name << ": written in the target's folder";
        EXPECT_TRUE(cloexec) << f.name;
        ASSERT_EQ(log.size(), 1u) << f.name;
        EXPECT_NE(log[0].find(daten.datei), std::string::npos) << log[0];
        // The log names the system's reason only where there is one; for the write of 0 bytes no
        // errno was set.
        if (f.fehler != 0) {
            EXPECT_NE(log[0].find(std::strerror(f.fehler)), std::string::npos) << log[0];
        }
        // The service hands its caller the very text it logged, and the assertion on the size
        // above makes log[0] valid.
        EXPECT_EQ(service.getLetzterFehler(), log[0]);
    }
    EXPECT_EQ(liesDatei(dir.datei("nachbar.txt")), "bleibt");
}

TEST_F(AusgabeTest, ATargetThatIsNoRegularFileIsRefusedBeforeRenderingAndStays)
{
    // Making a device node needs root, so this decides both the device row and the names expected
    // at the end.
    const bool root = geteuid() == 0;
    struct Fall {
        const char* name;
        // Runs only when its row comes up: it makes the node and returns the path that becomes the
        // target.
        std::function<std::string()> anlegen; // the node's path
        mode_t art;
    } faelle[] = {
        {"a directory",
         [&] {
             fs::create_directory(dir.datei("ordner.pdf"));
             return dir.datei("ordner.pdf");
         },
         S_IFDIR},
        {"a FIFO",
         [&] {
             mkfifo(dir.datei("fifo.pdf").c_str(), 0644);
             return dir.datei("fifo.pdf");
         },
         S_IFIFO},
        // A device: a node of its own where the test may make one, else /dev/null itself.
        {"a character device",
         [&] {
             if (!root)
                 return std::string("/dev/null");
             mknod(dir.datei("null.pdf").c_str(), S_IFCHR | 0666, makedev(1, 3));
             return dir.datei("null.pdf");
         },
         S_IFCHR},
        {"a socket",
         [&] {
             // bind creates the node in the folder, and the node remains after close, so a socket
             // that nobody serves is left as the target.
             int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             std::string pfad = dir.datei("sock.pdf");
             // sun_path is short and fixed in size. The structure is zeroed and one byte is
             // withheld, so the path stays terminated even if strncpy has to cut it.
             std::strncpy(adresse.sun_path, pfad.c_str(), sizeof adresse.sun_path - 1);
             bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
             close(s);
             return pfad;
         },
         S_IFSOCK},
    };
    for (const Fall& f : faelle) {
        aufrufe = 0;
        daten.datei = f.anlegen();
        struct stat vorher;
        // lstat looks at the node itself. This and the next check also stand in for the results of
        // mkfifo, mknod and bind, which are not looked at where they are called.
        ASSERT_EQ(lstat(daten.datei.c_str(), &vorher), 0) << f.name;
        ASSERT_EQ(vorher.st_mode & S_IFMT, f.art) << f.name;
        // A reader on the FIFO, so that a writer that opened it would not block.
        int leser = f.art == S_IFIFO ? open(daten.datei.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        PrintService service;
        EXPECT_EQ(service.print(nullptr, &daten, VORLAGE, false, 0), ZUPOPRINT2_ERR_OUTPUT_FILE) << f.name;
        EXPECT_EQ(aufrufe, 0) << f.name << ": refused before rendering";
        EXPECT_NE(service.getLetzterFehler().find(daten.datei), std::string::npos) << service.getLetzterFehler();
        struct stat nachher;
        ASSERT_EQ(lstat(daten.datei.c_str(), &nachher), 0) << f.name << ": the node was removed";
        EXPECT_EQ(nachher.st_mode & S_IFMT, f.art) << f.name;
        // The same inode means the same node: one that was removed and made anew under its name
        // would pass the check of the type but not this one.
        EXPECT_EQ(nachher.st_ino, vorher.st_ino) << f.name;
        if (leser >= 0) {
            char c;
            // A byte that had been written would give 1. The descriptor is non-blocking, so an
            // empty FIFO returns at once with 0 or -1.
            EXPECT_LE(read(leser, &c, 1), 0) << "nothing was written into the FIFO";
            close(leser);
        }
    }
    // The nodes stay in the folder through all rows, so the final listing has to show them
    // together.
    std::set<std::string> knoten{"fifo.pdf", "ordner.pdf", "sock.pdf"};
    if (root)
        knoten.insert("null.pdf");
    // ordner() goes by the last row's target, the socket in the test folder. If the row with
    // /dev/null came last, this would list /dev instead.
    EXPECT_EQ(namenIn(ordner()), knoten) << "no temporary file is left";
}

bool istPdf(const std::string& pfad)
{
    return liesDatei(pfad).compare(0, 5, "%PDF-") == 0;
}

// The overload with an error code does not throw: a path that is no link yields an empty text, so
// a link replaced by a file shows as a difference.
std::string verweisText(const std::string& pfad)
{
    std::error_code fehler;
    return fs::read_symlink(pfad, fehler).string();
}

TEST_F(AusgabeTest, ALinkAtTheTargetIsFollowedOnlyToARegularFileAndOnlyInsideTheFolder)
{
    TempDir draussen;
    schreibeDatei(draussen.datei("fremd.pdf"), "FREMD");
    fs::create_directory(dir.datei("sub"));
    mkfifo(dir.datei("fifo").c_str(), 0644);
    // The links with .. reach the other folder by its bare name, which works only because both
    // temporary folders lie in the same parent.
    const std::string drausseneName = fs::path(draussen.pfad()).filename().string();
    struct Fall {
        std::string verweis;   // the link's text at out.pdf
        // Decides on equal links: the absolute path to fremd.pdf is accepted without the
        // restriction and refused with it. What counts is where the link ends, so an absolute path
        // or one with sub/.. is accepted as long as it stays inside.
        bool eingeschlossen;   // the name is taken below the folder
        // Refused are links to something that is no regular file, links to a missing file, even
        // inside the folder, and the link out.pdf that points to itself.
        std::string ersetzt;   // the file the PDF replaces; empty: refused
    } const faelle[] = {
        {"woanders.pdf", true, dir.datei("woanders.pdf")},
        {"sub/tief.pdf", true, dir.datei("sub/tief.pdf")},
        {"kette.pdf", true, dir.datei("woanders.pdf")},
        {dir.datei("sub/../woanders.pdf"), true, dir.datei("woanders.pdf")},
        {draussen.datei("fremd.pdf"), false, draussen.datei("fremd.pdf")},
        {draussen.datei("fremd.pdf"), true, ""},
        {"../" + drausseneName + "/fremd.pdf", true, ""},
        {"sub/../../" + drausseneName + "/fremd.pdf", false, draussen.datei("fremd.pdf")},
        {"/proc/self/fd/1", true, ""},
        {"/proc/self/fd/1", false, ""},
        {"/dev/null", false, ""},
        {"fifo", true, ""},
        {"sub", true, ""},
        {"woanders.pdf/", true, ""},
        {"gibt-es-nicht.pdf", true, ""},
        {"sub/gibt-es-nicht.pdf", false, ""},
        {"out.pdf", true, ""},
    };
    // Made once for all rows: it is a link on the way to woanders.pdf, and the print replaces the
    // file at the end of the chain, not the links.
    fs::create_symlink("woanders.pdf", dir.datei("kette.pdf"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.verweis + (f.eingeschlossen ? " (below the folder)" : ""));
        // A row before may have put a PDF in one of these files, so the known contents are
        // restored before each print.
        schreibeDatei(dir.datei("woanders.pdf"), "ALT");
        schreibeDatei(dir.datei("sub/tief.pdf"), "ALT");
        schreibeDatei(draussen.datei("fremd.pdf"), "FREMD");
        // Removes the link itself and not the file it leads to.
        fs::remove(daten.datei);
        fs::create_symlink(f.verweis, daten.datei);
        daten.ordner = f.eingeschlossen ? dir.pfad() : std::string();
        daten.imOrdner = "out.pdf";
        aufrufe = 0;
        PrintService service;
        const int code = service.print(nullptr, &daten, VORLAGE, false, 0);
        // The PDF takes the place of the file at the end of the link. Renaming it over out.pdf
        // would have turned the link into a file.
        EXPECT_EQ(verweisText(daten.datei), f.verweis) << "the link stays as it was";
        if (f.ersetzt.empty()) {
            EXPECT_EQ(code, ZUPOPRINT2_ERR_OUTPUT_FILE);
            EXPECT_EQ(aufrufe, 0) << "refused before rendering";
            EXPECT_NE(service.getLetzterFehler().find(daten.datei), std::string::npos) << service.getLetzterFehler();
        } else {
            EXPECT_EQ(code, 0) << service.getLetzterFehler();
            EXPECT_TRUE(istPdf(f.ersetzt));
        }
        // Each file is either the one this row names or unchanged, so a PDF written to the wrong
        // place is found as well.
        for (const std::string& datei : {dir.datei("woanders.pdf"), dir.datei("sub/tief.pdf")}) {
            EXPECT_TRUE(datei == f.ersetzt || liesDatei(datei) == "ALT") << datei;
        }
        const std::string fremd = draussen.datei("fremd.pdf");
        EXPECT_TRUE(fremd == f.ersetzt || liesDatei(fremd) == "FREMD");
    }
    EXPECT_EQ(namenIn(ordner()), (std::set<std::string>{"fifo", "kette.pdf", "out.pdf", "sub", "woanders.pdf"}));
    EXPECT_EQ(namenIn(dir.datei("sub")), std::set<std::string>{"tief.pdf"});
    EXPECT_EQ(namenIn(draussen.pfad()), std::set<std::string>{"fremd.pdf"});
}

TEST_F(AusgabeTest, AReplacedFileKeepsItsModeAndANewOneGets0644LessTheUmask)
{
    // A new file gets 0644 without the bits of the umask: 0644 with 027 gives 0640. A replaced
    // file keeps its mode whatever the umask, so 0755 stays 0755 even under 077.
    struct Fall {
        int vorher; // mode of the file there before, -1 for none
        mode_t maske;
        mode_t erwartet;
    } const faelle[] = {
        {-1, 022, 0644}, {-1, 027, 0640}, {0600, 022, 0600}, {0640, 002, 0640}, {0755, 077, 0755},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.vorher) + " " + std::to_string(f.maske));
        fs::remove(daten.datei);
        if (f.vorher >= 0) {
            schreibeDatei(daten.datei, "ALTES PDF");
            // Set explicitly, since the umask of the test run had a say in the mode when the file
            // was created.
            ASSERT_EQ(chmod(daten.datei.c_str(), static_cast<mode_t>(f.vorher)), 0);
        }
        // The umask belongs to the process. It is put back right after the print and before the
        // assertion, which would leave the test on failure.
        const mode_t vorher = umask(f.maske);
        PrintService service;
        const int code = service.print(nullptr, &daten, VORLAGE, false, 0);
        umask(vorher);
        ASSERT_EQ(code, 0) << service.getLetzterFehler();
        EXPECT_NE(pdfText(daten.datei).find("Ein Feld"), std::string::npos);
        struct stat info;
        ASSERT_EQ(stat(daten.datei.c_str(), &info), 0);
        // The mask 07777 takes in the set-user, set-group and sticky bits, so none of these may
        // appear either.
        EXPECT_EQ(info.st_mode & 07777, f.erwartet);
        EXPECT_EQ(namenIn(ordner()), std::set<std::string>{"out.pdf"});
    }
}

TEST_F(AusgabeTest, AFileOfAnotherUserKeepsItsOwnerWhenRootPrintsOverIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    schreibeDatei(daten.datei, "ALTES PDF");
    ASSERT_EQ(chown(daten.datei.c_str(), 65534, 65534), 0);
    // 0604 is not what a new file would get, so finding it again proves that the mode was taken
    // over from the old file.
    ASSERT_EQ(chmod(daten.datei.c_str(), 0604), 0);
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, VORLAGE, false, 0), 0) << service.getLetzterFehler();
    struct stat info;
    ASSERT_EQ(stat(daten.datei.c_str(), &info), 0);
    EXPECT_TRUE(istPdf(daten.datei));
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

// Swaps a part of the target's path for a link out of the folder while the print renders.
std::function<void()> beimRendern;

// beginIteration falls between the check of the target, which comes before rendering, and the
// write, which comes after it. That gap is where the path has to change for this test.
class Umsteller : public IteratorAttendant {
public:
    void beginIteration(FormatState*, FormatTemplateInstanceGroupAbstract*) override
    {
        if (beimRendern)
            beimRendern();
    }
};

TEST_F(AusgabeTest, APathSwappedForALinkDuringRenderingDoesNotMoveThePdfOutOfTheFolder)
{
    // SetUp has registered the counter under this same name, so the registry is emptied before the
    // other attendant takes its place.
    AllocatorRegistry::instance().clear();
    registriere("AllocatorTestZaehler", [] { return new Umsteller(); });
    TempDir draussen;
    struct Fall {
        const char* name;
        std::string imOrdner;
        std::function<void()> umstellen;
        // When the folder is swapped, the PDF goes into the folder that was there at the start,
        // now called sub.alt, and not to wherever the name sub leads by then.
        std::string pdf; // where the PDF is then
    } const faelle[] = {
        {"the folder",
         "sub/out.pdf",
         [&] {
             fs::rename(dir.datei("sub"), dir.datei("sub.alt"));
             fs::create_directory_symlink(draussen.pfad(), dir.datei("sub"));
         },
         dir.datei("sub.alt/out.pdf")},
        {"the file",
         "sub/out.pdf",
         [&] {
             fs::remove(dir.datei("sub/out.pdf"));
             fs::create_symlink(draussen.datei("fremd.pdf"), dir.datei("sub/out.pdf"));
         },
         dir.datei("sub/out.pdf")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // After the first row sub is a link to the outer folder. remove_all deletes the link
        // without following it, so the files outside survive the clean-up.
        fs::remove_all(dir.datei("sub"));
        fs::remove_all(dir.datei("sub.alt"));
        fs::create_directory(dir.datei("sub"));
        schreibeDatei(dir.datei("sub/out.pdf"), "ALTES PDF");
        schreibeDatei(draussen.datei("fremd.pdf"), "FREMD");
        daten.datei = dir.datei(f.imOrdner);
        daten.ordner = dir.pfad();
        daten.imOrdner = f.imOrdner;
        beimRendern = f.umstellen;
        PrintService service;
        EXPECT_EQ(service.print(nullptr, &daten, VORLAGE, false, 0), 0) << service.getLetzterFehler();
        // The hook is global and refers to folders local to this test, so it must not outlive
        // them.
        beimRendern = nullptr;
        EXPECT_TRUE(istPdf(f.pdf));
        // A link that appears only during rendering is replaced by the PDF, unlike one that was
        // there from the start, which is followed.
        EXPECT_FALSE(fs::is_symlink(f.pdf));
        EXPECT_EQ(namenIn(draussen.pfad()), std::set<std::string>{"fremd.pdf"});
        EXPECT_EQ(liesDatei(draussen.datei("fremd.pdf")), "FREMD");
    }
}

// A signal while the bytes are written, in a child that writes "NEU" over "ALT": what it leaves.
class SignalTest : public ::testing::Test {
protected:
    // Carries what the parent saw while the child was held in the write, and the raw status from
    // waitpid, to be read with the W macros.
    struct Ausgang {
        bool temporaereWaehrendDesSchreibens = false;
        int status = 0;
    };

    // The child reports when it is in the write and waits until the parent lets it go on.
    Ausgang schreibenUnterSignal(int signal, bool benannt, bool ignoriert)
    {
        schreibeDatei(dir.datei("out.pdf"), "ALT");
        // The child reports on melden and waits on weiter. In each pair index 0 is the reading end
        // and index 1 the writing end.
        int melden[2];
        int weiter[2];
        Ausgang ausgang;
        if (pipe(melden) != 0 || pipe(weiter) != 0)
            return ausgang;
        const pid_t kind = fork();
        if (kind == 0) {
            // Ends a child that is held up for good, so that the parent's waitpid returns.
            alarm(60);
            // Set in the child before the output object exists, so the object finds the signal
            // ignored, and the test process keeps its own setting.
            if (ignoriert)
                std::signal(signal, SIG_IGN);
            AusgabeDatei datei(dir.datei("out.pdf"),
                               [&](int fd, const void* puffer, std::size_t laenge) -> ssize_t {
                                   // One byte tells the parent that the write has begun, then the
                                   // read blocks. The signal thus arrives at a known point, before
                                   // any byte has gone into the file.
                                   char c = 'w';
                                   if (write(melden[1], &c, 1) != 1 || read(weiter[0], &c, 1) != 1)
                                       return -1;
                                   return write(fd, puffer, laenge);
                               },
                               dir.pfad(), "out.pdf");
            if (benannt)
                datei.ohneUnbenannteDatei();
            // _exit skips the clean-up that the child inherited from the test process, such as
            // buffered output that would appear twice. schreiben returns an empty text on success,
            // which becomes exit code 0.
            _exit(datei.schreiben("NEU").empty() ? 0 : 1);
        }
        char c;
        if (read(melden[0], &c, 1) == 1) {
            // The child is held in its read meanwhile, so the folder does not change under the
            // listing. The 9 is the length of the prefix .out.pdf. with both dots.
            for (const std::string& name : namenIn(dir.pfad()))
                ausgang.temporaereWaehrendDesSchreibens |= name.compare(0, 9, ".out.pdf.") == 0;
            kill(kind, signal);
            // Only a child that ignores the signal still waits for its byte. If that cannot be
            // sent, SIGKILL keeps the waitpid below from hanging.
            if (ignoriert && write(weiter[1], &c, 1) != 1)
                kill(kind, SIGKILL);
        }
        waitpid(kind, &ausgang.status, 0);
        for (int fd : {melden[0], melden[1], weiter[0], weiter[1]})
            close(fd);
        return ausgang;
    }

    TempDir dir;
};

TEST_F(SignalTest, ASignalDuringTheWriteLeavesNoFileBehindAndEndsTheProcess)
{
    // SIGKILL appears only with the unnamed file: it cannot be caught, so nobody could remove a
    // named one. For the other signals both kinds are tried.
    struct Fall {
        int signal;
        bool benannt; // a named temporary file from the start
    } const faelle[] = {
        {SIGKILL, false}, {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false},
        {SIGTERM, true},  {SIGINT, true},   {SIGHUP, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(strsignal(f.signal)) + (f.benannt ? ", named" : ", unnamed"));
        const Ausgang ausgang = schreibenUnterSignal(f.signal, f.benannt, false);
        // A named temporary file must be visible during the write and an unnamed one must not,
        // which shows that the row really took the way it names.
        EXPECT_EQ(ausgang.temporaereWaehrendDesSchreibens, f.benannt);
        // The process has to die of the signal itself and not exit with a code, so that its parent
        // sees the cause. WTERMSIG is meaningful only once this holds.
        ASSERT_TRUE(WIFSIGNALED(ausgang.status)) << ausgang.status;
        EXPECT_EQ(WTERMSIG(ausgang.status), f.signal);
        EXPECT_EQ(namenIn(dir.pfad()), std::set<std::string>{"out.pdf"});
        EXPECT_EQ(liesDatei(dir.datei("out.pdf")), "ALT");
    }
    // An ignored signal stays ignored: the write goes on to its end.
    const Ausgang ausgang = schreibenUnterSignal(SIGHUP, true, true);
    ASSERT_TRUE(WIFEXITED(ausgang.status)) << ausgang.status;
    EXPECT_EQ(WEXITSTATUS(ausgang.status), 0);
    EXPECT_EQ(namenIn(dir.pfad()), std::set<std::string>{"out.pdf"});
    EXPECT_EQ(liesDatei(dir.datei("out.pdf")), "NEU");
}

// Does nothing: the test only compares its address with the installed handler.
void merkeSignal(int) {}

TEST_F(SignalTest, TheHandlersBeforeAreInPlaceAfterTheWrite)
{
    const int signale[] = {SIGHUP, SIGINT, SIGTERM};
    // The test changes settings of the whole process, so those of the test runner are kept here
    // and put back at the end.
    struct sigaction vorher[3];
    for (int i = 0; i < 3; ++i)
        sigaction(signale[i], nullptr, &vorher[i]);
    // One signal each for the default, for a handler of its own and for ignoring, so that
    // restoring a fixed setting for all three would be noticed.
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, merkeSignal);
    std::signal(SIGTERM, SIG_IGN);
    for (const bool benannt : {false, true}) {
        // No write function is given here, and the file must still be written.
        AusgabeDatei datei(dir.datei("out.pdf"), nullptr, dir.pfad(), "out.pdf");
        if (benannt)
            datei.ohneUnbenannteDatei();
        EXPECT_EQ(datei.schreiben("NEU"), "");
        EXPECT_EQ(liesDatei(dir.datei("out.pdf")), "NEU");
        struct sigaction jetzt[3];
        // With a null pointer for the new action, sigaction only reports the present one.
        for (int i = 0; i < 3; ++i)
            sigaction(signale[i], nullptr, &jetzt[i]);
        EXPECT_EQ(jetzt[0].sa_handler, SIG_DFL);
        EXPECT_EQ(jetzt[1].sa_handler, merkeSignal);
        EXPECT_EQ(jetzt[2].sa_handler, SIG_IGN);
    }
    // Reached even when a check above fails, because EXPECT does not leave the function.
    for (int i = 0; i < 3; ++i)
        sigaction(signale[i], &vorher[i], nullptr);
}

} // namespace
