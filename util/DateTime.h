#pragma once

// Dates and times as small value classes: SimpleTime (time of day with milliseconds),
// SimpleDate (calendar date) and ZupoDate (both). Values are stored as given; only the
// day number and the millisecond of the day interpret them.

#include <cstdint>
#include <string>

namespace zupo::util {

// One reading of the local date and time.
struct ClockReading {
    std::int32_t year, month, day, hour, minute, second, millisecond;
};

// Source of the current local date and time. setClockSource replaces it (nullptr restores the
// system clock) and returns the previous source; tests use it to fix "now".
using ClockSource = ClockReading (*)();
ClockSource setClockSource(ClockSource source);
ClockReading readClock();

class SimpleTime {
public:
    SimpleTime(); // the current time
    SimpleTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond);
    SimpleTime(const SimpleTime&) = default;
    SimpleTime& operator=(const SimpleTime&) = default;
    virtual ~SimpleTime() = default;

    void setNow();
    // "h:m:s": the part after the last ':' is the second, the one before it the minute, and the
    // last two characters of the rest the hour; millisecond 0. Raises boost::bad_lexical_cast
    // for an empty or non-numeric part and then leaves the value unchanged.
    void setFromText(const std::string& text);

    std::int32_t getHour() const { return hour_; }
    std::int32_t getMinute() const { return minute_; }
    std::int32_t getSecond() const { return second_; }
    std::int32_t getMillisecond() const { return millisecond_; }

    std::string getHourText() const;
    std::string getHour12Text() const; // 0 gives 12, 13 and above lose 12
    std::string getMinuteText() const;
    std::string getSecondText() const;
    std::string getMillisecondText() const;
    std::string getAmPmText() const; // "am" for the hours 0 to 11, else "pm"
    std::string getHourMinuteText() const;
    std::string getTimeText() const;   // "HH:MM:SS"
    std::string getTime12Text() const; // "II:MM:SS am"
    std::string toString() const { return getTimeText(); }

    // Replaces %H %I %M %p %r %R %S %T %X, in this order.
    std::string format(const std::string& pattern) const;

    // millisecond + 1000 * (s + 60 m + 3600 h); a second, minute or hour out of range counts 0.
    std::int64_t getMillisecondsOfDay() const;

    // Adds (subtracts) the other time of day; returns the whole days carried. After
    // subtract the value holds the size of the difference.
    std::int32_t add(const SimpleTime& other);
    std::int32_t add(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond);
    std::int32_t subtract(const SimpleTime& other);
    std::int32_t subtract(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond);
    SimpleTime operator+(const SimpleTime& other) const;
    SimpleTime operator-(const SimpleTime& other) const;

    bool operator==(const SimpleTime& other) const { return getMillisecondsOfDay() == other.getMillisecondsOfDay(); }
    bool operator!=(const SimpleTime& other) const { return !(*this == other); }
    bool operator<(const SimpleTime& other) const { return getMillisecondsOfDay() < other.getMillisecondsOfDay(); }
    bool operator<=(const SimpleTime& other) const { return !(other < *this); }
    bool operator>(const SimpleTime& other) const { return other < *this; }
    bool operator>=(const SimpleTime& other) const { return !(*this < other); }

protected:
    void setTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond);
    // Sets the fields from a millisecond count of one day (all 0 when beyond the day).
    void setFromMillisecondsOfDay(std::int64_t milliseconds);

private:
    std::int32_t millisecond_;
    std::int32_t second_;
    std::int32_t minute_;
    std::int32_t hour_;
};

class SimpleDate {
public:
    SimpleDate(); // today
    SimpleDate(std::int32_t year, std::int32_t month, std::int32_t day);
    SimpleDate(const SimpleDate&) = default;
    SimpleDate& operator=(const SimpleDate&) = default;
    virtual ~SimpleDate() = default;

    void setToday();
    // "d.m.y": day before the first '.', month before the second, the rest the year. Raises
    // boost::bad_lexical_cast for an empty or non-numeric part and then leaves the value unchanged.
    void setFromText(const std::string& text);

    std::int32_t getYear() const { return year_; }
    std::int32_t getMonth() const { return month_; }
    std::int32_t getDay() const { return day_; }

    std::string getYearText() const;
    std::string getYear2Text() const;
    std::string getCenturyText() const;
    std::string getMonthText() const;
    std::string getMonthNumberText() const; // without leading zeros
    std::string getDayText() const;
    std::string getShortDateText() const; // "DD.MM.YY"
    std::string getDateText() const;      // "DD.MM.YYYY"
    std::string toString() const { return getDateText(); }

    // Replaces %C %d %D %e %F %m %y %Y, in this order.
    std::string format(const std::string& pattern) const;

    // Days since 31 December of year 0 in the Gregorian calendar (1 January 0001 is day 1).
    // Months beyond 12 count as the whole year, months below 1 as none.
    std::int64_t getDayNumber() const;

    // Moves the date by whole days. Raises std::overflow_error when the year leaves the
    // 32-bit range.
    void addDays(std::int32_t days);
    void subtractDays(std::int32_t days);
    SimpleDate operator+(std::int32_t days) const;
    SimpleDate operator-(std::int32_t days) const;

    bool operator==(const SimpleDate& other) const { return getDayNumber() == other.getDayNumber(); }
    bool operator!=(const SimpleDate& other) const { return !(*this == other); }
    bool operator<(const SimpleDate& other) const { return getDayNumber() < other.getDayNumber(); }
    bool operator<=(const SimpleDate& other) const { return !(other < *this); }
    bool operator>(const SimpleDate& other) const { return other < *this; }
    bool operator>=(const SimpleDate& other) const { return !(*this < other); }

protected:
    void setDate(std::int32_t year, std::int32_t month, std::int32_t day);
    void setFromDayNumber(std::int64_t dayNumber);

private:
    std::int32_t year_;
    std::int32_t month_;
    std::int32_t day_;
};

// Difference of two ZupoDate values: the sign flag is true when the first is not earlier.
struct ZupoDateDifference {
    bool notEarlier;
    std::int32_t days;
    std::int32_t hours;
    std::int32_t minutes;
    std::int32_t seconds;
    std::int32_t milliseconds;
};

class ZupoDate : public SimpleDate, public SimpleTime {
public:
    ZupoDate(); // the current local date and time, from one clock reading
    // A date text, optionally followed by a blank and a time text (else 00:00:00).
    explicit ZupoDate(const std::string& text);
    ZupoDate(const SimpleDate& date, const SimpleTime& time);
    ZupoDate(const ZupoDate&) = default;
    ZupoDate& operator=(const ZupoDate&) = default;
    ~ZupoDate() override = default;

    void setNow();

    // Time text, a blank, date text: "07:05:09 05.03.2012".
    std::string toString() const;
    // Replaces %c by toString, then the time codes, then the date codes.
    std::string format(const std::string& pattern) const;

    // Day number * 86400000 + millisecond of the day. Raises std::overflow_error when that
    // does not fit 64 bits (years beyond some 290 million).
    std::int64_t getTotalMilliseconds() const;

    // Raises boost::numeric::positive_overflow when the days do not fit 32 bits.
    ZupoDateDifference difference(const ZupoDate& other) const;

    ZupoDate operator+(std::int32_t days) const;
    ZupoDate operator-(std::int32_t days) const;

    bool operator==(const ZupoDate& other) const { return totalMilliseconds() == other.totalMilliseconds(); }
    bool operator!=(const ZupoDate& other) const { return !(*this == other); }
    bool operator<(const ZupoDate& other) const { return totalMilliseconds() < other.totalMilliseconds(); }
    bool operator<=(const ZupoDate& other) const { return !(other < *this); }
    bool operator>(const ZupoDate& other) const { return other < *this; }
    bool operator>=(const ZupoDate& other) const { return !(*this < other); }

private:
    friend bool parseDateTime(const std::string& text, ZupoDate& target);
    // Wide enough for every pair of 32-bit fields.
    __int128 totalMilliseconds() const;
};

// Reads "YYYYMMDDhhmmss" (the C library's "%4d%2d%2d%2d%2d%2d" scan). Succeeds only when all
// six numbers were read and form a valid date (year 1 to 9999) and time; then sets them with
// millisecond 0. On failure the target is left unchanged.
bool parseDateTime(const std::string& text, ZupoDate& target);

} // namespace zupo::util
