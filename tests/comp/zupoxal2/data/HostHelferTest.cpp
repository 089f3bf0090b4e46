/*
 * Pins two text helpers: the shortening of a name to n letters, and a three-character number that
 * avoids given texts.
 */
#include "comp/zupoxal2/data/HostHelfer.h"

#include <gtest/gtest.h>

#include <string>

using namespace zupo::xal2;

namespace {

TEST(HostHelferTest, ReduziereAufKonsonanten)
{
    struct Fall {
        const char* name;
        std::size_t n;
        const char* ergebnis;
    };
    // When consonants run out, vowels fill up from last to first, then X: "Eia" gives A, I, E, X.
    // "HAGEN" loses "AG" first, so HEN leaves HN.
    const Fall faelle[] = {
        {"Mueller GmbH & Co KG", 4, "MLLR"},
        {"Schulz", 4, "YLZU"},
        {"Eia", 4, "AIEX"},
        {"HAGEN", 2, "HN"},
        {"", 3, "XXX"},
        {"Verlag Süd", 6, "VRLSDE"},  // "AG" goes before "VERLAG" is looked for; Ü is no vowel
        {"Dr. Max-Otto Meier", 5, "MXTTM"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(reduziereAufKonsonanten(fall.name, fall.n), fall.ergebnis) << fall.name;
}

TEST(HostHelferTest, TeleNummerAvoidsTextsInUse)
{
    // Repeated, since a single number could avoid the characters by luck.
    for (int i = 0; i < 50; ++i) {
        const std::string nummer = erzeugeTeleNummer({"1", "A"});
        ASSERT_EQ(nummer.size(), 3u);
        EXPECT_EQ(nummer.find_first_of("1A0O"), std::string::npos) << nummer;
    }
}

} // namespace
