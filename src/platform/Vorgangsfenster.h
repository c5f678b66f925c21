#pragma once
// The host of a run: the window (or recorder in tests) that shows a run's progress, answers its
// questions and receives its log lines. The engine reaches it only through this interface, via
// RunContext::AktuellesVorgangsfenster; each role's window implements it. What only the main window
// does around a run (its panes, its after-run action, the report trees) is `Hauptfensterlauf`.
#include <cstdint>
#include <string>
#include <vector>

// A file conflict put to the user: both files with their values, the reason and how the question
// times out. Dates are local date serials, -1 where not given; sizes -1 where not given.
struct Dateikonfliktfrage {
    std::string Quelldatei, Zieldatei;
    double Quelldatum = -1, Zieldatum = -1, QuelldatumErstellung = -1, ZieldatumErstellung = -1;
    int64_t Quellsize = -1, Zielsize = -1;
    double RefQuelldatum = -1, RefZieldatum = -1;
    std::string Grund;       // the reason text
    int TimeoutSekunden = 0; // 0: no time-out
};

// The user's answer: the conflict treatment 0-5, whether later conflicts of the profile are to get
// the same answer without asking, and whether the question timed out.
struct Dateikonfliktantwort {
    int Aktion = 0;
    bool NichtMehrFragen = false;
    bool Zeitablauf = false;
};

class Vorgangsfenster {
  public:
    virtual ~Vorgangsfenster() = default;

    // Shows an unexpected error report (the error window). Must not block when there is no
    // display or in tests.
    virtual void ShowErrorReport(const std::string& report) { (void)report; }
    // A line for the program-log pane of the main window (role 0).
    virtual void LogLine(const std::string& time, const std::string& text, long colour, bool bold) {
        (void)time, (void)text, (void)colour, (void)bold;
    }
    // Role 2: the scheduler window writes scheduler.log (Service.log in the service) and the task
    // logs and returns the text to go on with.
    virtual std::string LogScheduler(const std::string& text, long colour, bool bold, bool isError) {
        (void)colour, (void)bold, (void)isError;
        return text;
    }
    // The run's progress panel: label lblVorgangInfo(index), bar pbrFortschritt(index) value and
    // text, the tray picture picTaskbar(bild), and letting pending window events run.
    virtual void SetVorgangInfo(int index, const std::string& caption) { (void)index, (void)caption; }
    virtual void SetFortschrittWert(int index, int value) { (void)index, (void)value; }
    virtual void SetFortschrittText(int index, const std::string& text) { (void)index, (void)text; }
    virtual void SetTaskbarIconBild(int bild) { (void)bild; }
    virtual void DoEvents() {}
    // The service forwards a status line to a connected service tool.
    virtual void SendDienstStatus(const std::string& line) { (void)line; }
    // A question to the user: title, text, buttons (texts); returns the index of the answer, or
    // `fallback` when nobody can answer (offscreen, service, tests).
    virtual int Ask(const std::string& title, const std::string& text,
                    const std::vector<std::string>& buttons, int fallback) {
        (void)title, (void)text, (void)buttons;
        return fallback;
    }

    // ---- Run panel (every host). Indexes as the run panel numbers its labels and bars:
    // labels 0 profile … 18 profile duration; bars 0 pair, 1 file, 2 profiles, 3 pairs.
    virtual std::string Caption() const { return {}; }
    virtual void SetCaption(const std::string& text) { (void)text; }
    virtual void SetFortschrittMax(int index, int max) { (void)index, (void)max; }
    // The pause box and its milliseconds (set at run start; the user may change them).
    virtual void SetPause(bool on, int milliseconds) { (void)on, (void)milliseconds; }
    // Milliseconds to sleep per entry as the host shows them now; -1 when the host keeps no box.
    virtual int PauseMs() const { return -1; }
    // The run is held by the user's pause (true) and goes on again (false): the pause button
    // offers to continue and blinks while held; the scheduler marks its running task.
    virtual void SetAngehalten(bool angehalten) { (void)angehalten; }
    // The host is minimised to the task bar without a notification icon: progress goes into its
    // caption.
    virtual bool FortschrittImFenstertitel() const { return false; }
    virtual void SetAnwendungsprioritaet(bool low) { (void)low; }
    virtual void StartTaskbarIconAnimation() {}
    virtual void SetTaskbarIconToolTipText(const std::string& text) { (void)text; }
    virtual void StopTaskbarIconAnimation() {}
    // The notice of the errors a run had, a warning; must not block without a display.
    virtual void ShowMessage(const std::string& text) { (void)text; }

    // The file-conflict question; nobody to ask answers "no action".
    virtual Dateikonfliktantwort AskDateikonflikt(const Dateikonfliktfrage& frage) {
        (void)frage;
        return {};
    }
};

// The main window's own part of a run it hosts: the pane it shows, its controls while the run
// works, the report trees (locked while the engine writes the report, shown again after), the
// after-run action of its progress panel and the copy preview it is to build after the run. Only
// the main window's run host implements it; the engine reaches it through the current host.
class Hauptfensterlauf {
  public:
    virtual ~Hauptfensterlauf() = default;

    // The pane to show (the main window's pane codes) for a run of kind `vorgangTyp`.
    virtual void Init_MainWindow(int anzeigen, int vorgangTyp) = 0;
    virtual void DisableControls(bool showStop) = 0;
    virtual void EnableControls() = 0;
    // The report trees' selection and columns for a preview (true) or a run (false).
    virtual void Init_Report_Treeviews(bool vorschau) = 0;
    // The trees let go of the report while the engine writes it and show it again after.
    virtual void Report_LockWindows() = 0;
    virtual void Report_UnlockWindows(bool resizeColumnWidth) = 0;
    virtual void Profilliste_ShowProfilInfos(const std::string& profilPfad) = 0;
    // The after-run action: its box, "not after errors", the chosen action (its list index; 6
    // ends the program) and its force box; closing the main window.
    virtual bool PCausschalten() const = 0;
    virtual void SetPCausschalten(bool ticked) = 0;
    virtual bool PCausschaltenFehler() const = 0;
    virtual int ComputerBeendenAktion() const = 0;
    virtual bool ComputerBeendenErzwingen() const = 0;
    virtual void Schliessen() = 0;
    // The box "build a copy preview after the run".
    virtual bool KopiervorschauErstellen() const = 0;
    virtual void SetKopiervorschauErstellen(bool ticked) = 0;
};

// The main window's part for a host that has no main window (and for tests): it shows nothing,
// offers no after-run action and no preview after the run.
class StillesHauptfenster : public Hauptfensterlauf {
  public:
    void Init_MainWindow(int, int) override {}
    void DisableControls(bool) override {}
    void EnableControls() override {}
    void Init_Report_Treeviews(bool) override {}
    void Report_LockWindows() override {}
    void Report_UnlockWindows(bool) override {}
    void Profilliste_ShowProfilInfos(const std::string&) override {}
    bool PCausschalten() const override { return false; }
    void SetPCausschalten(bool) override {}
    bool PCausschaltenFehler() const override { return false; }
    int ComputerBeendenAktion() const override { return 6; }
    bool ComputerBeendenErzwingen() const override { return false; }
    void Schliessen() override {}
    bool KopiervorschauErstellen() const override { return false; }
    void SetKopiervorschauErstellen(bool) override {}
};
