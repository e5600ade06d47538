/*
 * Checks the date and time texts for a broken-down time and for a system time. One table serves
 * both: the second test turns each row into a system time with mktime and expects the same texts
 * back, so it does not depend on the time zone of the machine.
 */
#include "results/date_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// Takes calendar numbers and stores them with the offsets of std::tm: year 1994 and month 3 become
// 94 and 2.
std::tm Moment(int year, int month, int day, int hour, int minute) {
  std::tm moment{};
  moment.tm_year = year - 1900;
  moment.tm_mon = month - 1;
  moment.tm_mday = day;
  moment.tm_hour = hour;
  moment.tm_min = minute;
  // A negative value lets mktime find out whether summer time applies. With 0, a row in summer
  // time would come back an hour later.
  moment.tm_isdst = -1;
  return moment;
}

struct MomentCase {
  std::tm moment;
  const char* date;
  const char* time;
};

const MomentCase kMoments[] = {
    {Moment(1994, 3, 7, 9, 5), "03/07/1994", "09:05"},
    {Moment(1999, 12, 31, 23, 59), "12/31/1999", "23:59"},
    {Moment(2000, 1, 1, 0, 0), "01/01/2000", "00:00"},
    {Moment(2024, 2, 29, 12, 30), "02/29/2024", "12:30"},
    {Moment(987, 10, 9, 13, 1), "10/09/0987", "13:01"},
};

TEST(DateTimeTest, MonthComesFirstAndTheClockHasTwentyFourHoursWithLeadingZeros) {
  for (const MomentCase& c : kMoments) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(DateString(c.moment), c.date);
    EXPECT_EQ(TimeString(c.moment), c.time);
  }
}

TEST(DateTimeTest, ASystemTimeIsShownInLocalTime) {
  for (const MomentCase& c : kMoments) {
    SCOPED_TRACE(c.date);
    // mktime normalizes its argument in place, so it gets a copy of the constant row.
    std::tm local = c.moment;
    const std::time_t moment = std::mktime(&local);
    // mktime returns -1 when the moment cannot be represented, which the row of the year 987 could
    // bring about where time_t is narrow.
    ASSERT_NE(moment, static_cast<std::time_t>(-1));
    EXPECT_EQ(DateString(moment), c.date);
    EXPECT_EQ(TimeString(moment), c.time);
  }
}

}  // namespace
