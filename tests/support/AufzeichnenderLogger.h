#pragma once

// A logger for tests: records every text with its level, whether or not the level is on; each level
// is switched by the test (all are off at first), and debug texts can be made to fail.

#include "rules/values/ILogger.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

class AufzeichnenderLogger : public ILogger {
public:
    bool debugAn = false, infoAn = false, traceAn = false, warnAn = false, errorAn = false, fatalAn = false;
    bool debugWirft = false;
    // Level and text of every call, in order.
    std::vector<std::pair<std::string, std::string>> zeilen;

    void debug(const std::string& text) override
    {
        if (debugWirft)
            throw std::runtime_error("Log voll");
        zeilen.emplace_back("debug", text);
    }
    void info(const std::string& text) override { zeilen.emplace_back("info", text); }
    void trace(const std::string& text) override { zeilen.emplace_back("trace", text); }
    void warn(const std::string& text) override { zeilen.emplace_back("warn", text); }
    void error(const std::string& text) override { zeilen.emplace_back("error", text); }
    void fatal(const std::string& text) override { zeilen.emplace_back("fatal", text); }

    bool isDebugEnabled() override { return debugAn; }
    bool isInfoEnabled() override { return infoAn; }
    bool isTraceEnabled() override { return traceAn; }
    bool isWarnEnabled() override { return warnAn; }
    bool isErrorEnabled() override { return errorAn; }
    bool isFatalEnabled() override { return fatalAn; }

    // The texts of one level, in order.
    std::vector<std::string> texte(const std::string& stufe) const
    {
        std::vector<std::string> ergebnis;
        for (const auto& [s, text] : zeilen)
            if (s == stufe)
                ergebnis.push_back(text);
        return ergebnis;
    }

    // How often the text was written at the level.
    int anzahl(const std::string& stufe, const std::string& text) const
    {
        return static_cast<int>(std::count(zeilen.begin(), zeilen.end(), std::make_pair(stufe, text)));
    }

    // Every call as "level:text".
    std::vector<std::string> protokoll() const
    {
        std::vector<std::string> ergebnis;
        for (const auto& [stufe, text] : zeilen)
            ergebnis.push_back(stufe + ":" + text);
        return ergebnis;
    }
};

} // namespace test
} // namespace tarvikrules_27_0
