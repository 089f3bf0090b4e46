/*
 * Stores times and dates as plain fields and does its arithmetic on two linear scales, the
 * millisecond of the day and the Gregorian day number. Adding, subtracting and comparing convert
 * the fields to a number, work on that and, where a new value is needed, convert back; ZupoDate
 * joins both scales into one millisecond count. The current time comes through readClock, which
 * uses the replaceable clockSource shared by the whole process. Setters and constructors do not
 * check ranges; parseDateTime does, before it touches its target.
 */
#include "util/DateTime.h"

#include "util/StringUtils.h"

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace zupo::util {

namespace {

constexpr std::int64_t MS_PER_DAY = 86400000;
constexpr std::int32_t DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Seconds and milliseconds are both derived from one reading, so they belong to the same instant.
// The tm fields need shifting because tm_year counts from 1900 and tm_mon from 0.
ClockReading systemClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<std::int32_t>(milliseconds % 1000)};
}

// While this is nullptr, readClock falls back to systemClock.
ClockSource clockSource = nullptr;

// By the Gregorian rule 2000 and 2012 are leap years and 1900 is not. Year 0 and negative years
// count as common years.
bool isLeapYear(std::int64_t year)
{
    return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month must be 1 to 12, since it indexes the table directly; callers have to ensure that
// first.
std::int32_t daysInMonth(std::int64_t year, std::int32_t month)
{
    return month == 2 && isLeapYear(year) ? 29 : DAYS_IN_MONTH[month - 1];
}

// Adds the day, the full months before it and the days of all earlier years with their leap days.
// For 5 March 2012 that is 5 + 31 + 29 = 65, plus 365 * 2011 + 502 - 20 + 5 = 734502, together
// 734567. The day itself is not limited, so 31 February counts on into March.
std::int64_t dayNumberOf(std::int64_t year, std::int32_t month, std::int32_t day)
{
    std::int64_t days = day;
    // Clamped to 0 to 12 so that a month out of range cannot lead daysInMonth outside its table.
    const std::int32_t monthsBefore = month < 1 ? 0 : (month > 13 ? 12 : month - 1);
    for (std::int32_t m = 1; m <= monthsBefore; ++m)
        days += daysInMonth(year, m);
    const std::int64_t previous = year - 1;
    return days + 365 * previous + previous / 4 - previous / 100 + previous / 400;
}

// Decimal text of the value, left-filled with '0' to width behind a possible '-'.
std::string numberText(std::int64_t value, std::size_t width)
{
    return padNumber(boost::lexical_cast<std::string>(value), width);
}

std::int32_t readPart(const std::string& part)
{
    return boost::lexical_cast<std::int32_t>(part);
}

} // namespace

ClockSource setClockSource(ClockSource source)
{
    const ClockSource previous = clockSource;
    clockSource = source;
    return previous;
}

ClockReading readClock()
{
    return clockSource != nullptr ? clockSource() : systemClock();
}

// ---------------------------------------------------------------- SimpleTime

SimpleTime::SimpleTime() : SimpleTime(0, 0, 0, 0)
{
    setNow();
}

SimpleTime::SimpleTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond)
    : millisecond_(millisecond), second_(second), minute_(minute), hour_(hour)
{
}

void SimpleTime::setTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond)
{
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    millisecond_ = millisecond;
}

void SimpleTime::setNow()
{
    const ClockReading now = readClock();
    setTime(now.hour, now.minute, now.second, now.millisecond);
}

// Takes the parts from the right: "7:05:09" yields "09", then "05", then "7". Ranges are not
// checked, so "25:61:00" is stored as it stands.
void SimpleTime::setFromText(const std::string& text)
{
    std::string rest = text;
    const std::string second = cutAtLast(rest, ':');
    const std::string minute = cutAtLast(rest, ':');
    const std::string hour = takeRight(rest, 2);
    // The readPart calls are arguments and finish before setTime assigns a field, which is why a
    // failing part leaves the old time intact.
    setTime(readPart(hour), readPart(minute), readPart(second), 0);
}

std::string SimpleTime::getHourText() const
{
    return numberText(hour_, 2);
}

std::string SimpleTime::getHour12Text() const
{
    // Midnight shows as 12 and 13 as 1, while 12 stays 12.
    return numberText(hour_ == 0 ? 12 : (hour_ > 12 ? hour_ - 12 : hour_), 2);
}

std::string SimpleTime::getMinuteText() const
{
    return numberText(minute_, 2);
}
std::string SimpleTime::getSecondText() const
{
    return numberText(second_, 2);
}
std::string SimpleTime::getMillisecondText() const
{
    return numberText(millisecond_, 3);
}
std::string SimpleTime::getAmPmText() const
{
    return hour_ >= 0 && hour_ < 12 ? "am" : "pm";
}

std::string SimpleTime::getHourMinuteText() const
{
    return getHourText() + TIME_SEPARATOR + getMinuteText();
}

std::string SimpleTime::getTimeText() const
{
    return getHourMinuteText() + TIME_SEPARATOR + getSecondText();
}

std::string SimpleTime::getTime12Text() const
{
    return getHour12Text() + TIME_SEPARATOR + getMinuteText() + TIME_SEPARATOR + getSecondText() + " " + getAmPmText();
}

// Each replacement works on the result of the one before. The codes differ in part from
// strftime's: %X gives the milliseconds here. There is no escape for a percent sign.
std::string SimpleTime::format(const std::string& pattern) const
{
    std::string text = pattern;
    text = replaceAll(text, "%H", getHourText());
    text = replaceAll(text, "%I", getHour12Text());
    text = replaceAll(text, "%M", getMinuteText());
    text = replaceAll(text, "%p", getAmPmText());
    text = replaceAll(text, "%r", getTime12Text());
    text = replaceAll(text, "%R", getHourMinuteText());
    text = replaceAll(text, "%S", getSecondText());
    text = replaceAll(text, "%T", getTimeText());
    return replaceAll(text, "%X", getMillisecondText());
}

// The comparisons and the arithmetic rest on this number. 07:05:09 gives 1000 * (9 + 300 + 25200)
// = 25509000. The millisecond is added without a range check, so an unusual value can carry the
// result beyond one day.
std::int64_t SimpleTime::getMillisecondsOfDay() const
{
    const std::int64_t s = second_ >= 0 && second_ <= 59 ? second_ : 0;
    const std::int64_t m = minute_ >= 0 && minute_ <= 59 ? minute_ : 0;
    const std::int64_t h = hour_ >= 0 && hour_ <= 23 ? hour_ : 0;
    return millisecond_ + 1000 * (s + 60 * m + 3600 * h);
}

void SimpleTime::setFromMillisecondsOfDay(std::int64_t t)
{
    if (t < 0 || t >= MS_PER_DAY) {
        setTime(0, 0, 0, 0);
        return;
    }
    // Each remainder strips the larger units: 25509000 gives hour 7 with 309000 left, then minute
    // 5 with 9000 left, then second 9.
    setTime(static_cast<std::int32_t>(t / 3600000), static_cast<std::int32_t>(t % 3600000 / 60000),
            static_cast<std::int32_t>(t % 60000 / 1000), static_cast<std::int32_t>(t % 1000));
}

// 23:00 plus 02:30 makes 91800000 ms; the value becomes 01:30 and 1 day is returned.
std::int32_t SimpleTime::add(const SimpleTime& other)
{
    const std::int64_t total = getMillisecondsOfDay() + other.getMillisecondsOfDay();
    setFromMillisecondsOfDay(total % MS_PER_DAY);
    return static_cast<std::int32_t>(total / MS_PER_DAY);
}

std::int32_t SimpleTime::add(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond)
{
    return add(SimpleTime(hour, minute, second, millisecond));
}

// 01:00 minus 03:00 leaves 02:00 and returns 0. The sign appears only in the returned days, so a
// difference of less than a day does not tell which time was later.
std::int32_t SimpleTime::subtract(const SimpleTime& other)
{
    const std::int64_t difference = getMillisecondsOfDay() - other.getMillisecondsOfDay();
    const std::int64_t size = difference < 0 ? -difference : difference;
    setFromMillisecondsOfDay(size % MS_PER_DAY);
    const auto days = static_cast<std::int32_t>(size / MS_PER_DAY);
    return difference < 0 ? -days : days;
}

std::int32_t SimpleTime::subtract(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond)
{
    return subtract(SimpleTime(hour, minute, second, millisecond));
}

// The days carried by add are dropped, so the sum wraps around at midnight.
SimpleTime SimpleTime::operator+(const SimpleTime& other) const
{
    SimpleTime result(*this);
    result.add(other);
    return result;
}

SimpleTime SimpleTime::operator-(const SimpleTime& other) const
{
    SimpleTime result(*this);
    result.subtract(other);
    return result;
}

// ---------------------------------------------------------------- SimpleDate

SimpleDate::SimpleDate() : SimpleDate(1, 1, 1)
{
    setToday();
}

SimpleDate::SimpleDate(std::int32_t year, std::int32_t month, std::int32_t day) : year_(year), month_(month), day_(day)
{
}

void SimpleDate::setDate(std::int32_t year, std::int32_t month, std::int32_t day)
{
    year_ = year;
    month_ = month;
    day_ = day;
}

void SimpleDate::setToday()
{
    const ClockReading now = readClock();
    setDate(now.year, now.month, now.day);
}

// "5.3.2012" is split from the left into "5", "3" and the rest "2012". The year is taken
// literally: "5.3.12" means the year 12.
void SimpleDate::setFromText(const std::string& text)
{
    std::string rest = text;
    const std::string day = cutAtFirst(rest, '.');
    const std::string month = cutAtFirst(rest, '.');
    setDate(readPart(rest), readPart(month), readPart(day));
}

std::string SimpleDate::getYearText() const
{
    return numberText(year_, 4);
}
std::string SimpleDate::getYear2Text() const
{
    return numberText(year_ % 100, 2);
}
// This is the year divided by 100, so 2012 gives "20" and not the 21st century.
std::string SimpleDate::getCenturyText() const
{
    return numberText(year_ / 100, 2);
}
std::string SimpleDate::getMonthText() const
{
    return numberText(month_, 2);
}
std::string SimpleDate::getMonthNumberText() const
{
    return numberText(month_, 0);
}
std::string SimpleDate::getDayText() const
{
    return numberText(day_, 2);
}

std::string SimpleDate::getShortDateText() const
{
    return getDayText() + DATE_SEPARATOR + getMonthText() + DATE_SEPARATOR + getYear2Text();
}

std::string SimpleDate::getDateText() const
{
    return getDayText() + DATE_SEPARATOR + getMonthText() + DATE_SEPARATOR + getYearText();
}

// Several codes differ from strftime's: %D gives DD.MM.YY, %F gives DD.MM.YYYY and %e is the month
// without leading zeros.
std::string SimpleDate::format(const std::string& pattern) const
{
    std::string text = pattern;
    text = replaceAll(text, "%C", getCenturyText());
    text = replaceAll(text, "%d", getDayText());
    text = replaceAll(text, "%D", getShortDateText());
    text = replaceAll(text, "%e", getMonthNumberText());
    text = replaceAll(text, "%F", getDateText());
    text = replaceAll(text, "%m", getMonthText());
    text = replaceAll(text, "%y", getYear2Text());
    return replaceAll(text, "%Y", getYearText());
}

std::int64_t SimpleDate::getDayNumber() const
{
    return dayNumberOf(year_, month_, day_);
}

void SimpleDate::setFromDayNumber(std::int64_t dayNumber)
{
    // Estimate the year from the mean Gregorian year, then correct it by whole years.
    std::int64_t year = dayNumber * 400 / 146097 + 1;
    // 146097 is the number of days in 400 Gregorian years, so the estimate can miss near a turn of
    // the year. Day 734868, 31 December 2012, is estimated as 2013 and stepped back here.
    while (dayNumberOf(year, 1, 1) > dayNumber)
        --year;
    while (dayNumberOf(year + 1, 1, 1) <= dayNumber)
        ++year;
    // Tested before setDate, so the date keeps its old value when this raises.
    if (year < std::numeric_limits<std::int32_t>::min() || year > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("Datum ausserhalb des darstellbaren Bereichs");
    }
    // Day 734567 in 2012 starts as day 65 of the year; taking off 31 and 29 leaves 5 in month 3.
    // The loop stops at December, which receives whatever remains.
    std::int64_t day = dayNumber - dayNumberOf(year, 1, 1) + 1;
    std::int32_t month = 1;
    for (; month < 12 && day > daysInMonth(year, month); ++month)
        day -= daysInMonth(year, month);
    setDate(static_cast<std::int32_t>(year), month, static_cast<std::int32_t>(day));
}

// The result is always rebuilt from the day number, so even adding 0 turns 31 February 2012 into 2
// March.
void SimpleDate::addDays(std::int32_t days)
{
    setFromDayNumber(getDayNumber() + days);
}

void SimpleDate::subtractDays(std::int32_t days)
{
    // Subtracting in 64 bits also works for the smallest 32-bit value, whose negation would
    // overflow.
    setFromDayNumber(getDayNumber() - static_cast<std::int64_t>(days));
}

SimpleDate SimpleDate::operator+(std::int32_t days) const
{
    SimpleDate result(*this);
    result.addDays(days);
    return result;
}

SimpleDate SimpleDate::operator-(std::int32_t days) const
{
    SimpleDate result(*this);
    result.subtractDays(days);
    return result;
}

// ---------------------------------------------------------------- ZupoDate

ZupoDate::ZupoDate() : SimpleDate(1, 1, 1), SimpleTime(0, 0, 0, 0)
{
    // The bases begin with fixed values because their default constructors would each read the
    // clock separately.
    setNow();
}

// The date comes first here, whereas toString writes the time first, so the text from toString
// cannot be read back by this constructor.
ZupoDate::ZupoDate(const std::string& text) : SimpleDate(1, 1, 1), SimpleTime(0, 0, 0, 0)
{
    std::string dateText;
    std::string timeText;
    splitAtFirst(" ", text, dateText, timeText);
    SimpleDate::setFromText(dateText);
    SimpleTime::setFromText(timeText.empty() ? "00:00:00" : timeText);
}

ZupoDate::ZupoDate(const SimpleDate& date, const SimpleTime& time) : SimpleDate(date), SimpleTime(time)
{
}

// Both halves come from one reading; with two, a midnight in between could pair the old date with
// the new time.
void ZupoDate::setNow()
{
    const ClockReading now = readClock();
    setTime(now.hour, now.minute, now.second, now.millisecond);
    setDate(now.year, now.month, now.day);
}

std::string ZupoDate::toString() const
{
    return getTimeText() + " " + getDateText();
}

// %c goes first because its text needs both halves; the base class formats know only their own
// codes.
std::string ZupoDate::format(const std::string& pattern) const
{
    return SimpleDate::format(SimpleTime::format(replaceAll(pattern, "%c", toString())));
}

__int128 ZupoDate::totalMilliseconds() const
{
    // The cast must precede the multiplication: for years near the 32-bit limit the product
    // reaches about 6.8e19, beyond 64 bits.
    return static_cast<__int128>(getDayNumber()) * MS_PER_DAY + getMillisecondsOfDay();
}

std::int64_t ZupoDate::getTotalMilliseconds() const
{
    const __int128 total = totalMilliseconds();
    if (total < std::numeric_limits<std::int64_t>::min() || total > std::numeric_limits<std::int64_t>::max()) {
        throw std::overflow_error("Datum ausserhalb des darstellbaren Bereichs");
    }
    return static_cast<std::int64_t>(total);
}

// Returns the size of the gap in parts and its direction in the flag, which is also true for equal
// values. 07:05:09 on 5 March against 08:00:00 on 4 March is 83109000 ms: 0 days, 23 hours, 5
// minutes, 9 seconds. Swapping the two changes only the flag.
ZupoDateDifference ZupoDate::difference(const ZupoDate& other) const
{
    __int128 delta = totalMilliseconds() - other.totalMilliseconds();
    const bool notEarlier = delta >= 0;
    if (!notEarlier)
        delta = -delta;
    // Tested before the cast below, which would otherwise cut the day count to 32 bits.
    if (delta / MS_PER_DAY > std::numeric_limits<std::int32_t>::max()) {
        throw boost::numeric::positive_overflow();
    }
    const auto rest = static_cast<std::int32_t>(delta % MS_PER_DAY);
    return {notEarlier,          static_cast<std::int32_t>(delta / MS_PER_DAY),
            rest / 3600000,      rest % 3600000 / 60000,
            rest % 60000 / 1000, rest % 1000};
}

ZupoDate ZupoDate::operator+(std::int32_t days) const
{
    ZupoDate result(*this);
    result.addDays(days);
    return result;
}

ZupoDate ZupoDate::operator-(std::int32_t days) const
{
    ZupoDate result(*this);
    result.subtractDays(days);
    return result;
}

bool parseDateTime(const std::string& text, ZupoDate& target)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The field widths split the unbroken digits: "20120305070509" gives 2012, 3, 5, 7, 5, 9. A
    // date alone yields three numbers and fails; text after the sixth number is not looked at.
    const int read = std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second);
    if (read != 6)
        return false;
    // The month test must stay ahead of daysInMonth, since the short-circuit keeps a month such as
    // 13 from indexing the table.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
                       && day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59
                       && second >= 0 && second <= 59;
    if (!valid)
        return false;
    target.setDate(year, month, day);
    target.setTime(hour, minute, second, 0);
    return true;
}

} // namespace zupo::util
