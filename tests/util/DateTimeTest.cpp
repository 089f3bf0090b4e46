/*
 * Checks dates and times of day: reading the clock, filling text patterns, reading texts and
 * calculating. Tests of the current moment run in a fixture that installs a fixed clock and puts
 * the former one back; the others build their values from numbers or texts. A ZupoDate joins a
 * SimpleDate with a SimpleTime, and the helper fields prints it down to the millisecond, so one
 * comparison covers both halves. Values outside the calendar are kept and printed as given; they
 * are brought into range only when days are counted or moved.
 */
#include "util/DateTime.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>

#include <stdexcept>
#include <string>

using namespace zupo::util;

namespace {

// Fixes "now" at 5 March 2012, 07:05:09.123 and counts the clock readings.
class DateTimeTest : public ::testing::Test {
protected:
    // Static because fixedClock is called without a fixture object; SetUp therefore has to reset
    // it for each test.
    static inline int readings = 0;
    static ClockReading fixedClock() {
        ++readings;
        return {2012, 3, 5, 7, 5, 9, 123};
    }
    void SetUp() override {
        readings = 0;
        // The replaced source is kept for TearDown, so that later tests in the same process do not
        // run on the fixed clock.
        previous_ = setClockSource(fixedClock);
    }
    void TearDown() override { setClockSource(previous_); }

private:
    ClockSource previous_ = nullptr;
};

std::string fields(const ZupoDate& d) {
    return d.getDateText() + " " + d.getTimeText() + "." + d.getMillisecondText();
}

TEST_F(DateTimeTest, NowComesFromOneClockReading) {
    const ZupoDate now;
    // Two readings around midnight could join the old day with the new time. The count is checked
    // here, before the temporaries below take their own readings.
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(fields(now), "05.03.2012 07:05:09.123");
    EXPECT_EQ(SimpleDate().getDateText(), "05.03.2012");
    EXPECT_EQ(SimpleTime().getMillisecond(), 123);
}

TEST_F(DateTimeTest, FillsPatterns) {
    const ZupoDate now;
    struct Case { std::string pattern, text; };
    // Some codes differ from strftime: %X gives the milliseconds, %e the month without a leading
    // zero, and %D and %F put the day first. A percent sign without a known code stays in the
    // text, so in "%%H" the first one is kept and %H becomes 07.
    const Case cases[] = {
        {"%d.%m.%Y", "05.03.2012"}, {"%H:%M:%S", "07:05:09"}, {"%X", "123"},
        {"%e", "3"}, {"%D", "05.03.12"}, {"%F", "05.03.2012"}, {"%C", "20"}, {"%y", "12"},
        {"%c", "07:05:09 05.03.2012"}, {"%R", "07:05"}, {"%T", "07:05:09"}, {"%I %p", "07 am"},
        {"%r", "07:05:09 am"}, {"Erstellt am %d.%m.%Y um %H:%M", "Erstellt am 05.03.2012 um 07:05"},
        {"no codes", "no codes"}, {"%%H", "%07"}, {"%Q %", "%Q %"}, {"%h%D%Y", "%h05.03.122012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(now.format(c.pattern), c.text);
    }
    EXPECT_EQ(now.toString(), "07:05:09 05.03.2012");
}

TEST(DateTimeTextTest, TwelveHourDial) {
    struct Case { std::int32_t hour; std::string hour12, amPm; };
    // Hours 0 and 12 both show 12 and differ only in am and pm; from 13 on, 12 is taken off, so 23
    // shows 11.
    const Case cases[] = {
        {0, "12", "am"}, {1, "01", "am"}, {11, "11", "am"}, {12, "12", "pm"}, {13, "01", "pm"}, {23, "11", "pm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        const SimpleTime time(c.hour, 4, 5, 0);
        EXPECT_EQ(time.format("%I"), c.hour12);
        EXPECT_EQ(time.format("%p"), c.amPm);
    }
    EXPECT_EQ(SimpleTime(15, 4, 5, 0).format("%r"), "03:04:05 pm");
    EXPECT_EQ(SimpleTime(15, 4, 5, 0).getTime12Text(), "03:04:05 pm");
}

// The widths are minimums, and the sign does not count towards them: year -5 gives -0005, and year
// 12345 keeps its five digits.
TEST(DateTimeTextTest, OutOfRangeValuesArePrintedAsTheyAre) {
    EXPECT_EQ(SimpleDate(5, 13, 40).getDateText(), "40.13.0005");
    EXPECT_EQ(SimpleDate(-5, 3, 1).getYearText(), "-0005");
    EXPECT_EQ(SimpleTime(-5, 61, 7, 9).getTimeText(), "-05:61:07");
    EXPECT_EQ(SimpleTime(1, 2, 3, 4).getMillisecondText(), "004");
    EXPECT_EQ(SimpleDate(12345, 1, 2).format("%Y"), "12345");
}

TEST(DateTimeParseTest, ParseDateTimeNeedsAllSixFieldsInRange) {
    struct Case { std::string text; bool ok; std::string result; };
    const std::string untouched = "01.02.2003 04:05:06.007";
    // The refused rows include values just outside a range: month 13, day 0, hour 24, minute 60,
    // second 60, year 0, and 29 February in 2011, which is no leap year.
    const Case cases[] = {
        {"20121231235959", true, "31.12.2012 23:59:59.000"},
        {"20120229000000", true, "29.02.2012 00:00:00.000"},
        {"2012123123595999", true, "31.12.2012 23:59:59.000"},  // the scan reads fixed widths
        {"2012", false, untouched},
        {"", false, untouched},
        {"   ", false, untouched},
        {"abc", false, untouched},
        {"201212312359", false, untouched},
        {"20121301000000", false, untouched},
        {"20110229000000", false, untouched},
        {"20121200000000", false, untouched},
        {"20121231240000", false, untouched},
        {"20121231236000", false, untouched},
        {"20121231235960", false, untouched},
        {"00001231235959", false, untouched},
        {"2012-1-31235959", false, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // The start value differs from every successful result, so a field written before a
        // refusal would show. Success also replaces the 7 milliseconds with 0.
        ZupoDate date(SimpleDate(2003, 2, 1), SimpleTime(4, 5, 6, 7));
        EXPECT_EQ(parseDateTime(c.text, date), c.ok);
        EXPECT_EQ(fields(date), c.result);
    }
}

TEST(DateTimeParseTest, ReadsDateAndTimeTexts) {
    struct Case { std::string text, result; };
    // A date without a time means midnight, and fields may have a single digit.
    const Case cases[] = {
        {"05.03.2012", "05.03.2012 00:00:00.000"},
        {"05.03.2012 ", "05.03.2012 00:00:00.000"},
        {"05.03.2012 07:05:09", "05.03.2012 07:05:09.000"},
        {"5.3.2012 7:5:9", "05.03.2012 07:05:09.000"},
        {"5.3.2012 101:2:3", "05.03.2012 01:02:03.000"},  // the hour is the last two characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fields(ZupoDate(c.text)), c.result);
    }
    // A time needs hour, minute and second once it is given, and a fourth part in the date is
    // refused too.
    for (const std::string bad : {"", "05.03", "05.03.2012 07:05", "a.b.c", "05.03.2012 07:05:x", "1.2.3.4"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ZupoDate{bad}, boost::bad_lexical_cast);
    }
}

TEST(DateTimeParseTest, FailedTextReadingLeavesTheValue) {
    SimpleDate date(2012, 3, 5);
    // Day and month are readable here and only the year fails, so nothing may be stored until the
    // whole text has been read.
    EXPECT_THROW(date.setFromText("01.02.xx"), boost::bad_lexical_cast);
    EXPECT_EQ(date.getDateText(), "05.03.2012");
    SimpleTime time(7, 5, 9, 123);
    EXPECT_THROW(time.setFromText("01:xx:03"), boost::bad_lexical_cast);
    EXPECT_EQ(time.getTimeText(), "07:05:09");
    // A successful reading also clears the 123 milliseconds, which the text does not mention.
    time.setFromText("23:58:57");
    EXPECT_EQ(time.getTimeText() + "." + time.getMillisecondText(), "23:58:57.000");
}

TEST(DateTimeArithmeticTest, MovesByWholeDays) {
    struct Case { SimpleDate from; std::int32_t days; std::string to; };
    // The rows cover the leap rule (1900 has no 29 February, 2000 has one) and a full cycle of 400
    // years, which is 146097 days. 5 March 2012 has day number 734567, so going back that far
    // reaches day 0, 31.12.0000. Moving by 0 days still normalises: 40 January becomes 9 February.
    const Case cases[] = {
        {{2012, 2, 28}, 1, "29.02.2012"},  {{2012, 2, 29}, 1, "01.03.2012"},
        {{2011, 12, 31}, 1, "01.01.2012"}, {{2011, 3, 1}, -1, "28.02.2011"},
        {{2012, 1, 31}, 1, "01.02.2012"},  {{1900, 2, 28}, 1, "01.03.1900"},
        {{2000, 2, 28}, 1, "29.02.2000"},  {{2012, 3, 5}, 146097, "05.03.2412"},
        {{2012, 3, 5}, -734567, "31.12.0000"}, {{2012, 1, 40}, 0, "09.02.2012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.getDateText() + " + " + std::to_string(c.days));
        EXPECT_EQ((c.from + c.days).getDateText(), c.to);
        // Subtracting the negated count must give the same day as adding it.
        EXPECT_EQ((c.from - (-c.days)).getDateText(), c.to);
        SimpleDate moved = c.from;
        moved.subtractDays(-c.days);
        EXPECT_EQ(moved.getDateText(), c.to);
    }
    const ZupoDate zupo(SimpleDate(2012, 12, 31), SimpleTime(23, 0, 0, 5));
    EXPECT_EQ(fields(zupo + 1), "01.01.2013 23:00:00.005");
    // 2012 has 366 days, so this is exactly one year back; the time of day is carried along
    // unchanged.
    EXPECT_EQ(fields(zupo - 366), "31.12.2011 23:00:00.005");
}

TEST(DateTimeArithmeticTest, DayNumbersCountEveryCalendarDayOnce) {
    EXPECT_EQ(SimpleDate(1, 1, 1).getDayNumber(), 1);
    EXPECT_EQ(SimpleDate(2012, 1, 1).getDayNumber(), 734503);
    // This is the day number times the milliseconds of a day, 734503 * 86400000, so 1 January of
    // year 1 already counts as one full day.
    EXPECT_EQ(ZupoDate(SimpleDate(2012, 1, 1), SimpleTime(0, 0, 0, 0)).getTotalMilliseconds(), 63461059200000);
    // Walking day by day through a leap century boundary visits each date exactly once.
    SimpleDate date(1899, 12, 31);
    for (int i = 0; i < 3 * 366; ++i) {
        SimpleDate next = date + 1;
        // ASSERT ends the walk at the first wrong step, since each later date builds on this one.
        ASSERT_EQ(next.getDayNumber(), date.getDayNumber() + 1) << date.getDateText();
        const bool newMonth = next.getMonth() != date.getMonth();
        // Within a month the day grows by one and a new month begins with 1, so no date can be
        // skipped or repeated.
        ASSERT_EQ(next.getDay(), newMonth ? 1 : date.getDay() + 1) << date.getDateText();
        date = next;
    }
    date = SimpleDate(1999, 12, 31);
    // 2000 is a leap year and 2001 is not, so the two years together have 731 days.
    date.addDays(366 + 365);
    EXPECT_EQ(date.getDateText(), "31.12.2001");
}

TEST(DateTimeArithmeticTest, AddsAndSubtractsTimesOfDay) {
    SimpleTime late(23, 0, 0, 0);
    // add returns the days carried over: 23 + 2 hours make 25, which is one day and 01:00.
    EXPECT_EQ(late.add(SimpleTime(2, 0, 0, 0)), 1);
    EXPECT_EQ(late.getTimeText(), "01:00:00");
    SimpleTime early(1, 0, 0, 0);
    // Going below midnight borrows no day: 1 - 2 hours returns 0.
    EXPECT_EQ(early.subtract(2, 0, 0, 0), 0);
    EXPECT_EQ(early.getTimeText(), "01:00:00");  // the size of the difference
    SimpleTime evening(23, 0, 0, 0);
    EXPECT_EQ(evening.subtract(SimpleTime(2, 0, 0, 0)), 0);
    EXPECT_EQ(evening.getTimeText(), "21:00:00");
    const SimpleTime base(10, 30, 0, 500);
    // 500 + 600 milliseconds carry one second, so the seconds become 31 and 100 milliseconds
    // remain.
    EXPECT_EQ((base + SimpleTime(0, 45, 30, 600)).format("%T.%X"), "11:15:31.100");
    EXPECT_EQ((base - SimpleTime(0, 45, 0, 0)).format("%T.%X"), "09:45:00.500");
    EXPECT_EQ(base.getTimeText(), "10:30:00");  // the operator forms leave it unchanged
}

TEST(DateTimeArithmeticTest, ComparisonsUseTheCountedValue) {
    EXPECT_EQ(SimpleTime(24, 0, 0, 0), SimpleTime(0, 0, 0, 0));  // an hour out of range counts 0
    EXPECT_LT(SimpleTime(7, 5, 9, 0), SimpleTime(7, 5, 9, 1));
    EXPECT_GT(SimpleDate(2012, 3, 1), SimpleDate(2012, 2, 29));
    // Equality compares day numbers, not fields: 30 February 2012 counts as the day after the
    // 29th, which is 1 March.
    EXPECT_EQ(SimpleDate(2012, 2, 30), SimpleDate(2012, 3, 1));
    // The two moments are one millisecond apart across midnight, so the date has to outweigh the
    // larger time of day.
    const ZupoDate a(SimpleDate(2012, 3, 5), SimpleTime(0, 0, 0, 0));
    const ZupoDate b(SimpleDate(2012, 3, 4), SimpleTime(23, 59, 59, 999));
    EXPECT_TRUE(b < a && b <= a && a > b && a >= b && a != b);
}

TEST(DateTimeArithmeticTest, DifferenceOfTwoDates) {
    const ZupoDate later(SimpleDate(2012, 3, 5), SimpleTime(7, 5, 9, 123));
    const ZupoDate earlier(SimpleDate(2012, 2, 28), SimpleTime(8, 0, 0, 0));
    // Both directions give the same amounts; only notEarlier tells which date came first.
    for (bool forward : {true, false}) {
        const ZupoDateDifference d = forward ? later.difference(earlier) : earlier.difference(later);
        EXPECT_EQ(d.notEarlier, forward);
        // Five full days lead from 28.02. 08:00 to 04.03. 08:00, and the remainder is
        // 23:05:09.123.
        EXPECT_EQ(d.days, 5);  // 28.02. 08:00 to 05.03. 07:05 in a leap year
        EXPECT_EQ(d.hours, 23);
        EXPECT_EQ(d.minutes, 5);
        EXPECT_EQ(d.seconds, 9);
        EXPECT_EQ(d.milliseconds, 123);
    }
    EXPECT_TRUE(later.difference(later).notEarlier);
    // Nine million years are about 3.3 billion days, more than a 32-bit day count can hold,
    // although their milliseconds still fit in 64 bits.
    const ZupoDate far(SimpleDate(9000000, 1, 1), SimpleTime(0, 0, 0, 0));
    EXPECT_THROW(far.difference(later), boost::numeric::positive_overflow);
}

TEST(DateTimeArithmeticTest, ExtremeYearsRaiseInsteadOfOverflowing) {
    const ZupoDate extreme(SimpleDate(2147483647, 12, 31), SimpleTime(0, 0, 0, 0));
    EXPECT_THROW(extreme.getTotalMilliseconds(), std::overflow_error);
    // The comparison must not go through getTotalMilliseconds, which throws for this date.
    EXPECT_LT(ZupoDate(SimpleDate(2012, 1, 1), SimpleTime(0, 0, 0, 0)), extreme);  // still comparable
    SimpleDate last(2147483647, 12, 31);
    // The next day would fall in year 2147483648, one more than a 32-bit year can hold; the date
    // must stay as it was.
    EXPECT_THROW(last.addDays(1), std::overflow_error);
    EXPECT_EQ(last.getDateText(), "31.12.2147483647");
}

}  // namespace
