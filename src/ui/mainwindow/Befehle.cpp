// The one dispatcher of the menu bar, the standard toolbar and their keys; the toolbar captions
// switch and the toolbar context menu.
#include "ui/mainwindow/frmMain.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/modMain.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/CommandBars.h"
#include "ui/profilelist/ProfillisteBefehle.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

using z_Translate::TL;

void frmMain::cBar_Execute(int id) {
    // During a run every command, key included, is dropped without a trace.
    if (Ctx().VorgangAktiv || m_LaufAktiv) return;
    emit BefehlAusgefuehrt(id);
    try {
        switch (id) {
        case 100: case 106: m_ProfillisteBefehle->Profil_Neu(false); break;
        case 101: Show_ImportTolvaneDaten(); break;
        case 102: Show_ExportTolvaneDaten(); break;
        case 103: ChangeLanguage(7); break;
        case 104: ChangeLanguage(9); break;
        case 107: ChangeLanguage(19); break;
        case 108: ChangeLanguage(16); break;
        case 109: ChangeLanguage(12); break;
        case 105: case 311: close(); break;
        case 110: case 300: Show_Hauptmenue(); break;
        case 111: case 301: Show_Reportfenster(); break;
        case 112: case 302: Show_QuickSync(); break;
        case 113: case 303: Show_Profilliste(); break;
        case 114: Show_Reportlegende(); break;
        case 120: Init_Kopiervorgang(false, false); break;
        case 121: Start_Kopiervorschau(0, false, false); break;
        case 122: Ask_Report_Abarbeiten(); break;
        case 130: Show_Log_Tolvane(); break;
        case 131: Show_Log_Fehler(); break;
        case 132: Show_Log_Zip(); break;
        case 133: Show_Log_QuickSync(); break;
        case 134: Show_Log_Scheduler(); break;
        case 135: Show_Log_Service_Tool(); break;
        case 136: z_Filesystem::xExploreFolderW(Ctx().LogOrdner); break;
        case 140: case 304: Show_Optionen(0); break;
        case 141: m_dienste->Show_Verknuepfungsmanager(); break;
        case 142: SystemVariablenAnzeigen(); break;
        case 143: case 305: Show_Scheduler(); break;
        case 144: case 306: Show_SchedulerService(); break;
        case 145: m_dienste->Speedtest(); break;
        case 150: case 307: ZeigeHilfe("inhalt.htm"); break;
        case 151: case 312: Show_Supportforum(); break;
        case 153: case 309: Show_Website(); break;
        case 154: case 310: Show_InternetUpdate(false); break;
        case 157: case 308: Show_Infofenster(); break;
        case 177: m_dienste->Profil_ShowVerkettung(false); break;
        case 313: ZeigeHilfe("b_wichtig.htm"); break;
        case 400: {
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
        QAction* a = popup->addAction(QString::fromStdString(TL(2467, "Symbolbeschriftung")));
        a->setProperty("Id", 400);
        a->setCheckable(true);
        a->setChecked(m_Symbolleiste->toolButtonStyle() != Qt::ToolButtonIconOnly);
        connect(a, &QAction::triggered, this, [this] { cBar->Ausloesen(400); });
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
