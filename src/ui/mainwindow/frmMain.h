#pragma once
// The main window: the profile list, the report, the QuickSync pane and the progress panel in a
// tree of splitters above the log pane, the menu bar and the standard toolbar with their
// command table and keys, the main-menu page and the status bar. It hosts the runs it starts
// (Vorgangsfenster). Its procedures are spread over one source file per area:
//   frmMain.cpp          start-up and shut-down
//   Befehlsleisten.cpp   the command-bar sets, the menu bar and the toolbar
//   Befehle.cpp          the dispatcher of the menu bar and toolbar
//   Ansichten.cpp        the splitter tree and the pane switch
//   Werkzeugbefehle.cpp  view, log and tool commands
//   Hauptmenue.cpp       the main-menu page
//   Statusleiste.cpp     the status bar and the environment display
#include "platform/Vorgangsfenster.h"
#include "ui/mainwindow/Hauptfensterdienste.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QTreeView;
class ScrollContainer;
class SpinTextbox;
class Splitter2;
class cCommandBars;
class ProfillisteBefehle;
class ProfillisteHost;
class ProfillisteModel;
class qxFrame;

// The pane codes of Init_MainWindow.
enum HauptfensterAnsicht : int {
    Hauptmenue = 0, Fortschritt = 1, Report = 2, QuickSync = 3, Legende = 4, Profilliste = 5,
    NurFortschritt = 22,
};

class frmMain : public QMainWindow, public Vorgangsfenster {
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
    void Form_Unload();
    // The process's exit code: 1 when the last run started here had errors.
    int ExitCode() const { return m_bVorgangMitFehlern ? 1 : 0; }
    bool m_bTolvaneNeuStarten = false;
    bool m_bVorgangMitFehlern = false;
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
    cCommandBars* cbrProtokollfenster = nullptr;
    cCommandBars* cbrQuickSync = nullptr;
    cCommandBars* cbrReportlegende = nullptr;
    cCommandBars* cbrReport = nullptr;

    // ---- Dispatcher ----
    void cBar_Execute(int id);
    void cBar_Resize();
    void cBar_ToolBarContextMenu(QMenu* popup);
    // The context menu of the bars: the platform's entries and the toolbar captions switch.
    QMenu* createPopupMenu() override;

    // ---- Panes ----
    void Init_Splitter();
    void Init_MainWindow(int anzeigen, int vorgangTyp = 0) override;
    Splitter2* splMain = nullptr;
    Splitter2* splTop = nullptr;
    Splitter2* splProfil = nullptr;
    Splitter2* splProtokoll = nullptr;
    Splitter2* splReport = nullptr;
    Splitter2* splReport2 = nullptr;
    Splitter2* splReportfenster = nullptr;
    QWidget* picProfilliste = nullptr;
    QWidget* picProtokollfenster = nullptr;
    QWidget* picReport = nullptr;
    QWidget* picLegende = nullptr;
    QWidget* picQuickSync = nullptr;
    QTreeView* tvwPL = nullptr;
    ProfillisteModel* m_Profilliste = nullptr;
    // The list's input, context menu and commands (the profile bar's ids); made by Form_Load.
    ProfillisteBefehle* m_ProfillisteBefehle = nullptr;
    // Refills the profile row with this path (after its LastStart or settings changed); from a
    // run's worker thread it is queued to the window's thread.
    void Profilliste_ShowProfilInfos(const std::string& pfad) override;
    std::array<QTreeView*, 2> tvwR{};
    QTreeView* tvwReportInfo = nullptr;
    QTreeView* tvwLegende = nullptr;
    QTreeView* tlLog = nullptr;
    // The progress panel: its scroll container and the controls the pane switch prepares.
    ScrollContainer* scVorgang = nullptr;
    QWidget* picVorgang = nullptr;
    std::array<qxFrame*, 3> fraFortschritt{};
    QCheckBox* chkAnwendungsprioritaet = nullptr;
    QCheckBox* chkPause = nullptr;
    SpinTextbox* txtPause = nullptr;
    QCheckBox* chkPCausschalten = nullptr;
    QCheckBox* chkPCausschaltenErzwingen = nullptr;
    QCheckBox* chkPCausschaltenFehler = nullptr;
    QComboBox* cboComputerBeenden = nullptr;
    QCheckBox* chkKopiervorschauErstellen = nullptr;

    // ---- View, log and tool commands ----
    void Show_Log_Tolvane();
    void Show_Log_Fehler();
    void Show_Log_Zip();
    void Show_Log_QuickSync();
    void Show_Log_Scheduler();
    void Show_Log_Service_Tool();
    void Show_Hauptmenue();
    void Show_Reportfenster();
    void Show_QuickSync();
    void Show_Reportlegende();
    void Show_Profilliste();
    void Ask_Report_Abarbeiten();
    // 1 while a built copy preview waits to be carried out.
    uint8_t KopiervorschauVorhanden = 0;
    void Show_ExportTolvaneDaten();
    void Show_ImportTolvaneDaten();
    void Show_Optionen(int seite);
    void Show_Scheduler();
    void Show_SchedulerService();
    void ChangeLanguage(int id);
    void Show_Website();
    void Show_Supportforum();
    void Show_Infofenster();
    bool Show_InternetUpdate(bool direktStarten);
    // The addresses handed to the update window.
    UpdateAufruf UpdateAdressen(bool direktStarten) const;
    // The help topic of the program's help (the help folder beside the program).
    void ZeigeHilfe(const std::string& topic);

    // ---- Main-menu page ----
    void Init_Image_ToolTipText();
    void Hauptfenster_Menu(int index);
    QLabel* lblHauptmenu(int index) const;
    QLabel* imgHauptmenu(int index) const;
    std::array<QWidget*, 3> picHauptmenu{};
    ScrollContainer* scHmenu = nullptr;
    std::array<qxFrame*, 7> qxFrame1{};

    // ---- Status bar ----
    void Init_StatusBar();
    void SetStatusBarText(const std::string& text);
    std::string StatusBarText() const;
    void SystemVariablenAnzeigen();
    // The display text of an environment: "%name% = value" + CRLF per entry.
    static std::string SystemVariablenText(const std::vector<std::string>& umgebung);

    // ---- Run host ----
    int Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
            int fallback) override;
    void ShowMessage(const std::string& text) override;
    void Schliessen() override;
    int ComputerBeendenAktion() const override;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Construction of the controls, one per area.
    void ErstelleBereiche();
    void ErstelleFortschritt();
    void ErstelleHauptmenue();
    // Pane switch helpers.
    void SetzeArbeitsbereich(QWidget* pane);
    void SetControl1(Splitter2* s, QWidget* w, bool visible);
    void Haken(int id, bool checked);
    bool HakenGesetzt(int id) const;
    void Eintrag_Enabled(int index, bool enabled);
    void Hauptmenue_Unterstreichen(int index, bool an);
    void Hauptmenue_AlleNichtUnterstreichen();
    // Options applied to the window at start-up (the profile list's visibility).
    void OptionenLadenMain(bool comeFromOptions);
    void OpenLog(const std::string& folder, const std::string& file);

    std::shared_ptr<Hauptfensterdienste> m_dienste;
    std::unique_ptr<ProfillisteHost> m_ProfillisteHost;
    static std::unique_ptr<ProfillisteHost> ProfillisteAnbindung(frmMain& f);
    QToolBar* m_Symbolleiste = nullptr;
    QWidget* m_Ablage = nullptr; // holds the panes until the splitters take them
    QLabel* m_Statuspane = nullptr;
    std::vector<QLabel*> m_lblHauptmenu, m_imgHauptmenu;
    bool m_bFormAktiviert = false;
    bool m_bProfilbreiteGesetzt = false;
    bool m_bEntladen = false;
};
