#pragma once
// Weekly and monthly schedules in words.
#include <string>

namespace modGlobalFunctions {

// "10:00:00 Mo,Mi,Fr": the start's time and the chosen weekdays.
std::string GetSchedulerTaskStartArtWocheStartzeit(double start, const std::string& wt);
// "10:00:00 Tag: 1,15", "10:00:00 2. Mo, letzter Tag"; "-" for no day.
std::string GetSchedulerTaskStartArtMonatlichStartzeit(const std::string& tagliste, double start);

} // namespace modGlobalFunctions
