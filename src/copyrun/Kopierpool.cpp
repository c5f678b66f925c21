#include "copyrun/Kopierpool.h"
#include "filesystem/z_Filesystem.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

std::atomic<int> g_Faedenzahl{0};
std::atomic<uint64_t> g_Abgeholt{0};

// Whether `temp` is a temporary name of the target `ziel` (as xTempPathFor gives it).
bool TempVon(const std::string& temp, const std::string& ziel) {
    const size_t s = ziel.find_last_of('/');
    const size_t ordner = s == std::string::npos ? 0 : s + 1;
    const size_t t = temp.find_last_of('/');
    const size_t tordner = t == std::string::npos ? 0 : t + 1;
    if (ordner != tordner || temp.compare(0, ordner, ziel, 0, ordner) != 0) return false;
    const std::string_view name = std::string_view(ziel).substr(ordner).substr(0, 200);
    const std::string_view tname = std::string_view(temp).substr(tordner);
    return tname.size() > name.size() + 2 && tname[0] == '.' && tname.substr(1, name.size()) == name &&
           tname[name.size() + 1] == '.' && z_Filesystem::xCopyTempPid(tname) != 0;
}

bool Rotierend(const struct stat& st) {
    if (major(st.st_dev) == 0) return false; // no block device (tmpfs, btrfs subvolumes, overlays)
    char pfad[64];
    std::snprintf(pfad, sizeof pfad, "/sys/dev/block/%u:%u", major(st.st_dev), minor(st.st_dev));
    char echt[PATH_MAX];
    if (!::realpath(pfad, echt)) return false;
    // A partition has no queue of its own: its disk's is one folder up.
    for (const std::string& q :
         {std::string(echt) + "/queue/rotational", std::string(echt) + "/../queue/rotational"}) {
        std::ifstream f(q);
        char c = 0;
        if (f >> c) return c == '1';
    }
    return false;
}

} // namespace

bool Kopierpool::LangsamerDatentraeger(const std::string& pfad) {
    struct statfs f {};
    if (::statfs(pfad.c_str(), &f) == 0) {
        switch (static_cast<unsigned long>(f.f_type)) {
        case 0x6969:     // NFS
        case 0x517B:     // SMB
        case 0xFF534D42: // CIFS
        case 0xFE534D42: // SMB2
        case 0x65735546: // FUSE (sshfs and the like)
        case 0x5346414F: // AFS
        case 0x00C36400: // Ceph
        case 0x01021997: // 9P
        case 0x73757245: // Coda
        case 0x564C:     // NCP
            return true;
        default:
            break;
        }
    }
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && Rotierend(st);
}

int Kopierpool::Faedenzahl(const std::string& quelle, const std::string& ziel) {
    if (const int n = g_Faedenzahl.load(); n > 0) return n;
    if (const char* e = std::getenv("TOLVANE_KOPIERFAEDEN"); e && *e) {
        const int n = std::atoi(e);
        if (n >= 1) return std::min(n, 64);
    }
    const int n = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    if (n == 1 || LangsamerDatentraeger(quelle) || LangsamerDatentraeger(ziel)) return 1;
    return n;
}

uint64_t Kopierpool::AbgeholtInsgesamt() {
    return g_Abgeholt;
}

void Kopierpool::SetFaedenzahl(int n) {
    g_Faedenzahl = std::max(n, 0);
}

Kopierpool::Kopierpool(int faeden, Dateizugriff& zugriff, bool reflink, std::function<bool()> stopp,
                       std::function<bool()> pause)
    : zugriff_(zugriff), reflink_(reflink), stopp_(std::move(stopp)), pause_(std::move(pause)),
      fenster_(static_cast<size_t>(std::max(faeden, 1)) * 4) {
    try {
        for (int i = 0; i < std::max(faeden, 1); ++i)
            faeden_.emplace_back([this] { Arbeiten(); });
    } catch (...) {
        // Fewer threads than asked for: those that run end again, and the walk copies alone.
        {
            std::lock_guard<std::mutex> lk(m_);
            ende_ = true;
        }
        arbeit_.notify_all();
        for (auto& t : faeden_)
            t.join();
        throw;
    }
}

Kopierpool::~Kopierpool() {
    {
        std::unique_lock<std::mutex> lk(m_);
        VerwerfenGesperrt(lk);
        ende_ = true;
    }
    arbeit_.notify_all();
    for (auto& t : faeden_)
        t.join();
}

void Kopierpool::Fallenlassen(Auftrag& a) {
    switch (a.stand) {
    case Auftrag::Wartend:
        a.stand = Auftrag::Erledigt;
        break;
    case Auftrag::Laeuft:
        a.abbrechen = true; // the worker removes its file
        break;
    case Auftrag::Fertig:
        ::unlink(a.temp.c_str());
        a.stand = Auftrag::Erledigt;
        break;
    default:
        break;
    }
}

void Kopierpool::VerwerfenGesperrt(std::unique_lock<std::mutex>& lk) {
    for (auto& a : auftraege_)
        Fallenlassen(*a);
    // The workers still hold the copies they make: those end first.
    verwirft_ = true;
    fertig_.wait(lk, [&] { return laufend_ == 0; });
    verwirft_ = false;
    auftraege_.clear();
    genommenBis_ = naechster_ = 0;
}

size_t Kopierpool::Begonnen() {
    std::lock_guard<std::mutex> lk(m_);
    return naechster_;
}

void Kopierpool::Verwerfen() {
    std::unique_lock<std::mutex> lk(m_);
    VerwerfenGesperrt(lk);
}

void Kopierpool::Vormerken(std::vector<Kopie> kopien) {
    {
        std::unique_lock<std::mutex> lk(m_);
        VerwerfenGesperrt(lk);
        auftraege_.reserve(kopien.size());
        for (auto& k : kopien) {
            auto a = std::make_unique<Auftrag>();
            a->k = std::move(k);
            auftraege_.push_back(std::move(a));
        }
    }
    arbeit_.notify_all();
}

Kopierpool::Ergebnis Kopierpool::Abholen(const std::string& quelle, std::string& temp) {
    std::unique_lock<std::mutex> lk(m_);
    size_t i = genommenBis_;
    while (i < auftraege_.size() &&
           !(auftraege_[i]->k.quelle == quelle && TempVon(temp, auftraege_[i]->k.ziel)))
        ++i;
    if (i == auftraege_.size()) return Ergebnis::Unbekannt;
    // The walk passed these by (it decided otherwise): they are not needed.
    for (size_t j = genommenBis_; j < i; ++j)
        Fallenlassen(*auftraege_[j]);
    genommenBis_ = i + 1;
    if (schlafend_ > 0 && naechster_ < auftraege_.size()) arbeit_.notify_one(); // the window moved on
    Auftrag& a = *auftraege_[i];
    if (a.stand == Auftrag::Wartend) {
        a.stand = Auftrag::Erledigt; // the walk makes it itself at once
        return Ergebnis::Uebernommen;
    }
    gesucht_ = &a;
    fertig_.wait(lk, [&] { return a.stand != Auftrag::Laeuft; });
    gesucht_ = nullptr;
    if (a.stand != Auftrag::Fertig) return Ergebnis::Uebernommen;
    a.stand = Auftrag::Erledigt;
    if (stopp_()) {
        // A run being stopped makes no more copies: the walk's own attempt ends as it always did.
        lk.unlock();
        ::unlink(a.temp.c_str());
        return Ergebnis::Uebernommen;
    }
    temp = a.temp;
    ++g_Abgeholt;
    return Ergebnis::Kopiert;
}

void Kopierpool::Arbeiten() {
    z_Filesystem::CreateMode modus; // per worker: it remembers the folder it looked at
    bool reflink = reflink_;
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
        auto bereit = [&] { return naechster_ < auftraege_.size() && naechster_ < genommenBis_ + fenster_; };
        while (!ende_ && !bereit()) {
            ++schlafend_;
            arbeit_.wait(lk);
            --schlafend_;
        }
        if (ende_) return;
        if (pause_() || stopp_()) {
            // Nothing new is begun while the run pauses or stops.
            arbeit_.wait_for(lk, std::chrono::milliseconds(50));
            continue;
        }
        Auftrag& a = *auftraege_[naechster_++];
        if (a.stand != Auftrag::Wartend) continue;
        a.stand = Auftrag::Laeuft;
        ++laufend_;
        lk.unlock();
        reflink = reflink && reflink_;
        const bool ok = Kopieren(a, modus, reflink);
        if (!reflink) reflink_ = false;
        lk.lock();
        --laufend_;
        if (ok && !a.abbrechen) {
            a.stand = Auftrag::Fertig;
        } else {
            if (ok) ::unlink(a.temp.c_str());
            a.stand = a.abbrechen ? Auftrag::Erledigt : Auftrag::Misslungen;
        }
        if (gesucht_ == &a || (verwirft_ && laufend_ == 0)) fertig_.notify_all();
    }
}

bool Kopierpool::Kopieren(Auftrag& a, z_Filesystem::CreateMode& modus, bool& reflink) {
    const struct stat& st = a.k.st;
    // Opened as the walk opens a file it listed a moment ago: without following a link and
    // without blocking, so that whatever took its place since fails here (the walk then copies).
    const int q = ::open(a.k.quelle.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (q < 0) return false;
    a.temp = z_Filesystem::xTempPathFor(a.k.ziel);
    const bool modusGesetzt = modus.Exact(a.temp, st.st_mode & 07777);
    const int z = ::open(a.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         modusGesetzt ? st.st_mode & 07777 : 0600);
    if (z < 0) {
        ::close(q);
        return false;
    }
    const z_Filesystem::CopyHooks haken{zugriff_, {}, [&] { return a.abbrechen.load() || stopp_(); }};
    const auto r = z_Filesystem::CopySystem(q, st, z, reflink, haken, !modusGesetzt);
    ::close(q);
    const bool geschlossen = ::close(z) == 0;
    if (!r.ok() || !geschlossen) {
        ::unlink(a.temp.c_str());
        return false;
    }
    return true;
}
