// The six command-bar sets of the main window, the menu bar and the standard toolbar with their
// command numbers, captions, keys, pictures and first states.
#include "ui/mainwindow/frmMain.h"

#include "platform/modMain.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/CommandBars.h"
#include "ui/report/Reportlegende.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

using modGlobalFunctions::AddControl;
using modGlobalFunctions::Befehlseintrag;
using z_Translate::TL;

namespace {

constexpr int Shift = 4, Ctrl = 8, CtrlShift = 12;

// One row of the menu table: number, caption and its text number, key, picture, group start,
// created disabled, created checked. Popups (kind 2 or 3) open the entries that follow until
// the next popup of the same level.
struct Menuzeile {
    int Art, Id, Nr;
    const char* Caption;
    int Modifier;
    const char* Key;
    int Icon;
    bool Gruppe = false, Aus = false, Haken = false;
};

struct Popup {
    int Id, Nr;
    const char* Caption;
    std::vector<Menuzeile> Zeilen;
};

const std::vector<Popup>& Menutabelle() {
    static const std::vector<Popup> t = {
        {0, 1510, "&Datei",
         {{1, 100, 2469, "Neues Profil", 0, "", 38, true, true},
          {3, 1, 96, "&Datensicherung", 0, "", 27, true},
          {1, 101, 2470, "Import", 0, "", 104},
          {1, 102, 2471, "Export", 0, "", 103},
          {1, 105, 71, "&Beenden", Ctrl, "X", 77, true}}},
        {0, 79, "A&nsicht",
         {{1, 110, 80, "&Hauptmenü", 0, "F11", 48},
          {1, 111, 82, "&Reportfenster", 0, "F12", 49},
          {1, 112, 81, "&QuickSync", Ctrl, "Q", 50},
          {1, 113, 1511, "&Profilliste", 0, "", 32, true, false, true},
          {1, 114, 83, "Report&legende", 0, "F9", 30}}},
        {0, 72, "&Ausführen",
         {{1, 120, 74, "&Kopiervorgang starten", 0, "F3", 28},
          {1, 121, 73, "Kopiervorschau &erstellen", 0, "F4", 51, true},
          {1, 122, 75, "Kopiervorschau &abarbeiten", 0, "F5", 52, false, true}}},
        {0, 84, "Pr&otokoll",
         {{1, 130, 85, "&Allgemein", Ctrl, "F1", 43},
          {1, 131, 86, "&Fehler", Ctrl, "F2", 108},
          {1, 132, 87, "&Zip", Ctrl, "F4", 110},
          {1, 133, 88, "&QuickSync", Shift, "F5", 109},
          {1, 134, 89, "&Scheduler", Ctrl, "F3", 106, true},
          {1, 135, 90, "Dienst", Shift, "F6", 107},
          {1, 136, 3333, "Protokollordner öffnen", 0, "", 71, true}}},
        {0, 91, "&Extras",
         {{1, 140, 92, "&Optionen", Ctrl, "O", 54, true},
          // Ctrl+A is the select-all key of text fields; a focused field gets it first.
          {1, 141, 95, "&Verknüpfungsmanager", Ctrl, "A", 44, true},
          {1, 177, 2472, "Profilverkettungen", 0, "", 45, true},
          {1, 142, 2473, "&Umgebungsvariablen", 0, "", 102, true},
          {1, 145, 3925, "Speed-Test", 0, "", 9999, true},
          {1, 143, 93, "&Scheduler", Ctrl, "T", 55, true},
          {1, 144, 94, "Service &Tool", 0, "", 56}}},
        {2, 1502, "S&prache",
         {{1, 103, 1503, "Deutsch", CtrlShift, "D", 100},
          {1, 104, 1504, "Englisch", CtrlShift, "E", 101},
          {1, 107, 4076, "Niederländisch", CtrlShift, "N", 127},
          {1, 108, 5002, "Italienisch", CtrlShift, "I", 128}}},
        {0, 97, "&?",
         {{1, 150, 98, "&Hilfe", 0, "F1", 58},
          // Ctrl+O belongs to the options alone.
          {1, 151, 1811, "Internet Supportforum", 0, "", 59},
          {1, 313, 3189, "Wichtige Hinweise", 0, "", 115},
          {1, 153, 100, "Internet Homepage", Ctrl, "H", 61, true},
          {1, 154, 103, "Internet &Update", Ctrl, "W", 62},
          {1, 157, 109, "&Info", Ctrl, "I", 76, true}}},
    };
    return t;
}

// The toolbar: number, caption, tooltip (0: the caption), picture, group start, created disabled.
struct Knopf {
    int Id, Nr;
    const char* Caption;
    int TipNr;
    const char* Tip;
    int Icon;
    bool Gruppe = false, Aus = false;
};

const std::vector<Knopf>& Symboltabelle() {
    static const std::vector<Knopf> t = {
        {106, 2475, "Neu", 2913, "Neues Profil erstellen", 38},
        {121, 2476, "Vorschau", 2914, "Kopiervorschau starten", 51, true},
        {122, 3438, "Abarbeiten", 3439, "Kopiervorschau abarbeiten", 52, false, true},
        {120, 2477, "Kopieren", 2915, "Kopiervorgang starten", 28, true},
        {300, 1633, "Hauptmenü", 0, "", 48, true},
        {301, 164, "Report", 2916, "Reportfenster anzeigen", 49},
        {302, 163, "QuickSync", 0, "", 50},
        {303, 1512, "Profilliste", 0, "", 32, true},
        {114, 3112, "Legende", 3113, "Reportlegende anzeigen", 30},
        {304, 165, "Optionen", 0, "", 54, true},
        {141, 2478, "Verknüpfung", 2917, "Verknüpfungsmanager", 44},
        {305, 1513, "Scheduler", 2918, "Tolvane Scheduler", 55, true},
        {306, 1514, "Dienst", 2919, "Tolvane Service Tool", 56},
        {313, 3190, "Hinweise", 3207, "Wichtige Hinweise", 115, true},
        {311, 174, "Beenden", 2923, "Tolvane beenden", 77, true},
    };
    return t;
}

Befehlseintrag Eintrag(const Menuzeile& z) {
    Befehlseintrag e;
    e.Art = z.Art;
    e.Id = z.Id;
    e.Caption = TL(z.Nr, z.Caption);
    e.CaptionNr = z.Nr;
    e.Icon = z.Icon;
    e.BeginGroup = z.Gruppe;
    e.KeyModifier = z.Modifier;
    e.KeyText = z.Key;
    e.Enabled = !z.Aus;
    e.Checked = z.Haken;
    return e;
}

} // namespace

void frmMain::Init_Commandbar() {
    try {
        // cBar is this window's menu bar and toolbar; the other sets are bar hosts placed in
        // their panes, filled by their own parts.
        cBar = new cCommandBars(this, "cBar", ":/imlMain/");
        connect(cBar, &cCommandBars::Execute, this, &frmMain::cBar_Execute);
        const std::pair<cCommandBars**, std::pair<const char*, QWidget*>> hosts[] = {
            {&cbrProfil, {"cbrProfil", picProfilliste}},
            {&cbrQuickSync, {"cbrQuickSync", picQuickSync}},
            {&cbrReportlegende, {"cbrReportlegende", picLegende}},
        };
        for (const auto& [set, def] : hosts) {
            auto* host = new QMainWindow(def.second);
            host->setWindowFlags(Qt::Widget); // a child, not a window of its own
            host->setObjectName(def.first);
            static_cast<QBoxLayout*>(def.second->layout())->insertWidget(0, host);
            const bool mitBildern = std::string(def.first) != "cbrReportlegende";
            *set = new cCommandBars(host, def.first, mitBildern ? ":/imlMain/" : "");
        }
        Init_ToolbarReportlegende(*cbrReportlegende);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Commandbar", "frmMain", e);
    }
}

std::vector<cCommandBars*> frmMain::Befehlsleisten() const {
    return {cBar, cbrProfil, cbrQuickSync, cbrReportlegende, cbrReport};
}

void frmMain::ChangeTheme(int theme) { modThemes::ChangeTheme(theme, Befehlsleisten()); }

void frmMain::Init_MenuMain() {
    try {
        QMenuBar* bar = menuBar();
        bar->setObjectName("Menueleiste");
        bar->setWindowTitle(QString::fromStdString(TL(2468, "Menüleiste")));
        bar->setProperty("tlTag", 2468);
        for (const Popup& p : Menutabelle()) {
            Befehlseintrag e;
            e.Art = 2;
            e.Id = p.Id;
            e.Caption = TL(p.Nr, p.Caption);
            e.CaptionNr = p.Nr;
            QAction* popup = AddControl(*cBar, bar, e);
            QMenu* menu = popup->menu();
            QMenu* unter = nullptr; // "&Datensicherung" takes Import and Export
            for (const Menuzeile& z : p.Zeilen) {
                if (z.Art == 3) {
                    unter = AddControl(*cBar, menu, Eintrag(z))->menu();
                    continue;
                }
                const bool inUnter = unter && (z.Id == 101 || z.Id == 102);
                AddControl(*cBar, inUnter ? unter : menu, Eintrag(z));
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_MenuMain", "frmMain", e);
    }
}

void frmMain::Init_ToolbarMain() {
    try {
        m_Symbolleiste = cBar->AddToolBar(QString::fromStdString(TL(2474, "Symbolleiste")), "Symbolleiste");
        m_Symbolleiste->setProperty("tlTag", 2474);
        m_Symbolleiste->setIconSize(QSize(16, 16));
        m_Symbolleiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (const Knopf& k : Symboltabelle()) {
            Befehlseintrag e;
            e.Id = k.Id;
            e.Caption = TL(k.Nr, k.Caption);
            e.CaptionNr = k.Nr;
            e.Icon = k.Icon;
            e.BeginGroup = k.Gruppe;
            if (k.TipNr) e.Tooltip = TL(k.TipNr, k.Tip), e.TooltipNr = k.TipNr;
            e.Enabled = !k.Aus;
            QAction* a = AddControl(*cBar, m_Symbolleiste, e);
            if (k.Id == 303) {
                // Applying the options at start-up flips this once through the pane switch.
                int showPL = 1;
                try {
                    showPL = std::stoi(modMainAll::GetSettings("Optionen", "ShowPL", "1"));
                } catch (const std::exception&) {
                    showPL = 0;
                }
                modGlobalFunctions::SetChecked(a, showPL != 1);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_ToolbarMain", "frmMain", e);
    }
}
