#pragma once
// The progress pane of every window that hosts runs (the main window, the command-line run window
// and the scheduler window): the scroll container scVorgang over the white page picVorgang with
// three frames, fraFortschritt(0) for the run, (1) for the last action and (2) for the run's
// options. The rows of the frames, the numbered values and bars the runs write by index
// (lblVorgangInfo, pbrFortschritt: Vorgangsanzeige), the help and run buttons, the run's options
// (priority, pause) and the after-run choices are the same in every window; what a window has of
// its own (its text numbers, its after-run line, whether the run buttons show) is its Fassung.
//
// The pane is also the run's side of its window: what a run's worker writes reaches the page
// through one Vorgangsadapter (the newest values, applied on the window's thread), the caption a
// run sets is kept here, and the pause the user sets is read from any thread.
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "ui/common/Vorgangsadapter.h"
#include "ui/common/Vorgangsanzeige.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class SpinTextbox;
class qxFrame;

class Fortschrittsanzeige : public ScrollContainer, private Vorgangsadapter::Ziel {
    Q_OBJECT
  public:
    // What a window has of its own. Texts are text numbers with their German default.
    struct Fassung {
        int Titel;
        const char* TitelText; // fraFortschritt(0) until a run names itself
        int Optionen;          // fraFortschritt(2)
        // The run's rows "Fortschritt :", "Dauer :" (the run) and "Dauer :" (the profile).
        int Fortschritt, DauerLauf, DauerProfil;
        // chkAnwendungsprioritaet, chkPause, "Pause:", "ms".
        int Prioritaet, Pause, PauseText, Ms;
        // The after-run line: a check box chkPCausschalten, or a caption where the action is
        // always chosen in the list (NachLaufKaestchen false).
        int NachLauf;
        const char* NachLaufText;
        bool NachLaufKaestchen;
        int Fehler;          // chkPCausschaltenFehler (0: none)
        bool Kopiervorschau; // chkKopiervorschauErstellen (hidden until the window shows it)
        bool Knoepfe;        // the help and run buttons show (their row takes room)
        double OptionenHoehe; // fraFortschritt(2)'s height in twips
    };
    static const Fassung Hauptfenster, Kommandozeile, Scheduler;

    // The page's controls are built at once, or (Spaeter) by Aufbauen, at the latest when a
    // value is first shown: a window that starts its run while it is loaded hands the run its side
    // first and builds the controls while the run works (measuring their texts loads the
    // desktop's fonts, which takes longer than a short run's start).
    enum class Aufbau { Sofort, Spaeter };
    explicit Fortschrittsanzeige(const Fassung& fassung, QWidget* parent = nullptr, Aufbau aufbau = Aufbau::Sofort);
    ~Fortschrittsanzeige() override;

    QWidget* picVorgang = nullptr;
    std::array<qxFrame*, 3> fraFortschritt{};
    QCheckBox* chkAnwendungsprioritaet = nullptr;
    QCheckBox* chkPause = nullptr;
    SpinTextbox* txtPause = nullptr;
    QCheckBox* chkPCausschalten = nullptr; // none where the line is a caption
    QLabel* lblPCausschalten = nullptr;    // that caption
    QComboBox* cboComputerBeenden = nullptr;
    QCheckBox* chkPCausschaltenErzwingen = nullptr;
    QCheckBox* chkPCausschaltenFehler = nullptr;
    QCheckBox* chkKopiervorschauErstellen = nullptr;
    // The values and bars (lblVorgangInfo, pbrFortschritt) and how a run writes them.
    std::unique_ptr<Vorgangsanzeige> Werte;
    std::array<QLabel*, Vorgangsadapter::kLabels> lblVorgangInfo{};
    std::array<QProgressBar*, Vorgangsadapter::kBalken> pbrFortschritt{};
    QPushButton* cmdHilfe = nullptr;
    std::array<QPushButton*, 3> cmdVorgang{};
    QLabel* Label1_4 = nullptr; // "Profil :" before lblVorgangInfo(0)

    // Builds the page's controls where they were put off (the window's thread; once).
    void Aufbauen();
    // The run buttons' pictures from the icon theme (pause, or play while paused; skip; stop):
    // set by the window once it is shown, so that a window never put on a screen reads no theme.
    void Knopfbilder(bool angehalten);
    // Fits the page and its frames to the container's width (never below the page's own width);
    // the values at the right of a row take the width the frames gain.
    void scVorgang_Resize();

    // ---- The run's side (any thread) ----
    // The bridge to the window's thread; other window work of a run goes through it too, in
    // order behind the values.
    Vorgangsadapter& Adapter() const { return *m_Adapter; }
    void SetVorgangInfo(int index, const std::string& text) { m_Adapter->SetVorgangInfo(index, text); }
    void SetFortschrittWert(int index, int wert) { m_Adapter->SetFortschrittWert(index, wert); }
    void SetFortschrittMax(int index, int max) { m_Adapter->SetFortschrittMax(index, max); }
    void SetFortschrittText(int index, const std::string& text) { m_Adapter->SetFortschrittText(index, text); }
    void LogLine(const std::string& zeit, const std::string& text, long farbe, bool fett) {
        m_Adapter->LogLine(zeit, text, farbe, fett);
    }
    // The caption a run gives its window: kept at once, shown through CaptionZeigen.
    std::string Caption() const;
    void SetCaption(const std::string& text);
    // The pause after each entry the user chose (-1 until the run or the user sets one).
    int PauseMs() const { return m_PauseMs; }
    // The run's pause: the box and the field follow on the window's thread.
    void SetPause(bool an, int ms);
    // The run holds (the pause button offers to continue and blinks) or goes on.
    void SetAngehalten(bool angehalten);
    // The priority box follows the run's choice (on the window's thread, without its signal).
    void SetAnwendungsprioritaet(bool niedrig);

    // What the window does with the caption and the log lines of a run (its thread).
    std::function<void(const std::string&)> CaptionZeigen;
    std::function<void(const std::vector<Vorgangsadapter::Logzeile>&)> LogZeilenZeigen;
    // A value needed more room than its row had in the frames, and the page (with its frames)
    // became wider: a window that fits itself to the page follows it; in the others the page
    // scrolls where the container is narrower.
    std::function<void()> SeiteGewachsen;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Bauen(const Fassung& f);
    // The page's own width grows so that its frames are `rahmen` pixels wide.
    void Verbreitern(int rahmen);
    void ZeigeVorgangInfo(int index, const std::string& text) override;
    void ZeigeFortschrittMax(int index, int max) override;
    void ZeigeFortschrittWert(int index, int wert) override;
    void ZeigeFortschrittText(int index, const std::string& text) override;
    void ZeigeCaption(const std::string& text) override;
    void ZeigeLogZeilen(const std::vector<Vorgangsadapter::Logzeile>& zeilen) override;

    const Fassung m_Fassung;
    Vorgangsadapter* m_Adapter = nullptr;
    mutable std::mutex m_CaptionMutex;
    std::string m_Caption;
    std::atomic<int> m_PauseMs{-1};
    int m_Seitenbreite = 0;             // picVorgang's own width (the least one)
    std::vector<QWidget*> m_BisZumRand; // the last values of rows that run to the frame's edge
    // The rules between the run's, the profile's and the pair's rows, and their gap to the frame's right.
    std::vector<std::pair<QFrame*, int>> m_Linien;
};
