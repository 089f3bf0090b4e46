/*
 * Checks the property store that the plug-in shows its host: fuelleProcessingInfo fills a service,
 * and getProperty reads values back by exact key. Each test builds its own service on a new
 * TestKontext, so no property carries over to the next test. Together they pin the expected
 * values, the behaviour on a missing key, and the rule that a key keeps the first value it was
 * given.
 */
#include "ust/ProcessingInfoService.h"

#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using zupo::xal2::ProcessingInfoService;

TEST(ProcessingInfoService, HoldsTheTenPropertiesOfThePlugIn)
{
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"isBetaVersion", "false"},
        {"verfahren", "TarvikErklaerung"},
        {"datenArt", "USt"},
        {"allowNonAuthenticatedTransmission", "true"},
        {"allowAuthenticatedTransmission", "true"},
        {"allowPrinting", "true"},
        {"allowFirstPagePrinting", "false"},
        {"forcePrintForSendNoSig", "true"},
        {"transformNutzdaten", "true"},
        {"allowTransportSchluessel", "false"},
    };
    ProcessingInfoService service(new zupo::test::TestKontext);
    zupo::xal2::fuelleProcessingInfo(service);
    for (const auto& [key, wert] : erwartet) {
        std::string gelesen;
        EXPECT_TRUE(service.getProperty(key, gelesen)) << key;
        EXPECT_EQ(gelesen, wert) << key;
    }
}

TEST(ProcessingInfoService, UnknownOrOtherCaseKeyIsNotFoundAndLeavesTheTextAlone)
{
    ProcessingInfoService service(new zupo::test::TestKontext);
    zupo::xal2::fuelleProcessingInfo(service);
    // "datenart" differs from the filled key "datenArt" only in case, so it shows that the lookup
    // is case-sensitive. A miss returns false and must not clear the caller's string.
    for (const char* key : {"foo", "datenart", ""}) {
        std::string wert = "unverändert";
        EXPECT_FALSE(service.getProperty(key, wert)) << key;
        EXPECT_EQ(wert, "unverändert") << key;
    }
}

TEST(ProcessingInfoService, BetaFlagIsReadOnlyAndKeysKeepTheirFirstValue)
{
    ProcessingInfoService service(new zupo::test::TestKontext);
    std::string wert;
    ASSERT_TRUE(service.getProperty("isBetaVersion", wert)); // set by the constructor alone
    EXPECT_EQ(wert, "false");
    zupo::xal2::fuelleProcessingInfo(service);

    // isBetaVersion already has its value from the constructor and allowPrinting from the fill, so
    // these two calls must change nothing; only the new key "neu" is taken in.
    service.setProperty("isBetaVersion", "true");
    service.setProperty("allowPrinting", "false");
    service.setProperty("neu", "wert");

    ASSERT_TRUE(service.getProperty("isBetaVersion", wert));
    EXPECT_EQ(wert, "false");
    ASSERT_TRUE(service.getProperty("allowPrinting", wert));
    EXPECT_EQ(wert, "true");
    ASSERT_TRUE(service.getProperty("neu", wert));
    EXPECT_EQ(wert, "wert");
}

} // namespace
