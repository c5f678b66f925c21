#pragma once
// The data backup: the program's own data (settings, profiles with their companion files, task
// files, logs, scripts, symbols) in one ZIP archive, and its restoring. The export and import
// dialogs call these on their worker thread and show the result text.
//
//   const std::string zip = DatensicherungZip::Archivname(ordner, muster, DateSerial::Now());
//   std::string text = DatensicherungZip::Exportieren(auswahl, zip, fortschritt);   // "" = done
//   std::string text = DatensicherungZip::Importieren(auswahl, zip, fortschritt);   // "" = done
//
// Entries are stored with "/" below the data folder ("Task/1.task", "profile/Gruppe/a.pas",
// "Log/x.log", "Tolvane.ini") and below the common folder ("Scripts/a.js", "Icons/a.ico",
// "Global3.ini"); folder and file names are matched regardless of case, as the data folder's
// own names.
#include <functional>
#include <string>

namespace DatensicherungZip {

// The parts to save or restore (the dialogs' check boxes; a log box counts only with its part).
struct Auswahl {
    bool Einstellungen = false, Log = false, Profile = false, LogProfil = false, Tasks = false, LogTask = false,
         Skripte = false, Symbole = false;
};

// The data folder, the common folder and the profile folder (Ctx() unless a test says else).
struct Ordner {
    std::string Datapath, GemeinsamerOrdner, ProfilOrdner;
};
Ordner AusKontext();

// The percentage of bytes done in the running pass; false stops the work (as a cancel).
using Fortschritt = std::function<bool(int prozent)>;

// The default name pattern and the archive's path: the folder, "/", the pattern formatted with
// `zeitpunkt` (text in double quotes copied, "yy", "mm", "dd", "hh", "mm" after an hour, "ss"
// and the other date codes) and ".zip".
inline constexpr const char* kStandardmuster = "\"TolvaneBackup\" yy_mm_dd hh_mm_ss";
std::string Archivname(const std::string& ordner, const std::string& muster, double zeitpunkt);

// Writes the chosen parts into the archive `zipdatei` in up to three passes. The archive is
// written in a temporary folder beside it (mode 0600, as it holds the scrambled passwords);
// only when every pass succeeded does it take the name `zipdatei`, an archive already there
// going to the Trash; otherwise it is removed. "" on success, else the failure texts of the
// passes joined by CR LF (one that found nothing to store carries "509 - ").
std::string Exportieren(const Auswahl& auswahl, const std::string& zipdatei, const Fortschritt& fortschritt = {},
                        const Ordner& ordner = AusKontext());

// Restores the chosen parts of the archive into the data and common folders, replacing files of
// the same names. An archive with an entry that could leave these folders or is a link is
// refused whole. Every pass extracts into a staging folder inside the data folder; the files
// move into place only when every pass read cleanly, so a damaged or incomplete archive changes
// nothing. "Global3.ini" is not restored. "" on success, else the failure texts of the passes
// joined by CR LF (one whose parts the archive does not hold carries "509 - ").
std::string Importieren(const Auswahl& auswahl, const std::string& zipdatei, const Fortschritt& fortschritt = {},
                        const Ordner& ordner = AusKontext());

} // namespace DatensicherungZip
