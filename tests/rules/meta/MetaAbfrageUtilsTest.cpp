/*
 * Checks helpers around metadata fields: adding up decimal texts in a field's format, finding a
 * field by name or path, and telling whether a key belongs to the parameter keys.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/MetaAbfrageUtils.h"
#include "rules/meta/MetaFeld.h"

#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

using namespace test;

TEST(MetaAbfrageUtilsTest, SumsValuesInTheFieldsFormat)
{
    static const StubFormat ohneKomma{"Zahl", 1, 13, 0, 0, 0, 0, {}, "", "", "", ""};
    static const StubFormat sechs{"Zahl", 1, 13, 0, 0, 0, 6, {}, "", "", "", ""};
    const auto meta = baueStandard();
    const MetaFeld zweiStellen(*meta, feldSatz(50, "Z2", "/A/G/Z2", 1, 0, &ZAHL2), &stubFabrik);
    const MetaFeld nullStellen(*meta, feldSatz(51, "Z0", "/A/G/Z0", 1, 0, &ohneKomma), &stubFabrik);
    const MetaFeld sechsStellen(*meta, feldSatz(52, "Z6", "/A/G/Z6", 1, 0, &sechs), &stubFabrik);
    struct Fall {
        const MetaFeld* feld;
        std::vector<std::string> werte;
        std::string summe;
    };
    // "null" and empty texts add nothing, so "1,5" and "-0,5" give "1,00", filled up to the two
    // places of the field. Without decimal places "0,00005" still becomes "0,0001", rounded at the
    // fourth place, and the field with six places shows only four.
    const std::vector<Fall> faelle = {
        {&zweiStellen, {"1,5", "2,25"}, "3,75"},
        {&zweiStellen, {"1,5", "null", "", "-0,5"}, "1,00"},
        {&nullStellen, {"1", "2"}, "3"},
        {&nullStellen, {"null", ""}, "0"},
        {&nullStellen, {}, "0"},
        {&nullStellen, {"0,00005"}, "0,0001"},
        {&sechsStellen, {"1", "2"}, "3,0000"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(WertUtils::summiereFeldwerte(*fall.feld, fall.werte), fall.summe) << fall.summe;
}

TEST(MetaAbfrageUtilsTest, FieldLookupAndParameterKeys)
{
    const auto meta = baueStandard();
    EXPECT_EQ(MetaUtils::getMetaFeld("A1", *meta), meta->findeFeldNachName("A1"));
    // A path finds the same field object as the unique name, and an unknown name gives null.
    EXPECT_EQ(MetaUtils::getMetaFeld("/A/G/A1", *meta), meta->findeFeldNachName("A1"));
    EXPECT_EQ(MetaUtils::getMetaFeld("Z", *meta), nullptr);
    // A '#' between two parts is accepted, but not one with nothing after it, as in "Quellfelder#"
    // below.
    for (const char* text : {"MetaFeld", "ZielDatenart", "Feld#Ziel", "ZuordnungReferenzierteQuellfelder"})
        EXPECT_TRUE(MetaUtils::istParameterSchluessel(text)) << text;
    for (const char* text : {"MetaRegel", "PflichtFelder", "Quellfelder#"})
        EXPECT_FALSE(MetaUtils::istParameterSchluessel(text)) << text;
}

} // namespace
} // namespace tarvikrules_27_0
