#pragma once
// The commands of the service tool's toolbar (its set cBar); frmServiceTool::cBar_Execute
// dispatches them. The service tool has a picture list of its own (Bilder::ServiceTool).
#include "ui/common/Befehlstabelle.h"

#define TOLVANE_SERVICETOOL_BEFEHLE(X)                                                                \
    X(LogTool, 1) X(Tolvane, 2) X(Scheduler, 3) X(Hilfe, 4) X(Info, 5) X(Beenden, 6) X(LogDienst, 7)  \
    X(Setup, 8) X(Status, 9) X(Optionen, 10)

namespace ServiceToolBefehl {

enum Id : int { TOLVANE_SERVICETOOL_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_SERVICETOOL_BEFEHLE(TOLVANE_BEFEHL_NAME)};

// The toolbar's ten buttons: the three page buttons with icon and caption, the others their icon.
const std::vector<Befehlstabelle::Zeile>& Leiste();

} // namespace ServiceToolBefehl
