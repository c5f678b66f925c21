#pragma once
// The run frame as its parts see it. A copy run is one frame (frmKV) that owns parts with their
// own state (the walk, the ZIP backup, …); a part reaches the frame and the other parts only
// through this small interface, never through members of the frame.
#include "copyrun/Kopierpool.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>

class Dateizugriff;
class Laufdienste;
class Snapshotquelle;
class Vorlisten;
struct Laufkontext;
struct Laufprofil;

class Laufrahmen {
  public:
    // The folder pair being run (each ending in "/") and the run's backup folder.
    virtual const std::string& Quellordner() const = 0;
    virtual const std::string& Zielordner() const = 0;
    virtual const std::string& Backupordner() const = 0;
    // The snapshot that files in use are read from (nullptr without one).
    virtual Snapshotquelle* Snapshot() const = 0;
    virtual Laufdienste& Dienste() = 0;
    // The loaded profile as run support reads it, and the file access of the run.
    virtual const Laufprofil& Laufeinstellungen() const = 0;
    virtual Dateizugriff& Zugriff() = 0;
    // How the pair's file permissions are copied (0 not at all).
    virtual uint8_t RechteModus() const = 0;
    // Counts a change to either side of the pair (a copy, a deletion, a new folder).
    virtual void Geaendert() = 0;

    // Progress: the run's refresh, the pair's start time set to now, and whether progress goes
    // into the window title (with the profile's number and the number of profiles).
    virtual void CheckAndRefresh() = 0;
    // The durations and the pair's progress shown at once, a few times a second between the
    // refreshes (while the walk runs through small files, waits for the copy pool's workers or
    // copies one long file); `offen`: the bytes of the file being copied not done yet.
    virtual void PaarfortschrittZeigen(int64_t offen) = 0;
    virtual void PaarStartzeitSetzen() = 0;
    virtual bool FortschrittImTitel() const = 0;
    virtual std::pair<int32_t, int32_t> Profilzaehler() const = 0;

    // A file's error line and copy-log line; removing a file by the data-safety option ("" or
    // the error text); a source folder that a move may leave empty.
    virtual void LogErrorAll(const std::string& text, int32_t CopySource, const std::string& quelle = "",
                             const std::string& ziel = "") = 0;
    virtual void Log_DateiKopieren(const std::string& quelle, const std::string& ziel, int64_t groesse) = 0;
    virtual std::string DateiLoeschen(const std::string& pfad, uint8_t seite, bool deleteFile1,
                                      int32_t& aktion) = 0;
    virtual void QuellordnerVerschoben(const std::string& ordner) = 0;
    // Sets the action icon of a report row (side 0 source, 1 target).
    virtual void NodeIconChange(uint8_t seite, int32_t zeile, int32_t code) = 0;

    // The ZIP part's two ways of one file (each returns its error count).
    virtual int32_t ZipDateiSammeln(const std::string& sQuellfile, int32_t CopySource) = 0;
    virtual int32_t DateiZippenEinzeln(const std::string& sQuellfile, const std::string& T, int64_t Quellsize,
                                       const std::string& sQuellDateiName, int32_t CopySource) = 0;

    // The walk part (Abgleich.h) for the file copier: a copy of `quelle` that the walk's pool
    // made ahead (Kopiert: `temp`, a temporary name of the target on the way in, names the
    // finished copy on the way out), or why not; the walk may hand the pool the files that follow
    // (`klonen`: the pair's volumes make reflinks).
    virtual Kopierpool::Ergebnis VorausKopie(const std::string& quelle, std::string& temp, bool klonen) = 0;

    // ---- What the walk part asks of the frame and the other parts
    // The run's state: the record the frame fills for the run and hands down to the walk (the
    // accessors above give single fields of it to the other parts).
    virtual Laufkontext& Kontext() = 0;
    // The file copier: one file copied (or moved) under the retry rules, with the walk's own look
    // at it (`gelistet`: the regular file's listing, nullptr to look afresh; `istLink`: the entry
    // may be a link); returns the number of errors counted. AltesZielSichernSetzen(true) just
    // before: the next copy hands the target it replaces to the data-safety option once the new
    // content is complete.
    virtual int32_t GelisteteDateiKopieren(const std::string& quelle, const std::string& ziel,
                                           int64_t groesse, const std::string& name, int32_t copySource,
                                           const struct stat* gelistet, bool istLink) = 0;
    virtual void AltesZielSichernSetzen(bool an) = 0;
    // A target folder made after its counterpart (`vorlage`; a failure is logged and gets an
    // error row below `zielzeile`): 0 when it could not be made; `gemacht`: it was made already
    // (the copy pool's temporary folder took its name), only the steps after making it are left.
    // Removing a folder by the data-safety option, and a folder a move left empty: "" or the
    // error text.
    virtual int32_t xOrdnerErstellen(const std::string& ziel, const std::string& vorlage,
                                     const std::string& name, int32_t zielzeile, bool gemacht) = 0;
    virtual std::string OrdnerLoeschen(const std::string& pfad, uint8_t seite,
                                       bool sicherungsgenerationen) = 0;
    virtual std::string LeerenOrdnerEntfernen(const std::string& pfad, uint8_t seite) = 0;
    // Removes a report row that received no action (side 0 source, 1 target).
    virtual void NodeEntfernen(uint8_t seite, const std::string& pfad, int32_t zeile) = 0;
    // What the walk gathers for the pair's ZIP backup (the ZIP part): a folder whose own files
    // go in, a file the filters leave out.
    virtual void ZipOrdnerHinzufuegen(const std::string& quellordner) = 0;
    virtual void ZipAusschlussHinzufuegen(const std::string& quelldatei) = 0;
    // The listings that the count of the pair's totals takes for the walk of the first pass
    // (nullptr: it keeps none).
    virtual Vorlisten* ZaehlungslistenFuerDenLauf() = 0;

  protected:
    ~Laufrahmen() = default;
};
