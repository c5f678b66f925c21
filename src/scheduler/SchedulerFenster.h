#pragma once
// What the scheduler engine needs of its window: status bar, log pane, the task grid's drawing
// and column widths, message and input boxes, bringing the window to the front. The scheduler
// window implements it; tests and the service use a host without a display, which gives every
// question its fallback answer.
#include "scheduler/Taskliste.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class SchedulerFenster {
  public:
    virtual ~SchedulerFenster() = default;

    // The first pane of the status bar.
    virtual void SetStatusBarText(const std::string& text) { (void)text; }
    // A row of the log pane tlLog: time stamp, text, colour (0x00BBGGRR) and bold.
    virtual void LogZeile(const std::string& zeit, const std::string& text, long farbe, bool fett) {
        (void)zeit, (void)text, (void)farbe, (void)fett;
    }
    // The number of rows in the log pane and removing one (0 is the first).
    virtual int LogZeilenAnzahl() const { return 0; }
    virtual void LogZeileEntfernen(int index) { (void)index; }
    // The task grid's rows changed (after a pass, a command or a task's start and end): a copy of
    // every row and the selected row, handed over on the scheduler's thread. The window shows
    // the copy and never reads the engine's rows.
    virtual void TasklisteAnzeigen(const std::vector<TaskZeile>& zeilen, int auswahl) { (void)zeilen, (void)auswahl; }
    // The task count "Tasks: %1/%2 " (the status bar's second pane).
    virtual void ShowTaskCount(const std::string& text) { SetStatusBarText(text); }
    // The task grid: drawing off and on while many cells change, fitting a column (0 … 9).
    virtual void SetRedraw(bool an) { (void)an; }
    virtual void AutosizeColumn(int spalte) { (void)spalte; }
    // The service hands each log line to a connected service tool.
    virtual void SendDienstStatus(const std::string& zeile) { (void)zeile; }
    // Restores, flashes and raises the window (an error line with FehlerFensterAnzeigen).
    virtual void FensterNachVorne() {}
    // The window state: 0 normal, 1 minimised, 2 maximised (0 and 2 also show the window).
    virtual void SetFensterzustand(int zustand) { (void)zustand; }
    // The commands of the command bar a task run switches (their ids in the bar).
    enum class Laufbefehl : int { Fortschritt = 3, Start = 7, Pause = 8, Stop = 9 };
    // Enables or disables a command of the command bar.
    virtual void SetBefehlAktiv(Laufbefehl befehl, bool an) { (void)befehl, (void)an; }
    // A task started (true) or ended (false).
    virtual void SetTaskLaeuft(bool an) { (void)an; }
    // Shows the progress pane (true) or the task grid (false) in the first pane.
    virtual void FortschrittAnzeigen(bool an) { (void)an; }
    // The after-tasks controls of the progress pane: checked, the chosen action (0 … 7) and
    // whether it is forced.
    struct NachTasks {
        bool aktiv = false;
        int aktion = 0;
        bool erzwingen = false;
    };
    virtual NachTasks NachTasksAktion() const { return {}; }
    // Sets the after-tasks controls (`bereit` false: unticked and disabled).
    virtual void SetNachTasksAktion(const NachTasks& nach, bool bereit) { (void)nach, (void)bereit; }
    // True while the user holds the Ctrl key (Windows-end tasks are then skipped).
    virtual bool StrgGedrueckt() const { return false; }
    // True while the scheduler service runs (the interactive window then mirrors its states).
    virtual bool ServiceStarted() const { return false; }
    // The scheduler was switched on or off: the task commands (disabled while on), command-bar
    // buttons 1 (activate) and 2 (deactivate), the tray icon and the tray menu entry's caption;
    // switching off also resets the progress pane.
    virtual void SetSchedulerAktiv(bool aktiv, const std::string& menuText) { (void)aktiv, (void)menuText; }
    // Disables (false) or enables the task commands while a task the user started runs.
    virtual void SetTaskbefehleAktiv(bool an) { (void)an; }
    // Asks the window to close (after the current event, as a posted close request).
    virtual void Schliessen() {}
    // Lets the pending commands to the scheduler run, then waits up to `ms` milliseconds and
    // returns as soon as a command came (which it also lets run). A host without commands only
    // waits.
    virtual void Warten(int ms) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    enum class Symbol { Keins, Frage, Ausruf, Fehler, Info };
    // A message box; returns the index of the button chosen, or `fallback` when nobody can answer.
    virtual int MsgBox(const std::string& titel, const std::string& text, Symbol symbol,
                       const std::vector<std::string>& knoepfe, int fallback) {
        (void)titel, (void)text, (void)symbol, (void)knoepfe;
        return fallback;
    }
    // An input box; nullopt for cancel or when nobody can answer.
    virtual std::optional<std::string> InputBox(const std::string& aufforderung, const std::string& titel,
                                                const std::string& vorgabe) {
        (void)aufforderung, (void)titel, (void)vorgabe;
        return std::nullopt;
    }
};
