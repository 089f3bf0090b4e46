// The host's log: lines at the threshold are written at once, error lines below it kept for the
// reasons of a failed command, and no line twice.

#include "platform/host/Protokoll.h"
#include "platform/plugin2/standin/StderrLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zupo::host::Protokoll;
using zupo::plugin2::standin::StderrLogger;

TEST(Protokoll, WritesAtTheThresholdAndKeepsTheErrorsBelowIt)
{
    struct Fall {
        int schwelle;
        std::string sofort;    // written as logged
        std::string behalten;  // written by schreibeBehaltene
        bool warnAn;
    };
    const Fall faelle[] = {
        {StderrLogger::Off, "", "ERROR zupo.plugin2: Fehler\nzupoprint2 [4] Druckfehler\n", false},
        {4, "ERROR zupo.plugin2: Fehler\nzupoprint2 [4] Druckfehler\n", "", false},
        {3, "WARN zupo.plugin2: Warnung\nERROR zupo.plugin2: Fehler\nzupoprint2 [3] Druckwarnung\nzupoprint2 [4] Druckfehler\n", "", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.schwelle);
        std::string geschrieben;
        Protokoll protokoll(fall.schwelle, [&](const std::string& zeile) { geschrieben += zeile; });
        EXPECT_TRUE(protokoll.isEnabled(4));
        EXPECT_EQ(protokoll.isEnabled(3), fall.warnAn);
        EXPECT_FALSE(protokoll.isEnabled(2));
        protokoll.log("Info", 2);
        protokoll.log("Warnung", 3);
        protokoll.log("Fehler", 4);
        protokoll.logDruck(3, "Druckwarnung");
        protokoll.logDruck(4, "Druckfehler");
        EXPECT_EQ(geschrieben, fall.sofort);
        geschrieben.clear();
        protokoll.schreibeBehaltene();
        EXPECT_EQ(geschrieben, fall.behalten);
        // Written once: nothing is kept any more.
        geschrieben.clear();
        protokoll.schreibeBehaltene();
        EXPECT_EQ(geschrieben, "");
    }
}

TEST(Protokoll, ForgottenLinesAreNotWritten)
{
    std::string geschrieben;
    Protokoll protokoll(StderrLogger::Off, [&](const std::string& zeile) { geschrieben += zeile; });
    protokoll.log("alt", 4);
    protokoll.vergiss();
    protokoll.log("neu", 4);
    protokoll.schreibeBehaltene();
    EXPECT_EQ(geschrieben, "ERROR zupo.plugin2: neu\n");
}

} // namespace
