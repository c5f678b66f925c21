#pragma once
// Window positions and sizes kept in INI files in twips (1440 per logical inch and axis,
// rounded half to even), the way the program's settings store them.
#include <string>

class QWidget;

namespace Fensterposition {

// The four keys of a window's rectangle and the size used when none is stored (0: the window's
// present size). With a stored size missing, the window is centred by its present size.
struct Schluessel {
    std::string W, H, L, T;
    long BreiteVorgabe = 0, HoeheVorgabe = 0;
};
void Lesen(QWidget* fenster, const std::string& iniDatei, const std::string& section, const Schluessel& s);
void Schreiben(const QWidget* fenster, const std::string& iniDatei, const std::string& section, const Schluessel& s);

// Reads "<prefix>W", "<prefix>H", "<prefix>L", "<prefix>T" of the section (defaults: the window's
// present size, centred on its screen), sets the window to normal state and moves it there. A
// left or top that is negative or on no screen becomes 0.
void Lesen(QWidget* fenster, const std::string& iniDatei, const std::string& section,
           const std::string& prefix = "Main");
// Writes the four keys from the window's normal rectangle.
void Schreiben(const QWidget* fenster, const std::string& iniDatei, const std::string& section,
               const std::string& prefix = "Main");

} // namespace Fensterposition
