#pragma once

#include "rules/values/ILogger.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

class IDaten;
class IIdentifier;

// A point in time for durations, taken from the steady clock (it does not jump with daylight saving or
// clock changes). A default-constructed stamp is "no time".
class Zeitstempel {
public:
    using Zeitpunkt = std::chrono::steady_clock::time_point;
    using Uhr = Zeitpunkt (*)();

    Zeitstempel() = default;
    explicit Zeitstempel(Zeitpunkt zeitpunkt) : zeitpunkt_(zeitpunkt), gesetzt_(true) {}

    // Now, from the steady clock or from the clock fixed for tests.
    static Zeitstempel jetzt();
    // Replaces the clock for tests; nullptr returns to the steady clock.
    static void setzeUhrFuerTest(Uhr uhr);

    bool istGesetzt() const { return gesetzt_; }
    Zeitpunkt getZeitpunkt() const { return zeitpunkt_; }

    // Microseconds from this stamp to ende; negative when ende lies before it.
    std::int64_t mikrosekundenBis(const Zeitstempel& ende) const;

    bool operator==(const Zeitstempel& anderer) const
    {
        return gesetzt_ == anderer.gesetzt_ && (!gesetzt_ || zeitpunkt_ == anderer.zeitpunkt_);
    }
    bool operator!=(const Zeitstempel& anderer) const { return !(*this == anderer); }

private:
    Zeitpunkt zeitpunkt_{};
    bool gesetzt_ = false;
};

// The logger of one validation run: forwards to the wrapped logger and adds the runtime's own texts
// about rules and durations, which are written only while the trace level is on. Small and copyable;
// the wrapped logger is not owned.
class ValidationLogger {
public:
    // The logger must not be null (wrap LoggerImpl to log nothing); null raises std::runtime_error.
    explicit ValidationLogger(ILogger* logger);
    virtual ~ValidationLogger();

    virtual void logRegelNichtAusgewertet(const std::string& regel, const std::string& grund);
    virtual void logRegelFeuert(const std::string& regel, const IIdentifier& feld, const IDaten* daten);
    virtual void logRegelWirdGeprueft(const std::string& regel);

    virtual void info(const std::string& text);
    virtual void trace(const std::string& text);
    virtual void debug(const std::string& text);
    virtual void error(const std::string& text);
    virtual void fatal(const std::string& text);
    virtual void warn(const std::string& text);

    virtual bool isDebugEnabled();
    virtual bool isTraceEnabled();
    virtual bool isInfoEnabled();
    virtual bool isWarnEnabled();
    virtual bool isErrorEnabled();
    virtual bool isFatalEnabled();

    // Now while tracing is on, else the "no time" stamp without reading the clock.
    virtual Zeitstempel getZeitstempel();
    // text + ": " + microseconds since start + " microsec" at trace level; nothing for a start stamp
    // that was never taken.
    virtual void logDauer(const std::string& text, const Zeitstempel& start);
    // rule name, "(instance)" unless the instance is 1, then ": " + microseconds + " microsec".
    virtual void logRegelAusgefuehrt(const std::string& regel, int instanz, const Zeitstempel& start);

    ILogger* getILogger() const { return logger_; }

private:
    ILogger* logger_;
};

} // namespace tarvikrules_27_0
