#pragma once
// The entries of the main-menu page (the index of the label and picture arrays lblHauptmenu and
// imgHauptmenu); frmMain::Hauptfenster_Menu dispatches them (Hauptmenue.cpp).
#include "ui/common/Befehlstabelle.h"

#define TOLVANE_HAUPTMENUE_EINTRAEGE(X)                                                                 \
    X(Kopiervorschau, 0) X(Kopiervorgang, 1) X(Optionen, 2) X(Verknuepfungsmanager, 3) X(Scheduler, 4)  \
    X(ServiceTool, 5) X(Dokumentation, 6) X(Info, 7) X(Supportforum, 8) X(Homepage, 9) X(Update, 10)    \
    X(NeuesProfil, 12) X(QuickSync, 13) X(Report, 14) X(LogZip, 15) X(LogAllgemein, 16)                 \
    X(LogFehler, 17) X(Profileigenschaften, 18) X(Profilliste, 19) X(Profilverkettungen, 20)            \
    X(Deutsch, 21) X(Abarbeiten, 22) X(Englisch, 23) X(Niederlaendisch, 24) X(Italienisch, 25)

namespace HauptmenueEintrag {

enum Id : int { TOLVANE_HAUPTMENUE_EINTRAEGE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_HAUPTMENUE_EINTRAEGE(TOLVANE_BEFEHL_NAME)};
// The highest index of the arrays.
constexpr int Hoechster = Italienisch;

} // namespace HauptmenueEintrag
