/*
 * Forwards log calls to a wrapped logger and adds rule and duration messages, which are built only
 * while trace is enabled. To measure a duration, a caller takes a stamp before the work and hands
 * it back afterwards; the clock is then read a second time. The clock itself can be swapped
 * through one function pointer shared by the whole process.
 */
#include "rules/values/ValidationLogger.h"

#include "rules/values/IDaten.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// Returned by reference so that setzeUhrFuerTest can write the same static that jetzt reads. A
// replacement affects every logger until it is reset, and access is not synchronised.
Zeitstempel::Uhr& testUhr()
{
    static Zeitstempel::Uhr uhr = nullptr;
    return uhr;
}

const Zeitstempel& keineZeit()
{
    static const Zeitstempel stempel;
    return stempel;
}

// ": " + the microseconds from start to now + " microsec".
std::string dauerText(const Zeitstempel& start)
{
    return ": " + std::to_string(start.mikrosekundenBis(Zeitstempel::jetzt())) + " microsec";
}

} // namespace

Zeitstempel Zeitstempel::jetzt()
{
    // The first pair of parentheses fetches the pointer, the second calls the clock.
    return Zeitstempel(testUhr() ? testUhr()() : std::chrono::steady_clock::now());
}

void Zeitstempel::setzeUhrFuerTest(Uhr uhr)
{
    testUhr() = uhr;
}

std::int64_t Zeitstempel::mikrosekundenBis(const Zeitstempel& ende) const
{
    // The cast truncates towards zero, so 1999 ns give 1. The set flags are not examined here; the
    // logging methods test the start stamp beforehand.
    return std::chrono::duration_cast<std::chrono::microseconds>(ende.zeitpunkt_ - zeitpunkt_).count();
}

ValidationLogger::ValidationLogger(ILogger* logger) : logger_(logger)
{
    // Checked once here, which lets the other methods use the pointer without a test. The wrapped
    // logger must outlive this object.
    if (logger_ == nullptr) {
        throw std::runtime_error("ValidationLogger: es wurde kein Logger übergeben.");
    }
}

ValidationLogger::~ValidationLogger() = default;

void ValidationLogger::logRegelNichtAusgewertet(const std::string& regel, const std::string& grund)
{
    if (logger_->isTraceEnabled()) {
        logger_->info("Regel <" + regel + "> wird nicht ausgewertet. " + grund);
    }
}

void ValidationLogger::logRegelFeuert(const std::string& regel, const IIdentifier& feld, const IDaten* daten)
{
    if (logger_->isTraceEnabled()) {
        // Without data the field text stays empty and the message ends in "für ''".
        const std::string feldtext = daten != nullptr ? daten->getFeldtext(feld) : std::string();
        logger_->info("Regel '" + regel + "' feuert für '" + feldtext + "'");
    }
}

void ValidationLogger::logRegelWirdGeprueft(const std::string& regel)
{
    if (logger_->isTraceEnabled()) {
        logger_->trace("Regel '" + regel + "' wird geprüft.");
    }
}

void ValidationLogger::info(const std::string& text)
{
    logger_->info(text);
}
void ValidationLogger::trace(const std::string& text)
{
    logger_->trace(text);
}
void ValidationLogger::debug(const std::string& text)
{
    logger_->debug(text);
}
void ValidationLogger::error(const std::string& text)
{
    logger_->error(text);
}
void ValidationLogger::fatal(const std::string& text)
{
    logger_->fatal(text);
}
void ValidationLogger::warn(const std::string& text)
{
    logger_->warn(text);
}

bool ValidationLogger::isDebugEnabled()
{
    return logger_->isDebugEnabled();
}
bool ValidationLogger::isTraceEnabled()
{
    return logger_->isTraceEnabled();
}
bool ValidationLogger::isInfoEnabled()
{
    return logger_->isInfoEnabled();
}
bool ValidationLogger::isWarnEnabled()
{
    return logger_->isWarnEnabled();
}
bool ValidationLogger::isErrorEnabled()
{
    return logger_->isErrorEnabled();
}
bool ValidationLogger::isFatalEnabled()
{
    return logger_->isFatalEnabled();
}

Zeitstempel ValidationLogger::getZeitstempel()
{
    return logger_->isTraceEnabled() ? Zeitstempel::jetzt() : keineZeit();
}

void ValidationLogger::logDauer(const std::string& text, const Zeitstempel& start)
{
    // Both conditions are needed: if trace was off when the stamp was taken and on now, there is
    // no start time to measure from.
    if (logger_->isTraceEnabled() && start.istGesetzt()) {
        logger_->trace(text + dauerText(start));
    }
}

void ValidationLogger::logRegelAusgefuehrt(const std::string& regel, int instanz, const Zeitstempel& start)
{
    if (logger_->isTraceEnabled() && start.istGesetzt()) {
        // After 250 microseconds, rule R gives "R: 250 microsec" for instance 1 and "R(2): 250
        // microsec" for instance 2.
        const std::string instanzText = instanz == 1 ? std::string() : "(" + std::to_string(instanz) + ")";
        logger_->trace(regel + instanzText + dauerText(start));
    }
}

} // namespace tarvikrules_27_0
