#include "scheduler/Schleife.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "scheduler/TaskDatei.h"
#include "scheduler/frmScheduler.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>

namespace {

using z_Filesystem::xNoTrailingSlash;

// At the latest once an hour the loop looks again (daylight-saving changes move local times).
constexpr int64_t kHoechstensMs = 3600 * 1000;
// The settings and the service's task states are re-read at most every 5 s (a change of the task
// folder at the next pass).
constexpr int64_t kAuffrischenMs = 5000;

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

void Leeren(int fd) {
    char buf[4096];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
}

std::string Ordner(const std::string& pfad) {
    const size_t p = pfad.find_last_of('/');
    return p == std::string::npos ? "." : p == 0 ? "/" : pfad.substr(0, p);
}
std::string Name(const std::string& pfad) {
    const size_t p = pfad.find_last_of('/');
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// The nearest folder of a path that exists (where the path's next level would appear).
std::string NaechsterVorhandener(std::string pfad) {
    pfad = xNoTrailingSlash(pfad);
    while (!pfad.empty() && pfad != "/" && ::access(pfad.c_str(), F_OK) != 0) pfad = Ordner(pfad);
    return pfad.empty() ? "/" : pfad;
}

// The shared files: the task folder (task files only), the settings and the service's task
// states. A change of one of them asks for a refresh.
class Dateibeobachter {
  public:
    Dateibeobachter() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        const RunContext& c = Ctx();
        if (fd_.fd < 0) return;
        if (!c.TaskOrdner.empty()) TaskordnerBeobachten();
        for (const std::string& datei : {c.IniDatei, c.ServiceTaskStatusDatei}) {
            if (datei.empty()) continue;
            const int wd = inotify_add_watch(fd_.fd, Ordner(datei).c_str(), maske);
            if (wd >= 0) namen_.insert({wd, Name(datei)});
        }
    }
    int fd() const { return fd_.fd; }
    // True when a task file or a shared settings file changed; `tasks` tells whether a task file
    // came, changed or went (or the task folder appeared).
    bool Lesen(bool& tasks) {
        bool relevant = false;
        tasks = false;
        alignas(inotify_event) char buf[8192];
        ssize_t n;
        while ((n = ::read(fd_.fd, buf, sizeof buf)) > 0) {
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                const std::string name = e->len ? e->name : "";
                int32_t nummer = 0;
                if (e->mask & IN_Q_OVERFLOW) relevant = tasks = true;
                if (e->wd == taskordner_ && TaskDatei::IstTaskdateiname(name, nummer))
                    relevant = tasks = true;
                if (taskordner_ < 0 && e->wd == wartet_ && TaskordnerBeobachten()) relevant = tasks = true;
                const auto [von, bis] = namen_.equal_range(e->wd);
                for (auto it = von; it != bis; ++it)
                    if (it->second == name) relevant = true;
            }
        }
        return relevant;
    }

  private:
    static constexpr uint32_t maske = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_ATTRIB;
    // A task folder that does not exist yet (a new data folder) is waited for on its nearest
    // existing folder; once it is watched, the tasks are read again, so a task file written
    // before the watch was set is not missed. True when the task folder is watched now.
    bool TaskordnerBeobachten() {
        const std::string ordner = xNoTrailingSlash(Ctx().TaskOrdner);
        taskordner_ = inotify_add_watch(fd_.fd, ordner.c_str(), maske);
        if (taskordner_ >= 0) return true;
        // The same mask as every other watch here: a folder watched twice shares one watch.
        wartet_ = inotify_add_watch(fd_.fd, NaechsterVorhandener(ordner).c_str(), maske);
        return false;
    }
    Fd fd_;
    int taskordner_ = -1, wartet_ = -1;
    std::multimap<int, std::string> namen_;
};

// Watches on the folders where awaited folders would appear or vanish.
class Wartebeobachter {
  public:
    Wartebeobachter() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    int fd() const { return fd_.fd; }
    void Setzen(const std::vector<std::string>& pfade) {
        std::vector<std::string> ordner;
        for (const std::string& p : pfade) {
            if (p.empty()) continue;
            const std::string da = NaechsterVorhandener(p);
            // An existing target is watched from its parent, so that its removal is seen too.
            ordner.push_back(da == xNoTrailingSlash(p) ? Ordner(da) : da);
        }
        std::sort(ordner.begin(), ordner.end());
        ordner.erase(std::unique(ordner.begin(), ordner.end()), ordner.end());
        if (ordner == ordner_ || fd_.fd < 0) return;
        for (int wd : wds_) inotify_rm_watch(fd_.fd, wd);
        wds_.clear();
        for (const std::string& o : ordner) {
            const int wd = inotify_add_watch(fd_.fd, o.c_str(),
                                             IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE_SELF |
                                                 IN_MOVE_SELF | IN_ONLYDIR);
            if (wd >= 0) wds_.push_back(wd);
        }
        ordner_ = ordner;
    }

  private:
    Fd fd_;
    std::vector<std::string> ordner_;
    std::vector<int> wds_;
};

// Link and address changes of the network interfaces.
int NetzwerkSocket() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return -1;
    sockaddr_nl adresse{};
    adresse.nl_family = AF_NETLINK;
    adresse.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int64_t Rest(int64_t ziel, int64_t jetzt) { return std::max<int64_t>(0, ziel - jetzt); }

} // namespace

SchedulerSchleife::SchedulerSchleife(frmScheduler& scheduler, Uhr& uhr)
    : s_(scheduler), uhr_(uhr), weckFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SchedulerSchleife::~SchedulerSchleife() {
    Beenden();
    Warten();
    if (weckFd_ >= 0) ::close(weckFd_);
}

void SchedulerSchleife::Starten() {
    thread_ = std::thread([this] { Laufen(); });
}

void SchedulerSchleife::Beenden() {
    stop_.store(true);
    const uint64_t eins = 1;
    if (weckFd_ >= 0) (void)!::write(weckFd_, &eins, sizeof eins);
}

void SchedulerSchleife::Warten() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void SchedulerSchleife::Befehl(std::function<void()> befehl) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        befehle_.push_back(std::move(befehl));
    }
    const uint64_t eins = 1;
    (void)!::write(weckFd_, &eins, sizeof eins);
}

void SchedulerSchleife::DoEvents() {
    for (;;) {
        std::function<void()> befehl;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (befehle_.empty()) return;
            befehl = std::move(befehle_.front());
            befehle_.pop_front();
        }
        befehl();
    }
}

void SchedulerSchleife::Ruhen(int ms) {
    DoEvents();
    if (ms <= 0 || weckFd_ < 0) return;
    pollfd p{weckFd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return;
    // The wake-up is taken here; a Beenden meanwhile is still seen by the loop through stop_.
    uint64_t wert;
    (void)!::read(weckFd_, &wert, sizeof wert);
    DoEvents();
}

void SchedulerSchleife::SessionEndVerbinden(SessionEnd& sitzung) {
    s_.SetSessionEnd(&sitzung);
    sitzung.Ereignis = [this](int ereignis) {
        Befehl([this, ereignis] { s_.Sitzungsereignis(ereignis, ereignis != 0); });
    };
}

void SchedulerSchleife::Laufen() {
    Fd timer(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC));
    Fd mounts(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    Fd netz(NetzwerkSocket());
    Dateibeobachter dateien;
    Wartebeobachter warten;
    // When the re-read of a changed shared file is due (steady milliseconds, -1: none pending).
    // Only a refresh clears it: a pass that comes too early for one leaves it pending.
    int64_t auffrischenAb = -1;
    if (mounts.fd >= 0) Leeren(mounts.fd);

    while (!stop_.load()) {
        DoEvents();
        if (stop_.load()) break;
        const int64_t letzte = s_.LetzteDienstAktualisierung();
        try {
            s_.Timer1_Timer();
            s_.ZeilenMelden();
        } catch (const std::exception& e) {
            modMain::FehlerReport("Timer1_Timer", "frmScheduler", e);
        }
        const int64_t tick = uhr_.Millisekunden();
        if (s_.LetzteDienstAktualisierung() != letzte)
            auffrischenAb = -1;
        else if (auffrischenAb >= 0 && tick >= auffrischenAb)
            auffrischenAb = tick + s_.TimerIntervall(); // the pass could not refresh: again a tick later
        const frmScheduler::Weckzeit w = s_.NaechsteWeckzeit();
        const std::vector<int> watches = s_.Wachen().Deskriptoren();
        warten.Setzen(s_.Wartepfade());

        // The instant as an absolute time of the real-time clock; setting the clock cancels it.
        const double sekunden = std::max(0.0, (w.zeitpunkt - uhr_.Jetzt()) * 86400.0);
        itimerspec spec{};
        timespec jetzt{};
        clock_gettime(CLOCK_REALTIME, &jetzt);
        const double bis = std::min(sekunden, kHoechstensMs / 1000.0);
        const auto ganz = static_cast<time_t>(bis);
        spec.it_value.tv_sec = jetzt.tv_sec + ganz;
        spec.it_value.tv_nsec = jetzt.tv_nsec + static_cast<long>((bis - static_cast<double>(ganz)) * 1e9) + 1000000;
        while (spec.it_value.tv_nsec >= 1000000000L) {
            spec.it_value.tv_nsec -= 1000000000L;
            ++spec.it_value.tv_sec;
        }
        if (timer.fd >= 0) timerfd_settime(timer.fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);

        bool watchSignal = false;
        for (;;) {
            const int64_t ms = uhr_.Millisekunden();
            int64_t timeout = -1;
            const auto frueher = [&](int64_t t) { timeout = timeout < 0 ? t : std::min(timeout, t); };
            if (w.takt || watchSignal) frueher(Rest(tick + s_.TimerIntervall(), ms));
            if (auffrischenAb >= 0) frueher(Rest(auffrischenAb, ms));
            if (timer.fd < 0) frueher(static_cast<int64_t>(bis * 1000));

            std::vector<pollfd> fds = {{weckFd_, POLLIN, 0}, {timer.fd, POLLIN, 0},   {dateien.fd(), POLLIN, 0},
                                       {mounts.fd, POLLPRI, 0}, {netz.fd, POLLIN, 0}, {warten.fd(), POLLIN, 0}};
            // Changes in a watched folder are counted by the next pass, at most one pass per period.
            if (!watchSignal)
                for (int fd : watches) fds.push_back({fd, POLLIN, 0});
            const int n = ::poll(fds.data(), fds.size(), static_cast<int>(std::min<int64_t>(timeout, INT_MAX)));
            weckrufe_.fetch_add(1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            bool pass = false;
            if (fds[0].revents) {
                uint64_t wert;
                (void)!::read(weckFd_, &wert, sizeof wert);
                pass = true;
            }
            if (fds[1].revents) {
                // ECANCELED after a clock change: the instants are computed afresh.
                uint64_t wert;
                (void)!::read(timer.fd, &wert, sizeof wert);
                pass = true;
            }
            if (fds[2].revents) {
                bool tasks = false;
                if (dateien.Lesen(tasks) && auffrischenAb < 0)
                    auffrischenAb = s_.LetzteDienstAktualisierung() + kAuffrischenMs;
                // The task list follows the task folder at once: a task file that another process
                // wrote, renamed into place or removed (the window, the service, a command line,
                // a second window) is read by the next pass.
                if (tasks) {
                    s_.TaskordnerGeaendert();
                    pass = true;
                }
            }
            if (fds[3].revents) {
                ::lseek(mounts.fd, 0, SEEK_SET);
                Leeren(mounts.fd);
                pass = true;
            }
            if (fds[4].revents) {
                Leeren(netz.fd);
                pass = true;
            }
            if (fds[5].revents) {
                Leeren(warten.fd());
                pass = true;
            }
            for (size_t i = 6; i < fds.size(); ++i)
                if (fds[i].revents) watchSignal = true;
            if (pass) break;
        }
    }
}
