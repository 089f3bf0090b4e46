#pragma once

#include "platform/plugin2/HostDateipfad.h"
#include "platform/plugin2/IFileSystemObject.h"

#include <string>
#include <sys/types.h>

namespace zupo::plugin2::standin {

// The outcome of reading a file with leseRegulaereDatei.
enum class Lesen { Gelesen, NichtGefunden, KeineRegulaereDatei, ZuGross, NichtLesbar };

// Reads a whole regular file of at most grenze bytes. The path is opened without blocking (a FIFO
// or device answers at once) and checked on the open descriptor, so nothing but a regular file is
// ever read; content is changed only on success. NichtGefunden when no entry can be reached at the
// path (errno tells why), NichtLesbar when one exists but cannot be opened or read.
Lesen leseRegulaereDatei(const std::string& pfad, off_t grenze, std::string& inhalt);

// A file path (factory 2) with "/" as separator.
class StandinDateipfad : public zupo::plugin2::iface::HostDateipfad {
public:
    void setPath(const std::string& path) override { path_ = path; }
    std::string getPath() const override { return path_; }
    bool isAbsolute() const override { return !path_.empty() && path_[0] == '/'; }
    // The name below the current path (one "/" between them); an absolute name stands alone.
    std::string combine(const std::string& name) const override;
    // Directory (empty or ending without "/"), file name without extension and extension
    // without "."; false for an empty path or one that ends in "/".
    bool split(std::string& directory, std::string& fileName, std::string& extension) const override;
    void setFileName(const std::string& fileName, const std::string& extension) override;

private:
    std::string path_;
};

// A file-system entry (factory 3) over the operating system's calls.
class StandinFileSystemObject : public zupo::plugin2::iface::IFileSystemObject {
public:
    void setPath(const std::string& path) override { path_ = path; }
    std::string getPath() const override { return path_; }
    // 1 regular file, 2 directory, 3 anything else, 0 nothing.
    int getType() const override;
    // Only regular files of at most 64 MiB are read (leseRegulaereDatei).
    bool readFile(std::string& content) const override;
    bool checkAccess(int mode) const override;
    // True when no entry exists at the path and its directory exists and may be written.
    bool isCreatable() const override;

private:
    std::string path_;
};

} // namespace zupo::plugin2::standin
