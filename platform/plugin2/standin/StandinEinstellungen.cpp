/*
 * Answers settings from a map of texts, converting to a number only when one is asked for, so a
 * malformed number shows up at getInt and not at construction.
 */
#include "platform/plugin2/standin/StandinEinstellungen.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zupo::plugin2::standin {

bool parseInt(const std::string& text, int& wert)
{
    // The longest int, "-2147483648", has 11 characters; the cap also keeps strtoll far from
    // overflow, but rejects longer zero-padded numbers.
    if (text.empty() || text.size() > 12)
        return false;
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9')
            return false;
    // strtoll leaves errno alone on success, so an old error would otherwise look like a failure.
    errno = 0;
    const long long zahl = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || zahl < INT_MIN || zahl > INT_MAX)
        return false;
    wert = static_cast<int>(zahl);
    return true;
}

StandinEinstellungen::StandinEinstellungen(std::map<std::string, std::string> werte) : werte_(std::move(werte))
{
    // emplace does not overwrite, so a directory given by the caller wins.
    werte_.emplace(Setting::DataDir, ".");
}

int StandinEinstellungen::getString(const std::string& key, std::string& value) const
{
    const auto eintrag = werte_.find(key);
    if (eintrag == werte_.end())
        value.clear();
    else
        value = eintrag->second;
    return Gefunden;
}

int StandinEinstellungen::getInt(const std::string& key, int& value) const
{
    const auto eintrag = werte_.find(key);
    int zahl = 0;
    // On failure the caller's value stays as it was, so a default set beforehand survives.
    if (eintrag == werte_.end() || !parseInt(eintrag->second, zahl))
        return NichtGefunden;
    value = zahl;
    return Gefunden;
}

int StandinEinstellungen::getPath(const std::string& key, std::string& value) const
{
    return getString(key, value);
}

} // namespace zupo::plugin2::standin
