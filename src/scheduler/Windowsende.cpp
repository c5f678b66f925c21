// Tasks that run when the session ends or the computer goes to sleep. The system announces the
// event (logind for shut-down and sleep, the desktop session for its end); while an active
// Windows-end task exists the scheduler holds a delay lock, so the system waits while the tasks
// run. logind cannot be refused: an event the options refuse is held back by the lock while its
// tasks run, and the system then goes on with its own action; the scheduler performs the end
// action itself only when no action of the system is under way.
#include "scheduler/frmScheduler.h"

#include "platform/RunContext.h"
#include "platform/z_Translate.h"
#include "runsupport/ExterneAktionen.h"

namespace {

// The end action after a held-back event (-1 none).
int Endaktion(int ereignis, const ProgramOptions& o) {
    if (ereignis == 1) return 3;
    if (ereignis == 2) return o.WindowsendeAktionEndOrRestart == 1 ? 0 : o.WindowsendeAktionEndOrRestart == 2 ? 2 : -1;
    if (ereignis == 4) return o.WindowsendeAktionSleep == 0 ? 4 : 5;
    return -1;
}

} // namespace

void frmScheduler::EndeHookSetzen(int zeile) {
    m_EndeHookAktiv = 1;
    if (sitzung_) sitzung_->Halten(TL(4080, "Task '%1' gestartet...", tvwTask.Zeile(zeile).Text));
}

void frmScheduler::Sitzungsereignis(int ereignis, bool systemAktion) {
    const ProgramOptions& o = Ctx().Options;
    if (ereignis == 0) {
        // Back from sleep, or the system dropped its action: the next one is held back again.
        systemAktion_ = false;
        eigeneAktion_ = false;
        if (m_EndeHookAktiv == 1 && m_TimerAktiv == 1 && sitzung_) {
            for (int i = 0; i < tvwTask.Count(); ++i)
                if (tvwTask.Zeile(i).Check == 1 && tvwTask.Zeile(i).Task.mode == Windowsende) {
                    EndeHookSetzen(i);
                    break;
                }
        }
        return;
    }
    if (m_TimerAktiv != 1 || m_EndeHookAktiv != 1 || eigeneAktion_) {
        if (systemAktion && sitzung_) sitzung_->Freigeben();
        return;
    }
    systemAktion_ = systemAktion;
    if (ereignis == 1) {
        m_WindowsendeEreignis = 1;
        if (o.WindowsendeAktionLogOff == 0)
            m_WindowsendeOffen = true;
        else
            LogScheduler(TL(3805, "INFO: Aktion 'Anwender abmelden' wurde erkannt und wird abgebrochen..."), 0, true);
    } else if (ereignis == 2) {
        m_WindowsendeEreignis = 2;
        if (o.WindowsendeAktionEndOrRestart == 0)
            m_WindowsendeOffen = true;
        else
            LogScheduler(TL(3806, "INFO: Aktion 'Neustart / Herunterfahren' wurde erkannt und wird abgebrochen..."), 0, true);
    } else if (ereignis == 4) {
        if (m_WindowsendeEreignis == 0) {
            m_WindowsendeEreignis = 4;
            LogScheduler(TL(3807, "INFO: Aktion 'Standby / Ruhezustand' wurde erkannt und wird abgebrochen..."), 0, true);
        } else if (sitzung_) {
            // Our own sleep at the end of the held-back road passes.
            sitzung_->Freigeben();
        }
    }
}

bool frmScheduler::WindowsendeTaskStarten(int zeile, bool ausserhalbMelden) {
    TaskZeile& z = tvwTask.Zeile(zeile);
    // The task's own execution window is put in force for the test and the run.
    z.Task.CheckNow = true;
    Timer_GetNextStart_Ausschlusszeit(zeile);
    z.Task.CheckNow = false;
    if (modVorgang::InAusschlusszeit()) {
        if (ausserhalbMelden)
            LogScheduler(TL(2314, "Der Task '%1' wird nicht gestartet, da er sich außerhalb des festgelegten "
                                  "Ausführungszeitraums befindet.",
                            z.Text));
        return false;
    }
    Ctx().Vorgangsstatus = 0;
    const std::string grund = DoesFolderExist(zeile);
    if (!grund.empty()) {
        LogScheduler(grund);
        return false;
    }
    TaskStarten(zeile, false);
    return true;
}

void frmScheduler::Timer_Tasks_starten_Beenden() {
    RunContext& c = Ctx();
    const int ereignis = m_WindowsendeEreignis;
    const int aktion = Endaktion(ereignis, c.Options);
    SchedulerFenster::NachTasks nach = fenster_.NachTasksAktion();
    nach.aktiv = aktion >= 0;
    if (aktion >= 0) nach.aktion = aktion;
    fenster_.SetNachTasksAktion(nach, aktion >= 0);

    if (!fenster_.StrgGedrueckt()) {
        fenster_.SetRedraw(false);
        for (int i = 0; i < tvwTask.Count(); ++i) {
            TaskZeile& z = tvwTask.Zeile(i);
            if (z.Check == 1 && z.Task.mode == Windowsende && (ereignis & z.Task.WindowsendeTyp) != 0)
                WindowsendeTaskStarten(i, false);
        }
        fenster_.SetRedraw(true);
    }

    nach = fenster_.NachTasksAktion();
    if (nach.aktiv) {
        if (nach.aktion == 6) {
            fenster_.Schliessen();
        } else if (nach.aktion >= 0 && !systemAktion_) {
            // The system announces our own action too: it is neither held back nor a new event.
            if (sitzung_) sitzung_->Freigeben();
            eigeneAktion_ = true;
            if (!Systemaktion(nach.aktion, nach.erzwingen, 2437, "Beim Beenden der Windowssitzung ist ein Fehler aufgetreten: %1") &&
                ereignis < 4)
                Timer_Stop();
        }
    }
    fenster_.SetNachTasksAktion({false, nach.aktion, nach.erzwingen}, false);
    // The system's own action goes on now.
    if (systemAktion_ && sitzung_) sitzung_->Freigeben();
    systemAktion_ = false;
}

void frmScheduler::WindowsendeSchliessen() {
    if (m_TimerAktiv == 1 && !fenster_.StrgGedrueckt()) {
        for (int i = 0; i < tvwTask.Count(); ++i) {
            TaskZeile& z = tvwTask.Zeile(i);
            if (z.Check != 1 || z.Task.mode != Windowsende || (z.Task.WindowsendeTyp & m_WindowsendeEreignis) == 0)
                continue;
            if (!WindowsendeTaskStarten(i, true)) continue;
            const SchedulerTask& t = tvwTask.Zeile(i).Task;
            if (t.WinBeenden == 1) {
                if (t.WinBeendenTyp == 6) {
                    Timer_Stop();
                    fenster_.Schliessen();
                } else if (!systemAktion_ &&
                           Systemaktion(t.WinBeendenTyp, t.WinBeendenTypForce != 0, 2438,
                                        "Beim Beenden der Windowssitzung ist ein Fehler aufgetreten: %1") &&
                           t.WinBeendenTyp < 4) {
                    Timer_Stop();
                }
                break;
            }
        }
    }
    m_UnloadMode = -1;
    systemAktion_ = false;
    // Deactivating releases the delay lock: the system's action goes on.
    if (m_TimerAktiv == 1) Timer_Stop();
    if (sitzung_) sitzung_->Freigeben();
}
