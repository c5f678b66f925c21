#pragma once
// The host of a run: the window (or recorder in tests) that shows a run's progress, answers its
// questions and receives its log lines. The engine reaches it only through this interface, via
// RunContext::AktuellesVorgangsfenster; each role's window implements it.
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
    virtual int Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
                    int fallback) {
        (void)title, (void)text, (void)buttons;
        return fallback;
    }
    // The file-conflict question; nobody to ask answers "no action".
    virtual Dateikonfliktantwort AskDateikonflikt(const Dateikonfliktfrage& frage) {
        (void)frage;
        return {};
    }
};
