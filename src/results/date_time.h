#pragma once

// The date and the time of day as the log header shows them. The formatting takes the moment
// as a parameter, so that it can be checked without a clock; the overloads without one read
// the system clock in local time.

#include <ctime>
#include <string>

// Month, day and four-digit year: "03/07/1994" for 7 March 1994.
std::string DateString(const std::tm& moment);
std::string DateString(std::time_t moment);
std::string DateString();

// Hour of the 24-hour clock and minute: "09:05" for five past nine in the morning.
std::string TimeString(const std::tm& moment);
std::string TimeString(std::time_t moment);
std::string TimeString();

// The present moment in local time, read once so that a date and a time taken from it belong
// together.
std::tm LocalNow();
