/*
 * Checks that the plug-in fetches its logger from the host once, composes a line only when its
 * level is enabled, and brackets a scope with entry and exit lines.
 */
#include "comp/zupoxal2/log/PluginLogger.h"

#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zupo::xal2;
using zupo::test::testLogger;

namespace {

class PluginLoggerTest : public zupo::test::HostTest {};

// A part whose output operator counts how often it is written.
struct Zaehler {
    // The output operator receives the object as const, so the count is kept outside and reached
    // through this pointer.
    int* anzahl;
};
std::ostream& operator<<(std::ostream& out, const Zaehler& z)
{
    ++*z.anzahl;
    return out << "z";
}

TEST_F(PluginLoggerTest, LoggerIsAskedOnceAndKept)
{
    HostLogger* erster = getPluginLogger();
    ASSERT_EQ(erster, &testLogger());
    // The reset clears the host's request counts. A count of 0 after the next call therefore shows
    // that the pointer was kept.
    zupo::test::resetHost();
    EXPECT_EQ(getPluginLogger(), erster);
    EXPECT_EQ(zupo::test::factoryAnfragen(zupo::plugin2::iface::FactoryId::Logger), 0);  // not asked again
    EXPECT_EQ(testLogger().namen.front(), "zupo.plugin2");
}

TEST_F(PluginLoggerTest, LinesAreComposedWithClassicLocaleAndOnlyWhenEnabled)
{
    int geschrieben = 0;
    // The classic locale has no digit grouping, so the number appears as 1234567.
    pluginLog(LogLevel::Info, "n=", 1234567, " ", Zaehler{&geschrieben});
    EXPECT_EQ(testLogger().texte(LogLevel::Info), (std::vector<std::string>{"n=1234567 z"}));
    testLogger().an[LogLevel::Info] = false;
    pluginLog(LogLevel::Info, Zaehler{&geschrieben});
    // Still 1: with the level off the parts are not even streamed, so costly output operators do
    // not run.
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(testLogger().zeilen.size(), 1u);
}

TEST_F(PluginLoggerTest, TraceGuardWritesEntryAndExitAlsoOnException)
{
    try {
        // The guard is destroyed during unwinding, before the handler is entered. The exit line
        // repeats the name but not the detail "d".
        const TraceGuard trace(LogLevel::Info, "zupo::xal2::X::f", "d");
        throw std::runtime_error("weg");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(testLogger().texte(LogLevel::Info),
              (std::vector<std::string>{"{{ Einstieg >>zupo::xal2::X::f<< d", "}} Ausstieg >>zupo::xal2::X::f<<"}));
    testLogger().reset();
    testLogger().an[LogLevel::Trace] = false;
    { const TraceGuard trace(LogLevel::Trace, "g"); }
    EXPECT_TRUE(testLogger().zeilen.empty());
}

} // namespace
