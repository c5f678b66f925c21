#pragma once
// The ZIP component: builds or updates a ZIP archive from a list of files and folders, with
// compression method and level, encryption, split parts and events during the call, and
// extracts chosen entries of an archive. Runs synchronously; the events are raised inside Zip()
// and Unzip().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class XceedZip {
  public:
    // Result codes of Zip().
    static constexpr int32_t kErfolg = 0, kAbgebrochen = 518, kWarnungen = 526, kUebersprungen = 527;
    static constexpr int32_t kNichtsZuTun = 516, kFehlerArchiv = 505, kFehlerSchreiben = 507,
                             kFehlerTeilen = 509;
    // Result codes of Unzip() besides those above.
    static constexpr int32_t kFehlerLesen = 510, kFehlerEntpacken = 511, kEintragUnzulaessig = 512;

    std::string ZipFilename;
    // Entries: a path (file or folder), or a folder followed by "/*"; a "*" or "?" in the last
    // part matches names. Exclusions are name patterns or paths (see Zip()). Relative entries
    // and exclusions name paths below BasePath.
    std::vector<std::string> FilesToProcess, FilesToExclude;
    std::string BasePath; // left out of stored names
    bool PreservePaths = true;
    bool ProcessSubfolders = true;
    int32_t CompressionLevel = 6;                 // 0 … 9
    int32_t CompressionMethod = 8;                // 0 stored, 8 Deflate, 9 Deflate64, 14 LZMA, 18 BWT
    int32_t EncryptionMethod = 0;                 // 0 standard, 1 AES
    std::string EncryptionPassword;               // empty: no encryption
    uint32_t SplitSizeLow = 0, SplitSizeHigh = 0; // bytes per part, 0 none
    bool SpanMultipleDisks = false;
    int32_t ExtraHeaders = 107;
    bool ZipOpenedFiles = true;
    bool DeleteZippedFiles = false;
    bool UseTempFile = true;
    std::string TempFolder;
    bool Abort = false; // set inside an event to stop the running call

    // Unzip(): the folder the entries are written into.
    std::string UnzipToFolder;
    // Unzip(): only entries whose stored path begins with this folder (e.g. "profile/"); the
    // masks then name paths below it. Empty: the whole archive.
    std::string ArchivOrdner;
    // What the last failed Unzip() concerned: the refused entry, or the file that could not be
    // written and why.
    std::string Fehlerdetail;

    struct Events {
        // stored name and attributes may be changed; setting excluded leaves the file out
        std::function<void(std::string& name, uint32_t& attribute, const std::string& pfad, bool& excluded)>
            ZipPreprocessingFile;
        std::function<void(const std::string& name, int64_t groesse, int prozent, bool fertig)> FileStatus;
        std::function<void(int64_t dateien, int64_t verarbeitet, int64_t uebersprungen, int64_t bytes,
                           int64_t bytesVerarbeitet, int prozent)>
            GlobalStatus;
        std::function<void(const std::string& name, const std::string& pfad, int32_t grund)> SkippingFile;
        std::function<void(const std::string& name, int32_t code)> Warning;
        std::function<void(const std::string& pfad, uint32_t attribute, bool& behalten)> DeletingFile;
        std::function<void(const std::string& temp, const std::string& ziel)> MovingTempFile;
        std::function<void(int prozent)> MovingTempFileStatus;
        std::function<void(int64_t dateien)> ProcessCompleted;
    } events;

    // Builds or updates the archive (a split archive is written anew).
    int32_t Zip();
    // Extracts the entries that FilesToProcess selects (all when it is empty). A mask with "/"
    // names a path below ArchivOrdner; one without names files directly in it, or in any folder
    // below it with ProcessSubfolders. "*" and "?" match, case is ignored, a backslash in masks and
    // stored names counts as "/". With PreservePaths an entry keeps its stored path below
    // UnzipToFolder (ArchivOrdner included), else only its name.
    // Every entry of the archive is checked before anything is written: one whose name could
    // lead out of the target folder or that is a link or a device refuses the whole archive
    // (kEintragUnzulaessig). A file is written under a temporary name (mode 0600) and gets its
    // own name only when it was read whole and its checksum matched; a replaced file is replaced
    // whole. Returns kErfolg, kNichtsZuTun (no entry selected), kAbgebrochen, kFehlerLesen (no
    // archive, damaged or incomplete), kFehlerEntpacken (a file could not be written) or
    // kEintragUnzulaessig.
    int32_t Unzip();
    // A stored entry name as the relative path to extract it to: a backslash becomes "/", a closing
    // "/" marks a folder. False for a name that is no plain relative path: empty, absolute, with
    // a drive ("C:"), or with an empty, "." or ".." part.
    static bool EintragsnamePruefen(const std::string& gespeichert, std::string& pfad);

    // True when the archive was written in parts.
    bool IsSplit() const;
    // Kind 0 result, 1 warning, 2 skip reason.
    static std::string GetErrorDescription(int32_t kind, int32_t code);
    // The libzip method used for a method of the component (Deflate64 writes Deflate, BWT
    // writes BZip2).
    static int32_t LibzipMethode(int32_t methode);

    // Skip reasons.
    static constexpr int32_t kGrundNichtLesbar = 103, kGrundInBenutzung = 104, kGrundAusgeschlossen = 1;
};
