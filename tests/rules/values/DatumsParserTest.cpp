/*
 * Pins how a text and its format become a date and how a date becomes text again. The parser tests
 * go from splitting into numbers, over checking the parts, to building the date, and separate
 * texts that cannot be split from texts whose parts make no possible date. The DatumsText tests
 * cover the steps that complete a partial date, where value and format have to change together so
 * that they still match. The last test fixes the two range ends and their default months.
 */
#include "rules/values/DatumsParser.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

using namespace tarvikrules_27_0;
using boost::gregorian::date;

// The numbers come back in the order of the format, not as day, month, year: "yyyyMMdd" yields
// 2012 first. A rejected text gives an empty list, and one trailing character is enough for that.
TEST(DatumsParser, LeseZahlenVerlangtVolleUebereinstimmungUndDenTrenner)
{
    EXPECT_EQ(DatumsParser::leseZahlen("24.12.2012", "dd.MM.yyyy"), (std::vector<std::int16_t>{24, 12, 2012}));
    EXPECT_EQ(DatumsParser::leseZahlen("5.3.2012", "d.M.yyyy"), (std::vector<std::int16_t>{5, 3, 2012}));
    EXPECT_TRUE(DatumsParser::leseZahlen("5.3.2012", "dd.MM.yyyy").empty());
    EXPECT_TRUE(DatumsParser::leseZahlen("24/12/2012", "dd.MM.yyyy").empty());
    EXPECT_TRUE(DatumsParser::leseZahlen("24.12.2012x", "dd.MM.yyyy").empty());
    EXPECT_EQ(DatumsParser::leseZahlen("20121224", "yyyyMMdd"), (std::vector<std::int16_t>{2012, 12, 24}));
    // A format that does not compile as an expression reads nothing.
    EXPECT_TRUE(DatumsParser::leseZahlen("01.01[", "dd.MM[").empty());
    // The separator itself is never part of the expression.
    EXPECT_EQ(DatumsParser::leseZahlen("(1", "(d"), (std::vector<std::int16_t>{1}));
}

TEST(DatumsParser, ZerlegeFormatOrdnetNachPosition)
{
    EXPECT_EQ(DatumsParser::zerlegeFormat("yyyy"), (std::vector<char>{'y'}));
    EXPECT_EQ(DatumsParser::zerlegeFormat("yyyy-M-d"), (std::vector<char>{'y', 'M', 'd'}));
    EXPECT_EQ(DatumsParser::zerlegeFormat("MM/dd"), (std::vector<char>{'M', 'd'}));
    // A two-digit year does not count as a part here, so nothing is left in the list.
    EXPECT_TRUE(DatumsParser::zerlegeFormat("yy").empty());
}

// Parts the format lacks are filled with 1, so "12.2012" becomes the first of December and "2012"
// the first of January. Failures raise, with one message for each of the two stages.
TEST(DatumsParser, ParseStrengPrueftDieTeile)
{
    EXPECT_EQ(DatumsParser::parseStreng(DatumsText("5.3.2012", "d.M.yyyy")), date(2012, 3, 5));
    EXPECT_EQ(DatumsParser::parseStreng(DatumsText("12.2012", "MM.yyyy")), date(2012, 12, 1));
    EXPECT_EQ(DatumsParser::parseStreng(DatumsText("2012", "yyyy")), date(2012, 1, 1));

    // Raised when the text does not fit the format and no parts result.
    const char* keineTeile = "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.";
    // Raised when the parts were read but form no possible date.
    const char* ungueltig = "ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungültig.";
    struct Fall {
        const char* text;
        const char* format;
        const char* meldung;
    };
    // The first two rows fail while splitting, the others while checking the values. Year 1399
    // lies just below 1400, where the Boost calendar starts.
    const Fall faelle[] = {
        {"24/12/2012", "dd.MM.yyyy", keineTeile},
        {"5.3.2012", "dd.MM.yyyy", keineTeile},
        {"31.04.2012", "dd.MM.yyyy", ungueltig},
        {"00.05.2012", "dd.MM.yyyy", ungueltig},
        {"29.02.", "dd.MM.", ungueltig}, // no year: no leap year
        {"15.13.2012", "dd.MM.yyyy", ungueltig},
        {"01.01.1399", "dd.MM.yyyy", ungueltig},
    };
    for (const Fall& fall : faelle) {
        try {
            // The returned date is dropped, since reaching the next line already means that the
            // expected exception did not come.
            DatumsParser::parseStreng(DatumsText(fall.text, fall.format));
            ADD_FAILURE() << fall.text << " wurde gelesen";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), fall.meldung) << fall.text;
        }
    }
}

// Unlike parseStreng, a text that cannot be split gives not_a_date instead of raising. Parts that
// were read but are impossible, such as 31 April, still raise, so callers have to handle both
// outcomes. A missing year becomes 1970.
TEST(DatumsParser, ParseGibtKeinDatumStattEinesErfundenen)
{
    EXPECT_TRUE(DatumsParser::parse(DatumsText("24/12/2012", "dd.MM.yyyy")).is_not_a_date());
    EXPECT_TRUE(DatumsParser::parse(DatumsText("", "dd.MM.yyyy")).is_not_a_date());
    EXPECT_EQ(DatumsParser::parse(DatumsText("24.12.", "dd.MM.")), date(1970, 12, 24));
    EXPECT_THROW(DatumsParser::parse(DatumsText("31.04.2012", "dd.MM.yyyy")), std::out_of_range);
    EXPECT_FALSE(DatumsParser::hatDatumsteile(DatumsText("24/12/2012", "dd.MM.yyyy")));
    EXPECT_TRUE(DatumsParser::hatDatumsteile(DatumsText("24.12.2012", "dd.MM.yyyy")));
}

// 2000 is a leap year as a multiple of 400, 2100 is not. Months 0 and 13 must yield false rather
// than an error, and a day without a month is not valid.
TEST(DatumsParser, IstTagGueltigAuchBeiUnmoeglichemMonat)
{
    EXPECT_TRUE(DatumsParser::istTagGueltig(29, 2, 2000));
    EXPECT_FALSE(DatumsParser::istTagGueltig(29, 2, 2100));
    EXPECT_FALSE(DatumsParser::istTagGueltig(1, 0, 2012));
    EXPECT_FALSE(DatumsParser::istTagGueltig(1, 13, 2012));
    EXPECT_FALSE(DatumsParser::istGueltig({{'d', 5}}));
}

// Day and month are padded to two digits even for "d.M.yyyy". A format without date letters gives
// the bare numbers, each followed by that character. An empty format and a date without a value
// raise different exception types.
TEST(DatumsParser, Formatiere)
{
    EXPECT_EQ(DatumsParser::formatiere(date(2012, 3, 5), "d.M.yyyy"), "05.03.2012");
    EXPECT_EQ(DatumsParser::formatiere(date(2012, 3, 5), "dd.MM."), "05.03.");
    EXPECT_EQ(DatumsParser::formatiere(date(2012, 3, 5), "yyyy-MM-dd"), "2012-03-05");
    EXPECT_EQ(DatumsParser::formatiere(date(2012, 3, 5), "ddMMyyyy"), "05032012");
    EXPECT_EQ(DatumsParser::formatiere(date(2000, 1, 1), "yyyy"), "2000");
    EXPECT_EQ(DatumsParser::formatiere(date(2012, 3, 5), "x"), "5x3x2012x");
    EXPECT_THROW(DatumsParser::formatiere(date(2012, 3, 5), ""), std::out_of_range);
    EXPECT_THROW(DatumsParser::formatiere(date(boost::gregorian::not_a_date_time), "dd.MM.yyyy"),
                 std::runtime_error);
}

// Value and format grow together. An existing trailing dot is reused, so "24.12." does not end up
// with two dots, and a date that already has a year keeps it.
TEST(DatumsText, ErgaenzeJahr)
{
    DatumsText ohnePunkt("24.12", "dd.MM");
    ohnePunkt.ergaenzeJahr(2012);
    EXPECT_EQ(ohnePunkt.getWert(), "24.12.2012");
    EXPECT_EQ(ohnePunkt.getFormat(), "dd.MM.yyyy");

    DatumsText mitPunkt("24.12.", "dd.MM.");
    mitPunkt.ergaenzeJahr(2012);
    EXPECT_EQ(mitPunkt.getWert(), "24.12.2012");
    EXPECT_EQ(mitPunkt.getFormat(), "dd.MM.yyyy");

    DatumsText mitJahr("24.12.2011", "dd.MM.yyyy");
    mitJahr.ergaenzeJahr(2012);
    EXPECT_EQ(mitJahr.getWert(), "24.12.2011");
}

// The added parts use the separator of the format: "yyyy" has none and gives "31122012", while
// "MM.yyyy" gives "28.02.2013". The last day follows from month and year, hence 28 for February
// 2013.
TEST(DatumsText, ErgaenzeMonatUndTag)
{
    DatumsText ende("2012", "yyyy");
    ende.ergaenzeMonatUndTag(DatumBereichGrenze::Ende);
    EXPECT_EQ(ende.getWert(), "31122012");
    EXPECT_EQ(ende.getFormat(), "ddMMyyyy");

    DatumsText anfang("2012", "yyyy");
    anfang.ergaenzeMonatUndTag(DatumBereichGrenze::Anfang);
    EXPECT_EQ(anfang.getWert(), "01012012");

    DatumsText februar("02.2013", "MM.yyyy");
    februar.ergaenzeMonatUndTag(DatumBereichGrenze::Ende);
    EXPECT_EQ(februar.getWert(), "28.02.2013");
    EXPECT_EQ(februar.getFormat(), "dd.MM.yyyy");
}

// The trailing dot is added to whichever side lacks it, be it the format or the value.
TEST(DatumsText, AngleichenTrenner)
{
    DatumsText wertMitPunkt("24.12.", "dd.MM");
    wertMitPunkt.angleichenTrenner();
    EXPECT_EQ(wertMitPunkt.getFormat(), "dd.MM.");

    DatumsText formatMitPunkt("24.12", "dd.MM.");
    formatMitPunkt.angleichenTrenner();
    EXPECT_EQ(formatMitPunkt.getWert(), "24.12.");
}

TEST(DatumBereichGrenze, EndenUndStandardmonate)
{
    // true selects the start of a range with index 0 and January, false the end with index 1 and
    // December.
    EXPECT_EQ(getDatumBereichGrenze(true).getIndex(), 0);
    EXPECT_EQ(getDatumBereichGrenze(true).getStandardMonat(), "01");
    EXPECT_EQ(getDatumBereichGrenze(false).getIndex(), 1);
    EXPECT_EQ(getDatumBereichGrenze(false).getStandardMonat(), "12");
    EXPECT_EQ(getDatumBereichGrenze(false), DatumBereichGrenze::Ende);
    EXPECT_NE(DatumBereichGrenze::Anfang, DatumBereichGrenze::Ende);
}
