#include "platform/print2/AusgabeDatei.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <linux/magic.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zupoprint2 {

namespace {

// Room left for the random part within a file name of at most 255 bytes.
constexpr std::size_t MAX_NAMENSTEIL = 200;
constexpr int VERSUCHE = 100;
// Links followed on the way to the file at most, as the kernel follows in one path.
constexpr int MAX_VERWEISE = 40;

std::string grund(const std::string& was, int fehler)
{
    return was + ": " + std::strerror(fehler);
}

// A file descriptor, closed with its owner.
class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : fd_(fd) {}
    ~Deskriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(Deskriptor&& anderer) noexcept : fd_(std::exchange(anderer.fd_, -1)) {}
    Deskriptor& operator=(Deskriptor&& anderer) noexcept
    {
        std::swap(fd_, anderer.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Hands the descriptor over: the caller closes it.
    int abgeben() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

int ordnerOeffnen(int ordner, const char* name)
{
    return ::openat(ordner, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The components of a path, leading slashes dropped; a path that ends in "/" (or is "/" alone)
// ends in an empty component, which names a folder.
std::deque<std::string> bestandteile(const std::string& pfad)
{
    std::deque<std::string> teile;
    std::string::size_type anfang = pfad.find_first_not_of('/');
    if (anfang == std::string::npos) {
        teile.emplace_back();
        return teile;
    }
    for (;;) {
        const std::string::size_type ende = pfad.find('/', anfang);
        teile.push_back(pfad.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang));
        if (ende == std::string::npos)
            return teile;
        anfang = ende + 1;
    }
}

// The file a path leads to: its folder, open, and its name there.
struct Ort {
    Deskriptor ordner;
    std::string name;
};

// Walks `pfad` from the folder `basis` as the kernel would, but one component at a time and never
// following a link by itself: every folder is opened relative to the one before with O_NOFOLLOW,
// ".." returns to the folder the walk came from, and a link is read and its text walked in its
// place (an absolute one from the root). With `eingeschlossen` the walk may not leave `basis`,
// whose real path is `basisPfad`: neither by ".." nor by a link. Empty, and `ort` set, when the
// path ends at a regular file or at a name that does not exist, unless a link named it; else the
// reason. `ziel` and `ordner` name the file and the folder in the reason.
std::string aufloesen(Deskriptor basis, const std::string& basisPfad, bool eingeschlossen, const std::string& pfad,
                      const std::string& ziel, const std::string& ordner, Ort& ort)
{
    const std::string verlassen = "Ausgabedatei liegt nicht im Ordner " + ordner + ": " + ziel;
    const std::string keineDatei = "Ausgabedatei ist keine regulaere Datei: " + ziel;
    auto unzugreifbar = [&](int fehler) { return grund("Ausgabedatei nicht zugreifbar: " + ziel, fehler); };

    std::vector<Deskriptor> stapel; // the folders the walk has entered, `basis` first
    stapel.push_back(std::move(basis));
    std::deque<std::string> rest = bestandteile(pfad);
    int verweise = 0;
    bool zielVerweis = false; // the last component is the text of a link
    while (!rest.empty()) {
        const std::string teil = std::move(rest.front());
        rest.pop_front();
        const bool letzter = rest.empty();
        if (teil.empty() || teil == "." || teil == "..") {
            if (letzter)
                return keineDatei;
            if (teil == ".." && stapel.size() > 1) {
                stapel.pop_back();
            } else if (teil == "..") {
                if (eingeschlossen)
                    return verlassen;
                Deskriptor oben(::openat(stapel.back().get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (oben.get() < 0)
                    return unzugreifbar(errno);
                stapel.back() = std::move(oben);
            }
            continue;
        }
        struct stat info;
        if (::fstatat(stapel.back().get(), teil.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && letzter && zielVerweis)
                return "Ausgabedatei ist ein Verweis, der keine Datei erreicht: " + ziel;
            if (errno != ENOENT || !letzter)
                return unzugreifbar(errno);
            ort = Ort{std::move(stapel.back()), teil};
            return std::string();
        }
        if (S_ISLNK(info.st_mode)) {
            if (++verweise > MAX_VERWEISE)
                return unzugreifbar(ELOOP);
            // The process file system's links (/proc/self, /proc/self/fd/1) name open files and
            // processes, not places where a file is written.
            struct statfs system;
            if (::fstatfs(stapel.back().get(), &system) != 0)
                return unzugreifbar(errno);
            if (system.f_type == PROC_SUPER_MAGIC)
                return keineDatei;
            char text[PATH_MAX];
            const ssize_t laenge = ::readlinkat(stapel.back().get(), teil.c_str(), text, sizeof text);
            if (laenge < 0)
                return unzugreifbar(errno);
            if (static_cast<std::size_t>(laenge) == sizeof text)
                return unzugreifbar(ENAMETOOLONG);
            std::string verweis(text, static_cast<std::size_t>(laenge));
            if (!verweis.empty() && verweis[0] == '/') {
                if (eingeschlossen) {
                    // Only a text that names a place below the folder's real path is walked, from the folder.
                    const bool darunter
                        = basisPfad == "/"
                          || (verweis.compare(0, basisPfad.size(), basisPfad) == 0
                              && (verweis.size() == basisPfad.size() || verweis[basisPfad.size()] == '/'));
                    if (!darunter)
                        return verlassen;
                    verweis.erase(0, basisPfad == "/" ? 0 : basisPfad.size());
                    stapel.resize(1);
                } else {
                    Deskriptor wurzel(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                    if (wurzel.get() < 0)
                        return unzugreifbar(errno);
                    stapel.clear();
                    stapel.push_back(std::move(wurzel));
                }
            }
            std::deque<std::string> teile = bestandteile(verweis);
            rest.insert(rest.begin(), teile.begin(), teile.end());
            zielVerweis = zielVerweis || letzter;
            continue;
        }
        if (letzter) {
            if (!S_ISREG(info.st_mode))
                return keineDatei;
            ort = Ort{std::move(stapel.back()), teil};
            return std::string();
        }
        if (!S_ISDIR(info.st_mode))
            return unzugreifbar(ENOTDIR);
        Deskriptor kind(ordnerOeffnen(stapel.back().get(), teil.c_str()));
        if (kind.get() < 0)
            return unzugreifbar(errno);
        stapel.push_back(std::move(kind));
    }
    return keineDatei;
}

// ---- the named temporary file under SIGHUP, SIGINT and SIGTERM ----

constexpr int SIGNALE[] = {SIGHUP, SIGINT, SIGTERM};
constexpr std::size_t ANZAHL_SIGNALE = sizeof SIGNALE / sizeof SIGNALE[0];

// What the handler reads: the actions it replaced, and the temporary file (folder and name) while
// it has a name.
struct sigaction vorherigeAktion[ANZAHL_SIGNALE];
volatile std::sig_atomic_t ersetzt[ANZAHL_SIGNALE];
volatile std::sig_atomic_t benannt = 0;
int benannterOrdner = -1;
char benannterName[NAME_MAX + 1];

void aktionenZuruecksetzen()
{
    for (std::size_t i = 0; i < ANZAHL_SIGNALE; ++i) {
        if (ersetzt[i]) {
            ::sigaction(SIGNALE[i], &vorherigeAktion[i], nullptr);
            ersetzt[i] = 0;
        }
    }
}

// Removes the temporary file, sets the actions before again and raises the signal once more: it
// takes its course (ends the process, or reaches the handler before) when this handler returns.
void beimSignal(int signal)
{
    const int fehler = errno;
    if (benannt) {
        ::unlinkat(benannterOrdner, benannterName, 0);
        benannt = 0;
    }
    aktionenZuruecksetzen();
    ::raise(signal);
    errno = fehler;
}

// Blocks the three signals in this thread while it lives.
class Signalsperre {
public:
    Signalsperre()
    {
        sigset_t menge;
        sigemptyset(&menge);
        for (int s : SIGNALE)
            sigaddset(&menge, s);
        pthread_sigmask(SIG_BLOCK, &menge, &vorher_);
    }
    ~Signalsperre() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }
    Signalsperre(const Signalsperre&) = delete;
    Signalsperre& operator=(const Signalsperre&) = delete;

private:
    sigset_t vorher_;
};

// While it lives, the three signals remove the named temporary file before they take their course
// (an ignored signal stays ignored); then the actions before are set again. A name is given and
// taken only under a Signalsperre, so that no signal falls between the file and its record.
class Aufraeumschutz {
public:
    Aufraeumschutz()
    {
        Signalsperre sperre;
        struct sigaction aktion {};
        aktion.sa_handler = beimSignal;
        sigemptyset(&aktion.sa_mask);
        for (int s : SIGNALE)
            sigaddset(&aktion.sa_mask, s);
        aktion.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < ANZAHL_SIGNALE; ++i) {
            struct sigaction alt {};
            if (::sigaction(SIGNALE[i], nullptr, &alt) != 0)
                continue;
            if (!(alt.sa_flags & SA_SIGINFO) && alt.sa_handler == SIG_IGN)
                continue;
            vorherigeAktion[i] = alt;
            if (::sigaction(SIGNALE[i], &aktion, nullptr) == 0)
                ersetzt[i] = 1;
        }
    }
    ~Aufraeumschutz()
    {
        Signalsperre sperre;
        benannt = 0;
        aktionenZuruecksetzen();
    }
    Aufraeumschutz(const Aufraeumschutz&) = delete;
    Aufraeumschutz& operator=(const Aufraeumschutz&) = delete;

    void merken(int ordner, const std::string& name)
    {
        benannterOrdner = ordner;
        std::strncpy(benannterName, name.c_str(), sizeof benannterName - 1);
        benannterName[sizeof benannterName - 1] = '\0';
        benannt = 1;
    }
    void vergessen() { benannt = 0; }
};

// ---- the temporary file ----

// A new name next to `name`: ".NAME.XXXXXXXX.tmp".
std::string temporaererName(const std::string& name)
{
    static std::minstd_rand zufall(std::random_device{}());
    static const char ZEICHEN[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string kennung;
    for (int i = 0; i < 8; ++i)
        kennung += ZEICHEN[zufall() % (sizeof ZEICHEN - 1)];
    return "." + name.substr(0, MAX_NAMENSTEIL) + "." + kennung + ".tmp";
}

// Gives the name to the file: -1 and errno set, else 0. Tries new names while one is taken.
template <class Anlegen>
int benennen(const std::string& name, std::string& temporaer, Anlegen anlegen)
{
    for (int versuch = 0; versuch < VERSUCHE; ++versuch) {
        temporaer = temporaererName(name);
        const int ergebnis = anlegen(temporaer);
        if (ergebnis >= 0 || errno != EEXIST)
            return ergebnis;
    }
    errno = EEXIST;
    return -1;
}

// Links the unnamed file under the name: with AT_EMPTY_PATH where the process may, else through
// its entry in /proc. -1 and errno set on failure.
int verlinken(int fd, int ordner, const std::string& name)
{
    if (::linkat(fd, "", ordner, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return -1;
    const std::string eintrag = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, eintrag.c_str(), ordner, name.c_str(), AT_SYMLINK_FOLLOW);
}

// The process's umask: /proc/self/status tells it without changing it; else it is set and set back.
mode_t umaskLesen()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.compare(0, 6, "Umask:") == 0)
            return static_cast<mode_t>(std::strtoul(zeile.c_str() + 6, nullptr, 8) & 0777);
    }
    const mode_t maske = ::umask(022);
    ::umask(maske);
    return maske;
}

// Gives the new file the mode of the file it replaces, and its owner and group where the process
// may set them (first, since a change of owner clears the set-id bits); a new file gets 0644 less
// the umask. -1 and errno set when the mode cannot be set.
int rechteUebernehmen(int fd, int ordner, const std::string& name)
{
    struct stat alt;
    if (::fstatat(ordner, name.c_str(), &alt, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(alt.st_mode))
        return ::fchmod(fd, 0644 & ~umaskLesen());
    struct stat eigen;
    if (::fstat(fd, &eigen) == 0 && (eigen.st_uid != alt.st_uid || eigen.st_gid != alt.st_gid)) {
        if (::fchown(fd, alt.st_uid, alt.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), alt.st_gid) != 0) {
            // Neither owner nor group can be kept: the file stays the process's own.
        }
    }
    return ::fchmod(fd, alt.st_mode & 07777);
}

} // namespace

AusgabeDatei::AusgabeDatei(std::string ziel, Schreibfunktion schreiben, std::string ordner, std::string imOrdner)
    : ziel_(std::move(ziel)),
      schreiben_(schreiben ? std::move(schreiben) : Schreibfunktion(::write)),
      ordner_(std::move(ordner)),
      imOrdner_(std::move(imOrdner))
{
}

AusgabeDatei::~AusgabeDatei()
{
    if (ordnerFd_ >= 0)
        ::close(ordnerFd_);
}

std::string AusgabeDatei::pruefen()
{
    if (ordnerFd_ >= 0)
        ::close(ordnerFd_);
    ordnerFd_ = -1;
    const bool eingeschlossen = !ordner_.empty();
    std::string basisPfad;
    Deskriptor basis;
    if (eingeschlossen) {
        const std::unique_ptr<char, decltype(&std::free)> echt(::realpath(ordner_.c_str(), nullptr), &std::free);
        if (!echt)
            return grund("Ausgabeordner nicht zugreifbar: " + ordner_, errno);
        basisPfad = echt.get();
        basis = Deskriptor(::open(basisPfad.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    } else {
        basis = Deskriptor(::open(!ziel_.empty() && ziel_[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (basis.get() < 0)
        return grund("Ausgabeordner nicht zugreifbar: " + (eingeschlossen ? ordner_ : ziel_), errno);
    Ort ort;
    std::string fehler = aufloesen(std::move(basis), basisPfad, eingeschlossen, eingeschlossen ? imOrdner_ : ziel_,
                                   ziel_, ordner_, ort);
    if (!fehler.empty())
        return fehler;
    ordnerFd_ = ort.ordner.abgeben();
    name_ = ort.name;
    return std::string();
}

std::string AusgabeDatei::schreiben(const std::string& inhalt)
{
    if (ordnerFd_ < 0) {
        std::string fehler = pruefen();
        if (!fehler.empty())
            return fehler;
    }
    std::optional<Aufraeumschutz> schutz;
    std::string temporaer;
    Deskriptor fd;
    auto verwerfen = [&](const std::string& was, int fehler) {
        fd = Deskriptor();
        if (!temporaer.empty()) {
            Signalsperre sperre;
            ::unlinkat(ordnerFd_, temporaer.c_str(), 0);
            schutz->vergessen();
        }
        return grund(was + " " + ziel_, fehler);
    };

    // An unnamed file where the file system has them: killed before its rename, nothing is left.
    if (unbenannt_)
        fd = Deskriptor(::openat(ordnerFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    const bool unbenannt = fd.get() >= 0;
    if (!unbenannt) {
        schutz.emplace();
        Signalsperre sperre;
        const int neu = benennen(name_, temporaer, [&](const std::string& t) {
            return ::openat(ordnerFd_, t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (neu < 0) {
            temporaer.clear();
            return grund("Temporaere Datei fuer " + ziel_ + " kann nicht angelegt werden", errno);
        }
        fd = Deskriptor(neu);
        schutz->merken(ordnerFd_, temporaer);
    }

    const char* daten = inhalt.data();
    std::size_t rest = inhalt.size();
    while (rest > 0) {
        const ssize_t n = schreiben_(fd.get(), daten, rest);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return verwerfen("PDF-Datei kann nicht geschrieben werden:", n < 0 ? errno : EIO);
        daten += n;
        rest -= static_cast<std::size_t>(n);
    }

    if (rechteUebernehmen(fd.get(), ordnerFd_, name_) != 0)
        return verwerfen("PDF-Datei kann keine Rechte erhalten:", errno);
    if (::fsync(fd.get()) != 0)
        return verwerfen("PDF-Datei kann nicht gesichert werden:", errno);

    if (unbenannt) {
        schutz.emplace();
        bool verlinkt = false;
        {
            Signalsperre sperre;
            verlinkt
                = benennen(name_, temporaer, [&](const std::string& t) { return verlinken(fd.get(), ordnerFd_, t); })
                  == 0;
            if (verlinkt)
                schutz->merken(ordnerFd_, temporaer);
            else
                temporaer.clear();
        }
        if (!verlinkt) {
            // The file cannot be given a name here: the bytes go to a named one instead.
            fd = Deskriptor();
            schutz.reset();
            unbenannt_ = false;
            return schreiben(inhalt);
        }
    }
    if (::close(fd.abgeben()) != 0)
        return verwerfen("PDF-Datei kann nicht geschlossen werden:", errno);
    Signalsperre sperre;
    if (::renameat(ordnerFd_, temporaer.c_str(), ordnerFd_, name_.c_str()) != 0)
        return verwerfen("PDF-Datei kann nicht an ihren Platz gebracht werden:", errno);
    schutz->vergessen();
    return std::string();
}

} // namespace zupoprint2
