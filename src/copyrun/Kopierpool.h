#pragma once
// Copies of a folder's new files made ahead of the walk on a few threads of their own. The walk
// decides and reports in its order as it always did; it hands the pool the new files of the folder
// it walks (those without a counterpart), and the workers copy them, a bounded window ahead, each
// into a temporary file of its own beside the target. When the walk comes to such a file, it
// takes the finished copy (Abholen: the pool's temporary file becomes the walk's own) and goes on
// as after a copy of its own: the date, the comparison, the rename to the
// target's name, the log lines, the counters and the reference list's entries all stay the walk's.
// A copy that failed, was stopped or had not started yet is the walk's to make, with its own error
// texts and retry rules, exactly as without the pool.
//
// A worker writes nothing but its temporary file (created exclusively, so that no two copies ever
// share one): a crash leaves only temporary files of a process that is gone, which the next run
// removes. Copies the walk does not take are ended and their temporary files removed (Verwerfen).
// Large files are left to the walk, one at a time with the whole bandwidth.
#include "filesystem/Dateikopie.h"

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Kopierpool {
  public:
    // One copy the walk will make: the source as the walk listed it and the target's path.
    struct Kopie {
        std::string quelle;
        std::string ziel;
        struct stat st {};
    };
    enum class Ergebnis {
        Kopiert,     // the copy lies at the walk's temporary file
        Uebernommen, // one of the pool's, not made (failed, stopped, not started): the walk copies
        Unbekannt,   // not one of the pool's copies
    };

    // Files above this size are left to the walk.
    static constexpr int64_t kGrosseDatei = int64_t{64} << 20;
    // Copies given to the pool at once (the walk hands over the next ones when it gets there).
    static constexpr size_t kHoechstensVorgemerkt = 256;

    // `faeden` workers copy with `zugriff` (which must allow calls from several threads at once);
    // `stopp` says that the run is being stopped, `pause` that it is paused (both asked from the
    // workers). `reflink`: the volumes may make reflinks.
    Kopierpool(int faeden, Dateizugriff& zugriff, bool reflink, std::function<bool()> stopp,
               std::function<bool()> pause);
    ~Kopierpool();
    Kopierpool(const Kopierpool&) = delete;
    Kopierpool& operator=(const Kopierpool&) = delete;

    // The next copies of one folder in the walk's order; what was handed over before and not
    // taken is dropped (Verwerfen).
    void Vormerken(std::vector<Kopie> kopien);
    // The walk's copy of `quelle` into its temporary file `temp` (a temporary name of the target).
    // Kopiert: `temp` now names the finished copy (the pool's temporary file beside the target,
    // taken over as it is). Copies handed over before this one that the walk passed by are dropped.
    Ergebnis Abholen(const std::string& quelle, std::string& temp);
    // Ends the copies not taken and removes their temporary files; returns once no worker copies.
    void Verwerfen();

    int Faeden() const { return static_cast<int>(faeden_.size()); }
    // How many of the copies handed over the workers have come to (for tests).
    size_t Begonnen();
    // Copies made by the workers and taken by the walk in this process (for tests).
    static uint64_t AbgeholtInsgesamt();

    // The number of workers for copies from `quelle` to `ziel` (folders): the setting of
    // SetFaedenzahl, else TOLVANE_KOPIERFAEDEN when set, else the processors (at most 8), and 1 when
    // either side lies on a rotating disk or a network file system. 1 means no pool.
    static int Faedenzahl(const std::string& quelle, const std::string& ziel);
    // Fixes the number (tests; 0: as the machine says again).
    static void SetFaedenzahl(int n);
    // Whether `pfad` lies on a rotating disk or a network file system.
    static bool LangsamerDatentraeger(const std::string& pfad);

  private:
    struct Auftrag {
        Kopie k;
        std::string temp; // the worker's temporary file (once created)
        enum Stand { Wartend, Laeuft, Fertig, Misslungen, Erledigt } stand = Wartend;
        std::atomic<bool> abbrechen{false};
    };
    void Arbeiten();
    bool Kopieren(Auftrag& a, z_Filesystem::CreateMode& modus, bool& reflink);
    void Fallenlassen(Auftrag& a); // under the lock
    void VerwerfenGesperrt(std::unique_lock<std::mutex>& lk);

    Dateizugriff& zugriff_;
    std::atomic<bool> reflink_;
    const std::function<bool()> stopp_, pause_;
    const size_t fenster_; // copies started or finished ahead of the walk, at most

    std::mutex m_;
    std::condition_variable arbeit_, fertig_;
    std::vector<std::unique_ptr<Auftrag>> auftraege_; // of the folder, in the walk's order
    size_t genommenBis_ = 0;                          // before this the walk took or passed every copy
    size_t naechster_ = 0;                            // the next copy for a worker
    int laufend_ = 0;                                 // copies being made
    // Threads are woken only when there is something for them (every wake-up is a system call):
    // a worker when the window moves on and it has nothing to do, the walk when the copy it waits
    // for is done, Verwerfen when the last copy being made ends.
    int schlafend_ = 0;
    const Auftrag* gesucht_ = nullptr;
    bool verwirft_ = false;
    bool ende_ = false;
    std::vector<std::thread> faeden_;
};
