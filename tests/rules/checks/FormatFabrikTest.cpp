/*
 * Builds a definition for each kind number from 0 to 8 and compares the type and field type it
 * reports, then tries the ways in which building can fail. One constant description per kind goes
 * through a helper that takes ownership of the factory's raw pointer. An unknown kind or a missing
 * description gives null, while a broken pattern leaves the factory as an exception.
 */
#include "rules/checks/FormatFabrik.h"

#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/FormatDefinitionArten.h"

#include <boost/any.hpp>
#include <boost/xpressive/regex_error.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvikrules_27_0 {
namespace {

const char* const WERTE[] = {"01", "02", nullptr};
const FormatDatenZahl ZAHL{false, true, false, 12, 2, -1, -1, 1, -1, 15, true, "", ""};
const FormatDatenString TEXT{-1, 20, 1, 20, "[A-Z]+", "falsch", false};
const FormatDatenDatum DATUM{"dd.MM.yyyy", false, 0};
const FormatDatenDatumBereich BEREICH{"dd.MM", false, "-", 1};
const FormatDatenJa JA{"X"};
const FormatDatenJaNein JA_NEIN{"1", "2"};
const FormatDatenVordefiniert VORDEFINIERT{11, 11, "IDNr"};
const FormatDatenEnumeration ENUMERATION{"falsch", WERTE, nullptr};
const FormatDatenOffeneEnumeration OFFEN{5, WERTE};

// The description travels as const void*, so the compiler cannot check it: the kind number must
// match the struct behind the pointer.
std::unique_ptr<IFormatDefinition> erzeuge(std::int32_t art, const void* beschreibung)
{
    return std::unique_ptr<IFormatDefinition>(erzeugeFormatDefinition(art, beschreibung));
}

TEST(FormatFabrikTest, BautJedeArt)
{
    // Kinds 7 and 8 expect typ 1 just like kind 1, so only the field type tells these three apart
    // here.
    struct Art {
        std::int32_t art;
        const void* beschreibung;
        std::int32_t typ;
        const char* feldtyp;
    };
    const Art arten[] = {
        {0, &ZAHL, 0, "GeldBetragMitCent"},  {1, &TEXT, 1, "String"},       {2, &DATUM, 2, "Datum"},
        {3, &BEREICH, 3, "DatumBereich"},    {4, &JA, 4, "Ja"},             {5, &JA_NEIN, 5, "JaNein"},
        {6, &VORDEFINIERT, 6, "IDNr"},       {7, &ENUMERATION, 1, "Enumeration"},
        {8, &OFFEN, 1, "NichtAbgeschlosseneEnumeration"},
    };
    for (const Art& art : arten) {
        SCOPED_TRACE("Art " + std::to_string(art.art));
        const std::unique_ptr<IFormatDefinition> definition = erzeuge(art.art, art.beschreibung);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->getTyp(), art.typ);
        EXPECT_EQ(boost::any_cast<std::string>(definition->getWert("Feldtyp")), art.feldtyp);
        // Attribute keys are case-sensitive; an unknown key gives an empty value, not an
        // exception.
        EXPECT_TRUE(definition->getWert("feldtyp").empty());
    }
    // The meta model tells texts and dates apart by these interfaces.
    EXPECT_NE(dynamic_cast<IFormatDefinitionText*>(erzeuge(7, &ENUMERATION).get()), nullptr);
    // Held in a variable because datum points into the same object.
    const std::unique_ptr<IFormatDefinition> bereich = erzeuge(3, &BEREICH);
    const auto* datum = dynamic_cast<const IFormatDefinitionDatum*>(bereich.get());
    ASSERT_NE(datum, nullptr);
    EXPECT_TRUE(datum->istBereich());
    EXPECT_EQ(datum->getTrenner(), "-");
    EXPECT_EQ(datum->getJahreswechselArt(), 1);
}

TEST(FormatFabrikTest, UnbekannteArtOderFehlendeBeschreibungGibtNull)
{
    EXPECT_EQ(erzeuge(9, &ZAHL), nullptr);
    EXPECT_EQ(erzeuge(-1, &ZAHL), nullptr);
    EXPECT_EQ(erzeuge(0, nullptr), nullptr);
}

TEST(FormatFabrikTest, UngueltigesMusterVerlaesstDieFabrik)
{
    // Differs from TEXT only in the missing "]". No value is checked, so the pattern must already
    // be compiled while the definition is built.
    const FormatDatenString kaputt{-1, 20, 1, 20, "[A-Z", "falsch", false};
    EXPECT_THROW(erzeuge(1, &kaputt), boost::xpressive::regex_error);
}

} // namespace
} // namespace tarvikrules_27_0
