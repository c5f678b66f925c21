#pragma once
// The commands of the scheduler window's main bar (its set cBar) and the entry that switches
// the captions; Schedulerfenster::cBarMain_Execute dispatches them.
#include "ui/common/Befehlstabelle.h"

#include <vector>

#define TOLVANE_SCHEDULER_BEFEHLE(X)                                                                         \
    X(Aktivieren, 1)                                                                                         \
    X(Deaktivieren, 2)                                                                                       \
    X(Fortschritt, 3) X(Neu, 4) X(Bearbeiten, 5) X(Taskprotokoll, 6) X(Start, 7) X(Pause, 8) X(Stop, 9)      \
        X(Optionen, 10) X(Protokoll, 11) X(Hilfe, 12) X(Info, 13) X(Beenden, 14) X(Tolvane, 15)              \
            X(Dienst, 16) X(Spalten, 17) X(Symbolbeschriftung, 100)

namespace SchedulerCommandId {

enum Id : int { TOLVANE_SCHEDULER_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_SCHEDULER_BEFEHLE(TOLVANE_BEFEHL_NAME)};

// The seventeen buttons in bar order, with their keys F2 … F6.
const std::vector<Befehlstabelle::Zeile>& Leiste();

} // namespace SchedulerCommandId
