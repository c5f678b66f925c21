#pragma once
// The windows and runs of other parts of the program that the main window starts: the profile
// editor and the profile list's dialogs, the tool windows, the text viewer and the runs. The
// program's own behaviour is in Hauptfensterdienste.cpp; tests derive a recorder and replace
// single members.
#include "copyrun/Laufauftrag.h"
#include "platform/CStringCollection.h"

#include <cstdint>
#include <memory>
#include <string>

class Vorschaufenster;
class frmMain;

// What the update window is given.

struct UpdateAufruf {
    std::string ProgName, ProgVersion;
    bool UpdateDirektStarten = false;
    std::string URL_Homepage, URL_Version, URL_Download, URL_History;
};

// The set-up the update window left to install when the main window unloads: mode 0 none,
// 1 silently, 2 with its own dialog; the downloaded file; and whether the update window checked
// the download (only a checked set-up is ever started).
struct UpdateSetup {
    int UpdateSetupModus = 0;
    std::string UpdateSetupDatei;
    bool Geprueft = false;
};
UpdateSetup& AusstehendesSetup();

// Hands the service dialog, the text editor and the chaining window to the profile editor.
void ProfileditorFensterAnbinden();

class Hauptfensterdienste {
  public:
    virtual ~Hauptfensterdienste() = default;
    // The window whose profile list the members act on (set by the window itself).
    void Anbinden(frmMain* fenster) { m_Fenster = fenster; }
    frmMain* Fenster() const { return m_Fenster; }

    // Profile list: the profile editor on a row (-1 the selected row), the chaining dialog,
    // the shortcut manager.
    virtual void Profil_ShowPE(bool neu, int zeile, int screenshot, int seite);
    // The chaining window, without a profile selected.
    virtual void Profil_ShowVerkettung(bool mitAuswahl);
    // The selected profile's log, a desktop shortcut to it, the template for new profiles.
    // Nothing without a selected profile.
    virtual void Profil_ShowProtokoll();
    virtual void Profil_VerknuepfungErstellen();
    virtual void Profil_VorgabeBearbeiten();
    virtual void Show_Verknuepfungsmanager();
    // The profile editor on the QuickSync profile; true when it was shown.
    virtual bool QuickSyncProfilEditieren();
    // The profile list's copy of a profile (with `quickSync` the QuickSync profile, into the
    // selected group) to a new profile file, never over an existing one: its path, or "" when
    // cancelled or refused.
    virtual std::string ProfilKopieren(bool quickSync);

    // Tool windows, modal. Import: true when the user agreed to restart the program.
    virtual void Optionen(int seite);
    virtual void InternetUpdate(const UpdateAufruf& aufruf);
    virtual void Export();
    virtual bool Import();
    virtual void Speedtest();
    // The speed test with its source and target folder fields filled (empty: as stored).
    virtual void SpeedtestMitOrdnern(const std::string& quelle, const std::string& ziel);
    // The text viewer showing a text (no file) under a caption.
    virtual void TextAnzeigen(const std::string& caption, const std::string& text);

    // Ends the program at once (the profile folder could not be made); nothing is saved.
    virtual void ProgrammBeenden(int code);

    // The runs the main window hosts, called on the run's worker thread; each returns the run's
    // error count. The defaults are the program's copy preview, copy run and carrying out.
    virtual int32_t Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen,
                                   Vorschaufenster& fenster);
    virtual int32_t Kopiervorgang(const Laufauftrag& auftrag);
    virtual int32_t Abarbeiten(Vorschaufenster& fenster);

  private:
    frmMain* m_Fenster = nullptr;
};
