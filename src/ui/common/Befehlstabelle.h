#pragma once
// The command tables of the windows and the one builder that turns them into bars and menus.
//
// A command set (the bars of one bar host and the menus that dispatch to it) lists its ids once,
// in its own header, as X(Name, number); the list gives the named constants and the names that
// the builder puts on the entries (objectName). Its bars are tables of rows: a row is one entry
// (command, popup, split button, toggle) with its id, text number, picture, key, style, popup
// rows and first state, and Befehlstabelle makes it a QAction of the set through
// modGlobalFunctions::AddControl. Every bar and menu of the windows is built here.
//
//   #define MEINE_BEFEHLE(X) X(Neu, 100) X(Beenden, 105)
//   namespace MeinBefehl {
//   enum Id : int { MEINE_BEFEHLE(TOLVANE_BEFEHL_ID) };
//   inline constexpr Befehlstabelle::Befehlsname Namen[] = {MEINE_BEFEHLE(TOLVANE_BEFEHL_NAME)};
//   }
#include <QString>

#include <span>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QToolBar;
class QWidget;
class cCommandBars;

#define TOLVANE_BEFEHL_ID(name, nummer) name = nummer,
#define TOLVANE_BEFEHL_NAME(name, nummer) ::Befehlstabelle::Befehlsname{nummer, #name},

namespace Befehlstabelle {

// One named id of a command set.
struct Befehlsname {
    int Id;
    const char* Name;
};
// The name of `id` in a set's list; nullptr when it has none.
const char* NameVon(std::span<const Befehlsname> namen, int id);

enum class Art {
    Befehl,       // runs its id
    Popup,        // opens its rows (Unter); its id runs nothing
    PopupMitBild, // a popup that shows a picture of its own
    Split,        // a toolbar button that runs its id; its arrow opens its rows (Unter)
    Schalter,     // runs its id and shows a check mark that only the program sets
};

// Key modifiers as the tables give them (the Windows accelerator flags).
constexpr int Shift = 4, Ctrl = 8, Alt = 16, CtrlShift = Ctrl | Shift;
// A picture number that no picture carries: the entry shows no picture.
constexpr int KeinBild = 9999;

// One entry of a bar or menu. Texts are German defaults translated by their numbers.
struct Zeile {
    int Id = 0;
    int TextNr = 0;
    const char* Text = "";
    int Bild = KeinBild;       // picture number of the set's picture list
    Art Typ = Art::Befehl;
    bool Gruppe = false;       // a separator before the entry
    int Modifier = 0;          // Shift, Ctrl, Alt
    const char* Taste = "";    // "F1" … "F12" or a character; bound on the whole set
    int TippNr = 0;            // 0: the caption is the tooltip
    const char* Tipp = "";
    bool Aus = false;          // created disabled
    bool Haken = false;        // created checked (a Schalter)
    bool Versteckt = false;    // created hidden
    bool MitText = false;      // on a toolbar: the caption beside the picture
    bool NurBild = false;      // on a toolbar: the picture alone (the caption is the tooltip)
    std::vector<Zeile> Unter = {}; // a popup's rows, a split button's drop-down
    const char* Name = nullptr;    // a popup's name (a command takes its set's name of its id)
};

// Adds `z` at the end of `bar` (a QMenuBar, QMenu or QToolBar of `set`) with its rows and
// returns its entry (nullptr after an error, which is reported).
QAction* Eintrag(cCommandBars& set, QWidget* bar, const Zeile& z);
// Adds every row in order.
void Fuellen(cCommandBars& set, QWidget* bar, std::span<const Zeile> zeilen);
// A new toolbar of `set` titled by a text number (0: `titel` as it stands), filled with `zeilen`.
QToolBar* Leiste(cCommandBars& set, int titelNr, const char* titel, const QString& objectName,
                 std::span<const Zeile> zeilen = {});
// The set's menu bar (made when the host has none) titled by a text number, filled with the
// popups of `zeilen`.
QMenuBar* Menueleiste(cCommandBars& set, int titelNr, const char* titel, std::span<const Zeile> zeilen = {},
                      const QString& objectName = QStringLiteral("Menueleiste"));
// A bar's heading: the translated text in capitals and bold, at the left of a menu bar or toolbar.
QLabel* Ueberschrift(QWidget* bar, int textNr, const char* text, const QString& objectName);

} // namespace Befehlstabelle
