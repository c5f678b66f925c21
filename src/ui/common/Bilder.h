#pragma once
// The pictures of the windows. Each picture number of a picture list (the main window's imlMain
// and imlMain32, the service tool's list) is a standard freedesktop icon name of the desktop's
// icon theme, loaded with QIcon::fromTheme: the user's theme where there is one,
// Breeze as the fallback theme, the resource's picture 9999 ("no icon") when neither has the
// name. A picture may carry an emblem (a second name drawn small in its lower right corner):
// a folder row of the report shows its action on the folder.
#include <QIcon>
#include <QImage>
#include <QStringList>

#include <span>
#include <string>

namespace Bilder {

enum class Liste {
    Keine,       // a bar set without pictures
    Haupt,       // imlMain: bars, menus, report rows, profile list (16 px)
    Haupt32,     // imlMain32: the main-menu page and the notification icon (32 px)
    ServiceTool, // the service tool's toolbar
    Timer,       // imlTimer: the scheduler window's bars, task rows and tray frames
};

// A number that no picture carries: an entry with it shows no picture.
constexpr int KeinBild = 9999;

struct Bild {
    int Nummer;
    const char* Name;             // freedesktop name ("tolvane": the program's own icon)
    const char* Emblem = nullptr; // drawn small in the lower right corner
};

// Every picture of a list, in number order.
std::span<const Bild> Tabelle(Liste liste);
// The picture of a number; nullptr when the list has none.
const Bild* Suche(Liste liste, int nummer);

// The fallback theme ("breeze").
const char* FallbackThema();
// Sets the icon theme up once: the desktop's icon folders, the fallback theme, and a warning in
// the program log when the fallback theme is missing. Every function below calls it.
void Einrichten();
// Whether the fallback theme lies in one of `ordner`; a warning in the program log when not.
bool FallbackPruefen(const QStringList& ordner);

// The picture of a number: a null icon for KeinBild and numbers without a picture.
QIcon Icon(Liste liste, int nummer);
// A theme icon by name (with an emblem); picture 9999 when neither theme has the name.
QIcon Thema(const char* name, const char* emblem = nullptr);
// The program's own icon (icons/tolvane.svg in the resource).
QIcon Programm();
// Picture 9999: a frame that says "no icon".
QIcon KeinIcon();
// `icon` with a faint drawing for its disabled state: an icon that is grey itself looks alike
// enabled and disabled otherwise.
QIcon Abblendbar(const QIcon& icon);
// Whether the name resolves in the fallback theme itself.
bool ImFallbackThema(const char* name);

// A profile's own icon: the first image of an ICO or BMP file (told by its content, not its
// name) centred in a 16 x 16 box; a null image for any other or unreadable file.
QImage Profilsymbol(const std::string& datei);

} // namespace Bilder
