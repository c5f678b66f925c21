#pragma once
// The main-window role: the application, the window, its event loop and the role's result.
#include "startup/Programmstart.h"

#include <string>

class frmMain;

namespace frmMainRolle {
// Runs the main window until it unloads. Without a display it runs on the offscreen platform.
// SIGTERM and SIGINT arrive as a close request.
modMain::RollenErgebnis Ausfuehren();
// Loads and shows the window (made with the program's services) as the role does.
void Laden(frmMain& fenster);
// A message of a second start ("raise", "close"); safe from any thread.
void Nachricht(const std::string& message);
// The program password window for an area (the login hook of the start-up).
bool Anmelden(int area);
} // namespace frmMainRolle
