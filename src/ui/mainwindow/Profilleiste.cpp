// The command bars above the profile list: the title row, "Profile", "Ordner" and "Optionen"
// (their table is ProfilBefehle), the one dispatcher of the bars and of the list's context menu,
// the height of the bar pane and the fitting of the list's columns.
#include "ui/mainwindow/Fensterhilfen.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Optionsschluessel.h"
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

// The column switches: id, column and the option that keeps it.
struct Spaltenschalter {
    int Id, Spalte;
    Optionsschluessel::Feld Option;
};
const Spaltenschalter Spaltenschalter_[] = {
    {ProfilBefehl::SpalteKopiermodus, ProfillisteModel::SpalteKopiermodus, OPTIONSFELD(Profile.SpalteKopiermodus)},
    {ProfilBefehl::SpalteLetzterStart, ProfillisteModel::SpalteLetzterStart, OPTIONSFELD(Profile.SpalteLetzterStart)},
    {ProfilBefehl::SpalteNotizen, ProfillisteModel::SpalteNotizen, OPTIONSFELD(Profile.SpalteNotizen)},
};

} // namespace

void frmMain::Init_ToolbarProfil() {
    Melden("Init_ToolbarProfil", [&] {
        QMainWindow* host = cbrProfil->Host();
        // The title row is the set's menu bar: one label, the list's name in capitals.
        QMenuBar* titel = Befehlstabelle::Menueleiste(*cbrProfil, 2485, "Überschrift", {}, "Ueberschrift");
        Befehlstabelle::Ueberschrift(titel, 1505, "Profilliste", "lblProfilliste");
        bool ersteReihe = true;
        for (const ProfilBefehl::Leiste& l : ProfilBefehl::Leisten()) {
            // "Ordner" and "Optionen" share the second row.
            if (!ersteReihe && std::string(l.Name) == "Ordner") host->addToolBarBreak();
            ersteReihe = false;
            // The bar's title, shown in the menu that hides and shows the bars.
            const std::string name = l.Name;
            const int titelNr = name == "Profile" ? 1971 : name == "Ordner" ? 1001 : name == "Optionen" ? 1012 : 0;
            QToolBar* bar =
                Befehlstabelle::Leiste(*cbrProfil, titelNr, l.Name, QString("Profilleiste%1").arg(l.Name), l.Zeilen);
            bar->setFloatable(false);
            bar->setAllowedAreas(Qt::TopToolBarArea);
        }
        for (QToolBar* t : host->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            connect(t, &QToolBar::visibilityChanged, this, [this] { cbrProfil_Resize(); });
            connect(t, &QToolBar::topLevelChanged, this, [this] { cbrProfil_Resize(); });
        }
        connect(cbrProfil, &cCommandBars::Execute, this, &frmMain::cbrProfil_Execute);
        // A pane narrower than a row of bars wraps it; the pane's height follows its rows.
        connect(cbrProfil, &cCommandBars::Umbrochen, this, [this] { cbrProfil_Resize(); });
        cbrProfil->ZeilenUmbrechen();
        TastenAbgleichen();
        host->adjustSize();
        cbrProfil_Resize();
        splProfil->UserControl_Resize();
    });
}

void frmMain::TastenAbgleichen() {
    // A key the menu bar and the profile bar both bind (Ctrl+A: the shortcut manager and the
    // profile's shortcut) belongs to the menu bar, whose menu shows it, wherever the focus is;
    // the profile bar's command stays on its button and in the context menu.
    // Its entries do not show the key, which is not theirs.
    for (const auto& p : cbrProfil->KeyBindings())
        for (const auto& m : cBar->KeyBindings())
            if (p.Modifier == m.Modifier && p.KeyCode == m.KeyCode) {
                p.Shortcut->setEnabled(false);
                for (QAction* a : cbrProfil->FindAll(p.Id)) {
                    a->setText(a->text().section('\t', 0, 0));
                    a->setProperty("Key", QVariant());
                }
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
    if (Ctx().VorgangAktiv || LaufAktiv()) return;
    using namespace ProfilBefehl;
    try {
        ProfillisteBefehle& liste = *m_ProfillisteBefehle;
        // From the open context menu the editor's commands wait for it to close; from a bar
        // they act now.
        if (const int code = Wartecode(id)) {
            liste.Vormerken(code);
            return;
        }
        switch (id) {
        case Kopiervorschau: m_Lauf->Start_Kopiervorschau(0, false, false); break;
        case KopiervorschauOhneVerkettung: m_Lauf->Start_Kopiervorschau(0, true, false); break;
        case KopiervorschauOhneAktionen: m_Lauf->Start_Kopiervorschau(0, false, true); break;
        case Abarbeiten: Ask_Report_Abarbeiten(); break;
        case Kopiervorgang: m_Lauf->Init_Kopiervorgang(false, false); break;
        case KopiervorgangOhneVerkettung: m_Lauf->Init_Kopiervorgang(true, false); break;
        case ProfilUmbenennen: liste.Profil_Umbenennen(); break;
        case ProfilKopieren: liste.Profil_Kopieren(); break;
        case ProfilLoeschen: liste.Profil_Loeschen(); break;
        case Profilprotokoll: m_ProfillisteHost->Profil_ShowProtokoll(); break;
        case VerknuepfungErstellen: m_ProfillisteHost->Profil_VerknuepfungErstellen(); break;
        case Profilverkettung: m_ProfillisteHost->Profil_ShowVerkettung(true); break;
        case OrdnerNeu: liste.Profilliste_OrdnerNeuAnlegen(); break;
        case OrdnerUmbenennen: liste.Profilliste_OrdnerUmbenennen(); break;
        case OrdnerLoeschen: liste.Profilliste_OrdnerLoeschen(); break;
        case AktivierteAufklappen: modProfilliste::Profilliste_ShowAlleAktivierteProfile(tvwPL, m_Profilliste); break;
        case AlleAufklappen: tvwPL->expandAll(); break;
        case AlleZuklappen:
            tvwPL->collapseAll();
            if (QStandardItem* w = m_Profilliste->Wurzel()) tvwPL->expand(w->index());
            break;
        case SpalteKopiermodus:
        case SpalteLetzterStart:
        case SpalteNotizen:
            for (const Spaltenschalter& s : Spaltenschalter_) {
                if (s.Id != id) continue;
                const bool sichtbar = tvwPL->isColumnHidden(s.Spalte);
                tvwPL->setColumnHidden(s.Spalte, !sichtbar);
                for (QAction* a : cbrProfil->FindAll(id)) modGlobalFunctions::SetChecked(a, sichtbar);
                Profilliste_AutosizeColumns(false, false);
                Optionsschluessel::Speichern(Optionsschluessel::kOptionen, s.Option, sichtbar ? "1" : "0");
            }
            break;
        case Spaltenbreite: Profilliste_AutosizeColumns(false, true); break;
        case Sprechblase: liste.SprechblaseUmschalten(); break;
        case NeuLaden: modProfilliste::Profilliste_Neu_Laden(tvwPL, m_Profilliste); break;
        case Optionen: Show_Optionen(13); break;
        case Hilfe: ZeigeHilfe("c_profilliste.htm"); break;
        case OrdnerOeffnen: liste.OrdnerOeffnen(); break;
        case Screenshotordner: z_Filesystem::xExploreFolderW(Ctx().ScreenshotOrdner); break;
        default: break;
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
