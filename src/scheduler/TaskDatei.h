#pragma once
// Task files: "<n>.task" in the task folder, an INI file with the sections [Task] and [Profile].
// Reading one gives the task's name, check state, the profile column and the settings of its
// record, with the defaults and corrections of the format and the migration of the old monthly
// keys. The day list of monthly tasks comes from the day mask of their files.
#include "scheduler/Taskliste.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace z_INI {
class IniDocument;
}

namespace TaskDatei {

// Keys the reader wants written back into the file (the migrated monthly keys).
using Aenderungen = std::vector<std::pair<std::string, std::string>>;

// Reads the task in `doc` into the row: text, check state, column 9 and every setting of the
// record (runtime fields stay as they are). `heute` is the date used when `Datum` is missing;
// profiles count only when they lie inside `profilOrdner` and their file exists there.
void Lesen(const z_INI::IniDocument& doc, TaskZeile& zeile, double heute, const std::string& profilOrdner,
           Aenderungen& migration);
// The same from a task file's text, without a profile folder (for tools and fuzzing).
TaskZeile LesenAusText(const std::string& text, double heute);

// True for "<digits>.task" (extension in any case) whose number fits 32 bits.
bool IstTaskdateiname(const std::string& name, int32_t& nummer);
// True when the file is a regular file of the user that neither group nor others may write;
// otherwise false with the reason.
bool IstSicher(const std::string& pfad, std::string& grund);
// A profile path from a task file: relative, no "." or ".." step, no empty name.
bool ProfilpfadErlaubt(const std::string& relativ);

// The time of day of a stored time value: the five digits of the base day dropped.
double Uhrzeit(double wert);
// The 67-character day mask after the old monthly keys: changes `tagAm` and lists the keys to
// write when TagAktiv asks for a migration.
void MonateMigrieren(const z_INI::IniDocument& doc, std::string& tagAm, Aenderungen& migration);

// A text split at every `trenner` ("" gives no item).
std::vector<std::string> Teile(const std::string& text, char trenner);
// A day list "a,b,a,b,…" as numbers, in pairs (an odd last item is dropped).
std::vector<int> Tagliste(const std::string& liste);

// The leading whole number of a text ("" and junk give 0), as the task files' numbers are read.
int32_t Zahl(const std::string& text);

} // namespace TaskDatei

namespace modGlobalFunctions {

// The 67-character day mask (1-31 days, 32-66 the k-th weekday, 67 the last day) as the day
// list of pairs: "n,0" for day n, "k,w" for occurrence k (5 = last) of weekday w (1 Monday),
// "6,6" for the last day. "" for no day.
std::string GetSchedulerTaskStartArtMonatlichTageString(const std::string& maske);

} // namespace modGlobalFunctions
