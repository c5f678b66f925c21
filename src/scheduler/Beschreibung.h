#pragma once
// Weekly and monthly schedules in words, and the day list of monthly tasks.
#include <string>

namespace modGlobalFunctions {

// The 67-character day mask (1-31 days, 32-66 the k-th weekday, 67 the last day) as the day
// list of pairs: "n,0" for day n, "k,w" for occurrence k (5 = last) of weekday w (1 Monday),
// "6,6" for the last day. "" for no day.
std::string GetSchedulerTaskStartArtMonatlichTageString(const std::string& maske);
// "10:00:00 Mo,Mi,Fr": the start's time and the chosen weekdays.
std::string GetSchedulerTaskStartArtWocheStartzeit(double start, const std::string& wt);
// "10:00:00 Tag: 1,15", "10:00:00 2. Mo, letzter Tag"; "-" for no day.
std::string GetSchedulerTaskStartArtMonatlichStartzeit(const std::string& tagliste, double start);

} // namespace modGlobalFunctions
