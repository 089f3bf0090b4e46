#pragma once

#include "platform/plugin2/HostLogger.h"

#include <cstdio>
#include <string>

namespace zupo::plugin2::standin {

// A logger that writes one line per text to a stream (stderr by default): "<LEVEL> <name>: <text>".
// Levels below the threshold are off; the default threshold Off switches every level off. The
// texts are written as they come (ISO-8859-15 bytes); at debug level they hold tax data in clear.
class StderrLogger : public zupo::plugin2::iface::HostLogger {
public:
    static constexpr int Off = 5;

    explicit StderrLogger(std::string name, int threshold = Off, std::FILE* out = stderr);

    void log(const std::string& text, int level) override;
    bool isEnabled(int level) const override;

    void setThreshold(int threshold) { threshold_ = threshold; }
    int getThreshold() const { return threshold_; }
    // Number of log calls so far.
    unsigned long getAnzahl() const { return anzahl_; }

    // The line of a text: "<LEVEL> <name>: <text>" and a line break (a level beyond 0 to 4 as ERROR).
    static std::string zeile(const std::string& name, const std::string& text, int level);
    // "trace", "debug", "info", "warn", "error" or "off" to a threshold; false for other texts.
    static bool parseLevel(const std::string& text, int& threshold);

private:
    std::string name_;
    int threshold_;
    std::FILE* out_;
    unsigned long anzahl_ = 0;
};

} // namespace zupo::plugin2::standin
