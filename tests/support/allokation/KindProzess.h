#pragma once

// Runs a piece of a test in a child process: what is process-wide (the name table, the index stock, the
// metadata, the XML parser's start) is as the parent left it, and whatever the piece does to it goes with
// the child.

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zupo::test::allokation {

// The text the piece gives (empty: all right), or why the child gave none: an exception that left the
// piece, a signal (std::terminate aborts) or an exit of its own.
inline std::string imKind(const std::function<std::string()>& stueck)
{
    int rohr[2];
    if (::pipe(rohr) != 0)
        return "kein pipe";
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        std::string bericht;
        try {
            bericht = stueck();
        } catch (const std::exception& e) {
            bericht = std::string("Ausnahme: ") + e.what();
        }
        for (std::size_t geschrieben = 0; geschrieben < bericht.size();) {
            const ssize_t n = ::write(rohr[1], bericht.data() + geschrieben, bericht.size() - geschrieben);
            if (n <= 0)
                ::_exit(3);
            geschrieben += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string bericht;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        bericht.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    if (kind < 0 || ::waitpid(kind, &status, 0) != kind)
        return "kein Kindprozess";
    if (WIFSIGNALED(status))
        return "beendet durch Signal " + std::to_string(WTERMSIG(status)) + (bericht.empty() ? "" : ": " + bericht);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "beendet mit " + std::to_string(WEXITSTATUS(status)) + (bericht.empty() ? "" : ": " + bericht);
    return bericht;
}

} // namespace zupo::test::allokation
