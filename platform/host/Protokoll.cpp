/*
 * Sorts each log line by level: it is passed to the output at once, kept for a later failure
 * report, or dropped. Plug-in and print library lines differ only in their prefix.
 */
#include "platform/host/Protokoll.h"

#include "platform/plugin2/standin/StderrLogger.h"

namespace zupo::host {

namespace {
using zupo::plugin2::standin::StderrLogger;
namespace LogLevel = zupo::plugin2::iface::LogLevel;
} // namespace

Protokoll::Protokoll(int schwelle, Ausgabe ausgabe) : schwelle_(schwelle), ausgabe_(std::move(ausgabe))
{
}

void Protokoll::log(const std::string& text, int level)
{
    nimm(level, StderrLogger::zeile("zupo.plugin2", text, level));
}

bool Protokoll::isEnabled(int level) const
{
    return isSofort(level) || level >= LogLevel::Error;
}

// The second condition makes Off absolute: even a level equal to Off is not written then.
bool Protokoll::isSofort(int level) const
{
    return level >= schwelle_ && schwelle_ < StderrLogger::Off;
}

void Protokoll::logDruck(int level, const std::string& text)
{
    nimm(level, "zupoprint2 [" + std::to_string(level) + "] " + text + "\n");
}

void Protokoll::nimm(int level, std::string zeile)
{
    if (isSofort(level))
        ausgabe_(zeile);
    else if (level >= LogLevel::Error)
        behalten_.push_back(std::move(zeile));
}

void Protokoll::schreibeBehaltene()
{
    std::vector<std::string> zeilen;
    // Emptied before writing, so a line logged while the output runs is kept for the next call.
    zeilen.swap(behalten_);
    for (const std::string& zeile : zeilen)
        ausgabe_(zeile);
}

} // namespace zupo::host
