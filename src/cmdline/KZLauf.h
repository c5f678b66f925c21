#pragma once
// The state and rules of the command-line run window without its widgets: the run's profile list,
// the start screen's lines, the after-run action, the run buttons, the result and the exit code.
// The window (ui/cmdline/frmKZ) mirrors this state into its controls.
#include "platform/CStringCollection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kz {

// Position of the after-run list that only ends the program.
inline constexpr int kNurBeenden = 6;

// How the window is asked to close.
enum class Schliessart {
    NachLauf,       // the run ended without a result screen
    OK,             // "OK" on the result screen
    Abbrechen,      // "Abbrechen" on the result screen or on the start screen
    Schliessfeld,   // the window's close box or system menu
    TrayBeenden,    // "Beenden" in the notification icon's menu
};

enum class Ergebnis {
    Offen,             // no run yet
    Erfolgreich,       // every profile ran, no error
    Fehler,            // the copy run counted errors
    Abgebrochen,       // the run was stopped
    ProfilAbgebrochen, // a profile was cancelled, the run went on
};

class KZLauf {
  public:
    // Loading: reads the parsed command line (Ctx().Kommando) and builds the profile list. False
    // when nothing can run; `grund` then says why (the list's own error lines are in the log).
    bool Laden(std::string& grund);

    const CStringCollection& Profilliste() const { return m_Profilliste; }
    // The start screen's lines: each entry without ".pas" and without the profile folder in front.
    std::vector<std::string> StartZeilen() const;
    // Keeps the entries whose start-screen lines are ticked. False (list unchanged) when none is.
    bool NurAngehakte(const std::vector<bool>& angehakt);
    // The text of the profile information window.
    std::string ProfilInfos() const;

    // The eight entries of the after-run lists (position = system action code).
    static std::vector<std::string> AktionsTexte();
    // What both lists and both "force" boxes show.
    int Aktion() const { return m_Aktion; }
    void SetAktion(int position);
    bool Erzwingen() const { return m_Erzwingen; }
    void SetErzwingen(bool value) { m_Erzwingen = value; }
    bool NichtBeiFehler() const { return m_NichtBeiFehler; }
    void SetNichtBeiFehler(bool value) { m_NichtBeiFehler = value; }

    // Run buttons: 0 pause/continue, 1 cancel the current profile, 2 stop the run.
    void Vorgang(int index);

    void LaufBeginnt();
    void LaufEndet(int32_t fehler);
    bool Laeuft() const { return m_VorgangLaeuft; }
    bool Gelaufen() const { return m_Gelaufen; }
    int32_t Fehleranzahl() const { return m_Fehleranzahl; }

    Ergebnis ErgebnisArt() const;
    // The result line and whether it is shown in red.
    std::string ErgebnisText() const;
    bool ErgebnisRot() const { return ErgebnisArt() == Ergebnis::Fehler; }
    // The caption of the run frame: "Bitte warten…" or, once stopped, "…wird abgebrochen…".
    std::string FortschrittTitel() const;

    // A request to close. False while the run is going: the run is asked to stop instead (and no
    // after-run action follows). True when the window may close.
    bool Schliessen(Schliessart art);
    // Whether closing now performs the after-run action: only after a run that went through.
    bool EndeAktionFaellig() const;
    // Performs the after-run action when it is due. "" when done or not due, else the error line
    // written to the program log.
    std::string EndeAktionAusfuehren();
    // 1 when nothing could run, a named profile could not, the settings could not be read, the run
    // counted errors or did not go through; else 0.
    int ExitCode() const;

  private:
    CStringCollection m_Profilliste;
    bool m_NichtsZuTun = false;
    int m_Unbrauchbar = 0; // named profiles that could not be run
    bool m_KeineEndeAktion = false;
    bool m_VorgangLaeuft = false;
    bool m_Gelaufen = false;
    bool m_Gestoppt = false;
    bool m_ProfilAbgebrochen = false;
    int32_t m_Fehleranzahl = 0;
    int m_Aktion = kNurBeenden;
    bool m_Erzwingen = false;
    bool m_NichtBeiFehler = false;
};

} // namespace kz
