#include "ui/mainwindow/frmMainRolle.h"

#include "ui/common/Offscreen.h"
#include "ui/common/frmLogin.h"
#include "ui/mainwindow/frmMain.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex g_mutex;
QPointer<frmMain> g_fenster;
int g_signalPipe[2] = {-1, -1};

void SignalHandler(int) {
    const char c = 1;
    if (g_signalPipe[1] >= 0) [[maybe_unused]] auto n = ::write(g_signalPipe[1], &c, 1);
}

// The process's one application, made on first need (the password may be asked before the
// window) and ended with the role.
std::unique_ptr<QApplication> g_eigene;

QApplication* Anwendung() {
    auto& eigene = g_eigene;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    Offscreen::Vorbereiten();
    static int argc = 1;
    static char name[] = "tolvane";
    static char* argv[] = {name, nullptr};
    eigene = std::make_unique<QApplication>(argc, argv);
    return eigene.get();
}

// SIGTERM and SIGINT become a close request of the window, on its thread.
std::unique_ptr<QSocketNotifier> SignaleAbfangen(frmMain& fenster) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    struct sigaction sa {};
    sa.sa_handler = SignalHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    auto notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &fenster, [&fenster] {
        char buf[16];
        while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
        }
        fenster.close();
    });
    return notifier;
}

void SignaleFreigeben() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    for (int& fd : g_signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

} // namespace

namespace frmMainRolle {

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
        auto signale = SignaleAbfangen(fenster);
        QObject::connect(&fenster, &frmMain::Beendet, app, [] { QCoreApplication::exit(0); },
                         Qt::QueuedConnection);
        fenster.Form_Load();
        fenster.show();
        fenster.activateWindow();
        if (!fenster.Entladen()) QApplication::exec();
        signale.reset();
        SignaleFreigeben();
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
