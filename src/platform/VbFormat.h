#pragma once
// Dates formatted with the pattern codes the settings store (d, dd, ddd, dddd, ddddd, dddddd,
// w, ww, m, mm, mmm, mmmm, q, y, yy, yyyy, h, hh, n, nn, s, ss, ttttt, AM/PM, am/pm, A/P, a/p,
// AMPM; text in double quotes copied) and the named formats "General Date", "Long Date",
// "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time". "mm" right after an
// hour is the minute.
#include <string>

namespace VbFormat {

std::string FormatDate(double serial, const std::string& pattern);
// A date written by FormatDate with `pattern` read back; false when the text does not fit.
bool ParseDate(const std::string& text, const std::string& pattern, double& serial);

} // namespace VbFormat
