#pragma once
// The output file of a print, written so that it is either complete and in place or left as it
// was: the bytes go to a new file in the target's folder, which is synced, given the target's mode
// and renamed over the target. Nothing but that new file is ever removed.

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace zupoprint2 {

class AusgabeDatei {
public:
    // write(2), or a stand-in with its contract (the tests make it fail).
    using Schreibfunktion = std::function<ssize_t(int fd, const void* daten, std::size_t laenge)>;

    // `ziel` names the file in messages. With an empty `ordner` it is also the file, as it stands;
    // else the file is `imOrdner` below `ordner`, which neither the name nor a symbolic link on
    // its way may leave.
    AusgabeDatei(std::string ziel, Schreibfunktion schreiben, std::string ordner = std::string(),
                 std::string imOrdner = std::string());
    ~AusgabeDatei();
    AusgabeDatei(const AusgabeDatei&) = delete;
    AusgabeDatei& operator=(const AusgabeDatei&) = delete;

    // Opens the folder of the file that the print replaces, once, component by component without
    // following a link (a link is read and its target walked the same way). Empty when the target
    // may be written: nothing is there, or a regular file, reached directly or through symbolic
    // links; else the reason (a link to anything else or to nothing, a way out of the folder).
    // The file is later created and renamed in the folder opened here, wherever its path leads then.
    std::string pruefen();
    // Writes the bytes (after pruefen, which it calls when that has not been done); empty on
    // success, else the reason (with the system's error text). On failure the temporary file is
    // removed and the target is untouched. The file keeps the mode of the file it replaces (and
    // its owner and group where the process may set them); a new file gets 0644 less the umask.
    std::string schreiben(const std::string& inhalt);

    // Writes through a named temporary file from the start, as on a file system without unnamed
    // files (the tests take that way).
    void ohneUnbenannteDatei() { unbenannt_ = false; }

private:
    std::string ziel_;
    Schreibfunktion schreiben_;
    std::string ordner_;
    std::string imOrdner_;
    int ordnerFd_ = -1; // the folder of the replaced file, after pruefen
    std::string name_;  // the replaced file's name in it
    bool unbenannt_ = true;
};

} // namespace zupoprint2
