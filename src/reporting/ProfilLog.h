#pragma once
// The profile log: every line of a profile run is sorted by its category, filtered by the
// profile's log options, prefixed, copied to the mail log and the running task's logs, and
// collected in a temporary log that is appended to the profile log when the profile ends.
#include <cstdint>
#include <functional>
#include <string>

namespace modGlobalFunctions {

// Categories: 0 error, 1 deletion, 2 copy, 3 filtered, 4 general, 5 backup, 6 structure conflict,
// 7 file-date conflict, 8 ZIP; any other kind writes nothing.
void LogProfilTask(int32_t kind, const std::string& text);

} // namespace modGlobalFunctions

namespace modVorgang {

// Creates the profile's temporary log (and the temporary daily copy log) and writes the section's
// opening rule. Called once per profile before its first line.
void Init_ProfilLog();
// Appends the temporary log to the profile log and the copy log to the day's copy log, then
// removes the temporary files. A profile log that cannot be opened after ten tries keeps its
// lines in the temporary file, and the program log says where.
void Init_ProfilLog_Close();

// The profile log of the loaded profile: <profile folder><profile name>.log.
std::string Profilprotokoll();
// The profile's mail log for a profile loaded at `ladezeit`: <LogOrdner>/P<serial × 1e10>.log.
std::string ProfilMailLogDateiFuer(double ladezeit);
// The day's copy log: <LogOrdner>/Tolvane<yymmdd>.log for the given moment.
std::string Tageskopierprotokoll(double serial);

// The wait between two tries to open a profile log (500 ms; tests shorten it). An empty function
// restores the default.
void SetWarteFunktion(std::function<void(int ms)> wait);

} // namespace modVorgang
