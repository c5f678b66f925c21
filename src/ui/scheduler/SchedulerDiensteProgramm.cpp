#include "ui/scheduler/SchedulerDiensteProgramm.h"

#include "startup/Programmstart.h"
#include "ui/scheduler/Schedulerfenster.h"
#include "ui/scheduler/TaskGrid.h"
#include "ui/scheduler/frmSchedulerOptionen.h"
#include "ui/scheduler/frmTask.h"

namespace {
constexpr int kBereichTask = 5;
}

bool SchedulerDiensteProgramm::TaskEigenschaftenAnzeigen() {
    if (!modMain::PasswortUeberpruefen(kBereichTask)) return false;
    const std::string name = TaskEditor::NameFragen(&fenster_);
    if (name.empty()) return false;
    return fenster_.MitAngehaltenemTick([&] { return TaskEditor::NeuerTask(&fenster_, name); });
}

bool SchedulerDiensteProgramm::TaskBearbeiten(const std::string& dateiname) {
    if (!modMain::PasswortUeberpruefen(kBereichTask)) return false;
    return fenster_.MitAngehaltenemTick([&] {
        return TaskEditor::TaskBearbeiten(&fenster_, dateiname, fenster_.taskgrid->TaskName(dateiname),
                                          [this](int richtung, std::string& datei, std::string& name) {
                                              return fenster_.taskgrid->TaskWechseln(richtung, datei, name);
                                          });
    });
}

void SchedulerDiensteProgramm::ShowTaskProtokoll(const std::string& protokollDatei) {
    TaskEditor::TaskProtokollZeigen(protokollDatei, &fenster_);
}

bool SchedulerDiensteProgramm::ShowOptionen() {
    return fenster_.MitAngehaltenemTick([&] { return frmSchedulerOptionen::Zeigen(&fenster_); });
}
