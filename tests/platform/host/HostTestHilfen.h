#pragma once

// Helpers of the host tests: the built plug-in and host, the examples, running zupo-host as a
// program of its own, and a recording logger that the loaded plug-in gets from factory 5.

#include "platform/host/HostFabriken.h"
#include "platform/plugin2/HostLogger.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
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
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs zupo-host with the plug-in under test and the arguments; stdout and stderr go to files.
inline Ergebnis zupoHost(std::vector<std::string> argumente)
{
    TempDatei out("", ".out");
    TempDatei err("", ".err");
    argumente.insert(argumente.begin(), {HOST, "--plugin", PLUGIN});
    const pid_t kind = ::fork();
    if (kind == 0) {
        const int o = ::open(out.pfad().c_str(), O_WRONLY | O_TRUNC);
        const int e = ::open(err.pfad().c_str(), O_WRONLY | O_TRUNC);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
            ::_exit(127);
        std::vector<char*> argv;
        for (std::string& a : argumente)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Ergebnis ergebnis;
    int status = 0;
    if (kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status))
        ergebnis.exitCode = WEXITSTATUS(status);
    ergebnis.out = liesDatei(out.pfad());
    ergebnis.err = liesDatei(err.pfad());
    return ergebnis;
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
