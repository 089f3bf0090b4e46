#pragma once

// Helpers of the host tests: the built plug-in and host, the examples, running zupo-host as a
// program of its own (with its standard streams on files, /dev/full or closed, and a time limit),
// and a recording logger that the loaded plug-in gets from factory 5.

#include "platform/host/HostFabriken.h"
#include "platform/plugin2/HostLogger.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hosttest {

inline const std::string PLUGIN = ZUPO_TEST_PLUGIN;
inline const std::string HOST = ZUPO_TEST_HOST;
inline const std::string QUELLEN = ZUPO_TEST_QUELLEN;

inline std::string beispiel(const std::string& name)
{
    return QUELLEN + "/examples/" + name;
}

inline std::string liesDatei(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A temporary file with the given content, removed with the object.
class TempDatei {
public:
    explicit TempDatei(const std::string& inhalt, const std::string& endung = ".xml")
    {
        std::string muster = "/tmp/zupo-host-test-XXXXXX" + endung;
        std::vector<char> name(muster.begin(), muster.end());
        name.push_back('\0');
        const int fd = ::mkstemps(name.data(), static_cast<int>(endung.size()));
        pfad_ = name.data();
        if (fd >= 0) {
            if (::write(fd, inhalt.data(), inhalt.size()) != static_cast<ssize_t>(inhalt.size()))
                pfad_.clear();
            ::close(fd);
        }
    }
    ~TempDatei()
    {
        if (!pfad_.empty())
            ::unlink(pfad_.c_str());
    }
    TempDatei(const TempDatei&) = delete;
    TempDatei& operator=(const TempDatei&) = delete;
    const std::string& pfad() const { return pfad_; }

private:
    std::string pfad_;
};

struct Ergebnis {
    int exitCode = -1; // -1: killed by a signal or stopped at the time limit
    bool zeitUeberschritten = false;
    std::string out;
    std::string err;
};

// Where a standard stream of the host goes.
enum class Kanal { Datei, DevFull, Geschlossen };

struct Start {
    Kanal out = Kanal::Datei;
    Kanal err = Kanal::Datei;
    std::vector<std::string> umgebung; // added to the environment, "NAME=wert" (LC_ALL is "C" unless set here)
    // A host that has not ended by then is killed: a fault that blocks fails the test, not the suite.
    std::chrono::seconds zeitlimit{120};
};

// Runs zupo-host with the plug-in under test and the arguments; stdout and stderr go to files
// unless the start says otherwise.
inline Ergebnis zupoHost(std::vector<std::string> argumente, const Start& start = {})
{
    TempDatei out("", ".out");
    TempDatei err("", ".err");
    argumente.insert(argumente.begin(), {HOST, "--plugin", PLUGIN});
    const pid_t kind = ::fork();
    if (kind == 0) {
        const auto lenke = [](Kanal kanal, const std::string& datei, int fd) {
            if (kanal == Kanal::Geschlossen)
                return ::close(fd) == 0;
            const int neu = ::open(kanal == Kanal::DevFull ? "/dev/full" : datei.c_str(), O_WRONLY | O_TRUNC);
            return neu >= 0 && ::dup2(neu, fd) == fd && ::close(neu) == 0;
        };
        if (!lenke(start.out, out.pfad(), 1) || !lenke(start.err, err.pfad(), 2))
            ::_exit(127);
        // The host's texts in ISO-8859-15, whatever locale the tests run under, unless a test names one.
        ::setenv("LC_ALL", "C", 1);
        for (const std::string& eintrag : start.umgebung)
            ::putenv(const_cast<char*>(eintrag.c_str()));
        std::vector<char*> argv;
        for (std::string& a : argumente)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Ergebnis ergebnis;
    int status = 0;
    const auto ende = std::chrono::steady_clock::now() + start.zeitlimit;
    pid_t fertig = 0;
    while (kind > 0 && (fertig = ::waitpid(kind, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > ende) {
            ::kill(kind, SIGKILL);
            ergebnis.zeitUeberschritten = true;
            fertig = ::waitpid(kind, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fertig == kind && WIFEXITED(status))
        ergebnis.exitCode = WEXITSTATUS(status);
    ergebnis.out = liesDatei(out.pfad());
    ergebnis.err = liesDatei(err.pfad());
    return ergebnis;
}

// An ASCII text in UTF-16 or UTF-32 code units (breite 2 or 4) of the byte order, with or without
// a byte-order mark.
inline std::string kodiert(const std::string& ascii, std::size_t breite, bool bigEndian, bool bom)
{
    std::string bytes;
    const auto einheit = [&](unsigned wert) {
        for (std::size_t b = 0; b < breite; ++b)
            bytes += static_cast<char>(wert >> 8 * (bigEndian ? breite - 1 - b : b) & 0xFF);
    };
    if (bom)
        einheit(0xFEFF);
    for (const char c : ascii)
        einheit(static_cast<unsigned char>(c));
    return bytes;
}

// Keeps every line; all levels on unless switched off. Lives for the whole test program, so the
// plug-in may keep it.
class ProtokollLogger : public zupo::plugin2::iface::HostLogger {
public:
    void log(const std::string& text, int level) override { zeilen.emplace_back(level, text); }
    bool isEnabled(int level) const override { return an && level >= 0 && level <= 4; }
    bool hat(int level, const std::string& anfang) const
    {
        for (const auto& zeile : zeilen)
            if (zeile.first == level && zeile.second.compare(0, anfang.size(), anfang) == 0)
                return true;
        return false;
    }
    std::vector<std::pair<int, std::string>> zeilen;
    bool an = true;
};

inline ProtokollLogger& protokoll()
{
    static ProtokollLogger logger;
    return logger;
}

} // namespace hosttest
