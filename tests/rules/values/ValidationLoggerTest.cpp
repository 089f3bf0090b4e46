/*
 * Checks ValidationLogger, which forwards messages to a logger it points to and adds rule texts
 * and durations. The fixture replaces the clock behind Zeitstempel with one that moves a fixed
 * step per reading, so durations are exact. A recording logger and a counting data source show
 * what was really requested. With trace off, neither the clock may be read nor a field text
 * fetched.
 */
#include "rules/values/IdentifierImpl.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"
#include "support/AufzeichnenderLogger.h"
#include "support/FeldtextDaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvikrules_27_0;

namespace {

// A clock for tests: each reading advances by the set step.
std::chrono::steady_clock::time_point uhrZeit;
std::chrono::microseconds uhrSchritt{0};
// The clock is a plain function with no object to hold its state, so these variables stand at
// namespace scope and SetUp resets them for each test.
int uhrLesungen = 0;

// Steps before it returns, so the first reading after SetUp is 1000 s plus 35 microseconds.
std::chrono::steady_clock::time_point testUhr()
{
    ++uhrLesungen;
    uhrZeit += uhrSchritt;
    return uhrZeit;
}

class ValidationLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uhrZeit = std::chrono::steady_clock::time_point(std::chrono::seconds(1000));
        uhrSchritt = std::chrono::microseconds(35);
        uhrLesungen = 0;
        Zeitstempel::setzeUhrFuerTest(&testUhr);
    }
    // The clock setting is global; left in place, the test clock would also serve later tests in
    // the same process.
    void TearDown() override { Zeitstempel::setzeUhrFuerTest(nullptr); }

    test::AufzeichnenderLogger ziel;
    // Must follow ziel: members are built in declaration order and destroyed in reverse, so the
    // pointer stays valid throughout.
    ValidationLogger logger{&ziel};
    test::FeldtextDaten daten{"3002601/1.1"};
    IdentifierImpl feld{"3002601", 1, 1, -2};
};

} // namespace

TEST_F(ValidationLoggerTest, OhneTraceWirdNichtsGebautUndKeineUhrGelesen)
{
    // Trace stays off on purpose: the rule texts depend on trace alone, even those that are
    // written at info level.
    ziel.infoAn = ziel.debugAn = true;
    const Zeitstempel start = logger.getZeitstempel();
    logger.logRegelNichtAusgewertet("/USt2A/AbgabeUR/UR_10007", "Grund");
    logger.logRegelFeuert("/USt2A/AbgabeUR/UR_10007", feld, &daten);
    logger.logRegelWirdGeprueft("/USt2A/AbgabeUR/UR_10007");
    logger.logDauer("Dauer ", Zeitstempel::jetzt());
    logger.logRegelAusgefuehrt("UR_10007", 1, Zeitstempel::jetzt());
    // The jetzt() arguments above read the clock themselves, so the count restarts here and covers
    // only logDauer with an unset start.
    uhrLesungen = 0;
    logger.logDauer("Dauer ", start);

    EXPECT_TRUE(ziel.zeilen.empty());
    EXPECT_EQ(daten.feldtextAnfragen, 0);
    EXPECT_EQ(uhrLesungen, 0);
    // With trace off getZeitstempel returns an unset stamp, and unset stamps compare equal, even
    // from different loggers.
    EXPECT_FALSE(start.istGesetzt());
    EXPECT_EQ(start, logger.getZeitstempel());
    EXPECT_EQ(start, ValidationLogger(&ziel).getZeitstempel());
}

TEST_F(ValidationLoggerTest, RegeltexteBeiTrace)
{
    ziel.traceAn = true;
    logger.logRegelNichtAusgewertet(
        "/USt2A/AbgabeUR/UR_10007",
        "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.");
    logger.logRegelFeuert("/USt2A/AbgabeUR/UR_10007", feld, &daten);
    logger.logRegelWirdGeprueft("/USt2A/AbgabeUR/UR_10007");

    // Trace opens the gate, but the first two texts still arrive as info and only the last as
    // trace.
    const std::vector<std::string> erwartet = {
        "info:Regel </USt2A/AbgabeUR/UR_10007> wird nicht ausgewertet. Regel wird nicht ausgewertet, da nicht alle "
        "USB Index Felder korrekt angegeben sind.",
        "info:Regel '/USt2A/AbgabeUR/UR_10007' feuert für '3002601/1.1'",
        "trace:Regel '/USt2A/AbgabeUR/UR_10007' wird geprüft.",
    };
    EXPECT_EQ(ziel.protokoll(), erwartet);
    EXPECT_EQ(daten.feldtextAnfragen, 1);
}

TEST_F(ValidationLoggerTest, DauernInMikrosekunden)
{
    ziel.traceAn = true;
    const Zeitstempel start = logger.getZeitstempel();
    ASSERT_TRUE(start.istGesetzt());
    logger.logRegelAusgefuehrt("UR_10007", 1, start);  // 35 after start
    // The count appears in brackets for 2 but is left out for 1.
    logger.logRegelAusgefuehrt("UR_10007", 2, start);  // 70
    logger.logDauer("Die formale Prüfung benötigt ", start); // 105

    // A start that lies after now gives a negative duration.
    const Zeitstempel spaeter(uhrZeit + std::chrono::microseconds(1000));
    // The start lies 1000 after the last reading and logDauer reads once more, 35 later: 35 - 1000
    // = -965.
    logger.logDauer("Rueckwaerts", spaeter);

    const std::vector<std::string> erwartet = {
        "trace:UR_10007: 35 microsec",
        "trace:UR_10007(2): 70 microsec",
        "trace:Die formale Prüfung benötigt : 105 microsec",
        "trace:Rueckwaerts: -965 microsec",
    };
    EXPECT_EQ(ziel.protokoll(), erwartet);
}

TEST_F(ValidationLoggerTest, OhneStartstempelKeineDauer)
{
    ziel.traceAn = true;
    // A stamp taken while trace was off is unset. If trace is on by the time of logging, there is
    // no start to measure from, so no line is written.
    logger.logDauer("Dauer ", Zeitstempel());
    logger.logRegelAusgefuehrt("UR_10007", 1, Zeitstempel());
    EXPECT_TRUE(ziel.zeilen.empty());
}

TEST_F(ValidationLoggerTest, WeiterleitungAnDieGleichnamigeOperation)
{
    // All levels are off in the target, yet the messages arrive: these operations forward without
    // asking the level.
    logger.debug("d");
    logger.info("i");
    logger.trace("t");
    logger.warn("w");
    logger.error("e");
    logger.fatal("f");
    EXPECT_EQ(ziel.protokoll(),
              (std::vector<std::string>{"debug:d", "info:i", "trace:t", "warn:w", "error:e", "fatal:f"}));

    // One level at a time is switched on, so a query that asked for the wrong level would show up.
    ziel.warnAn = true;
    EXPECT_TRUE(logger.isWarnEnabled());
    EXPECT_FALSE(logger.isDebugEnabled() || logger.isInfoEnabled() || logger.isTraceEnabled()
                 || logger.isErrorEnabled() || logger.isFatalEnabled());
    ziel.warnAn = false;
    ziel.fatalAn = true;
    EXPECT_TRUE(logger.isFatalEnabled());
    EXPECT_FALSE(logger.isWarnEnabled());
}

TEST_F(ValidationLoggerTest, KopieTeiltDenLoggerUndKeinNullzeiger)
{
    const ValidationLogger kopie(logger);
    // A copy takes over the pointer and not the logger, so the target must outlive all copies.
    EXPECT_EQ(kopie.getILogger(), &ziel);
    EXPECT_THROW(ValidationLogger(nullptr), std::runtime_error);

    LoggerImpl stumm;
    ValidationLogger still(&stumm);
    EXPECT_FALSE(still.isTraceEnabled() || still.isDebugEnabled() || still.isInfoEnabled()
                 || still.isWarnEnabled() || still.isErrorEnabled() || still.isFatalEnabled());
    // Passes if the call simply returns; LoggerImpl reports all its levels as off.
    still.info("nichts");
}
