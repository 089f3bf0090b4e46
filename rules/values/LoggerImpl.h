/*
 * Lets code that requires an ILogger run without output: a caller that asks a level query first
 * can skip building its message, while a text passed without asking is simply dropped by an empty
 * body.
 */
#pragma once

#include "rules/values/ILogger.h"

namespace tarvikrules_27_0 {

// The silent logger: writes nothing, every level is off.
class LoggerImpl : public ILogger {
public:
    void debug(const std::string&) override {}
    void info(const std::string&) override {}
    void trace(const std::string&) override {}
    void warn(const std::string&) override {}
    void error(const std::string&) override {}
    void fatal(const std::string&) override {}

    bool isDebugEnabled() override { return false; }
    bool isInfoEnabled() override { return false; }
    bool isTraceEnabled() override { return false; }
    bool isWarnEnabled() override { return false; }
    bool isErrorEnabled() override { return false; }
    bool isFatalEnabled() override { return false; }
};

} // namespace tarvikrules_27_0
