// The one dispatcher of the menu bar, the standard toolbar and their keys; the toolbar captions
// switch and the toolbar context menu.
#include "ui/mainwindow/frmMain.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/CommandBars.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace B = HauptBefehl;
using z_Translate::TL;

void frmMain::cBar_Execute(int id) {
    // During a run every command, key included, is dropped without a trace.
    if (Ctx().VorgangAktiv || m_LaufAktiv) return;
    emit BefehlAusgefuehrt(id);
    try {
        switch (id) {
        case B::NeuesProfil: case B::KnopfNeu: m_ProfillisteBefehle->Profil_Neu(false); break;
        case B::Import: Show_ImportTolvaneDaten(); break;
        case B::Export: Show_ExportTolvaneDaten(); break;
        case B::Deutsch: ChangeLanguage(7); break;
        case B::Englisch: ChangeLanguage(9); break;
        case B::Niederlaendisch: ChangeLanguage(19); break;
        case B::Italienisch: ChangeLanguage(16); break;
        case B::Franzoesisch: ChangeLanguage(12); break;
        case B::Beenden: case B::KnopfBeenden: close(); break;
        case B::Hauptmenue: case B::KnopfHauptmenue: Show_Hauptmenue(); break;
        case B::Reportfenster: case B::KnopfReport: Show_Reportfenster(); break;
        case B::QuickSync: case B::KnopfQuickSync: Show_QuickSync(); break;
        case B::Profilliste: case B::KnopfProfilliste: Show_Profilliste(); break;
        case B::Reportlegende: Show_Reportlegende(); break;
        case B::Kopiervorgang: Init_Kopiervorgang(false, false); break;
        case B::Kopiervorschau: Start_Kopiervorschau(0, false, false); break;
        case B::Abarbeiten: Ask_Report_Abarbeiten(); break;
        case B::LogAllgemein: Show_Log_Tolvane(); break;
        case B::LogFehler: Show_Log_Fehler(); break;
        case B::LogZip: Show_Log_Zip(); break;
        case B::LogQuickSync: Show_Log_QuickSync(); break;
        case B::LogScheduler: Show_Log_Scheduler(); break;
        case B::LogDienst: Show_Log_Service_Tool(); break;
        case B::Protokollordner: z_Filesystem::xExploreFolderW(Ctx().LogOrdner); break;
        case B::Optionen: case B::KnopfOptionen: Show_Optionen(0); break;
        case B::Verknuepfungsmanager: m_dienste->Show_Verknuepfungsmanager(); break;
        case B::Umgebungsvariablen: SystemVariablenAnzeigen(); break;
        case B::Scheduler: case B::KnopfScheduler: Show_Scheduler(); break;
        case B::ServiceTool: case B::KnopfServiceTool: Show_SchedulerService(); break;
        case B::Speedtest: m_dienste->Speedtest(); break;
        case B::Hilfe: case B::KnopfHilfe: ZeigeHilfe("inhalt.htm"); break;
        case B::Supportforum: case B::KnopfSupportforum: Show_Supportforum(); break;
        case B::Homepage: case B::KnopfHomepage: Show_Website(); break;
        case B::Update: case B::KnopfUpdate: Show_InternetUpdate(false); break;
        case B::Info: case B::KnopfInfo: Show_Infofenster(); break;
        case B::Profilverkettungen: m_dienste->Profil_ShowVerkettung(false); break;
        case B::WichtigeHinweise: ZeigeHilfe("b_wichtig.htm"); break;
        case B::Symbolbeschriftung: {
            // The standard toolbar's captions on or off, kept in SymbolText.
            const bool an = m_Symbolleiste->toolButtonStyle() == Qt::ToolButtonIconOnly;
            m_Symbolleiste->setToolButtonStyle(an ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
            cBar_Resize();
            modMainAll::StoreSettings("Optionen", "SymbolText", an ? "1" : "0");
            break;
        }
        default: break;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("cBar_Execute", "frmMain", e, {std::to_string(id)});
    }
}

void frmMain::cBar_Resize() {
    // The window's layout gives splMain the space the bars leave free; lay it out now.
    if (QWidget* c = centralWidget()) c->updateGeometry();
}

void frmMain::cBar_ToolBarContextMenu(QMenu* popup) {
    try {
        Befehlstabelle::Eintrag(*cBar, popup,
                                {.Id = B::Symbolbeschriftung, .TextNr = 2467, .Text = "Symbolbeschriftung",
                                 .Typ = Befehlstabelle::Art::Schalter,
                                 .Haken = m_Symbolleiste->toolButtonStyle() != Qt::ToolButtonIconOnly});
    } catch (const std::exception& e) {
        modMain::FehlerReport("cBar_ToolBarContextMenu", "frmMain", e);
    }
}

QMenu* frmMain::createPopupMenu() {
    QMenu* popup = QMainWindow::createPopupMenu();
    if (!popup) popup = new QMenu(this);
    cBar_ToolBarContextMenu(popup);
    return popup;
}
