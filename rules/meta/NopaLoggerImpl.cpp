#include "rules/meta/NopaLoggerImpl.h"

#include <iostream>
#include <ostream>

NopaLoggerImpl::NopaLoggerImpl(tarvikrules_27_0::ILogger* delegate)
    : ausgabe_(std::cerr), debug_(delegate != nullptr && delegate->isDebugEnabled()),
      info_(delegate != nullptr && delegate->isInfoEnabled()),
      trace_(delegate != nullptr && delegate->isTraceEnabled()),
      warn_(delegate == nullptr || delegate->isWarnEnabled()),
      error_(delegate == nullptr || delegate->isErrorEnabled()),
      fatal_(delegate == nullptr || delegate->isFatalEnabled()), delegate_(delegate)
{
}

NopaLoggerImpl::~NopaLoggerImpl() { delegate_ = nullptr; }

void NopaLoggerImpl::schreibe(bool aktiv, const char* praefix, const std::string& text)
{
    if (aktiv)
        ausgabe_ << praefix << text << std::endl;
}

void NopaLoggerImpl::debug(const std::string& text)
{
    if (delegate_ != nullptr)
        delegate_->debug(text);
    else
        schreibe(isDebugEnabled(), "DEBUG::", text);
}

void NopaLoggerImpl::info(const std::string& text)
{
    if (delegate_ != nullptr)
        delegate_->info(text);
    else
        schreibe(isInfoEnabled(), "INFO::", text);
}

void NopaLoggerImpl::trace(const std::string& text)
{
    if (delegate_ != nullptr)
        delegate_->trace(text);
    else
        schreibe(isTraceEnabled(), "TRACE::", text);
}

void NopaLoggerImpl::warn(const std::string& text)
{
    if (delegate_ != nullptr)
        delegate_->warn(text);
    else
        schreibe(isWarnEnabled(), "WARN::", text);
}

void NopaLoggerImpl::error(const std::string& text)
{
    if (delegate_ != nullptr)
        delegate_->error(text);
    else
        schreibe(isErrorEnabled(), "ERROR::", text);
}

void NopaLoggerImpl::fatal(const std::string& text)
{
    if (delegate_ != nullptr)
        delegate_->fatal(text);
    else
        schreibe(isFatalEnabled(), "FATAL::", text);
}
