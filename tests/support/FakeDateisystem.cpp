/*
 * Stands in for the host's path and file-system objects and records what is done with them. After
 * installieren() the registry of HostFakes holds the two factories; each call notes the context
 * and returns a new object, or null when a switch says so. The objects keep only their own path,
 * while counters and the call log are static, so a test can still read them once the objects are
 * deleted. Path operations work on text alone, whereas getType, readFile, checkAccess and
 * isCreatable query the disk.
 */
#include "tests/support/FakeDateisystem.h"

#include "tests/support/HostFakes.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zupo::test {

using zupo::plugin2::iface::HostKontext;

bool FakeDateisystem::keinDateipfad = false;
bool FakeDateisystem::keinDateisystemObjekt = false;
// A test finds undeleted objects by comparing created with deleted; both counts move only in the
// constructors and destructors.
int FakeDateisystem::erzeugteDateipfade = 0;
int FakeDateisystem::geloeschteDateipfade = 0;
int FakeDateisystem::erzeugteDateisystemObjekte = 0;
int FakeDateisystem::geloeschteDateisystemObjekte = 0;
const HostKontext* FakeDateisystem::letzterKontext = nullptr;
std::vector<std::string> FakeDateisystem::aufrufe;

void FakeDateisystem::zuruecksetzen()
{
    keinDateipfad = keinDateisystemObjekt = false;
    erzeugteDateipfade = geloeschteDateipfade = 0;
    erzeugteDateisystemObjekte = geloeschteDateisystemObjekte = 0;
    letzterKontext = nullptr;
    aufrufe.clear();
}

void FakeDateisystem::installieren()
{
    // The reset comes with the installation, so a switch such as keinDateipfad has to be set after
    // this call, or it is lost.
    zuruecksetzen();
    setFactory(zupo::plugin2::iface::FactoryId::Dateipfad, &FakeDateisystem::dateipfadFactory);
    setFactory(zupo::plugin2::iface::FactoryId::FileSystemObject, &FakeDateisystem::dateisystemFactory);
}

// Counters, log and switches keep their values, so they can still be checked after the removal.
void FakeDateisystem::entfernen()
{
    setFactory(zupo::plugin2::iface::FactoryId::Dateipfad, static_cast<ZupoHostFactoryFunc>(nullptr));
    setFactory(zupo::plugin2::iface::FactoryId::FileSystemObject, static_cast<ZupoHostFactoryFunc>(nullptr));
}

zupo::plugin2::iface::HostDateipfad* FakeDateisystem::dateipfadFactory(const HostKontext* kontext)
{
    letzterKontext = kontext;
    // A refused request still updates letzterKontext but leaves the creation count alone.
    // Otherwise the receiver of the raw pointer has to delete it.
    return keinDateipfad ? nullptr : new FakeDateipfad();
}

zupo::plugin2::iface::IFileSystemObject* FakeDateisystem::dateisystemFactory(const HostKontext* kontext)
{
    letzterKontext = kontext;
    return keinDateisystemObjekt ? nullptr : new FakeDateisystemObjekt();
}

FakeDateipfad::FakeDateipfad()
{
    ++FakeDateisystem::erzeugteDateipfade;
}
FakeDateipfad::~FakeDateipfad()
{
    ++FakeDateisystem::geloeschteDateipfade;
}

void FakeDateipfad::setPath(const std::string& path)
{
    FakeDateisystem::aufrufe.push_back("setPath(" + path + ")");
    pfad_ = path;
}

std::string FakeDateipfad::getPath() const
{
    return pfad_;
}

bool FakeDateipfad::isAbsolute() const
{
    return !pfad_.empty() && pfad_[0] == '/';
}

std::string FakeDateipfad::combine(const std::string& name) const
{
    FakeDateisystem::aufrufe.push_back("combine(" + name + ")");
    if (pfad_.empty())
        return name;
    // Both "/tmp" and "/tmp/" with "a.pdf" give "/tmp/a.pdf". A leading "/" in the name is kept,
    // so "/tmp" with "/a" gives "/tmp//a".
    return pfad_.back() == '/' ? pfad_ + name : pfad_ + "/" + name;
}

bool FakeDateipfad::split(std::string& directory, std::string& fileName, std::string& extension) const
{
    FakeDateisystem::aufrufe.push_back("split()");
    // On this return the three output strings stay untouched.
    if (pfad_.empty() || pfad_.back() == '/')
        return false;
    const std::string::size_type schraeg = pfad_.rfind('/');
    std::string basis = pfad_;
    directory.clear();
    if (schraeg != std::string::npos) {
        // For "/a.pdf" the slash is at 0 and the substring would be empty, hence the explicit "/".
        directory = schraeg == 0 ? "/" : pfad_.substr(0, schraeg);
        basis = pfad_.substr(schraeg + 1);
    }
    const std::string::size_type punkt = basis.rfind('.');
    // A dot in first place starts no extension: ".profil" stays whole, while "a.tar.gz" splits
    // into "a.tar" and "gz".
    if (punkt != std::string::npos && punkt > 0) {
        fileName = basis.substr(0, punkt);
        extension = basis.substr(punkt + 1);
    } else {
        fileName = basis;
        extension.clear();
    }
    return true;
}

void FakeDateipfad::setFileName(const std::string& fileName, const std::string& extension)
{
    FakeDateisystem::aufrufe.push_back("setFileName(" + fileName + "," + extension + ")");
    const std::string name = extension.empty() ? fileName : fileName + "." + extension;
    // Goes through combine, so one call logs two entries, setFileName first.
    pfad_ = combine(name);
}

FakeDateisystemObjekt::FakeDateisystemObjekt()
{
    ++FakeDateisystem::erzeugteDateisystemObjekte;
}
FakeDateisystemObjekt::~FakeDateisystemObjekt()
{
    ++FakeDateisystem::geloeschteDateisystemObjekte;
}

void FakeDateisystemObjekt::setPath(const std::string& path)
{
    FakeDateisystem::aufrufe.push_back("setPath(" + path + ")");
    pfad_ = path;
}

std::string FakeDateisystemObjekt::getPath() const
{
    return pfad_;
}

int FakeDateisystemObjekt::getType() const
{
    struct stat st {};
    // Any failure of stat counts as nothing there, including a folder on the way that may not be
    // searched.
    if (::stat(pfad_.c_str(), &st) != 0)
        return 0;
    if (S_ISREG(st.st_mode))
        return 1;
    return S_ISDIR(st.st_mode) ? 2 : 3;
}

bool FakeDateisystemObjekt::readFile(std::string& content) const
{
    FakeDateisystem::aufrufe.push_back("readFile()");
    // Directories and missing paths end here with content unchanged. getType adds no entry to the
    // log.
    if (getType() != 1)
        return false;
    std::ifstream datei(pfad_, std::ios::binary);
    if (!datei)
        return false;
    content.assign(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
    return !datei.bad();
}

bool FakeDateisystemObjekt::checkAccess(int mode) const
{
    FakeDateisystem::aufrufe.push_back("checkAccess(" + std::to_string(mode) + ")");
    return ::access(pfad_.c_str(), mode) == 0;
}

bool FakeDateisystemObjekt::isCreatable() const
{
    FakeDateisystem::aufrufe.push_back("isCreatable()");
    if (pfad_.empty() || pfad_.back() == '/' || getType() != 0)
        return false;
    const std::string::size_type schraeg = pfad_.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? "." : schraeg == 0 ? "/" : pfad_.substr(0, schraeg);
    struct stat st {};
    // Creating an entry in a directory needs both write and search permission on it.
    return ::stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(ordner.c_str(), W_OK | X_OK) == 0;
}

} // namespace zupo::test
