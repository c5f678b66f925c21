#pragma once
// The commands of the profile list's bars (the set cbrProfil: title row, "Profile", "Ordner",
// "Optionen") and of its context menu "ProfilMenu"; frmMain::cbrProfil_Execute is their one
// dispatcher. The numbers keep their kind across the window's sets (140 and 177 are the main
// menu's too, each set deciding the exact action).
#include "ui/common/Befehlstabelle.h"

#define TOLVANE_PROFIL_BEFEHLE(X)                                                                       \
    X(Sprechblase, 116) X(NeuLaden, 117) X(KopiervorschauOhneVerkettung, 123)                          \
    X(KopiervorschauOhneAktionen, 124) X(KopiervorgangOhneVerkettung, 125) X(Optionen, 140)            \
    X(Abarbeiten, 168) X(NeuesProfil, 170) X(ProfilUmbenennen, 171) X(ProfilKopieren, 172)              \
    X(ProfilLoeschen, 173) X(Profileigenschaften, 174) X(Profilprotokoll, 175)                          \
    X(VerknuepfungErstellen, 176) X(Profilverkettung, 177) X(OrdnerNeu, 178) X(OrdnerUmbenennen, 179)  \
    X(OrdnerLoeschen, 180) X(AktivierteAufklappen, 181) X(Hilfe, 182) X(Vorlage, 183)                   \
    X(Kopiervorgang, 184) X(Kopiervorschau, 185) X(Spaltenbreite, 186) X(SpalteKopiermodus, 187)       \
    X(SpalteLetzterStart, 188) X(AlleAufklappen, 189) X(AlleZuklappen, 190) X(OrdnerOeffnen, 191)      \
    X(ScreenshotPNG, 193) X(ScreenshotBMP, 194) X(Screenshotordner, 195) X(ScreenshotJPG, 196)         \
    X(NeuesProfilAssistent, 197) X(SpalteNotizen, 198)                                                   \
    X(SeiteKopiermodus, 200) X(SeiteKopierregeln, 201) X(SeiteDateioptionen, 202)                       \
    X(SeiteOrdneroptionen, 203) X(SeiteKonflikte, 204) X(SeiteSicherung, 205) X(SeiteDateifilter, 206)  \
    X(SeiteOrdnerfilter, 207) X(SeiteEigenschaftenfilter, 208) X(SeiteOptionen, 209)                    \
    X(SeiteDatensicherheit, 210) X(SeiteVerkettung, 211) X(SeiteProtokoll, 212) X(SeiteOrdner, 213)     \
    X(SeiteDFUE, 214) X(SeiteDienste, 215) X(SeiteLaufwerke, 216) X(SeiteProgramme, 217)                \
    X(SeiteVBSkripte, 218) X(SeiteInfo, 219)

namespace ProfilBefehl {

enum Id : int { TOLVANE_PROFIL_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_PROFIL_BEFEHLE(TOLVANE_BEFEHL_NAME)};
// The sub-menu "Screenshots erstellen" (it runs nothing).
constexpr int PopupScreenshots = 192;

// One of the three toolbars above the list: its name and its rows.
struct Leiste {
    const char* Name;
    std::vector<Befehlstabelle::Zeile> Zeilen;
};
const std::vector<Leiste>& Leisten();

// A page entry of "Profileigenschaften" in the context menu: its row, the code it records while
// the menu is open, the editor's page, and whether only expert mode shows it.
struct Seite {
    Befehlstabelle::Zeile Zeile;
    int Code, Editorseite;
    bool Experte;
};
const std::vector<Seite>& Seiten();

// The context menu's own rows (with the keys it shows beside them).
namespace Menue {
extern const Befehlstabelle::Zeile Profileigenschaften, Profilprotokoll, VerknuepfungErstellen, Profilverkettung,
    Screenshots, OrdnerNeu, OrdnerUmbenennen, OrdnerLoeschen, OrdnerOeffnen;
}

// The code a command records while the context menu is open (1-27); 0 for a command that acts at
// once.
int Wartecode(int id);

} // namespace ProfilBefehl
