#pragma once
// The report's context menu: built anew on every right click from the row's kind, side, action,
// whether its file or folder exists, its profile's settings and whether the report is an
// editable copy preview. Only usable entries are added; each carries its command id and goes to
// the report bar set's dispatcher (cbrReport_Execute).
#include "preview/Reportaktionen.h"

#include <string>

class QMenu;
class QPoint;
class QWidget;
class cCommandBars;

namespace ReportMenu {

// The rows a right click works on. One row: the clicked row, when it is a folder or file row.
// Several rows: rows of the two top levels are taken out; rows of different profiles give
// false (no menu), as does a selection left empty.
bool MenueAuswahl(modReportaktionen::Auswahl& auswahl);

// Init_Report_Kontextmenu: the menu for the selection (its first row decides the kind and
// profile), made on `cbrReport`; nullptr when no entry is usable. The caller owns the menu.
// Reading the row's profile changes nothing of the loaded profile.
QMenu* Init_Report_Kontextmenu(cCommandBars& cbrReport, const modReportaktionen::Auswahl& auswahl);

// The right click on a tree (tvwR_MouseUp): shows the menu at `punkt` (coordinates of `baum`)
// and waits until it closes. `letzterBefehl` is the dispatcher's m_LetzterReportBefehl; when
// the entry "Windows Explorer Kontextmenü" (ExplorerKontextmenue) was chosen, the file manager menu of
// `aktuelleZeile` follows at the same point. Nothing here starts a program.
void tvwR_MouseUp(cCommandBars& cbrReport, modReportaktionen::Auswahl auswahl, int32_t aktuelleZeile, QWidget* baum,
                  const QPoint& punkt, int& letzterBefehl);

} // namespace ReportMenu
