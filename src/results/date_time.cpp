/*
 * Turns a moment into fixed-width date and time texts. The overloads without a broken-down time
 * convert through LocalTime and end in the two formatters that take a std::tm.
 */
#include "results/date_time.h"

#include <cstdio>

namespace {

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  // localtime_r fills the caller's own struct, so no static buffer is shared between calls.
  localtime_r(&moment, &local);
  return local;
}

}  // namespace

std::string DateString(const std::tm& moment) {
  char text[40];  // room for any int the fields may hold
  // tm_mon counts from 0 and tm_year from 1900: 2, 7 and 94 give "03/07/1994".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", moment.tm_mon + 1, moment.tm_mday,
                moment.tm_year + 1900);
  return text;
}

std::string DateString(std::time_t moment) { return DateString(LocalTime(moment)); }

std::string DateString() { return DateString(LocalNow()); }

std::string TimeString(const std::tm& moment) {
  char text[40];  // room for any int the fields may hold
  std::snprintf(text, sizeof text, "%02d:%02d", moment.tm_hour, moment.tm_min);
  return text;
}

std::string TimeString(std::time_t moment) { return TimeString(LocalTime(moment)); }

std::string TimeString() { return TimeString(LocalNow()); }

std::tm LocalNow() { return LocalTime(std::time(nullptr)); }
