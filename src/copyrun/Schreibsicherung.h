#pragma once
// How the copies of a run outlive a power loss without waiting for the disk after each file. A
// copy that takes the name of an older version (or whose source a move deletes) has its data on
// the disk first: the rename must never leave a name whose old content is gone and whose new one
// is not written yet. A copy under a new name risks nothing held before; its volume is noted, and
// each volume written is synced once (syncfs) before the run records what it did (the reference
// list, the run's end), so that a list never names a copy that a power loss could still take.
//
// Meanwhile a thread of its own syncs the noted volumes about once a second: the kernel's writers
// put the copies on the disk while the run copies on (left alone, they would begin only after
// half a minute), and the last sync finds little left. Its failures are kept for that last sync,
// which reports them (a volume's write error is told to one sync only).
#include "filesystem/Dateikopie.h"

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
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
    // A copy now lies at `pfad`: its volume is synced by Volumes (and meanwhile in the background).
    void Vermerken(const std::string& pfad);
    // Syncs each volume noted since the last call: "" or the error text of the first that failed.
    std::string Volumes(Dateizugriff& zugriff);

  private:
    struct Volume {
        dev_t dev;
        int fd;             // a folder held open on it
        std::string ordner; // its path, for the error text
        int fehler = 0;     // a failure of a sync in the background
    };
    void Nebenher();
    void Anhalten();

    std::string letzterOrdner_; // the folder of the last copy noted
    std::mutex m_;
    std::condition_variable wecker_;
    std::vector<Volume> volumes_;
    bool ende_ = false;
    std::thread faden_;
};
