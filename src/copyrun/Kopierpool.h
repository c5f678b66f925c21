#pragma once
// Copies of new files made ahead of the walk on a few threads of their own. The walk decides and
// reports in its order as it always did; it tells the pool of the new files of the folder it walks
// (those without a counterpart, Vormerken) and of the subfolders it will walk next that are new on
// the target side (OrdnerBetreten), and the workers copy them, a bounded window ahead, each into a
// temporary file of its own: beside the target in a folder that exists, and for a new folder in a
// temporary folder beside the target folder the walk will make, so that the workers of several
// folders never wait for each other's folder. When the walk comes to such a file, it takes the
// finished copy (Abholen: the pool's temporary file becomes the walk's own) and goes on as after a
// copy of its own: the date, the comparison, the rename to the target's name, the log lines, the
// counters and the reference list's entries all stay the walk's. A copy that failed, was stopped
// or had not started yet is the walk's to make, with its own error texts and retry rules, exactly
// as without the pool.
//
// A worker writes nothing but its temporary files and folders (created exclusively, so that no two
// copies ever share one): a crash leaves only temporary entries of a process that is gone, which
// the next run removes. Copies the walk does not take are ended and their temporary files removed
// (Verwerfen). Large files are left to the walk, one at a time with the whole bandwidth.
#include "filesystem/Dateikopie.h"

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

class Auflistungsvorrat;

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
    // Copies made ahead of the walk per worker, at most, and their data in all: far enough for
    // the workers to run on while the walk works through the folders before (a window of a few
    // folders kept them waiting for it, and it for them, about half of a first copy's time).
    static constexpr size_t kVorausJeFaden = 256;
    static constexpr int64_t kVorausBytes = int64_t{256} << 20;
    // A folder's copies are made by one worker; one with at least this many copies still waiting,
    // or whose next copy has at least this size, takes more when they have nothing else to do.
    static constexpr size_t kMitarbeitAb = 64;
    static constexpr int64_t kMitarbeitGroesse = int64_t{256} << 10;

    // `faeden` workers copy with `zugriff` (which must allow calls from several threads at once);
    // `stopp` says that the run is being stopped, `pause` that it is paused (both asked from the
    // workers). `reflink`: the volumes may make reflinks.
    Kopierpool(int faeden, Dateizugriff& zugriff, bool reflink, std::function<bool()> stopp,
               std::function<bool()> pause);
    ~Kopierpool();
    Kopierpool(const Kopierpool&) = delete;
    Kopierpool& operator=(const Kopierpool&) = delete;

    // The next copies of the folder the walk is in, in the walk's order; what was handed over
    // before for this folder and not taken is dropped.
    void Vormerken(std::vector<Kopie> kopien);
    // A subfolder of the folder the walk enters that has no counterpart: the walk will make its
    // target folder (a worker lists it and copies its files ahead).
    struct Unterordner {
        std::string name;
        bool neu = true;
    };
    // The walk enters the folder `quelle` (with its target `ziel`, both ending in '/'); its new
    // subfolders in the walk's order. What the walk passed by since is dropped.
    void OrdnerBetreten(const std::string& quelle, const std::string& ziel, const std::vector<Unterordner>& unter);
    // The walk is about to make the target folder `ziel` of the new folder `quelle`: true when the
    // pool's temporary folder of its copies took that name instead (made as a new folder is made;
    // the walk then sees the folder as made and its copies under their names in it).
    bool OrdnerEinsetzen(const std::string& quelle, const std::string& ziel);
    // The walk leaves the folder `quelle`: the copies of it and below it it did not take go.
    void OrdnerVerlassen(const std::string& quelle);
    // The walk's copy of `quelle` into its temporary file `temp` (a temporary name of the target).
    // Kopiert: `temp` now names the finished copy (the pool's temporary file beside the target,
    // taken over as it is). Copies handed over before this one that the walk passed by are dropped.
    Ergebnis Abholen(const std::string& quelle, std::string& temp);
    // The walk copies a large file itself: the workers begin no copy until the walk asks for the
    // next one or enters or leaves a folder, so that the file has the whole bandwidth.
    void Alleine();
    // Ends the copies not taken and removes their temporary files and folders; returns once no
    // worker copies.
    void Verwerfen();
    // The listings the walk takes its folders from: a worker takes a new folder's listing from
    // there rather than list the folder a second time (null: no more; returns once no worker
    // uses the one before).
    void ListenVon(Auflistungsvorrat* vorrat);

    // The copies the workers finished ahead of the walk that it has not taken yet, and their
    // bytes: the progress display counts them as done (any thread).
    struct Voraus {
        int64_t dateien = 0, bytes = 0;
    };
    Voraus FertigVoraus() const { return {fertigDateien_.load(), fertigBytes_.load()}; }
    // Called on the walk's thread about every quarter of a second while it waits for a copy or a
    // listing of the workers (the progress display goes on meanwhile). Set before the walk begins.
    void WartenMit(std::function<void()> haken) { warten_ = std::move(haken); }

    int Faeden() const { return static_cast<int>(faeden_.size()); }
    // How many of the copies handed over the workers have come to (for tests).
    size_t Begonnen();
    // Copies made by the workers and taken by the walk in this process (for tests).
    static uint64_t AbgeholtInsgesamt();

    // The number of workers for copies from `quelle` to `ziel` (folders): the setting of
    // SetFaedenzahl, else TOLVANE_KOPIERFAEDEN when set (a switch for tests and benchmarks; users
    // never set it), else kNetzFaeden when either side lies on
    // a network volume, 1 when either lies on a local FUSE driver, kRotierendFaeden when either
    // lies on a rotating disk, else the processors (at most 8).
    // 1 means no pool.
    static int Faedenzahl(const std::string& quelle, const std::string& ziel);
    // Fixes the number (tests; 0: as the machine says again).
    static void SetFaedenzahl(int n);
    // Copies in flight on a volume of a server: each waits on round trips far more than on disks.
    static constexpr int kNetzFaeden = 4;
    // Copies in flight on a rotating disk: enough for its queue to order the reads.
    static constexpr int kRotierendFaeden = 4;
    // A volume as copies side by side suit it: a local FUSE driver (slow), a network file system
    // (sshfs, GVfs, NFS, CIFS), a rotating disk (not one a hypervisor emulates), or another local one.
    enum class Datentraeger { Schnell, Langsam, Netz, Rotierend };
    static Datentraeger ArtVon(const std::string& pfad);
    // By the statfs magic number and, for FUSE, the mount table's type ("fuse.sshfs", "fuseblk").
    static Datentraeger ArtNachTyp(unsigned long magie, const std::string& typ);

  private:
    struct Auftrag {
        Kopie k;
        std::string temp; // the worker's temporary file (once created); in a new folder its name
        std::string name; // in a new folder: the name the finished copy has in it
        ino_t ino = 0;    // and its file there (a number that may be given again: with its change time)
        timespec ctime{};
        // In a new folder that is still the pool's temporary folder the copy is made under its
        // name at once (no temporary name, no rename): the folder is the temporary entry.
        bool direkt = false;
        enum Stand { Wartend, Laeuft, Fertig, Misslungen, Erledigt } stand = Wartend;
        std::atomic<bool> abbrechen{false};
    };
    // The copies of one folder, in the walk's order.
    struct Gruppe {
        std::string quelle, ziel; // the folder and its target, each ending in '/'
        // A folder new on the target side: the temporary folder its copies are made in (beside its
        // target folder, which the walk makes when it comes to it); empty: beside the targets.
        std::string ablage;
        bool zuListen = false; // a new folder whose files no worker listed yet
        bool ablageDa = false;
        bool eingesetzt = false; // the temporary folder became the target folder
        int fd = -1;             // the temporary folder (which keeps it through its rename)
        int quellfd = -1;        // the source folder, once a worker opened it (its files are opened in it)
        ~Gruppe();
        bool betreten = false; // the walk came to it
        bool verworfen = false;
        int drin = 0;          // workers listing it or copying in it
        int direktLaufend = 0; // copies being made under their names (the folder waits for them)
        bool einsetzenWartet = false;
        std::vector<std::unique_ptr<Auftrag>> auftraege;
        size_t genommenBis = 0; // before this the walk took or passed every copy
        size_t naechster = 0;   // the next copy for a worker
    };
    void Arbeiten();
    bool Kopieren(Gruppe& g, Auftrag& a, z_Filesystem::CreateMode& modus, bool& reflink);
    void Wegnehmen(Gruppe& g, Auftrag& a); // removes a finished copy
    static std::string Pfad(const Gruppe& g, const Auftrag& a); // where a finished copy lies
    void Listen(Gruppe& g, std::unique_lock<std::mutex>& lk);
    // Under the lock: the folder a worker copies or lists in next; `eigene` the one it was in.
    Gruppe* Arbeit(bool& listen, const Gruppe* eigene = nullptr);
    void Fallenlassen(Gruppe& g, Auftrag& a); // under the lock
    void Fallenlassen(size_t gruppe);
    void Aufraeumen(Gruppe& g);
    void VerwerfenGesperrt(std::unique_lock<std::mutex>& lk);
    void Beenden(Auftrag& a, Auftrag::Stand stand);
    void WeiterNachGrosserDatei(); // under the lock: the walk turned to the pool again
    // The walk waits (under the lock) until `fertig` holds, calling warten_ meanwhile.
    template <class P> void WalkWartet(std::unique_lock<std::mutex>& lk, P fertig);

    Dateizugriff& zugriff_;
    std::shared_mutex vorratM_;
    Auflistungsvorrat* vorrat_ = nullptr; // under vorratM_
    std::atomic<bool> reflink_;
    const std::function<bool()> stopp_, pause_;
    const size_t fenster_; // copies started or finished ahead of the walk, at most

    std::mutex m_;
    std::condition_variable arbeit_, fertig_;
    std::deque<std::unique_ptr<Gruppe>> gruppen_;  // in the walk's order
    std::vector<std::unique_ptr<Gruppe>> ausgelaufen_; // dropped while workers were still in them
    std::vector<std::unique_ptr<Gruppe>> abbau_;       // dropped, for a worker to free
    size_t voraus_ = 0;                            // copies being made or made and not taken
    int64_t vorausBytes_ = 0;                      // and their sizes
    bool Voll() const;                             // under the lock: no more copies ahead of the walk
    size_t begonnen_ = 0;
    int laufend_ = 0;                              // copies being made (or folders listed)
    // Threads are woken only when there is something for them (every wake-up is a system call):
    // workers when there is new work or the window moved on by a quarter, the walk
    // when the copy or listing it waits for is done, Verwerfen when the last copy being made ends.
    int schlafend_ = 0;
    bool fensterVoll_ = false; // a worker waits for the window to move on
    bool alleine_ = false;     // the walk copies a large file (Alleine)
    const void* gesucht_ = nullptr;
    bool verwirft_ = false;
    bool wartetAufOrdner_ = false; // the walk waits for workers to leave the folders it left
    bool ende_ = false;
    std::function<void()> warten_;
    std::atomic<int64_t> fertigDateien_{0}, fertigBytes_{0}; // copies Fertig, not taken
    std::vector<std::thread> faeden_;
};
