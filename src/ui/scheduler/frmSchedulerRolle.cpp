#include "ui/scheduler/frmSchedulerRolle.h"

#include "ui/common/Offscreen.h"
#include "ui/common/Signale.h"
#include "ui/scheduler/Schedulerfenster.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <mutex>

namespace {

std::mutex g_mutex;
QPointer<Schedulerfenster> g_fenster;

} // namespace

namespace frmSchedulerRolle {

modMain::RollenErgebnis Ausfuehren() {
    std::unique_ptr<QApplication> eigene = Offscreen::Anwendung();
    QApplication::setQuitOnLastWindowClosed(false);
    modMain::RollenErgebnis ergebnis;
    {
        SystemUhr uhr;
        Schedulerfenster fenster(uhr);
        fenster.SetFragen(Offscreen::HatDisplay());
        {
            std::lock_guard lock(g_mutex);
            g_fenster = &fenster;
        }
        QObject::connect(&fenster, &Schedulerfenster::Beendet, qApp, [] { QCoreApplication::exit(0); },
                         Qt::QueuedConnection);
        auto signale = std::make_unique<Signale::Abfangen>(fenster, [&fenster] { fenster.Schliessen(3); });
        fenster.Form_Load();
        if (!fenster.isMinimized()) {
            fenster.show();
            fenster.activateWindow();
        } else {
            fenster.showMinimized();
        }
        if (!fenster.Entladen()) QApplication::exec();
        signale.reset();
        {
            std::lock_guard lock(g_mutex);
            g_fenster = nullptr;
        }
    }
    eigene.reset();
    return ergebnis;
}

void Nachricht(const std::string& message) {
    std::lock_guard lock(g_mutex);
    Schedulerfenster* fenster = g_fenster;
    if (!fenster) return;
    if (message == "close")
        QMetaObject::invokeMethod(
            fenster, [fenster] { fenster->Schliessen(3); }, Qt::QueuedConnection);
    else if (message == "raise")
        QMetaObject::invokeMethod(
            fenster, [fenster] { fenster->mnTimerWiderherstellen_Click(); }, Qt::QueuedConnection);
}

} // namespace frmSchedulerRolle
