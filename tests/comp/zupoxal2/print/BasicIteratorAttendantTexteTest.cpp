/*
 * Checks how keys for legal form and religion are turned into printable text. The legal form
 * depends on the key alone, whereas the religion also depends on the year, and for key "10" on a
 * free-text partner field that is read through the data-set service of the print state. Unknown
 * keys give a fixed text, not an error.
 */
#include "comp/zupoxal2/print/BasicIteratorAttendant.h"
#include "platform/print2/zupoprint2.h"
#include "tests/platform/print2/Print2TestSupport.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zupoprint2::BaseIntrusivePtr;
using zupoprint2::DataField;

// Sets id and raw value only. The id matters too, because it decides which partner field is
// consulted for a religion.
BaseIntrusivePtr<DataField> feld(const std::string& id, const std::string& wert)
{
    zupoprint2::FeldDaten d;
    d.id = id;
    d.wert = wert;
    return BaseIntrusivePtr<DataField>(new DataField(d));
}

class TexteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        state.registerService(
            zupoprint2::DATASET_SERVICE_ZUPODATA,
            BaseIntrusivePtr<zupoprint2::AbstractService>(new zupoprint2::DataSetServiceZUPODataImpl(&daten)));
    }
    // Declared before state, whose service holds a pointer to it.
    print2test::TestDaten daten;
    zupoprint2::FormatState state;
    zupo::print2::BasicIteratorAttendant attendant;
};

TEST_F(TexteTest, Rechtsformen)
{
    // The key is read as a number, so "035" equals "35", while an inner blank, letters or an empty
    // key are unknown. 4294967331 is 2^32 + 35 and would pass for 35 if it were cut to 32 bits.
    const std::pair<const char*, const char*> faelle[] = {
        {"21", "Offene Handelsgesellschaft"},
        {"35", "Gesellschaft mit beschränkter Haftung"},
        {"035", "Gesellschaft mit beschränkter Haftung"},
        {"11", "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
        {"99", "Sonstige ausländische Rechtsform"},
        {"40", "Schlüssel unbekannt"},
        {"17", "Schlüssel unbekannt"},
        {"3 5", "Schlüssel unbekannt"},
        {"", "Schlüssel unbekannt"},
        {"abc", "Schlüssel unbekannt"},
        {"4294967331", "Schlüssel unbekannt"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(attendant.mapRechtsform(feld("/A/0100101", wert)), text) << wert;
}

TEST_F(TexteTest, ReligionenNachJahr)
{
    struct Fall {
        const char* schluessel;
        int jahr;
        const char* text;
    };
    // Here the key is compared as text, so "7" is not "07". Keys are valid for certain years: "24"
    // is unknown in 2005, known from 2006, and spelled with a capital letter in 2012. "06" is
    // still known in 2011 but no longer in 2012.
    const Fall faelle[] = {
        {"07", 2012, "Französisch-reformiert"},
        {"07", 2011, "franz. reformiert"},
        {"06", 2011, "evangelisch-uniert"},
        {"06", 2012, "Schlüssel unbekannt"},
        {"24", 2005, "Schlüssel unbekannt"},
        {"24", 2006, "jüdische Gemeinde Hamburg"},
        {"24", 2012, "Jüdische Gemeinde Hamburg"},
        {"20", 1999, "Schlüssel unbekannt"},
        {"20", 2000, "evangelisch-reformierte Kirche Bückeburg"},
        {"29", 2013, "Nordrhein-Westfalen: Israelitisch (jüdisch)"},
        {"29", 2011, "Schlüssel unbekannt"},
        {"7", 2012, "Schlüssel unbekannt"},
        {"30", 2012, "Schlüssel unbekannt"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(attendant.mapReligion(&state, feld("/A/0100402", f.schluessel), f.jahr), f.text)
            << f.schluessel << " " << f.jahr;
}

TEST_F(TexteTest, FreieReligionAusDemPartnerfeld)
{
    // Absent partner field: the year decides the spelling.
    daten.meta["/ESt/Religion/0101041"] = print2test::Meta{};
    EXPECT_EQ(attendant.mapReligion(&state, feld("/ESt/Religion/0101021", "10"), 2011), "sonstige");
    EXPECT_EQ(attendant.mapReligion(&state, feld("/ESt/Religion/0101021", "10"), 2012), "Sonstige");

    // Once the partner has a value, that value is printed unchanged and the year no longer
    // matters.
    daten.add("/ESt/Religion/0101041", {1}, "Buddhistisch");
    daten.meta["/ESt/Religion/0100422"] = print2test::Meta{};
    daten.add("/ESt/Religion/0100422", {1}, "Bahai");
    EXPECT_EQ(attendant.mapReligion(&state, feld("/ESt/Religion/0101021", "10"), 2011), "Buddhistisch");
    // A different source field has a different partner: 0100402 reads 0100422, while 0101021 reads
    // 0101041.
    EXPECT_EQ(attendant.mapReligion(&state, feld("/ESt/Religion/0100402", "10"), 2012), "Bahai");
    // A field without free-text partner.
    EXPECT_EQ(attendant.mapReligion(&state, feld("/ESt/Religion/0101022", "10"), 2012), "Sonstige");

    zupo::test::testLogger().reset();
    // No data-set service is registered in this state. The result is then empty, not the text for
    // unknown keys, and exactly one line is logged at level 4.
    zupoprint2::FormatState ohneService;
    EXPECT_EQ(attendant.mapReligion(&ohneService, feld("/ESt/Religion/0101021", "01"), 2012), "");
    EXPECT_EQ(zupo::test::testLogger().texte(4).size(), 1u);
}

} // namespace
