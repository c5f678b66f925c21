#pragma once
// Dates formatted with the pattern codes the settings store (d, dd, ddd, dddd, ddddd, dddddd,
// w, ww, m, mm, mmm, mmmm, q, y, yy, yyyy, h, hh, n, nn, s, ss, ttttt, AM/PM, am/pm, A/P, a/p,
// AMPM; text in double quotes copied) and the named formats "General Date", "Long Date",
// "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time". "mm" right after an
// hour is the minute.
#include <array>
#include <string>

namespace VbFormat {

// The form of dates in names and files the program reads back: "/" and ":" as they stand, the
// named formats as fixed patterns ("General Date" is "dd/mm/yyyy hh:nn:ss"), names from the
// process's locale. Backup folder and ZIP names, log file names.
std::string FormatDate(double serial, const std::string& pattern);

// The words of the program's language for dates shown to the user: the patterns of the named
// formats (with "/" and ":" where their numbers are separated), the names of days (Sunday first)
// and months, the 12-hour marks. An empty entry keeps the stored form's.
struct Anzeigeform {
    std::string KurzesDatum, MittleresDatum, LangesDatum, LangeZeit, MittlereZeit, KurzeZeit;
    std::array<std::string, 7> Tage, KurzeTage;
    std::array<std::string, 12> Monate, KurzeMonate;
    std::string Vormittag, Nachmittag;
};
// The form FormatDateAnzeige uses from now on (any thread may format meanwhile).
void AnzeigeformSetzen(const Anzeigeform& form);
// A date as the user sees it, in windows, logs and mails alike: `pattern` with the words of the
// form set last (the stored form's until one is set), "/" and ":" written as the date and time
// separators of the process locale (LC_TIME, which Qt sets from the desktop).
std::string FormatDateAnzeige(double serial, const std::string& pattern);
// A date written by FormatDate or FormatDateAnzeige with `pattern` read back, under any locale:
// "/" and ":" take any separator. False when the text does not fit.
bool ParseDate(const std::string& text, const std::string& pattern, double& serial);

} // namespace VbFormat
