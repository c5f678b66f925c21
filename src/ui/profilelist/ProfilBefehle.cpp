// The command table of the profile list's bars and context menu.
#include "ui/profilelist/ProfilBefehle.h"

namespace ProfilBefehl {

using Befehlstabelle::Art;
using Befehlstabelle::Ctrl;
using Befehlstabelle::KeinBild;
using Befehlstabelle::Shift;
using Befehlstabelle::Zeile;

const std::vector<Leiste>& Leisten() {
    static const std::vector<Leiste> t = {
        {"Profile",
         {{.Id = Kopiervorschau, .TextNr = 1812, .Text = "Kopiervorschau erstellen", .Bild = 51, .Typ = Art::Split,
           .Unter = {{.Id = KopiervorschauOhneVerkettung, .TextNr = 1813,
                      .Text = "Kopiervorschau erstellen (ohne Profilverkettung)", .Bild = KeinBild},
                     {.Id = KopiervorschauOhneAktionen, .TextNr = 1928, .Text = "Kopiervorschau erstellen (ohne Aktionen)",
                      .Bild = KeinBild}}},
          {.Id = Abarbeiten, .TextNr = 3440, .Text = "Kopiervorschau abarbeiten", .Bild = 52},
          {.Id = Kopiervorgang, .TextNr = 1814, .Text = "Kopiervorgang starten", .Bild = 28, .Typ = Art::Split,
           .Gruppe = true,
           .Unter = {{.Id = KopiervorgangOhneVerkettung, .TextNr = 1815,
                      .Text = "Kopiervorgang starten (ohne Profilverkettung)", .Bild = KeinBild}}},
          {.Id = NeuesProfil, .TextNr = 155, .Text = "Neues Profil erstellen", .Bild = 38, .Typ = Art::Split,
           .Gruppe = true, .Modifier = Ctrl, .Taste = "N",
           .Unter = {{.Id = NeuesProfilAssistent, .TextNr = 3661, .Text = "Neues Profil mit dem Assistenten erstellen",
                      .Bild = 38},
                     {.Id = Vorlage, .TextNr = 66, .Text = "Vorlage für neue Profile bearbeiten", .Bild = 73}}},
          {.Id = Profileigenschaften, .TextNr = 159, .Text = "Profileigenschaften", .Bild = 42, .Modifier = Ctrl,
           .Taste = "E"},
          {.Id = ProfilUmbenennen, .TextNr = 157, .Text = "Profil umbenennen", .Bild = 40, .Modifier = Ctrl, .Taste = "U"},
          {.Id = ProfilKopieren, .TextNr = 156, .Text = "Profil kopieren", .Bild = 32, .Modifier = Ctrl, .Taste = "K"},
          {.Id = ProfilLoeschen, .TextNr = 158, .Text = "Profil löschen", .Bild = 41},
          {.Id = Profilprotokoll, .TextNr = 160, .Text = "Profilprotokoll", .Bild = 43, .Gruppe = true, .Modifier = Ctrl,
           .Taste = "P"},
          {.Id = VerknuepfungErstellen, .TextNr = 2126, .Text = "Verknüpfung erstellen", .Bild = 44, .Modifier = Ctrl,
           .Taste = "A"},
          {.Id = Profilverkettung, .TextNr = 2127, .Text = "Profilverkettung bearbeiten", .Bild = 45}}},
        {"Ordner",
         {{.Id = OrdnerNeu, .TextNr = 1634, .Text = "Neuen Ordner erstellen", .Bild = 47, .Gruppe = true,
           .Modifier = Shift, .Taste = "F1"},
          {.Id = OrdnerUmbenennen, .TextNr = 1635, .Text = "Ordner umbenennen", .Bild = 46, .Modifier = Shift,
           .Taste = "F2"},
          {.Id = OrdnerLoeschen, .TextNr = 1636, .Text = "Ordner löschen", .Bild = 3},
          {.Id = AktivierteAufklappen, .TextNr = 1810, .Text = "Alle Ordner mit aktivierten Profilen aufklappen",
           .Bild = 86, .Gruppe = true},
          {.Id = AlleAufklappen, .TextNr = 3000, .Text = "Alle Ordner aufklappen", .Bild = 66},
          {.Id = AlleZuklappen, .TextNr = 3001, .Text = "Alle Ordner zuklappen", .Bild = 1}}},
        {"Optionen",
         {{.Id = SpalteKopiermodus, .TextNr = 2487, .Text = "Spalte Kopiermodus ein- und ausblenden", .Bild = 97,
           .Typ = Art::Schalter, .Gruppe = true},
          {.Id = SpalteLetzterStart, .TextNr = 2488, .Text = "Spalte 'Letzter Start' ein- und ausblenden", .Bild = 98,
           .Typ = Art::Schalter},
          {.Id = SpalteNotizen, .TextNr = 3795, .Text = "Spalte 'Notizen' ein- und ausblenden", .Bild = 126,
           .Typ = Art::Schalter},
          {.Id = Spaltenbreite, .TextNr = 2489, .Text = "Spaltenbreite optimieren", .Bild = 57},
          {.Id = Sprechblase, .TextNr = 3289, .Text = "Sprechblase mit Profilinfo aktivieren/deaktivieren",
           .Bild = 116, .Typ = Art::Schalter, .Haken = true},
          {.Id = NeuLaden, .TextNr = 3320, .Text = "Profilliste neu laden", .Bild = 118},
          {.Id = Optionen, .TextNr = 2490, .Text = "Optionen", .Bild = 54, .Gruppe = true},
          {.Id = Hilfe, .TextNr = 2491, .Text = "Hilfe Profilliste", .Bild = 58, .Gruppe = true}}},
    };
    return t;
}

const std::vector<Seite>& Seiten() {
    static const std::vector<Seite> t = {
        {{.Id = SeiteInfo, .TextNr = 3684, .Text = "Info"}, 22, 2, false},
        {{.Id = SeiteKopiermodus, .TextNr = 3685, .Text = "Kopiermodus", .Gruppe = true}, 8, 0, false},
        {{.Id = SeiteKopierregeln, .TextNr = 3686, .Text = "Kopierregeln"}, 9, 16, false},
        {{.Id = SeiteDateioptionen, .TextNr = 3687, .Text = "Dateioptionen"}, 10, 4, true},
        {{.Id = SeiteOrdneroptionen, .TextNr = 3688, .Text = "Ordneroptionen"}, 11, 10, true},
        {{.Id = SeiteKonflikte, .TextNr = 3689, .Text = "Synchronisationskonflikte"}, 12, 1, false},
        {{.Id = SeiteSicherung, .TextNr = 3690, .Text = "Sicherungsoptionen"}, 13, 3, false},
        {{.Id = SeiteOrdner, .TextNr = 3691, .Text = "Quell- und Zielordner", .Gruppe = true}, 21, 5, false},
        {{.Id = SeiteOrdnerfilter, .TextNr = 3692, .Text = "Ordnerfilter", .Gruppe = true}, 14, 7, true},
        {{.Id = SeiteDateifilter, .TextNr = 3693, .Text = "Dateifilter"}, 15, 6, true},
        {{.Id = SeiteEigenschaftenfilter, .TextNr = 3694, .Text = "Eigenschaftenfilter"}, 16, 17, true},
        {{.Id = SeiteOptionen, .TextNr = 3695, .Text = "Optionen", .Gruppe = true}, 17, 8, false},
        {{.Id = SeiteDatensicherheit, .TextNr = 3696, .Text = "Datensicherheit"}, 18, 9, false},
        {{.Id = SeiteVerkettung, .TextNr = 3697, .Text = "Verkettung"}, 19, 11, true},
        {{.Id = SeiteProtokoll, .TextNr = 3698, .Text = "Protokoll"}, 20, 15, true},
        {{.Id = SeiteDFUE, .TextNr = 3699, .Text = "DFÜ", .Gruppe = true}, 23, 14, true},
        {{.Id = SeiteDienste, .TextNr = 3700, .Text = "Dienste"}, 24, 20, true},
        {{.Id = SeiteLaufwerke, .TextNr = 3701, .Text = "Laufwerke"}, 25, 13, true},
        {{.Id = SeiteProgramme, .TextNr = 3702, .Text = "Programme"}, 26, 12, true},
        {{.Id = SeiteVBSkripte, .TextNr = 3703, .Text = "JavaScript-Skripte"}, 27, 18, true},
    };
    return t;
}

namespace Menue {
// The keys the menu shows are bound on the set when the list is made (ProfillisteBefehle).
const Zeile Profileigenschaften{.Id = ProfilBefehl::Profileigenschaften, .TextNr = 63, .Text = "Profileigenschaften",
                                .Bild = 42, .Gruppe = true};
const Zeile Profilprotokoll{.Id = ProfilBefehl::Profilprotokoll, .TextNr = 64, .Text = "&Profilprotokoll", .Bild = 43,
                            .Modifier = Ctrl, .Taste = "P"};
const Zeile VerknuepfungErstellen{.Id = ProfilBefehl::VerknuepfungErstellen, .TextNr = 65,
                                  .Text = "&Verknüpfung erstellen", .Bild = 44, .Gruppe = true, .Modifier = Ctrl,
                                  .Taste = "V"};
const Zeile Profilverkettung{.Id = ProfilBefehl::Profilverkettung, .TextNr = 67, .Text = "Profilverkettung bearbei&ten",
                             .Bild = 45};
const Zeile Screenshots{.Id = PopupScreenshots, .TextNr = 3463, .Text = "Screenshots erstellen", .Bild = 8,
                        .Typ = Art::PopupMitBild, .Gruppe = true,
                        .Unter = {{.Id = ScreenshotBMP, .Text = "BMP", .Bild = 120},
                                  {.Id = ScreenshotJPG, .Text = "JPG", .Bild = 120},
                                  {.Id = ScreenshotPNG, .Text = "PNG", .Bild = 120},
                                  {.Id = ProfilBefehl::Screenshotordner, .TextNr = 3464, .Text = "Speicherort öffnen",
                                   .Bild = 66, .Gruppe = true}}};
const Zeile OrdnerNeu{.Id = ProfilBefehl::OrdnerNeu, .TextNr = 68, .Text = "&Ordner erstellen", .Bild = 47,
                      .Gruppe = true, .Modifier = Shift, .Taste = "F1"};
const Zeile OrdnerUmbenennen{.Id = ProfilBefehl::OrdnerUmbenennen, .TextNr = 69, .Text = "Ordner u&mbenennen",
                             .Bild = 46, .Modifier = Shift, .Taste = "F2"};
const Zeile OrdnerLoeschen{.Id = ProfilBefehl::OrdnerLoeschen, .TextNr = 70, .Text = "Ordner lö&schen", .Bild = 3};
const Zeile OrdnerOeffnen{.Id = ProfilBefehl::OrdnerOeffnen, .TextNr = 3250, .Text = "Ordner öffnen", .Bild = 71,
                          .Gruppe = true};
} // namespace Menue

int Wartecode(int id) {
    switch (id) {
    case Profileigenschaften: return 1;
    case ScreenshotPNG: return 2;
    case ScreenshotBMP: return 3;
    case ScreenshotJPG: return 4;
    case NeuesProfil: return 5;
    case Vorlage: return 6;
    case NeuesProfilAssistent: return 7;
    default:
        for (const Seite& s : Seiten())
            if (s.Zeile.Id == id) return s.Code;
        return 0;
    }
}

} // namespace ProfilBefehl
