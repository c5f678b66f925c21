#pragma once
// The scheduler engine: the task list and its task files, the decision which task is due and
// when each starts next, the scheduler log and the task logs, task states, the task store
// commands and the task mails. It never touches a widget: it reaches its window through
// SchedulerFenster and reads the time from Uhr.
//
// The members are implemented in files named after what they do: Lauf.cpp (the tick), Protokoll.cpp
// (logs and task states), Weckzeit.cpp (when the next pass is needed). Parts with their own state
// reach the frame through Schedulerrahmen: the activation (Aktivierung), the start planning
// (Startplanung: NaechsterStart.cpp, the connection test in Ueberwachung.cpp), the task store
// (Taskablage: loading the task list in Tasks.cpp, copy, rename and delete in Taskablage.cpp), the
// folder watches (Ordnerwachen), the Windows-end road (Windowsendeablauf) and the task start with
// the task mails (Taskstart).
#include "platform/RunContext.h"
#include "scheduler/Aktivierung.h"
#include "scheduler/Ordnerwachen.h"
#include "scheduler/SchedulerFenster.h"
#include "scheduler/Schedulerrahmen.h"
#include "scheduler/SessionEnd.h"
#include "scheduler/Startplanung.h"
#include "scheduler/Taskablage.h"
#include "scheduler/Taskliste.h"
#include "scheduler/Taskstart.h"
#include "scheduler/Uhr.h"
#include "scheduler/Windowsendeablauf.h"
#include "startup/Mutexe.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class frmScheduler final : private Schedulerrahmen {
  public:
    frmScheduler(SchedulerFenster& fenster, Uhr& uhr);
    ~frmScheduler();

    // The task grid.
    Taskliste tvwTask;
    // True while the scheduler is active.
    bool Aktiv() const override { return m_TimerAktiv == 1; }
    // True while a task runs; the row of the running task, or of the one that ran last (-1 none).
    bool TaskLaeuft() const override { return taskstart_.Laeuft(); }
    int LaufendeZeile() const { return taskstart_.Zeile(); }
    // Steady milliseconds at the end of the last refresh (0 before the first).
    int64_t LetzteDienstAktualisierung() const { return m_LetzteDienstAktualisierung; }
    // The service is paused: the tick starts no task (a running one goes on).
    void SetPausiert(bool pausiert) { m_Pausiert = pausiert; }
    // The tick period in milliseconds.
    int32_t TimerIntervall() const { return m_TimerIntervall; }
    // A close while a task ran is postponed to the task's end (its close mode), or dropped.
    void SchliessenAufschieben(int16_t modus) { m_UnloadMode = modus; }
    void SchliessenVerwerfen() override { m_UnloadMode = -1; }

    // ---- Tick and task runs
    // One pass of the scheduler: held-back Windows end, pending deactivation, refresh, next
    // starts and, while active, the due tasks and the after-tasks action.
    void Timer1_Timer();
    // Starts the due tasks in grid order; true when at least one was started.
    bool Timer_Tasks_Starten_Standard();
    // Runs one task through the copy run (manual: started by the user outside its schedule).
    void TaskStarten(int zeile, bool manual) { taskstart_.TaskStarten(zeile, manual); }
    // The user's "start now" on the selected row; resumes a paused run instead.
    void TaskManuellStarten() { taskstart_.TaskManuellStarten(); }
    // "" when the task may start, otherwise why not (shown in the status bar).
    std::string DoesFolderExist(int zeile);
    void TimerIntervallSetzen();
    // Re-reads what the other scheduler role shares through files (at most every 5 s), and the
    // task list whenever the task folder changed.
    void RefreshServiceOptions();
    // A task file came, changed or went: the next pass reads the task list again.
    void TaskordnerGeaendert() { m_TaskordnerGeaendert = true; }

    // ---- Activation
    // Activates under the start lock (refused while the service or another scheduler is active).
    void Timer_Start() { aktivierung_.Timer_Start(); }
    // Deactivates at once; TimerStoppen deactivates after the running task.
    void Timer_Stop() { aktivierung_.Timer_Stop(); }
    void TimerStoppen() { aktivierung_.TimerStoppen(); }
    // Start-up of the interactive scheduler: options, task list, activation for "-a".
    void Init_TimerStart();
    void TimerOptionenLaden();
    // Writes or removes the autostart entry by [OptionenTimer] AutomatischStarten.
    static void TimerAutomatischStarten();
    // The autostart entry's path ($XDG_CONFIG_HOME/autostart/tolvane-scheduler.desktop).
    static std::string AutostartDatei();
    // True while the scheduler service runs.
    bool ServiceStarted() const;

    // ---- Folder watches
    Ordnerwachen& Wachen() override { return wachen_; }

    // ---- Session end
    // The layer that announces the end of the session and sleep and holds them back (none: the
    // events come only from the host).
    void SetSessionEnd(SessionEnd* sitzung) { windowsende_.SetSessionEnd(sitzung); }
    // A session event: 1 end of the desktop session, 2 shut-down or restart, 4 sleep, 0 the
    // system resumed or cancelled what it announced. `systemAktion`: the system's own action is
    // under way and waits for the delay lock, so the scheduler performs none of its own.
    void Sitzungsereignis(int ereignis, bool systemAktion) {
        windowsende_.Sitzungsereignis(ereignis, systemAktion);
    }
    // The road of a held-back event: runs its Windows-end tasks, then the end action.
    void Timer_Tasks_starten_Beenden() { windowsende_.Timer_Tasks_starten_Beenden(); }
    // The road of an event let through: runs its tasks as the session ends, then deactivates.
    void WindowsendeSchliessen() { windowsende_.WindowsendeSchliessen(); }
    // The Windows-end event held back (0 none, 1 log-off, 2 shut-down or restart, 4 sleep).
    int32_t WindowsendeEreignis() const { return windowsende_.Ereignis(); }

    // ---- Idle
    // When the next pass can decide or show something else: the instant (a date serial, 0 for
    // none) and whether the tick period applies meanwhile (a countdown is shown, a due task waits
    // for its folder, a connection target lies on a network file system).
    struct Weckzeit {
        double zeitpunkt = 0;
        bool takt = false;
    };
    Weckzeit NaechsteWeckzeit();
    // The folders whose appearing or vanishing can make a task due (connection targets and the
    // folders tasks wait for).
    std::vector<std::string> Wartepfade();
    // True when the last tick started a task.
    bool Gestartet() const { return m_Gestartet; }

    // ---- Task list: the task folder's files in the grid, new task files and the task menu's
    // delete, copy and rename
    Taskablage& Ablage() { return ablage_; }
    // Hands the window a copy of the rows (SchedulerFenster::TasklisteAnzeigen).
    void ZeilenMelden() override;

    // ---- Logs and states
    // Writes a line to the scheduler log (Service.log in the service), the log pane or the
    // service tool, and while a task runs to its task log, run log and the temporary log.
    // Returns the text as passed; `text` then holds the line as written.
    std::string LogScheduler(std::string& text, long& farbe, bool& fett, bool& fehler);
    std::string LogScheduler(const std::string& text, long farbe = 0, bool fett = false, bool fehler = false);
    void Cut_Scheduler_Log() override;
    void Cut_Service_Log() override;
    // Status 0 none, 1 running, 2 ended well, 3 ended with errors, 4 paused: the row's picture,
    // its status tooltip and, in the service, ServiceTaskStatus.ini.
    void SetTaskStatus(int32_t status, int zeile) override;
    // The running task is held by a pause (status 4) or goes on (status 1); nothing while no
    // task runs.
    void TaskAngehalten(bool angehalten);

    // ---- Next starts: the decision pass, the schedules and the execution window
    Startplanung& Starts() { return starts_; }

    // ---- Mails
    void ProtokollPerEmailVersenden(int32_t& Fehler, bool& ComeFromTaskStarten) {
        taskstart_.ProtokollPerEmailVersenden(Fehler, ComeFromTaskStarten);
    }
    void EmailVersendenWennTaskNichtGestartet(int zeile, const std::string& EmailBody) {
        taskstart_.EmailVersendenWennTaskNichtGestartet(zeile, EmailBody);
    }

  private:
    // The frame as its parts see it.
    Taskliste& Tasks() override { return tvwTask; }
    SchedulerFenster& Fenster() override { return fenster_; }
    Uhr& Zeit() override { return uhr_; }
    void AktivSetzen(bool aktiv) override { m_TimerAktiv = aktiv ? 1 : 0; }
    void Deaktivieren() override { Timer_Stop(); }
    void DeaktivierungVerwerfen() override { aktivierung_.StoppenVerwerfen(); }
    bool DienstGestartet() const override { return ServiceStarted(); }
    void WindowsendeZuruecksetzen() override { windowsende_.Zuruecksetzen(); }
    void WindowsendeLaufgrund(const std::string& grund) override { windowsende_.Laufgrund(grund); }
    bool SchliessenAufgeschoben() const override { return m_UnloadMode != -1; }
    void Log(const std::string& text, long farbe, bool fett, bool fehler) override {
        LogScheduler(text, farbe, fett, fehler);
    }
    bool Systemaktion(int aktion, bool erzwingen, int32_t textNummer, const std::string& text) override;
    void AusfuehrungszeitraumSetzen(int zeile) override { starts_.Timer_GetNextStart_Ausschlusszeit(zeile); }
    void NichtGestartetMelden(int zeile, const std::string& text) override {
        taskstart_.EmailVersendenWennTaskNichtGestartet(zeile, text);
    }
    std::string StartHindernis(int zeile) override { return DoesFolderExist(zeile); }
    void TaskAusfuehren(int zeile) override { TaskStarten(zeile, false); }
    const std::string& SchedulerLogDatei() const override;

    SchedulerFenster& fenster_;
    Uhr& uhr_;
    // 1 while the scheduler is active.
    int m_TimerAktiv = 0;
    // Steady milliseconds at the end of the last refresh (0 before the first).
    int64_t m_LetzteDienstAktualisierung = 0;
    bool m_TaskordnerGeaendert = false;
    bool m_Pausiert = false;
    int32_t m_TimerIntervall = 1950;
    // The close mode of a close postponed while a task ran (-1 none).
    int16_t m_UnloadMode = -1;
    // True when the last tick started a task.
    bool m_Gestartet = false;
    // The parts with their own state.
    Ordnerwachen wachen_{*this};
    Startplanung starts_{*this};
    Taskablage ablage_{*this};
    Aktivierung aktivierung_{*this};
    Windowsendeablauf windowsende_{*this};
    Taskstart taskstart_{*this};
};
