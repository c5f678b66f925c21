// The report's command bars: the heading, the menu bar, the standard toolbar, the filter bar and
// the search bar of cbrReport with their command numbers, captions, pictures and first states,
// and the height of the bar pane that follows them.
#include "ui/report/ReportFenster.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/modMain.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/CommandBars.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>


using modGlobalFunctions::AddControl;
using modGlobalFunctions::Befehlseintrag;
using z_Translate::TL;

namespace {

struct Eintrag {
    int Id, Nr;
    const char* Caption;
    int Icon = -1;
    bool Gruppe = false;
};

struct Popup {
    int Id, Nr;
    const char* Caption;
    bool Gruppe;
    std::vector<Eintrag> Zeilen;
};

const std::vector<Popup>& Menutabelle() {
    static const std::vector<Popup> t = {
        {0, 3565, "Aktion", false,
         {{121, 3566, "Kopiervorschau von allen Profilen im Report erstellen", 75},
          {122, 3567, "Kopiervorschau abarbeiten", 52},
          {264, 3568, "Report löschen", 111}}},
        {0, 3569, "Ansicht", true,
         {{224, 3570, "Alle Profile auf-/zuklappen", 8},
          {225, 3571, "Alle Unterordner aufklappen", 66, true},
          {226, 3572, "Alle Unterordner zuklappen", 1},
          {227, 3573, "Alle Ordner mit Aktionen aufklappen", 74, true},
          {239, 3574, "Alle Ordner mit Aktionen (ohne Filter) aufklappen", 119},
          {228, 3575, "Alle Ordner mit Kopieraktionen aufklappen", 83}}},
        {0, 3576, "Spalten", true,
         {{230, 3577, "Änderungsdatum", 99, true},
          {237, 3578, "Erstellungsdatum", 79},
          {238, 3579, "Zugriffsdatum", 112},
          {231, 3580, "Dateigröße", 31, true},
          {233, 3581, "in Bytes (BS) anzeigen"},
          {234, 3582, "in Kilobytes (KB) anzeigen"},
          {235, 3583, "in Megabytes (MB) anzeigen"},
          {236, 3584, "in Gigabytes (GB) anzeigen"},
          {244, 3585, "Automatische Formatierung"},
          {232, 3586, "Attribute", 82, true}}},
        {256, 3587, "Entfernen", true,
         {{220, 3588, "Identische Dateien und Ordner ohne Aktion entfernen", 78},
          {229, 3589, "Dateien und Ordner ohne Aktion oder nicht vorhanden entfernen", 64},
          {221, 3590, "gefilterte Dateien und Ordner entfernen", 80},
          {222, 3591, "gefilterte Dateien und Ordner ohne Löschaktion entfernen"},
          {223, 3592, "Alle Dateien ohne Datumskonflikt entfernen", 25},
          {255, 3593, "Alle Profile ohne Einträge unterhalb von Quelle und Ziel entfernen", 41}}},
        {0, 3594, "Report", true,
         {{266, 3644, "Vollbild", 117},
          {262, 3595, "Reportteilung umschalten", 87},
          {263, 3596, "Spaltenbreite optimieren", 57},
          {265, 3597, "Infotabelle", 121},
          {115, 3598, "Info-Sprechblase", 116},
          {260, 3599, "Quellreport ausdrucken", 84, true},
          {261, 3600, "Zielreport ausdrucken", 85},
          {140, 3601, "Optionen", 54, true}}},
        {0, 3602, "?", true, {{114, 3603, "Reportlegende", 30}, {150, 3604, "Hilfe", 58}}},
    };
    return t;
}

// The standard toolbar; a split button's list follows it in `Liste`.
struct Knopf {
    int Id, Nr;
    const char* Caption;
    int Icon;
    bool Gruppe = false;
    std::vector<Eintrag> Liste = {};
};

const std::vector<Knopf>& Symboltabelle() {
    static const std::vector<Knopf> t = {
        {121, 1933, "Kopiervorschau von allen Profilen im Report erstellen", 75},
        {122, 175, "Kopiervorschau abarbeiten", 52},
        {264, 3052, "Report löschen", 111},
        {224, 184, "Alle Profile auf- und zuklappen", 8, true},
        {225, 186, "Alle Unterordner aufklappen", 66},
        {227, 188, "Alle Ordner mit Aktionen aufklappen", 74},
        {239, 3441, "Alle Ordner mit Aktionen (ohne Filter) aufklappen", 119},
        {228, 190, "Alle Ordner mit Kopieraktionen aufklappen", 83},
        {226, 187, "Alle Unterordner zuklappen", 1},
        {230, 191, "Änderungsdatum ein- und ausblenden", 99, true},
        {237, 2495, "Erstellungsdatum ein- und ausblenden", 79},
        {238, 3053, "Zugriffsdatum ein- und ausblenden", 112},
        {231, 192, "Dateigröße ein- und ausblenden", 31, false,
         {{233, 194, "in Bytes (BS) anzeigen"},
          {234, 195, "in Kilobytes (KB) anzeigen"},
          {235, 196, "in Megabytes (MB) anzeigen"},
          {236, 197, "in Gigabytes (GB) anzeigen"},
          {244, 3209, "Automatische Formatierung"}}},
        {232, 1816, "Attribute ein- und ausblenden", 82},
        {220, 181, "Identische Dateien und Ordner ohne Aktion entfernen", 78, true,
         {{229, 3002, "Dateien und Ordner ohne Aktion oder nicht vorhanden entfernen", 64},
          {221, 182, "gefilterte Dateien und Ordner entfernen", 80},
          {222, 183, "gefilterte Dateien und Ordner ohne Löschaktion entfernen"},
          {223, 1736, "Alle Dateien ohne Datumskonflikt entfernen", 25},
          {255, 3334, "Alle Profile ohne Einträge unterhalb von Quelle und Ziel entfernen", 41}}},
        {266, 3645, "Vollbild", 117, true},
        {262, 2496, "Reportansicht umschalten", 87},
        {263, 2497, "Spaltenbreite optimieren", 57},
        {265, 3548, "Infotabelle", 121},
        {260, 2498, "Quellreport ausdrucken", 84, true},
        {261, 2499, "Zielreport ausdrucken", 85},
        {140, 2500, "Optionen", 54, true},
        {114, 198, "Reportlegende", 30, true},
        {115, 3290, "Info-Sprechblase", 116},
        {150, 2501, "Hilfe Reportfenster", 58},
    };
    return t;
}

// The filter bar's action buttons: every one has id 1; its picture is the action it stands for.
const std::vector<Eintrag>& Filtertabelle() {
    static const std::vector<Eintrag> t = {
        {240, 554, "Filterung starten", 34},
        {241, 2503, "Filterung zurücksetzen", 35},
        {242, 2504, "Alle Filteraktionen auswählen", 36, true},
        {243, 2505, "Ausgewählte Filteraktionen zurücksetzen", 37},
        {1, 1774, "Datei ohne Aktion", 5, true},
        {1, 1775, "Datei ins Ziel kopieren", 16},
        {1, 1776, "Datei in Quelle kopieren", 18},
        {1, 1778, "Datei überschrieben", 7},
        {1, 1779, "Datei neu erstellt", 21},
        {1, 1780, "Datei nicht vorhanden", 20},
        {1, 1781, "Datei gefiltert", 9},
        {1, 1782, "Datei gelöscht", 6},
        {1, 1783, "Datei mit Fehler", 13},
        {1, 1784, "Datei in Quelle und Ziel geändert", 25},
        {1, 1777, "Identische Datei in Quelle und Ziel neu vorhanden", 26},
        {1, 1785, "Dateikopie im Ziel erstellen", 2},
        {1, 1786, "Dateikopie in Quelle erstellen", 24},
        {1, 1787, "Ordner ohne Aktion", 1, true},
        {1, 1788, "Ordner im Ziel erstellen", 15},
        {1, 1789, "Ordner in Quelle erstellen", 17},
        {1, 1790, "Ordner neu erstellt", 4},
        {1, 1793, "Ordner nicht vorhanden", 19},
        {1, 1791, "Ordner gefiltert", 10},
        {1, 1792, "Ordner gelöscht", 3},
        {1, 1794, "Ordner mit Fehler", 14},
    };
    return t;
}

Befehlseintrag Befehl(const Eintrag& z, bool enabled) {
    Befehlseintrag e;
    e.Id = z.Id;
    e.Caption = TL(z.Nr, z.Caption);
    e.CaptionNr = z.Nr;
    e.Icon = z.Icon;
    e.BeginGroup = z.Gruppe;
    e.Enabled = enabled;
    return e;
}

QToolBar* NeueLeiste(cCommandBars& set, int nr, const char* titel, const QString& name) {
    QToolBar* bar = set.AddToolBar(QString::fromStdString(TL(nr, titel)), name);
    bar->setProperty("tlTag", nr);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    return bar;
}

} // namespace

void ReportFenster::Init_ToolbarReport() {
    try {
        auto* host = new QMainWindow(picReport);
        // A QMainWindow is a window of its own unless told otherwise: here it is a child.
        host->setWindowFlags(Qt::Widget);
        host->setObjectName("cbrReport");
        picReport->layout()->addWidget(host);
        cbrReport = new cCommandBars(host, "cbrReport", ":/imlMain/");
        connect(cbrReport, &cCommandBars::Execute, this, &ReportFenster::cbrReport_Execute);

        // 1: the heading.
        m_Kopf = NeueLeiste(*cbrReport, 2492, "Überschrift", "Ueberschrift");
        auto* kopf = new QLabel(QString::fromStdString(" " + TL(1506, "Report")).toUpper(), m_Kopf);
        kopf->setObjectName("lblReportUeberschrift");
        QFont f = kopf->font();
        f.setBold(true);
        kopf->setFont(f);
        m_Kopf->addWidget(kopf)->setProperty("Id", 0);

        // 2: the menu bar (table A); entries in the popups start disabled.
        auto* menu = new QMenuBar(host);
        menu->setObjectName("Menueleiste");
        menu->setWindowTitle(QString::fromStdString(TL(3564, "Menüleiste")));
        host->setMenuBar(menu);
        for (const Popup& p : Menutabelle()) {
            Befehlseintrag e;
            e.Art = 2;
            e.Id = p.Id;
            e.Caption = TL(p.Nr, p.Caption);
            e.CaptionNr = p.Nr;
            e.BeginGroup = p.Gruppe;
            QMenu* popup = AddControl(*cbrReport, menu, e)->menu();
            for (const Eintrag& z : p.Zeilen) AddControl(*cbrReport, popup, Befehl(z, false));
        }

        // 3: the standard toolbar (table B), everything disabled but the split buttons' lists.
        m_Standard = NeueLeiste(*cbrReport, 2493, "Symbolleiste Standard", "SymbolleisteStandard");
        host->addToolBarBreak();
        for (const Knopf& k : Symboltabelle()) {
            QAction* a = AddControl(*cbrReport, m_Standard, Befehl({k.Id, k.Nr, k.Caption, k.Icon, k.Gruppe}, false));
            if (k.Liste.empty()) continue;
            auto* liste = new QMenu(m_Standard);
            liste->setObjectName(QString("Liste%1").arg(k.Id));
            for (const Eintrag& z : k.Liste) {
                Eintrag ohneBild = z;
                if (k.Id == 231) ohneBild.Icon = -1;
                AddControl(*cbrReport, liste, Befehl(ohneBild, true));
            }
            a->setMenu(liste);
            if (auto* knopf = qobject_cast<QToolButton*>(m_Standard->widgetForAction(a)))
                knopf->setPopupMode(QToolButton::MenuButtonPopup);
        }
        Befehlseintrag stop;
        stop.Id = 250;
        stop.Caption = " " + TL(2502, "STOP");
        stop.CaptionNr = 2502;
        stop.Tooltip = TL(2925, "Vorgang beenden");
        stop.TooltipNr = 2925;
        stop.Icon = 29;
        stop.BeginGroup = true;
        stop.Enabled = false;
        stop.Visible = false;
        QAction* stopAktion = AddControl(*cbrReport, m_Standard, stop);
        if (auto* knopf = qobject_cast<QToolButton*>(m_Standard->widgetForAction(stopAktion)))
            knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        pbrReport = new QProgressBar(m_Standard);
        pbrReport->setObjectName("pbrReport");
        pbrReport->setRange(0, 100);
        pbrReport->setTextVisible(true);
        pbrReport->setMaximumWidth(150);
        QAction* fortschritt = m_Standard->addWidget(pbrReport);
        fortschritt->setProperty("Id", 251);
        fortschritt->setVisible(false);
        // The check marks that carry state.
        for (QAction* a : Befehle(265))
            modGlobalFunctions::SetChecked(a, modMainAll::GetSettings("Optionen", "ReportInfoVisible", "1") == "1");
        for (QAction* a : Befehle(115)) modGlobalFunctions::SetChecked(a, true);
        for (int id : {230, 237, 238, 231, 232, 266, 224}) SetHaken(id, false);

        // 4: the filter bar (table C), all disabled and unchecked.
        m_Filter = NeueLeiste(*cbrReport, 2494, "Filter", "Filter");
        for (const Eintrag& z : Filtertabelle()) {
            QAction* a = AddControl(*cbrReport, m_Filter, Befehl(z, false));
            if (z.Id != 1) continue;
            modGlobalFunctions::SetChecked(a, false);
            // The dispatcher has seen the click (and refuses it during a run); the button is
            // the one that knows which action it picks.
            connect(a, &QAction::triggered, this, [this, a] {
                if (m_LetzterReportBefehl == 1 && !Ctx().VorgangAktiv) modGlobalFunctions::SetChecked(a, !a->isChecked());
            });
        }

        // 5: the search bar (table D), all enabled.
        m_Suche = NeueLeiste(*cbrReport, 3796, "Suche", "Suche");
        Befehlseintrag suche;
        suche.Id = 0;
        suche.Caption = TL(4085, "Suche:");
        suche.CaptionNr = 4085;
        AddControl(*cbrReport, m_Suche, suche);
        txtSuche = new QLineEdit(m_Suche);
        txtSuche->setObjectName("txtSuche");
        txtSuche->setFixedWidth(200);
        m_Suche->addWidget(txtSuche)->setProperty("Id", 280);
        for (const auto& [id, nr, text, icon, tipNr, tip] :
             {std::tuple{281, 3798, "Quelle", 124, 3799, "Quelle durchsuchen"},
              std::tuple{282, 3800, "Ziel", 125, 3801, "Ziel durchsuchen"}}) {
            Befehlseintrag e = Befehl({id, nr, text, icon}, true);
            e.Tooltip = TL(tipNr, tip);
            e.TooltipNr = tipNr;
            AddControl(*cbrReport, m_Suche, e);
        }
        for (QToolBar* bar : {m_Kopf, m_Standard, m_Filter, m_Suche}) {
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            connect(bar, &QToolBar::visibilityChanged, this, [this] { cbrReport_Resize(); });
        }
        m_Suche->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        host->insertToolBarBreak(m_Filter);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_ToolbarReport", "frmMain", e);
    }
}

QWidget* ReportFenster::Leiste(int nummer) const {
    switch (nummer) {
    case 1: return m_Kopf;
    case 2: return cbrReport ? cbrReport->MenuBar() : nullptr;
    case 3: return m_Standard;
    case 4: return m_Filter;
    case 5: return m_Suche;
    default: return nullptr;
    }
}

std::vector<QAction*> ReportFenster::Befehle(int id) const {
    std::vector<QAction*> out;
    if (!cbrReport) return out;
    for (QAction* a : cbrReport->FindAll(id)) {
        const QObject* w = a->parent();
        if (w == m_Filter || w == m_Suche || w == m_Kopf) continue;
        out.push_back(a);
    }
    return out;
}

bool ReportFenster::Haken(int id) const {
    const QAction* a = cbrReport ? cbrReport->FindControl(Leiste(2), id) : nullptr;
    if (!a) a = cbrReport ? cbrReport->FindControl(Leiste(3), id) : nullptr;
    return a && a->isChecked();
}

void ReportFenster::SetHaken(int id, bool an) {
    for (QAction* a : Befehle(id)) modGlobalFunctions::SetChecked(a, an);
}

void ReportFenster::SetBefehlEnabled(int id, bool an) {
    for (QAction* a : Befehle(id)) a->setEnabled(an);
}

void ReportFenster::cbrReport_Resize() {
    try {
        if (!cbrReport || !m_Kopf || !m_Suche) return;
        // The host lays its bars out in rows (a row of several bars counts once, hidden bars
        // not at all); its size hint is the height of those rows.
        if (cbrReport->BarCount() != 5) return;
        cbrReport->Host()->layout()->invalidate();
        const int hoehe = cbrReport->Host()->sizeHint().height();
        if (hoehe <= 0) return;
        splReport2->SetControl1MaxSize(hoehe);
        splReport2->SetControl1MinSize(hoehe);
        splReport2->SetSplitterPosition(hoehe);
    } catch (const std::exception&) {
    }
}
