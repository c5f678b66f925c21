#include "ui/mainwindow/Taskleiste.h"
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Fensterhilfen.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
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

Taskleiste::Taskleiste(frmMain& fenster) : QObject(&fenster), f_(fenster) {
    m_Bilder = {Bilder::Icon(Bilder::Liste::Haupt32, 11), Bilder::Icon(Bilder::Liste::Haupt32, 12)};
    m_Timer = new QTimer(this);
    m_Timer->setObjectName("TimerVorgang");
    m_Timer->setInterval(50);
    connect(m_Timer, &QTimer::timeout, this, [this] {
        if (!m_AnimationAktiv) return;
        m_AnimationBild = 1 - m_AnimationBild;
        z_Systray::ChangeTaskbarIcon(m_Bilder[m_AnimationBild]);
    });
    qxTaskbar = new QMenu("-Taskbar", &f_);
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
    connect(mnTaskbarWiederherstellen, &QAction::triggered, this, [this] { Wiederherstellen(); });
    connect(mnTaskbarToolTipText, &QAction::triggered, this, [this] {
        Optionsschluessel::Speichern(Optionsschluessel::kOptionen, OPTIONSFELD(Ansicht.TrayInfoToolTipText),
                                     mnTaskbarToolTipText->isChecked() ? "1" : "0");
    });
    connect(mnTaskbarBeenden, &QAction::triggered, this, [this] { Melden("mnTaskbarBeenden_Click", [&] { f_.close(); }); });
}

bool Taskleiste::InDerTaskleiste() const {
    return f_.isMinimized() && Ctx().Options.Taskleiste == 1 && z_Systray::Aktuell().Verfuegbar();
}

void Taskleiste::Form_Resize() {
    if (m_InResize || f_.Entladen()) return;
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
    if (!f_.isMinimized()) {
        // The caption the run's progress replaced comes back.
        if (warImTitel) schritt([&] { f_.Lauf().SetCaption(m_Fenstertitel); });
        if (Ctx().VorgangAktiv) schritt([&] { f_.setWindowTitle(Q(f_.Lauf().Caption())); });
        schritt([&] { StopTaskbarIconAnimation(); });
        schritt([] { z_Systray::DeleteTaskbarIcon(); });
        m_LetzterWindowState = f_.windowState() & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
    } else if (InDerTaskleiste()) {
        schritt([&] {
            const std::string tip = Ctx().VorgangAktiv
                                        ? (f_.Anzeige().Label1_4->text() + " " + f_.Anzeige().Werte->Text(0)).toStdString()
                                        : Ctx().Apptitle;
            z_Systray::AddTaskbarIcon(m_Bilder[0], tip, [this](int nachricht) { picTaskbar_MouseMove(nachricht); });
        });
        // Hidden once the change of state is through; the icon brings it back.
        QTimer::singleShot(0, this, [this] {
            if (f_.isMinimized()) f_.hide();
        });
        schritt([&] { StartTaskbarIconAnimation(); });
        schritt([&] {
            if (Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen,
                                                 OPTIONSFELD(Ansicht.TrayInfoToolTipText)))
                modGlobalFunctions::TrayHinweis(Ctx().Apptitle);
        });
    } else {
        // Without a notification area the window stays a task-bar window.
        if (!warImTitel) m_Fenstertitel = f_.Lauf().Caption();
        m_FortschrittImFenstertitel = true;
    }
    m_InResize = false;
}

void Taskleiste::StartTaskbarIconAnimation() {
    Melden("StartTaskbarIconAnimation", [&] {
        if (!InDerTaskleiste() || Ctx().Options.IconAni != 1 || !(Ctx().VorgangAktiv || f_.LaufAktiv())) return;
        m_AnimationAktiv = true;
        m_Timer->setInterval(Ctx().TaskbarAnimationIntervall);
        m_Timer->start();
    });
}

void Taskleiste::StopTaskbarIconAnimation() {
    Melden("StopTaskbarIconAnimation", [&] {
        m_AnimationAktiv = false;
        m_Timer->stop();
        if (!InDerTaskleiste()) return;
        z_Systray::ChangeTaskbarIcon(m_Bilder[0]);
        SetTaskbarIconToolTipText(Ctx().Apptitle);
    });
}

void Taskleiste::SetTaskbarIconToolTipText(const std::string& text) {
    Melden("SetTaskbarIconToolTipText", [&] {
        if (InDerTaskleiste()) z_Systray::SetTaskbarIconToolTip(text);
    });
}

void Taskleiste::picTaskbar_MouseMove(int nachricht) {
    Melden("picTaskbar_MouseMove", [&] {
        if (nachricht == z_Systray::kDoppelklick) {
            Wiederherstellen();
        } else if (nachricht == z_Systray::kKontext) {
            f_.activateWindow();
            qxTaskbar->popup(QCursor::pos());
        }
    });
}

void Taskleiste::Wiederherstellen() {
    try {
        f_.setWindowState(m_LetzterWindowState);
        f_.show();
        f_.activateWindow();
    } catch (...) {
    }
}
