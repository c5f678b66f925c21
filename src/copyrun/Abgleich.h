#pragma once
// The walk of a copy run: one pass over a folder that compares it with its counterpart and
// decides and acts on every entry in the same pass, the deletion walk of the entries only the
// other side holds, and the two-way rules with the run's reference list. It owns what only the
// walk needs: the listings of the folder being walked, the listings taken ahead on a few threads
// and those kept between the two passes of a two-way pair, the reading of the reference list on
// a thread of its own, the copies of new files made ahead by the copy pool, and the names of the
// flat mode. Owned by the run frame; reaches the frame and its other parts only through
// Laufrahmen, and the run's state through the record the frame hands down (Laufkontext).
#include "copyrun/Auflistungsvorrat.h"
#include "copyrun/Kopierpool.h"
#include "copyrun/Laufkontext.h"
#include "copyrun/Laufrahmen.h"
#include "runsupport/Dateiaktion.h"
#include "runsupport/Dateikonflikt.h"

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The result of one folder's walk.
struct SyncErgebnis {
    uint8_t AktionQuelle = 0; // the walked side of the subtree received an action
    uint8_t AktionZiel = 0;   // the opposite side received an action
    int16_t OrdnerLeer = 0;   // -1: the folder showed no entry
    int16_t HatDateien = 0;   // -1: the folder holds a file directly
};

class Abgleich {
  public:
    explicit Abgleich(Laufrahmen& rahmen);
    ~Abgleich(); // waits for a list still being read

    Abgleich(const Abgleich&) = delete;
    Abgleich& operator=(const Abgleich&) = delete;

    // ---- The walk of one folder of the current pair (ending in "/"), its rows below the given
    // report rows; the deletion walk of what only the opposite side holds.
    SyncErgebnis Sync_Kopiervorgang(const std::string& ordner, int32_t quellzeile, int32_t zielzeile);
    SyncErgebnis Sync_Loeschen(const std::string& ordner, int32_t zielzeile);

    // ---- The run, the pair and its passes
    // A run begins: temporary files this process left before now are left over.
    void LaufBeginnt();
    // A pass begins over a new root: the flat mode's names are collected afresh when needed.
    void FlachNamenVergessen() { flachNamenGesammelt_ = false; }
    // Whether the walk keeps the listings of every folder whose walk changed nothing on either
    // side (the first pass of a two-way pair, for its second pass); forgetting those kept.
    // Whether the walk keeps them also starts watching the mount table (see einhaengungen_).
    void Ablegen(bool an);
    void AblageLeeren();
    // Counts a change to either side (a copy, a deletion, a new folder).
    void Geaendert() { ++aenderungen_; }
    // A copy of `quelle` that the pool made ahead (Kopiert: `temp` names it now), or why not; the
    // pool may be given the new files that follow it in the walked folder (`klonen`: reflinks).
    Kopierpool::Ergebnis VorausKopie(const std::string& quelle, std::string& temp, bool klonen);
    // The copies the pool finished ahead of the walk and the walk has not taken yet.
    Kopierpool::Voraus PoolVoraus() const {
        return kopierpool_ ? kopierpool_->FertigVoraus() : Kopierpool::Voraus{};
    }
    // The pool of the pair's walk where its copies can use one (made on first use), else nullptr.
    Kopierpool* Pool(const std::string& zielordner, bool klonen);
    // Tells the pool of the folder `ordner` the walk enters (its target `ziel`) and of its
    // subfolders in `liste`, those new on the target side among them.
    void PoolOrdnerBetreten(const std::string& ordner, const std::string& ziel,
                            const std::vector<Listeneintrag>& liste);

    // ---- Reference list
    // Starts reading the list file `datei` of the pairs `paare` on a thread of its own (with the
    // run's services, which the thread keeps): the first walk goes on meanwhile and waits for
    // the list only where it needs it (Laufliste()).
    void ReferenzlisteLadenBeginnen(std::shared_ptr<Laufdienste> dienste, std::string datei,
                                    std::vector<Referenzliste::Ordnerpaar> paare);
    // The run's list, read completely: waits for the reading when it still runs.
    Referenzliste& Laufliste();
    // Whether the list holds entries below `wurzel` (waits as Laufliste()).
    bool ListeKenntInhalt(const std::string& wurzel);
    // The list file names a root given as a network location by the location (it stays when GVfs
    // mounts the share under another folder); the walk works on the local folder of its mount.
    // NetzwurzelVerlegen lists the entries of the pair's root `ort` under its local folder `lokal`
    // (at the pair's start, once its roots are open; waits as Laufliste()), and
    // NetzwurzelnZurueck names every root so moved by its location again (before the list is
    // written). Both end in "/".
    void NetzwurzelVerlegen(const std::string& ort, const std::string& lokal);
    void NetzwurzelnZurueck();

  private:
    // Whether the run has no list of a last synchronisation to go by (waits as Laufliste()).
    // No list to delete by: a first synchronisation, a pair taken as one, or a list that does
    // not describe the last run.
    bool OhneReferenzliste();
    // No list to tell changes on both sides by (a list that does not describe the last run still
    // does).
    bool OhneListendaten();
    // Enters a folder key as met by this run; while the list is still being read, once it is read.
    void OrdnerEintragen(const std::string& schluessel);
    // The paths of a folder's files, made in buffers the folder's walk keeps, so that looking at
    // a file allocates nothing and copies only its name.
    struct Pfade {
        std::string quelle, ziel;
        size_t quelleLaenge = 0, zielLaenge = 0; // the folder's part of each
        bool bereit = false;                     // the buffers begin with the folder's parts
        // The reference list's numbers of both folders (Referenzliste::Ordnernummer), once
        // looked for while the buffers begin with those folders.
        uint32_t listeQuelle = 0, listeZiel = 0;
        bool listeBereit = false;
    };
    // What the walk made of one file: the list entries and the second pass of a conflict go by it.
    enum Eintragsaktion : uint8_t {
        OrdnerVorhanden = 0,         // a folder both sides hold (or that stays on one side)
        KonfliktQuelleKopiert = 1,   // conflict settled: the walked file replaces the other
        KonfliktZielKopiert = 2,     // settled in the second pass: the walked file (the profile's
                                     // target) replaces the other
        KonfliktKopie = 3,           // settled: the walked file copied beside the other (copy name)
        KonfliktKopienUmbenannt = 4, // the same under the pass's own copy name; in the second
                                     // pass both conflicting files renamed
        Unentschieden = 4,           // a file's start, kept when it is neither deleted nor copied
        NeuKopiert = 5,              // also a folder made on the other side
        Ausgelassen = 6,             // filtered, or a conflict whose new name is taken (left open)
        Ueberschrieben = 7,
        Beidseitig = 8, // on both sides, no conflict: the copy rule decides
        Geloescht = 9,
        KonfliktOffen = 10,
        KonfliktOhneKopie = 11, // settled without a copy in this pass
        KonfliktUmbenannt = 22, // settled by renaming both files (second pass)
    };
    struct Laufdatei;
    struct Laufdateifakten;
    // One file of the walk: its facts gathered, the decision asked for (modVorgang::DateiaktionVon)
    // and carried out at once by the steps below.
    void DateiBearbeiten(const std::string& ordner, const std::string& name, const struct stat& gelistet,
                         int32_t quellzeile, int32_t zielzeile, SyncErgebnis& erg, bool& zielpfadErstellt,
                         Pfade& pfade);
    // Whether the run enters its files into the reference list.
    bool Eintraege() const;
    // Looks at the file's counterpart (and counts the file's bytes as done); false when nothing is
    // to be decided for the file.
    bool GegenueberSehen(Laufdatei& d);
    void GefiltertAusfuehren(Laufdatei& d, const modVorgang::Dateiaktion& a);
    void EinseitigAusfuehren(Laufdatei& d, const modVorgang::Dateiaktion& a,
                             const std::string& vollsatzdatei);
    void BeidseitigAusfuehren(Laufdatei& d, const modVorgang::Dateiaktion& a, const Laufdateifakten& fakten);
    // A conflict: how this pass settles it (asking where the profile asks), into `d.aktion`.
    void KonfliktEntscheiden(Laufdatei& d, const modVorgang::Dateiaktion& a, const Laufdateifakten& fakten,
                             double zieldatum);
    // The conflict copy's name and path.
    void KonfliktkopieVorbereiten(Laufdatei& d, modVorgang::Konfliktbehandlung behandeln);
    void KonfliktUmbenennen(Laufdatei& d);
    modVorgang::Konfliktnamefrei KonfliktnameFrei() const;
    void QuelleLoeschen(Laufdatei& d, const modVorgang::Dateiaktion& a, bool gegenueber);
    // Copies the walked file onto `d.zielpfad` through the shared file executor (its folder made
    // first where it is missing).
    int32_t Kopieren(Laufdatei& d, const modVorgang::Dateiaktion& a, int copySource, bool altesZielSichern);
    void KopieEintragen(Laufdatei& d, int32_t r, uint8_t erfolgCode);
    // A folder's deletion through the shared file executor (`eigen` on report side `seite`).
    int32_t OrdnerAusfuehren(const modVorgang::Dateiaktion& a, const std::string& eigen,
                             const std::string& gegen, uint8_t seite);
    // `geraet`: the device the folder's listing saw (0: not known).
    int OrdnerSchritte(const std::string& ordner, const std::string& name, uint32_t attr, int32_t quellzeile,
                       int32_t zielzeile, SyncErgebnis& erg, dev_t geraet = 0);
    bool WurzelVorhanden(const std::string& wurzel);
    // Whether the list knows the file `pfad` with the date it has now (waits as Laufliste()).
    bool UnveraendertLaut(const std::string& pfad, const struct stat& st);
    // Whether the list holds the entry at `pos` (the file `pfad`) and its counterpart with one
    // date (or no counterpart): a pair both sides last held alike.
    bool WieGegenueber(const std::string& pfad, long pos);
    // Whether everything below `ordner` (ending in "/") is in the list as it is now.
    bool WieZuletzt(const std::string& ordner);
    // Makes room for the folder `zielpfad` where a file of its name lies; false when that file
    // stays (it changed or the list does not know it): the folder is then not made.
    bool DateiFuerOrdnerWeg(const std::string& zielpfad, const std::string& name, int32_t zielzeile);
    // The same, looked at afresh: before anything is made below the other side's root.
    bool WurzelNochDa();
    std::string ZielpfadVon(const std::string& quellpfad, const std::string& name) const;
    // The refresh gate of the walk's loops: the frame refreshes once the refresh time has passed.
    // The clock is read once per tick of the coarse clock (a few milliseconds) at most: read for
    // every entry it would be a good part of a walk with nothing to do.
    void Aktualisierungspruefung() {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        if (t.tv_nsec == takt_.tv_nsec && t.tv_sec == takt_.tv_sec && !DateSerial::ClockReplaced()) return;
        takt_ = t;
        const double jetzt = kv::Jetzt();
        if (jetzt > k_.NaechsteAktualisierung)
            rahmen_.CheckAndRefresh();
        else if (jetzt > k_.NaechsteAnzeige)
            rahmen_.PaarfortschrittZeigen(0);
    }
    void PauseProEintrag();
    // A report row below `eltern` (side 0 source, 1 target); its number. A file row gets
    // `groesse` as its size when one is given.
    int32_t Zeile(uint8_t seite, int32_t eltern, bool istDatei, const std::string& pfad,
                  const std::string& name, int32_t aktion, int64_t groesse = -1);
    void LaufeintragNachDatei(Eintragsaktion aktion, const std::string& quelle, const std::string& ziel,
                              double quelldatum, double zieldatum, int x, bool kopieErfolgreich,
                              const Pfade* pfade = nullptr);
    void FlachNamenSammeln();

    Laufrahmen& rahmen_;
    Laufkontext& k_;  // the run's state
    timespec takt_{}; // the coarse clock at the last refresh gate

    // The listings of the folder being walked and of its counterpart, taken once per folder so
    // that no entry costs a path look-up of its own. Both sides are mostly listed in the same
    // order, so a look-up first tries the entry after the last one found and otherwise searches
    // the positions sorted by name (sorted when first needed): no allocation per entry.
    struct Ordnerblick {
        bool gueltig = false;
        bool ausAblage = false;                   // both listings are those the first pass kept (see ablage_)
        std::vector<Listeneintrag> gegen;         // the counterpart's listing; a removed
                                                  // entry keeps an empty name
        mutable std::vector<uint32_t> gegenNamen; // its positions by name
        mutable size_t gegenTipp = 0;             // where the next look-up looks first
        const std::vector<Listeneintrag>* quelle = nullptr; // the walked folder's listing
        mutable std::vector<uint32_t> quelleNamen;          // its positions by name
        mutable size_t quelleTipp = 0;                      // where the next look-up looks first
        // Counterpart entries that go by the walked side's spelling of their name: their own.
        std::unordered_map<std::string, std::string> schreibweisen;
        // Walked entries (of a source that folds case) that go by the counterpart's spelling of
        // their name: their own, which the counterpart takes when asked.
        std::unordered_map<std::string, std::string> quellschreibweisen;
        // Letter-case renames done in this folder (old and new key of each side): the list
        // takes the new names once the folder's entries are entered.
        std::vector<std::pair<std::string, std::string>> verlegt;

        // The counterpart's entry `name`, nullptr when it is not there.
        const Listeneintrag* Gegen(std::string_view name) const;
        // The counterpart's entry `name` is gone (iteration and look-ups leave it out).
        void GegenEntfernen(std::string_view name);
        // The walked folder's entry `name`: -1 not there, 1 a folder or a link (a link may stand
        // for either), 0 another entry.
        int Quelle(std::string_view name) const;
    };
    Ordnerblick* blick_ = nullptr;
    // An entry of a counterpart was put back under its own name (see TemporaerdateienAufraeumen):
    // the counterparts' listings made ahead are out of date, and the walk lists them itself.
    bool zurueckgelegt_ = false;
    // The counterpart of the walked entry `name` takes its letter case (an entry the volume
    // folds to that name in other letters).
    void SchreibweiseUebertragen(const std::string& name, const std::string& zielpfad, bool ordner);
    // Takes the names of both listings that a side cannot hold or that differ only in letter case
    // where a side folds case out of the walk (each reported once).
    void NamenAuslassen(const std::string& ordner, std::vector<Listeneintrag>& liste, Ordnerblick& blick);
    // Takes the folders that are mount points of other file systems, on either side, out of the walk.
    void EingehaengteAuslassen(const std::string& ordner, std::vector<Listeneintrag>& liste, Ordnerblick& blick);
    // The devices of the folder (ending in "/") the walk is about to enter, on both sides, as its
    // parent's listings saw them (0: not known), for EingehaengteAuslassen.
    struct Eingang {
        std::string ordner;
        dev_t quelle = 0, ziel = 0;
    };
    Eingang eingang_;
    // The listings taken ahead of the walk of the current pass, while it runs.
    Auflistungsvorrat* vorrat_ = nullptr;
    // Listings of folders the walk has left, for the supply's threads to list into again.
    static constexpr size_t kRueckgabe = 64;
    Auflistungsvorrat::Rueckgabe rueckgabe_;
    // The first pass of a two-way run keeps the listings of every folder whose walk changed
    // nothing on either side; the second pass takes them instead of listing again, and looks at
    // an entry afresh only before it could act on it. `aenderungen_` counts the run's changes to
    // either side (copies, deletions, new folders), so that a walk knows whether it made any.
    // Held to a bound: beyond it (about 1,600,000 files of ten-letter names, fewer of longer ones)
    // the second pass lists for itself. A tree of a million files fits: held to 24 MB it did not,
    // and its second pass listed two fifths of both trees again (the two-way run with nothing to
    // do took 7.2 s on two processors and 2.7 s on eight; 5.9 s and 2.3 s with it fitting, its
    // peak memory 144 MB then 159 MB).
    Listenablage ablage_{size_t{64} << 20};
    bool ablegen_ = false;
    // The mount table, watched from before the first pass kept its listings (their mount points
    // were taken out then): while nothing was mounted or unmounted since, no subfolder of a kept
    // listing can have become a mount point, and the second pass need not look at each again.
    // -1: not watched; `einhaengungGeaendert_` once a change was seen. `einhaengungsbild_`: the
    // mounts on, above and below the pair's roots then (nothing: not known, any change counts).
    int einhaengungen_ = -1;
    bool einhaengungGeaendert_ = false;
    std::optional<std::string> einhaengungsbild_;
    bool EinhaengungenUnveraendert();
    uint64_t aenderungen_ = 0;
    // The list being read (ReferenzlisteLadenBeginnen), whether that is done, and the folder keys
    // met meanwhile in their order.
    std::thread laden_;
    std::atomic<bool> geladen_{false};
    std::vector<std::string> ordnerVorgemerkt_;
    // Whether NetzwurzelVerlegen lent a root of the list to a local folder.
    bool verlegt_ = false;
    // Copies of the walked folder's new files made ahead on a few threads (Kopierroutinen.cpp):
    // the pool of the pair's walk (made at its first copy, ended with the walk of the root), the
    // folder whose files it was given and up to which entry of its listing. The file copier asks
    // for a copy through VorausKopie before it copies itself.
    std::unique_ptr<Kopierpool> kopierpool_;
    bool ohneKopierpool_ = false;
    std::string kopierpoolOrdner_;
    size_t kopierpoolBis_ = 0;
    std::string eingesetzt_; // the folder whose target folder the pool made (until the walk enters it)

    // The root looked at last before a deletion, and when.
    double letzteWurzelpruefung_ = 0;
    std::string letzteWurzel_;
    // Every source file name of the pair (flat mode: all files go into the target root).
    std::unordered_set<std::string> flachNamen_;
    bool flachNamenGesammelt_ = false;
    bool flachUnvollstaendig_ = false; // a folder of the walked side could not be listed
    timespec laufbeginn_{};            // temporary files of this process from before are left over
};
