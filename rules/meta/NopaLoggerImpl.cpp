/*
 * Routes log texts of six levels either to a delegate or to standard error. The level methods pass
 * their operation, flag and prefix to schreibe, which alone chooses the destination.
 */
#include "rules/meta/NopaLoggerImpl.h"

#include <iostream>
#include <ostream>

using tarvikrules_27_0::ILogger;

// The flags are set from the parameter, because delegate_ is initialised last and has no value yet
// at that point. A later change of the delegate's levels is not noticed here.
NopaLoggerImpl::NopaLoggerImpl(tarvikrules_27_0::ILogger* delegate)
    : ausgabe_(std::cerr),
      debug_(delegate != nullptr && delegate->isDebugEnabled()),
      info_(delegate != nullptr && delegate->isInfoEnabled()),
      trace_(delegate != nullptr && delegate->isTraceEnabled()),
      warn_(delegate == nullptr || delegate->isWarnEnabled()),
      error_(delegate == nullptr || delegate->isErrorEnabled()),
      fatal_(delegate == nullptr || delegate->isFatalEnabled()),
      delegate_(delegate)
{
}

void NopaLoggerImpl::schreibe(void (ILogger::*methode)(const std::string&), bool aktiv, const char* praefix,
                              const std::string& text)
{
    // With a delegate aktiv plays no part, so a text is handed on even when its level was off at
    // construction. The call through the member pointer is virtual and reaches the delegate's own
    // override.
    if (delegate_ != nullptr)
        (delegate_->*methode)(text);
    else if (aktiv)
        ausgabe_ << praefix << text << std::endl;
}

void NopaLoggerImpl::debug(const std::string& text)
{
    schreibe(&ILogger::debug, isDebugEnabled(), "DEBUG::", text);
}
void NopaLoggerImpl::info(const std::string& text)
{
    schreibe(&ILogger::info, isInfoEnabled(), "INFO::", text);
}
void NopaLoggerImpl::trace(const std::string& text)
{
    schreibe(&ILogger::trace, isTraceEnabled(), "TRACE::", text);
}
void NopaLoggerImpl::warn(const std::string& text)
{
    schreibe(&ILogger::warn, isWarnEnabled(), "WARN::", text);
}
void NopaLoggerImpl::error(const std::string& text)
{
    schreibe(&ILogger::error, isErrorEnabled(), "ERROR::", text);
}
void NopaLoggerImpl::fatal(const std::string& text)
{
    schreibe(&ILogger::fatal, isFatalEnabled(), "FATAL::", text);
}
