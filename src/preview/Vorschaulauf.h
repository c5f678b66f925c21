#pragma once
// The copy preview of a list of profiles: the list gathered from the profile list, the
// QuickSync profile or the report, each profile read, its actions before and after it run, its
// rows added and its folder pairs previewed, chained profiles followed (each profile at most once
// per run), and at the end the report sorted and tidied and the run's error total returned.
// The window side (profile list, run-order dialog, the report's bars) is reached through
// Vorschaufenster; the report's sorting and clean-ups are the engine's own (Reportoperationen).
// The engine never touches a widget.
#include "referencelist/Referenzlisten.h"
#include "runsupport/Laufprofil.h"
#include "runsupport/modVorgang.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the main window offers the preview run.
class Vorschaufenster {
  public:
    virtual ~Vorschaufenster() = default;

    // The profile list.
    struct Listenzeile {
        bool Vorhanden = false; // a row is selected
        bool IstProfil = false; // fo 2
        std::string Text, Pfad;
        std::vector<std::string> KinderProfile; // of a group: its direct profile rows, in row order
    };
    // The ticked profile rows (all levels).
    virtual std::vector<std::string> AngehakteProfile() { return {}; }
    virtual Listenzeile AusgewaehlteZeile() { return {}; }
    virtual void Anhaken(const std::string& pfad) { (void)pfad; }
    // The run-order dialog: the lines in order, all selected. Returns the selected lines in the
    // order the user left them; empty when cancelled.
    virtual std::vector<std::string> Reihenfolge(const std::string& titel,
                                                 const std::vector<std::string>& zeilen) {
        (void)titel;
        return zeilen;
    }

    // The statistics rows of a profile (modReportoperationen::Report_InitInfos with the target
    // row beside the source row); tests of the carrying out put a stand-in here.
    virtual void Report_InitInfos(int32_t profilzeile, bool init);
    virtual void Disable_Report_Toolbar_und_Menu() {}
};

// What a stand-in for the preview of one folder pair gets (tests).
struct Paarschrittumgebung {
    Laufprofil* Profil = nullptr;
    Ordnerpaarliste* Paare = nullptr;
    Referenzliste* Referenz = nullptr;
    bool ReferenzlisteGeladen = false;
    bool OhneAktionen = false;
};
// The preview of pair `index` below the profile row; true when a comparison pass ran.
using Paarschritt = std::function<bool(Paarschrittumgebung& umgebung, int16_t index, int32_t profilzeile)>;

// The run record of a preview and the main window's state that it keeps.
struct Vorschaulaufzustand {
    double VorgangStartzeit = 0;
    int32_t ProfilNummer = 0, ProfilAnzahl = 0;
    int32_t ReportTiefsteEbene = 2;
    Referenzlisten Listen;
    bool LetzterLaufMitFehlern = false;
};

// What the preview of one profile hands back.
struct Profilvorschau {
    int32_t Fehler = 0;
    bool Verglichen = false;
    int32_t Profilzeile = -1; // the two profile rows (same index on both sides); -1 none
};

namespace modVorschaulauf {

// The state of the main window's preview run; cleared with the run context.
Vorschaulaufzustand& Zustand();
// Replaces the preview of one folder pair (modVorschau::OrdnerpaarVorschau) for tests; empty
// restores it.
void SetPaarschritt(Paarschritt schritt);

// The path of a profile below the profile folder, without ".pas" ("Arbeit/Woche"); "" when the
// file does not lie in the profile folder.
std::string Profilliste_GetFullpathOfNode(const std::string& profildatei);
// The line of a profile in the run-order dialog: the path above, else the file path without the
// profile folder and ".pas".
std::string Listenname(const std::string& pfad);
// Message 220: no profile is ticked.
void KeinProfilausgewaehlt();

// The preview of one profile (`lauf` 1: worked on; other values: only read), read into `profil`,
// the preview run's own record (the process's current profile stays as it is).
Profilvorschau ProfilVorschau(const std::string& pfad, int lauf, bool OhneVerkettung, bool OhneAktionen,
                              Vorschaufenster& fenster, profiles::ProfilEinstellungen& profil);

// The copy preview from start to end. Start sources: 0 ticked profiles, 1 QuickSync, 2 the
// profiles of the report, 3 the selected row. Returns the run's error total.
int32_t Start_Kopiervorschau(uint8_t StartVorschauFrom, bool OhneVerkettung, bool OhneAktionen,
                             Vorschaufenster& fenster);

} // namespace modVorschaulauf
