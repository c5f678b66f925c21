// Folder watches of mode-8 tasks and the reachability test of connection targets.
#include "scheduler/FolderWatch.h"
#include "scheduler/frmScheduler.h"

#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

#include <chrono>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr long kRot = 255;
// A lost watch is reported as "the network name is no longer available".
constexpr long kNetzwerknameFehlt = 64;

} // namespace

frmScheduler::~frmScheduler() = default;

std::string frmScheduler::Timer_GetNextStart_Uberwachung(int zeile, double now, double I) {
    TaskZeile& z = tvwTask.Zeile(zeile);
    SchedulerTask& t = z.Task;
    const std::string wort = TL(3008, "Änderung(en)");
    if (m_TimerAktiv != 1) return std::to_string(t.UberwachungCountMax) + " " + wort;
    const std::string ordner = z_System::ReplaceSystemvariablen(t.LW, true);
    const auto schliessen = [&] {
        if (t.UberwachungHandle != 0) watches_.erase(t.UberwachungHandle);
        t.UberwachungHandle = 0;
    };

    if (t.UberwachungAktiv == 0 || t.LW != t.old_LW || t.UberwachungUnterordner != t.old_UberwachungUnterordner ||
        t.UberwachungKVbeenden != t.old_UberwachungKVbeenden || t.UberwachungFlags != t.old_UberwachungFlags) {
        schliessen();
        t.UberwachungAktiv = 0;
        const double jetzt = uhr_.Jetzt();
        if (t.UberwachungLastFolderCheck == 0 || t.UberwachungLastFolderCheck + t.UberwachungNextVersuch < jetzt) {
            auto w = std::make_unique<FolderWatch>();
            int fehler = 0;
            if (w->Oeffnen(ordner, t.UberwachungUnterordner != 0, t.UberwachungFlags, fehler)) {
                t.UberwachungHandle = w->Fd();
                watches_[w->Fd()] = std::move(w);
                LogScheduler(TL(3943, "Die Überwachung des Ordners '%1' wurde gestartet. (Task: %2)", ordner, z.Text));
                t.UberwachungLastFolderCheck = 0;
                t.old_LW = t.LW;
                t.old_UberwachungUnterordner = t.UberwachungUnterordner;
                t.old_UberwachungKVbeenden = t.UberwachungKVbeenden;
                t.old_UberwachungFlags = t.UberwachungFlags;
                t.UberwachungAktiv = 1;
                t.UberwachungCount = 0;
                t.UberwachungTimerStart = t.firststart == 0 ? now : now + 1;
            } else {
                t.UberwachungLastFolderCheck = jetzt;
                const std::string grund =
                    z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::WinErrorFromErrno(fehler));
                LogScheduler(TL(3028, "Die Überwachung des Ordners '%1' konnte nicht gestartet werden: %2 (Task: %3)",
                                ordner, grund, z.Text),
                             kRot, true, true);
                LogScheduler(TL(3944, "Nächster Versuch: %1",
                                VbFormat::FormatDateAnzeige(jetzt + t.UberwachungNextVersuch, Ctx().ZeitstempelFormat)));
            }
        }
    }

    if (t.UberwachungAktiv != 1) {
        schliessen();
        return "";
    }
    std::string rest;
    if (t.firststart == 0 && now < t.UberwachungTimerStart + I)
        rest = " (" + VbFormat::FormatDateAnzeige(t.UberwachungTimerStart + I - now, "hh:nn:ss") + ")";
    const auto it = watches_.find(t.UberwachungHandle);
    // One look that finds changes is one signal; a burst reported at once counts once.
    for (int n = 0; n < 5 && it != watches_.end(); ++n) {
        const FolderWatch::Ergebnis e = it->second->Abfragen();
        if (e == FolderWatch::Ergebnis::Nichts) break;
        if (e == FolderWatch::Ergebnis::Verloren) {
            t.UberwachungAktiv = 0;
            schliessen();
            LogScheduler(TL(5007, "Bei der Überwachung des Ordners '%1' ist ein Fehler aufgetreten: %2 (Task: %3)", ordner,
                            z_API_Helper_Functions::GetAPIErrorText(true, kNetzwerknameFehlt), z.Text),
                         kRot, true, true);
            return rest;
        }
        ++t.UberwachungCount;
    }
    if ((t.firststart == 1 || now > t.UberwachungTimerStart + I) && t.UberwachungCount >= t.UberwachungCountMax)
        t.CheckNow = true;
    return std::to_string(t.UberwachungCount) + "/" + std::to_string(t.UberwachungCountMax) + " " + wort + rest;
}

void frmScheduler::UberwachungBeenden() {
    const int anzahl = tvwTask.Count();
    for (int i = 0; i < anzahl; ++i) {
        SchedulerTask& t = tvwTask.Zeile(i).Task;
        if (t.UberwachungAktiv != 1) continue;
        if (t.UberwachungHandle != 0) {
            watches_.erase(t.UberwachungHandle);
            t.UberwachungHandle = 0;
            t.firststart = 1;
        }
        t.UberwachungAktiv = 0;
    }
    // Watches of rows that are gone.
    watches_.clear();
}

std::vector<int> frmScheduler::UberwachungDeskriptoren() {
    // A watch whose row was removed (its task file is gone) is closed here.
    std::set<int> benutzt;
    for (int i = 0; i < tvwTask.Count(); ++i) benutzt.insert(tvwTask.Zeile(i).Task.UberwachungHandle);
    std::vector<int> fds;
    for (auto it = watches_.begin(); it != watches_.end();) {
        if (!benutzt.count(it->first)) {
            it = watches_.erase(it);
            continue;
        }
        fds.push_back(it->first);
        ++it;
    }
    return fds;
}

bool frmScheduler::Check_Verbindung(const std::string& ziel) {
    fenster_.SetStatusBarText(TL(3622, "Überprüfe Verbindung '%1'...", ziel));
    bool da = false;
    if (!ziel.empty()) {
        // A dead network mount can hang a stat for minutes: the test runs aside and counts as
        // failed when it has not answered within 2 s.
        auto ergebnis = std::make_shared<std::promise<bool>>();
        std::future<bool> f = ergebnis->get_future();
        std::thread([ergebnis, pfad = ziel] {
            struct stat st {};
            ergebnis->set_value(::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        }).detach();
        da = f.wait_for(std::chrono::seconds(2)) == std::future_status::ready && f.get();
    }
    fenster_.SetStatusBarText("");
    return da;
}
