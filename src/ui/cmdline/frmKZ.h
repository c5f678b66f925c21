#pragma once
// The window of the command-line run role ("-h"): the start screen that asks which profiles to
// run ("-s"), the progress view that hosts the copy run, and the result screen ("-e"), with the
// after-run action and the process's exit code. It is the run host (Vorgangsfenster) of its
// process: the copy run works on a worker thread and every update is handed to this window's
// thread. Without a display (offscreen platform) it also writes its status lines and the result
// to standard output.
#include "cmdline/KZLauf.h"
#include "platform/Vorgangsfenster.h"
#include "ui/common/Fortschrittsanzeige.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

class QCheckBox;
class QComboBox;
class QIcon;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SpinTextbox;
class QSystemTrayIcon;
class QTimer;
class qxFrame;

// The read-only list of the run's profile descriptions.
class frmKZProfilInfos : public QDialog {
    Q_OBJECT
  public:
    explicit frmKZProfilInfos(QWidget* parent = nullptr);
    QPlainTextEdit* txtInfo;
};

// The start screen ("-s"): which of the run's profiles are to run.
class KZStartbildschirm : public QWidget {
  public:
    explicit KZStartbildschirm(QWidget* eltern);
    QLabel* lblStart;
    QListWidget* lstProfile;
    QPushButton *cmdStart, *cmdBeendenStart, *cmdProfilInfo;
};

// The result screen ("-e"): the outcome, the after-run action and the two logs.
class KZEndebildschirm : public QWidget {
  public:
    explicit KZEndebildschirm(QWidget* eltern);
    QLabel* Label2;
    QComboBox* cboComputerBeenden;
    QCheckBox* chkPCausschaltenErzwingen;
    QPushButton *cmdBeenden, *cmdAbbrechen, *cmdFehlerinfo, *cmdLogError;
};

// The window's icon in the notification area while it is minimised: its menu ("Wiederherstellen",
// "Beenden"), the tooltip and the icon's animation during a run.
class KZTray : public QObject {
  public:
    KZTray(QWidget* fenster, std::function<void()> wiederherstellen, std::function<void()> beenden);
    // Shows the icon (where the desktop has a notification area); false when there is none.
    bool Zeigen(const QIcon& bild, const QString& tipp);
    void Entfernen();
    bool Sichtbar() const { return m_Icon != nullptr; }
    void SetTipp(const QString& tipp);
    void SetIcon(const QIcon& bild);
    // One of the run's two images (0, 1).
    void SetBild(int bild);
    // The two images in turn every `ms` milliseconds until Stoppen.
    void Animieren(int ms);
    void Stoppen();
    QMenu* mnuTaskbar;
    QAction *mnTaskbarWiederherstellen, *mnBeenden;
    QTimer* TimerVorgang;

  private:
    QWidget* m_Fenster;
    QSystemTrayIcon* m_Icon = nullptr;
    std::function<void()> m_Wiederherstellen;
    bool m_Animation = false;
    int m_Bild = 0;
};

class frmKZ : public QWidget, public Vorgangsfenster {
    Q_OBJECT
  public:
    enum class Bildschirm { Keiner, Start, Fortschritt, Ende };

    explicit frmKZ(QWidget* parent = nullptr);
    ~frmKZ() override;

    // Loading: builds the profile list from the command line and prepares the first screen. False
    // when nothing can run (the reason is logged and, without a display, printed); the window
    // then only reports its exit code.
    bool Laden();
    // Shows the window as loaded; without "-s" the run starts as soon as events are processed.
    void Anzeigen();
    // The run procedure (also started by "OK" on the start screen).
    void Start_Kopiervorgang_von_KommandoZeile();

    Bildschirm AktuellerBildschirm() const { return m_Bildschirm; }
    const kz::KZLauf& Lauf() const { return m_Lauf; }
    int ExitCode() const { return m_Lauf.ExitCode(); }
    // Why nothing can run ("" when the list was built).
    const std::string& Grund() const { return m_Grund; }
    bool Konsole() const { return m_Konsole; }
    // Status lines and the result go here when there is no display (default: standard output).
    void SetAusgabe(std::ostream* out, bool konsole);
    // The last profile information window opened.
    frmKZProfilInfos* ProfilInfoFenster() const { return m_Infos; }

    // ---- Run host (called by the copy run, from its worker thread) ----
    void ShowErrorReport(const std::string& report) override;
    int Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
            int fallback) override;
    // A file conflict: the conflict dialog; without a display nobody answers ("no action").
    Dateikonfliktantwort AskDateikonflikt(const Dateikonfliktfrage& frage) override;
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;
    void SetVorgangInfo(int index, const std::string& text) override;
    void SetFortschrittWert(int index, int value) override;
    void SetFortschrittMax(int index, int max) override;
    void SetFortschrittText(int index, const std::string& text) override;
    void SetTaskbarIconBild(int bild) override;
    // The run works on its own thread while this window's events run: nothing to do there.
    void DoEvents() override;
    void SetPause(bool on, int milliseconds) override;
    int PauseMs() const override;
    void SetAngehalten(bool angehalten) override;
    void SetAnwendungsprioritaet(bool low) override;
    void StartTaskbarIconAnimation() override;
    void SetTaskbarIconToolTipText(const std::string& text) override;
    void StopTaskbarIconAnimation() override;
    void ShowMessage(const std::string& text) override;
    // While minimised the copy run writes its progress into the caption.
    bool FortschrittImFenstertitel() const override { return m_FortschrittImFenstertitel; }

    // ---- Controls (named as the window's design names them; built by Laden) ----
    // The start and the result screen with their controls.
    KZStartbildschirm* Start() const { return m_Start; }
    KZEndebildschirm* Ende() const { return m_Ende; }

    // The progress view: the run, the last action and the options (the run windows' pane).
    Fortschrittsanzeige* picCopy{};
    // The after-run list and its force box: 0 on the progress view, 1 on the result screen.
    QComboBox* cboComputerBeenden[2]{};
    QCheckBox* chkPCausschaltenErzwingen[2]{};

    // The notification-area icon with its menu.
    KZTray& Tray() const { return *m_Tray; }

    // ---- Event handlers ----
    void cmdStart_Click();
    void cmdBeendenStart_Click();
    void cmdProfilInfo_Click();
    void cmdVorgang_Click(int index);
    void cmdHilfe_Click();
    void cmdBeenden_Click();
    void cmdAbbrechen_Click();
    void cmdFehlerinfo_Click();
    void cmdLogError_Click();
    void cboComputerBeenden_Click(int index);
    void chkPCausschaltenErzwingen_Click(int index);
    void chkAnwendungsprioritaet_Click();
    void mnTaskbarWiederherstellen_Click();
    void mnBeenden_Click();

  signals:
    // The window has closed; the process ends with this code.
    void Beendet(int exitCode);
    // The run has returned (the result is in Lauf()).
    void LaufBeendet();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Aufbauen();
    void BilderSetzen();
    // The progress view's buttons and options reach the run.
    void FortschrittVerbinden();
    void ZeigeBildschirm(Bildschirm b);
    void Mittig();
    // The window follows the progress view's page as it widens.
    void SeiteFolgen();
    void LaufFertig(int32_t fehler);
    void NachDemLauf();
    // Closes the window the given way (the after-run action when due); false while the run goes on.
    bool Beenden(kz::Schliessart art);
    void AktionsAnzeigeAbgleichen();
    void LogDateiOeffnen(const std::string& pfad);
    void Meldung(const std::string& text);
    void Ausgabe(const std::string& zeile);
    void TrayEntfernen();
    void TrayHinzufuegen();
    // Called on the worker thread: applies the priority the user chose in the meantime.
    void PrioritaetAbgleichen();
    template <class F> void ImFenster(F f);
    void KonsolenZeile(int index, const std::string& text);
    template <class F> void Ereignis(const char* name, F f);

    KZStartbildschirm* m_Start = nullptr;
    KZEndebildschirm* m_Ende = nullptr;
    kz::KZLauf m_Lauf;
    std::string m_Grund;
    Bildschirm m_Bildschirm = Bildschirm::Keiner;
    bool m_Geladen = false;
    bool m_Aktiviert = false;
    bool m_Schliessend = false;
    bool m_Geschlossen = false;
    bool m_Konsole = false;
    std::ostream* m_Out;
    std::thread m_Worker;
    std::atomic<std::thread::id> m_WorkerId{};
    std::atomic<bool> m_PrioNiedrig{false};
    bool m_PrioAngewendet = false;
    std::atomic<bool> m_FortschrittImFenstertitel{false};
    std::string m_Konsolenwerte[19];
    std::mutex m_AusgabeMutex;
    // Standard output is a terminal: every line is shown at once (else see Ausgabe).
    bool m_TerminalAusgabe = false;
    bool m_AusgabeOffen = false; // lines written to standard output and not handed on yet
    QTimer* m_AusgabeTimer = nullptr;
    void AusgabeWeitergeben();
    void AusgabeTimerAbgleichen();
    Vorgangsadapter* m_Anzeige; // the progress view's
    KZTray* m_Tray = nullptr;
    bool m_InResize = false;
    QPointer<frmKZProfilInfos> m_Infos;
};

namespace frmKZRolle {
// The command-line run role: creates the application (offscreen without a display), shows the
// window, runs until it closes and returns the exit code.
int Ausfuehren();
} // namespace frmKZRolle
