#include "platform/plugin2/standin/StandinDateien.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zupo::plugin2::standin {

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
    directory = schnitt == std::string::npos ? std::string() : path_.substr(0, schnitt == 0 ? 1 : schnitt);
    const std::string::size_type punkt = name.rfind('.');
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
    const std::string name = extension.empty() ? fileName : fileName + "." + extension;
    path_ = combine(name);
}

int StandinFileSystemObject::getType() const
{
    struct stat info {};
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
    struct stat info {};
    if (path_.empty() || ::stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > GRENZE)
        return false;
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    content = text.str();
    return true;
}

bool StandinFileSystemObject::checkAccess(int mode) const
{
    if (path_.empty())
        return false;
    if (mode == AccessWrite)
        return ::access(path_.c_str(), W_OK) == 0;
    return ::access(path_.c_str(), F_OK) == 0;
}

bool StandinFileSystemObject::isCreatable() const
{
    if (path_.empty() || path_.back() == '/' || getType() != 0)
        return false;
    const std::string::size_type schnitt = path_.rfind('/');
    const std::string ordner = schnitt == std::string::npos ? "." : path_.substr(0, schnitt == 0 ? 1 : schnitt);
    struct stat info {};
    return ::stat(ordner.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(ordner.c_str(), W_OK) == 0;
}

} // namespace zupo::plugin2::standin
