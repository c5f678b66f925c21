#pragma once
// The main window: the profile list, the report, the QuickSync pane and the progress panel in a
// tree of splitters above the log pane, the menu bar and the standard toolbar with their
// command table and keys, the main-menu page and the status bar. It hosts the runs it starts
// (Vorgangsfenster). Its procedures are spread over one source file per area:
//   frmMain.cpp          start-up and shut-down
//   Befehlsleisten.cpp   the command-bar sets, the menu bar and the toolbar
//   Befehle.cpp          the dispatcher of the menu bar and toolbar
//   Profilleiste.cpp     the profile list's bars, their dispatcher and column fitting
//   Optionen.cpp         the program options applied to the window
//   Fensterposition.cpp  size, position, splitters and bar layouts across starts
//   Starthilfen.cpp      profile folder, program log, update reminder and first start
//   Ansichten.cpp        the splitter tree and the pane switch
//   Werkzeugbefehle.cpp  view, log and tool commands
//   Hauptmenue.cpp       the main-menu page's commands (the page: Hauptmenueseite)
//   Statusleiste.cpp     the status bar and the environment display
//   Laufhosting.cpp      the runs it hosts and the progress panel's commands (the panel:
//                        Fortschrittsanzeige)
//   Taskleiste.cpp       the icon in the notification area
//   QuickSync.cpp        the QuickSync pane's commands (the pane's controls: QuickSyncBereich)
//   Reportanbindung.cpp  the report pane's needs of the window and the run's report calls
//   Optionenanbindung.cpp the options window's needs of the window
//   Spaltenanpassung.cpp columns fitted after a splitter drag and a row expanded or collapsed
#include "platform/Vorgangsfenster.h"
#include "profiles/AktuellesProfil.h"
#include "ui/common/Vorgangsadapter.h"
#include "ui/mainwindow/Hauptfensterdienste.h"

#include <QIcon>
#include <QMainWindow>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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

// The pane codes of Init_MainWindow.
enum HauptfensterAnsicht : int {
    Hauptmenue = 0, Fortschritt = 1, Report = 2, QuickSync = 3, Legende = 4, Profilliste = 5,
    NurFortschritt = 22,
};

class frmMain : public QMainWindow, public Vorgangsfenster, private Vorgangsadapter::Ziel {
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
    cCommandBars* cbrQuickSync = nullptr;
    cCommandBars* cbrReportlegende = nullptr;
    cCommandBars* cbrReport = nullptr;

    // ---- Profile-list bars (Profilleiste.cpp) ----
    void Init_ToolbarProfil();
    void cbrProfil_Execute(int id);
    void cbrProfil_Resize();
    // Fits the profile list's columns; `force` also while its drawing is off (and leaves that
    // alone), `fitPaneWidth` then fits the pane to the visible columns.
    void Profilliste_AutosizeColumns(bool force, bool fitPaneWidth);

    // ---- Column fitting (Spaltenanpassung.cpp) ----
    void Init_Spaltenanpassung();
    void splMain_AfterResize();
    void splProfil_AfterResize();
    void splReport_AfterResize();
    // The user's press or key in the profile list arms one fitting for the expansion or
    // collapse it brings; one made by the program fits nothing.
    void tvwPL_ArmAutosize();
    void tvwPL_DisarmAutosize();
    void tvwPL_Expand();
    void tvwPL_Collapse();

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
    Splitter2* splReport = nullptr;
    Splitter2* splReport2 = nullptr;
    Splitter2* splReportfenster = nullptr;
    QWidget* picProfilliste = nullptr;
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
    // The report pane; it owns splReport, its splitters, picReport, cbrReport and the trees.
    ReportFenster* m_Report = nullptr;
    // Fits the profile list's pane to the width of its visible columns.
    void Report_Resize_Width();
    QTableWidget* tvwReportInfo = nullptr;
    QTreeWidget* tvwLegende = nullptr;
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
    // Fills a legend tree (the legend pane's, or the options' action list "tvwReport").
    void Init_Reportlegende(QTreeWidget* tvwRep);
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

    // ---- Run hosting and the progress panel (Laufhosting.cpp) ----
    // The runs: each works on one worker thread while the window's events go on; a second run
    // or closing is refused until it has ended.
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
    void DisableControls(bool showStop) override;
    void EnableControls() override;
    void Disable_Report_Toolbar_und_Menu();
    void cmdVorgang_Click(int index);
    void cmdHilfe_Click();
    void chkAnwendungsprioritaet_Click();
    void chkPCausschalten_Click();
    void chkKopiervorschauErstellen_Click();
    std::array<QLabel*, 19> lblVorgangInfo{};
    std::array<QProgressBar*, 4> pbrFortschritt{};
    QPushButton* cmdHilfe = nullptr;
    std::array<QPushButton*, 3> cmdVorgang{};
    QLabel* Label1_4 = nullptr; // "Profil :" before lblVorgangInfo(0)
    // 1 while a run or a long report operation holds the window.
    bool m_ReportAbbrechen = false;

    // ---- Run host (any thread; window work is handed to the window's thread) ----
    int Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
            int fallback) override;
    void ShowMessage(const std::string& text) override;
    // The error window (frmFehlerReport) over this window; from any thread, never waits.
    void ShowErrorReport(const std::string& report) override;
    // The report calls of a run, forwarded to the report pane (Reportanbindung.cpp).
    void Init_Report_Treeviews(bool vorschau) override;
    void Report_LockWindows() override;
    void Report_UnlockWindows(bool resizeColumnWidth) override;
    void Report_Sortieren() override;
    void Report_InitInfos(int profilzeileQuelle, int profilzeileZiel, bool init) override;
    void Report_AlleOrdnerAufklappen(bool oeffnen) override;
    void Schliessen() override;
    int ComputerBeendenAktion() const override;
    bool ComputerBeendenErzwingen() const override;
    bool PCausschalten() const override;
    void SetPCausschalten(bool ticked) override;
    bool PCausschaltenFehler() const override;
    bool KopiervorschauErstellen() const override;
    void SetKopiervorschauErstellen(bool ticked) override;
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
    int PauseMs() const override { return m_PauseMs; }
    void SetAngehalten(bool angehalten) override;
    void SetAnwendungsprioritaet(bool low) override;

    // ---- Notification area (Taskleiste.cpp) ----
    void Form_Resize();
    void StartTaskbarIconAnimation() override;
    void StopTaskbarIconAnimation() override;
    void SetTaskbarIconToolTipText(const std::string& text) override;
    void TimerVorgang_Timer();
    // A mouse message of the icon (515 double click, 517 context request).
    void picTaskbar_MouseMove(int nachricht);
    void mnTaskbarWiederherstellen_Click();
    void mnTaskbarToolTipText_Click();
    void mnTaskbarBeenden_Click();
    std::array<QIcon, 2> picTaskbar; // the idle icon and the second frame
    QTimer* TimerVorgang = nullptr;
    QMenu* qxTaskbar = nullptr;
    QAction* mnTaskbarWiederherstellen = nullptr;
    QAction* mnTaskbarToolTipText = nullptr;
    QAction* mnTaskbarBeenden = nullptr;
    // Minimised without a notification icon: a run shows its progress in the caption.
    bool FortschrittImFenstertitel() const override { return m_FortschrittImFenstertitel; }
    bool TaskbarAnimationAktiv() const { return m_TaskbarAnimationAktiv; }
    int TaskbarAnimationBild() const { return m_TaskbarAnimationBild; }

    // ---- QuickSync pane (QuickSync.cpp) ----
    void Init_QuickSync();
    void Init_ToolbarQuickSync();
    // Makes a folder the current source or target and records it in the history; an empty
    // argument takes the combo box's text and hands it back.
    void QuickSync_QuelleNeu(std::string& ordner);
    void QuickSync_ZielNeu(std::string& ordner);
    // Checks the two folders and starts the preview of the QuickSync profile; true when it started.
    bool cmdQuickSyncStart();
    void cmdQuickSyncProfilEditieren();
    void QuickSyncProfilSpeichern();
    void QuickSyncEinstellungenLoeschen();
    void cbrQuickSync_Execute(int id);
    void cmdQuickSync_Click(int index);
    void cmdOrdnerNeu_Click(int index);
    void cmdOrdnerOffnen_Click(int index);
    void cboKopiermodus_Click();
    void picQuickSync_Resize();
    // The QuickSync command line ("-Q"), at the first activation.
    void Init_KZ_QuickSync();
    QComboBox* cboKopiermodus = nullptr;
    std::array<QComboBox*, 2> cboOrdner{};
    std::array<QPushButton*, 2> cmdOrdnerNeu{}, cmdOrdnerOffnen{};
    std::array<QPushButton*, 4> cmdQuickSync{};
    std::array<qxFrame*, 3> qxQuickSync{};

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
    bool HakenGesetzt(int id) const;
    void Eintrag_Enabled(int index, bool enabled);
    void Hauptmenue_Unterstreichen(int index, bool an);
    // A key bound by two bar sets goes to the one whose pane has the focus.
    void TastenAbgleichen();
    // The bar hosts whose layouts are stored, with their names.
    std::vector<std::pair<std::string, QMainWindow*>> Leistenlayouts() const;
    // The splitter sizes to restore (twips), applied now and once the window has its size.
    void SplitterAnwenden();
    double m_Profile = 0, m_ProfileH = 0;
    bool m_bProfillisteAutosize = false;
    // The profile folder could not be made: the window ends without saving anything.
    bool m_bStartAbgebrochen = false;
    void OpenLog(const std::string& folder, const std::string& file);

    // Run hosting.
    void ErstelleFortschrittsanzeige();
    void ErstelleTaskleiste();
    void ErstelleQuickSync();
    void QuickSyncLesen();
    void QuickSyncSchreiben(bool kurz);
    void QuickSyncOrdnerNeu(int seite, std::string& ordner);
    void OrdnerWaehlen(int seite, const std::string& ordner);
    bool QuickSyncPruefen();
    profiles::ProfilEinstellungen m_QuickSync; // the QuickSync profile as last read
    bool m_QuickSyncGeladen = false;
    QWidget* m_QuickSyncFlaeche = nullptr;
    bool InDerTaskleiste() const;
    Qt::WindowStates m_LetzterWindowState = Qt::WindowNoState;
    std::atomic<bool> m_FortschrittImFenstertitel{false};
    std::string m_Fenstertitel; // the caption while the progress is in it
    bool m_TaskbarAnimationAktiv = false;
    int m_TaskbarAnimationBild = 0;
    bool m_InResize = false;
    void ZeigeLogZeilen(const std::vector<Vorgangsadapter::Logzeile>& zeilen) override;
    // Starts `lauf` on the worker; `danach` takes its error count on the window's thread.
    void Laufen(std::function<int32_t()> lauf, std::function<void(int32_t)> danach);
    // The ticked profiles in path order (asks for the selected one when none is ticked).
    bool Init_Kopiervorgang_Profilliste(CStringCollection& liste);
    // The after-run controls as "-X", "-XE" and "-Xf" ask.
    void NachLaufAktionVonKommandozeile();
    // The new-profile commands follow the left pane.
    void NeuesProfilBefehleAbgleichen();
    void LaufFertig(int32_t fehler);
    bool AmFenster() const;
    // Runs `f` on the window's thread and waits for it.
    template <class F> auto ImFenster(F f) const;
    // Reads a control's state: directly on the window's thread, else through ImFenster.
    template <class F> auto Lesen(F f) const { return AmFenster() ? f() : ImFenster(f); }
    void PrioritaetAbgleichen();
    void ZeigeVorgangInfo(int index, const std::string& text) override;
    void ZeigeFortschrittMax(int index, int max) override;
    void ZeigeFortschrittWert(int index, int wert) override;
    void ZeigeFortschrittText(int index, const std::string& text) override;
    void ZeigeCaption(const std::string& text) override;
    Vorgangsadapter* m_Anzeige = nullptr;
    std::thread m_Worker;
    std::atomic<std::thread::id> m_WorkerId{};
    bool m_LaufAktiv = false;
    std::function<void(int32_t)> m_Danach;
    bool m_SchliessenNachLauf = false;
    std::atomic<int> m_PauseMs{0};
    std::atomic<bool> m_PrioNiedrig{false};
    bool m_PrioAngewendet = false;
    mutable std::mutex m_CaptionMutex;
    std::string m_Caption;
    class Vorschauhost;
    std::shared_ptr<Vorschauhost> m_Vorschauhost; // shared: the type is complete only in Laufhosting.cpp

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

template <class F> auto frmMain::ImFenster(F f) const {
    using R = decltype(f());
    R r{};
    m_Anzeige->Blockierend([&] { r = f(); });
    return r;
}
