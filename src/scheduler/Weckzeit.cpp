// When the scheduler has to look again: the next instant at which a pass can decide or show
// something else, so that the idle loop sleeps until then instead of ticking.
#include "scheduler/frmScheduler.h"

#include "filesystem/MountTable.h"
#include "platform/RunContext.h"
#include "platform/z_System.h"

#include <cmath>

namespace {

constexpr double kSekunde = 1.0 / 86400;

// The time of day of a stored time (days dropped).
double Tageszeit(double x) { return x - std::floor(x); }

} // namespace

frmScheduler::Weckzeit frmScheduler::NaechsteWeckzeit() {
    const double jetzt = uhr_.Jetzt();
    const double D = std::floor(jetzt);
    Weckzeit w;
    w.zeitpunkt = D + 1; // midnight: "Heute" and the day's schedules change
    // Each instant is looked at, and once more a second later: the pass compares values cut to
    // fractions of a second, so a condition can turn at the second after the instant.
    const auto kandidat = [&](double x) {
        for (double y : {x, x + kSekunde})
            if (y > jetzt && y < w.zeitpunkt) w.zeitpunkt = y;
    };
    const auto tagesgrenze = [&](double zeit) {
        kandidat(D + Tageszeit(zeit));
        kandidat(D + 1 + Tageszeit(zeit));
    };
    if (m_Gestartet) kandidat(jetzt + kSekunde);
    if (windowsende_.Ereignis() != 0) w.takt = true;
    const ProgramOptions& o = Ctx().Options;
    if (starts_.Ausschlusszeit().Aktiv == 1 || o.Ausschlusszeit.Aktiv == 1) {
        tagesgrenze(starts_.Ausschlusszeit().Zeit1);
        tagesgrenze(starts_.Ausschlusszeit().Zeit2);
    }
    for (int i = 0; i < tvwTask.Count(); ++i) {
        const TaskZeile& z = tvwTask.Zeile(i);
        if (z.Check != 1) continue;
        const SchedulerTask& t = z.Task;
        // A due task that did not start waits for its folder: TL 1918 is shown at every tick.
        if (t.CheckNow && m_TimerAktiv == 1) w.takt = true;
        if (t.Ausschlusszeit.Aktiv == 1) {
            tagesgrenze(t.Ausschlusszeit.Zeit1);
            tagesgrenze(t.Ausschlusszeit.Zeit2);
        }
        if (t.TaskSofortStartenTage > 0) kandidat(t.LastCheck + t.TaskSofortStartenTage);
        switch (t.mode) {
        case Einmalig:
        case Taeglich:
        case Woechentlich:
        case Monatlich:
        case TaskStartArt::Intervall:
            // The next start, the end of its start window, and today's and tomorrow's window.
            if (t.NextStartValue > 3) {
                kandidat(t.NextStartValue);
                kandidat(t.NextStartValue + t.Toleranz);
            }
            tagesgrenze(t.startzeit);
            tagesgrenze(t.startzeit + t.Toleranz);
            if (t.mode == Einmalig) {
                kandidat(std::floor(t.datum) + Tageszeit(t.startzeit));
                kandidat(std::floor(t.datum) + Tageszeit(t.startzeit) + t.Toleranz);
            }
            if (t.mode == TaskStartArt::Intervall && t.Endzeit != 0) tagesgrenze(t.Endzeit);
            break;
        case Verbindung: {
            // A target on a network file system may come and go without an event here.
            const auto volume = z_MountTable::VolumeOf(z_System::ReplaceSystemvariablen(t.LW, false));
            if (volume && volume->Type == z_MountTable::DRIVE_REMOTE) w.takt = true;
            break;
        }
        case Ueberwachung:
            if (m_TimerAktiv != 1) break;
            if (t.Uberwachung.Aktiv == 1 && t.firststart == 0) {
                const double ende = t.Uberwachung.TimerStart + t.Intervall;
                // The remaining time is shown as a countdown.
                if (jetzt < ende) w.takt = true;
                kandidat(ende);
            }
            if (t.Uberwachung.Aktiv == 0 && t.Uberwachung.LastFolderCheck != 0)
                kandidat(t.Uberwachung.LastFolderCheck + t.Uberwachung.NextVersuch);
            break;
        default:
            break;
        }
    }
    return w;
}

std::vector<std::string> frmScheduler::Wartepfade() {
    std::vector<std::string> pfade;
    for (int i = 0; i < tvwTask.Count(); ++i) {
        const TaskZeile& z = tvwTask.Zeile(i);
        if (z.Check != 1) continue;
        if (z.Task.mode == Verbindung) pfade.push_back(z_System::ReplaceSystemvariablen(z.Task.LW, false));
        if (z.Task.OrdnerErreichbar.Aktiv == 1)
            pfade.push_back(z_System::ReplaceSystemvariablen(z.Task.OrdnerErreichbar.Ordner, false));
    }
    return pfade;
}
