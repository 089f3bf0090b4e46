#pragma once

#include "rules/values/ILogger.h"

#include <iosfwd>

// Wraps the caller's optional logger for the check behind the needed target fields: with a
// delegate every text goes to it; without one warnings, errors and fatal errors go to standard
// error.
class NopaLoggerImpl : public tarvikrules_27_0::ILogger {
public:
    // The delegate (may be null) is not owned; its enabled tests are read once here.
    explicit NopaLoggerImpl(tarvikrules_27_0::ILogger* delegate);

    void debug(const std::string& text) override;
    void info(const std::string& text) override;
    void trace(const std::string& text) override;
    void warn(const std::string& text) override;
    void error(const std::string& text) override;
    void fatal(const std::string& text) override;

    bool isDebugEnabled() override { return debug_; }
    bool isInfoEnabled() override { return info_; }
    bool isTraceEnabled() override { return trace_; }
    bool isWarnEnabled() override { return warn_; }
    bool isErrorEnabled() override { return error_; }
    bool isFatalEnabled() override { return fatal_; }

private:
    // To the delegate's operation when there is one, else the prefixed line to standard error when aktiv.
    void schreibe(void (tarvikrules_27_0::ILogger::*methode)(const std::string&), bool aktiv, const char* praefix,
                  const std::string& text);

    std::ostream& ausgabe_;
    bool debug_;
    bool info_;
    bool trace_;
    bool warn_;
    bool error_;
    bool fatal_;
    tarvikrules_27_0::ILogger* delegate_;
};
