/*
 * Writes text to a C stream and keeps the first error: after it, schreibe and leere do nothing,
 * while schliesse still closes the stream and returns that error as text.
 */
#include "platform/host/Ausgabestrom.h"

#include <cerrno>
#include <cstring>
#include <stdio_ext.h>

namespace zupo::host {

void Ausgabestrom::merkeFehler()
{
    if (fehler_ == 0)
        fehler_ = errno != 0 ? errno : EIO;
}

void Ausgabestrom::schreibe(const std::string& text)
{
    if (fehler_ != 0 || text.empty())
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), datei_) != text.size())
        merkeFehler();
}

void Ausgabestrom::leere()
{
    if (fehler_ != 0)
        return;
    errno = 0;
    if (std::fflush(datei_) != 0)
        merkeFehler();
}

bool Ausgabestrom::schliesse(std::string& grund)
{
    // Must be read before fclose, which flushes the buffer and ends the stream.
    const bool ausstehend = ::__fpending(datei_) > 0;
    if (fehler_ == 0 && std::ferror(datei_) != 0)
        fehler_ = EIO;
    errno = 0;
    // EBADF is ignored when nothing was waiting to be written, since no output is lost then.
    if (std::fclose(datei_) != 0 && fehler_ == 0 && (ausstehend || errno != EBADF))
        merkeFehler();
    if (fehler_ == 0)
        return true;
    grund = std::strerror(fehler_);
    return false;
}

} // namespace zupo::host
