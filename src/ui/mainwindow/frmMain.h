#pragma once
// The main window: the profile list, the report, the QuickSync pane and the progress panel in a
// tree of splitters above the log pane, the menu bar and the standard toolbar with their
// command table and keys, the main-menu page and the status bar. Each pane is a class of its own
// that owns its controls and state (ask the pane for them); the runs the window starts are hosted
// by its Laufhost, the notification-area icon by its Taskleiste. Its procedures are spread over
// one source file per area:
//   frmMain.cpp          start-up and shut-down
//   Befehlsleisten.cpp   the command-bar sets, the menu bar and the toolbar
//   Befehle.cpp          the command table of the menu bar, the toolbar and the main-menu page
//   Profilleiste.cpp     the profile list's bars, their dispatcher and column fitting
//   Optionen.cpp         the program options applied to the window
//   Fensterposition.cpp  size, position, splitters and bar layouts across starts
//   Starthilfen.cpp      profile folder, program log, update reminder and first start
//   Ansichten.cpp        the splitter tree and the pane switch
//   Werkzeugbefehle.cpp  view, log and tool commands
//   Hauptmenue.cpp       the main-menu page's commands (the page: Hauptmenueseite)
//   Statusleiste.cpp     the status bar and the environment display
//   Laufhost.cpp         the runs it hosts and the run host (Laufhost; the panel:
//                        Fortschrittsanzeige, in ui/common)
//   Taskleiste.cpp       the icon in the notification area (Taskleiste)
//   QuickSync.cpp        the QuickSync pane's commands (the pane's controls: QuickSyncBereich)
//   Reportanbindung.cpp  the report pane's needs of the window and the run's report calls
//   Optionenanbindung.cpp the options window's needs of the window
//   Spaltenanpassung.cpp columns fitted after a splitter drag and a row expanded or collapsed
#include "profiles/AktuellesProfil.h"
#include "ui/mainwindow/Hauptfensterdienste.h"

#include <QIcon>
#include <QMainWindow>

#include <array>
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class Protokollfenster;
class QPushButton;
class QTableWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class ScrollContainer;
class SpinTextbox;
class Splitter2;
class cCommandBars;
class ProfillisteBefehle;
class ProfillisteHost;
class OptionenHost;
class ProfillisteModel;
class Fortschrittsanzeige;
class Hauptmenueseite;
class QuickSyncBereich;
class ReportFenster;
class Reportanbindung;
class qxFrame;
class Laufhost;
class Taskleiste;

// The pane codes of Init_MainWindow.
enum HauptfensterAnsicht : int {
    Hauptmenue = 0, Fortschritt = 1, Report = 2, QuickSync = 3, Legende = 4, Profilliste = 5,
    NurFortschritt = 22,
};

class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmMain(std::shared_ptr<Hauptfensterdienste> dienste = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- Start-up and shut-down ----
    void Form_Load();
    void Form_Activate();
    // The close request; false refuses (a run is active).
    bool Form_QueryUnload();
    void Init_Exit_Tolvane();
    // ---- Start-up housekeeping (Starthilfen.cpp) ----
    // Creates a missing profile folder; false (after a message) when that failed.
    bool Init_Profilordner();
    void Init_Protokolldatei();
    void Init_NeueVersionPruefen();
    // The first start on this computer: help page, FirstStart and the filter history.
    void Init_ErsterStart();

    // ---- Layout persistence (Fensterposition.cpp) ----
    // 1: the normal rectangle and the splitters (while loading); 2: the window state (first
    // activation).
    void Init_FensterPosition(int mode);
    void FensterpositionSpeichern();
    void Leistenlayouts_Laden();
    void Leistenlayouts_Speichern();

    // ---- Program options (Optionen.cpp) ----
    // Applies the options to the window: at start-up, and after the options window saved them.
    void OptionenLadenMain(bool comeFromOptions);
    void Init_DiffPrg();
    // What the options window needs of this window (Optionenanbindung.cpp).
    static std::unique_ptr<OptionenHost> OptionenAnbindung(frmMain& f);
    void Form_Unload();
    // The process's exit code: 1 when the last run started here had errors.
    int ExitCode() const;
    bool m_bTolvaneNeuStarten = false;
    // Set once the window has unloaded (the role then ends its event loop).
    bool Entladen() const { return m_bEntladen; }

    // ---- Command bars ----
    void Init_Commandbar();
    void Init_MenuMain();
    void Init_ToolbarMain();
    void ChangeTheme(int theme);
    std::vector<cCommandBars*> Befehlsleisten() const;
    cCommandBars* cBar = nullptr;
    cCommandBars* cbrProfil = nullptr;
    cCommandBars* cbrQuickSync = nullptr;
    cCommandBars* cbrReportlegende = nullptr;

    // ---- Profile-list bars (Profilleiste.cpp) ----
    void Init_ToolbarProfil();
    void cbrProfil_Execute(int id);
    void cbrProfil_Resize();
    // Fits the profile list's columns; `force` also while its drawing is off (and leaves that
    // alone), `fitPaneWidth` then fits the pane to the visible columns.
    void Profilliste_AutosizeColumns(bool force, bool fitPaneWidth);

    // ---- Column fitting (Spaltenanpassung.cpp) ----
    // The columns fitted after a splitter drag and after the user expanded or collapsed a row.
    void Init_Spaltenanpassung();

    // ---- Command table (Befehle.cpp) ----
    // Runs the command `id` of the menu bar, the toolbar or their keys.
    void cBar_Execute(int id);
    // The context menu of the bars: the platform's entries and the toolbar captions switch.
    QMenu* createPopupMenu() override;

    // ---- Panes ----
    void Init_Splitter();
    void Init_MainWindow(int anzeigen, int vorgangTyp = 0);
    Splitter2* splMain = nullptr;
    Splitter2* splTop = nullptr;
    Splitter2* splProfil = nullptr;
    QWidget* picProfilliste = nullptr;
    QWidget* picLegende = nullptr;
    QWidget* picQuickSync = nullptr;
    QTreeView* tvwPL = nullptr;
    ProfillisteModel* m_Profilliste = nullptr;
    // The list's input, context menu and commands (the profile bar's ids); made by Form_Load.
    ProfillisteBefehle* m_ProfillisteBefehle = nullptr;
    // The report pane; it owns splReport, its splitters, picReport, cbrReport and the trees.
    ReportFenster* m_Report = nullptr;
    // Fits the profile list's pane to the width of its visible columns.
    void Report_Resize_Width();
    QTreeWidget* tvwLegende = nullptr;

    // ---- View and tool commands (Werkzeugbefehle.cpp) ----
    void Show_Reportlegende();
    // Fills a legend tree (the legend pane's, or the options' action list "tvwReport").
    void Init_Reportlegende(QTreeWidget* tvwRep);
    void Show_Profilliste();
    void Ask_Report_Abarbeiten();
    void Show_Optionen(int seite);
    bool Show_InternetUpdate(bool direktStarten);
    // The addresses handed to the update window.
    UpdateAufruf UpdateAdressen(bool direktStarten) const;
    // The help topic of the program's help (the help folder beside the program).
    void ZeigeHilfe(const std::string& topic);

    // ---- Main-menu page (Hauptmenue.cpp) ----
    // Runs the page's entry `index` (a HauptmenueEintrag).
    void Hauptfenster_Menu(int index);
    Hauptmenueseite& Menueseite() const { return *m_Hauptmenue; }

    // ---- Status bar ----
    void Init_StatusBar();
    void SetStatusBarText(const std::string& text);
    std::string StatusBarText() const;
    void SystemVariablenAnzeigen();
    // The display text of an environment: "%name% = value" + CRLF per entry.
    static std::string SystemVariablenText(const std::vector<std::string>& umgebung);

    // ---- Run hosting (Laufhost.cpp   ) ----
    // The runs: each works on one worker thread while the window's events go on; a second run
    // or closing is refused until it has ended. The run host is the one the engines talk to.
    Laufhost& Lauf() const { return *m_Lauf; }
    Fortschrittsanzeige& Anzeige() const { return *m_Fortschritt; }
    bool LaufAktiv() const;
    // 1 while a built copy preview waits to be carried out.
    bool KopiervorschauWartet() const;

    // ---- Notification area (Taskleiste.cpp) ----
    Taskleiste& Taskbar() const { return *m_Taskleiste; }

    // ---- QuickSync pane (QuickSyncBereich, QuickSync.cpp) ----
    QuickSyncBereich& QuickSyncPane() const { return *m_QuickSyncBereich; }

    // ---- Profile editor (Profileditor.cpp) ----
    // The editor on row `zeile` (-1: the selected row, replaced by its index), in screenshot
    // mode 2-4 or on page `eigenschaftNr` (-1: none); the template for new profiles; the
    // QuickSync profile (true when the editor was shown).
    void Profil_ShowPE(bool neuesProfil, int& zeile, int makeScreenshots, int eigenschaftNr);
    void Profil_VorgabeBearbeiten();
    bool QuickSyncProfilEditieren();
    std::string m_PE_Profilname, m_PE_Profilpfad;
    bool m_PE_AssiNichtVerwenden = false;

    // ---- Log pane ----
    Protokollfenster* m_Protokollfenster = nullptr;

    std::shared_ptr<Hauptfensterdienste> Dienste() const { return m_dienste; }
    // The keys of the menu bar and toolbar (for the role's help texts and tests).
    QToolBar* Symbolleiste() const { return m_Symbolleiste; }

  signals:
    // A command the dispatcher accepted (not sent while a run is active).
    void BefehlAusgefuehrt(int id);
    // The window has unloaded; its role ends the event loop.
    void Beendet();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Construction of the controls, one per area.
    void ErstelleBereiche();
    void ErstelleFortschritt();
    void ErstelleHauptmenue();
    void ErstelleReport();
    // Pane switch helpers.
    void SetzeArbeitsbereich(QWidget* pane);
    void SetControl1(Splitter2* s, QWidget* w, bool visible);
    void Haken(int id, bool checked);
    // The command table: each command id of the menu bar and toolbar with what it does,
    // registered once (BefehleEintragen).
    void BefehleEintragen();
    std::unordered_map<int, std::function<void()>> m_Befehle;
    // A key bound by two bar sets goes to the one whose pane has the focus.
    void TastenAbgleichen();
    // The bar hosts whose layouts are stored, with their names.
    std::vector<std::pair<std::string, cCommandBars*>> Leistenlayouts() const;
    // The splitter sizes to restore (twips), applied now and once the window has its size.
    void SplitterAnwenden();
    double m_Profile = 0, m_ProfileH = 0;
    // The profile folder could not be made: the window ends without saving anything.
    bool m_bStartAbgebrochen = false;
    void OpenLog(const std::string& folder, const std::string& file);

    // The new-profile commands follow the left pane.
    void NeuesProfilBefehleAbgleichen();

    friend class Laufhost;
    friend class Taskleiste;
    friend class QuickSyncBereich;
    Laufhost* m_Lauf = nullptr;
    Taskleiste* m_Taskleiste = nullptr;

    std::shared_ptr<Hauptfensterdienste> m_dienste;
    std::unique_ptr<Reportanbindung> m_Reportanbindung;
    std::unique_ptr<ProfillisteHost> m_ProfillisteHost;
    static std::unique_ptr<ProfillisteHost> ProfillisteAnbindung(frmMain& f);
    QToolBar* m_Symbolleiste = nullptr;
    QWidget* m_Ablage = nullptr; // holds the panes until the splitters take them
    QLabel* m_Statuspane = nullptr;
    Hauptmenueseite* m_Hauptmenue = nullptr;
    Fortschrittsanzeige* m_Fortschritt = nullptr;
    QuickSyncBereich* m_QuickSyncBereich = nullptr;
    bool m_bFormAktiviert = false;
    bool m_bEntladen = false;
};
