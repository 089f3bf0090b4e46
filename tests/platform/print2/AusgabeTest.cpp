// The output file of a print: complete and in place, or the target as it was; failures of the
// write through the output's write function, targets that are no regular files, symbolic links.

#include "Print2TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <set>

using namespace zupoprint2;
using namespace print2test;

namespace {

namespace fs = std::filesystem;

// Counts the attendant's callbacks: a refused target must be refused before the first.
int aufrufe = 0;

class Zaehler : public IteratorAttendant {
public:
    void beginIteration(FormatState*, FormatTemplateInstanceGroupAbstract*) override { ++aufrufe; }
};

const char* VORLAGE = R"(<zupoprint><konfigurationen><konfiguration klienten="swhersteller">
  <komponente name="R" klassenname="FormatTemplateRendererIndexed"><variable varname="benutzeKomponenten" varstringwert="Z"/></komponente>
  <komponente name="Z" klassenname="TestZaehler"/></konfiguration></konfigurationen>
 <laufdaten><vordruck name="F"><feld id="/F/a" vorlageRef="w"/></vordruck></laufdaten>
 <formatvorlagen><vorlage id="w"><HaruDruckText xpos="20" text="Ein Feld"/></vorlage></formatvorlagen></zupoprint>)";

std::set<std::string> namenIn(const std::string& ordner)
{
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner))
        namen.insert(e.path().filename().string());
    return namen;
}

void schreibeDatei(const std::string& pfad, const std::string& inhalt)
{
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

class AusgabeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocatorRegistry::instance().clear();
        registriere("AllocatorTestZaehler", [] { return new Zaehler(); });
        aufrufe = 0;
        daten.add("/F/a", {1, 1}, "A");
        daten.datei = dir.datei("out.pdf");
        vorherLog = setPrintLogSink([this](int, const std::string& t) { log.push_back(t); });
    }
    void TearDown() override
    {
        AllocatorRegistry::instance().clear();
        setPrintLogSink(vorherLog);
    }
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
    schreibeDatei(daten.datei, "ALTES PDF");
    schreibeDatei(dir.datei("nachbar.txt"), "bleibt");
    const std::set<std::string> vorher = namenIn(ordner());
    for (const Fall& f : faelle) {
        log.clear();
        std::string geschrieben;
        std::string ordnerDerTemporaeren;
        bool cloexec = false;
        PrintService service;
        service.setSchreibfunktion([&](int fd, const void* puffer, std::size_t laenge) -> ssize_t {
            char pfad[4096] = {};
            if (readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), pfad, sizeof pfad - 1) > 0)
                ordnerDerTemporaeren = fs::path(pfad).parent_path().string();
            cloexec = (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
            if (f.halbVorher && geschrieben.empty()) {
                geschrieben.assign(static_cast<const char*>(puffer), laenge / 2);
                return static_cast<ssize_t>(write(fd, puffer, laenge / 2));
            }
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
        if (f.fehler != 0) {
            EXPECT_NE(log[0].find(std::strerror(f.fehler)), std::string::npos) << log[0];
        }
        EXPECT_EQ(service.getLetzterFehler(), log[0]);
    }
    EXPECT_EQ(liesDatei(dir.datei("nachbar.txt")), "bleibt");
}

TEST_F(AusgabeTest, ATargetThatIsNoRegularFileIsRefusedBeforeRenderingAndStays)
{
    const bool root = geteuid() == 0;
    struct Fall {
        const char* name;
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
             int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             std::string pfad = dir.datei("sock.pdf");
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
        EXPECT_EQ(nachher.st_ino, vorher.st_ino) << f.name;
        if (leser >= 0) {
            char c;
            EXPECT_LE(read(leser, &c, 1), 0) << "nothing was written into the FIFO";
            close(leser);
        }
    }
    std::set<std::string> knoten{"fifo.pdf", "ordner.pdf", "sock.pdf"};
    if (root)
        knoten.insert("null.pdf");
    EXPECT_EQ(namenIn(ordner()), knoten) << "no temporary file is left";
}

TEST_F(AusgabeTest, ASymbolicLinkAtTheTargetIsReplacedNeverFollowed)
{
    schreibeDatei(dir.datei("woanders.pdf"), "FREMD");
    for (const char* ziel : {"woanders.pdf", "gibt-es-nicht.pdf"}) {
        fs::remove(daten.datei);
        fs::create_symlink(ziel, daten.datei);
        PrintService service;
        ASSERT_EQ(service.print(nullptr, &daten, VORLAGE, false, 0), 0) << service.getLetzterFehler();
        EXPECT_FALSE(fs::is_symlink(daten.datei)) << ziel;
        EXPECT_EQ(liesDatei(daten.datei).compare(0, 5, "%PDF-"), 0) << ziel;
        EXPECT_EQ(liesDatei(dir.datei("woanders.pdf")), "FREMD") << ziel;
        EXPECT_FALSE(fs::exists(dir.datei("gibt-es-nicht.pdf"))) << ziel;
    }
}

TEST_F(AusgabeTest, ThePdfReplacesTheOldFileWithMode0644LessTheUmask)
{
    for (mode_t maske : {mode_t(022), mode_t(027)}) {
        schreibeDatei(daten.datei, "ALTES PDF");
        mode_t vorher = umask(maske);
        PrintService service;
        int code = service.print(nullptr, &daten, VORLAGE, false, 0);
        umask(vorher);
        ASSERT_EQ(code, 0) << service.getLetzterFehler();
        EXPECT_NE(pdfText(daten.datei).find("Ein Feld"), std::string::npos);
        struct stat info;
        ASSERT_EQ(stat(daten.datei.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644 & ~maske);
        EXPECT_EQ(namenIn(ordner()), std::set<std::string>{"out.pdf"});
    }
}

} // namespace
