/*
 * Checks partly known dates, where a day, month or year written as zeros is unknown, and date
 * ranges. The date cases pair a text with its format, which decides where each part sits, with or
 * without separators. They go from validating which parts may be unknown, through reading and
 * replacing single parts, to completing a date to the start or end of its period. The range cases
 * cover validity, overlap and the refusal of missing dates.
 */
#include "rules/values/DatumBereich.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/TeilbekanntesDatum.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

using namespace tarvikrules_27_0;
using boost::gregorian::date;

TEST(TeilbekanntesDatum, PruefeArt)
{
    struct Fall {
        const char* text;
        int art;
        int fehler;
    };
    // Result 0 means accepted. Art 1 lets the day be unknown, art 2 day and month together, art 3
    // the whole date, while art 0 lets even 0.0.0000 pass. The same text can change its result
    // with the art: 00.00.2012 gives 53 under 1 and 0 under 2. An unknown part needs its full
    // width of zeros, so 0.05.2012 gives 60 where 00.05.2012 passes under art 1.
    const Fall faelle[] = {
        {"12.05.2012", 0, 0},  {"0.0.0000", 0, 0},
        {"00.05.2012", 1, 0},  {"0.05.2012", 1, 60},  {"00.00.2012", 1, 53}, {"00.0.2012", 1, 54},
        {"12.05.0000", 1, 55},
        {"00.00.2012", 2, 0},  {"12.00.2012", 2, 56}, {"00.0.2012", 2, 59},  {"12.0.2012", 2, 57},
        {"0.00.2012", 2, 61},  {"0.05.2012", 2, 60},  {"12.05.0000", 2, 55},
        {"00.00.0000", 3, 0},  {"12.05.0000", 3, 58}, {"00.05.0000", 3, 58}, {"12.00.0000", 3, 58},
        {"00.0.0000", 3, 62},  {"0.00.0000", 3, 61},  {"12.05.2012", 3, 0},  {"00.0.2012", 3, 59},
        {"12.0.2012", 3, 57},  {"12.00.2012", 3, 56}, {"0.05.2012", 3, 60},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(TeilbekanntesDatum::pruefeArt(DatumsText(fall.text, "dd.MM.yyyy"), fall.art), fall.fehler)
            << fall.text << " Art " << fall.art;
    }
}

TEST(TeilbekanntesDatum, UnbekannteArtBehaeltDieMeldung)
{
    try {
        TeilbekanntesDatum::pruefeArt(DatumsText("12.05.2012", "dd.MM.yyyy"), 4);
        // Reached only if nothing was thrown; without it a missing exception would let the case
        // pass.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unbekannte Art der Teilbekanntheit: '4");
    }
}

TEST(TeilbekanntesDatum, TeilTextMitUndOhneTrenner)
{
    EXPECT_EQ(TeilbekanntesDatum::teilText(DatumsText("24.12.2012", "dd.MM.yyyy"), DatumsTeil::MONAT), "12");
    // Without a separator the part is cut out where its letters stand in the format: yyyy covers
    // the first four characters, dd the last two.
    EXPECT_EQ(TeilbekanntesDatum::teilText(DatumsText("20121224", "yyyyMMdd"), DatumsTeil::JAHR), "2012");
    EXPECT_EQ(TeilbekanntesDatum::teilText(DatumsText("20121224", "yyyyMMdd"), DatumsTeil::TAG), "24");
    // A part the format does not contain reads as empty text, whereas positionDesTeils below
    // throws for it.
    EXPECT_EQ(TeilbekanntesDatum::teilText(DatumsText("24.12.", "dd.MM."), DatumsTeil::JAHR), "");
    EXPECT_TRUE(TeilbekanntesDatum::istJahrUnbekannt(DatumsText("00.00.0000", "dd.MM.yyyy")));
    // Positions count the pieces from 0, so the year is at 2.
    EXPECT_EQ(TeilbekanntesDatum::positionDesTeils("dd.MM.yyyy", '.', DatumsTeil::JAHR), 2u);
    try {
        TeilbekanntesDatum::positionDesTeils("dd.MM", '.', DatumsTeil::JAHR);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Illegales TeilbekanntesDatum dd.MM, .");
    }
}

TEST(TeilbekanntesDatum, WerteDieNichtZumFormatPassenWerdenAbgewiesen)
{
    // Too few pieces or characters for the format: an error, never a read outside the value.
    EXPECT_THROW(TeilbekanntesDatum::teilText(DatumsText("24.12", "dd.MM.yyyy"), DatumsTeil::JAHR),
                 std::runtime_error);
    EXPECT_THROW(TeilbekanntesDatum::teilText(DatumsText("2012", "yyyyMMdd"), DatumsTeil::TAG), std::runtime_error);
    DatumsText kurz("2012", "yyyyMMdd");
    EXPECT_THROW(TeilbekanntesDatum::setzeTeil(kurz, DatumsTeil::MONAT, "01"), std::runtime_error);
    DatumsText wenigeStuecke("24", "dd.MM.yyyy");
    EXPECT_THROW(TeilbekanntesDatum::setzeTeil(wenigeStuecke, DatumsTeil::JAHR, "2000"), std::runtime_error);
    // The refused call has left the value as it was: the piece count is checked before anything is
    // written back.
    EXPECT_EQ(wenigeStuecke.getWert(), "24");
}

TEST(TeilbekanntesDatum, UnbekannteTeileErsetzenUndZuruecksetzen)
{
    DatumsText datum("00.00.2012", "dd.MM.yyyy");
    std::vector<DatumsTeil> teile;
    // Does two jobs in one call: it lists the unknown parts and overwrites them in the date with
    // fillers, so that the text becomes a real calendar date.
    TeilbekanntesDatum::ermittleUnbekannteTeile(datum, teile);
    EXPECT_EQ(datum.getWert(), "01.01.2012");
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0], DatumsTeil::TAG);
    EXPECT_EQ(teile[1], DatumsTeil::MONAT);

    // The list carries over to another format. A date can be filled, converted as a real date and
    // then given its zeros back, here 2012/01/01 to 2012/00/00.
    DatumsText umgewandelt("2012/01/01", "yyyy/MM/dd");
    EXPECT_EQ(TeilbekanntesDatum::setzeTeileUnbekannt(umgewandelt, teile), 2);
    EXPECT_EQ(umgewandelt.getWert(), "2012/00/00");

    DatumsText ohneTrenner("00000000", "ddMMyyyy");
    // The list still holds two entries from the first date; they must go so that the size below
    // counts this date alone.
    teile.clear();
    TeilbekanntesDatum::ermittleUnbekannteTeile(ohneTrenner, teile);
    // The filler for the year is 2000, for day and month 01.
    EXPECT_EQ(ohneTrenner.getWert(), "01012000");
    EXPECT_EQ(teile.size(), 3u);

    DatumsText bekannt("24.12.2012", "dd.MM.yyyy");
    // The result tells whether the text changed: false for a part that is already known, and below
    // also for writing the value that is there already.
    EXPECT_FALSE(TeilbekanntesDatum::setzeTeilWennUnbekannt(bekannt, DatumsTeil::TAG, "01"));
    EXPECT_FALSE(TeilbekanntesDatum::setzeTeil(bekannt, DatumsTeil::TAG, "24"));
}

TEST(TeilbekanntesDatum, Vervollstaendige)
{
    struct Fall {
        const char* text;
        bool anfang;
        const char* ergebnis;
    };
    // The month has to be settled before the day, because the last day depends on it: 00.00.2012
    // becomes month 12 and then day 31, and February 2012 ends on 29 as a leap year. Known parts
    // stay, so 15.00.2012 keeps its 15.
    const Fall faelle[] = {
        {"00.00.2012", false, "31.12.2012"},
        {"00.00.2012", true, "01.01.2012"},
        {"00.02.2012", false, "29.02.2012"},
        {"00.04.2013", false, "30.04.2013"},
        {"15.00.2012", false, "15.12.2012"},
        {"24.12.2012", false, "24.12.2012"},
    };
    for (const Fall& fall : faelle) {
        DatumsText datum(fall.text, "dd.MM.yyyy");
        TeilbekanntesDatum::vervollstaendige(datum, getDatumBereichGrenze(fall.anfang));
        EXPECT_EQ(datum.getWert(), fall.ergebnis) << fall.text;
    }
    // With the year still unknown the end has no last day: the calendar's range error.
    DatumsText ohneJahr("00.00.0000", "dd.MM.yyyy");
    // Boost accepts years from 1400 to 9999 and reports others with an exception derived from
    // std::out_of_range.
    EXPECT_THROW(TeilbekanntesDatum::vervollstaendige(ohneJahr, DatumBereichGrenze::Ende), std::out_of_range);
}

TEST(DatumBereich, UeberschneidungUndGueltigkeit)
{
    // Declared first because the ValidationLogger keeps a pointer to it, so it must live longer.
    LoggerImpl stumm;
    const ValidationLogger logger(&stumm);
    const DatumBereich erstesQuartal(date(2012, 1, 1), date(2012, 3, 31), logger);
    const DatumBereich zweitesQuartal(date(2012, 4, 1), date(2012, 6, 30), logger);
    // Both ends belong to a range: this one shares just 31 March with the first quarter and so
    // overlaps it, while the second quarter starts a day later and does not.
    const DatumBereich beruehrt(date(2012, 3, 31), date(2012, 4, 15), logger);
    const DatumBereich verkehrt(date(2012, 3, 1), date(2012, 2, 1), logger);

    EXPECT_TRUE(erstesQuartal.istGueltig());
    EXPECT_FALSE(verkehrt.istGueltig());
    EXPECT_FALSE(erstesQuartal.ueberschneidet(zweitesQuartal));
    EXPECT_TRUE(erstesQuartal.ueberschneidet(beruehrt));
    EXPECT_TRUE(beruehrt.ueberschneidet(erstesQuartal));
    // An inverted range overlaps nothing in either direction, although both of its dates lie
    // inside the quarter.
    EXPECT_FALSE(verkehrt.ueberschneidet(erstesQuartal));
    EXPECT_FALSE(erstesQuartal.ueberschneidet(verkehrt));
    // An empty list gives false; in the list below one hit is enough, as only the second range
    // overlaps.
    EXPECT_FALSE(erstesQuartal.ueberschneidetEinen({}));
    EXPECT_TRUE(erstesQuartal.ueberschneidetEinen({zweitesQuartal, beruehrt}));

    const DatumBereich kopie(erstesQuartal);
    EXPECT_TRUE(kopie.ueberschneidet(beruehrt));
}

TEST(DatumBereich, KeinDatumWirdAbgewiesen)
{
    LoggerImpl stumm;
    const ValidationLogger logger(&stumm);
    // Inverted bounds can be constructed and are reported by istGueltig, but a missing date at
    // either bound is refused by the constructor.
    const date keinDatum(boost::gregorian::not_a_date_time);
    try {
        DatumBereich(keinDatum, date(2012, 1, 1), logger);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
    }
    EXPECT_THROW(DatumBereich(date(2012, 1, 1), keinDatum, logger), std::runtime_error);
}
