// Preloaded into zupo-host by the host tests (LD_PRELOAD), never linked into anything: fixes what
// the plug-in seeds its random numbers from (the clock in milliseconds, the process id, the
// processor time; the C library's rand gives fixed values without srand), so that two runs draw
// the same Telenummern. Other clocks than the real-time clock keep running.

#include <ctime>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// 2013-03-01 12:00:00 UTC.
constexpr time_t FESTE_ZEIT = 1362139200;

} // namespace

extern "C" {

pid_t getpid() noexcept
{
    return 4711;
}

clock_t clock() noexcept
{
    return 0;
}

int clock_gettime(clockid_t uhr, struct timespec* zeit) noexcept
{
    if (uhr == CLOCK_REALTIME) {
        zeit->tv_sec = FESTE_ZEIT;
        zeit->tv_nsec = 0;
        return 0;
    }
    using Uhr = int (*)(clockid_t, struct timespec*);
    static const Uhr echt = reinterpret_cast<Uhr>(::dlsym(RTLD_NEXT, "clock_gettime"));
    return echt != nullptr ? echt(uhr, zeit) : -1;
}
}
