#pragma once
// Keeping logs in check: trimming by age, deleting the error log and the profile log, opening a
// log for the user, and system log entries.
#include <cstdint>
#include <functional>
#include <string>

namespace modGlobalFunctions {

// Removes the entries older than `tage` calendar days from a log whose lines begin with a date
// (in the log's time-stamp or date format). "" on success or when nothing was to be done, else
// an error text. The trimmed log replaces the old one in one step.
std::string Cut_Logfile(const std::string& pfad, int16_t tage);
// true when error.log does not exist or was deleted.
bool FehlerlogdateiLoeschen();
// true when the current profile's log does not exist or was deleted.
bool ProfillogdateiLoeschen();

// How OpenLogFile shows a log: in the program's own viewer or with the associated program.
enum class LogAnzeige { Fehlt, Intern, Extern };
LogAnzeige LogAnzeigeFuer(const std::string& pfad, bool intern);
// Opens a log for the user (missing: a message; large or not internal: the associated program).
void OpenLogFile(const std::string& pfad, bool intern);
// The program's own text viewer (set by the window layer); without it logs open externally.
void SetTextEditorAnzeige(std::function<void(const std::string& pfad)> anzeige);

// One entry in the system log: type 1 error, 2 warning, 4 information.
void EventLogSchreiben(int32_t eventId, const std::string& text, int32_t typ);

} // namespace modGlobalFunctions
