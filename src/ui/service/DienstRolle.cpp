// The service role's host.
#include "ui/service/DienstRolle.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "systemd/z_Service.h"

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
    s_.Ablage().Init_Taskliste(false);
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
        // The requests are read here, on the event loop's thread, whatever the scheduler's thread
        // is doing: a running copy serves no commands, yet must be stopped or paused at once.
        QObject::connect(ereignisse_, &QSocketNotifier::activated, this, [this] { dienst_.EreignisseAbholen(); });
        if (dienst_.EndeDatei() >= 0) {
            auto* ende = new QSocketNotifier(dienst_.EndeDatei(), QSocketNotifier::Read, this);
            QObject::connect(ende, &QSocketNotifier::activated, this, [this] { dienst_.EreignisseAbholen(); });
        }
    } catch (const std::exception& e) {
        modMainAll::LogService("DienstStarten: 0 - " + std::string(e.what()) + " - " + std::to_string(schritt), true);
    }
}

void DienstHost::NTservice_ObjectEvent(const std::string& name, std::vector<NTService::Parameter>& parameter) {
    const std::string& titel = Ctx().Apptitle;
    if (name == "Stop") {
        modMainAll::LogService(TL(1230, "Dienst wird beendet..."), true);
        Laufbefehl(3);
        schleife_.Befehl([this] { Form_QueryUnload(); });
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
    // While paused the scheduler starts no task, and a running one holds where its copy run's
    // pause holds it.
    if (name == "Pause" || name == "Continue") {
        const bool pause = name == "Pause";
        Laufbefehl(pause ? 1 : 0);
        schleife_.Befehl([this, pause] { s_.SetPausiert(pause); });
    }
}

void DienstHost::Laufbefehl(int befehl) {
    if (befehl == 0) {
        // Continue lifts a pause, never a stop.
        int pause = 1;
        laufbefehl_.compare_exchange_strong(pause, 0);
        pause = 1;
        Ctx().Vorgangsstatus.compare_exchange_strong(pause, 0);
        return;
    }
    if (laufbefehl_.load() != 3) laufbefehl_ = befehl;
    LaufbefehlAnwenden();
}

void DienstHost::LaufbefehlAnwenden() {
    const int befehl = laufbefehl_.load();
    if (befehl == 0) return;
    std::atomic<int>& status = Ctx().Vorgangsstatus;
    // A pause holds a running run; a stop also ends a paused or cancelled one. A run that lost its
    // folder (4) ends its profile first and takes the request with the next one.
    int s = status.load();
    while ((befehl == 1 ? s == 0 : s < 3) && !status.compare_exchange_weak(s, befehl)) {
    }
}

void DienstHost::Form_QueryUnload() {
    if (beendet_) return;
    if (s_.TaskLaeuft()) {
        // The run stops; the scheduler's deactivation after the task closes the host again.
        Ctx().Vorgangsstatus = 3;
        s_.SchliessenAufschieben(0);
        if (s_.Aktiv()) s_.TimerStoppen();
        return;
    }
    Form_Unload();
}

void DienstHost::Form_Unload() {
    beendet_ = true;
    s_.SchliessenVerwerfen();
    if (s_.Aktiv()) s_.Timer_Stop();
    s_.Wachen().Beenden();
    modMainAll::LogService(TL(1258, "Tolvane Scheduler Dienst %1 wurde beendet.", Ctx().ProgramVersion), false);
    schleife_.Beenden();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

std::string DienstHost::LogScheduler(const std::string& text, long colour, bool bold, bool isError) {
    // Each start of a task or profile resets the run state and then logs: a pause or stop of the
    // service is put back at once.
    LaufbefehlAnwenden();
    std::string t = text;
    return s_.LogScheduler(t, colour, bold, isError);
}

void DienstHost::SendDienstStatus(const std::string& zeile) {
    if (link_) link_->SendDienstStatus(zeile);
}

void DienstHost::DoEvents() {
    LaufbefehlAnwenden();
    schleife_.DoEvents();
}

void DienstHost::Warten(int ms) {
    LaufbefehlAnwenden();
    schleife_.Ruhen(ms);
}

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
