// The command bars above the profile list: the title row, "Profile", "Ordner" and "Optionen",
// their dispatcher (the commands the profile list does not carry out itself), the height of the
// bar pane and the fitting of the list's columns.
#include "ui/mainwindow/Fensterhilfen.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/CommandBars.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <set>

using fensterhilfen::Melden;
using fensterhilfen::Q;
using z_Translate::TL;

namespace {

constexpr int Shift = 4, Ctrl = 8;
constexpr int KeinBild = 9999; // an icon number without a picture

// One entry of the profile bars: kind (1 button, 4 split button, 5 drop-down of the split button
// before it, 6 toggle), id, caption and its text number, icon, group start, shortcut.
struct Leisteneintrag {
    int Art, Id, Nr;
    const char* Caption;
    int Icon;
    bool Gruppe = false;
    int Modifier = 0;
    const char* Key = "";
};

struct Leiste {
    const char* Name;
    std::vector<Leisteneintrag> Eintraege;
};

const std::vector<Leiste>& Profilleisten() {
    static const std::vector<Leiste> t = {
        {"Profile",
         {{4, 185, 1812, "Kopiervorschau erstellen", 51},
          {5, 123, 1813, "Kopiervorschau erstellen (ohne Profilverkettung)", KeinBild},
          {5, 124, 1928, "Kopiervorschau erstellen (ohne Aktionen)", KeinBild},
          {1, 168, 3440, "Kopiervorschau abarbeiten", 52},
          {4, 184, 1814, "Kopiervorgang starten", 28, true},
          {5, 125, 1815, "Kopiervorgang starten (ohne Profilverkettung)", KeinBild},
          {4, 170, 155, "Neues Profil erstellen", 38, true, Ctrl, "N"},
          {5, 197, 3661, "Neues Profil mit dem Assistenten erstellen", 38},
          {5, 183, 66, "Vorlage für neue Profile bearbeiten", 73},
          {1, 174, 159, "Profileigenschaften", 42, false, Ctrl, "E"},
          {1, 171, 157, "Profil umbenennen", 40, false, Ctrl, "U"},
          {1, 172, 156, "Profil kopieren", 32, false, Ctrl, "K"},
          {1, 173, 158, "Profil löschen", 41},
          {1, 175, 160, "Profilprotokoll", 43, true, Ctrl, "P"},
          {1, 176, 2126, "Verknüpfung erstellen", 44, false, Ctrl, "A"},
          {1, 177, 2127, "Profilverkettung bearbeiten", 45}}},
        {"Ordner",
         {{1, 178, 1634, "Neuen Ordner erstellen", 47, true, Shift, "F1"},
          {1, 179, 1635, "Ordner umbenennen", 46, false, Shift, "F2"},
          {1, 180, 1636, "Ordner löschen", 3},
          {1, 181, 1810, "Alle Ordner mit aktivierten Profilen aufklappen", 86, true},
          {1, 189, 3000, "Alle Ordner aufklappen", 66},
          {1, 190, 3001, "Alle Ordner zuklappen", 1}}},
        {"Optionen",
         {{6, 187, 2487, "Spalte Kopiermodus ein- und ausblenden", 97, true},
          {6, 188, 2488, "Spalte 'Letzter Start' ein- und ausblenden", 98},
          {6, 198, 3795, "Spalte 'Notizen' ein- und ausblenden", 126},
          {1, 186, 2489, "Spaltenbreite optimieren", 57},
          {6, 116, 3289, "Sprechblase mit Profilinfo aktivieren/deaktivieren", 116},
          {1, 117, 3320, "Profilliste neu laden", 118},
          {1, 140, 2490, "Optionen", 54, true},
          {1, 182, 2491, "Hilfe Profilliste", 58, true}}},
    };
    return t;
}

// The column switches: id, column and the option that keeps it.
struct Spaltenschalter {
    int Id, Spalte;
    const char* Option;
};
constexpr Spaltenschalter Spaltenschalter_[] = {
    {187, ProfillisteModel::SpalteKopiermodus, "PL_Kopiermodus"},
    {188, ProfillisteModel::SpalteLetzterStart, "PL_Lstart"},
    {198, ProfillisteModel::SpalteNotizen, "PL_Beschreibung"},
};

} // namespace

void frmMain::Init_ToolbarProfil() {
    Melden("Init_ToolbarProfil", [&] {
        QMainWindow* host = cbrProfil->Host();
        // The title row is the set's menu bar: one label, the list's name in capitals.
        auto* titel = new QMenuBar(host);
        titel->setObjectName("Ueberschrift");
        titel->setWindowTitle(Q(TL(2485, "Überschrift")));
        titel->setProperty("tlTag", 2485);
        auto* label = new QLabel(Q(TL(1505, "Profilliste")).toUpper(), titel);
        label->setObjectName("lblProfilliste");
        label->setContentsMargins(4, 2, 4, 2);
        titel->setCornerWidget(label, Qt::TopLeftCorner);
        host->setMenuBar(titel);
        bool ersteReihe = true;
        for (const Leiste& l : Profilleisten()) {
            // "Ordner" and "Optionen" share the second row.
            if (!ersteReihe && std::string(l.Name) == "Ordner") host->addToolBarBreak();
            ersteReihe = false;
            QToolBar* bar = cbrProfil->AddToolBar(l.Name, QString("Profilleiste%1").arg(l.Name));
            bar->setIconSize(QSize(16, 16));
            bar->setFloatable(false);
            bar->setAllowedAreas(Qt::TopToolBarArea);
            QAction* split = nullptr;
            for (const Leisteneintrag& z : l.Eintraege) {
                modGlobalFunctions::Befehlseintrag e;
                e.Id = z.Id;
                e.CaptionNr = z.Nr;
                e.Caption = TL(z.Nr, z.Caption);
                e.Icon = z.Icon;
                e.BeginGroup = z.Gruppe;
                e.KeyModifier = z.Modifier;
                e.KeyText = z.Key;
                e.Checked = z.Id == 116;
                if (z.Art == 5 && split) {
                    modGlobalFunctions::AddControl(*cbrProfil, split->menu(), e);
                    continue;
                }
                QAction* a = modGlobalFunctions::AddControl(*cbrProfil, bar, e);
                if (!a) continue;
                if (z.Art == 6) modGlobalFunctions::SetChecked(a, e.Checked);
                if (z.Art == 4) {
                    // A split button: its face runs its own id, its arrow opens the drop-down.
                    auto* menu = new QMenu(bar);
                    menu->setObjectName(QString("Popup%1").arg(z.Id));
                    a->setMenu(menu);
                    if (auto* knopf = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                        knopf->setPopupMode(QToolButton::MenuButtonPopup);
                        knopf->setObjectName(QString("cmd%1").arg(z.Id));
                    }
                    split = a;
                }
            }
        }
        for (QToolBar* t : host->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            connect(t, &QToolBar::visibilityChanged, this, [this] { cbrProfil_Resize(); });
            connect(t, &QToolBar::topLevelChanged, this, [this] { cbrProfil_Resize(); });
        }
        connect(cbrProfil, &cCommandBars::Execute, this, &frmMain::cbrProfil_Execute);
        TastenAbgleichen();
        host->adjustSize();
        cbrProfil_Resize();
        splProfil->UserControl_Resize();
    });
}

void frmMain::TastenAbgleichen() {
    // A key the menu bar and the profile bar both bind (Ctrl+A) goes to the profile bar while
    // the profile list's pane has the focus, else to the menu bar. One shortcut decides, so the
    // two never cancel each other.
    for (const auto& p : cbrProfil->KeyBindings())
        for (const auto& m : cBar->KeyBindings()) {
            if (p.Modifier != m.Modifier || p.KeyCode != m.KeyCode) continue;
            p.Shortcut->setEnabled(false);
            disconnect(m.Shortcut, &QShortcut::activated, cBar, nullptr);
            connect(m.Shortcut, &QShortcut::activated, this, [this, profilId = p.Id, menuId = m.Id] {
                const QWidget* f = QApplication::focusWidget();
                if (f && (f == splProfil || splProfil->isAncestorOf(f))) cbrProfil->Ausloesen(profilId);
                else cBar->Ausloesen(menuId);
            });
        }
}

void frmMain::cbrProfil_Resize() {
    Melden("cbrProfil_Resize", [&] {
        // Only once the title row and the three bars exist.
        if (!cbrProfil || !cbrProfil->MenuBar() || cbrProfil->BarCount() != 4) return;
        QMainWindow* host = cbrProfil->Host();
        if (host->layout()) host->layout()->activate();
        // Bars in one row share their top edge and are counted once.
        std::set<int> reihen;
        int hoehe = 0;
        for (int i = 1; i <= 4; ++i) {
            QWidget* bar = cbrProfil->Bar(i);
            if (!bar || bar->isHidden()) continue;
            const QRect r = bar->geometry();
            const int h = r.height() > 0 ? r.height() : bar->sizeHint().height();
            if (reihen.insert(r.top()).second) hoehe += h;
        }
        splProfil->SetControl1MaxSize(hoehe);
        splProfil->SetControl1MinSize(hoehe);
        splProfil->UserControl_Resize();
    });
}

void frmMain::cbrProfil_Execute(int id) {
    // During a run every bar and context-menu command is dropped without a trace.
    if (Ctx().VorgangAktiv || m_LaufAktiv) return;
    try {
        switch (id) {
        case 185: Start_Kopiervorschau(0, false, false); break;
        case 123: Start_Kopiervorschau(0, true, false); break;
        case 124: Start_Kopiervorschau(0, false, true); break;
        case 168: Ask_Report_Abarbeiten(); break;
        case 184: Init_Kopiervorgang(false, false); break;
        case 125: Init_Kopiervorgang(true, false); break;
        case 181: modProfilliste::Profilliste_ShowAlleAktivierteProfile(tvwPL, m_Profilliste); break;
        case 189: tvwPL->expandAll(); break;
        case 190:
            tvwPL->collapseAll();
            if (QStandardItem* w = m_Profilliste->Wurzel()) tvwPL->expand(w->index());
            break;
        case 187:
        case 188:
        case 198:
            for (const Spaltenschalter& s : Spaltenschalter_) {
                if (s.Id != id) continue;
                const bool sichtbar = tvwPL->isColumnHidden(s.Spalte);
                tvwPL->setColumnHidden(s.Spalte, !sichtbar);
                for (QAction* a : cbrProfil->FindAll(id)) modGlobalFunctions::SetChecked(a, sichtbar);
                Profilliste_AutosizeColumns(false, false);
                modMainAll::StoreSettings("Optionen", s.Option, sichtbar ? "1" : "0");
            }
            break;
        case 186: Profilliste_AutosizeColumns(false, true); break;
        case 117: modProfilliste::Profilliste_Neu_Laden(tvwPL, m_Profilliste); break;
        case 140: Show_Optionen(13); break;
        case 182: ZeigeHilfe("c_profilliste.htm"); break;
        default: break; // the profile list carries out the others
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("cbrProfil_Execute", "frmMain", e, {std::to_string(id)});
    }
}

void frmMain::Profilliste_AutosizeColumns(bool force, bool fitPaneWidth) {
    if (!m_Profilliste || m_Profilliste->columnCount() <= 0) return;
    if (!tvwPL->updatesEnabled() && !force) return;
    const bool zeichnen = !force;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (zeichnen) tvwPL->setUpdatesEnabled(false);
        bool weitere = false;
        for (int s = ProfillisteModel::SpalteKopiermodus; s < ProfillisteModel::Spalten; ++s)
            weitere = weitere || !tvwPL->isColumnHidden(s);
        tvwPL->header()->setVisible(weitere);
        for (int s = 0; s < ProfillisteModel::Spalten; ++s)
            if (!tvwPL->isColumnHidden(s)) tvwPL->resizeColumnToContents(s);
        if (!weitere) {
            // The name column fills the list less the scroll bar; never narrower than its text.
            const QScrollBar* rollen = tvwPL->verticalScrollBar();
            const int zugabe = rollen->isVisible()
                                   ? std::max(1, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tvwPL))
                                   : 0;
            const int breite = tvwPL->width() - 2 * tvwPL->frameWidth() - zugabe;
            if (breite > tvwPL->columnWidth(0)) tvwPL->setColumnWidth(0, breite);
        }
        if (fitPaneWidth) Report_Resize_Width();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Profilliste_AutosizeColumns", "frmMain", e);
    }
    if (zeichnen) tvwPL->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}
