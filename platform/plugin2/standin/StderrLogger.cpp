#include "platform/plugin2/standin/StderrLogger.h"

namespace zupo::plugin2::standin {

namespace {
const char* const NAMEN[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR"};
}

StderrLogger::StderrLogger(std::string name, int threshold, std::FILE* out)
    : name_(std::move(name)), threshold_(threshold), out_(out)
{
}

void StderrLogger::log(const std::string& text, int level)
{
    ++anzahl_;
    if (!isEnabled(level))
        return;
    const char* stufe = level >= 0 && level <= 4 ? NAMEN[level] : "ERROR";
    std::string zeile = std::string(stufe) + " " + name_ + ": " + text + "\n";
    std::fwrite(zeile.data(), 1, zeile.size(), out_);
    std::fflush(out_);
}

bool StderrLogger::isEnabled(int level) const
{
    return level >= threshold_ && threshold_ < Off;
}

bool StderrLogger::parseLevel(const std::string& text, int& threshold)
{
    static const char* const TEXTE[] = {"trace", "debug", "info", "warn", "error", "off"};
    for (int i = 0; i <= Off; ++i)
        if (text == TEXTE[i]) {
            threshold = i;
            return true;
        }
    return false;
}

} // namespace zupo::plugin2::standin
