#pragma once
// The scheduler engine as its parts see it. The engine is one frame (frmScheduler) that owns parts
// with their own state (the activation, the start planning, the folder watches, the Windows-end
// road, the task start); a part reaches the frame and the other parts only through this small
// interface, never through members of the frame.
#include <cstdint>
#include <string>

class Ordnerwachen;
class SchedulerFenster;
class Taskliste;
class Uhr;

class Schedulerrahmen {
  public:
    // The task grid and the window.
    virtual Taskliste& Tasks() = 0;
    virtual SchedulerFenster& Fenster() = 0;
    // The clock every decision reads.
    virtual Uhr& Zeit() = 0;
    // Whether the scheduler is active, setting it, and deactivating it at once (Timer_Stop).
    virtual bool Aktiv() const = 0;
    virtual void AktivSetzen(bool aktiv) = 0;
    virtual void Deaktivieren() = 0;
    // A deactivation requested while a task might run is dropped (a start by the user).
    virtual void DeaktivierungVerwerfen() = 0;
    // Whether a task runs, and whether the scheduler service is started.
    virtual bool TaskLaeuft() const = 0;
    virtual bool DienstGestartet() const = 0;
    // The folder watches of the mode-8 tasks.
    virtual Ordnerwachen& Wachen() = 0;
    // Drops the Windows-end event, its waiting road and the delay lock.
    virtual void WindowsendeZuruecksetzen() = 0;
    // The reason of the delay lock while a task's profile runs ("" the task's again).
    virtual void WindowsendeLaufgrund(const std::string& grund) = 0;
    // Whether a close was postponed while a task ran; dropping it.
    virtual bool SchliessenAufgeschoben() const = 0;
    virtual void SchliessenVerwerfen() = 0;
    // A line of the scheduler log (an error line: `fehler`), and the log's trims.
    virtual void Log(const std::string& text, long farbe = 0, bool fett = false, bool fehler = false) = 0;
    virtual void Cut_Scheduler_Log() = 0;
    virtual void Cut_Service_Log() = 0;
    // The temporary log of the process (fixed at its first use).
    virtual const std::string& SchedulerLogDatei() const = 0;
    // A row's task status (0 none, 1 running, 2 ended well, 3 ended with errors, 4 paused), and
    // handing the window a copy of the rows.
    virtual void SetTaskStatus(int32_t status, int zeile) = 0;
    virtual void ZeilenMelden() = 0;
    // Performs a system action; on failure logs `text` with the system's reason.
    virtual bool Systemaktion(int aktion, bool erzwingen, int32_t textNummer, const std::string& text) = 0;
    // Puts the execution window of a row in force (its own, or the scheduler-wide one).
    virtual void AusfuehrungszeitraumSetzen(int zeile) = 0;
    // "" when the task of a row may start, otherwise why not.
    virtual std::string StartHindernis(int zeile) = 0;
    // Runs the task of a row by its schedule.
    virtual void TaskAusfuehren(int zeile) = 0;
    // Mails that the task of a row could not start (`text` says why).
    virtual void NichtGestartetMelden(int zeile, const std::string& text) = 0;

  protected:
    ~Schedulerrahmen() = default;
};
