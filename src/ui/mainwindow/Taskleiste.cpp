// The window in the desktop's notification area: minimising puts it there when the option asks
// for it and the desktop has a notification area (else it stays an ordinary minimised window),
// the icon's tool tip, its first-time balloon, its menu, and the icon's animation during a run.
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Fensterhilfen.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/Bilder.h"
#include "ui/common/z_Systray.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QTimer>

using fensterhilfen::Melden;
using fensterhilfen::Q;
using z_Translate::TL;

void frmMain::ErstelleTaskleiste() {
    picTaskbar = {Bilder::Icon(Bilder::Liste::Haupt32, 11), Bilder::Icon(Bilder::Liste::Haupt32, 12)};
    TimerVorgang = new QTimer(this);
    TimerVorgang->setObjectName("TimerVorgang");
    TimerVorgang->setInterval(50);
    connect(TimerVorgang, &QTimer::timeout, this, [this] { TimerVorgang_Timer(); });
    qxTaskbar = new QMenu("-Taskbar", this);
    qxTaskbar->setObjectName("qxTaskbar");
    const auto eintrag = [this](const char* name, int nr, const char* text) {
        QAction* a = qxTaskbar->addAction(Q(TL(nr, text)));
        a->setObjectName(name);
        return a;
    };
    mnTaskbarWiederherstellen = eintrag("mnTaskbarWiederherstellen", 136, "&Wiederherstellen");
    qxTaskbar->addSeparator()->setObjectName("mnTaskbarTrenner1");
    mnTaskbarToolTipText = eintrag("mnTaskbarToolTipText", 3563, "Info-Sprechblase");
    mnTaskbarToolTipText->setCheckable(true);
    qxTaskbar->addSeparator()->setObjectName("mnTaskbarTrenner");
    mnTaskbarBeenden = eintrag("mnTaskbarBeenden", 137, "&Schließen");
    connect(mnTaskbarWiederherstellen, &QAction::triggered, this, [this] { mnTaskbarWiederherstellen_Click(); });
    connect(mnTaskbarToolTipText, &QAction::triggered, this, [this] { mnTaskbarToolTipText_Click(); });
    connect(mnTaskbarBeenden, &QAction::triggered, this, [this] { mnTaskbarBeenden_Click(); });
}

bool frmMain::InDerTaskleiste() const {
    return isMinimized() && Ctx().Options.Taskleiste == 1 && z_Systray::Aktuell().Verfuegbar();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmMain::Form_Resize() {
    if (m_InResize || m_bEntladen) return;
    m_InResize = true;
    // Every step ignores its own errors.
    const auto schritt = [](auto f) {
        try {
            f();
        } catch (...) {
        }
    };
    const bool warImTitel = m_FortschrittImFenstertitel;
    m_FortschrittImFenstertitel = false;
    if (!isMinimized()) {
        // The caption the run's progress replaced comes back.
        if (warImTitel) schritt([&] { SetCaption(m_Fenstertitel); });
        if (Ctx().VorgangAktiv) schritt([&] { setWindowTitle(Q(Caption())); });
        schritt([&] { StopTaskbarIconAnimation(); });
        schritt([] { z_Systray::DeleteTaskbarIcon(); });
        m_LetzterWindowState = windowState() & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
    } else if (InDerTaskleiste()) {
        schritt([&] {
            const std::string tip = Ctx().VorgangAktiv
                                        ? (Label1_4->text() + " " + lblVorgangInfo[0]->text()).toStdString()
                                        : Ctx().Apptitle;
            z_Systray::AddTaskbarIcon(picTaskbar[0], tip, [this](int nachricht) { picTaskbar_MouseMove(nachricht); });
        });
        // Hidden once the change of state is through; the icon brings it back.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
        schritt([&] { StartTaskbarIconAnimation(); });
        schritt([&] {
            if (modMainAll::GetSettings("Optionen", "TrayInfoToolTipText", "1") == "1")
                modGlobalFunctions::TrayHinweis(Ctx().Apptitle);
        });
    } else {
        // Without a notification area the window stays a task-bar window.
        if (!warImTitel) m_Fenstertitel = Caption();
        m_FortschrittImFenstertitel = true;
    }
    m_InResize = false;
}

void frmMain::StartTaskbarIconAnimation() {
    if (!AmFenster()) {
        m_Anzeige->Auftrag([this] { StartTaskbarIconAnimation(); });
        return;
    }
    Melden("StartTaskbarIconAnimation", [&] {
        if (!InDerTaskleiste() || Ctx().Options.IconAni != 1 || !(Ctx().VorgangAktiv || m_LaufAktiv)) return;
        m_TaskbarAnimationAktiv = true;
        TimerVorgang->setInterval(Ctx().TaskbarAnimationIntervall);
        TimerVorgang->start();
    });
}

void frmMain::TimerVorgang_Timer() {
    if (!m_TaskbarAnimationAktiv) return;
    m_TaskbarAnimationBild = 1 - m_TaskbarAnimationBild;
    z_Systray::ChangeTaskbarIcon(picTaskbar[m_TaskbarAnimationBild]);
}

void frmMain::StopTaskbarIconAnimation() {
    if (!AmFenster()) {
        m_Anzeige->Auftrag([this] { StopTaskbarIconAnimation(); });
        return;
    }
    Melden("StopTaskbarIconAnimation", [&] {
        m_TaskbarAnimationAktiv = false;
        TimerVorgang->stop();
        if (!InDerTaskleiste()) return;
        z_Systray::ChangeTaskbarIcon(picTaskbar[0]);
        SetTaskbarIconToolTipText(Ctx().Apptitle);
    });
}

void frmMain::SetTaskbarIconToolTipText(const std::string& text) {
    if (!AmFenster()) {
        m_Anzeige->Auftrag([this, text] { SetTaskbarIconToolTipText(text); });
        return;
    }
    Melden("SetTaskbarIconToolTipText", [&] {
        if (InDerTaskleiste()) z_Systray::SetTaskbarIconToolTip(text);
    });
}

void frmMain::picTaskbar_MouseMove(int nachricht) {
    Melden("picTaskbar_MouseMove", [&] {
        if (nachricht == z_Systray::kDoppelklick) {
            mnTaskbarWiederherstellen_Click();
        } else if (nachricht == z_Systray::kKontext) {
            activateWindow();
            qxTaskbar->popup(QCursor::pos());
        }
    });
}

void frmMain::mnTaskbarWiederherstellen_Click() {
    try {
        setWindowState(m_LetzterWindowState);
        show();
        activateWindow();
    } catch (...) {
    }
}

void frmMain::mnTaskbarToolTipText_Click() {
    modMainAll::StoreSettings("Optionen", "TrayInfoToolTipText", mnTaskbarToolTipText->isChecked() ? "1" : "0");
}

void frmMain::mnTaskbarBeenden_Click() {
    Melden("mnTaskbarBeenden_Click", [&] { close(); });
}
