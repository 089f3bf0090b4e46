/*
 * Filters log texts by level and writes them to a C stream: log() asks isEnabled(), lets zeile()
 * build the line and flushes it.
 */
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
    // Counted before the filter, so suppressed texts are included.
    ++anzahl_;
    if (!isEnabled(level))
        return;
    // The line is built whole first, so that one fwrite puts it out.
    const std::string z = zeile(name_, text, level);
    std::fwrite(z.data(), 1, z.size(), out_);
    std::fflush(out_);
}

std::string StderrLogger::zeile(const std::string& name, const std::string& text, int level)
{
    const char* stufe = level >= 0 && level <= 4 ? NAMEN[level] : "ERROR";
    return std::string(stufe) + " " + name + ": " + text + "\n";
}

bool StderrLogger::isEnabled(int level) const
{
    // The second test keeps Off absolute: level 7 would otherwise pass threshold 5.
    return level >= threshold_ && threshold_ < Off;
}

bool StderrLogger::parseLevel(const std::string& text, int& threshold)
{
    static const char* const TEXTE[] = {"trace", "debug", "info", "warn", "error", "off"};
    for (int i = 0; i <= Off; ++i)
        if (text == TEXTE[i]) {
            // The index is the threshold, so the order of TEXTE must follow the level numbers.
            threshold = i;
            return true;
        }
    return false;
}

} // namespace zupo::plugin2::standin
