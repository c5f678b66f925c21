// The one dispatcher of the menu bar, the standard toolbar and their keys (through the command
// table, Werkzeugbefehle.cpp); the toolbar context menu.
#include "ui/mainwindow/frmMain.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/CommandBars.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/profilelist/ProfillisteBefehle.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace B = HauptBefehl;
using z_Translate::TL;

void frmMain::cBar_Execute(int id) {
    // During a run every command, key included, is dropped without a trace.
    if (Ctx().VorgangAktiv || LaufAktiv()) return;
    emit BefehlAusgefuehrt(id);
    try {
        if (const auto befehl = m_Befehle.find(id); befehl != m_Befehle.end()) befehl->second();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cBar_Execute", "frmMain", e, {std::to_string(id)});
    }
}

QMenu* frmMain::createPopupMenu() {
    QMenu* popup = QMainWindow::createPopupMenu();
    if (!popup) popup = new QMenu(this);
    try {
        Befehlstabelle::Eintrag(*cBar, popup,
                                {.Id = B::Symbolbeschriftung, .TextNr = 2467, .Text = "Symbolbeschriftung",
                                 .Typ = Befehlstabelle::Art::Schalter,
                                 .Haken = m_Symbolleiste->toolButtonStyle() != Qt::ToolButtonIconOnly});
    } catch (const std::exception& e) {
        modMain::FehlerReport("cBar_ToolBarContextMenu", "frmMain", e);
    }
    return popup;
}
