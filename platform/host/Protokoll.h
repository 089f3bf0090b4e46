#pragma once

// The log of one run of the host: the logger that factory 5 hands to the plug-in, and the sink of
// the print library. Lines at or above the threshold are written at once; error lines below it are
// kept, so that a command that fails can say why without logging on.

#include "platform/plugin2/HostLogger.h"

#include <functional>
#include <string>
#include <vector>

namespace zupo::host {

class Protokoll : public zupo::plugin2::iface::HostLogger {
public:
    // Writes one line (ISO-8859-15, ending in a line break).
    using Ausgabe = std::function<void(const std::string& zeile)>;

    // A threshold of StderrLogger (Off: nothing is written at once).
    Protokoll(int schwelle, Ausgabe ausgabe);

    // A line of the plug-in: "<LEVEL> zupo.plugin2: <text>".
    void log(const std::string& text, int level) override;
    // The levels at or above the threshold, and errors whatever the threshold.
    bool isEnabled(int level) const override;
    // A line of the print library: "zupoprint2 [<level>] <text>".
    void logDruck(int level, const std::string& text);

    // Writes the error lines kept since the last call or vergiss(), and forgets them.
    void schreibeBehaltene();
    void vergiss() { behalten_.clear(); }

private:
    // Whether a line of the level is written at once.
    bool isSofort(int level) const;
    void nimm(int level, std::string zeile);

    int schwelle_;
    Ausgabe ausgabe_;
    std::vector<std::string> behalten_;
};

} // namespace zupo::host
