#pragma once
// The windows of other parts of the program that the editor's external-action pages open: the
// service dialog, the text editor and the chaining window. They live in folders the editor may
// not include, so the window layer that owns them hands them in here once at start-up; without
// them the commands say that the window is missing.
#include <array>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace PEFenster {

// One service entry as the service dialog takes and gives it.
struct Dienstwahl {
    std::string Titel;
    std::vector<std::string> Aktionen; // "Starten", "Anhalten", "Beenden"
    int Aktion = 0;                    // in: preselected, out: chosen
    std::string Dienst;                // in: to preselect; out: the unit name
    std::string Anzeige;               // out: the display name
    bool Netzwerk = false;             // out: "Netzwerk-Computer:" chosen
    std::string Computer, Benutzer, Passwort;
    std::array<bool, 5> Vorgang{true, true, true, true, true}; // KVG, KVS, KVA, SCH, KZ
};
// True when the dialog was closed with OK and a service chosen.
using DienstDialog = std::function<bool(QWidget* owner, Dienstwahl& wahl)>;
// Shows a file (text editor) or a profile (chaining window) modally.
using Dateifenster = std::function<void(QWidget* owner, const std::string& pfad)>;

void SetDienstDialog(DienstDialog dialog);
void SetTextEditor(Dateifenster editor);
void SetVerkettung(Dateifenster fenster);

// False when the window was not handed in (the call then does nothing).
bool DienstWaehlen(QWidget* owner, Dienstwahl& wahl, bool& gespeichert);
bool TextBearbeiten(QWidget* owner, const std::string& pfad);
bool VerkettungZeigen(QWidget* owner, const std::string& profilpfad);

} // namespace PEFenster
