// The command-bar sets of the main window; the menu bar and the standard toolbar of cBar with
// their command table (HauptBefehle.h).
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/QuickSyncBefehle.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/report/ReportFenster.h"
#include "ui/profilelist/ProfilBefehle.h"

#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "ui/common/CommandBars.h"
#include "ui/report/Reportlegende.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace HauptBefehl {

using Befehlstabelle::Art;
using Befehlstabelle::Ctrl;
using Befehlstabelle::CtrlShift;
using Befehlstabelle::KeinBild;
using Befehlstabelle::Shift;
using Befehlstabelle::Zeile;

const std::vector<Zeile>& Menue() {
    static const std::vector<Zeile> t = {
        {.TextNr = 1510, .Text = "&Datei", .Typ = Art::Popup, .Unter = {
            {.Id = NeuesProfil, .TextNr = 2469, .Text = "Neues Profil", .Bild = 38, .Gruppe = true, .Aus = true},
            {.Id = Datensicherung, .TextNr = 96, .Text = "&Datensicherung", .Bild = 27, .Typ = Art::PopupMitBild,
             .Gruppe = true, .Unter = {
                {.Id = Import, .TextNr = 2470, .Text = "Import", .Bild = 104},
                {.Id = Export, .TextNr = 2471, .Text = "Export", .Bild = 103}}},
            {.Id = Beenden, .TextNr = 71, .Text = "&Beenden", .Bild = 77, .Gruppe = true, .Modifier = Ctrl, .Taste = "X"}}},
        {.TextNr = 79, .Text = "A&nsicht", .Typ = Art::Popup, .Unter = {
            {.Id = Hauptmenue, .TextNr = 80, .Text = "&Hauptmenü", .Bild = 48, .Taste = "F11"},
            {.Id = Reportfenster, .TextNr = 82, .Text = "&Reportfenster", .Bild = 49, .Taste = "F12"},
            {.Id = QuickSync, .TextNr = 81, .Text = "&QuickSync", .Bild = 50, .Modifier = Ctrl, .Taste = "Q"},
            {.Id = Profilliste, .TextNr = 1511, .Text = "&Profilliste", .Bild = 32, .Typ = Art::Schalter, .Gruppe = true,
             .Haken = true},
            {.Id = Reportlegende, .TextNr = 83, .Text = "Report&legende", .Bild = 30, .Taste = "F9"}}},
        {.TextNr = 72, .Text = "&Ausführen", .Typ = Art::Popup, .Unter = {
            {.Id = Kopiervorgang, .TextNr = 74, .Text = "&Kopiervorgang starten", .Bild = 28, .Taste = "F3"},
            {.Id = Kopiervorschau, .TextNr = 73, .Text = "Kopiervorschau &erstellen", .Bild = 51, .Gruppe = true,
             .Taste = "F4"},
            {.Id = Abarbeiten, .TextNr = 75, .Text = "Kopiervorschau &abarbeiten", .Bild = 52, .Taste = "F5",
             .Aus = true}}},
        {.TextNr = 84, .Text = "Pr&otokoll", .Typ = Art::Popup, .Unter = {
            {.Id = LogAllgemein, .TextNr = 85, .Text = "&Allgemein", .Bild = 43, .Modifier = Ctrl, .Taste = "F1"},
            {.Id = LogFehler, .TextNr = 86, .Text = "&Fehler", .Bild = 108, .Modifier = Ctrl, .Taste = "F2"},
            {.Id = LogZip, .TextNr = 87, .Text = "&Zip", .Bild = 110, .Modifier = Ctrl, .Taste = "F4"},
            {.Id = LogQuickSync, .TextNr = 88, .Text = "&QuickSync", .Bild = 109, .Modifier = Shift, .Taste = "F5"},
            {.Id = LogScheduler, .TextNr = 89, .Text = "&Scheduler", .Bild = 106, .Gruppe = true, .Modifier = Ctrl,
             .Taste = "F3"},
            {.Id = LogDienst, .TextNr = 90, .Text = "Dienst", .Bild = 107, .Modifier = Shift, .Taste = "F6"},
            {.Id = Protokollordner, .TextNr = 3333, .Text = "Protokollordner öffnen", .Bild = 71, .Gruppe = true}}},
        {.TextNr = 91, .Text = "&Extras", .Typ = Art::Popup, .Unter = {
            {.Id = Optionen, .TextNr = 92, .Text = "&Optionen", .Bild = 54, .Gruppe = true, .Modifier = Ctrl, .Taste = "O"},
            // Ctrl+A is the select-all key of text fields; a focused field gets it first.
            {.Id = Verknuepfungsmanager, .TextNr = 95, .Text = "&Verknüpfungsmanager", .Bild = 44, .Gruppe = true,
             .Modifier = Ctrl, .Taste = "A"},
            {.Id = Profilverkettungen, .TextNr = 2472, .Text = "Profilverkettungen", .Bild = 45, .Gruppe = true},
            {.Id = Umgebungsvariablen, .TextNr = 2473, .Text = "&Umgebungsvariablen", .Bild = 102, .Gruppe = true},
            {.Id = Speedtest, .TextNr = 3925, .Text = "Speed-Test", .Bild = KeinBild, .Gruppe = true},
            {.Id = Scheduler, .TextNr = 93, .Text = "&Scheduler", .Bild = 55, .Gruppe = true, .Modifier = Ctrl, .Taste = "T"},
            {.Id = ServiceTool, .TextNr = 94, .Text = "Service &Tool", .Bild = 56}}},
        {.Id = Sprache, .TextNr = 1502, .Text = "S&prache", .Typ = Art::Popup, .Unter = {
            {.Id = Deutsch, .TextNr = 1503, .Text = "Deutsch", .Bild = 100, .Modifier = CtrlShift, .Taste = "D"},
            {.Id = Englisch, .TextNr = 1504, .Text = "Englisch", .Bild = 101, .Modifier = CtrlShift, .Taste = "E"},
            {.Id = Niederlaendisch, .TextNr = 4076, .Text = "Niederländisch", .Bild = 127, .Modifier = CtrlShift,
             .Taste = "N"},
            {.Id = Italienisch, .TextNr = 5002, .Text = "Italienisch", .Bild = 128, .Modifier = CtrlShift, .Taste = "I"}}},
        {.TextNr = 97, .Text = "&?", .Typ = Art::Popup, .Unter = {
            {.Id = Hilfe, .TextNr = 98, .Text = "&Hilfe", .Bild = 58, .Taste = "F1"},
            // Ctrl+O belongs to the options alone.
            {.Id = Supportforum, .TextNr = 1811, .Text = "Internet Supportforum", .Bild = 59},
            {.Id = WichtigeHinweise, .TextNr = 3189, .Text = "Wichtige Hinweise", .Bild = 115},
            {.Id = Homepage, .TextNr = 100, .Text = "Internet Homepage", .Bild = 61, .Gruppe = true, .Modifier = Ctrl,
             .Taste = "H"},
            {.Id = Update, .TextNr = 103, .Text = "Internet &Update", .Bild = 62, .Modifier = Ctrl, .Taste = "W"},
            {.Id = Info, .TextNr = 109, .Text = "&Info", .Bild = 76, .Gruppe = true, .Modifier = Ctrl, .Taste = "I"}}},
    };
    return t;
}

const std::vector<Zeile>& Symbolleiste() {
    static const std::vector<Zeile> t = {
        {.Id = KnopfNeu, .TextNr = 2475, .Text = "Neu", .Bild = 38, .TippNr = 2913, .Tipp = "Neues Profil erstellen"},
        {.Id = Kopiervorschau, .TextNr = 2476, .Text = "Vorschau", .Bild = 51, .Gruppe = true, .TippNr = 2914,
         .Tipp = "Kopiervorschau starten"},
        {.Id = Abarbeiten, .TextNr = 3438, .Text = "Abarbeiten", .Bild = 52, .TippNr = 3439,
         .Tipp = "Kopiervorschau abarbeiten", .Aus = true},
        {.Id = Kopiervorgang, .TextNr = 2477, .Text = "Kopieren", .Bild = 28, .Gruppe = true, .TippNr = 2915,
         .Tipp = "Kopiervorgang starten"},
        {.Id = KnopfHauptmenue, .TextNr = 1633, .Text = "Hauptmenü", .Bild = 48, .Gruppe = true},
        {.Id = KnopfReport, .TextNr = 164, .Text = "Report", .Bild = 49, .TippNr = 2916, .Tipp = "Reportfenster anzeigen"},
        {.Id = KnopfQuickSync, .TextNr = 163, .Text = "QuickSync", .Bild = 50},
        // Applying the options at start-up flips its check mark once through the pane switch.
        {.Id = KnopfProfilliste, .TextNr = 1512, .Text = "Profilliste", .Bild = 32, .Typ = Art::Schalter, .Gruppe = true},
        {.Id = Reportlegende, .TextNr = 3112, .Text = "Legende", .Bild = 30, .TippNr = 3113,
         .Tipp = "Reportlegende anzeigen"},
        {.Id = KnopfOptionen, .TextNr = 165, .Text = "Optionen", .Bild = 54, .Gruppe = true},
        {.Id = Verknuepfungsmanager, .TextNr = 2478, .Text = "Verknüpfung", .Bild = 44, .TippNr = 2917,
         .Tipp = "Verknüpfungsmanager"},
        {.Id = KnopfScheduler, .TextNr = 1513, .Text = "Scheduler", .Bild = 55, .Gruppe = true, .TippNr = 2918,
         .Tipp = "Tolvane Scheduler"},
        {.Id = KnopfServiceTool, .TextNr = 1514, .Text = "Dienst", .Bild = 56, .TippNr = 2919,
         .Tipp = "Tolvane Service Tool"},
        {.Id = WichtigeHinweise, .TextNr = 3190, .Text = "Hinweise", .Bild = 115, .Gruppe = true, .TippNr = 3207,
         .Tipp = "Wichtige Hinweise"},
        {.Id = KnopfBeenden, .TextNr = 174, .Text = "Beenden", .Bild = 77, .Gruppe = true, .TippNr = 2923,
         .Tipp = "Tolvane beenden"},
    };
    return t;
}

} // namespace HauptBefehl

void frmMain::Init_Commandbar() {
    try {
        // cBar is this window's menu bar and toolbar; the other sets are bar hosts placed in
        // their panes, filled by their own parts.
        cBar = new cCommandBars(this, "cBar", Bilder::Liste::Haupt, HauptBefehl::Namen);
        connect(cBar, &cCommandBars::Execute, this, &frmMain::cBar_Execute);
        const struct {
            cCommandBars** Set;
            const char* Name;
            QWidget* Pane;
            std::span<const Befehlstabelle::Befehlsname> Namen;
        } hosts[] = {
            {&cbrProfil, "cbrProfil", picProfilliste, ProfilBefehl::Namen},
            {&cbrQuickSync, "cbrQuickSync", picQuickSync, QuickSyncBefehl::Namen},
            {&cbrReportlegende, "cbrReportlegende", picLegende, {}},
        };
        for (const auto& h : hosts) {
            auto* host = new QMainWindow(h.Pane);
            host->setWindowFlags(Qt::Widget); // a child, not a window of its own
            host->setObjectName(h.Name);
            static_cast<QBoxLayout*>(h.Pane->layout())->insertWidget(0, host);
            const bool mitBildern = std::string(h.Name) != "cbrReportlegende";
            *h.Set = new cCommandBars(host, h.Name, mitBildern ? Bilder::Liste::Haupt : Bilder::Liste::Keine, h.Namen);
        }
        Init_ToolbarReportlegende(*cbrReportlegende);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Commandbar", "frmMain", e);
    }
}

std::vector<cCommandBars*> frmMain::Befehlsleisten() const {
    return {cBar, cbrProfil, cbrQuickSync, cbrReportlegende, m_Report->cbrReport};
}

void frmMain::ChangeTheme(int theme) { modThemes::ChangeTheme(theme, Befehlsleisten()); }

void frmMain::Init_MenuMain() {
    try {
        menuBar(); // the window's own menu bar
        Befehlstabelle::Menueleiste(*cBar, 2468, "Menüleiste", HauptBefehl::Menue());
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_MenuMain", "frmMain", e);
    }
}

void frmMain::Init_ToolbarMain() {
    try {
        m_Symbolleiste = Befehlstabelle::Leiste(*cBar, 2474, "Symbolleiste", "Symbolleiste", HauptBefehl::Symbolleiste());
        m_Symbolleiste->setToolButtonStyle(HauptBefehl::kSymbolleisteMitText);
        // Applying the options at start-up flips this once through the pane switch.
        int showPL = 1;
        try {
            showPL = std::stoi(Optionsschluessel::Gespeichert(Optionsschluessel::kOptionen, OPTIONSFELD(Ansicht.ShowPL)));
        } catch (const std::exception&) {
            showPL = 0;
        }
        if (QAction* a = cBar->FindControl(m_Symbolleiste, HauptBefehl::KnopfProfilliste))
            modGlobalFunctions::SetChecked(a, showPL != 1);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_ToolbarMain", "frmMain", e);
    }
}
