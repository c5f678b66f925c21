#pragma once
// The service role ("-NTD"): the scheduler engine without a window on a QCoreApplication, the
// service component's control events, and the service's load and unload steps.
#include "platform/Vorgangsfenster.h"
#include "scheduler/SchedulerFenster.h"
#include "scheduler/Schleife.h"
#include "scheduler/SessionEnd.h"
#include "scheduler/frmScheduler.h"
#include "service/NTService.h"
#include "ui/service/DienstLinkServer.h"
#include "startup/Programmstart.h"

#include <QObject>

#include <atomic>
#include <memory>

class QSocketNotifier;

// The host of the service role: AktuellesVorgangsfenster and the scheduler's window while the
// service runs. It is never shown. The scheduler works on its own thread (the idle loop); the
// control events arrive on the Qt event loop: a stop or pause reaches a running task at once
// through the run state, everything else reaches the scheduler through the loop's queue.
class DienstHost : public QObject, public Vorgangsfenster, public SchedulerFenster {
  public:
    explicit DienstHost(Uhr& uhr);
    ~DienstHost() override;

    // Becomes the run host, clears ServiceTaskStatus.ini, connects the service component, loads
    // the task list, activates the scheduler and starts its loop.
    void Form_Load();
    void DienstStarten();
    // The control events of the service component; from any thread.
    void NTservice_ObjectEvent(const std::string& name, std::vector<NTService::Parameter>& parameter);
    // A stop request: while a task runs the run is told to stop and the unload waits for it.
    void Form_QueryUnload();
    // True once the service has ended (the event loop is left).
    bool Beendet() const { return beendet_; }
    frmScheduler& Scheduler() { return s_; }
    // The system's announcements of shut-down and sleep; Form_Load takes logind's unless one was
    // set before.
    void SessionEndSetzen(std::unique_ptr<SessionEnd> sitzung) { sitzung_ = std::move(sitzung); }

    // Run host and scheduler window.
    std::string LogScheduler(const std::string& text, long colour, bool bold, bool isError) override;
    void DoEvents() override;
    // The running task's state in the grid and in ServiceTaskStatus.ini.
    void SetAngehalten(bool angehalten) override { s_.TaskAngehalten(angehalten); }
    // The wait before a task's profiles: served by the loop's queue, woken by a command.
    void Warten(int ms) override;
    // Hands the line to a connected service tool.
    void SendDienstStatus(const std::string& zeile) override;
    // The link's port (0 when it does not listen).
    uint16_t LinkPort() const { return link_ ? link_->Port() : 0; }
    void Schliessen() override;

  private:
    void Form_Unload();
    // The run state a control event asks for: 3 stop, 1 pause, 0 continue (lifts a pause).
    void Laufbefehl(int befehl);
    // Puts the requested pause or stop into Vorgangsstatus where the run has reset it.
    void LaufbefehlAnwenden();

    // Declared before the loop: the loop's thread, which sends through it, ends first.
    std::unique_ptr<DienstLinkServer> link_;
    frmScheduler s_;
    std::unique_ptr<SessionEnd> sitzung_;
    SchedulerSchleife schleife_;
    NTService dienst_;
    QSocketNotifier* ereignisse_ = nullptr;
    std::atomic<bool> beendet_{false};
    // The pause (1) or stop (3) the control events asked for; 0 none.
    std::atomic<int> laufbefehl_{0};
};

namespace DienstRolle {
// Runs the service role to its end.
modMain::RollenErgebnis Ausfuehren();
// "-ServiceUninstall": removes the service unit; 0 on success.
int Deinstallieren();
} // namespace DienstRolle
