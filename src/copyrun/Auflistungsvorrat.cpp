#include "copyrun/Auflistungsvorrat.h"
#include "copyrun/Kurzsperre.h"
#include "copyrun/Ordnerleser.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/MountTable.h"
#include "filesystem/z_Filesystem.h"
#include "copyrun/Laufhilfen.h"
#include "runsupport/Zielnamen.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Finished listings that may wait for the walk, and their entries on both sides at most (a few
// MB). Threads stopped at a full supply go on once an eighth of it is used up: early enough that
// the walk does not run out while they wake.
constexpr int kVorlauf = 256;
constexpr size_t kVorlaufEintraege = size_t{1} << 16;

// A walk waits for a listing a thread makes no progress with for several times the time an entry
// takes on this file system (a network file system is given time), at least for its `stillstand`.
constexpr int kStillstandFaktor = 8;
// A walk watches a listing's progress for at most this long; then it sleeps until the listing is
// done. It waits on the processor for the first part of that time only, and sleeps in short steps
// for the rest: on two processors a walk that waited on the processor for all 3 ms took it from
// the threads it waited for (runs with nothing to do took about 6 % longer).
constexpr auto kAbwartenHoechstens = std::chrono::milliseconds(3);
constexpr auto kAbwartenAmProzessor = std::chrono::microseconds(100);
constexpr auto kAbwartenSchritt = std::chrono::microseconds(250);

using kurzsperre::Pausieren;

// The lock is taken by every listing thread and by the walk once for each folder. On a virtual
// machine, eight listing threads that slept for it waited a quarter of their time, and a walk with
// nothing to do took 10-15 % longer than with the lock tried on the processor for up to this long
// (measured from 20 to 500 microseconds; no gain beyond 200).
constexpr auto kSperrenAmProzessor = std::chrono::microseconds(200);

void Sperren(std::unique_lock<std::mutex>& lk) {
    kurzsperre::Sperren(lk, kSperrenAmProzessor);
}

} // namespace

bool FolderAuflisten(const std::string& ordner, std::vector<Listeneintrag>& aus,
                     std::atomic<uint32_t>* fortschritt) {
    Ordnerleser d(z_Baum::Open(ordner, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    unsigned char typ = 0;
    while (const char* name = d.Naechster(typ)) {
        Listeneintrag& x = aus.emplace_back();
        x.name = name;
        if (::fstatat(d.Fd(), name, &x.st, AT_SYMLINK_NOFOLLOW) != 0) {
            aus.pop_back();
            if (errno == ENOENT) continue; // gone since it was listed
            const int fehler = errno;
            aus.clear();
            errno = fehler;
            return false;
        }
        if (fortschritt) fortschritt->fetch_add(1, std::memory_order_relaxed);
    }
    if (d.Fehler() != 0) {
        // Not opened, or the listing broke off: part of a folder is not the folder.
        aus.clear();
        errno = d.Fehler();
        return false;
    }
    return true;
}

namespace {
// Whether only this machine writes into the folder: no other machine's process can have left a
// file there while its volume is mounted here.
bool NurHierBeschrieben(const std::string& ordner) {
    const auto v = z_MountTable::VolumeOf(ordner);
    return v && v->Type != z_MountTable::DRIVE_REMOTE && v->Type != z_MountTable::DRIVE_UNKNOWN &&
           v->FsType.rfind("fuse", 0) != 0;
}
} // namespace

bool Liegengeblieben(const std::string& ordner, const Listeneintrag& e, const timespec& laufbeginn) {
    if (!S_ISREG(e.st.st_mode) && !S_ISDIR(e.st.st_mode)) return false;
    const int pid = z_Filesystem::xCopyTempPid(e.name);
    if (pid <= 0) return false;
    switch (z_Filesystem::xTempOwner(e.name)) {
    case z_Filesystem::TempOwner::Own: break;
    case z_Filesystem::TempOwner::Unknown:
        if (!NurHierBeschrieben(ordner)) return false;
        break;
    default: return false;
    }
    // File times are coarser than the clock: a second of margin keeps this run's own files.
    if (pid == ::getpid()) return e.st.st_ctim.tv_sec + 1 < laufbeginn.tv_sec;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool TemporaerdateienAufraeumen(const std::string& ordner, std::vector<Listeneintrag>& liste,
                                const timespec& laufbeginn) {
    bool zurueckgelegt = false;
    // An entry a letter-case rename left in its folder in between goes back under its own name
    // first, and is listed so.
    for (auto& e : liste) {
        if (e.name.size() < 30 || e.name[0] != '.' || (e.name.back() != 'e' && e.name.back() != 'r') ||
            !modVorgang::SchreibweiseLiegengeblieben(e.name))
            continue;
        std::string fehler;
        const std::string zurueck = modVorgang::SchreibweiseZuruecklegen(ordner, e.name, fehler);
        if (!fehler.empty()) kv::LogFehlerzeile(fehler);
        struct stat st {};
        if (zurueck.empty() || z_Baum::Lstat(ordner + zurueck, st) != 0) continue;
        e.name = zurueck;
        e.st = st;
        zurueckgelegt = true;
    }
    const auto weg = std::remove_if(liste.begin(), liste.end(), [&](const Listeneintrag& e) {
        // The cheap test first: most names end otherwise.
        if (e.name.size() < 12 || e.name.back() != 't' || !z_Filesystem::xCopyTempPid(e.name)) return false;
        if (!Liegengeblieben(ordner, e, laufbeginn)) return true;
        if (S_ISREG(e.st.st_mode)) {
            z_Baum::Unlink((ordner + e.name));
        } else {
            // A temporary folder of copies made ahead (the files in it are all copies of that
            // run's), then the folder itself; anything but files in it keeps it.
            const std::string pfad = ordner + e.name + "/";
            std::vector<Listeneintrag> drin;
            if (FolderAuflisten(pfad, drin))
                for (const auto& d : drin)
                    if (S_ISREG(d.st.st_mode)) z_Baum::Unlink((pfad + d.name));
            z_Baum::Rmdir(pfad);
        }
        return true;
    });
    liste.erase(weg, liste.end());
    return zurueckgelegt;
}

namespace {
// Sizes of the blocks the kept listings are gathered in (a larger listing gets a block of its own):
// 64 KB each, taken from the heap's memory rather than from a fresh mapping of their own.
constexpr size_t kEintraegeJeBlock = 2048;
constexpr size_t kNamenJeBlock = 64 * 1024;
} // namespace

namespace {
// A file with holes: fewer blocks than its size needs (a copy keeps the holes).
bool MitLoechern(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_size > 0 && static_cast<int64_t>(st.st_blocks) * 512 < st.st_size;
}
} // namespace

namespace {
// Nanoseconds since 1970 of a time between 1678 and 2262; false for one outside.
bool Nanosekunden(const timespec& t, int64_t& ns) {
    constexpr int64_t kMilliarde = 1000000000;
    if (t.tv_sec < INT64_MIN / kMilliarde + 1 || t.tv_sec > INT64_MAX / kMilliarde - 1 || t.tv_nsec < 0 ||
        t.tv_nsec >= kMilliarde)
        return false;
    ns = static_cast<int64_t>(t.tv_sec) * kMilliarde + t.tv_nsec;
    return true;
}

timespec Zeit(int64_t ns) {
    constexpr int64_t kMilliarde = 1000000000;
    int64_t sec = ns / kMilliarde, rest = ns % kMilliarde;
    if (rest < 0) rest += kMilliarde, --sec;
    timespec t{};
    t.tv_sec = static_cast<time_t>(sec);
    t.tv_nsec = static_cast<long>(rest);
    return t;
}
} // namespace

bool Listenablage::Kompakt(const Listeneintrag& e, Eintrag& x, int64_t& atime) {
    const auto modus = static_cast<uint64_t>(e.st.st_mode);
    if (modus >> (64 - kModusShift) != 0 || e.st.st_size < 0 ||
        static_cast<uint64_t>(e.st.st_size) > kGroesse)
        return false;
    x.art = static_cast<uint64_t>(e.st.st_size) | (MitLoechern(e.st) ? kLoecher : 0) | modus << kModusShift;
    int64_t mtime = 0;
    if (!Nanosekunden(e.st.st_mtim, mtime) || !Nanosekunden(e.st.st_atim, atime)) return false;
    x.mtime = mtime;
    return true;
}

void Listenablage::ZugriffeAblegen(const std::vector<Listeneintrag>& liste, size_t anzahl, Seite& s) {
    if (zugriffe_.empty() || zugriffe_.back().capacity() - zugriffe_.back().size() < anzahl) {
        zugriffe_.emplace_back().reserve(std::max(kEintraegeJeBlock, anzahl));
        bytes_ += zugriffe_.back().capacity() * sizeof(int64_t);
    }
    auto& block = zugriffe_.back();
    s.zugriffBlock = static_cast<uint32_t>(zugriffe_.size() - 1);
    s.zugriffErster = static_cast<uint32_t>(block.size());
    Eintrag x{};
    int64_t atime = 0;
    for (const auto& e : liste)
        if (!e.name.empty() && Kompakt(e, x, atime)) block.push_back(atime);
}

bool Listenablage::Packen(const std::vector<Listeneintrag>& liste, Seite& s, bool zugriffszeiten) {
    size_t bytes = 0, anzahl = 0;
    Eintrag x{};
    int64_t atime = 0;
    for (const auto& e : liste) {
        if (e.name.empty()) continue; // taken out of the listing
        if (!Kompakt(e, x, atime)) return false;
        bytes += e.name.size() + 1;
        ++anzahl;
    }
    if (eintraege_.empty() || eintraege_.back().capacity() - eintraege_.back().size() < anzahl) {
        eintraege_.emplace_back().reserve(std::max(kEintraegeJeBlock, anzahl));
        bytes_ += eintraege_.back().capacity() * sizeof(Eintrag);
    }
    if (namen_.empty() || namen_.back().capacity() - namen_.back().size() < bytes) {
        namen_.emplace_back().reserve(std::max(kNamenJeBlock, bytes));
        bytes_ += namen_.back().capacity();
    }
    auto& block = eintraege_.back();
    auto& namen = namen_.back();
    s = Seite{};
    s.block = static_cast<uint32_t>(eintraege_.size() - 1);
    s.erster = static_cast<uint32_t>(block.size());
    s.namenblock = static_cast<uint32_t>(namen_.size() - 1);
    for (const auto& e : liste) {
        if (e.name.empty()) continue;
        Kompakt(e, x, atime);
        x.name = static_cast<uint32_t>(namen.size());
        namen.append(e.name).push_back('\0');
        block.push_back(x);
    }
    s.anzahl = static_cast<uint32_t>(anzahl);
    if (zugriffszeiten) ZugriffeAblegen(liste, anzahl, s);
    return true;
}

bool Listenablage::WieErstePacken(const Seite& sa, const std::vector<Listeneintrag>& b, Seite& sb,
                                  bool zugriffszeiten) {
    const Eintrag* eintraege = eintraege_[sa.block].data() + sa.erster;
    const char* namen = namen_[sa.namenblock].c_str();
    const int64_t* zugriffe =
        sa.zugriffBlock == kKeine ? nullptr : zugriffe_[sa.zugriffBlock].data() + sa.zugriffErster;
    bool zugriffGleich = true;
    size_t i = 0;
    Eintrag y{};
    int64_t atime = 0;
    for (const auto& e : b) {
        if (e.name.empty()) continue;
        if (i == sa.anzahl || !Kompakt(e, y, atime)) return false;
        const Eintrag& x = eintraege[i];
        if (x.art != y.art || x.mtime != y.mtime || e.name != namen + x.name) return false;
        zugriffGleich = zugriffGleich && zugriffe && zugriffe[i] == atime;
        ++i;
    }
    if (i != sa.anzahl) return false;
    sb = sa;
    if (zugriffszeiten && !zugriffGleich) ZugriffeAblegen(b, sa.anzahl, sb);
    return true;
}

void Listenablage::Auspacken(const Seite& s, std::vector<Listeneintrag>& aus) const {
    const Eintrag* eintraege = eintraege_[s.block].data() + s.erster;
    const char* namen = namen_[s.namenblock].c_str();
    const int64_t* zugriffe =
        s.zugriffBlock == kKeine ? nullptr : zugriffe_[s.zugriffBlock].data() + s.zugriffErster;
    aus.clear();
    aus.resize(s.anzahl);
    for (size_t i = 0; i < s.anzahl; ++i) {
        const Eintrag& x = eintraege[i];
        auto& st = aus[i].st;
        // A side's names lie one after the other, each followed by a NUL: the next one's start
        // gives the length.
        const size_t laenge = i + 1 < s.anzahl ? eintraege[i + 1].name - x.name - 1 : std::strlen(namen + x.name);
        aus[i].name.assign(namen + x.name, laenge);
        const uint64_t art = x.art;
        st.st_mode = static_cast<mode_t>(art >> kModusShift);
        st.st_size = static_cast<off_t>(art & kGroesse);
        // What the copy asks of the blocks: whether the file has holes.
        st.st_blocks = (art & kLoecher) ? 0 : static_cast<blkcnt_t>((st.st_size + 511) / 512);
        st.st_mtim = Zeit(x.mtime);
        st.st_atim = zugriffe ? Zeit(zugriffe[i]) : st.st_mtim;
        st.st_ctim = st.st_mtim;
    }
}

void Listenablage::Ablegen(const std::string& relativ, const std::vector<Listeneintrag>& a,
                           const std::vector<Listeneintrag>& b, bool zugriffszeiten) {
    // What keeping the folder may take at most: both sides of their own, the folder's key, and
    // fresh blocks for them.
    size_t groesse =
        relativ.size() + 128 + kEintraegeJeBlock * (sizeof(Eintrag) + 2 * sizeof(int64_t)) + kNamenJeBlock;
    for (const auto* seite : {&a, &b})
        for (const auto& e : *seite)
            groesse += e.name.size() + 1 + sizeof(Eintrag) + sizeof(int64_t);
    ordner_.erase(relativ);
    breit_.erase(relativ);
    if (bytes_ + groesse > grenze_) {
        voll_ = true;
        return;
    }
    Seite sa, sb;
    if (Packen(a, sa, zugriffszeiten) &&
        (WieErstePacken(sa, b, sb, zugriffszeiten) || Packen(b, sb, zugriffszeiten))) {
        ordner_.emplace(relativ, std::make_pair(sa, sb));
        bytes_ += relativ.size() + 128;
        return;
    }
    auto ohneLuecken = [](const std::vector<Listeneintrag>& liste) {
        std::vector<Listeneintrag> aus;
        for (const auto& e : liste)
            if (!e.name.empty()) aus.push_back(e);
        return aus;
    };
    const size_t breit = relativ.size() + 128 + (a.size() + b.size()) * sizeof(Listeneintrag);
    if (bytes_ + breit > grenze_) {
        voll_ = true;
        return;
    }
    breit_.emplace(relativ, std::make_pair(ohneLuecken(a), ohneLuecken(b)));
    bytes_ += breit;
}

bool Listenablage::Nehmen(const std::string& relativ, std::vector<Listeneintrag>& a,
                          std::vector<Listeneintrag>& b) {
    const auto it = ordner_.find(relativ);
    if (it == ordner_.end()) {
        const auto w = breit_.find(relativ);
        if (w == breit_.end()) return false;
        a = std::move(w->second.first);
        b = std::move(w->second.second);
        breit_.erase(w);
        return true;
    }
    Auspacken(it->second.first, a);
    Auspacken(it->second.second, b);
    ordner_.erase(it);
    return true;
}

void Listenablage::Leeren() {
    ordner_.clear();
    breit_.clear();
    eintraege_.clear();
    namen_.clear();
    zugriffe_.clear();
    bytes_ = 0;
    voll_ = false;
}

int Auflistungsvorrat::Faedenzahl() {
    // Eight threads on every machine of two processors or more (ten were no faster than eight on
    // fifteen), also where the processors are few: a thread that lists what the walk waits for
    // leaves the processor to the walk, and with few threads the walk waited for a listing or
    // listed the folder itself. Runs with nothing to do on 100,000 files, in turn (medians; the
    // bare walk of both trees 0.29 s on two processors and 0.15 s on four):
    //   pinned to two:  1 thread 0.71 s 1:1 and 0.74 s two-way, 2 threads 0.48 s and 0.65 s,
    //                   4 threads 0.42 s and 0.55 s, 8 threads 0.39 s and 0.50 s;
    //   pinned to four: 2 threads 0.36 s and 0.45 s, 8 threads 0.23 s and 0.33 s.
    // (Before, two processors had one thread and four had two.) On one processor the walk lists
    // for itself.
    return std::thread::hardware_concurrency() <= 1 ? 0 : 8;
}

Auflistungsvorrat::Auflistungsvorrat(std::string wurzel, std::string gegenwurzel, int faeden,
                                     Vorlisten* vorgelistet, std::chrono::steady_clock::duration stillstand)
    : wurzel_(std::move(wurzel)), gegenwurzel_(std::move(gegenwurzel)), vorgelistet_(vorgelistet),
      stillstand_(stillstand) {
    auto a = std::make_shared<Auftrag>();
    a->ordner = wurzel_;
    reihe_.emplace(a->schluessel, a);
    wartend_.emplace(a->schluessel, a);
    nachPfad_.emplace(a->ordner, a);
    for (int i = 0; i < faeden; ++i)
        faeden_.emplace_back([this] { Arbeiten(); });
}

Auflistungsvorrat::~Auflistungsvorrat() {
    {
        std::lock_guard<std::mutex> lk(m_);
        stopp_ = true;
    }
    arbeit_.notify_all();
    vorliegend_.notify_all();
    for (auto& t : faeden_)
        t.join();
}

void Auflistungsvorrat::Auflisten(Auftrag& a) const {
    Listen& l = a.daten;
    const std::string gegen = gegenwurzel_ + a.ordner.substr(wurzel_.size());
    l.gegenFehler = FolderAuflisten(gegen, l.gegen, &a.fortschritt) ? 0 : errno;
    if (vorgelistet_) {
        // Not where the counterpart could not be read: the walk stops at the folder.
        const bool nutzbar = l.gegenFehler == 0 || l.gegenFehler == ENOENT;
        const bool gegenLeer = l.gegenFehler == ENOENT || (l.gegenFehler == 0 && l.gegen.empty());
        if (vorgelistet_->Nehmen(a.ordner, nutzbar ? &l.liste : nullptr, gegenLeer)) {
            l.gelistet = true;
            l.fehler = 0;
            return;
        }
    }
    l.gelistet = FolderAuflisten(a.ordner, l.liste, &a.fortschritt);
    l.fehler = l.gelistet ? 0 : errno;
    if (vorgelistet_ && l.gelistet) vorgelistet_->Gezaehlt(a.ordner, l.liste);
    if (vorgelistet_ && l.gegenFehler == 0) vorgelistet_->Gezaehlt(gegen, l.gegen);
}

void Auflistungsvorrat::Unterordner(const Auftrag& a) {
    const auto& liste = a.daten.liste;
    size_t neu = 0;
    for (size_t i = 0; i < liste.size(); ++i) {
        if (!S_ISDIR(liste[i].st.st_mode)) continue;
        auto k = std::make_shared<Auftrag>();
        k->ordner = a.ordner + liste[i].name + "/";
        if (nachPfad_.count(k->ordner)) continue;
        k->schluessel = a.schluessel;
        k->schluessel.push_back(static_cast<uint32_t>(i));
        reihe_.emplace(k->schluessel, k);
        wartend_.emplace(k->schluessel, k);
        nachPfad_.emplace(k->ordner, k);
        ++neu;
    }
    Wecken(neu);
}

void Auflistungsvorrat::Wecken(size_t neu) {
    if (schlafend_ == 0 || neu == 0 || Voll()) return;
    if (neu >= static_cast<size_t>(schlafend_))
        arbeit_.notify_all();
    else
        for (size_t i = 0; i < neu; ++i)
            arbeit_.notify_one();
}

bool Auflistungsvorrat::Voll() const {
    return fertigAnzahl_ >= kVorlauf || fertigEintraege_ >= kVorlaufEintraege;
}

void Auflistungsvorrat::Abschliessen(Auftrag& a, bool ok) {
    a.stand = Auftrag::Fertig;
    a.erledigt.store(true, std::memory_order_release);
    a.misslungen = !ok;
    a.eintraege = a.daten.liste.size() + a.daten.gegen.size();
    listenzeit_ += std::chrono::steady_clock::now() - a.seit;
    listeneintraege_ += a.eintraege + 1;
    if (!a.verworfen) {
        ++fertigAnzahl_;
        fertigEintraege_ += a.eintraege;
        if (ok) Unterordner(a);
    }
    if (gesucht_ == &a) fertig_.notify_one();
    if (vorliegendWartet_ > 0) vorliegend_.notify_all();
}

void Auflistungsvorrat::Ausfuehren(std::unique_lock<std::mutex>& lk, std::shared_ptr<Auftrag> a, bool faden) {
    wartend_.erase(a->schluessel);
    a->stand = Auftrag::Laeuft;
    a->seit = std::chrono::steady_clock::now();
    for (auto* v : {&a->daten.liste, &a->daten.gegen}) {
        if (frei_.empty()) break;
        freiEintraege_ -= frei_.back().capacity();
        *v = std::move(frei_.back());
        frei_.pop_back();
    }
    std::vector<std::shared_ptr<Auftrag>> abbau;
    if (faden) abbau.swap(abzubauen_);
    lk.unlock();
    abbau.clear();
    a->daten.liste.clear();
    a->daten.gegen.clear();
    bool ok = true;
    try {
        Auflisten(*a);
    } catch (...) {
        ok = false; // the walk lists this folder itself
    }
    Sperren(lk);
    Abschliessen(*a, ok);
}

void Auflistungsvorrat::Entfernen(std::shared_ptr<Auftrag> a) {
    reihe_.erase(a->schluessel);
    if (a->stand == Auftrag::Wartend) wartend_.erase(a->schluessel);
    nachPfad_.erase(a->ordner);
    if (a->stand == Auftrag::Fertig && !a->verworfen) {
        --fertigAnzahl_;
        fertigEintraege_ -= a->eintraege;
        // Not at every listing taken: a wake-up is a system call.
        if (gedrosselt_ && fertigAnzahl_ <= kVorlauf - kVorlauf / 8 &&
            fertigEintraege_ <= kVorlaufEintraege - kVorlaufEintraege / 8) {
            gedrosselt_ = false;
            Wecken(wartend_.size());
        }
    }
    a->verworfen = true;
    abzubauen_.push_back(std::move(a));
}

void Auflistungsvorrat::Arbeiten() {
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
        while (!stopp_ && (wartend_.empty() || Voll())) {
            if (!wartend_.empty()) gedrosselt_ = true;
            ++schlafend_;
            arbeit_.wait(lk);
            --schlafend_;
        }
        if (stopp_) return;
        Ausfuehren(lk, wartend_.begin()->second, true);
    }
}

bool Auflistungsvorrat::Abwarten(std::unique_lock<std::mutex>& lk, const Auftrag& a) {
    using Uhr = std::chrono::steady_clock;
    const auto proEintrag = listenzeit_ / std::max<uint64_t>(listeneintraege_, 1);
    const auto still = std::max<Uhr::duration>(stillstand_, proEintrag * kStillstandFaktor);
    lk.unlock();
    const auto beginn = Uhr::now();
    auto zuletzt = beginn;
    uint32_t gesehen = a.fortschritt.load(std::memory_order_relaxed);
    // False once the thread made no progress for `still`.
    const auto fortgeschritten = [&](Uhr::time_point jetzt) {
        if (const uint32_t f = a.fortschritt.load(std::memory_order_relaxed); f != gesehen) {
            gesehen = f;
            zuletzt = jetzt;
        }
        return jetzt - zuletzt <= still;
    };
    bool weiter = true;
    for (unsigned i = 1; !a.erledigt.load(std::memory_order_acquire); ++i) {
        Pausieren();
        if (i % 32 != 0) continue; // the clock now and then
        const auto jetzt = Uhr::now();
        if (!fortgeschritten(jetzt)) {
            weiter = false;
            break;
        }
        if (jetzt - beginn > kAbwartenAmProzessor) break;
    }
    Sperren(lk);
    // Then asleep: woken when the listing is done, and now and then to look at its progress.
    if (weiter && a.stand != Auftrag::Fertig) {
        gesucht_ = &a;
        while (a.stand != Auftrag::Fertig && Uhr::now() - beginn <= kAbwartenHoechstens) {
            fertig_.wait_for(lk, kAbwartenSchritt);
            if (a.stand != Auftrag::Fertig && !fortgeschritten(Uhr::now())) {
                weiter = false;
                break;
            }
        }
        gesucht_ = nullptr;
    }
    return weiter || a.stand == Auftrag::Fertig;
}

size_t Auflistungsvorrat::Uebernommen() {
    std::lock_guard<std::mutex> lk(m_);
    return uebernommen_;
}

bool Auflistungsvorrat::Vorliegend(const std::string& ordner, std::vector<Listeneintrag>& aus) {
    std::unique_lock<std::mutex> lk(m_, std::defer_lock);
    Sperren(lk);
    const auto f = nachPfad_.find(ordner);
    if (f == nachPfad_.end() || stopp_) return false;
    const std::shared_ptr<Auftrag> a = f->second;
    if (a->stand == Auftrag::Wartend) {
        Ausfuehren(lk, a, false);
    } else if (a->stand == Auftrag::Laeuft) {
        ++vorliegendWartet_;
        vorliegend_.wait(lk, [&] { return a->stand == Auftrag::Fertig || stopp_; });
        --vorliegendWartet_;
    }
    // Dropped meanwhile (the walk passed it over or took it): its listing is not to be trusted.
    if (a->stand != Auftrag::Fertig || a->verworfen || a->misslungen || !a->daten.gelistet) return false;
    const Listen& l = a->daten;
    if (!(l.gegenFehler == ENOENT || l.gegenFehler == ENOTDIR || (l.gegenFehler == 0 && l.gegen.empty())))
        return false;
    aus = l.liste;
    return true;
}

bool Auflistungsvorrat::Holen(const std::string& ordner, Listen& aus, Rueckgabe* zurueck) {
    std::unique_lock<std::mutex> lk(m_, std::defer_lock);
    Sperren(lk);
    if (zurueck) {
        // Kept for the threads up to a quarter of what the supply holds at most: enough for the
        // folders listed between two wake-ups of the threads (the rest is freed here, the walk's
        // thread paying for it).
        for (auto& v : *zurueck)
            if (freiEintraege_ + v.capacity() <= kVorlaufEintraege / 4) {
                freiEintraege_ += v.capacity();
                frei_.push_back(std::move(v));
            }
    }
    const auto f = nachPfad_.find(ordner);
    if (f == nachPfad_.end()) return false;
    std::shared_ptr<Auftrag> a = f->second;
    // Folders before this one in the walk's order that it did not ask for were passed over.
    while (!reihe_.empty() && reihe_.begin()->first < a->schluessel)
        Entfernen(reihe_.begin()->second);
    if (a->stand == Auftrag::Wartend) {
        // Not started yet: list it here rather than wait for a thread.
        Ausfuehren(lk, a, false);
    } else if (a->stand == Auftrag::Laeuft && !Abwarten(lk, *a)) {
        // The thread is not waited for: the walk lists the folder in its place (what the thread
        // lists is dropped when it is done).
        auto eigener = std::make_shared<Auftrag>();
        eigener->ordner = a->ordner;
        eigener->schluessel = a->schluessel;
        a->verworfen = true;
        ++uebernommen_;
        reihe_[eigener->schluessel] = eigener;
        nachPfad_[eigener->ordner] = eigener;
        a = std::move(eigener);
        Ausfuehren(lk, a, false);
    } else {
        gesucht_ = a.get();
        fertig_.wait(lk, [&] { return a->stand == Auftrag::Fertig; });
        gesucht_ = nullptr;
    }
    const bool ok = !a->misslungen;
    if (ok) aus = std::move(a->daten);
    Entfernen(a);
    return ok;
}

void Vorlisten::Ablegen(const std::string& ordner, const std::vector<Listeneintrag>& liste) {
    // About what the kept listing takes, with a share for the folder's key.
    size_t groesse = ordner.size() + 128;
    for (const auto& e : liste)
        groesse += e.name.size() + 1 + 28;
    std::lock_guard<std::mutex> lk(m_);
    if (verlangt_.erase(ordner) || bytes_ + groesse > grenze_) return;
    ablage_.Ablegen(ordner, liste, {});
    dev_t geraet = liste.empty() ? 0 : liste.front().st.st_dev;
    for (const auto& e : liste)
        if (e.st.st_dev != geraet) geraet = 0;
    zeiten_.insert_or_assign(ordner, Abgelegt{std::chrono::steady_clock::now(), geraet});
    bytes_ += groesse;
}

bool Vorlisten::Nehmen(const std::string& ordner, std::vector<Listeneintrag>* aus, bool gegenLeer) {
    // Closed: nothing is kept, and the listing threads need not take turns at the lock to see it.
    if (geschlossen_.load(std::memory_order_acquire)) return false;
    std::vector<Listeneintrag> liste, leer;
    {
        std::lock_guard<std::mutex> lk(m_);
        if (!ablage_.Nehmen(ordner, liste, leer)) {
            zeiten_.erase(ordner); // kept, but not in the compact form
            if (grenze_ > 0) verlangt_.insert(ordner);
            return false;
        }
        const auto zeit = zeiten_.find(ordner);
        const auto alter = gegenLeer ? hoechstalter_ : frischGegenGefuellt_;
        const bool frisch = zeit != zeiten_.end() && std::chrono::steady_clock::now() - zeit->second.zeit <= alter;
        if (frisch)
            for (auto& e : liste)
                e.st.st_dev = zeit->second.geraet;
        if (zeit != zeiten_.end()) zeiten_.erase(zeit);
        if (!frisch) return false;
    }
    if (!aus) return false;
    *aus = std::move(liste);
    return true;
}

void Vorlisten::Begrenzen(size_t grenze) {
    std::lock_guard<std::mutex> lk(m_);
    grenze_ = std::min(grenze_, grenze);
}

void Vorlisten::Schliessen() {
    geschlossen_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lk(m_);
    ablage_.Leeren();
    zeiten_.clear();
    verlangt_.clear();
    bytes_ = 0;
    grenze_ = 0;
}

void Vorlisten::Gezaehlt(const std::string& ordner, const std::vector<Listeneintrag>& liste) {
    if (zaehltNicht_.load(std::memory_order_acquire)) return;
    const bool drunter = std::any_of(zaehlWurzeln_.begin(), zaehlWurzeln_.end(), [&](const std::string& w) {
        return ordner.size() >= w.size() && ordner.compare(0, w.size(), w) == 0;
    });
    if (!drunter) return;
    Summen z;
    z.eintraege = static_cast<int64_t>(liste.size());
    for (const auto& e : liste)
        if (S_ISDIR(e.st.st_mode))
            z.unterordner.push_back(e.name);
        else
            z.bytes += e.st.st_size;
    std::lock_guard<std::mutex> lk(zm_);
    if (summen_.size() >= kSummenHoechstens) return;
    summen_.insert_or_assign(ordner, std::move(z));
}

bool Vorlisten::Vorgezaehlt(const std::string& ordner, Summen& aus) {
    std::lock_guard<std::mutex> lk(zm_);
    const auto f = summen_.find(ordner);
    if (f == summen_.end()) return false;
    aus = std::move(f->second);
    summen_.erase(f);
    return true;
}

void Vorlisten::ZaehlungBeendet() {
    zaehltNicht_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lk(zm_);
    summen_ = {};
}
