#pragma once
// The run window of the direct copy run: the engine that runs a list of profiles, one folder pair
// after the other, walking each pair once and deciding and acting on every entry in the same pass.
// It also offers the single-file operations (copy under the retry rules, deleting by the
// data-safety option, removing emptied source folders) to the carrying-out of a copy preview.
//
// One instance lives for one run (load before Start_Kopiervorgang, destroy after it): nothing of
// a run outlives it. It reports through Ctx().AktuellesVorgangsfenster and reads the run state
// (Vorgangsstatus, Abbruchgrund) afresh at every test.
//
// The members are implemented in several files named after what they do, each calling only the
// files listed after it: Lauf.cpp (run, profile and pair frames), Abgleich.cpp (the walk),
// Kopieren.cpp (one file under the retry rules), Zip.cpp (ZIP backups and single-file ZIP),
// Loeschen.cpp (data safety, folders), Berichtszeilen.cpp (report rows, the copy's log lines,
// collections), Kopierroutinen.cpp (the copy routines), Fortschritt.cpp (refresh gate, sizes,
// folder statistics, error count and stop test), Mail.cpp (the profile log mail). Carrying out a
// copy preview (Abarbeiten*.cpp) stands beside Lauf.cpp. The services a run uses of its
// neighbours and of the system are in Laufdienste.h, the small helpers of every file in
// Laufhilfen.h; neither knows the run window.
#include "backup/XceedZip.h"
#include "copyrun/Auflistungsvorrat.h"
#include "copyrun/Kopierpool.h"
#include "copyrun/Laufdienste.h"
#include "filesystem/Dateikopie.h"
#include "platform/CStringCollection.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/modFilter.h"
#include "runsupport/modVorgang.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Snapshotquelle;

// The result of one folder's walk.
struct SyncErgebnis {
    uint8_t AktionQuelle = 0; // the walked side of the subtree received an action
    uint8_t AktionZiel = 0;   // the opposite side received an action
    int16_t OrdnerLeer = 0;   // -1: the folder showed no entry
    int16_t HatDateien = 0;   // -1: the folder holds a file directly
};

// Counts of one folder tree.
struct OrdnerStatistik {
    int32_t Dateien = 0;
    int32_t Ordner = 0;
    int64_t Bytes = 0;
};

// A byte total shown in KB or MB.
struct FilesizeFormat {
    int64_t Gesamt = 0;
    int64_t Teiler = 1024;
    std::string Text;
};

class frmKV {
  public:
    frmKV();  // Form_Load
    ~frmKV(); // Form_QueryUnload

    frmKV(const frmKV&) = delete;
    frmKV& operator=(const frmKV&) = delete;

    // ---- Services of neighbouring layers (process-wide default, replaced per instance in tests)
    static void SetStandardDienste(std::shared_ptr<Laufdienste> dienste);
    void SetDienste(std::shared_ptr<Laufdienste> dienste) { dienste_ = std::move(dienste); }
    void SetDateizugriff(std::shared_ptr<Dateizugriff> zugriff) { zugriff_ = std::move(zugriff); }
    void SetSnapshotquelle(Snapshotquelle* quelle) { snapshot_ = quelle; }
    Laufdienste& Dienste() { return *dienste_; }

    // ---- Run, profile and pair frames (Lauf.cpp)
    // Runs every profile file of the list (positions 1 … Count) and the chains they start;
    // returns the run's error count.
    int32_t Start_Kopiervorgang(const CStringCollection& Profilliste, bool OhneVerkettung);
    // The reset after every run, also after an unexpected error.
    void Init_Kopiervorgang_Ende();

    // ---- Progress (Fortschritt.cpp)
    // The refresh gate of every long loop: refreshes once the refresh time has passed.
    void Aktualisierungspruefung();
    void CheckAndRefresh();
    void InitReportXFilesizeFormat();
    void InitZIPFilesizeFormat();
    static void FilesizeFormatSetzen(FilesizeFormat& format);
    OrdnerStatistik GetOrdnerStats(const std::string& pfad);
    // Hands the run's start times and the pair's progress to the shared progress state, which the
    // copies of other layers (e.g. into the backup folder) show their progress with.
    void FortschrittSpiegeln();

    // ---- Data safety, folders (Loeschen.cpp)
    // Hands the loaded profile's backup-folder keys to the backup layer and resolves the run's
    // backup folder (when the option uses one); false and one counted error when it cannot be made.
    bool BackupordnerVorbereiten(int32_t& fehler);
    // Removes, trashes or backs up one file by the data-safety option; "" or the error text.
    // `aktion` is the reason (1 overwritten, 2 deleted, 14 moved, 15 old generation).
    std::string DateiLoeschen(const std::string& pfad, uint8_t seite, bool deleteFile1, int32_t& aktion);
    std::string OrdnerLoeschen(const std::string& pfad, uint8_t seite, bool sicherungsgenerationen);
    // Removes a folder that a move left empty: only when it holds no entry (a folder that cannot
    // be listed is not empty), never recursively unless the data-safety option takes it.
    std::string LeerenOrdnerEntfernen(const std::string& pfad, uint8_t seite);
    int32_t xOrdnerErstellen(const std::string& ziel, const std::string& vorlage, const std::string& name,
                             int32_t zielzeile);
    void DeleteEmptyFoldersAfterMovingQuelle(int32_t quellzeile);

    // ---- Report rows and collections (Berichtszeilen.cpp)
    void NodeIconChange(uint8_t seite, int32_t zeile, int32_t code);
    void NodeEntfernen(uint8_t seite, const std::string& pfad, int32_t zeile);
    void DeleteCollections();

    // ---- One file (Kopieren.cpp)
    // Copies (or moves) one file under the retry rules; returns the number of errors counted.
    int32_t Datei_Kopieren(const std::string& sQuellfile, std::string sZielfile, int64_t Quellsize,
                           const std::string& sQuellDateiName, int32_t CopySource);
    // Hands the file about to be replaced to the data-safety option; false (error logged) when
    // that failed and the file must stay as it is.
    bool AltesZielGesichert(const std::string& ziel);
    void LogErrorAll(const std::string& text, int32_t CopySource, const std::string& quelle = "",
                     const std::string& ziel = "");
    void MonitorFilesize(const std::string& pfad);
    void Log_DateiKopieren(const std::string& quelle, const std::string& ziel, int64_t groesse);

    // ---- Copy routines (Kopierroutinen.cpp). `ziel` is the file the routine writes (the
    // temporary file of Datei_Kopieren); the result is 0 or a Windows error code.
    int32_t CopyFileNeu(const std::string& quelle, const std::string& ziel, std::string& fehler,
                        int64_t groesse);
    // The system copy: reflink, else copy_file_range, else a plain loop; with progress.
    int32_t CopyFileSystem(const std::string& quelle, const std::string& ziel, std::string& fehler);
    // The buffered routine: blocks, pause, transfer limit, progress, cancel, resume of this
    // call's partial file.
    int32_t CopyFileWrite(const std::string& quelle, const std::string& ziel, std::string& fehler);
    int32_t CopyFileExtern(const std::string& quelle, const std::string& ziel, const std::string& zielAnzeige,
                           std::string& fehler);
    void AutoKopiermethode();

    // ---- The walk (Abgleich.cpp)
    SyncErgebnis Sync_Kopiervorgang(const std::string& ordner, int32_t quellzeile, int32_t zielzeile);
    SyncErgebnis Sync_Loeschen(const std::string& ordner, int32_t zielzeile);

    // ---- Mail (Mail.cpp)
    void KVEmailVersenden(int32_t Fehler, int32_t Vorg);

    // ---- Reference list
    // Starts reading the profile's list on a thread of its own: the first walk goes on meanwhile
    // and waits for the list only where it needs it (Laufliste()).
    void ReferenzlisteLadenBeginnen();
    std::string ReferenzlisteSpeichern();
    // The run's list, read completely: waits for the reading when it still runs.
    Referenzliste& Laufliste();
    // Whether the run has no list of a last synchronisation to go by (waits as Laufliste()).
    bool OhneReferenzliste();
    // Enters a folder key as met by this run; while the list is still being read, once it is read.
    void OrdnerEintragen(const std::string& schluessel);

    // ---- Run state of this run window (read by tests) -------------------------------------
    // Read and changed only through Laufliste() while the run goes on.
    Referenzliste m_Laufliste;
    CStringCollection VerschobeneQuellordner;
    CStringCollection m_UebersprungeneDateien; // files the single-file ZIP skipped
    bool m_KonfliktNachfrage = true;
    uint8_t m_ZielLeer = 0;
    // The pair goes by no list of a last synchronisation although the run has one: one of its
    // roots is empty while the list knows entries below it.
    bool m_PaarOhneListe = false;

    // Run and profile counters
    int32_t ProfilNummer = 0, ProfilAnzahl = 0;
    double VorgangStartzeit = 0, ProfilStartzeit = 0, OrdnerpaarStartzeit = 0;
    uint8_t ErsteSynchronisation = 0;
    int ReportTiefe = 2;
    bool AenderungenDurchgefuehrt = false;

    // The current pair
    Ordnerpaarliste Paare;
    std::string AktuellerQuellordner, AktuellerZielordner; // each ending in "/"
    uint8_t Rueckrichtung = 0;
    uint8_t KopiermodusTyp = 0; // 0 one-way, 1 two-way, 2 backup
    uint8_t NTFSRechteModus = 0;
    Laufprofil Lauf; // the loaded profile as run support reads it
    Filterumgebung FilterUmgebung;
    uint8_t FilterAktiv = 0;
    std::string AktuellerBackupordner;
    std::vector<std::string> Laufwerke; // volumes of the roots worked in this run (safe removal)

    // Progress
    int64_t BytesErledigt = 0;
    int32_t EintraegeErledigt = 0, EintraegeGesamt = 0;
    double NaechsteAktualisierung = 0, NaechsteExistenzpruefung = 0;
    FilesizeFormat ReportXFilesize, ZIPFilesize;
    bool FortschrittImFenstertitel = false;
    double KopieNaechsteSekunde = 0, KopieNaechsteHalbeSekunde = 0;

    // One file
    int32_t Fehlversuche = 0;
    std::string KonfliktkopieName;
    // The conflict copies this run made (full paths): never a deletion candidate in the same run,
    // also where a listing taken before they existed misses them.
    std::unordered_set<std::string> konfliktkopien_;
    // Set by the walk before a copy that overwrites: the old target goes to the data-safety
    // option (reason 1) once the new content is complete, just before it takes the name.
    bool AltesZielSichern = false;
    // Pause per entry as set at the run start (the host may change it).
    bool PauseAn = false;
    int PauseMs = 0;

    // The run's error count so far, and the error count of the pair's walk (Fehleranzahl).
    int32_t Fehleranzahl() const;

    // Profile chain guard: the profile files of the current chain.
    std::vector<std::string> Kette;

    // The folder logins this profile opened (folder, is a source), closed at the profile's end.
    std::vector<std::pair<std::string, bool>> Anmeldungen;
    // The full backup a differential backup compares the current pair with ("" without one), and
    // the hard links made to it in this profile.
    std::string DifferenziellPfad;
    int32_t HardlinksErstellt = 0;

    // ---- ZIP backups and single-file ZIP (Zip.cpp)
    // Sets both ZIP instances up for a folder pair (its index and the number of pairs).
    void Init_ZipControl(int paarIndex = 0, int paarAnzahl = 1);
    // Gives an instance its temporary folder (placeholders expanded into `ordner`); 1 when the
    // folder could not be made.
    int32_t CreateZipTempFolder(std::string& ordner, XceedZip& zip);
    // The ZIP backup of the current pair from what the walk gathered; 0 or the ZIP result code.
    int32_t ZipSicherung();
    // Zips the subfolders of the run's backup folder into one ZIP file in it and removes them
    // only after success; 0, the ZIP result code, or -99 when the zipped folders stayed.
    int32_t ZipBackupOrdner();
    // Removes the emptied subfolders below `ordner` (the backup folder itself stays); 1 when the
    // tree is gone, else 0 with the failures appended to `fehler`.
    int32_t BackupordnerLoeschen(const std::string& ordner, const std::string& zipname, std::string& fehler);
    // The end of a profile with a non-empty backup folder: zipped when asked, and its ZIP sets
    // pruned once the new ZIP exists. Returns the errors to count.
    int32_t BackupordnerZippen();
    // Full-backup sets before the pair's walk; ZIP sets wait until the pair's new ZIP exists
    // (a failed ZIP leaves every old set).
    bool SicherungGenerationenVorher();
    bool SicherungGenerationenNachZip();
    // What the walk gathers for the pair's ZIP backup: a folder whose own files go in, a
    // filtered file, the files of the source root.
    void ZipOrdnerHinzufuegen(const std::string& quellordner);
    void ZipAusschlussHinzufuegen(const std::string& quelldatei);
    void ZipWurzelHinzufuegen();
    // The two ZIP ways of one file in Datei_Kopieren; each returns its error count.
    int32_t ZipDateiSammeln(const std::string& sQuellfile, int32_t CopySource);
    int32_t DateiZippenEinzeln(const std::string& sQuellfile, const std::string& T, int64_t Quellsize,
                               const std::string& sQuellDateiName, int32_t CopySource);

    XceedZip XceedZip1;          // backups of folder pairs and of the backup folder
    XceedZip XceedZipSingleFile; // files zipped one by one
    // Progress of the running ZIP backup.
    int32_t m_ZipPhase = 0; // 0 compressing, 1 finalising, 2 treating the source files
    int32_t m_ZipDateienGesamt = 0, m_ZipDateienFertig = 0, m_ZipQuelldateienGeloescht = 0;
    int64_t ZipGroesse = 0;
    // Files the backup instance skipped because they were in use (read again from the snapshot).
    CStringCollection m_ZipInBenutzung;
    bool VSSZipDurchlauf = false;
    // The ZIP file the last ZIP backup of a pair wrote, and the last ZIP of the backup folder.
    std::string m_LetzteZipdatei, m_NeueBackupZip;

  private:
    struct ProfilErgebnis {
        int32_t fehler = 0;
        bool paarBearbeitet = false;
    };
    ProfilErgebnis ProfilAusfuehren(const std::string& pfad, uint8_t verknuepfung, bool OhneVerkettung);
    void OrdnerpaarAusfuehren(int j, bool& schleifeEnde, std::string& sicherungsname, bool& paarBearbeitet,
                              int32_t zeileQ, int32_t zeileZ);
    std::string NaechstesProfil();
    void LaufEnde(int32_t& fehler, bool abgestuerzt);

    // Walk helpers (Abgleich.cpp)
    struct Datei;
    void DateiBearbeiten(const std::string& ordner, const std::string& name, const struct stat& gelistet,
                         int32_t quellzeile, int32_t zielzeile, SyncErgebnis& erg, bool& zielpfadErstellt);
    int OrdnerSchritte(const std::string& ordner, const std::string& name, uint32_t attr, int32_t quellzeile,
                       int32_t zielzeile, SyncErgebnis& erg);
    bool Seitenbedingung(uint8_t wert) const;
    bool MasterBedingung() const;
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
    // Whether the list holds entries below `wurzel` (waits as Laufliste()).
    bool ListeKenntInhalt(const std::string& wurzel);
    std::string ZielpfadVon(const std::string& quellpfad, const std::string& name) const;
    void EntfernteAktion(const std::string& text);
    void Fehlerzeile(const std::string& text);
    bool Stopp() const;
    void PauseProEintrag();
    int32_t Zeile(uint8_t seite, int32_t eltern, bool istDatei, const std::string& pfad,
                  const std::string& name, int32_t aktion);
    void LaufeintragNachDatei(int aktion, const std::string& quelle, const std::string& ziel,
                              double quelldatum, double zieldatum, int x, bool kopieErfolgreich);
    void FlachNamenSammeln();

    // Copy helpers (Kopieren.cpp)
    int32_t Kopierversuche(const std::string& quelle, const std::string& temp, const std::string& ziel,
                           bool umbenennen, int64_t groesse, int32_t CopySource, std::string& fehler, int& n);
    void DateiFortschritt(int64_t position, int64_t gesamt, double start, const std::string& groesseText);
    // The file access, progress display and cancel question a copy routine of the file-system
    // layer gets for one file of `gesamt` bytes.
    z_Filesystem::CopyHooks Kopierhaken(int64_t gesamt);

    // The listings of the folder being walked and of its counterpart, taken once per folder so
    // that no entry costs a path look-up of its own. Both sides are mostly listed in the same
    // order, so a look-up first tries the entry after the last one found and otherwise searches
    // the positions sorted by name (sorted when first needed): no allocation per entry.
    struct Ordnerblick {
        bool gueltig = false;
        bool ausAblage = false; // both listings are those the first pass kept (see ablage_)
        std::vector<Listeneintrag> gegen;                   // the counterpart's listing; a removed
                                                            // entry keeps an empty name
        mutable std::vector<uint32_t> gegenNamen;           // its positions by name
        mutable size_t gegenTipp = 0;                       // where the next look-up looks first
        const std::vector<Listeneintrag>* quelle = nullptr; // the walked folder's listing
        mutable std::vector<uint32_t> quelleNamen;          // its positions by name

        // The counterpart's entry `name`, nullptr when it is not there.
        const Listeneintrag* Gegen(std::string_view name) const;
        // The counterpart's entry `name` is gone (iteration and look-ups leave it out).
        void GegenEntfernen(std::string_view name);
        // The walked folder's entry `name`: -1 not there, 1 a folder or a link (a link may stand
        // for either), 0 another entry.
        int Quelle(std::string_view name) const;
    };
    Ordnerblick* blick_ = nullptr;
    // The first pass of a two-way run keeps the listings of every folder whose walk changed
    // nothing on either side; the second pass takes them instead of listing again, and looks at
    // an entry afresh only before it could act on it. `aenderungen_` counts the run's changes to
    // either side (copies, deletions, new folders), so that a walk knows whether it made any.
    Listenablage ablage_;
    bool ablegen_ = false;
    // The list being read (ReferenzlisteLadenBeginnen), whether that is done, and the folder keys
    // met meanwhile in their order.
    std::thread laden_;
    std::atomic<bool> geladen_{false};
    std::vector<std::string> ordnerVorgemerkt_;
    uint64_t aenderungen_ = 0;
    bool klonen_ = true;  // the pair's volumes may make reflinks
    bool istLink_ = true; // the entry being copied may be a link (unknown outside the walk)
    // The walk's own look at the regular file being copied (nullptr outside the walk): the copy
    // takes size, mode and times from it instead of looking again.
    const struct stat* gelistet_ = nullptr;
    z_Filesystem::CreateMode anlegemodus_; // whether a copy's temporary file is created with its mode
    // Copies of the walked folder's new files made ahead on a few threads (Kopierroutinen.cpp):
    // the pool of the pair's walk (made at its first copy, ended with the walk of the root), the
    // folder whose files it was given and up to which entry of its listing.
    Kopierpool::Ergebnis VorausKopie(const std::string& quelle, const std::string& temp);
    std::unique_ptr<Kopierpool> kopierpool_;
    bool ohneKopierpool_ = false;
    std::string kopierpoolOrdner_;
    size_t kopierpoolBis_ = 0;

    std::shared_ptr<Laufdienste> dienste_;
    std::shared_ptr<Dateizugriff> zugriff_;
    Snapshotquelle* snapshot_ = nullptr;
    std::string gespeicherteCaption_;
    int32_t fehlerBeimStart_ = 0;
    double letzteWurzelpruefung_ = 0;
    std::string letzteWurzel_;
    // Every source file name of the pair (flat mode: all files go into the target root).
    std::unordered_set<std::string> flachNamen_;
    bool flachNamenGesammelt_ = false;
    bool flachUnvollstaendig_ = false; // a folder of the walked side could not be listed
    timespec laufbeginn_{};           // temporary files of this process from before are left over
    // The temporary file of the current Datei_Kopieren call and whether an attempt of this
    // call wrote it (only then may a later attempt continue it).
    std::string tempDatei_;
    bool tempVonDiesemAufruf_ = false;

    // ZIP event handling (Zip.cpp)
    void ZipEreignisseVerbinden();
    bool ZipAnzeigeFaellig();
    void ZipLaufkontrolle(XceedZip& zip);
    void ZipUebersprungen(bool einzeln, const std::string& name, const std::string& pfad, int32_t grund);
    void ZipQuelleBehandeln(const std::string& pfad, uint32_t attribute, bool& behalten);
    void ZipLoeschfortschritt(const std::string& pfad, const std::string& text);
    bool zipVerbunden_ = false;
    double zipNaechsteAnzeige_ = 0;
    int zipPaarIndex_ = 0, zipPaarAnzahl_ = 1;
    // Stored name → path on disk of the running backup; snapshot path → stored name of the
    // second pass.
    std::unordered_map<std::string, std::string> zipPfade_, zipZweitnamen_;

    // The progress totals of the pair, counted beside the walk (Fortschritt.cpp): started before
    // the walk, read at every refresh and taken as final once the walk has ended.
    struct Hintergrundzaehlung;
    std::shared_ptr<Hintergrundzaehlung> zaehlung_;
    std::shared_ptr<Hintergrundzaehlung> zaehlungBeendet_; // told to stop, not yet joined
    // False when the totals must be counted before the walk (folder filters apply to them).
    bool ZaehlungStarten(const std::vector<std::string>& wurzeln);
    void ZaehlungUebernehmen(bool beenden);
    // The count's listings for the walk of the first pass (nullptr: it keeps none).
    Vorlisten* ZaehlungslistenFuerDenLauf();
    // The listings taken ahead of the walk of the current pass (Abgleich.cpp), while it runs.
    class Auflistungsvorrat* vorrat_ = nullptr;
};
