#include "referencelist/Referenzliste.h"

#include "platform/z_API_Helper_Functions.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <bit>
#include <cstring>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// A key splits into the folder it names or lies in and, for a file, the name after the last "/".
struct SplitKey {
    std::string_view folder; // ends in "/" unless the key holds no "/"
    std::string_view name;   // file name; empty for a folder key
    bool isFolder;
};

SplitKey Split(std::string_view key) {
    if (!key.empty() && key.back() == '/') return {key, {}, true};
    const size_t slash = key.rfind('/');
    if (slash == std::string_view::npos) return {{}, key, false};
    return {key.substr(0, slash + 1), key.substr(slash + 1), false};
}

// The folder a folder path lies in: "a/b/" → "a/", "/a/" → "/", "/" → "".
std::string_view ParentPath(std::string_view path) {
    if (path.empty()) return {};
    const std::string_view inner = path.substr(0, path.size() - 1);
    const size_t slash = inner.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

} // namespace

const Referenzliste::Entry* Referenzliste::At(long position) const {
    if (position < 1 || position > UpperBound()) return nullptr;
    const Entry& e = E(static_cast<size_t>(position - 1));
    return (e.folder & kGoneBit) ? nullptr : &e;
}

uint32_t Referenzliste::Append(uint32_t folder, std::string_view name, bool isFolder, double date,
                               int32_t tag) {
    if (count_ >= kNone - 2 || name.size() > kMaxNameLength || folder > kFolderMask)
        throw std::length_error("reference list: too many entries");
    wieGelesen_ = false;
    Entry e{folder | (isFolder ? kFolderBit : 0u), kNone, date};
    if (!name.empty()) {
        // The two sides of a pair hold the same names, and their entries come one after the other:
        // the name of the entry before is used again where it is the same.
        const Entry* vorher = count_ > 0 ? &E(count_ - 1) : nullptr;
        if (vorher && NameOf(*vorher) == name) {
            e.nameOff = vorher->nameOff;
        } else {
            const size_t laenge = name.size() < kLangeLaenge ? 1 : 3;
            auto* p = reinterpret_cast<unsigned char*>(names_.Platz(laenge + name.size(), e.nameOff));
            if (laenge == 1) {
                p[0] = static_cast<unsigned char>(name.size());
            } else {
                p[0] = kLangeLaenge;
                p[1] = static_cast<unsigned char>(name.size() & 0xFF);
                p[2] = static_cast<unsigned char>(name.size() >> 8);
            }
            std::memcpy(p + laenge, name.data(), name.size());
        }
    }
    if ((count_ >> kEntryBlockShift) == entryBlocks_.size())
        entryBlocks_.emplace_back(new Entry[size_t{1} << kEntryBlockShift]);
    E(count_) = e;
    tags_.Anfuegen(count_, tag);
    ++live_;
    return static_cast<uint32_t>(count_++);
}

Referenzliste::Entry* Referenzliste::At(long position) {
    return const_cast<Entry*>(static_cast<const Referenzliste*>(this)->At(position));
}

bool Referenzliste::IsListed(long position) const {
    return At(position) != nullptr;
}

size_t Referenzliste::Hash(uint32_t folder, std::string_view name, bool isFolder) {
    size_t h = std::hash<std::string_view>{}(name);
    const uint64_t f = (static_cast<uint64_t>(folder) << 1 | (isFolder ? 1u : 0u)) * 0x9E3779B97F4A7C15ull;
    return h ^ static_cast<size_t>(f ^ (f >> 29));
}

long Referenzliste::Lookup(uint32_t folder, std::string_view name, bool isFolder) const {
    if (folder == kNone || slots_.Leer()) return 0;
    if (const long p = Folgend(folder, name, isFolder)) return p;
    return Lookup(folder, name, isFolder, Hash(folder, name, isFolder));
}

long Referenzliste::Lookup(uint32_t folder, std::string_view name, bool isFolder, size_t h) const {
    if (folder == kNone || slots_.Leer()) return 0;
    if (const long p = Folgend(folder, name, isFolder)) return p;
    for (size_t i = slots_.Start(h);; i = slots_.Next(i)) {
        const uint32_t slot = slots_.SlotEntry(slots_[i]);
        if (slot == Slottabelle::kEmptySlot) return 0;
        if (slot == slots_.Tombstone() || slots_.SlotCheck(slots_[i]) != slots_.Check(h)) continue;
        const Entry& e = E(slot - 1);
        if (FolderOf(e) == folder && ((e.folder & kFolderBit) != 0) == isFolder && NameOf(e) == name) {
            Gefunden(folder, static_cast<long>(slot));
            return static_cast<long>(slot);
        }
    }
}

long Referenzliste::ImFolgenden(const Folge& f, std::string_view name, bool isFolder) const {
    for (size_t i = f.naechster; i < count_ && i < f.naechster + 3; ++i) {
        const Entry& e = E(i);
        if (!(e.folder & kGoneBit) && FolderOf(e) == f.folder && ((e.folder & kFolderBit) != 0) == isFolder &&
            NameOf(e) == name)
            return static_cast<long>(i) + 1;
    }
    return 0;
}

long Referenzliste::Folgend(uint32_t folder, std::string_view name, bool isFolder) const {
    for (Folge& f : folge_) {
        if (f.folder != folder) continue;
        const long p = ImFolgenden(f, name, isFolder);
        if (p) f.naechster = static_cast<size_t>(p);
        return p;
    }
    return 0;
}

void Referenzliste::Gefunden(uint32_t folder, long position) const {
    for (Folge& f : folge_)
        if (f.folder == folder) {
            f.naechster = static_cast<size_t>(position);
            return;
        }
    folge_[naechsteFolge_] = {folder, static_cast<size_t>(position)};
    naechsteFolge_ ^= 1u;
}

void Referenzliste::Grow() {
    // Keep the table at most 70 % full (tombstones included); rebuild without tombstones, half
    // full, so that a growing list is not rebuilt again soon.
    if (slots_.Passt(0, count_)) return;
    Rehash(static_cast<size_t>(live_) * 2);
}

void Referenzliste::Rehash(size_t slots) {
    // Any size (a multiple of 1024): the table is sized to what it holds, not to a power of two.
    const size_t size = std::max<size_t>(1024, (slots + 1023) / 1024 * 1024);
    // The entry numbers take as many bits as the entries there are and may come before the table
    // is built again (every entry added takes a slot or a tombstone); the hash has the rest.
    const uint64_t hoechste = static_cast<uint64_t>(count_) + size + 2;
    slots_.Neu(size, hoechste >= 0xFFFFFFFFull
                         ? 0xFFFFFFFFu
                         : static_cast<uint32_t>((uint64_t{1} << std::bit_width(hoechste)) - 1));
    // The table is built again from the entries.
    for (size_t idx = 0; idx < count_; ++idx) {
        const Entry& e = E(idx);
        if (e.folder & kGoneBit) continue;
        const size_t h = Hash(FolderOf(e), NameOf(e), e.folder & kFolderBit);
        size_t i = slots_.Start(h);
        while (slots_[i] != Slottabelle::kEmptySlot)
            i = slots_.Next(i);
        slots_.Setzen(i, static_cast<uint32_t>(idx + 1), h);
    }
}

Referenzliste::AddResult Referenzliste::Add(std::string_view key, double date, int32_t tag) {
    if (key.empty()) return {};
    const SplitKey k = Split(key);
    if (const Vorgemerkt* v = VorgemerktFuer(key)) {
        if (v->position && At(v->position)) return {v->position, false};
        const size_t h = v->position ? Hash(v->folder, k.name, k.isFolder) : v->hash;
        if (const long present = Lookup(v->folder, k.name, k.isFolder, h)) return {present, false};
        const AddResult r = Insert(v->folder, k.name, k.isFolder, date, tag);
        if (journal_.fd >= 0 && Erledigt(tag)) Journalisieren(r.position, false);
        return r;
    }
    if (const uint32_t known = ordner_.Nummer(k.folder); known != kNone)
        if (const long present = Lookup(known, k.name, k.isFolder)) return {present, false};
    const AddResult r = Insert(ordner_.Aufnehmen(k.folder), k.name, k.isFolder, date, tag);
    if (journal_.fd >= 0 && Erledigt(tag)) Journalisieren(r.position, false);
    return r;
}

Referenzliste::AddResult Referenzliste::AddFile(uint32_t folder, std::string_view name, size_t h, double date,
                                                int32_t tag) {
    // One search finds the entry or the slot for the new one (as Insert would choose it: the first
    // tombstone on the way, else the empty slot that ends the search).
    Grow();
    size_t frei = SIZE_MAX;
    size_t i = slots_.Start(h);
    for (;; i = slots_.Next(i)) {
        const uint32_t slot = slots_.SlotEntry(slots_[i]);
        if (slot == Slottabelle::kEmptySlot) break;
        if (slot == slots_.Tombstone()) {
            if (frei == SIZE_MAX) frei = i;
            continue;
        }
        if (slots_.SlotCheck(slots_[i]) != slots_.Check(h)) continue;
        const Entry& e = E(slot - 1);
        if (FolderOf(e) == folder && !(e.folder & kFolderBit) && NameOf(e) == name)
            return {static_cast<long>(slot), false};
    }
    const uint32_t index = Append(folder, name, false, date, tag);
    slots_.Setzen(frei == SIZE_MAX ? i : frei, index + 1, h);
    return {static_cast<long>(index) + 1, true};
}

Referenzliste::AddResult Referenzliste::Insert(uint32_t folder, std::string_view name, bool isFolder,
                                               double date, int32_t tag) {
    Grow();
    const uint32_t index = Append(folder, name, isFolder, date, tag);
    const size_t h = Hash(folder, name, isFolder);
    size_t i = slots_.Start(h);
    while (slots_[i] != Slottabelle::kEmptySlot && slots_.SlotEntry(slots_[i]) != slots_.Tombstone())
        i = slots_.Next(i);
    slots_.Setzen(i, index + 1, h);
    return {static_cast<long>(index) + 1, true};
}

void Referenzliste::Reserve(size_t more) {
    // Size the table once for all that is coming (then 60 % full) instead of growing it on the way.
    if (!slots_.Passt(more, count_))
        Rehash((static_cast<size_t>(live_) + more) * 5 / 3);
}

long Referenzliste::Find(std::string_view key) const {
    if (key.empty()) return 0;
    const SplitKey k = Split(key);
    if (const Vorgemerkt* v = VorgemerktFuer(key)) {
        if (v->position && At(v->position)) return v->position;
        return Lookup(v->folder, k.name, k.isFolder, v->position ? Hash(v->folder, k.name, k.isFolder) : v->hash);
    }
    return Lookup(ordner_.Nummer(k.folder), k.name, k.isFolder);
}

void Referenzliste::Vormerken(std::string_view key) const {
    if (key.empty() || slots_.Leer()) return;
    const SplitKey k = Split(key);
    const uint32_t folder = ordner_.Nummer(k.folder);
    if (folder == kNone) return;
    Vorgemerkt& v = vorgemerkt_[naechsterVorgemerkt_];
    naechsterVorgemerkt_ ^= 1u;
    v.key.assign(key);
    v.folder = folder;
    v.position = Folgend(folder, k.name, k.isFolder);
    if (v.position) return;
    v.hash = Hash(folder, k.name, k.isFolder);
    __builtin_prefetch(&slots_[slots_.Start(v.hash)]);
}

const Referenzliste::Vorgemerkt* Referenzliste::VorgemerktFuer(std::string_view key) const {
    // (A folder once known keeps its number: only Clear forgets the keys.)
    for (const Vorgemerkt& v : vorgemerkt_)
        if (v.folder != kNone && v.key == key) return &v;
    return nullptr;
}

size_t Referenzliste::Vormerken(uint32_t folder, std::string_view name) const {
    const size_t h = Hash(folder, name, false);
    if (!slots_.Leer()) __builtin_prefetch(&slots_[slots_.Start(h)]);
    return h;
}

void Referenzliste::VormerkenIn(uint32_t folder, std::string_view name) const {
    if (folder == kNone || slots_.Leer()) return;
    // The entry in the next few after the one found last in the folder needs no search (as
    // Lookup finds it); another one is searched for by its hash.
    for (const Folge& f : folge_) {
        if (f.folder != folder) continue;
        if (ImFolgenden(f, name, false)) return;
        break;
    }
    Vormerken(folder, name);
}

void Referenzliste::DateiSetzen(std::string_view key, size_t folderLength, uint32_t folder, double date) {
    long position = 0;
    if (folder != kNone && folderLength > 0 && folderLength < key.size() && key[folderLength - 1] == '/' &&
        key.find('/', folderLength) == std::string_view::npos)
        position = Lookup(folder, key.substr(folderLength), false);
    else
        position = Find(key);
    if (!position) {
        Add(key, date, 0);
        return;
    }
    SetDate(position, date);
    SetTag(position, 0);
}

long Referenzliste::FindIn(std::string_view folder, std::string_view name, bool isFolder) const {
    if (!isFolder) return Lookup(ordner_.Nummer(folder), name, false);
    std::string path;
    path.reserve(folder.size() + name.size() + 1);
    path.append(folder).append(name).push_back('/');
    return Lookup(ordner_.Nummer(path), {}, true);
}

std::string Referenzliste::Key(long position) const {
    const Entry* e = At(position);
    if (!e) return "";
    std::string key(ordner_.Pfad(FolderOf(*e)));
    key.append(NameOf(*e));
    return key;
}

bool Referenzliste::IsFolder(long position) const {
    const Entry* e = At(position);
    return e && (e->folder & kFolderBit);
}

double Referenzliste::Date(long position) const {
    const Entry* e = At(position);
    return e ? DateOf(*e) : 0;
}

int32_t Referenzliste::Tag(long position) const {
    const Entry* e = At(position);
    return e ? tags_.At(static_cast<size_t>(position - 1)) : -1;
}

void Referenzliste::SetDate(long position, double date) {
    Entry* e = At(position);
    if (!e) return;
    // The list holds a date to 1e-10 of a day (its file's form), through the time zone and back: a
    // date read from it is not bit for bit the file's own. Only a change the list would keep is a
    // change, so that a run that meets every file as it was journals nothing.
    constexpr double kGleichesDatum = 1e-9; // of a day: 86 µs, far below a second
    const bool anders = std::fabs(e->date - date) > kGleichesDatum;
    e->date = date;
    if (anders) wieGelesen_ = false;
    if (journal_.fd >= 0 && anders) {
        if (Erledigt(tags_.At(static_cast<size_t>(position - 1)))) {
            Journalisieren(position, false);
        } else {
            // Settled later (SetTag): its new date goes to the journal then.
            if (journal_.umdatiert.size() <= static_cast<size_t>(position))
                journal_.umdatiert.resize(static_cast<size_t>(position) + 1);
            journal_.umdatiert[static_cast<size_t>(position)] = true;
        }
    }
}

void Referenzliste::SetTag(long position, int32_t tag) {
    if (!At(position)) return;
    const auto index = static_cast<size_t>(position - 1);
    const int32_t alt = journal_.fd >= 0 ? tags_.At(index) : tag;
    tags_.Put(index, tag);
    // An entry settles: journaled unless it holds what the list and journal it was read from say.
    if (journal_.fd >= 0 && Erledigt(tag) && !Erledigt(alt) &&
        (journal_.vorschau || position > journal_.geladen ||
         (static_cast<size_t>(position) < journal_.umdatiert.size() && journal_.umdatiert[static_cast<size_t>(position)])))
        Journalisieren(position, false);
}

void Referenzliste::Remove(long position) {
    Entry* e = At(position);
    if (!e) return;
    if (journal_.fd >= 0) Journalisieren(position, true);
    wieGelesen_ = false;
    for (size_t i = slots_.Start(Hash(FolderOf(*e), NameOf(*e), e->folder & kFolderBit));; i = slots_.Next(i)) {
        if (slots_.SlotEntry(slots_[i]) == static_cast<uint32_t>(position)) {
            slots_[i] = slots_.Tombstone();
            break;
        }
    }
    e->folder |= kGoneBit;
    --live_;
}

void Referenzliste::ForEach(const std::function<void(long)>& fn) const {
    for (long p = 1; p <= UpperBound(); ++p)
        if (At(p)) fn(p);
}

void Referenzliste::ForEachIn(std::string_view folder, const std::function<void(long)>& fn) const {
    // A walk over the whole list: no user needs this often, and the list keeps no index for it.
    // The positions are gathered first: fn may add entries to this folder.
    std::vector<long> in;
    for (size_t idx = 0; idx < count_; ++idx) {
        const Entry& e = E(idx);
        if (e.folder & kGoneBit) continue;
        const std::string_view path = ordner_.Pfad(FolderOf(e));
        if ((e.folder & kFolderBit) ? ParentPath(path) == folder : path == folder)
            in.push_back(static_cast<long>(idx) + 1);
    }
    for (const long p : in)
        if (At(p)) fn(p);
}

long Referenzliste::SchreibweiseVerlegen(std::string_view from, std::string_view to) {
    if (from.empty() || from == to || from.size() != to.size()) return 0;
    const bool ordner = from.back() == '/';
    if (ordner != (to.back() == '/')) return 0;
    struct Eintrag {
        long position;
        std::string key;
        double date;
        int32_t tag;
    };
    std::vector<Eintrag> bewegt;
    auto nehmen = [&](long pos) {
        if (pos != 0) bewegt.push_back({pos, Key(pos), Date(pos), Tag(pos)});
    };
    if (!ordner)
        nehmen(Find(from));
    else // the folder and everything below it (one walk over the list: such renames are rare)
        ForEach([&](long pos) {
            const std::string k = Key(pos);
            if (k.compare(0, from.size(), from) == 0) bewegt.push_back({pos, k, Date(pos), Tag(pos)});
        });
    for (const auto& e : bewegt)
        Remove(e.position);
    for (const auto& e : bewegt) {
        std::string neu(to);
        neu.append(e.key, from.size());
        if (const long da = Find(neu)) Remove(da);
        Add(neu, e.date, e.tag);
    }
    return static_cast<long>(bewegt.size());
}

long Referenzliste::WurzelVerlegen(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty() || from.back() != '/' || to.back() != '/' || from == to) return 0;
    // Entries that only change the name they are listed under are no change of the journal's.
    struct Pause {
        Journal& j;
        int fd;
        explicit Pause(Journal& journal) : j(journal), fd(journal.fd) { j.fd = -1; }
        ~Pause() { j.fd = fd; }
    } pause(journal_);
    const auto darunter = [&](std::string_view path) { return path.compare(0, from.size(), from) == 0; };
    std::vector<uint32_t> ids;
    bool belegt = false; // a new folder path is a folder of the list already
    for (uint32_t id = 0; id < ordner_.Anzahl(); ++id) {
        const std::string_view path = ordner_.Pfad(id);
        if (!darunter(path)) continue;
        ids.push_back(id);
        std::string neu(to);
        neu.append(path.substr(from.size()));
        if (!belegt && ordner_.Nummer(neu) != kNone) belegt = true;
    }
    if (ids.empty()) return 0;
    wieGelesen_ = false;
    long bewegt = 0;
    if (!belegt) {
        for (size_t idx = 0; idx < count_; ++idx)
            if (!(E(idx).folder & kGoneBit) && darunter(ordner_.Pfad(FolderOf(E(idx))))) ++bewegt;
        // Folders are named once: renaming them moves every entry, whose look-up goes by the
        // folder's number, not its path.
        for (const uint32_t id : ids)
            if (to.size() + ordner_.Pfad(id).size() - from.size() > kMaxNameLength)
                throw std::length_error("reference list: path too long");
        ordner_.Umbenennen(ids, [&](std::string_view path) {
            std::string neu(to);
            neu.append(path.substr(from.size()));
            return neu;
        });
        for (Vorgemerkt& v : vorgemerkt_)
            v.folder = kNone;
        return bewegt;
    }
    // Both forms listed (a list that holds the two names of one folder): entry by entry, the
    // listed one of a key kept.
    struct Alt {
        std::string key;
        double date;
        int32_t tag;
    };
    std::vector<Alt> alte;
    for (size_t idx = 0; idx < count_; ++idx) {
        const long pos = static_cast<long>(idx) + 1;
        if (!At(pos)) continue;
        std::string key = Key(pos);
        if (!darunter(key)) continue;
        alte.push_back({std::move(key), Date(pos), Tag(pos)});
        Remove(pos);
    }
    for (const Alt& a : alte) {
        std::string neu(to);
        neu.append(std::string_view(a.key).substr(from.size()));
        if (Add(neu, a.date, a.tag).added) ++bewegt;
    }
    return bewegt;
}

void Referenzliste::WurzelLeihen(std::string_view ort, std::string_view lokal) {
    if (ort.empty() || lokal.empty() || ort.back() != '/' || lokal.back() != '/' || ort == lokal) return;
    for (auto& [jetzt, name] : geliehen_) {
        if (name != ort) continue;
        if (jetzt != lokal) {
            // Reached through another folder now (mounted again): the entries follow it.
            WurzelVerlegen(jetzt, lokal);
            jetzt = lokal;
        }
        return;
    }
    // Also where the list holds nothing of it yet: what is entered under the local folder meanwhile is
    // named by `ort` when the root comes back.
    WurzelVerlegen(ort, lokal);
    geliehen_.emplace_back(lokal, ort);
}

void Referenzliste::WurzelnZurueck() {
    for (auto it = geliehen_.rbegin(); it != geliehen_.rend(); ++it)
        WurzelVerlegen(it->first, it->second);
    geliehen_.clear();
}

void Referenzliste::Clear() {
    JournalBeenden();
    Leeren();
}

void Referenzliste::Leeren() {
    entryBlocks_.clear();
    entryBlocks_.shrink_to_fit();
    tags_.Clear();
    count_ = 0;
    names_.Clear();
    ordner_.Leeren();
    for (Vorgemerkt& v : vorgemerkt_)
        v.folder = kNone;
    for (Folge& f : folge_)
        f.folder = kNone;
    slots_.Leeren();
    live_ = 0;
    endedEarly_ = false;
    gelesenGueltig_ = false;
    wieGelesen_ = false;
    geliehen_.clear();
}

std::string Referenzliste::FilePath(const std::string& profileFolder, const std::string& profileName) {
    return profileFolder + profileName + ".ar2";
}

std::string Referenzliste::MarkePfad(const std::string& file) {
    return file + ".offen";
}

bool Referenzliste::Offen(const std::string& file) {
    return ::access(MarkePfad(file).c_str(), F_OK) == 0 || errno != ENOENT;
}

namespace {

constexpr std::string_view kJournalKopf = "TOLVANE-JOURNAL 1\n";

std::string Fehlertext(int fehler) {
    return z_API_Helper_Functions::ErrnoText(fehler);
}

// Syncs the folder a name lies in, so that the name outlasts a crash of the machine too.
void OrdnerSyncen(const std::string& pfad) {
    const auto slash = pfad.rfind('/');
    const int ordner = ::open(slash == std::string::npos ? "." : pfad.substr(0, slash + 1).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) ::fsync(ordner), ::close(ordner);
}

bool AllesSchreiben(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int64_t JetztMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Referenzliste::Markenzustand Referenzliste::Zustand(const std::string& file) {
    const int fd = ::open(MarkePfad(file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? Markenzustand::Zu : Markenzustand::Veraltet;
    char kopf[kJournalKopf.size()];
    size_t gelesen = 0;
    while (gelesen < sizeof kopf) {
        const ssize_t n = ::read(fd, kopf + gelesen, sizeof kopf - gelesen);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        gelesen += static_cast<size_t>(n);
    }
    ::close(fd);
    return gelesen == sizeof kopf && std::string_view(kopf, sizeof kopf) == kJournalKopf ? Markenzustand::Journal
                                                                                          : Markenzustand::Veraltet;
}

std::string Referenzliste::Oeffnen(const std::string& file, bool journal) {
    const std::string marke = MarkePfad(file);
    if (Offen(file)) {
        // A journal only goes on with a run that keeps one: another run's changes would be
        // missing from it.
        if (!journal && Zustand(file) == Markenzustand::Journal) {
            const int fd = ::open(marke.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
            const int fehler = fd < 0 || ::fsync(fd) != 0 ? errno : 0;
            if (fd >= 0) ::close(fd);
            if (fehler) return Fehlertext(fehler);
        }
        return "";
    }
    // A journal's mark comes into being with its head: it is written beside the mark and given the
    // mark's name once it is on the disk, so that a kill never leaves a mark that is half a journal.
    // (A temporary file a kill left behind goes with the next run's clean-up.)
    std::string tmp = marke + ".tmp" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return Fehlertext(errno);
    int fehler = 0;
    if (journal && !AllesSchreiben(fd, kJournalKopf)) fehler = errno;
    if (fehler == 0 && ::fsync(fd) != 0) fehler = errno;
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler == 0 && ::link(tmp.c_str(), marke.c_str()) != 0 && errno != EEXIST) fehler = errno;
    ::unlink(tmp.c_str());
    if (fehler) return Fehlertext(fehler);
    OrdnerSyncen(marke);
    return "";
}

void Referenzliste::Schliessen(const std::string& file) {
    ::unlink(MarkePfad(file).c_str());
}

bool Referenzliste::Erledigt(int32_t tag) const {
    // The states the list is written with at the end of a run that ran through: in the run
    // window's list a file met (0) or a conflict left open (2), in the preview's what was carried
    // out (3).
    return journal_.vorschau ? tag == 3 : tag == 0 || tag == 2;
}

std::string Referenzliste::JournalFuehren(const std::string& file, Form form) {
    JournalBeenden();
    journalFehler_.clear();
    switch (Zustand(file)) {
    case Markenzustand::Veraltet: return "";
    case Markenzustand::Zu: return Fehlertext(ENOENT);
    case Markenzustand::Journal: break;
    }
    const std::string marke = MarkePfad(file);
    const int fd = ::open(marke.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Fehlertext(errno);
    journal_.fd = fd;
    journal_.mark = marke;
    journal_.vorschau = form == Form::Vorschau;
    journal_.ungesynct = 0;
    journal_.letzterSync = JetztMs();
    journal_.geladen = UpperBound();
    journal_.umdatiert.clear();
    return "";
}

void Referenzliste::JournalBeenden() {
    if (journal_.fd < 0) return;
    if (journal_.ungesynct > 0) ::fdatasync(journal_.fd);
    ::close(journal_.fd);
    journal_.fd = -1;
    journal_.umdatiert.clear();
}

void Referenzliste::JournalSchreiben(const std::string& record) {
    if (AllesSchreiben(journal_.fd, record)) {
        // Synced in batches: a crash of the machine may cost the last moments' records, never the
        // order of those that are there.
        if (++journal_.ungesynct >= 64 || JetztMs() - journal_.letzterSync >= 500) {
            if (::fdatasync(journal_.fd) == 0) {
                journal_.ungesynct = 0;
                journal_.letzterSync = JetztMs();
                return;
            }
        } else {
            return;
        }
    }
    const int fehler = errno;
    journalFehler_ = Fehlertext(fehler);
    // The journal misses a change from now on: the mark is made stale, and the run stops.
    if (::ftruncate(journal_.fd, 0) == 0) ::fdatasync(journal_.fd);
    ::close(journal_.fd);
    journal_.fd = -1;
    JournalAbbrechen();
}

void Referenzliste::Journalisieren(long position, bool weg) {
    const Entry* e = At(position);
    if (!e || journal_.fd < 0) return;
    std::string key = Key(position);
    // A root the run works on under another folder is journaled under its own name.
    for (auto it = geliehen_.rbegin(); it != geliehen_.rend(); ++it)
        if (key.compare(0, it->first.size(), it->first) == 0) {
            key = it->second + key.substr(it->first.size());
            break;
        }
    std::string record;
    record.reserve(key.size() + 32);
    if (weg) {
        record += "R\t";
    } else {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, DateOf(*e));
        record += 'S';
        record.append(buf, r.ptr);
        record += '\t';
    }
    record += key;
    record += '\0';
    JournalSchreiben(record);
}

std::string Referenzliste::NumberText(double value) {
    char buf[64];
    // The dates of the file (serial × 1e10) are numbers of 15 digits before the point: their text
    // is the nearest whole number. An exact half is left to the general form.
    if (value >= 1e14 && value < 999999999999999.0) {
        const double ganz = std::floor(value);
        const double rest = value - ganz; // exact at this size
        if (rest != 0.5) {
            const auto r =
                std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(rest < 0.5 ? ganz : ganz + 1));
            return std::string(buf, r.ptr);
        }
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, r.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}
