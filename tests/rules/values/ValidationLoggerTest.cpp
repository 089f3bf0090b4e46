#include "rules/values/IDaten.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvikrules_27_0;

namespace {

// Records every call; each level can be switched on by itself.
class AufzeichnenderLogger : public ILogger {
public:
    bool debugAn = false, infoAn = false, traceAn = false, warnAn = false, errorAn = false, fatalAn = false;
    std::vector<std::string> zeilen;
    int anfragen = 0;

    void debug(const std::string& t) override { zeilen.push_back("debug:" + t); }
    void info(const std::string& t) override { zeilen.push_back("info:" + t); }
    void trace(const std::string& t) override { zeilen.push_back("trace:" + t); }
    void warn(const std::string& t) override { zeilen.push_back("warn:" + t); }
    void error(const std::string& t) override { zeilen.push_back("error:" + t); }
    void fatal(const std::string& t) override { zeilen.push_back("fatal:" + t); }

    bool isDebugEnabled() override { return frage(debugAn); }
    bool isInfoEnabled() override { return frage(infoAn); }
    bool isTraceEnabled() override { return frage(traceAn); }
    bool isWarnEnabled() override { return frage(warnAn); }
    bool isErrorEnabled() override { return frage(errorAn); }
    bool isFatalEnabled() override { return frage(fatalAn); }

private:
    bool frage(bool an)
    {
        ++anfragen;
        return an;
    }
};

class ZaehlendeDaten : public IDaten {
public:
    mutable int feldtextAnfragen = 0;

    std::string getWert(const IIdentifier&) const override { return std::string(); }
    std::string getFeldtext(const IIdentifier& feld) const override
    {
        ++feldtextAnfragen;
        return feld.getName() + "/1.1";
    }
    IDatenIterator* createIterator() const override { return nullptr; }
};

// A clock for tests: each reading advances by the set step.
std::chrono::steady_clock::time_point uhrZeit;
std::chrono::microseconds uhrSchritt{0};
int uhrLesungen = 0;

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
    void TearDown() override { Zeitstempel::setzeUhrFuerTest(nullptr); }

    AufzeichnenderLogger ziel;
    ValidationLogger logger{&ziel};
    ZaehlendeDaten daten;
    IdentifierImpl feld{"3002601", 1, 1, -2};
};

} // namespace

TEST_F(ValidationLoggerTest, OhneTraceWirdNichtsGebautUndKeineUhrGelesen)
{
    ziel.infoAn = ziel.debugAn = true;
    const Zeitstempel start = logger.getZeitstempel();
    logger.logRegelNichtAusgewertet("/USt2A/AbgabeUR/UR_10007", "Grund");
    logger.logRegelFeuert("/USt2A/AbgabeUR/UR_10007", feld, &daten);
    logger.logRegelWirdGeprueft("/USt2A/AbgabeUR/UR_10007");
    logger.logDauer("Dauer ", Zeitstempel::jetzt());
    logger.logRegelAusgefuehrt("UR_10007", 1, Zeitstempel::jetzt());
    uhrLesungen = 0;
    logger.logDauer("Dauer ", start);

    EXPECT_TRUE(ziel.zeilen.empty());
    EXPECT_EQ(daten.feldtextAnfragen, 0);
    EXPECT_EQ(uhrLesungen, 0);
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

    const std::vector<std::string> erwartet = {
        "info:Regel </USt2A/AbgabeUR/UR_10007> wird nicht ausgewertet. Regel wird nicht ausgewertet, da nicht alle "
        "USB Index Felder korrekt angegeben sind.",
        "info:Regel '/USt2A/AbgabeUR/UR_10007' feuert für '3002601/1.1'",
        "trace:Regel '/USt2A/AbgabeUR/UR_10007' wird geprüft.",
    };
    EXPECT_EQ(ziel.zeilen, erwartet);
    EXPECT_EQ(daten.feldtextAnfragen, 1);
}

TEST_F(ValidationLoggerTest, DauernInMikrosekunden)
{
    ziel.traceAn = true;
    const Zeitstempel start = logger.getZeitstempel();
    ASSERT_TRUE(start.istGesetzt());
    logger.logRegelAusgefuehrt("UR_10007", 1, start);  // 35 after start
    logger.logRegelAusgefuehrt("UR_10007", 2, start);  // 70
    logger.logDauer("Die formale Prüfung benötigt ", start); // 105

    // A start that lies after now gives a negative duration.
    const Zeitstempel spaeter(uhrZeit + std::chrono::microseconds(1000));
    logger.logDauer("Rueckwaerts", spaeter);

    const std::vector<std::string> erwartet = {
        "trace:UR_10007: 35 microsec",
        "trace:UR_10007(2): 70 microsec",
        "trace:Die formale Prüfung benötigt : 105 microsec",
        "trace:Rueckwaerts: -965 microsec",
    };
    EXPECT_EQ(ziel.zeilen, erwartet);
}

TEST_F(ValidationLoggerTest, OhneStartstempelKeineDauer)
{
    ziel.traceAn = true;
    logger.logDauer("Dauer ", Zeitstempel());
    logger.logRegelAusgefuehrt("UR_10007", 1, Zeitstempel());
    EXPECT_TRUE(ziel.zeilen.empty());
}

TEST_F(ValidationLoggerTest, WeiterleitungAnDieGleichnamigeOperation)
{
    logger.debug("d");
    logger.info("i");
    logger.trace("t");
    logger.warn("w");
    logger.error("e");
    logger.fatal("f");
    EXPECT_EQ(ziel.zeilen, (std::vector<std::string>{"debug:d", "info:i", "trace:t", "warn:w", "error:e", "fatal:f"}));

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
    EXPECT_EQ(kopie.getILogger(), &ziel);
    EXPECT_THROW(ValidationLogger(nullptr), std::runtime_error);

    LoggerImpl stumm;
    ValidationLogger still(&stumm);
    EXPECT_FALSE(still.isTraceEnabled() || still.isDebugEnabled() || still.isInfoEnabled()
                 || still.isWarnEnabled() || still.isErrorEnabled() || still.isFatalEnabled());
    still.info("nichts");
}
