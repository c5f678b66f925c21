#pragma once
// The runs the main window hosts and the run host the engines talk to while one works: the copy
// preview, its carrying out and the direct copy run, each on one worker thread while the window
// keeps answering; the run mode that locks the window's commands; the progress pane's buttons and
// options; the values a run writes (coalesced through the pane's adapter) and the questions it
// asks (answered on the window's thread while the worker waits).
#include "platform/Vorgangsfenster.h"
#include "ui/common/Vorgangsadapter.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CStringCollection;
class Fortschrittsanzeige;
class frmMain;

class Laufhost : public QObject, public Vorgangsfenster, public Hauptfensterlauf {
    Q_OBJECT
  public:
    Laufhost(frmMain& fenster, Fortschrittsanzeige& anzeige);
    ~Laufhost() override;

    // Each returns whether its run started; `weiter` then gets the run's error count after the
    // window has taken the result.
    using Weiter = std::function<void(int32_t)>;
    bool Start_Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen, Weiter weiter = {});
    bool Init_Kopiervorgang(bool ohneVerkettung, bool nurAuswahl, Weiter weiter = {});
    bool Start_Abarbeiten(Weiter weiter = {});
    // The run the command line asks for ("-k", "-r", "-ra"), at the first activation.
    void Init_KZ_Abarbeiten();
    // A run's worker is busy (from its start until the window has taken its result).
    bool LaufAktiv() const { return m_LaufAktiv; }
    // Stops a run still working and waits for its worker (the window is going).
    void Beenden();
    // Hands `f` to the window's thread (coalesced with the values).
    void Auftrag(std::function<void()> f) { m_Anzeige->Auftrag(std::move(f)); }
    bool AmFenster() const;
    void Disable_Report_Toolbar_und_Menu();
    void cmdVorgang_Click(int index);

    // 1 while a built copy preview waits to be carried out.
    uint8_t KopiervorschauVorhanden = 0;
    // The last run started here had errors (the process's exit code).
    bool VorgangMitFehlern = false;

    // ---- Run host (any thread; window work is handed to the window's thread) ----
    int Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
            int fallback) override;
    void ShowMessage(const std::string& text) override;
    // The file-conflict question, in the window over the run (the run waits for the answer).
    Dateikonfliktantwort AskDateikonflikt(const Dateikonfliktfrage& frage) override;
    void ShowErrorReport(const std::string& report) override;
    // ---- The main window's own part of the runs it hosts ----
    void Init_MainWindow(int anzeigen, int vorgangTyp) override;
    void DisableControls(bool showStop) override;
    void EnableControls() override;
    void Init_Report_Treeviews(bool vorschau) override;
    void Report_LockWindows() override;
    void Report_UnlockWindows(bool resizeColumnWidth) override;
    void Profilliste_ShowProfilInfos(const std::string& pfad) override;
    void Schliessen() override;
    int ComputerBeendenAktion() const override;
    bool ComputerBeendenErzwingen() const override;
    bool PCausschalten() const override;
    void SetPCausschalten(bool ticked) override;
    bool PCausschaltenFehler() const override;
    bool KopiervorschauErstellen() const override;
    void SetKopiervorschauErstellen(bool ticked) override;
    // ---- Progress, log lines, status ----
    void LogLine(const std::string& time, const std::string& text, long colour, bool bold) override;
    void SetVorgangInfo(int index, const std::string& caption) override;
    void SetFortschrittWert(int index, int value) override;
    void SetFortschrittMax(int index, int max) override;
    void SetFortschrittText(int index, const std::string& text) override;
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;
    // The run works on its own thread while the window's events run: nothing to do.
    void DoEvents() override {}
    void SetPause(bool on, int milliseconds) override;
    int PauseMs() const override;
    void SetAngehalten(bool angehalten) override;
    void SetAnwendungsprioritaet(bool low) override;
    void StartTaskbarIconAnimation() override;
    void StopTaskbarIconAnimation() override;
    void SetTaskbarIconToolTipText(const std::string& text) override;
    bool FortschrittImFenstertitel() const override;

  private:
    class Vorschauhost;
    void Verbinden();
    void PrioritaetAbgleichen();
    // Starts `lauf` on the worker; `danach` takes its error count on the window's thread.
    void Laufen(std::function<int32_t()> lauf, std::function<void(int32_t)> danach);
    void LaufFertig(int32_t fehler);
    // The ticked profiles in path order (asks for the selected one when none is ticked).
    bool Init_Kopiervorgang_Profilliste(CStringCollection& liste);
    // The after-run controls as "-X", "-XE" and "-Xf" ask.
    void NachLaufAktionVonKommandozeile();
    // Runs `f` on the window's thread and waits for it.
    template <class F> auto ImFenster(F f) const {
        using R = decltype(f());
        R r{};
        m_Anzeige->Blockierend([&] { r = f(); });
        return r;
    }
    // Reads a control's state: directly on the window's thread, else through ImFenster.
    template <class F> auto Lesen(F f) const { return AmFenster() ? f() : ImFenster(f); }
    frmMain& f_;
    Fortschrittsanzeige& p_;
    Vorgangsadapter* m_Anzeige = nullptr; // the pane's
    std::shared_ptr<Vorschauhost> m_Vorschauhost;
    std::thread m_Worker;
    std::atomic<std::thread::id> m_WorkerId{};
    bool m_LaufAktiv = false;
    std::function<void(int32_t)> m_Danach;
    bool m_SchliessenNachLauf = false;
    std::atomic<bool> m_PrioNiedrig{false};
    bool m_PrioAngewendet = false;
};
