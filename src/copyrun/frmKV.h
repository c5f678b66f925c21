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
// files listed after it: Lauf.cpp (the run frame, the walk's steps of a pair, data-safety set-up,
// target folders), Profillauf.cpp and Paarlauf.cpp (the profile frame and the pair frame, for the
// run and for carrying out a preview),
// Berichtszeilen.cpp (report rows, the copy's log lines, collections, saving the reference
// list), Fortschritt.cpp (refresh gate, sizes, folder statistics, error count),
// Mail.cpp (the profile log mail). Carrying out a copy preview (Abarbeiten*.cpp) stands
// beside Lauf.cpp. The services a run uses of its neighbours and of the system are in
// Laufdienste.h, the small helpers of every file in Laufhilfen.h; neither knows the run window.
//
// Parts with their own state are classes of their own that the frame owns; they reach the frame
// and one another only through its small interface Laufrahmen: the walk (Abgleich.h: the
// decide-and-act walk of a folder, the deletion walk, the two-way rules with the reference list
// and its reading, the listings taken ahead and kept, the copy pool), the ZIP part
// (Zipsicherung.h: pair backups, the backup folder's ZIP, single-file ZIP and both ZIP
// instances' events), the file copier (Kopieren.h: one file under the retry rules, its temporary
// name, the copy routines) and the deleting part (Loeschen.h: data safety, the source folders a
// move left empty). The procedures that callers outside name stay the frame's and hand over to
// the part.
#include "copyrun/Abgleich.h"
#include "copyrun/Kopierpool.h"
#include "copyrun/Laufauftrag.h"
#include "copyrun/Laufdienste.h"
#include "copyrun/Laufhilfen.h"
#include "copyrun/Laufkontext.h"
#include "copyrun/Laufrahmen.h"
#include "filesystem/Baumzugriff.h"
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
class Dateikopierer;
class Loescher;
class Vorlisten;
class Zipsicherung;

// Counts of one folder tree.
struct OrdnerStatistik {
    int32_t Dateien = 0;
    int32_t Ordner = 0;
    int64_t Bytes = 0;
};

class frmKV final : private Laufrahmen {
  public:
    frmKV();  // Form_Load
    ~frmKV(); // Form_QueryUnload

    frmKV(const frmKV&) = delete;
    frmKV& operator=(const frmKV&) = delete;

    // ---- Services of neighbouring layers (process-wide default, replaced per instance in tests)
    static void SetStandardDienste(std::shared_ptr<Laufdienste> dienste);
    void SetDienste(std::shared_ptr<Laufdienste> dienste) { dienste_ = std::move(dienste); }
    void SetDateizugriff(std::shared_ptr<Dateizugriff> zugriff) { zugriff_ = std::move(zugriff); }
    // The snapshot that files in use are read from. Each run window has its own, made by the
    // snapshot agent; tests hand in another, nullptr brings back the window's own.
    void SetSnapshotquelle(Snapshotquelle* quelle);
    Snapshotquelle* AktuelleSnapshotquelle() const { return snapshot_; }
    Laufdienste& Dienste() override { return *dienste_; }
    // The frame as its parts see it (carrying out a preview takes the walk's file steps).
    Laufrahmen& Rahmen() { return *this; }

    // ---- Run, profile and pair frames (Lauf.cpp)
    // Runs every profile file of the order (positions 1 … Count) and the chains they start;
    // returns the run's error count.
    int32_t Start_Kopiervorgang(const Laufauftrag& auftrag);
    // The reset after every run, also after an unexpected error.
    void Init_Kopiervorgang_Ende();

    // What one profile gave: its errors, whether it began (was read, its link was active and no
    // other run held it), whether a folder pair of it reached its walk.
    struct ProfilErgebnis {
        int32_t fehler = 0;
        bool begonnen = false;
        bool paarBearbeitet = false;
    };
    // How a profile is run: by the walk, which decides as it goes, or by carrying out a preview's
    // rows. The steps of a profile are the same and in one order (ProfilDurchlaufen); these are
    // the points where the two ways differ. The defaults are the walk's.
    struct Profilweg {
        std::string Pfad; // the profile file ("" : none, the profile cannot be read)
        // Not 1: the profile is read (its chain goes on from it) but not run.
        uint8_t Verknuepfung = 1;
        bool OhneVerkettung = false;
        // Carrying out a preview: its texts, its mail and list, the main window's own steps.
        bool Vorschau = false;
        // The bit of QuelleZielKopierenNachfragenWann that lets the conflict question ask.
        uint8_t Nachfragebit = 0;
        bool Fortschrittsfrist = true;   // the progress refresh set one interval ahead
        bool StatusZuruecksetzen = true; // Vorgangsstatus and Abbruchgrund back to 0
        bool FilterVorbereiten = true;
        bool ProfildauerZeigen = true;     // the profile's duration on the pane from 0:00:00
        bool PaarbalkenBeimStart = false;  // the pair bar at 0 of 1 on the profile's start
        bool LoeschfehlerZaehlen = true;   // a failed deletion of the profile log counts
        bool PaareAusProfil = true;        // the pairs built from the profile's folders
        bool DifferenziellPruefen = true;  // the full backup of a differential backup tested
        bool ArchivPruefen = true;         // a backup of archive-attribute files tested for one
        bool ProfilzeilenAnlegen = true;   // the profile's rows added to the report
        bool Abbruchzeilen = true;         // the lines of a profile ended by errors or cancelled
        bool StatistikTrotzAbbruch = true; // statistics also when the set-up failed
        // The folder pairs of the profile, filled by the pairs' steps.
        Ordnerpaarliste* Paare = nullptr;
        // Runs the profile's folder pairs; the profile's report rows (-1: none) on both sides.
        std::function<void(ProfilErgebnis& erg, int32_t zeileQ, int32_t zeileZ)> Ordnerpaare;
        // Carrying out: the preview's list of the profile, chosen at the profile's start, the
        // list itself (nullptr: none) and its saving ("" or the error text); the statistics rows
        // of the report refreshed after the statistics lines.
        std::function<void()> ListeWaehlen;
        std::function<Referenzliste*()> Vorschauliste;
        std::function<std::string()> ListeSpeichern;
        std::function<void()> Statistikzeilen;
    };
    // Runs one profile from its start to its end.
    ProfilErgebnis ProfilDurchlaufen(const Profilweg& w);

    // What the steps of one folder pair hand on to one another.
    struct Paarstand {
        int Index = 0;                    // the pair's index among the profile's pairs
        std::string Quellwurzel;          // the source root, ending in "/"
        std::string Ziel;                 // the folder the pair writes into, ending in "/"
        std::string Zielwurzel;           // the walk: the target root the target is composed in
        int32_t WurzelQ = 0, WurzelZ = 0; // the pair's root rows in the report
        bool Wurzelzeilen = false;        // the root rows take the folders' sizes
        bool OhneUnterordner = false;     // the source entry leaves out its subfolders
        bool Bearbeitet = false;          // the pair reached its pass
        bool Ende = false;                // no pair of the profile follows this one
        // The roots below which the pair's file operations never go through a link (the source,
        // the target, a full backup linked to, a snapshot), held while the pair is worked.
        std::vector<std::unique_ptr<z_Baum::Wurzel>> Baeume;
        Paarstand() = default;
        Paarstand(const Paarstand&) = delete;
        Paarstand& operator=(const Paarstand&) = delete;
        ~Paarstand() {
            while (!Baeume.empty())
                Baeume.pop_back(); // the last taken goes first
        }
    };
    // How a folder pair is run: by the walk, which decides each file's action as it goes, or by
    // carrying out a preview's rows, which hold the action the preview decided. The steps of a pair
    // are the same and in one order (OrdnerpaarDurchlaufen); these are the points where the two
    // ways differ. The defaults are the walk's.
    struct Paarweg {
        int Anzahl = 0; // the profile's pairs
        // Carrying out a preview: its texts, the pair bar's maximum set for every pair.
        bool Vorschau = false;
        // The pair's set-up: where its roots come from (the profile's folders, or the report's root
        // rows), finding, reaching and making them. False: the pair is not worked (Paarstand::Ende:
        // nor any after it).
        std::function<bool(Paarstand& s)> Einrichten;
        // The entries and bytes to work, for the progress (of the folders, or of the report's rows).
        std::function<void(Paarstand& s)> Zaehlen;
        // The pass or passes over the pair: the walk deciding and acting, or the rows carried out.
        std::function<void(Paarstand& s)> Durchgang;
        // Counts one error of the pair's own steps (the walk's count, or carrying out's).
        std::function<void()> FehlerZaehlen;
        bool NurWennLaeuft = true;      // the pass and its preparation only while the run goes on
        bool EintraegeAufEins = true;   // a total of 0 entries taken as 1 (the bytes always)
        bool GenerationenVorher = true; // old generations removed just before the pass
        bool Fortschrittsfrist = true;  // the progress refresh set ahead and handed on before the pass
        bool FortschrittImmer = false;  // the pair's end progress whatever the profile's option says
        // After the pass: the count beside the walk taken, the report sorted, the caption restored,
        // a pair ended only by a retry rule cleared for the next.
        bool Paarende = true;
        bool FehlergrenzeBeendet = false; // the error limit reached ends the pairs after the pass
        bool WurzelzeilePruefen = false;  // the source root row tested to be there after the pass
        bool SatzLeeren = true;           // the empty folders of the backup set removed per pair
        bool StatistikVorLeeren = true;   // the folder statistics before the emptied sources go
        // The folder statistics also when the run was stopped after the pass (the program option
        // that spares them is the walk's).
        bool StatistikNachStopp = false;
    };
    // Runs one folder pair from its start to its end.
    void OrdnerpaarDurchlaufen(const Paarweg& w, Paarstand& s);

    // ---- Progress (Fortschritt.cpp)
    // The refresh gate of every long loop: refreshes once the refresh time has passed.
    void Aktualisierungspruefung();
    void CheckAndRefresh() override;
    void PaarfortschrittZeigen(int64_t offen) override;
    void InitReportXFilesizeFormat();
    static void FilesizeFormatSetzen(FilesizeFormat& format);
    OrdnerStatistik GetOrdnerStats(const std::string& pfad);
    // Hands the run's start times and the pair's progress to the shared progress state, which the
    // progress routines show (also those of the copies of other layers, e.g. into the backup
    // folder). The copies the pool's workers finished ahead of the walk count as done.
    void FortschrittSpiegeln();

    // ---- Data safety, folders (the deleting part, Loeschen.h; the rest in Lauf.cpp)
    // Hands the loaded profile's backup-folder keys to the backup layer and resolves the run's
    // backup folder (when the option uses one); false and one counted error when it cannot be made.
    bool BackupordnerVorbereiten(int32_t& fehler);
    // Removes, trashes or backs up one file by the data-safety option; "" or the error text.
    // `aktion` is the reason (1 overwritten, 2 deleted, 14 moved, 15 old generation).
    std::string DateiLoeschen(const std::string& pfad, uint8_t seite, bool deleteFile1,
                              int32_t& aktion) override;
    std::string OrdnerLoeschen(const std::string& pfad, uint8_t seite, bool sicherungsgenerationen) override;
    // Removes a folder that a move left empty: only when it holds no entry (a folder that cannot
    // be listed is not empty), never recursively unless the data-safety option takes it.
    std::string LeerenOrdnerEntfernen(const std::string& pfad, uint8_t seite) override;
    int32_t xOrdnerErstellen(const std::string& ziel, const std::string& vorlage, const std::string& name,
                             int32_t zielzeile, bool gemacht) override;
    void DeleteEmptyFoldersAfterMovingQuelle(int32_t quellzeile);
    // Forgets the source folders a move may have left empty.
    void VerschobeneQuellordnerLeeren();

    // ---- Report rows and collections (Berichtszeilen.cpp)
    void NodeIconChange(uint8_t seite, int32_t zeile, int32_t code) override;
    void NodeEntfernen(uint8_t seite, const std::string& pfad, int32_t zeile) override;
    void DeleteCollections();

    // ---- One file (the file copier, Kopieren.h)
    // Copies (or moves) one file under the retry rules; returns the number of errors counted.
    int32_t Datei_Kopieren(const std::string& sQuellfile, std::string sZielfile, int64_t Quellsize,
                           const std::string& sQuellDateiName, int32_t CopySource);
    // The next Datei_Kopieren replaces a target whose old version goes to the data-safety option
    // (reason 1) once the new content is complete, just before it takes the name.
    void AltesZielSichernSetzen(bool an) override;
    int32_t CopyFileExtern(const std::string& quelle, const std::string& ziel, const std::string& zielAnzeige,
                           std::string& fehler);
    void AutoKopiermethode();
    // With the automatic comparison method: SHA-1 for a pair of local roots, byte comparison where
    // a root lies on a network share. Sets the loaded profile's method for the rest of the profile.
    void AutoVergleichsmethode();
    // A file's error line and its line in the daily copy log.
    void LogErrorAll(const std::string& text, int32_t CopySource, const std::string& quelle = "",
                     const std::string& ziel = "") override;
    void Log_DateiKopieren(const std::string& quelle, const std::string& ziel, int64_t groesse) override;

    // ---- The walk (the walk part, Abgleich.h)
    SyncErgebnis Sync_Kopiervorgang(const std::string& ordner, int32_t quellzeile, int32_t zielzeile);
    SyncErgebnis Sync_Loeschen(const std::string& ordner, int32_t zielzeile);

    // ---- Mail (Mail.cpp)
    void KVEmailVersenden(int32_t Fehler, int32_t Vorg);

    // ---- Reference list (read by the walk part, saved by the frame)
    // Starts reading the profile's list on a thread of its own: the first walk goes on meanwhile
    // and waits for the list only where it needs it (Laufliste()).
    void ReferenzlisteLadenBeginnen();
    std::string ReferenzlisteSpeichern();
    // What the run copied synced to the disks it was written to, before the run records it (a
    // reference list, the run's end): false, with the error logged and counted, when a volume
    // could not be synced (its copies may be lost to a power loss: no list may name them).
    bool KopienSichern();
    // The carrying out of a preview begins a folder pair with these roots (see
    // Dateikopierer::PaarBeginnt): `eintragen` gets the date each copy shows once its server has
    // closed it. KopienNachsehen, at the pair's end, looks at the copies noted for it.
    void KopienPaarBeginnt(const std::string& quelle, const std::string& ziel,
                           std::function<void(const std::string&, const timespec&)> eintragen);
    void KopienNachsehen();
    // The run's list, read completely: waits for the reading when it still runs.
    Referenzliste& Laufliste();

    // ---- The run's state (Laufkontext.h): the one record of this run that the frame fills,
    // and that the carrying out of a preview, the run steps and the tests read.
    Laufkontext& Kontext() final { return k_; }
    const Laufkontext& Kontext() const { return k_; }
    // The record the run reads its profiles into; the carrying out of a preview reads its profile
    // into it too, tests set it before calling a run step on its own.
    profiles::ProfilEinstellungen& GeladenesProfil() { return profil_; }

    // The run's error count so far, and the error count of the pair's walk (Fehleranzahl).
    int32_t Fehleranzahl() const;

    // ---- ZIP backups and single-file ZIP (the ZIP part, Zipsicherung.h)
    void Init_ZipControl(int paarIndex = 0, int paarAnzahl = 1);
    int32_t ZipSicherung();
    int32_t BackupordnerZippen();
    bool SicherungGenerationenVorher();
    bool SicherungGenerationenNachZip();
    int32_t DateiZippenEinzeln(const std::string& sQuellfile, const std::string& T, int64_t Quellsize,
                               const std::string& sQuellDateiName, int32_t CopySource) override;


  private:
    // The run's own record of the profile it works on: each profile of the run is read into it
    // (the process's current profile, the editor's, is never read or written by a run).
    profiles::ProfilEinstellungen profil_;
    // The run's state, and some of its fields under the names the frame's own procedures use.
    Laufkontext k_{profil_};
    Referenzliste& m_Laufliste = k_.m_Laufliste;
    bool& m_KonfliktNachfrage = k_.m_KonfliktNachfrage;
    int32_t& ProfilNummer = k_.ProfilNummer;
    int32_t& ProfilAnzahl = k_.ProfilAnzahl;
    double& VorgangStartzeit = k_.VorgangStartzeit;
    double& ProfilStartzeit = k_.ProfilStartzeit;
    double& OrdnerpaarStartzeit = k_.OrdnerpaarStartzeit;
    uint8_t& ErsteSynchronisation = k_.ErsteSynchronisation;
    int& ReportTiefe = k_.ReportTiefe;
    bool& AenderungenDurchgefuehrt = k_.AenderungenDurchgefuehrt;
    Ordnerpaarliste& Paare = k_.Paare;
    std::string& AktuellerQuellordner = k_.AktuellerQuellordner;
    std::string& AktuellerZielordner = k_.AktuellerZielordner;
    uint8_t& NTFSRechteModus = k_.NTFSRechteModus;
    Laufprofil& Lauf = k_.Lauf;
    Filterumgebung& FilterUmgebung = k_.FilterUmgebung;
    uint8_t& FilterAktiv = k_.FilterAktiv;
    std::string& KonfliktkopieName = k_.KonfliktkopieName;
    std::unordered_set<std::string>& konfliktkopien_ = k_.konfliktkopien_;

    // The profile frame (frmKV_intern.h): the steps of one profile.
    class Profilrahmen;
    ProfilErgebnis ProfilAusfuehren(const std::string& pfad, uint8_t verknuepfung, bool OhneVerkettung);
    // The pair frame (frmKV_intern.h): the steps of one folder pair, the walk's own among them.
    class Paarrahmen;
    std::string NaechstesProfil();
    void LaufEnde(int32_t& fehler, bool abgestuerzt);

    std::shared_ptr<Laufdienste> dienste_;
    std::shared_ptr<Dateizugriff> zugriff_;
    std::unique_ptr<Snapshotquelle> eigenerSnapshot_;
    Snapshotquelle* snapshot_ = nullptr;
    std::string gespeicherteCaption_;
    int32_t fehlerBeimStart_ = 0;
    // The run was started without chaining: the current profile follows no chain of the program
    // or the scheduler.
    bool verkettungAus_ = false;

    // The parts of the run, each with its own state.
    std::unique_ptr<Abgleich> abgleich_;
    std::unique_ptr<Zipsicherung> zip_;
    std::unique_ptr<Dateikopierer> kopierer_;
    std::unique_ptr<Loescher> loescher_;

    // The frame as its parts see it (Laufrahmen).
    const std::string& Quellordner() const override { return AktuellerQuellordner; }
    const std::string& Zielordner() const override { return AktuellerZielordner; }
    const std::string& Backupordner() const override { return k_.Profillauf.Backup.AktuellerBackupordner; }
    Snapshotquelle* Snapshot() const override { return snapshot_; }
    const Laufprofil& Laufeinstellungen() const override { return Lauf; }
    Dateizugriff& Zugriff() override { return *zugriff_; }
    uint8_t RechteModus() const override { return NTFSRechteModus; }
    void Geaendert() override;
    int32_t ZipDateiSammeln(const std::string& sQuellfile, int32_t CopySource) override;
    void PaarStartzeitSetzen() override;
    bool FortschrittImTitel() const override { return k_.FortschrittImFenstertitel; }
    std::pair<int32_t, int32_t> Profilzaehler() const override { return {ProfilNummer, ProfilAnzahl}; }
    void QuellordnerVerschoben(const std::string& ordner) override;
    Kopierpool::Ergebnis VorausKopie(const std::string& quelle, std::string& temp,
                                     bool klonen) override;
    int32_t GelisteteDateiKopieren(const std::string& quelle, const std::string& ziel, int64_t groesse,
                                   const std::string& name, int32_t copySource, const struct stat* gelistet,
                                   bool istLink) override;
    void ZipOrdnerHinzufuegen(const std::string& quellordner) override;
    void ZipAusschlussHinzufuegen(const std::string& quelldatei) override;

    // The progress totals of the pair, counted beside the walk (Fortschritt.cpp): started before
    // the walk, read at every refresh and taken as final once the walk has ended.
    struct Hintergrundzaehlung;
    std::shared_ptr<Hintergrundzaehlung> zaehlung_;
    std::shared_ptr<Hintergrundzaehlung> zaehlungBeendet_; // told to stop, not yet joined
    // False when the totals must be counted before the walk (folder filters apply to them).
    bool ZaehlungStarten(const std::vector<std::string>& wurzeln);
    void ZaehlungUebernehmen(bool beenden);
    // The count's listings for the walk of the first pass (nullptr: it keeps none).
    Vorlisten* ZaehlungslistenFuerDenLauf() override;
};
