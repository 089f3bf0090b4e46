#pragma once

#include <string>

namespace tarvikrules_27_0 {

// The logger of the rules runtime. Callers ask the matching enabled test before they build a text.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void debug(const std::string& text) = 0;
    virtual void info(const std::string& text) = 0;
    virtual void trace(const std::string& text) = 0;
    virtual void warn(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void fatal(const std::string& text) = 0;

    virtual bool isDebugEnabled() = 0;
    virtual bool isInfoEnabled() = 0;
    virtual bool isTraceEnabled() = 0;
    virtual bool isWarnEnabled() = 0;
    virtual bool isErrorEnabled() = 0;
    virtual bool isFatalEnabled() = 0;
};

} // namespace tarvikrules_27_0
