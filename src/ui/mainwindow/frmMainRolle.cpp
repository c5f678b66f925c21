#include "ui/mainwindow/frmMainRolle.h"

#include "ui/common/Offscreen.h"
#include "ui/common/Signale.h"
#include "ui/common/frmLogin.h"
#include "ui/mainwindow/frmMain.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

std::mutex g_mutex;
QPointer<frmMain> g_fenster;
// The process's one application, made on first need (the password may be asked before the
// window) and ended with the role.
std::unique_ptr<QApplication> g_eigene;

QApplication* Anwendung() {
    if (auto eigene = Offscreen::Anwendung()) g_eigene = std::move(eigene);
    return qApp;
}

} // namespace

namespace frmMainRolle {

void Laden(frmMain& fenster) {
    fenster.Form_Load();
    fenster.show();
    fenster.activateWindow();
}

modMain::RollenErgebnis Ausfuehren() {
    QApplication* app = Anwendung();
    QApplication::setQuitOnLastWindowClosed(false);
    modMain::RollenErgebnis ergebnis;
    {
        frmMain fenster;
        {
            std::lock_guard lock(g_mutex);
            g_fenster = &fenster;
        }
        auto signale = std::make_unique<Signale::Abfangen>(fenster);
        QObject::connect(&fenster, &frmMain::Beendet, app, [] { QCoreApplication::exit(0); },
                         Qt::QueuedConnection);
        Laden(fenster);
        if (!fenster.Entladen()) QApplication::exec();
        signale.reset();
        {
            std::lock_guard lock(g_mutex);
            g_fenster = nullptr;
        }
        ergebnis.exitCode = fenster.ExitCode();
        ergebnis.neuStarten = fenster.m_bTolvaneNeuStarten;
    }
    g_eigene.reset();
    return ergebnis;
}

void Nachricht(const std::string& message) {
    std::lock_guard lock(g_mutex);
    frmMain* fenster = g_fenster;
    if (!fenster) return;
    if (message == "close") {
        QMetaObject::invokeMethod(fenster, [fenster] { fenster->close(); }, Qt::QueuedConnection);
    } else if (message == "raise") {
        QMetaObject::invokeMethod(
            fenster,
            [fenster] {
                if (fenster->isMinimized()) fenster->showNormal();
                fenster->show();
                fenster->raise();
                fenster->activateWindow();
            },
            Qt::QueuedConnection);
    }
}

bool Anmelden(int area) {
    Anwendung();
    return frmLogin::Anmelden(area);
}

} // namespace frmMainRolle
