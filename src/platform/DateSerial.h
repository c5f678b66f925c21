#pragma once
// Local date serials: days since 30 December 1899, time of day as the fraction. Every file date,
// log time and INI date in Tolvane travels in this form.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace DateSerial {

// Local date serial of a POSIX time with nanoseconds (daylight saving from the local zone).
double FromTimespec(const timespec& ts);
// POSIX time of a local date serial; nanoseconds are kept as far as a double carries them.
timespec ToTimespec(double serial);
double FromTimeT(time_t t);
time_t ToTimeT(double serial);

// Serial of a local calendar date and time; out-of-range parts roll over like mktime.
double FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
struct Parts {
    int year, month, day, hour, minute, second, weekday; // weekday: 1 = Sunday … 7 = Saturday
    int millisecond;
};
Parts ToParts(double serial);

// The clock every "now" in the program reads; tests replace it.
using Clock = std::function<double()>;
void SetClock(Clock clock); // an empty clock restores the system clock
double Now();               // local date serial with milliseconds
bool ClockReplaced();       // whether a clock of SetClock is in place

// IniDateValue: the serial × 1e10 as decimal text, and back ("" or junk gives 0).
std::string IniDateValue(double serial);
double FromIniDateValue(const std::string& text);

} // namespace DateSerial
