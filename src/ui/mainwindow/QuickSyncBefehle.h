#pragma once
// The commands of the QuickSync pane's bar (the set cbrQuickSync); frmMain::cbrQuickSync_Execute
// dispatches them (QuickSync.cpp). The numbers keep their kind across the window's sets.
#include "ui/common/Befehlstabelle.h"

#define TOLVANE_QUICKSYNC_BEFEHLE(X)                                                                 \
    X(Protokoll, 130) X(Hilfe, 150) X(Kopiervorschau, 121) X(SpeichernUnter, 172)                    \
    X(EinstellungenLoeschen, 173) X(EinstellungenBearbeiten, 174)

namespace QuickSyncBefehl {

enum Id : int { TOLVANE_QUICKSYNC_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_QUICKSYNC_BEFEHLE(TOLVANE_BEFEHL_NAME)};

// The bar's buttons.
const std::vector<Befehlstabelle::Zeile>& Leiste();

} // namespace QuickSyncBefehl
