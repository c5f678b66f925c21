#pragma once
// The task-start part of the scheduler: the run of one task through the copy run (its logs, its
// row's state, the waits and commands around it), the user's "start now", which task runs, and
// the task mails (the log after a task or after each profile, the notice of a missed start).
#include <cstdint>
#include <string>

class Schedulerrahmen;

class Taskstart {
  public:
    explicit Taskstart(Schedulerrahmen& rahmen) : rahmen_(rahmen) {}

    // Runs the task of a row through the copy run (manual: started by the user outside its
    // schedule).
    void TaskStarten(int zeile, bool manual);
    // The user's "start now" on the selected row; resumes a paused run instead.
    void TaskManuellStarten();
    // True while a task runs; the row of the running task, or of the one that ran last (-1 none).
    bool Laeuft() const { return laeuft_; }
    int Zeile() const { return zeile_; }

    // The log of the running task by its mail rule: at the task's end (ComeFromTaskStarten) or
    // at the end of each profile when the task mails per profile.
    void ProtokollPerEmailVersenden(int32_t& Fehler, bool& ComeFromTaskStarten);
    // The notice of a start the task of a row missed.
    void EmailVersendenWennTaskNichtGestartet(int zeile, const std::string& EmailBody);

  private:
    Schedulerrahmen& rahmen_;
    bool laeuft_ = false;
    int zeile_ = -1;
};
