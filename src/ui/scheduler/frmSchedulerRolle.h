#pragma once
// The scheduler role (tolvane -S): the application, the scheduler window, its event loop.
#include "startup/Programmstart.h"

#include <string>

namespace frmSchedulerRolle {
// Runs the scheduler window until it unloads. Without a display it runs on the offscreen
// platform; SIGTERM and SIGINT arrive as a close request of the system.
modMain::RollenErgebnis Ausfuehren();
// A message of a second start ("raise", "close"); safe from any thread.
void Nachricht(const std::string& message);
} // namespace frmSchedulerRolle
