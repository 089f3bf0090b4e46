/*
 * Covers date helpers that validate texts, locate parts in a format, complete partial dates and
 * split date ranges. The fixture pins the current day before each test and releases it afterwards,
 * because two-digit years are resolved against the current year. Later tests build on the earlier
 * ones: a range is cut into two texts, the years are worked out from the order of its ends, and
 * both texts then receive their year. Several helpers change the DatumsText they are given, which
 * the tests read back after the call.
 */
#include "rules/values/DatumsUtils.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

using namespace tarvikrules_27_0;
using boost::gregorian::date;

namespace {

// Fixes "today" to 15 June 2026 for every test of this file.
class DatumsUtilsTest : public ::testing::Test {
protected:
    // The override is set through a static call and so outlives the fixture object, which is why
    // TearDown has to take it back. GoogleTest runs TearDown even after a failed assertion.
    void SetUp() override { DatumsUtils::setzeHeuteFuerTest(date(2026, 6, 15)); }
    void TearDown() override { DatumsUtils::ruecksetzenHeute(); }
};

} // namespace

// The current year is the limit: 26 still becomes 2026, while 27 would lie in the future as 2027
// and so becomes 1927.
TEST_F(DatumsUtilsTest, VierstelligesJahrLiegtNieNachDemAktuellenJahr)
{
    EXPECT_EQ(DatumsUtils::aktuellesJahr(), 2026);
    EXPECT_EQ(DatumsUtils::vierstelligesJahr(99), 1999);
    EXPECT_EQ(DatumsUtils::vierstelligesJahr(26), 2026);
    EXPECT_EQ(DatumsUtils::vierstelligesJahr(27), 1927);
    EXPECT_EQ(DatumsUtils::vierstelligesJahr(0), 2000);
}

// Validity needs a text that fits the format in length and digits, and parts that are possible
// together. A missing day is accepted, as in "12.2012", but a day without a month is not.
TEST_F(DatumsUtilsTest, IstGueltigesDatum)
{
    struct Fall {
        const char* text;
        const char* format;
        bool gueltig;
    };
    // The century rows separate the leap year rules: 2000 has a 29 February, 1900 does not. In
    // "120230" the year comes first, so it means 30 February 2012 and is refused.
    const Fall faelle[] = {
        {"24.12.2012", "dd.MM.yyyy", true},
        {"29.02.2012", "dd.MM.yyyy", true},
        {"29.02.2011", "dd.MM.yyyy", false},
        {"29.02.2000", "dd.MM.yyyy", true},
        {"29.02.1900", "dd.MM.yyyy", false},
        {"31.04.2012", "dd.MM.yyyy", false},
        {"00.05.2012", "dd.MM.yyyy", false},
        {"01.13.2012", "dd.MM.yyyy", false},
        {"1.5.2012", "dd.MM.yyyy", false},   // length differs
        {"29.02.", "dd.MM.", false},         // no year: February has 28 days
        {"28.02.", "dd.MM.", true},
        {"120230", "yyMMdd", false},
        {"240229", "yyMMdd", true},          // 2024 leap year
        {"290224", "ddMMyy", true},
        {"991231", "yyMMdd", true},
        {"12.2012", "MM.yyyy", true},        // no day
        {"13.2012", "MM.yyyy", false},
        {"12.01", "dd.yy", false},           // a day without a month
        {"ab.12.2012", "dd.MM.yyyy", false}, // not a number
        {"-1.12.2012", "dd.MM.yyyy", false}, // a sign is no digit
        {"+1.12.2012", "dd.MM.yyyy", false},
        {"12345", "abcde", false},           // no part in the format
        {"", "", false},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(DatumsUtils::istGueltigesDatum(fall.text, fall.format), fall.gueltig)
            << fall.text << " / " << fall.format;
    }
}

// The same day is written in both orders, so the year has to be taken from where the format places
// it and not from a fixed position.
TEST_F(DatumsUtilsTest, ZweistelligesJahrSchaltjahr)
{
    // 12 becomes 2012, a leap year.
    EXPECT_TRUE(DatumsUtils::istGueltigesDatum("290212", "ddMMyy"));
    EXPECT_TRUE(DatumsUtils::istGueltigesDatum("120229", "yyMMdd"));
}

TEST_F(DatumsUtilsTest, MusterUndPositionen)
{
    EXPECT_EQ(DatumsUtils::trennerDesFormats("dd.MM.yyyy"), ".");
    EXPECT_EQ(DatumsUtils::trennerDesFormats("yyyyMMdd"), "");
    // The position counts from zero: "yy" begins after the four characters "ddMM".
    EXPECT_EQ(DatumsUtils::positionDesMusters("ddMMyy", "yy"), 4u);
    EXPECT_EQ(DatumsUtils::positionDesMusters("ddMM", "yyyy"), std::string::npos);
    // A single letter is refused as a pattern, unlike a pattern that is merely absent, which gives
    // npos.
    EXPECT_THROW(DatumsUtils::positionDesMusters("ddMM", "d"), std::runtime_error);
    EXPECT_EQ(DatumsUtils::zahlAnPosition("24.12.2012", 6, 4), 2012);
    // Four characters from position 3 would run past the five of "24.12", so the result is -1. An
    // npos from a failed search also leads to -1 and can be passed on without a check.
    EXPECT_EQ(DatumsUtils::zahlAnPosition("24.12", 3, 4), -1);
    EXPECT_EQ(DatumsUtils::zahlAnPosition("24.12", std::string::npos, 2), -1);
    EXPECT_EQ(DatumsUtils::nullenOptional("dd.MM.yyyy"), "d.M.yyyy");
    EXPECT_EQ(DatumsUtils::nullenPflicht("d.M.yyyy"), "dd.MM.yyyy");
    EXPECT_EQ(DatumsUtils::nullenPflicht("dd.M"), "dd.MM");
    EXPECT_TRUE(DatumsUtils::hatTagUndMonatOhneJahr("dd.MM."));
    EXPECT_FALSE(DatumsUtils::hatTagUndMonatOhneJahr("dd.MM.yyyy"));
}

// The year is written into the passed text, so it reads "29.02.2012" afterwards. The same day is a
// date with 2012 and none with 2011, and failure shows as not_a_date instead of an exception.
TEST_F(DatumsUtilsTest, ParseDatumErgaenztJahrUndGibtKeinDatumBeiFehlern)
{
    DatumsText ohneJahr("29.02.", "dd.MM.");
    EXPECT_EQ(DatumsUtils::parseDatum(ohneJahr, 2012), date(2012, 2, 29));
    EXPECT_EQ(ohneJahr.getWert(), "29.02.2012");

    DatumsText unmoeglich("29.02.", "dd.MM.");
    EXPECT_TRUE(DatumsUtils::parseDatum(unmoeglich, 2011).is_not_a_date());

    DatumsText falscherTrenner("24/12/2012", "dd.MM.yyyy");
    EXPECT_TRUE(DatumsUtils::parseDatum(falscherTrenner, 2012).is_not_a_date());

    EXPECT_TRUE(DatumsUtils::erzeugeDatum(31, 4, 2012).is_not_a_date());
    EXPECT_EQ(DatumsUtils::erzeugeDatum(30, 4, 2012), date(2012, 4, 30));
}

// Year and day are both added to a bare month. For February 2012 the end of the range is the 29th,
// the start the 1st.
TEST_F(DatumsUtilsTest, ParseMitBezugsjahrVervollstaendigtZurGrenze)
{
    DatumsText ende("02", "MM");
    EXPECT_EQ(DatumsUtils::parseMitBezugsjahr(ende, 2012, DatumBereichGrenze::Ende), date(2012, 2, 29));
    DatumsText anfang("02", "MM");
    EXPECT_EQ(DatumsUtils::parseMitBezugsjahr(anfang, 2012, DatumBereichGrenze::Anfang), date(2012, 2, 1));
}

// The day in the text does not matter; month and year decide, and the result is a string.
TEST_F(DatumsUtilsTest, LetzterTagDesMonats)
{
    EXPECT_EQ(DatumsUtils::letzterTagDesMonats(DatumsText("01.02.2012", "dd.MM.yyyy")), "29");
    EXPECT_EQ(DatumsUtils::letzterTagDesMonats(DatumsText("01.04.2013", "dd.MM.yyyy")), "30");
    // A text that is no date raises instead of inventing one.
    EXPECT_THROW(DatumsUtils::letzterTagDesMonats(DatumsText("xx", "dd.MM.yyyy")), std::runtime_error);
}

// Without a separator in the text both ends are the same. With an empty separator the text is cut
// in half, so eight characters give four and four.
TEST_F(DatumsUtilsTest, TeileBereichsText)
{
    using Paar = std::pair<std::string, std::string>;
    EXPECT_EQ(DatumsUtils::teileBereichsText("01.01.-31.03.", "-"), Paar("01.01.", "31.03."));
    EXPECT_EQ(DatumsUtils::teileBereichsText("01.01.", "-"), Paar("01.01.", "01.01."));
    EXPECT_EQ(DatumsUtils::teileBereichsText("01013103", ""), Paar("0101", "3103"));
}

TEST_F(DatumsUtilsTest, ErmittleJahreBeiJahreswechsel)
{
    using Paar = std::pair<int, int>;
    const std::pair<std::string, std::string> teile("24.12", "06.01");
    // 24 December to 6 January crosses a year. Mode 1 puts the start into 2012 and the end into
    // 2013, mode 2 puts the end into 2012 and the start into 2011, and mode 0 leaves both in 2012.
    EXPECT_EQ(DatumsUtils::ermittleJahre("dd.MM", teile, 1, 2012, false), Paar(2012, 2013));
    EXPECT_EQ(DatumsUtils::ermittleJahre("dd.MM", teile, 2, 2012, false), Paar(2011, 2012));
    EXPECT_EQ(DatumsUtils::ermittleJahre("dd.MM", teile, 0, 2012, false), Paar(2012, 2012));
    // No year change when the end follows the start, and none for texts that do not parse.
    const std::pair<std::string, std::string> vorwaerts("06.01", "24.12");
    EXPECT_EQ(DatumsUtils::ermittleJahre("dd.MM", vorwaerts, 1, 2012, false), Paar(2012, 2012));
    EXPECT_FALSE(DatumsUtils::istJahreswechsel("xx", "06.01", "dd.MM", false, 1));
}

TEST_F(DatumsUtilsTest, ZerlegeDatumBereichErgaenztJahre)
{
    // The old entry must be gone after the call: the result is replaced, not appended to. The
    // second call below reuses the filled vector for the same reason.
    std::vector<DatumsText> ergebnis{DatumsText("alt", "alt")};
    DatumsUtils::zerlegeDatumBereich("24.12.-06.01.", "-", "dd.MM.", false, 2012, 1, ergebnis);
    ASSERT_EQ(ergebnis.size(), 2u);
    EXPECT_EQ(ergebnis[0].getWert(), "24.12.2012");
    EXPECT_EQ(ergebnis[0].getFormat(), "dd.MM.yyyy");
    EXPECT_EQ(ergebnis[1].getWert(), "06.01.2013");

    // Aligning the trailing separator first: "24.12" with format "dd.MM." gets its dot back.
    DatumsUtils::zerlegeDatumBereich("24.12-06.01", "-", "dd.MM.", true, 2012, 0, ergebnis);
    // Still two entries, and with mode 0 both ends stay in 2012 although the end lies before the
    // start.
    ASSERT_EQ(ergebnis.size(), 2u);
    EXPECT_EQ(ergebnis[0].getWert(), "24.12.2012");
    EXPECT_EQ(ergebnis[1].getWert(), "06.01.2012");
}
