// The window's layout from one start to the next: size, position and state in [Form], the two
// main splitters, and the layouts of the four command-bar sets in the registry mirror.
#include "ui/mainwindow/frmMain.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Zahltext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/z_Registry.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QDataStream>
#include <QHeaderView>
#include <QTreeView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// A stored number in twips; `vorgabe` when missing or no number.
double Twipswert(const char* key, double vorgabe) {
    const std::string s = modMainAll::GetSettings("Form", key, "");
    if (s.empty()) return vorgabe;
    return Zahltext::Lesen(s).value_or(vorgabe);
}

// The least height the log pane opens with: its bar, the list's header and five rows.
int Protokollhoehe(const Protokollfenster& p) {
    constexpr int kZeilen = 5;
    const int zeile = p.tlLog->fontMetrics().height() + 6;
    const int kopf = p.tlLog->header()->isHidden() ? 0 : p.tlLog->header()->sizeHint().height();
    const int leiste = p.cbrProtokollfenster ? p.cbrProtokollfenster->sizeHint().height() : 0;
    return leiste + kopf + kZeilen * zeile + 2 * p.tlLog->frameWidth();
}

// The profile pane at first start: its designed width, or wider where a bar of the pane needs
// more in the desktop's font (the pane wraps its rows, so the widest bar counts).
double Profilbreite(double designed, const cCommandBars& leisten, const QWidget* fenster) {
    if (!modMainAll::GetSettings("Form", "Profile", "").empty()) return designed;
    return std::max(designed, double(Twips::AusPixelX(leisten.LeistenBreite() + 2, fenster)));
}

void Speichern(const char* key, long twips) {
    modMainAll::StoreSettings("Form", key, std::to_string(twips));
}

const std::string kLayoutPfad = "SOFTWARE\\Varnholm\\Tolvane\\";

} // namespace

// ---- Bar layouts ----

std::vector<std::pair<std::string, cCommandBars*>> frmMain::Leistenlayouts() const {
    return {{"Main", cBar}, {"MainProfil2", cbrProfil}, {"MainReport", m_Report ? m_Report->cbrReport : nullptr}};
}

void frmMain::Leistenlayouts_Laden() {
    try {
        using z_Registry::Root;
        for (const auto& [name, leisten] : Leistenlayouts()) {
            const auto v = z_Registry::RegGetValue(Root::HKEY_CURRENT_USER, kLayoutPfad + name, "Layout");
            if (!leisten || !std::holds_alternative<std::string>(v)) continue;
            leisten->LayoutLaden(QByteArray::fromBase64(QByteArray::fromStdString(std::get<std::string>(v))));
        }
        // The log pane has one bar: its layout is whether it shows.
        const auto v = z_Registry::RegGetValue(Root::HKEY_CURRENT_USER, kLayoutPfad + "MainLog", "Layout");
        if (std::holds_alternative<std::string>(v) && std::get<std::string>(v) == "0") {
            m_Protokollfenster->cbrProtokollfenster->hide();
            m_Protokollfenster->splProtokoll->SetControl1Visible(false);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Leistenlayouts_Laden", "frmMain", e);
    }
}

void frmMain::Leistenlayouts_Speichern() {
    using z_Registry::Root;
    for (const auto& [name, leisten] : Leistenlayouts())
        if (leisten)
            z_Registry::RegSave(Root::HKEY_CURRENT_USER, kLayoutPfad + name, "Layout",
                                leisten->Layout().toBase64().toStdString());
    const bool logleiste = !m_Protokollfenster->cbrProtokollfenster->isHidden();
    z_Registry::RegSave(Root::HKEY_CURRENT_USER, kLayoutPfad + "MainLog", "Layout", logleiste ? "1" : "0");
}

// ---- Placement ----

void frmMain::Init_FensterPosition(int mode) {
    std::vector<std::string> gelesen;
    try {
        if (mode == 1) {
            const double hoehe = Twipswert("Height", 8595), breite = Twipswert("Width", 12015);
            gelesen = {std::to_string(hoehe), std::to_string(breite)};
            // The centre of the screen for the designed size.
            const QScreen* bildschirm = QGuiApplication::primaryScreen();
            const QRect flaeche = bildschirm ? bildschirm->geometry() : QRect(0, 0, 1024, 768);
            const double mitteX =
                Twips::AusPixelX(flaeche.width(), this) / 2.0 - Twips::AusPixelX(width(), this) / 2.0;
            const double mitteY =
                Twips::AusPixelY(flaeche.height(), this) / 2.0 - Twips::AusPixelY(height(), this) / 2.0;
            QPoint ecke(Twips::ZuPixelX(Twipswert("Left", mitteX), this),
                        Twips::ZuPixelY(Twipswert("Top", mitteY), this));
            // A corner on no screen (a screen removed since) moves the window to 0, 0.
            if (!QGuiApplication::screenAt(ecke)) ecke = QPoint(0, 0);
            setWindowState(windowState() &
                           ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
            // Below this the profile list and the work pane have no room left.
            setMinimumSize(Twips::ZuPixelX(9000, this), Twips::ZuPixelY(6000, this));
            m_ProfileH = Twipswert("ProfileH", 7725);
            double profil = Twipswert("Profile", 4230);
            if (breite < profil) profil = 4230;
            int breitePx = Twips::ZuPixelX(breite, this);
            if (modMainAll::GetSettings("Form", "Width", "").empty()) {
                // The designed size may be too small for the bars in the desktop's font: the
                // window and the profile pane open wide enough to show every bar button, the
                // work pane keeps its designed width.
                const int profilPx = Twips::ZuPixelX(Profilbreite(profil, *cbrProfil, this), this);
                const int arbeit = std::max(breitePx - Twips::ZuPixelX(profil, this), 0);
                breitePx =
                    std::max({breitePx, cBar->LeistenBreite(), profilPx + splTop->SplitterSize() + arbeit});
                // Never wider than the screen: where the bars need more than it has, the rest of
                // a bar is reached through its "››" menu.
                if (bildschirm)
                    breitePx = std::max(Twips::ZuPixelX(breite, this),
                                        std::min(breitePx, bildschirm->availableGeometry().width()));
                profil = Twips::AusPixelX(std::min(profilPx, breitePx / 2), this);
                // Grown, it keeps on its screen.
                if (bildschirm) {
                    const QRect frei = bildschirm->availableGeometry();
                    if (ecke.x() + breitePx > frei.right() + 1)
                        ecke.setX(std::max(frei.left(), frei.right() + 1 - breitePx));
                }
            }
            setGeometry(ecke.x(), ecke.y(), breitePx, Twips::ZuPixelY(hoehe, this));
            m_Profile = profil;
            SplitterAnwenden();
        } else if (mode == 2) {
            setUpdatesEnabled(false);
            std::string zustand = modMainAll::GetSettings("Form", "WindowState", "2");
            const bool minimiert = Ctx().Kommando.KommandozeilenFensterOptionen[0] == 1;
            // A window closed minimised opens normal (unless "-m" asks otherwise).
            if (minimiert)
                setWindowState(windowState() | Qt::WindowMinimized);
            else if (zustand == "2")
                setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            else
                setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            if (zustand == "2") {
                m_Profile = Profilbreite(Twipswert("Profile", 3675), *cbrProfil, this);
                m_ProfileH = Twipswert("ProfileH", 7725);
                SplitterAnwenden();
            }
            setUpdatesEnabled(true);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_FensterPosition", "frmMain", e, gelesen);
    }
}

void frmMain::SplitterAnwenden() {
    // Now and once more when the window's new size has reached the panes.
    const auto setzen = [this] {
        // The stored height of the upper area, as far as it leaves the log pane a few rows.
        if (m_ProfileH > 0) {
            int pos = Twips::ZuPixelY(m_ProfileH, this);
            const int hoehe = splMain->height(), log = Protokollhoehe(*m_Protokollfenster);
            if (hoehe >= 2 * log) pos = std::min(pos, hoehe - log);
            splMain->SetSplitterPosition(pos);
        }
        if (m_Profile > 0) splTop->SetSplitterPosition(Twips::ZuPixelX(m_Profile, this));
    };
    setzen();
    QTimer::singleShot(0, this, setzen);
}

void frmMain::FensterpositionSpeichern() {
    try {
        const Qt::WindowStates s = windowState();
        // Maximised or minimised: the rectangle the window has when it is normal again.
        QRect r = (s & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) ? normalGeometry()
                                                                                           : geometry();
        if (!r.isValid()) r = geometry();
        const char* zustand = (s & Qt::WindowMinimized) ? "1" : (s & Qt::WindowMaximized) ? "2" : "0";
        modMainAll::StoreSettings("Form", "WindowState", zustand);
        Speichern("Left", Twips::AusPixelX(r.x(), this));
        Speichern("Top", Twips::AusPixelY(r.y(), this));
        Speichern("Width", Twips::AusPixelX(r.width(), this));
        Speichern("Height", Twips::AusPixelY(r.height(), this));
        Speichern("Profile", Twips::AusPixelX(splTop->SplitterPosition(), this));
        // A maximised log pane is first given back its normal height.
        if (QAction* a = m_Protokollfenster->Aktion(Protokollfenster::cmdMaximieren); a && a->isChecked())
            modGlobalFunctions::LogWindow_MenuAktionen(std::to_string(Protokollfenster::cmdMaximieren),
                                                       *m_Protokollfenster);
        Speichern("ProfileH", Twips::AusPixelY(splMain->SplitterPosition(), this));
        Leistenlayouts_Speichern();
    } catch (const std::exception& e) {
        modMain::FehlerReport("FensterpositionSpeichern", "frmMain", e);
    }
}
