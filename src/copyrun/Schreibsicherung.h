#pragma once
// How the copies of a run outlive a power loss without waiting for the disk after each file. A
// copy that takes the name of an older version (or whose source a move deletes) has its data on
// the disk first: the rename must never leave a name whose old content is gone and whose new one
// is not written yet. A copy under a new name risks nothing held before; its volume is noted, and
// each volume written is synced once (syncfs) before the run records what it did (the reference
// list, the run's end), so that a list never names a copy that a power loss could still take.
#include "filesystem/Dateikopie.h"

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

class Schreibsicherung {
  public:
    Schreibsicherung() = default;
    ~Schreibsicherung();
    Schreibsicherung(const Schreibsicherung&) = delete;
    Schreibsicherung& operator=(const Schreibsicherung&) = delete;

    // The data of the file `pfad` on the disk (before it replaces an older version): 0 or errno.
    int Daten(Dateizugriff& zugriff, const std::string& pfad);
    // The data of `pfad` and its entry in its folder on the disk (before a move deletes its source).
    int Eintrag(Dateizugriff& zugriff, const std::string& pfad);
    // A copy now lies at `pfad`: its volume is synced by Volumes.
    void Vermerken(const std::string& pfad);
    // Syncs each volume noted since the last call: "" or the error text of the first that failed.
    std::string Volumes(Dateizugriff& zugriff);

  private:
    std::string letzterOrdner_;             // the folder of the last copy noted
    std::vector<std::pair<dev_t, int>> volumes_; // a folder held open on each volume noted
    std::vector<std::string> ordner_;            // and its path, for the error text
};
