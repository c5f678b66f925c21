#pragma once
// The long operations over both sides of the report: sorting, the INFO and statistics rows, the
// clean-ups and the walks that open and close folders. They work on the engine's report only
// (modVorgang::ReportLauf()) and run on the caller's thread: a run calls them on its worker
// thread while the report views are detached (the forms in Lauf below), the report pane on the
// user interface thread in run mode. Opened and closed states are the rows' `aufgeklappt` flags,
// which the views take over when they are attached again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ReportSeite;

namespace modReportoperationen {

// What a walk reports at its refresh points (about twice a second): its progress in percent, a
// chance to let waiting window events run, and the question whether the user asked it to stop.
struct Fortschritt {
    std::function<void(int prozent)> Wert;
    std::function<void(const std::string& text)> Status; // the status bar (one clean-up counts there)
    std::function<void()> Ereignisse;
    std::function<bool()> Stopp;
};

// The report's display state shared by the pane and the operations.
struct Anzeige {
    uint8_t Groessenformat = 1;        // ReportGroessenformat: 0 bytes, 1 KB, 2 MB, 3 GB, 4 automatic
    double NaechsteAktualisierung = 0; // the next refresh moment of a walk (date serial)
};
Anzeige& Zustand();

// The rows of one side in pre-order (the order the trees show them, collapsed rows included);
// `ohneVerborgene` leaves out the rows the view filter hides and everything below them.
std::vector<int32_t> Zeilenfolge(const ReportSeite& seite, bool ohneVerborgene = false);

// True when both sides hold the same number of rows; else one error line in the program log.
bool IsTreeViewNodeCountEqual();
// Both sides hold the same number of rows and the report holds a copy preview.
bool Ausgerichtet();

// Sorts the children of every row from level 1 down on both sides alike: folders before files
// (`fo` as a number), then the text ignoring case, ties by the exact bytes.
void Report_Sortieren(const Fortschritt& f = {});

// Finds or adds the INFO rows below the two profile rows and, unless `init`, fills them with the
// statistics of InfoStatistik. `profilZ` < 0: the target row with the source row's index.
// Returns the target profile row used.
int32_t Report_InitInfos(int32_t profilQ, int32_t profilZ, bool init);

// The clean-ups of identical, unchanged, filtered and not-both-sides entries.
enum class Bereinigung { Identische, OhneAktion, Gefilterte, GefilterteOhneLoeschaktion, NurBeidseitigGeaendert };
void Bereinigen(Bereinigung art, const Fortschritt& f = {});
// Removes every profile without a source root row that holds entries.
void Report_RemoveProfilesWithoutActions();

// Opens (or closes) every folder; in an aligned report the root rows stay open.
void Report_AlleOrdnerAufklappen(bool oeffnen, const Fortschritt& f = {});
// Opens the folders with actions of variant `art` (0 all, 1 copy actions, 2 all but filtering)
// and every ancestor of a row with such an action; closes the other folders.
void Report_AlleOrdnerMitAktionenAufklappen(int art, const Fortschritt& f = {});
// Opens or closes row `zeile` of side `seite` and every row below it (both sides when aligned).
void Report_OrdnerAufklappen(int seite, int32_t zeile, bool oeffnen, const Fortschritt& f = {});
// Gives every profile row of both sides the state `oeffnen`.
void Report_AlleProfileAufklappen(bool oeffnen);

// The view filter: `dateien` and `ordner` are the picked action codes of the file and folder
// buttons as "#5#16#". A file row stays shown when its action on either side is picked, a folder
// row when its action on either side is picked or anything inside it stays shown; profile, INFO
// and root rows always stay, statistics rows too. Shown folders and the source roots that keep
// shown rows are opened. The outcome is put in force on both sides only when the walk ran to its
// end; false when it was stopped (nothing changed then).
bool Report_Filtern(const std::string& dateien, const std::string& ordner, const Fortschritt& f = {});

// Whether row `i` with the actions `quelle` / `ziel` counts as having an action of variant `art`.
bool HatAktion(bool ordner, int art, int quelle, int ziel);

// The operations as a run calls them while the report views are detached: progress goes to the
// run's file bar (bar 1 of the run host), and an error inside one is reported under its name.
Fortschritt Laufanzeige();
namespace Lauf {

// Shows `status` (when given) as the action info, sets the file bar to 0, runs `arbeit` with
// the run's progress, reports an error of it under `name`, and sets the file bar to 100.
void Ausfuehren(const std::string& status, const char* name,
                const std::function<void(const Fortschritt&)>& arbeit);

// The clean-ups and expansions; each does nothing when a side is empty or the sides differ in
// their number of rows (one error line in the program log then).
void Report_Sortieren();
void Report_RemoveIdenticalFiles();
void Report_RemoveFilesNoAction();
void Report_RemoveFilteredFiles(bool ohneLoeschaktion);
void Report_RemoveAndShowOnlyFilesEditedOnBothSides();
void Report_RemoveProfilesWithoutActions();
void Report_AlleOrdnerMitAktionenAufklappen(int art);

} // namespace Lauf

} // namespace modReportoperationen
