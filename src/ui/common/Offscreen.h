#pragma once
// The windowed roles without a display: they run on Qt's offscreen platform, which stays quiet
// about the window features it lacks.
#include <memory>

class QApplication;

namespace Offscreen {
// True when an X11 or Wayland display is named in the environment.
bool HatDisplay();
// Before the application is made: chooses the offscreen platform when there is no display and no
// platform was asked for, and then filters the platform's notices.
void Vorbereiten();
// The application a windowed role makes when the process has none yet (prepared as above);
// nothing when there is one already, which then serves the role.
std::unique_ptr<QApplication> Anwendung();
} // namespace Offscreen
