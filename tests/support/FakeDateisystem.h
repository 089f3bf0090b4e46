#pragma once

// A file path (factory 2) and a file-system object (factory 3) for tests. The path works on the
// text alone ("/" separates, no normalising); the file-system object asks the real file system,
// so tests use temporary folders. Both record their calls and count creations and deletions in
// FakeDateisystem, which the factories read; reset it in every test.

#include "platform/plugin2/HostDateipfad.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/IFileSystemObject.h"

#include <string>
#include <vector>

namespace zupo::test {

struct FakeDateisystem {
    // The factories answer none while these are set.
    static bool keinDateipfad;
    static bool keinDateisystemObjekt;
    static int erzeugteDateipfade, geloeschteDateipfade;
    static int erzeugteDateisystemObjekte, geloeschteDateisystemObjekte;
    // The host context given to the last factory call.
    static const zupo::plugin2::iface::HostKontext* letzterKontext;
    // Every call on a path or file-system object, such as "setPath(/tmp/a.pdf)" or "checkAccess(2)".
    static std::vector<std::string> aufrufe;

    static void zuruecksetzen();
    // Resets and installs both factories in the registry of HostFakes (ids 2 and 3).
    static void installieren();
    // Removes both factories from the registry.
    static void entfernen();

    // The two factories in the types of ids 2 and 3.
    static zupo::plugin2::iface::HostDateipfad* dateipfadFactory(const zupo::plugin2::iface::HostKontext* kontext);
    static zupo::plugin2::iface::IFileSystemObject* dateisystemFactory(
        const zupo::plugin2::iface::HostKontext* kontext);
};

class FakeDateipfad : public zupo::plugin2::iface::HostDateipfad {
public:
    FakeDateipfad();
    ~FakeDateipfad() override;
    void setPath(const std::string& path) override;
    std::string getPath() const override;
    // True when the path begins with "/".
    bool isAbsolute() const override;
    // The path, one "/" and the name; the name alone for an empty path.
    std::string combine(const std::string& name) const override;
    // Directory before the last "/" ("/" for a file in the root), the file name without and the
    // extension after its last "." (without the dot); false for an empty path or one ending in "/".
    bool split(std::string& directory, std::string& fileName, std::string& extension) const override;
    // The current path is taken as the directory: it becomes directory/fileName.extension (no dot
    // for an empty extension).
    void setFileName(const std::string& fileName, const std::string& extension) override;

private:
    std::string pfad_;
};

class FakeDateisystemObjekt : public zupo::plugin2::iface::IFileSystemObject {
public:
    FakeDateisystemObjekt();
    ~FakeDateisystemObjekt() override;
    void setPath(const std::string& path) override;
    std::string getPath() const override;
    // 1 regular file, 2 directory, 3 anything else, 0 nothing at the path.
    int getType() const override;
    bool readFile(std::string& content) const override;
    // access(2) with the mode (0 exists, 2 writable, 4 readable).
    bool checkAccess(int mode) const override;
    // Nothing at the path, and its folder (the current folder for a bare name) is a directory that
    // can be written and entered.
    bool isCreatable() const override;

private:
    std::string pfad_;
};

} // namespace zupo::test
