#pragma once
// Carrying out the action decided for one file: the file operation and what every caller counts
// and logs of it. The copy run's walk carries its decisions out here at once, carrying out a
// preview maps each row's action to the same action and comes here too. What only one of them
// records (report rows, reference-list entries, the walk's results) stays with that caller.
#include "runsupport/Dateiaktion.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

class Laufrahmen;
class Referenzliste;

namespace dateiausfuehrung {

// One file of a pair as the caller sees it: the walked side's file and the other side's file
// (or the place where a copy of the walked file goes).
struct Dateipaar {
    const std::string& Eigen;
    const std::string& Gegen;
    // The report side `Eigen` lies on, for the counts of a deletion.
    uint8_t Seite = 0;
    // Both are folders (deleted with everything below them).
    bool Ordner = false;
    // Both sides hold the entry (with Nichts: the other side's entry is brought in line).
    bool BeideDa = false;
    // Of `Eigen`, for a copy: its size, the name shown while it is copied, the caller's own look
    // at it (nullptr: looked at afresh; `IstLink`: it may be a link), how the copy log names the
    // copy, and whether the file the copy replaces goes to the data-safety option.
    int64_t Groesse = 0;
    const std::string* Name = nullptr;
    const struct stat* Gelistet = nullptr;
    bool IstLink = true;
    int32_t Herkunft = 1;
    bool AltesZielSichern = false;
    // With Dateisicherung::Vollsicherung: the full backup's file, and the flag that a link made
    // sets (the other side received an action).
    const std::string* Vollsatzdatei = nullptr;
    uint8_t* AktionZiel = nullptr;
};

// Carries out `a` for `paar`; returns the number of errors (0: done).
// - Loeschen: `Eigen` goes by the data-safety option (as deleted). FilternGegenLoeschen: `Gegen`
//   goes likewise (on the other report side). Done: the profile log names the file or folder and
//   its side counts a deletion. Failed: the error line is written and the side counts an error.
// - Kopieren: `Eigen` is copied (or moved) onto `Gegen` by the run's file copier, which logs
//   what fails. The other side counts a file made (`a.Neu`) or replaced, or the errors; a move
//   counts the deletion of the source.
// - Dateisicherung::Vollsicherung (whatever the kind): `Gegen` is linked to the full backup's
//   file where the profile asks for hard links (laufschritte::VollsatzVerlinken); nothing is
//   copied.
// - Nichts with `BeideDa`: an entry nothing replaces; `Gegen` gets the permissions and, where
//   the profile copies them, the attributes of `Eigen` (laufschritte::UnveraendertAngleichen).
// Any other action does nothing here.
int32_t Ausfuehren(Laufrahmen& rahmen, const modVorgang::Dateiaktion& a, const Dateipaar& paar);

// One file of a conflict given its new name within its folder (modVorgang::Konfliktname):
// `Von` becomes `Nach`; `Zielseite`: it lies on the profile's target side.
struct Konfliktumbenennung {
    std::string Von, Nach;
    bool Zielseite = false;
};
// Renames the files of one conflict as one step: a note of all of them goes first, so that a run
// killed between them is finished at the profile's next start. Whether the new names may be had
// is the caller's question (modVorgang::KonfliktBleibtOffen); a rename that fails is logged.
// Returns for each file whether it has its new name.
std::vector<bool> KonfliktdateienUmbenennen(Laufrahmen& rahmen,
                                            const std::vector<Konfliktumbenennung>& dateien);

// A conflict carried out is settled: each version only one side holds now (a conflict copy, or
// a file renamed on one side) is copied to the other, and `liste` holds what is left on both
// sides under every name the conflict's files may now have (`name` and the names of the four
// patterns), so that the next run without anybody's change finds nothing to do. A version that
// cannot be copied across is not entered: the next run takes it for new there, never for deleted
// on the other side. `ordner` is the folder of the walked side (its report side), `andere` the
// other side's, both ending in "/". `tag`: the tag of an entry the list is to write.
void KonfliktBeilegen(Laufrahmen& rahmen, Referenzliste& liste, const std::string& ordner,
                      const std::string& andere, const std::string& name, int32_t tag);

} // namespace dateiausfuehrung
