#pragma once
// The output file of a print, written so that it is either complete and in place or left as it
// was: the bytes go to a new file in the target's folder, which is synced, closed and renamed
// over the target. Nothing but that new file is ever removed.

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace zupoprint2 {

class AusgabeDatei {
public:
    // write(2), or a stand-in with its contract (the tests make it fail).
    using Schreibfunktion = std::function<ssize_t(int fd, const void* daten, std::size_t laenge)>;

    AusgabeDatei(std::string ziel, Schreibfunktion schreiben);

    // Empty when the target may be written: it does not exist, or it is a regular file or a
    // symbolic link (which the rename replaces, never follows); else the reason.
    std::string pruefen() const;
    // Writes the bytes; empty on success, else the reason (with the system's error text). On
    // failure the temporary file is removed and the target is untouched.
    std::string schreiben(const std::string& inhalt) const;

private:
    std::string ziel_;
    Schreibfunktion schreiben_;
};

} // namespace zupoprint2
