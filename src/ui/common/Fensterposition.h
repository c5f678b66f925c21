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

// Dialogs that keep their placement in [Form] of the settings file as "Left<s>", "Top<s>",
// "Width<s>", "Height<s>" (twips) and "WindowState<s>" (0 normal, 1 minimised, 2 maximised).
// FormLesen: left and top default to centring the design size (twips) on the screen, width and
// height to `breite` x `hoehe` (8000 x 7000 unless given); a corner on no screen becomes 0, 0.
void FormLesen(QWidget* fenster, const std::string& s, int entwurfBreite, int entwurfHoehe, int breite = 8000,
               int hoehe = 7000);
// Only the place: "Left<s>" and "Top<s>" (twips), by default centring the window's present size on
// its screen; a corner on no screen becomes 0, 0. The size stays; nothing is written.
void FormOrtLesen(QWidget* fenster, const std::string& s);
// The stored state, for the first activation: 2 maximises, anything else (1 too) opens normal.
void FormZustandAnwenden(QWidget* fenster, const std::string& s);
// The five keys (a minimised or maximised window's normal rectangle), only when the option
// FensterpositonSpeichern is 1.
void FormSchreiben(const QWidget* fenster, const std::string& s);

} // namespace Fensterposition
