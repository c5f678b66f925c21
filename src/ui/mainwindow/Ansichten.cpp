// The splitter tree of the main window and the pane switch: which pane the work side shows,
// which the left side shows, and the check marks of the view commands that follow them.
#include "ui/mainwindow/frmMain.h"
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/mainwindow/QuickSyncBereich.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/z_Controls.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/report/ReportBefehle.h"
#include "ui/report/ReportFenster.h"
#include "ui/report/Reportlegende.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QThread>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

using z_Translate::TL;
namespace H = HauptBefehl;

namespace {

// The check marks of the work side's panes, menu and toolbar.
constexpr int kBereichsschalter[] = {H::KnopfHauptmenue, H::KnopfReport, H::KnopfQuickSync,
                                     H::Hauptmenue,      H::Reportfenster, H::QuickSync};

template <typename W>
W* Benannt(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QTreeView* Liste(const QString& name, QWidget* parent) {
    auto* t = Benannt(new QTreeView(parent), name);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    return t;
}

// A pane that holds a bar host above nothing else (the host comes with Init_Commandbar).
QWidget* Leistenhalter(const QString& name, QWidget* parent) {
    auto* w = Benannt(new QWidget(parent), name);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return w;
}

// 1: the first pane above the second, 2: side by side.
Splitter2* Splitter(const QString& name, int orientation, QWidget* parent) {
    auto* s = Benannt(new Splitter2(parent), name);
    s->SetSplitterOrientation(orientation);
    s->setProperty("Tag", "0");
    return s;
}

bool HideProfilliste() {
    return Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen,
                                            OPTIONSFELD(Ansicht.HideProfilliste));
}

} // namespace

void frmMain::ErstelleBereiche() {
    splMain = Splitter("splMain", 1, m_Ablage);
    splTop = Splitter("splTop", 2, m_Ablage);
    splProfil = Splitter("splProfil", 1, m_Ablage);
    picProfilliste = Leistenhalter("picProfilliste", m_Ablage);
    picLegende = Leistenhalter("picLegende", m_Ablage);
    m_QuickSyncBereich = new QuickSyncBereich(m_Ablage);
    picQuickSync = m_QuickSyncBereich;
    tvwPL = Liste("tvwPL", m_Ablage);
    m_Profilliste = new ProfillisteModel(tvwPL);
    tvwPL->setModel(m_Profilliste);
    ErstelleReport();
    tvwLegende = Benannt(new QTreeWidget(picLegende), "tvwLegende");
    tvwLegende->setFrameShape(QFrame::NoFrame);
    tvwLegende->setUniformRowHeights(true);
    // Below its heading, which the bars put first; the tree takes the height.
    static_cast<QVBoxLayout*>(picLegende->layout())->addWidget(tvwLegende, 1);
    m_Protokollfenster = new Protokollfenster(false, m_Ablage);
}

void frmMain::ErstelleFortschritt() {
    m_Fortschritt = new Fortschrittsanzeige(Fortschrittsanzeige::Hauptfenster, m_Ablage);
    m_Fortschritt->Knopfbilder(false);
    m_Lauf = new Laufhost(*this, *m_Fortschritt);
}

void frmMain::Init_Splitter() {
    try {
        splProfil->SetControl1(picProfilliste);
        splProfil->SetControl2(tvwPL);
        splProfil->SetSplitterShowBar(false);
        splProfil->SetSplitterSize(0);
        splProfil->SetControlKeepProportion(false);
        splProfil->SetControl1MinSize(58);
        splProfil->SetControl1MaxSize(58);
        splProfil->SetSplitterPosition(58);

        splTop->SetControl1(splProfil);
        splTop->SetControl2(m_Hauptmenue);
        splTop->SetControlProportion(81.5f);
        splTop->SetControlKeepProportion(false);
        splTop->SetSplitterShowGripper(true);
        splTop->SetControl1MinSize(65);
        splTop->SetControl2MinSize(50);
        splTop->SetGripperColor2(Dialogstil::Farbnummer(QPalette::Base));
        splTop->SetSplitterColorAussen(Dialogstil::Farbnummer(QPalette::Midlight));
        splTop->SetSplitterColorInnen(Dialogstil::Farbnummer(QPalette::Midlight));
        splTop->SetSplitterPosition(65);


        splMain->SetControl1(splTop);
        splMain->SetControl2(m_Protokollfenster);
        m_Protokollfenster->SetSplMain(splMain);
        splMain->SetSplitterSize(2);
        splMain->SetControlProportion(50.6f);
        splMain->SetControlKeepProportion(true);
        splMain->SetSplitterShowGripper(true);
        splMain->SetControl2MinSize(50);
        splMain->SetGripperColor2(Dialogstil::Farbnummer(QPalette::Base));
        splMain->SetSplitterPosition(21);
        for (Splitter2* s : {splMain}) {
            s->SetSplitterColorAussen(Dialogstil::Farbnummer(QPalette::Midlight));
            s->SetSplitterColorInnen(Dialogstil::Farbnummer(QPalette::Midlight));
        }
        setCentralWidget(splMain);
        splMain->show();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Splitter", "frmMain", e);
    }
}

// ---- Splitter panes ----

void frmMain::SetControl1(Splitter2* s, QWidget* w, bool visible) {
    if (s->Control1() != w) s->SetControl1(w);
    s->SetControl1Visible(visible);
}

void frmMain::SetzeArbeitsbereich(QWidget* pane) {
    if (splTop->Control2() != pane) splTop->SetControl2(pane);
    pane->show();
}

void frmMain::Haken(int id, bool checked) {
    for (QAction* a : cBar->FindAll(id)) modGlobalFunctions::SetChecked(a, checked);
}

// ---- The pane switch ----

void frmMain::Init_MainWindow(int anzeigen, int vorgangTyp) {
    if (QThread::currentThread() != thread()) {
        // Called by a run's worker: in order with its other updates.
        m_Lauf->Auftrag([this, anzeigen, vorgangTyp] { Init_MainWindow(anzeigen, vorgangTyp); });
        return;
    }
    try {
        QWidget* hauptmenue = m_Hauptmenue;
        Fortschrittsanzeige& p = *m_Fortschritt;
        switch (anzeigen) {
        case Hauptmenue:
            for (QWidget* w : {static_cast<QWidget*>(picQuickSync), static_cast<QWidget*>(m_Report->splReport),
                               static_cast<QWidget*>(m_Fortschritt)})
                w->hide();
            if (splTop->Control2Name() != hauptmenue->objectName()) SetzeArbeitsbereich(hauptmenue);
            for (int id : {H::KnopfHauptmenue, H::Hauptmenue}) Haken(id, true);
            for (int id : {H::KnopfReport, H::KnopfQuickSync, H::Reportfenster, H::QuickSync}) Haken(id, false);
            break;
        case Fortschritt: {
            for (int id : kBereichsschalter) Haken(id, false);
            for (QWidget* w : {hauptmenue, picQuickSync, static_cast<QWidget*>(m_Report->splReport)}) w->hide();
            if (splTop->Control1Visible()) {
                splTop->SetControl1Visible(false);
                splTop->setProperty("Tag", "1");
            } else {
                splTop->setProperty("Tag", "0");
            }
            qxFrame* optionen = p.fraFortschritt[2];
            const auto nachPixel = [this](long twips) { return Twips::ZuPixelY(twips, this); };
            const auto nachTwips = [this](int pixels) { return Twips::AusPixelY(pixels, this); };
            QWidget* nachLauf[] = {p.chkPCausschalten, p.chkPCausschaltenFehler, p.chkPCausschaltenErzwingen,
                                   p.cboComputerBeenden};
            if (vorgangTyp == 0 || vorgangTyp == 2) {
                optionen->resize(optionen->width(), nachPixel(2970));
                p.picVorgang->resize(p.picVorgang->width(), nachPixel(nachTwips(optionen->y()) + 2970));
                p.fraFortschritt[0]->SetCaption(QString::fromStdString(
                    vorgangTyp == 0 ? TL(335, "Kopiervorgang läuft...") : TL(339, "Kopiervorschau wird abgearbeitet...")));
                for (QWidget* w : nachLauf) w->show();
            } else if (vorgangTyp == 1) {
                // Only the priority and pause lines stay under "Optionen".
                const long unten = nachTwips(p.txtPause->y()) + nachTwips(p.txtPause->height()) + 150;
                p.picVorgang->resize(p.picVorgang->width(), nachPixel(nachTwips(optionen->y()) + unten));
                optionen->resize(optionen->width(), nachPixel(unten));
                p.fraFortschritt[0]->SetCaption(QString::fromStdString(TL(337, "Kopiervorschau wird erstellt...")));
                for (QWidget* w : nachLauf) w->hide();
                p.chkKopiervorschauErstellen->setChecked(false);
                p.chkKopiervorschauErstellen->hide();
            }
            SetzeArbeitsbereich(m_Fortschritt);
            break;
        }
        case Report:
            for (int id : {H::KnopfHauptmenue, H::KnopfQuickSync, H::Hauptmenue, H::QuickSync}) Haken(id, false);
            for (int id : {H::KnopfReport, H::Reportfenster}) Haken(id, true);
            for (QWidget* w : {hauptmenue, picQuickSync, static_cast<QWidget*>(m_Fortschritt)}) w->hide();
            if (splTop->Control2Name() != m_Report->splReport->objectName()) SetzeArbeitsbereich(m_Report->splReport);
            break;
        case QuickSync:
            for (int id : {H::KnopfHauptmenue, H::KnopfReport, H::Hauptmenue, H::Reportfenster}) Haken(id, false);
            for (int id : {H::KnopfQuickSync, H::QuickSync}) Haken(id, true);
            for (QWidget* w : {hauptmenue, static_cast<QWidget*>(m_Report->splReport), static_cast<QWidget*>(m_Fortschritt)}) w->hide();
            m_QuickSyncBereich->Init_QuickSync();
            SetzeArbeitsbereich(picQuickSync);
            break;
        case Legende: {
            for (int id : {H::KnopfProfilliste, H::Profilliste}) Haken(id, false);
            const QAction* legende = cBar->FindControl(H::Reportlegende);
            const bool neu = !(legende && legende->isChecked());
            Haken(H::Reportlegende, neu);
            for (QAction* a : m_Report->cbrReport->FindAll(ReportBefehl::Reportlegende)) modGlobalFunctions::SetChecked(a, neu);
            SetControl1(splTop, picLegende, neu);
            break;
        }
        case Profilliste: {
            Haken(H::Reportlegende, false);
            for (QAction* a : m_Report->cbrReport->FindAll(ReportBefehl::Reportlegende)) modGlobalFunctions::SetChecked(a, false);
            const QAction* pl = cBar->FindControl(m_Symbolleiste, H::KnopfProfilliste);
            const bool neu = !(pl && pl->isChecked()) && !HideProfilliste();
            for (int id : {H::Profilliste, H::KnopfProfilliste}) Haken(id, neu);
            SetControl1(splTop, splProfil, neu);
            break;
        }
        case NurFortschritt:
            for (int id : kBereichsschalter) Haken(id, false);
            for (QWidget* w : {hauptmenue, picQuickSync, static_cast<QWidget*>(m_Report->splReport)}) w->hide();
            SetzeArbeitsbereich(m_Fortschritt);
            break;
        default:
            break;
        }
        NeuesProfilBefehleAbgleichen();
        QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_MainWindow", "frmMain", e);
    }
}

void frmMain::NeuesProfilBefehleAbgleichen() {
    const bool neuesProfil = !HideProfilliste() && splTop->Control1Name() == splProfil->objectName();
    const bool links = splTop->Control1Visible();
    m_Hauptmenue->Eintrag_Enabled(HauptmenueEintrag::NeuesProfil, neuesProfil && links);
    m_Hauptmenue->Eintrag_Enabled(HauptmenueEintrag::Profileigenschaften, links);
    // A run's own pane switch (its start) comes after the window was locked: while a run holds
    // the window its commands stay disabled.
    for (int id : {H::KnopfNeu, H::NeuesProfil})
        for (QAction* a : cBar->FindAll(id)) a->setEnabled(neuesProfil && !Ctx().VorgangAktiv);
}

void frmMain::Init_Reportlegende(QTreeWidget* tvwRep) { ::Init_Reportlegende(tvwRep); }
