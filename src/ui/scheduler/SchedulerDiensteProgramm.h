#pragma once
// The program's own answers to the scheduler window's commands 4, 5, 6 and 10: the task editor
// for a new or the selected task (program password of the area "Scheduler - Task"), the task's
// log, and the scheduler options (area "Scheduler - Optionen").
#include "ui/scheduler/SchedulerDienste.h"

class Schedulerfenster;

class SchedulerDiensteProgramm : public SchedulerDienste {
  public:
    explicit SchedulerDiensteProgramm(Schedulerfenster& fenster) : fenster_(fenster) {}
    bool TaskEigenschaftenAnzeigen() override;
    bool TaskBearbeiten(const std::string& dateiname) override;
    void ShowTaskProtokoll(const std::string& protokollDatei) override;
    bool ShowOptionen() override;

  private:
    Schedulerfenster& fenster_;
};
