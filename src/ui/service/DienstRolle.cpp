// The service role's host.
#include "ui/service/DienstRolle.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "service/z_Service.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>

DienstHost::DienstHost(Uhr& uhr) : s_(*this, uhr), schleife_(s_, uhr) {}

DienstHost::~DienstHost() {
    // The scheduler thread uses the session-end layer: it ends first.
    schleife_.Beenden();
    schleife_.Warten();
    s_.SetSessionEnd(nullptr);
    sitzung_.reset();
    if (Ctx().AktuellesVorgangsfenster == this) Ctx().AktuellesVorgangsfenster = nullptr;
}

void DienstHost::Form_Load() {
    RunContext& c = Ctx();
    c.AktuellesVorgangsfenster = this;
    std::remove(c.ServiceTaskStatusDatei.c_str());
    DienstStarten();
    link_ = std::make_unique<DienstLinkServer>();
    link_->Init_Winsock();
    c.Vorgangsstatus = 0;
    s_.TimerIntervallSetzen();
    s_.Init_Taskliste(false);
    if (!sitzung_) sitzung_ = LogindSessionEnd();
    schleife_.SessionEndVerbinden(*sitzung_);
    s_.Timer_Start();
    schleife_.Starten();
}

void DienstHost::DienstStarten() {
    int schritt = 1;
    try {
        dienst_.ServiceName = z_Service::kServiceName;
        dienst_.DisplayName = z_Service::kDisplayName;
        schritt = 2;
        if (!dienst_.StartService([this](const std::string& name, std::vector<NTService::Parameter>& p) {
                NTservice_ObjectEvent(name, p);
            }))
            throw std::runtime_error("StartService");
        schritt = 3;
        ereignisse_ = new QSocketNotifier(dienst_.EreignisDatei(), QSocketNotifier::Read, this);
        // Each request is handled on the scheduler's thread, between its passes or while a task
        // runs (the run's DoEvents serves the queue).
        // The notifier rests until the scheduler thread has read the pipe, so that the Qt loop
        // does not spin on unread bytes meanwhile.
        QObject::connect(ereignisse_, &QSocketNotifier::activated, this, [this] {
            ereignisse_->setEnabled(false);
            schleife_.Befehl([this] {
                dienst_.EreignisseAbholen();
                QMetaObject::invokeMethod(this, [this] { ereignisse_->setEnabled(true); }, Qt::QueuedConnection);
            });
        });
    } catch (const std::exception& e) {
        modMainAll::LogService("DienstStarten: 0 - " + std::string(e.what()) + " - " + std::to_string(schritt), true);
    }
}

void DienstHost::NTservice_ObjectEvent(const std::string& name, std::vector<NTService::Parameter>& parameter) {
    const std::string& titel = Ctx().Apptitle;
    if (name == "Stop") {
        modMainAll::LogService(TL(1230, "Dienst wird beendet..."), true);
        Form_QueryUnload();
        return;
    }
    std::string text;
    if (name == "Start")
        text = TL(1231, "%1 gestartet.", titel);
    else if (name == "Continue")
        text = TL(1232, "%1 fortgesetzt.", titel);
    else if (name == "Pause")
        text = TL(1233, "%1 angehalten.", titel);
    for (NTService::Parameter& p : parameter) {
        if (text.empty()) {
            modMainAll::LogService("Unknow ObjectEvent: " + name, true);
            continue;
        }
        modMainAll::LogService(text, true);
        p.Value = true;
    }
    // While paused the scheduler starts no task; a running one goes on.
    if (name == "Pause") s_.m_Pausiert = true;
    if (name == "Continue") s_.m_Pausiert = false;
}

void DienstHost::Form_QueryUnload() {
    if (beendet_) return;
    if (s_.m_TaskLaeuft) {
        // The run stops; the scheduler's deactivation after the task closes the host again.
        Ctx().Vorgangsstatus = 3;
        s_.m_UnloadMode = 0;
        if (s_.m_TimerAktiv == 1) s_.TimerStoppen();
        return;
    }
    Form_Unload();
}

void DienstHost::Form_Unload() {
    beendet_ = true;
    s_.m_UnloadMode = -1;
    if (s_.m_TimerAktiv == 1) s_.Timer_Stop();
    s_.UberwachungBeenden();
    modMainAll::LogService(TL(1258, "Tolvane Scheduler Dienst %1 wurde beendet.", Ctx().ProgramVersion), false);
    schleife_.Beenden();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

std::string DienstHost::LogScheduler(const std::string& text, long colour, bool bold, bool isError) {
    std::string t = text;
    return s_.LogScheduler(t, colour, bold, isError);
}

void DienstHost::SendDienstStatus(const std::string& zeile) {
    if (link_) link_->SendDienstStatus(zeile);
}

void DienstHost::DoEvents() { schleife_.DoEvents(); }

void DienstHost::Schliessen() {
    // Called on the scheduler's thread (after-task action, the deactivation after a task).
    Form_QueryUnload();
}

namespace DienstRolle {

modMain::RollenErgebnis Ausfuehren() {
    int argc = 1;
    char name[] = "tolvane";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SystemUhr uhr;
    DienstHost host(uhr);
    host.Form_Load();
    app.exec();
    return {};
}

int Deinstallieren() {
    NTService dienst;
    dienst.ServiceName = z_Service::kServiceName;
    if (dienst.Uninstall()) return 0;
    std::cerr << z_Service::kServiceName << ": " << dienst.Fehler << "\n";
    return 1;
}

} // namespace DienstRolle
