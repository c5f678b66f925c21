#pragma once
// Names of backups, backup folders and ZIP files from the profile's patterns, the calendar week,
// and the ZIP log.
#include <cstdint>
#include <string>

struct BackupLauf;

namespace modGlobalFunctions {

// Expands a name pattern (environment placeholders, %KW%, %S%, %P% and "p") and formats it as a
// date expression for `zeitpunkt` (0: now). "" for an empty pattern.
std::string BuildSicherungsnamen(const std::string& muster, const std::string& profilname,
                                 const std::string& quellordner, double zeitpunkt);
// The name of a new backup set from `muster` for the pair `quelle` → `ziel`: the dated name,
// formed again (up to 20 times) while it is taken in `ziel`. The preview and the run name sets so.
std::string SicherungsnameIn(const std::string& muster, const std::string& profilname, const std::string& quelle,
                             const std::string& ziel);
// The full-backup folder name and the backup ZIP name (without ".zip") of the pair `lauf` runs.
std::string GetSicherungName(const BackupLauf& lauf);
std::string GetZipdateiName(const BackupLauf& lauf);
// The backup folder path (without trailing "/"), with the per-run subfolder when asked.
std::string BuildBackupordner(const std::string& profilname, const std::string& ordnertext,
                              uint8_t unterordnerModus, const std::string& unterordnerMuster,
                              const std::string& zipMuster);
// ISO 8601 week number of a date serial.
int16_t GetGermanWeekNr(double datum);
// Appends one line to Zip.log in the log folder.
void LogZipMessages(const std::string& meldung);

// True when `name` is a name the pattern can have produced (any date, any week). With
// `mitZaehler` a suffix "_<n>" that keeps a per-run folder from reusing a taken name is allowed.
bool NameAusMuster(const std::string& name, const std::string& muster, const std::string& profilname,
                   const std::string& quellordner, bool mitZaehler = false);

} // namespace modGlobalFunctions
