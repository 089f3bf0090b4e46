// zupo-host when its standard streams cannot be written: on /dev/full or closed.

#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using hosttest::beispiel;
using hosttest::Kanal;
using hosttest::zupoHost;

// Runs the host with stdout or stderr on a full device or closed, and checks the exit code
// together with whatever the other stream still received. An output that cannot be written gives
// exit code 2, even where the declaration alone would give 0 or 1. A stream that the command has
// nothing to write to may be unusable without any effect.
TEST(ZupoHostAusgabe, AFailedWriteToStdoutGivesExitTwoAndOneLine)
{
    const std::vector<std::vector<std::string>> aufrufe = {
        {"check", beispiel("ust2012-korrekt.xml")},
        {"check", beispiel("ust2012-befunde.xml")},
        {"export-nds", beispiel("ust2012-korrekt.xml")},
        {"schema"},
        {"schema", "eds_000002.xsd"},
        {"info"},
        {"--help"},
    };
    // Each channel comes with the errno that its writes fail with, since the expected message ends
    // in the text of that errno.
    const std::pair<Kanal, int> kanaele[] = {{Kanal::DevFull, ENOSPC}, {Kanal::Geschlossen, EBADF}};
    for (const auto& [kanal, fehler] : kanaele) {
        const std::string zeile
            = std::string("zupo-host: Ausgabe kann nicht geschrieben werden: ") + std::strerror(fehler) + "\n";
        for (const auto& aufruf : aufrufe) {
            SCOPED_TRACE(aufruf[0] + (aufruf.size() > 1 ? " " + aufruf[1] : "") + " / " + std::strerror(fehler));
            hosttest::Start start;
            start.out = kanal;
            const hosttest::Ergebnis e = zupoHost(aufruf, start);
            EXPECT_EQ(e.exitCode, 2);
            // The findings line of the declaration with findings comes first.
            const std::size_t stelle = e.err.find(zeile);
            ASSERT_NE(stelle, std::string::npos) << e.err;
            // The message has to be the last thing on stderr, so nothing may follow it.
            EXPECT_EQ(stelle + zeile.size(), e.err.size()) << e.err;
            EXPECT_TRUE(stelle == 0 || e.err.compare(0, stelle, beispiel("ust2012-befunde.xml") + ": 610001002 Fehler gefunden\n") == 0)
                << e.err;
        }
    }
}

TEST(ZupoHostAusgabe, AFailedWriteToStderrGivesExitTwoAlone)
{
    for (const Kanal kanal : {Kanal::DevFull, Kanal::Geschlossen}) {
        hosttest::Start start;
        start.err = kanal;
        // These findings alone would give 1; the line reporting them cannot be written, which
        // raises the code to 2.
        EXPECT_EQ(zupoHost({"check", beispiel("ust2012-befunde.xml")}, start).exitCode, 2);
        // Nothing to say on stderr: nothing failed.
        const hosttest::Ergebnis korrekt = zupoHost({"check", beispiel("ust2012-korrekt.xml")}, start);
        EXPECT_EQ(korrekt.exitCode, 0);
        EXPECT_EQ(korrekt.out.compare(0, 5, "<?xml"), 0);
    }
}

TEST(ZupoHostAusgabe, AClosedStdoutIsNoFailureWhenNothingIsWrittenToIt)
{
    // The file starts out empty, so the PDF header found at the end must come from this run.
    hosttest::TempDatei pdf("", ".pdf");
    hosttest::Start start;
    start.out = Kanal::Geschlossen;
    // With descriptor 1 closed, the next file a process opens can receive that number, so the
    // header check also covers a PDF written under such conditions.
    const hosttest::Ergebnis e = zupoHost({"print", beispiel("ust2012-korrekt.xml"), "-o", pdf.pfad()}, start);
    EXPECT_EQ(e.exitCode, 0) << e.err;
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(hosttest::liesDatei(pdf.pfad()).compare(0, 5, "%PDF-"), 0);
}

} // namespace
