#pragma once
// The reference list: every file and folder that the last synchronisation of a profile left on
// the two sides of its folder pairs, each file with its last-write date. Two-way runs and the copy
// preview compare the present state with it to tell deletions and changes on one side apart.
//
// In memory the list is an ordered collection of entries (key, date, tag). A key is the full path
// of a file, or of a folder followed by one "/"; keys keep their case and compare exactly, as the
// file system does. Positions are 1-based and stay fixed while the list lives (a removed entry
// leaves a gap that iteration skips). Folders are stored once and entries refer to them, so a list
// with a million entries stays compact; look-up by key, or by folder and name, is a hash look-up.
//
// On disk the list is the profile's ".ar2" file (UTF-8, one record a line, CR LF): see Laden and
// Speichern.
#include "referencelist/Bloecke.h"
#include "referencelist/Markenbloecke.h"
#include "referencelist/Ordnertabelle.h"
#include "referencelist/Slottabelle.h"

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class Referenzliste {
  public:
    // Which of the two users a list serves; it decides the tags given on loading and which entries
    // are written.
    enum class Form {
        // The direct copy run's working list (the run window's m_Laufliste). Loaded: files and
        // folders below a root get tag 1 (listed, not yet met), root folders tag 0. Written: every
        // entry whose tag is not 1; after an interrupted run every entry.
        Laufliste,
        // A list of the copy preview and of carrying it out. Loaded: tag 0. Written: tags 1 and 3;
        // tag 2 only on a first synchronisation that ran to its end; tag 0 only after an
        // interrupted run.
        Vorschau,
    };

    // The folders of one folder pair as configured in the profile (placeholders unexpanded).
    struct Ordnerpaar {
        std::string Quelle;
        std::string Ziel;
    };

    // Progress shown while a list is read or written. Both may be empty.
    struct Anzeige {
        // The operation's text, upper case.
        std::function<void(const std::string&)> AktionInfo;
        // The current path or name, at most once per refresh interval.
        std::function<void(const std::string&)> Position;
    };

    struct AddResult {
        long position = 0; // the new entry, or the present entry of that key
        bool added = false;
    };

    Referenzliste() = default;
    ~Referenzliste() { JournalBeenden(); }
    Referenzliste(const Referenzliste&) = delete;
    Referenzliste& operator=(const Referenzliste&) = delete;

    // --- entries -------------------------------------------------------------------------------

    // Adds an entry; a key that is present leaves the present entry unchanged (added false). An
    // empty key is not added (position 0).
    AddResult Add(std::string_view key, double date, int32_t tag);
    // Position of a key, 0 when it is not listed.
    long Find(std::string_view key) const;
    // Position of the entry `name` directly in `folder` (which ends in "/"), 0 when not listed.
    // For a folder entry name is the folder's name without "/".
    long FindIn(std::string_view folder, std::string_view name, bool isFolder) const;
    bool Exists(std::string_view key) const { return Find(key) != 0; }
    // Starts reading what a look-up of `key` will need, so that a look-up a little later does not
    // wait for memory. Changes nothing.
    void Vormerken(std::string_view key) const;

    // --- a walk's files, by folder and name --------------------------------------------------
    // A walk enters each file of a folder: the folder is looked for once (Ordnernummer, of a
    // folder ending in "/"; kKeinOrdner while the list holds nothing in it), and each file then
    // by its name alone. A folder keeps its number while the list lives (Clear forgets them).
    static constexpr uint32_t kKeinOrdner = 0xFFFFFFFFu;
    uint32_t Ordnernummer(std::string_view folder) const { return ordner_.Nummer(folder); }
    // Vormerken of the file `name` in the folder numbered `folder`.
    void VormerkenIn(uint32_t folder, std::string_view name) const;
    // What Add(key, date, 0) and, for an entry that is there, SetDate(date) and SetTag(0) do, for
    // the file `key` whose first `folderLength` characters are its folder, numbered `folder` (or
    // kKeinOrdner).
    void DateiSetzen(std::string_view key, size_t folderLength, uint32_t folder, double date);

    // By position (a position that holds no entry gives "", 0, -1, false and is ignored on change).
    std::string Key(long position) const;
    bool IsFolder(long position) const;
    double Date(long position) const;
    int32_t Tag(long position) const;
    void SetDate(long position, double date);
    void SetTag(long position, int32_t tag);
    void Remove(long position);

    // By key: the tag is -1 and the date 0 for a key that is not listed; changes of a missing key
    // do nothing.
    int32_t Tag(std::string_view key) const { return Tag(Find(key)); }
    double Date(std::string_view key) const { return Date(Find(key)); }
    void SetTag(std::string_view key, int32_t tag) { SetTag(Find(key), tag); }
    void Remove(std::string_view key) { Remove(Find(key)); }

    // Entries in the list, and the highest position ever given out (positions of removed entries
    // included); iterate 1..UpperBound() and skip what IsListed says is gone, or use ForEach.
    long Count() const { return live_; }
    long UpperBound() const { return static_cast<long>(count_); }
    bool IsListed(long position) const;
    // Calls fn(position) for every entry in order.
    void ForEach(const std::function<void(long)>& fn) const;
    // Calls fn(position) for every entry lying directly in `folder` (files and subfolders).
    void ForEachIn(std::string_view folder, const std::function<void(long)>& fn) const;

    // Empties the list (and forgets that its run ended early).
    void Clear();

    // Gives every entry at or below the folder `from` the same path below `to` (both end in "/"),
    // keeping its date and tag (and its position, unless both names are listed): a root that the run reaches
    // through another folder than the one its pair names (a network location and the local folder of its
    // mount) is listed under that folder while the run works on it, and named by the pair again before the
    // list is written. An entry whose new key is listed already keeps the listed one. Returns the entries
    // moved.
    long WurzelVerlegen(std::string_view from, std::string_view to);
    // A letter-case rename of one entry: the entry `from` (a file, or a folder ending in "/" with
    // everything below it) is listed under `to` (the same path in other letters), keeping its date
    // and tag; an entry it meets under the new key gives way (the moved one is what this run knows
    // of the entry). Returns the entries moved.
    long SchreibweiseVerlegen(std::string_view from, std::string_view to);
    // The same for as long as the run works on the folder, kept by the list: WurzelLeihen lists the entries
    // at or below `ort` under `lokal` (a root already lent to another folder moves on from there), and
    // WurzelnZurueck names every lent root by its `ort` again, the last lent first. Both end in "/". Clear
    // forgets what was lent.
    void WurzelLeihen(std::string_view ort, std::string_view lokal);
    void WurzelnZurueck();

    // --- interrupted runs ----------------------------------------------------------------------

    // Tells the list that the run filling it left some of its walks unfinished although the run
    // state says it went on: a folder pair ended by a retry rule, or the error limit stopped a
    // walk. The list is then written like the list of an interrupted run: listed entries that the
    // run did not meet are kept, so nothing is taken for deleted that was only not visited.
    void MarkEndedEarly() { endedEarly_ = true; }
    bool EndedEarly() const { return endedEarly_; }

    // --- the file ------------------------------------------------------------------------------

    // The file beside the profile: profile folder (ending in "/"), profile name, ".ar2".
    static std::string FilePath(const std::string& profileFolder, const std::string& profileName);

    // Reads the file into the list. The run-window form empties the list first; the preview form
    // adds to the (new, empty) list it is given. A missing file, or one that does not begin with
    // the "Root" record, loads nothing. A damaged record ends the loading (reported to the error
    // reporter); what was loaded stays. The entries of a root count only for the pair the list
    // was written for: a root whose pair in the file (target i with source i) is none of `pairs`
    // loads nothing, unless the same root is part of a pair that still holds. Returns "" or the
    // reason the loading ended early. The caller asks first whether the file is Offen.
    std::string Laden(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                      const Anzeige& anzeige = {});
    // The same from the text a list file holds; `name` stands for the file in error reports.
    std::string LadenText(std::string_view text, const std::string& name,
                          const std::vector<Ordnerpaar>& pairs, Form form, const Anzeige& anzeige = {});

    // A list file that a run has begun to act on is open: from then until a list of that run is
    // written, the file alone describes no run. The mark is a file beside the list (its name and
    // ".offen"), so that it outlasts a killed process and leaves the list's format as it is.
    //
    // A two-way run keeps a journal in the mark: every change of its list that settles a
    // file or folder (an entry added, dated anew or removed) is appended as it is made, and synced
    // to the disk in batches. The next run reads the list and applies the journal to it (Laden),
    // and so decides as from the list the cut-short run would have written at that moment. A mark
    // without a journal (empty: made by a run that keeps none, or left by an older version) is
    // stale: its readers load nothing from the list, or delete nothing on its word.
    enum class Markenzustand {
        Zu,       // no mark: the file describes the last run
        Journal,  // open, with the journal of the runs that acted since
        Veraltet, // open, without a journal
    };
    static std::string MarkePfad(const std::string& file);
    static bool Offen(const std::string& file);
    static Markenzustand Zustand(const std::string& file);
    // Marks the file open before a run acts; "" or the error text when the mark cannot be made. A
    // mark that is there already stays as it is (a journal goes on after the records it holds).
    // With `journal` a new mark begins a journal.
    static std::string Oeffnen(const std::string& file, bool journal = false);
    // Takes the mark away: Speichern does so once the list is written; a run that changed
    // nothing, on a list that was not open before it, does so too.
    static void Schliessen(const std::string& file);

    // From now on every settling change of the list is appended to the journal in the mark of
    // `file` (which Oeffnen made with a journal). "" also when the mark is stale (nothing is
    // journaled then: the next run takes the list as stale anyway); otherwise the error text when
    // the journal cannot be written: the run must not act then. Clear and Speichern end it.
    // The form is that of the list (its tags tell what settles an entry).
    std::string JournalFuehren(const std::string& file, Form form = Form::Laufliste);
    // Syncs and closes the journal (the mark stays).
    void JournalBeenden();
    // "" or why the journal could not be written on (the list's changes from then on are not in
    // it; the mark was made stale, so that the next run deletes nothing on its word).
    const std::string& JournalFehler() const { return journalFehler_; }
    // Whether Laden applied a journal of a run that was cut short.
    bool JournalAngewendet() const { return journalAngewendet_; }

    // Writes the list to the file (atomically: on failure the old file stays and the failure goes
    // to the error reporter) and empties the list; a written list is no longer open. Entries are chosen by the form's rule, with the
    // run state (Vorgangsstatus) read afresh for every entry; `referenzlisteGeladen` is the
    // preview's flag that a non-empty list was loaded (ignored by the run-window form). Entries
    // lying below none of the roots are left out. Returns "" or the error text.
    std::string Speichern(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                          bool referenzlisteGeladen = false, const Anzeige& anzeige = {});

    // The decimal text of a number with at most 15 significant digits ("." as the decimal
    // separator, "E+nn" beyond): the form of the dates in the file, and the one text form of an
    // entry's date for comparisons that work on the text.
    static std::string NumberText(double value);

    // The size of the pieces the file is read and compared in; 0 gives the usual size. Tests use
    // small pieces to reach the piece boundaries.
    static void SetLesestueck(size_t bytes);
    // The threads a saved list's records are formatted on; 0 gives the usual number (one for a
    // short list). Tests compare the file written on one thread with the one written on several.
    static void SetSpeicherfaeden(size_t n);

  private:
    // 16 bytes; its tag lies apart (see tags_).
    struct Entry {
        // The folder the entry lies in (for a folder entry the folder itself), kFolderBit, kGoneBit.
        uint32_t folder;
        uint32_t nameOff; // file name in the names' blocks (its length first), kNone for none
        double date;
    };
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr uint32_t kFolderMask = 0x3FFFFFFFu;
    static constexpr uint32_t kFolderBit = 0x40000000u;
    static constexpr uint32_t kGoneBit = 0x80000000u;
    // A name is one name of a path: far shorter than the 64 KB its length may have. Its length
    // goes before it, in one byte below kLangeLaenge, else in that byte and two more.
    static constexpr size_t kMaxNameLength = 0xFFFF;
    static_assert(kFolderMask == Ordnertabelle::kHoechsteNummer && kNone == Ordnertabelle::kKeiner &&
                  kMaxNameLength == Ordnertabelle::kLaengsterPfad);
    static constexpr unsigned char kLangeLaenge = 0xFF;
    // Entries lie in blocks as the bytes of Bloecke do.
    static constexpr int kEntryBlockShift = 16;
    static constexpr size_t kEntryBlockMask = (size_t{1} << kEntryBlockShift) - 1;
    static_assert(kEntryBlockShift == Markenbloecke::kBlockShift);

    const Entry& E(size_t index) const {
        return entryBlocks_[index >> kEntryBlockShift][index & kEntryBlockMask];
    }
    Entry& E(size_t index) { return entryBlocks_[index >> kEntryBlockShift][index & kEntryBlockMask]; }
    static double DateOf(const Entry& e) { return e.date; }
    static uint32_t FolderOf(const Entry& e) { return e.folder & kFolderMask; }
    // Appends an entry (its name stored, or shared with the entry before when that has the same).
    uint32_t Append(uint32_t folder, std::string_view name, bool isFolder, double date, int32_t tag);

    // The journal of a run (see JournalFuehren).
    struct Journal {
        int fd = -1;
        std::string mark;
        size_t ungesynct = 0;   // records appended since the last sync
        int64_t letzterSync = 0; // steady clock, ms
        long geladen = 0;       // entries up to here were read from the file and the journal
        std::vector<bool> umdatiert; // an entry of those dated anew while its tag was not settled
        bool vorschau = false;       // the list is the preview's
    };
    // Whether an entry of this tag is settled (written as it is by a run that ends).
    bool Erledigt(int32_t tag) const;
    Journal journal_;
    std::string journalFehler_;
    bool journalAngewendet_ = false;
    // Clear, the journal kept.
    void Leeren();
    // A journal that cannot be written on stops the run.
    static void JournalAbbrechen();
    // Appends the entry's state (`weg`: removed) to the journal.
    void Journalisieren(long position, bool weg);
    void JournalSchreiben(const std::string& record);
    // Applies the journal in the mark of `file` to the list just read; keys below none of the
    // roots of `pairs` are left out.
    void JournalAnwenden(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form);
    // The roots of pairs as keys are formed (ending in "/"), targets and sources.
    static std::vector<std::string> Wurzelschluessel(const std::vector<Ordnerpaar>& pairs);

    // Reads `file`, or `text` (not null) in its place.
    std::string Load(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                     const Anzeige& anzeige, const std::string_view* text = nullptr);
    std::string Save(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                     bool referenzlisteGeladen, const Anzeige& anzeige);
    const Entry* At(long position) const;
    Entry* At(long position);
    std::string_view NameOf(const Entry& e) const {
        if (e.nameOff == kNone) return {};
        const auto* p = reinterpret_cast<const unsigned char*>(names_.At(e.nameOff));
        size_t length = p[0];
        if (length == kLangeLaenge) length = p[1] | size_t{p[2]} << 8, p += 2;
        return {reinterpret_cast<const char*>(p + 1), length};
    }
    static size_t Hash(uint32_t folder, std::string_view name, bool isFolder);
    long Lookup(uint32_t folder, std::string_view name, bool isFolder) const;
    // Lookup with the entry's hash, Hash(folder, name, isFolder), given.
    long Lookup(uint32_t folder, std::string_view name, bool isFolder, size_t hash) const;
    void Grow();
    void Rehash(size_t slots); // a table of about `slots` slots, built from the entries
    // Adds an entry to an interned folder (the rest of Add).
    AddResult Insert(uint32_t folder, std::string_view name, bool isFolder, double date, int32_t tag);
    // Add of the file `name` (no "/" in it) in an interned folder; `hash` is Hash(folder, name, false).
    AddResult AddFile(uint32_t folder, std::string_view name, size_t hash, double date, int32_t tag);
    // Starts reading the slot that AddFile(folder, name) will look at first; returns the hash it needs.
    size_t Vormerken(uint32_t folder, std::string_view name) const;
    // The file as it was read (nothing changed it since): a descriptor open for reading it, or -1.
    int Unveraendert(const std::string& file) const;
    // Whether that file (`fd`, from Unveraendert) is on the disk: synced after it was read, or now.
    bool AufDerPlatte(int fd) const;
    // Whether an entry of the run's list is still as loaded, not met by the run (tag 1).
    bool Ungetroffene() const;
    // Sizes the table for `more` entries still to come.
    void Reserve(size_t more);

    std::vector<std::unique_ptr<Entry[]>> entryBlocks_;
    Markenbloecke tags_; // by entry index
    size_t count_ = 0;                                 // entries ever added (positions 1..count_)
    Bloecke names_;
    Ordnertabelle ordner_;
    // The two keys Vormerken was given last, with their folder and hash: an Add or Find of one of
    // them soon after (a walk enters a file and its counterpart) need not look for the folder and
    // hash the name again.
    struct Vorgemerkt {
        std::string key;
        uint32_t folder = kNone;
        size_t hash = 0;   // when position is 0
        long position = 0; // the entry, where it was found without a search
    };
    mutable Vorgemerkt vorgemerkt_[2];
    mutable uint32_t naechsterVorgemerkt_ = 0;
    const Vorgemerkt* VorgemerktFuer(std::string_view key) const;
    // The entry after the one found last in each of the last two folders looked in: a walk meets a
    // folder's entries mostly in the order the list holds them (the run before entered them in
    // that order, the two sides' entries in turn), so that its next look-up there finds its entry
    // a step or two further on without a search.
    struct Folge {
        uint32_t folder = kNone;
        size_t naechster = 0; // index
    };
    mutable Folge folge_[2];
    mutable uint32_t naechsteFolge_ = 0;
    // The position of the entry in the next few after the one found last in `folder`, or 0.
    long Folgend(uint32_t folder, std::string_view name, bool isFolder) const;
    // The entry among the few after the one found last in `f`'s folder (f unchanged), or 0.
    long ImFolgenden(const Folge& f, std::string_view name, bool isFolder) const;
    void Gefunden(uint32_t folder, long position) const;
    Slottabelle slots_;
    long live_ = 0;
    bool endedEarly_ = false;
    // The roots WurzelLeihen lent: the folder each is listed under now, and its own name.
    std::vector<std::pair<std::string, std::string>> geliehen_;
    // The file the list was read from, as it was read: a list that would be written unchanged
    // is not written again.
    struct Gelesen {
        std::string file;
        size_t size = 0;
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{}, ctime{};
        bool gesichert = false; // synced in that state after it was read
    };
    Gelesen gelesen_;
    bool gelesenGueltig_ = false;
    // The run's list holds every record of that file as it was read, and nothing was added,
    // removed or dated anew since (a date within the list's precision is no new one): written, it
    // would say what the file says.
    bool wieGelesen_ = false;
};
