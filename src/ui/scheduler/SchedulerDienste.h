#pragma once
// What the scheduler window's commands 4, 5, 6 and 10 open: the task editor for a new or the
// selected task, the selected task's log and the scheduler options. The task editor and the
// options dialog implement it; the window calls it on its own thread, with the tick stopped
// around the modal dialogs, and rebuilds the task list afterwards.
#include <string>

class SchedulerDienste {
  public:
    virtual ~SchedulerDienste() = default;
    // "Neu": asks the program password and the new task's name, then shows the editor. True when
    // a task file was written.
    virtual bool TaskEigenschaftenAnzeigen() = 0;
    // "Bearbeiten": the editor for the task file `dateiname` ("<n>.task"). True when it was saved.
    virtual bool TaskBearbeiten(const std::string& dateiname) = 0;
    // "Protokoll": the task's own log `protokollDatei` ("<n>.txt" in the task folder).
    virtual void ShowTaskProtokoll(const std::string& protokollDatei) = 0;
    // "Optionen": the scheduler options dialog; true when the options were stored.
    virtual bool ShowOptionen() = 0;
};
