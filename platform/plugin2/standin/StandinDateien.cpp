/*
 * Implements the path and file-system objects over POSIX calls, together with the bounded file
 * reader they rest on. Path operations work on the text alone and never touch the disk, while the
 * file-system object asks the system anew on each call, so its answers can change between two
 * calls. Reading goes through a single descriptor from the type check to the last byte, and the
 * caller's text is replaced only at the end.
 */
#include "platform/plugin2/standin/StandinDateien.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zupo::plugin2::standin {

namespace {

// Reads the open regular file to its end; more than grenze bytes (it may grow while it is read)
// count as too large.
Lesen leseBisZumEnde(int fd, off_t grenze, off_t groesse, std::string& text)
{
    // The size is only a hint to save reallocations; the loop reads until end of file, whatever
    // the size was.
    text.reserve(static_cast<std::size_t>(groesse));
    char puffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        // A signal may interrupt the read before any data arrived; that is no error, so it is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Lesen::NichtLesbar;
        if (n == 0)
            return Lesen::Gelesen;
        // Tested before appending, so the text never exceeds the limit: with a limit of 100 and 90
        // bytes read, 10 more are accepted and 11 are too large.
        if (static_cast<off_t>(text.size()) + n > grenze)
            return Lesen::ZuGross;
        text.append(puffer, static_cast<std::size_t>(n));
    }
}

} // namespace

Lesen leseRegulaereDatei(const std::string& pfad, off_t grenze, std::string& inhalt)
{
    struct stat info {};
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // The open failed, so stat finds out why: a file without read permission is NichtLesbar, a
        // socket KeineRegulaereDatei. When stat fails as well, its errno is left for the caller.
        if (::stat(pfad.c_str(), &info) != 0)
            return Lesen::NichtGefunden;
        return S_ISREG(info.st_mode) ? Lesen::NichtLesbar : Lesen::KeineRegulaereDatei;
    }
    std::string text;
    Lesen ergebnis = Lesen::NichtLesbar;
    if (::fstat(fd, &info) != 0)
        ergebnis = Lesen::NichtLesbar;
    else if (!S_ISREG(info.st_mode))
        ergebnis = Lesen::KeineRegulaereDatei;
    else if (info.st_size > grenze)
        ergebnis = Lesen::ZuGross;
    else
        ergebnis = leseBisZumEnde(fd, grenze, info.st_size, text);
    ::close(fd);
    // A failed read may have left part of the file in the local text, which is dropped here.
    if (ergebnis == Lesen::Gelesen)
        inhalt.swap(text);
    return ergebnis;
}

std::string StandinDateipfad::combine(const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return name;
    if (path_.empty())
        return name;
    if (path_.back() == '/')
        return path_ + name;
    return path_ + "/" + name;
}

bool StandinDateipfad::split(std::string& directory, std::string& fileName, std::string& extension) const
{
    if (path_.empty() || path_.back() == '/')
        return false;
    const std::string::size_type schnitt = path_.rfind('/');
    const std::string name = schnitt == std::string::npos ? path_ : path_.substr(schnitt + 1);
    // The root keeps its slash: "/a.txt" gives "/", "b/a.txt" gives "b" and "a.txt" an empty
    // directory.
    directory = schnitt == std::string::npos ? std::string() : path_.substr(0, schnitt == 0 ? 1 : schnitt);
    const std::string::size_type punkt = name.rfind('.');
    // A leading dot belongs to the name: ".profile" has no extension, while "a.tar.gz" splits into
    // "a.tar" and "gz".
    if (punkt == std::string::npos || punkt == 0) {
        fileName = name;
        extension.clear();
    } else {
        fileName = name.substr(0, punkt);
        extension = name.substr(punkt + 1);
    }
    return true;
}

void StandinDateipfad::setFileName(const std::string& fileName, const std::string& extension)
{
    // The current path serves as the directory: "out" with "a" and "pdf" becomes "out/a.pdf". An
    // absolute file name replaces the path.
    const std::string name = extension.empty() ? fileName : fileName + "." + extension;
    path_ = combine(name);
}

int StandinFileSystemObject::getType() const
{
    struct stat info {};
    // stat follows symbolic links, so a link counts as its target and a dangling one as nothing.
    if (path_.empty() || ::stat(path_.c_str(), &info) != 0)
        return 0;
    if (S_ISREG(info.st_mode))
        return 1;
    if (S_ISDIR(info.st_mode))
        return 2;
    return 3;
}

bool StandinFileSystemObject::readFile(std::string& content) const
{
    constexpr off_t GRENZE = 64 * 1024 * 1024;
    return !path_.empty() && leseRegulaereDatei(path_, GRENZE, content) == Lesen::Gelesen;
}

bool StandinFileSystemObject::checkAccess(int mode) const
{
    if (path_.empty())
        return false;
    if (mode == AccessWrite)
        return ::access(path_.c_str(), W_OK) == 0;
    // Any mode other than AccessWrite is answered as a test for existence.
    return ::access(path_.c_str(), F_OK) == 0;
}

bool StandinFileSystemObject::isCreatable() const
{
    if (path_.empty() || path_.back() == '/' || getType() != 0)
        return false;
    const std::string::size_type schnitt = path_.rfind('/');
    // A bare name is created in the current directory, and "/x" in the root.
    const std::string ordner = schnitt == std::string::npos ? "." : path_.substr(0, schnitt == 0 ? 1 : schnitt);
    struct stat info {};
    return ::stat(ordner.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(ordner.c_str(), W_OK) == 0;
}

} // namespace zupo::plugin2::standin
