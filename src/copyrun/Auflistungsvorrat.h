#pragma once
// Listings of the folders a walk is about to meet, taken on a few threads of their own a little
// ahead of the walk. A walk meets its folders in depth-first order, each folder's entries in the
// order of its listing; the threads list the folder being walked and its counterpart on the other
// side, learn the subfolders from the listing and go on with those the walk will meet next. The
// walk takes each folder's two listings from here (or lists the folder itself when it is not
// here) and so never waits for the file system when the threads are ahead.
//
// Only listing happens on the threads: no entry is changed, and nothing of the run is touched.
// A folder the walk passes over (filtered, not descended into) is dropped as soon as the walk asks
// for a folder after it. At most a fixed number of finished listings (and of their entries) waits
// for the walk. A walk that finds its folder still being listed waits while the thread makes
// progress; a thread that made none for a while (on a busy machine a thread may get no processor
// for milliseconds) is not waited for: the walk lists the folder itself.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Listeneintrag {
    std::string name;
    struct stat st {};
};

// Lists a folder completely (entries as lstat sees them; "." and ".." left out). False, with
// errno set, when the folder cannot be listed, and also when an entry cannot be looked at for any
// reason but having gone meanwhile: a listing with holes would make present files look missing.
// With `fortschritt`, the entries looked at so far are counted there as they are.
bool FolderAuflisten(const std::string& ordner, std::vector<Listeneintrag>& aus,
                     std::atomic<uint32_t>* fortschritt = nullptr);

// Whether `e`, listed in `ordner`, is a temporary file of this machine that no copy will finish
// any more: its process is gone, or it is this process's own from before `laufbeginn`. Another
// machine's temporary file (a copy into a shared folder there) is never one: its process number
// means nothing here. A name of the older form, which names no machine, is taken for this
// machine's only on a volume of this machine (not a network or FUSE mount). (A system call only
// for names of the pattern.)
bool Liegengeblieben(const std::string& ordner, const Listeneintrag& e, const timespec& laufbeginn);
// Takes out of `liste` every temporary file of a copy, and removes from `ordner` those left
// behind (Liegengeblieben); an entry a letter-case rename left in its folder in between goes back
// under its own name (true when one did: listings made before of the folders below it are out of
// date). Runs over the listing only: no system call for other entries.
bool TemporaerdateienAufraeumen(const std::string& ordner, std::vector<Listeneintrag>& liste,
                                const timespec& laufbeginn);

// The listings of the folders a first pass walked without changing anything, kept for a second
// pass over the same pair in the other direction, so that it need not look at every entry again.
// Held compactly (name, kind and mode, size, modification time, whether the file has holes, and
// where asked for the access time: all a walk and a copy decide with) in large blocks shared by
// many folders; where the second side lists the same entries in the same order (a pair in step),
// it is kept as a reference to the first and its access times alone. A folder with an entry
// beyond the compact form (a size of 128 TB or more, a time before 1678 or after 2262) is kept as
// it was listed. No folder is kept once the store holds about `grenze` bytes: the second pass
// lists it. A folder is handed out once and then forgotten (its room is given back when the store
// is emptied).
class Listenablage {
  public:
    explicit Listenablage(size_t grenze = SIZE_MAX) : grenze_(grenze) {}
    // Keeps the listings of the folder `relativ` (its path below the roots) on both sides, with
    // their access times or without (a walk without filters never looks at them; a listing kept
    // without gives the modification time in their place).
    void Ablegen(const std::string& relativ, const std::vector<Listeneintrag>& a,
                 const std::vector<Listeneintrag>& b, bool zugriffszeiten = true);
    // The kept listings of `relativ` (false when there are none); forgotten afterwards.
    bool Nehmen(const std::string& relativ, std::vector<Listeneintrag>& a, std::vector<Listeneintrag>& b);
    bool Leer() const { return ordner_.empty() && breit_.empty(); }
    // Whether a folder was left out because the store was full (since it was last emptied).
    bool Voll() const { return voll_; }
    void Leeren();
    // About the bytes held.
    size_t Bytes() const { return bytes_; }

  private:
#pragma pack(push, 4)
    // 20 bytes.
    struct Eintrag {
        uint32_t name; // offset into the names block
        uint64_t art;  // size (kGroesse), kLoecher for a file with holes, st_mode from kModusShift
        int64_t mtime; // nanoseconds since 1970
    };
#pragma pack(pop)
    static constexpr uint64_t kGroesse = (uint64_t{1} << 47) - 1;
    static constexpr uint64_t kLoecher = uint64_t{1} << 47;
    static constexpr int kModusShift = 48;
    static constexpr uint32_t kKeine = 0xFFFFFFFFu;
    // Where one side's listing lies: its entries in one entries block, their names in one names
    // block, its access times (where kept) in one block of those. The second side of a pair in
    // step points at the first side's entries, and at its access times where they are the same.
    struct Seite {
        uint32_t block = 0, erster = 0, anzahl = 0;
        uint32_t namenblock = 0;
        uint32_t zugriffBlock = kKeine, zugriffErster = 0;
    };
    // The entry's compact form and its access time; false when it does not fit.
    static bool Kompakt(const Listeneintrag& e, Eintrag& x, int64_t& atime);
    // False (and nothing kept) when an entry does not fit the compact form.
    bool Packen(const std::vector<Listeneintrag>& liste, Seite& s, bool zugriffszeiten);
    // The second side `b` as a reference to the first (packed as `sa`), or false where it differs
    // in anything but access times.
    bool WieErstePacken(const Seite& sa, const std::vector<Listeneintrag>& b, Seite& sb, bool zugriffszeiten);
    // Keeps the access times of the entries of `liste` for `s`.
    void ZugriffeAblegen(const std::vector<Listeneintrag>& liste, size_t anzahl, Seite& s);
    void Auspacken(const Seite& s, std::vector<Listeneintrag>& aus) const;
    std::vector<std::vector<Eintrag>> eintraege_; // blocks, each filled up to its capacity
    std::vector<std::string> namen_;              // blocks of names, each followed by a NUL
    std::vector<std::vector<int64_t>> zugriffe_;  // blocks of access times
    std::unordered_map<std::string, std::pair<Seite, Seite>> ordner_;
    // Folders with an entry beyond the compact form, as they were listed.
    std::unordered_map<std::string, std::pair<std::vector<Listeneintrag>, std::vector<Listeneintrag>>> breit_;
    size_t bytes_ = 0;
    size_t grenze_;
    bool voll_ = false;
};

class Vorlisten;

class Auflistungsvorrat {
  public:
    struct Listen {
        bool gelistet = false; // the walked folder could be listed
        int fehler = 0;        // errno of its listing when not
        std::vector<Listeneintrag> liste;
        int gegenFehler = 0; // errno of the counterpart's listing (0: listed)
        std::vector<Listeneintrag> gegen;
    };

    // `wurzel` is the walked side's root, `gegenwurzel` the other side's (both ending in "/").
    // With `vorgelistet`, folders whose counterpart is missing or empty are taken from there.
    // A thread that made no progress for `stillstand` (or for several times the time an entry
    // takes, where that is longer) is not waited for.
    static constexpr std::chrono::microseconds kStillstand{300};
    Auflistungsvorrat(std::string wurzel, std::string gegenwurzel, int faeden,
                      Vorlisten* vorgelistet = nullptr,
                      std::chrono::steady_clock::duration stillstand = kStillstand);
    ~Auflistungsvorrat();
    Auflistungsvorrat(const Auflistungsvorrat&) = delete;
    Auflistungsvorrat& operator=(const Auflistungsvorrat&) = delete;

    // The listings of the walked folder `ordner` (ending in "/") and of its counterpart. False
    // when the folder is not in the supply: the walk lists it itself. `zurueck` holds listings the
    // walk is done with: they are taken for the threads' next listings (the caller empties it).
    using Rueckgabe = std::vector<std::vector<Listeneintrag>>;
    bool Holen(const std::string& ordner, Listen& aus, Rueckgabe* zurueck = nullptr);
    // How many folders the walk listed in place of a thread so far.
    size_t Uebernommen();
    // For the copies made ahead of the walk: a copy of the walked side's listing of `ordner`
    // while its counterpart is missing or empty, so that the folder is listed once for both. A
    // folder no thread began yet is listed here and now (and kept for the walk); one being listed
    // is waited for. False when the folder is not in the supply (anymore), could not be listed or
    // has a counterpart with entries: the caller lists it itself.
    bool Vorliegend(const std::string& ordner, std::vector<Listeneintrag>& aus);

    // The number of threads worth starting on this machine (0: none).
    static int Faedenzahl();

  private:
    using Schluessel = std::vector<uint32_t>; // the position in the walk's depth-first order
    struct Auftrag {
        std::string ordner;
        Schluessel schluessel;
        enum { Wartend, Laeuft, Fertig } stand = Wartend;
        bool verworfen = false;
        bool misslungen = false;
        Listen daten;
        size_t eintraege = 0;                       // in `daten` when it was listed
        std::chrono::steady_clock::time_point seit; // when its listing began
        // For the walk waiting without the lock: the entries looked at so far, and whether the
        // listing is done.
        std::atomic<uint32_t> fortschritt{0};
        std::atomic<bool> erledigt{false};
    };

    void Arbeiten();
    void Auflisten(Auftrag& a) const;
    void Unterordner(const Auftrag& a);         // under the lock
    void Entfernen(std::shared_ptr<Auftrag> a); // by value: the maps may hold the last reference
    // Takes a waiting folder and lists it outside the lock (`lk` held on entry and on return).
    // `faden`: called by a listing thread, which also frees what the walk left (see abzubauen_).
    void Ausfuehren(std::unique_lock<std::mutex>& lk, std::shared_ptr<Auftrag> a, bool faden);
    void Abschliessen(Auftrag& a, bool ok); // under the lock
    bool Voll() const;                      // under the lock
    // Waits for the folder a thread is listing; false when the thread made no progress for a
    // while (`lk` held on entry and on return).
    bool Abwarten(std::unique_lock<std::mutex>& lk, const Auftrag& a);
    void Wecken(size_t neu); // under the lock

    const std::string wurzel_, gegenwurzel_;
    Vorlisten* const vorgelistet_;
    const std::chrono::steady_clock::duration stillstand_;
    size_t uebernommen_ = 0;
    std::mutex m_;
    // Threads are woken only when there is something for them: the listing threads when a folder
    // waits for them and the supply has room, the walk when the folder it waits for is listed.
    // (Every wake-up is a system call, and a woken thread that finds nothing to do is one lost.)
    std::condition_variable arbeit_;
    std::condition_variable fertig_;
    int schlafend_ = 0;                // listing threads waiting for work
    const Auftrag* gesucht_ = nullptr; // the folder the walk waits for
    std::condition_variable vorliegend_;
    int vorliegendWartet_ = 0; // callers of Vorliegend waiting for a listing
    bool stopp_ = false;
    int fertigAnzahl_ = 0;       // finished listings waiting for the walk
    size_t fertigEintraege_ = 0; // and their entries
    bool gedrosselt_ = false;    // a thread stopped at a full supply
    // The pace of the listings so far: their time and their entries (each folder counts one more).
    std::chrono::steady_clock::duration listenzeit_{};
    uint64_t listeneintraege_ = 0;
    std::map<Schluessel, std::shared_ptr<Auftrag>> reihe_;               // every known folder
    std::map<Schluessel, std::shared_ptr<Auftrag>> wartend_;             // not yet started
    std::unordered_map<std::string, std::shared_ptr<Auftrag>> nachPfad_; // by folder
    // Memory is freed on the thread that took it: where the walk freed the listing threads'
    // listings and folders, it waited for their allocator's lock again and again. So the walk
    // hands back the listings it is done with (the threads list into them again) and leaves the
    // folders it is done with here; a listing thread frees them, outside the lock.
    Rueckgabe frei_;
    size_t freiEintraege_ = 0; // the room of those, in entries
    std::vector<std::shared_ptr<Auftrag>> abzubauen_;
    std::vector<std::thread> faeden_;
};

// Listings the progress count takes of the walked side, kept for the walk, so that a run looks at
// each entry once. Each folder is handed out once; a folder the walk asked for before the count
// got to it is not kept afterwards. Held compactly (in a Listenablage) and at most about `grenze`
// bytes: beyond that the walk lists for itself. A listing older than `hoechstalter` is not handed
// out: the count runs far ahead of a long copy, and the walk should not copy by what a folder held
// long ago (files gone since, new files unseen). Where the folder's counterpart holds entries, the
// walk decides from the listing what to copy over them and what to delete there: it takes one
// only while it is about as fresh as one listed for it then (`frischGegenGefuellt`).
// Shared by the count's thread and the listing threads.
class Vorlisten {
  public:
    static constexpr std::chrono::milliseconds kFrischGegenGefuellt{2000};
    explicit Vorlisten(size_t grenze = size_t{96} << 20,
                       std::chrono::steady_clock::duration hoechstalter = std::chrono::seconds(30),
                       std::chrono::steady_clock::duration frischGegenGefuellt = kFrischGegenGefuellt)
        : grenze_(grenze), hoechstalter_(hoechstalter),
          frischGegenGefuellt_(std::min(hoechstalter, frischGegenGefuellt)) {}
    // `ordner` is the folder's full path ending in "/".
    void Ablegen(const std::string& ordner, const std::vector<Listeneintrag>& liste);
    // The kept listing of `ordner` into `*aus` (false when there is none); forgotten afterwards,
    // also when `aus` is null (the walk lists the folder itself). `gegenLeer`: the folder's
    // counterpart is missing or empty.
    bool Nehmen(const std::string& ordner, std::vector<Listeneintrag>* aus, bool gegenLeer = true);
    // Keeps about `grenze` bytes at most from now on (never more than before).
    void Begrenzen(size_t grenze);
    // Forgets everything and keeps nothing more (the sums below go on).
    void Schliessen();

    // The other way round: the sums of the folders the walk's listings took before the count got
    // to them, and their subfolders' names, so that the count need not read them again. Kept only
    // for folders below the roots the count counts (full paths ending in "/", set before the
    // count begins) and only while it counts.
    void Gezaehlt(const std::string& ordner, const std::vector<Listeneintrag>& liste);
    struct Summen {
        int64_t eintraege = 0;
        int64_t bytes = 0; // of all entries but folders
        std::vector<std::string> unterordner;
    };
    // The sums of `ordner`; forgotten afterwards.
    bool Vorgezaehlt(const std::string& ordner, Summen& aus);
    void ZaehlWurzeln(std::vector<std::string> wurzeln) { zaehlWurzeln_ = std::move(wurzeln); }
    // The count is done: nothing more is kept.
    void ZaehlungBeendet();
    // Folders whose sums are kept at most (the walk may run far ahead of the count).
    static constexpr size_t kSummenHoechstens = 16384;

  private:
    std::mutex zm_;
    std::atomic<bool> zaehltNicht_{false};
    std::vector<std::string> zaehlWurzeln_;
    std::unordered_map<std::string, Summen> summen_; // under zm_
    std::mutex m_;
    std::atomic<bool> geschlossen_{false};
    Listenablage ablage_;                                                           // the walked side only
    // When each was kept, and the device all its entries lie on (0: not one for all, a mount
    // point among them), which the compact form leaves out: the walk knows its mount points
    // without looking at each subfolder again.
    struct Abgelegt {
        std::chrono::steady_clock::time_point zeit;
        dev_t geraet = 0;
    };
    std::unordered_map<std::string, Abgelegt> zeiten_;
    std::unordered_set<std::string> verlangt_; // asked for before the count got there
    size_t bytes_ = 0;
    size_t grenze_;
    const std::chrono::steady_clock::duration hoechstalter_;
    const std::chrono::steady_clock::duration frischGegenGefuellt_; // at most hoechstalter_
};
