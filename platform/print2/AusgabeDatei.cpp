#include "platform/print2/AusgabeDatei.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zupoprint2 {

namespace {

// Room left for the random part within a file name of at most 255 bytes.
constexpr std::size_t MAX_NAMENSTEIL = 200;
constexpr int VERSUCHE = 100;

std::string grund(const std::string& was, int fehler)
{
    return was + ": " + std::strerror(fehler);
}

// Creates a new file next to `ziel` (mode 0644 less the umask); -1 with errno set on failure.
int temporaerAnlegen(const std::string& ziel, std::string& name)
{
    // The folder with its slash (empty for the current one) and the file name.
    std::string::size_type schnitt = ziel.rfind('/');
    std::string ordner = schnitt == std::string::npos ? std::string() : ziel.substr(0, schnitt + 1);
    std::string basis = schnitt == std::string::npos ? ziel : ziel.substr(schnitt + 1);
    static std::minstd_rand zufall(std::random_device{}());
    static const char ZEICHEN[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int versuch = 0; versuch < VERSUCHE; ++versuch) {
        std::string kennung;
        for (int i = 0; i < 8; ++i)
            kennung += ZEICHEN[zufall() % (sizeof ZEICHEN - 1)];
        name = ordner + "." + basis.substr(0, MAX_NAMENSTEIL) + "." + kennung + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

AusgabeDatei::AusgabeDatei(std::string ziel, Schreibfunktion schreiben)
    : ziel_(std::move(ziel)), schreiben_(schreiben ? std::move(schreiben) : Schreibfunktion(::write))
{
}

std::string AusgabeDatei::pruefen() const
{
    struct stat info;
    if (::lstat(ziel_.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : grund("Ausgabedatei nicht zugreifbar: " + ziel_, errno);
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return std::string();
    return "Ausgabedatei ist keine regulaere Datei: " + ziel_;
}

std::string AusgabeDatei::schreiben(const std::string& inhalt) const
{
    std::string temporaer;
    int fd = temporaerAnlegen(ziel_, temporaer);
    if (fd < 0)
        return grund("Temporaere Datei fuer " + ziel_ + " kann nicht angelegt werden", errno);
    auto verwerfen = [&](const std::string& was, int fehler) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporaer.c_str());
        return grund(was + " " + ziel_, fehler);
    };
    const char* daten = inhalt.data();
    std::size_t rest = inhalt.size();
    while (rest > 0) {
        ssize_t n = schreiben_(fd, daten, rest);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return verwerfen("PDF-Datei kann nicht geschrieben werden:", n < 0 ? errno : EIO);
        daten += n;
        rest -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return verwerfen("PDF-Datei kann nicht gesichert werden:", errno);
    int geschlossen = ::close(fd);
    fd = -1;
    if (geschlossen != 0)
        return verwerfen("PDF-Datei kann nicht geschlossen werden:", errno);
    if (::rename(temporaer.c_str(), ziel_.c_str()) != 0)
        return verwerfen("PDF-Datei kann nicht an ihren Platz gebracht werden:", errno);
    return std::string();
}

} // namespace zupoprint2
