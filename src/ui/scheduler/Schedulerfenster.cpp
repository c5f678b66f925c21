/*
 * Runs the scheduler's main window: it builds the task grid, log pane, progress pane, toolbars,
 * menus and tray icon around the engine s_, which works on a thread of its own. Calls go to the
 * engine through Befehl, which queues a closure on schleife_, and come back through Auftrag, which
 * hands a closure to the progress pane's adapter for the window's thread. The window keeps its own
 * copies of the engine's state (active, task running, commands off), and BefehleAnwenden derives
 * the enabled commands from them. A running task is paused or stopped through the shared
 * Vorgangsstatus, not through the queue. Form_Load starts the thread and Form_Unload ends it;
 * before that span Befehl runs a command at once, after it commands and jobs are dropped.
 */
#include "ui/scheduler/Schedulerfenster.h"
#include "ui/common/Qtext.h"
#include "ui/scheduler/SchedulerDiensteProgramm.h"

#include "filesystem/ShellLauncher.h"
#include "platform/RunContext.h"
#include "platform/Optionsschluessel.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/modProcess.h"
#include "platform/z_INI.h"
#include "platform/z_Registry.h"
#include "platform/z_Translate.h"
#include "reporting/LogWartung.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "ui/common/Bilder.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/Vorgangsadapter.h"
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/common/Vorgangsanzeige.h"
#include "ui/common/frmFehlerReport.h"
#include "ui/common/frmInfo.h"
#include "ui/common/z_Controls.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/common/z_Systray.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/runsupport/frmAskUserForAction.h"
#include "ui/scheduler/SchedulerBefehle.h"
#include "ui/scheduler/SchedulerDienste.h"
#include "ui/scheduler/TaskGrid.h"
#include "ui/scheduler/TaskGridModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <iostream>
#include <unistd.h>

namespace {

namespace C = SchedulerCommandId;

// Ends in a separator because the layout functions append the subkey directly, as in kLayoutPfad +
// "SchedulerMainBar".
const std::string kLayoutPfad = "SOFTWARE\\Varnholm\\Tolvane\\";
const char* const kSection = Optionsschluessel::kTimer;
// A macro, since its argument is a bare member path such as Ansicht.SymbolText, which could not be
// passed to a function.
#define F OPTIONSFELD

// The stored text of a field in the kTimer section. Callers that read a switch compare it with
// "1", so any other text, the empty one included, counts as off.
std::string Einstellung(Optionsschluessel::Feld feld) {
    return Optionsschluessel::Gespeichert(kSection, feld);
}

// std::stol reads the leading number and ignores what follows, so "12x" gives 12. Empty or
// non-numeric text and a number too large for long throw, and then `vorgabe` is returned.
long Zahl(const std::string& s, long vorgabe) {
    try {
        return std::stol(s);
    } catch (...) {
        return vorgabe;
    }
}

// A number of the window's keys; its default where the stored text is none.
long Zahlwert(Optionsschluessel::Feld feld) {
    // The default is itself kept as text and goes through Zahl as well; where it is no number
    // either, the result is 0.
    const Optionsschluessel::Schluessel& s = Optionsschluessel::Von(kSection, feld);
    return Zahl(Optionsschluessel::Gespeichert(s), Zahl(s.Vorgabe, 0));
}

// Starts this program with `argumente`.
void Starten(const std::vector<std::string>& argumente) {
    char buf[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. If the
    // link cannot be read, n is -1 and the bare program name is used instead.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::vector<std::string> argv{n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("tolvane")};
    // The program's path stays first: Starten({"-ST"}) launches with the path followed by "-ST".
    argv.insert(argv.end(), argumente.begin(), argumente.end());
    if (!z_ShellLauncher::Current().Start(argv, ""))
        throw std::runtime_error("the program could not be started: " + argv.front());
}

} // namespace

// The rows of the main toolbar. A row's Id ties it to its handler in m_Befehle and to the lists in
// BefehleAnwenden, which walks this table and disables whatever its list does not name. A new row
// therefore needs a handler in BefehleEintragen and a place in at least one of those lists, or its
// button stays grey.
const std::vector<Befehlstabelle::Zeile>& SchedulerCommandId::Leiste() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Befehlstabelle::Zeile> t = {
        {.Id = Aktivieren,
         .TextNr = 1245,
         .Text = "Aktivieren",
         .Bild = 4,
         .Taste = "F2",
         .TippNr = 2929,
         .Tipp = "Scheduler aktivieren"},
        {.Id = Deaktivieren,
         .TextNr = 1246,
         .Text = "Deaktivieren",
         .Bild = 5,
         .Taste = "F3",
         .TippNr = 2930,
         .Tipp = "Scheduler deaktivieren",
         .Aus = true},
        {.Id = Fortschritt,
         .TextNr = 2057,
         .Text = "Fortschritt",
         .Bild = 19,
         .Taste = "F4",
         .TippNr = 2931,
         .Tipp = "Zwischen Taskliste und Fortschrittsanzeige wechseln",
         .Aus = true},
        {.Id = Neu,
         .TextNr = 2706,
         .Text = "Neu",
         .Bild = 13,
         .Gruppe = true,
         .Taste = "F5",
         .TippNr = 1250,
         .Tipp = "Neuen Task erstellen"},
        {.Id = Bearbeiten,
         .TextNr = 2707,
         .Text = "Bearbeiten",
         .Bild = 14,
         .Taste = "F6",
         .TippNr = 1734,
         .Tipp = "Task bearbeiten"},
        {.Id = Taskprotokoll,
         .TextNr = 2708,
         .Text = "Protokoll",
         .Bild = 18,
         .TippNr = 1973,
         .Tipp = "Taskprotokoll"},
        {.Id = Start,
         .TextNr = 2709,
         .Text = "Start",
         .Bild = 15,
         .Gruppe = true,
         .TippNr = 1247,
         .Tipp = "Task manuell starten",
         .Aus = true},
        {.Id = Pause,
         .TextNr = 2710,
         .Text = "Pause",
         .Bild = 16,
         .TippNr = 1248,
         .Tipp = "Task anhalten",
         .Aus = true},
        {.Id = Stop,
         .TextNr = 2711,
         .Text = "Stop",
         .Bild = 17,
         .TippNr = 1249,
         .Tipp = "Task beenden",
         .Aus = true},
        {.Id = Optionen, .TextNr = 1251, .Text = "Optionen", .Bild = 6, .Gruppe = true},
        {.Id = Spalten,
         .TextNr = 2712,
         .Text = "Spalten",
         .Bild = 20,
         .TippNr = 2932,
         .Tipp = "Spaltenbreite optimieren"},
        {.Id = Protokoll, .TextNr = 1627, .Text = "Protokoll", .Bild = 11, .Gruppe = true},
        {.Id = Tolvane,
         .TextNr = 1628,
         .Text = "Tolvane",
         .Bild = 7,
         .Gruppe = true,
         .TippNr = 2933,
         .Tipp = "Tolvane starten"},
        {.Id = Dienst,
         .TextNr = 1693,
         .Text = "Dienst",
         .Bild = 12,
         .TippNr = 2934,
         .Tipp = "Tolvane Service Tool starten"},
        {.Id = Hilfe, .TextNr = 1252, .Text = "Hilfe", .Bild = 8, .Gruppe = true},
        {.Id = Info, .TextNr = 1253, .Text = "Info", .Bild = 9},
        {.Id = Beenden, .TextNr = 1256, .Text = "Beenden", .Bild = 10, .Gruppe = true},
    };
    return t;
}

// The engine gets its reference to the window before any widget exists. Auftrag relies on
// m_Adapter, which is set in Aufbauen, so the engine can report to the window only after that
// call.
Schedulerfenster::Schedulerfenster(Uhr& uhr, QWidget* parent)
    : QMainWindow(parent), s_(*this, uhr), schleife_(s_, uhr) {
    setObjectName("frmScheduler");
    m_EigeneDienste = std::make_unique<SchedulerDiensteProgramm>(*this);
    // The commands go through this pointer and test it for null; it points at the object owned by
    // m_EigeneDienste.
    m_Dienste = m_EigeneDienste.get();
    setWindowTitle(Q(TL(1208, "Tolvane Scheduler - Zeitgesteuerte Profilausführung")));
    setWindowIcon(Bilder::Programm());
    Dialogstil::Anwenden(this);
    Aufbauen();
}

Schedulerfenster::~Schedulerfenster() {
    // Does nothing if Schliessen has already unloaded the window. Otherwise it joins the
    // scheduler's thread here, because destroying a std::thread that is still joinable terminates
    // the program.
    Form_Unload();
    // Cleared only while it still names this window, so that another window registered since keeps
    // its entry.
    if (Ctx().AktuellesVorgangsfenster == this) Ctx().AktuellesVorgangsfenster = nullptr;
}

// The outer frame of event handlers: an exception derived from std::exception ends here as an
// error report under the handler's name instead of running on into Qt's event loop, which does not
// support that.
void Schedulerfenster::Ereignis(const char* name, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        modMain::FehlerReport(name, "frmScheduler", e);
    }
}

void Schedulerfenster::Auftrag(std::function<void()> f) {
    // After Form_Unload jobs are dropped silently. Since a job may run after its caller has
    // returned, it has to hold its data by value.
    if (m_Beendet) return;
    m_Adapter->Auftrag(std::move(f));
}

// ---- Building ----------------------------------------------------------------------------------

void Schedulerfenster::Aufbauen() {
    // Sizes are given in twips, 1440 to the inch. At 96 dpi that is 15 to the pixel, so 12015 by
    // 8595 comes to about 801 by 573 pixels.
    resize(Twips::ZuPixelX(12015, this), Twips::ZuPixelY(8595, this));
    setMinimumSize(Twips::ZuPixelX(5000, this), Twips::ZuPixelY(5000, this));
    cBar = new cCommandBars(this, "cBar", Bilder::Liste::Timer, C::Namen);
    // The commands raised by the bars arrive here with their id and go on to cBarMain_Execute,
    // with Ereignis catching what they throw.
    connect(cBar, &cCommandBars::Execute, this,
            [this](int id) { Ereignis("cBarMain_Execute", [&] { cBarMain_Execute(id); }); });
    // Only fills the map. The handlers reach for taskgrid, fort and the other widgets when they
    // run, so they can be registered before those exist.
    BefehleEintragen();
    Init_ToolbarMain();
    cBar->HostAnLeistenAnpassen();

    splMain = new Splitter2(this);
    splMain->setObjectName("splMain");
    splMain->SetSplitterOrientation(Splitter2::Horizontal);
    splMain->SetSplitterShowGripper(true);
    // The task list and the log pane share the window in the proportion the bar gives them: made
    // small and large again, the task list grows back.
    splMain->SetControlKeepProportion(true);
    splMain->SetControl2MinSize(50);
    setCentralWidget(splMain);

    taskgrid = new TaskGrid(*this, splMain);
    // These two are shortcuts to the grid's own view and model, not separate objects, and must not
    // be used before the grid is built.
    tvwTask = taskgrid->tvwTask;
    m_Tasks = taskgrid->m_Tasks;

    m_Protokollfenster = new Protokollfenster(true, splMain);
    m_Protokollfenster->SetSplMain(splMain);
    fort = new Fortschrittsanzeige(Fortschrittsanzeige::Scheduler, splMain);
    // Shares the upper half of the splitter with the task grid: it waits hidden until
    // FortschrittAnzeigen exchanges the two.
    fort->hide();
    // Auftrag and the blocking questions work from this line on, as both go through this adapter.
    m_Adapter = &fort->Adapter();
    FortschrittVerbinden();
    splMain->SetControl1(tvwTask);
    splMain->SetControl2(m_Protokollfenster);

    Init_StatusBar();
    ErstelleMenues();

    TimerVorgang = new QTimer(this);
    TimerVorgang->setObjectName("TimerVorgang");
    // The timer is not started here; StartTaskbarIconAnimation sets an interval of its own before
    // it does so.
    TimerVorgang->setInterval(30);
    connect(TimerVorgang, &QTimer::timeout, this, [this] { TimerVorgang_Timer(); });
    // Pictures 0 and 1 alternate while the animation runs. Picture 0 is also the still icon of an
    // active scheduler, picture 2 that of an inactive one.
    picTaskbar = {Bilder::Icon(Bilder::Liste::Timer, 1), Bilder::Icon(Bilder::Liste::Timer, 2),
                  Bilder::Icon(Bilder::Liste::Timer, 23)};

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // With the window context F1 works whichever control of this window has the focus, and not
    // while another window is active.
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [] { z_HtmlHelp::ZeigeHelpTopic("m_timer.htm"); });
}

void Schedulerfenster::Init_ToolbarMain() {
    tbMain = Befehlstabelle::Leiste(*cBar, 0, "Toolbar", "tbMain", C::Leiste());
    tbMain->setMovable(true);
    // Under the icons the caption alone; the key stays in the tooltip and the menus.
    for (QAction* a : tbMain->actions())
        a->setIconText(a->text().section('\t', 0, 0));
    taskheader = Befehlstabelle::Leiste(*cBar, 2713, "Überschrift", "taskheader");
    // The break puts the heading on a row of its own under the buttons; without it both bars would
    // share one row.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, taskheader);
    taskheader->setMovable(false);
    Befehlstabelle::Ueberschrift(taskheader, 2714, "Taskliste", "lblTaskheader");
    // Every bar's context menu switches the captions.
    for (QToolBar* bar : {tbMain, taskheader}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& p) {
            QMenu menu(this);
            QAction* a = menu.addAction(Q(TL(2697, "Symbolbeschriftung")));
            a->setObjectName("Symbolbeschriftung");
            a->setCheckable(true);
            // The tick is read from the bar's present style, so it matches what is on screen even
            // if the stored setting differs.
            a->setChecked(tbMain->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
            // exec waits until the menu closes and returns null when it is dismissed, so only a
            // real choice counts. The choice goes through the registered command, which both
            // switches the captions and stores the setting.
            if (menu.exec(bar->mapToGlobal(p)) == a) cBar->Ausloesen(C::Symbolbeschriftung);
        });
    }
    SymbolTextAnwenden(Einstellung(F(Ansicht.SymbolText)) == "1");
}

void Schedulerfenster::SymbolTextAnwenden(bool an) {
    tbMain->setToolButtonStyle(an ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void Schedulerfenster::Init_StatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar");
    setStatusBar(bar);
    m_StatusBar[0] = new QLabel(Q(TL(20048, "OK")) + " ", bar);
    m_StatusBar[0]->setObjectName("StatusBar(0)");
    m_StatusBar[1] = new QLabel(bar);
    m_StatusBar[1]->setObjectName("StatusBar(1)");
    // The stretch factor gives the status text the free width; the permanent label at the right
    // end, which takes the task count, is not covered by temporary messages.
    bar->addWidget(m_StatusBar[0], 1);
    bar->addPermanentWidget(m_StatusBar[1]);
}

void Schedulerfenster::FortschrittVerbinden() {
    // The after-tasks action: the end of the session, or the scheduler's own end; off at design.
    static const std::pair<int, const char*> kAktionen[] = {{1804, "Computer ausschalten"},
                                                            {1805, "Computer herunterfahren"},
                                                            {1806, "Computer neu starten"},
                                                            {1807, "Anwender abmelden"},
                                                            {1808, "Standby"},
                                                            {3081, "Ruhezustand"},
                                                            {3920, "Scheduler beenden"},
                                                            {3208, "Computer sperren"}};
    // The position in this list is the action number in m_NachTasks: 0 is "Computer ausschalten",
    // 6 is "Scheduler beenden". SetNachTasksAktion clamps the number to 0 to 7, so the list and
    // that range have to change together.
    for (const auto& [nr, text] : kAktionen)
        fort->cboComputerBeenden->addItem(Q(TL(nr, text)));
    fort->cboComputerBeenden->setCurrentIndex(0);
    // Stays off until the engine calls SetNachTasksAktion with `bereit` set.
    fort->cboComputerBeenden->setEnabled(false);
    fort->chkPCausschalten->setEnabled(false);
    // Copies the three controls as one set under the lock. The scheduler's thread reads the copy
    // through NachTasksAktion, since it must not touch widgets, and the lock keeps it from seeing
    // half of a change.
    const auto nachTasks = [this] {
        std::lock_guard lock(m_Mutex);
        m_NachTasks = {fort->chkPCausschalten->isChecked(), fort->cboComputerBeenden->currentIndex(),
                       fort->chkPCausschaltenErzwingen->isChecked()};
    };
    // Connected after the list is filled and its index set, so building the box writes nothing to
    // m_NachTasks.
    connect(fort->chkPCausschalten, &QCheckBox::toggled, this, nachTasks);
    connect(fort->chkPCausschaltenErzwingen, &QCheckBox::toggled, this, nachTasks);
    connect(fort->cboComputerBeenden, &QComboBox::currentIndexChanged, this, nachTasks);
    // toggled also fires when code sets the box, so SetTaskLaeuft and SetAnwendungsprioritaet
    // change the priority by this same road. It does not fire if the box already has the wanted
    // state.
    connect(fort->chkAnwendungsprioritaet, &QCheckBox::toggled, this, [this](bool an) {
        Ereignis("chkAnwendungsprioritaet_Click",
                 [an] { (void)modProcess::SetAppThreadPriority(an ? -2 : 0); });
    });
}

// Builds two popup menus: qxTimer, which the tray icon opens, and qxTask with the commands of a
// single task. One entry serves both to activate and to deactivate; SetSchedulerAktiv changes its
// text with the state.
void Schedulerfenster::ErstelleMenues() {
    const auto eintrag = [this](QMenu* m, const char* name, int nr, const char* text) {
        QAction* a = m->addAction(Q(TL(nr, text)));
        a->setObjectName(name);
        a->setProperty("tlTag", nr);
        return a;
    };
    menue.qxTimer = new QMenu(this);
    menue.qxTimer->setObjectName("qxTimer");
    menue.mnTimerAktivieren = eintrag(menue.qxTimer, "mnTimerAktivieren", 2158, "Scheduler aktivieren");
    menue.qxTimer->addSeparator();
    menue.mnTimerWiderherstellen = eintrag(menue.qxTimer, "mnTimerWiderherstellen", 1226, "Wiederherstellen");
    menue.qxTimer->addSeparator();
    menue.mnTimerToolTipText = eintrag(menue.qxTimer, "mnTimerToolTipText", 3606, "Info-Sprechblase");
    menue.mnTimerToolTipText->setCheckable(true);
    menue.mnTimerToolTipText->setChecked(Einstellung(F(Ansicht.TrayInfoToolTipText)) == "1");
    menue.qxTimer->addSeparator();
    menue.mnTimerSchliessen = eintrag(menue.qxTimer, "mnTimerSchliessen", 1227, "Beenden");
    connect(menue.mnTimerAktivieren, &QAction::triggered, this,
            [this] { Ereignis("mnTimerAktivieren_Click", [this] { mnTimerAktivieren_Click(); }); });
    connect(menue.mnTimerWiderherstellen, &QAction::triggered, this, [this] { mnTimerWiderherstellen_Click(); });
    // triggered, unlike toggled, does not fire on setChecked, so only an actual choice is stored.
    // Form_Resize reads the setting again at each minimising, which is why nothing else has to be
    // told.
    connect(menue.mnTimerToolTipText, &QAction::triggered, this, [](bool an) {
        Optionsschluessel::Speichern(kSection, F(Ansicht.TrayInfoToolTipText), an ? "1" : "0");
    });
    // Mode 1 and not 0, because mode 0 would only send an active scheduler back to the tray.
    connect(menue.mnTimerSchliessen, &QAction::triggered, this,
            [this] { Ereignis("mnTimerSchließen_Click", [this] { Schliessen(1); }); });

    menue.qxTask = new QMenu(this);
    menue.qxTask->setObjectName("qxTask");
    menue.mnTaskBearbeiten = eintrag(menue.qxTask, "mnTaskBearbeiten", 1966, "Bearbeiten");
    menue.mnTaskUmbenennen = eintrag(menue.qxTask, "mnTaskUmbenennen", 1967, "Umbenennen");
    menue.qxTask->addSeparator();
    menue.mnTaskKopieren = eintrag(menue.qxTask, "mnTaskKopieren", 1968, "Kopieren");
    menue.mnTaskLoeschen = eintrag(menue.qxTask, "mnTaskLoeschen", 1969, "Löschen");
    menue.qxTask->addSeparator();
    menue.mnTaskLog = eintrag(menue.qxTask, "mnTaskLog", 3619, "Protokoll");
    // Editing and the task log run the same handlers as their toolbar buttons. Renaming, copying
    // and deleting have no button and go straight to the engine for the selected task.
    connect(menue.mnTaskBearbeiten, &QAction::triggered, this, [this] { cBarMain_Execute(C::Bearbeiten); });
    connect(menue.mnTaskLog, &QAction::triggered, this, [this] { cBarMain_Execute(C::Taskprotokoll); });
    connect(menue.mnTaskUmbenennen, &QAction::triggered, this,
            [this] { TaskBefehl(taskgrid->AusgewaehlterTask(), [](frmScheduler& s) { s.Ablage().mnTaskUmbenennen_Click(); }); });
    connect(menue.mnTaskKopieren, &QAction::triggered, this,
            [this] { TaskBefehl(taskgrid->AusgewaehlterTask(), [](frmScheduler& s) { s.Ablage().mnTaskKopieren_Click(); }); });
    connect(menue.mnTaskLoeschen, &QAction::triggered, this,
            [this] { TaskBefehl(taskgrid->AusgewaehlterTask(), [](frmScheduler& s) { s.Ablage().mnTaskLoeschen_Click(); }); });
}

// ---- Loading, placement and closing --------------------------------------------------------------

void Schedulerfenster::Form_Load() {
    // The order matters: options and geometry first, then the engine's start while commands still
    // run directly on this thread, and the scheduler's thread last, when the widgets it reports to
    // are in place.
    RunContext& c = Ctx();
    c.AktuellesVorgangsfenster = this;
    // The run's state as this window uses it: 0 runs, 1 is paused, 2 is stopped by the Stop
    // command, 3 is stopped because the scheduler is deactivated or closed.
    c.Vorgangsstatus = 0;
    // -1 means that no close is waiting for a running task; SetTaskLaeuft tests for it when a task
    // ends.
    m_iUnloadMode = -1;
    fort->SetCaption(c.Apptitle);
    modGlobalFunctions::LogWindow_Init(*m_Protokollfenster);
    // MaxZeilen is only the switch. The number comes from MaxZeilenanzahl, and 0 is passed when
    // the switch is off.
    m_Protokollfenster->SetMaxZeilen(
        c.Options.Protokollfenster.MaxZeilen == 1 ? c.Options.Protokollfenster.MaxZeilenanzahl : 0);
    s_.TimerIntervallSetzen();
    Leistenlayouts_Laden();
    // The window's state and normal rectangle.
    int zustand = static_cast<int>(Zahlwert(F(SchedulerFenster.WindowState)));
    const bool aktivieren = c.Kommando.KommandozeilenSchedulerAktivieren == 1;
    // A window option on the command line minimises whatever was stored, so a stored 2 becomes 1.
    // Without one, a stored 1 opens as a normal window unless the command line also activates the
    // scheduler; a stored 2 stays.
    if (c.Kommando.KommandozeilenFensterOptionen[0] != 0)
        zustand = 1;
    else if (zustand == 1 && !aktivieren)
        zustand = 0;
    // Started with the desktop session: straight to the tray.
    if (c.Kommando.KommandozeilenWindowsstart == 1 && c.Options.Taskleiste == 1) zustand = 1;
    {
        const QScreen* bildschirm = QGuiApplication::primaryScreen();
        const QRect flaeche = bildschirm ? bildschirm->geometry() : QRect(0, 0, 1024, 768);
        const long hoehe = Zahlwert(F(SchedulerFenster.Height)), breite = Zahlwert(F(SchedulerFenster.Width));
        // The centred corner in twips, used where no Left or Top is stored. On a screen 1920
        // pixels wide at 15 twips to the pixel, a window of 12000 twips gets 28800 / 2 - 12000 / 2
        // = 8400, which is pixel 560.
        const long mitteX = Twips::AusPixelX(flaeche.width(), this) / 2 - breite / 2;
        const long mitteY = Twips::AusPixelY(flaeche.height(), this) / 2 - hoehe / 2;
        QPoint ecke(Twips::ZuPixelX(Zahl(Einstellung(F(SchedulerFenster.Left)), mitteX), this),
                    Twips::ZuPixelY(Zahl(Einstellung(F(SchedulerFenster.Top)), mitteY), this));
        // A corner on no screen (one removed since) opens at 0, 0.
        if (!QGuiApplication::screenAt(ecke)) ecke = QPoint(0, 0);
        // The normal rectangle is set before the state below, so a window that opens maximised or
        // minimised has a size to return to.
        setGeometry(ecke.x(), ecke.y(), Twips::ZuPixelX(breite, this), Twips::ZuPixelY(hoehe, this));
        // Where the desktop's font makes the bar wider than the stored width, the window grows.
        cBar->HostAnLeistenAnpassen();
    }
    // A minimised start is remembered as 0, so restoring from the tray then gives a normal window.
    m_iLetzterFensterstatus = zustand == 2 ? 2 : 0;
    if (zustand == 2) setWindowState(Qt::WindowMaximized);
    if (zustand == 1) setWindowState(Qt::WindowMinimized);
    // The bar's place once the window has its size: the stored one, else half the client height.
    const long teilung = Zahlwert(F(SchedulerFenster.Pheight));
    QTimer::singleShot(0, this, [this, teilung] {
        splMain->SetSplitterPosition(teilung > 0 ? static_cast<int>(teilung) : splMain->height() / 2);
        taskgrid->SpaltenAnpassen();
    });

    // The scheduler starts here, on the window's thread, before its own thread runs.
    s_.Init_TimerStart();
    m_Tasks->Sortieren(1, 0);
    taskgrid->FolgeMelden();
    taskgrid->SpaltenAnpassen();
    BefehleAnwenden();
    // The end of the session reaches the scheduler as a command (Windows-end tasks).
    if (!m_Sitzung) m_Sitzung = LogindSessionEnd();
    if (m_Sitzung) schleife_.SessionEndVerbinden(*m_Sitzung);
    // Once this thread exists, Befehl queues instead of running at once. m_ThreadEnde is set as
    // the thread's last act, so that Form_Unload can watch for the end without blocking in join.
    m_Thread = std::thread([this] {
        schleife_.Laufen();
        m_ThreadEnde = true;
    });
}

void Schedulerfenster::Leistenlayouts_Laden() {
    using z_Registry::Root;
    // The result is a variant. If it holds no string, because the value is absent or of another
    // type, the layout built by Init_ToolbarMain stays.
    const auto v =
        z_Registry::RegGetValue(Root::HKEY_CURRENT_USER, kLayoutPfad + "SchedulerMainBar", "Layout");
    if (std::holds_alternative<std::string>(v))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(std::get<std::string>(v))));
    const auto log =
        z_Registry::RegGetValue(Root::HKEY_CURRENT_USER, kLayoutPfad + "SchedulerMainLog", "Layout");
    // Only a stored "0" hides the log's bar; with no value it remains visible.
    if (std::holds_alternative<std::string>(log) && std::get<std::string>(log) == "0") {
        m_Protokollfenster->cbrProtokollfenster->hide();
        m_Protokollfenster->splProtokoll->SetControl1Visible(false);
    }
}

void Schedulerfenster::Leistenlayouts_Speichern() {
    using z_Registry::Root;
    // saveState returns binary data, so it is stored as Base64 text, which Leistenlayouts_Laden
    // decodes again.
    z_Registry::RegSave(Root::HKEY_CURRENT_USER, kLayoutPfad + "SchedulerMainBar", "Layout",
                        saveState().toBase64().toStdString());
    // isHidden tells whether the bar itself was switched off. isVisible would also be false
    // whenever the window around it is minimised or in the tray, and would store the wrong choice.
    const bool leiste = !m_Protokollfenster->cbrProtokollfenster->isHidden();
    z_Registry::RegSave(Root::HKEY_CURRENT_USER, kLayoutPfad + "SchedulerMainLog", "Layout",
                        leiste ? "1" : "0");
}

void Schedulerfenster::FensterpositionSpeichern() {
    Ereignis("FensterpositionSpeichern", [this] {
        const Qt::WindowStates s = windowState();
        // For a maximised, minimised or full-screen window the rectangle it returns to is stored,
        // not the one it fills now. If Qt has no valid one, the current geometry serves.
        QRect r = (s & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) ? normalGeometry()
                                                                                           : geometry();
        if (!r.isValid()) r = geometry();
        // A maximised log pane first gives the grid back its place.
        if (QAction* a = m_Protokollfenster->Aktion(Protokollfenster::cmdMaximieren); a && a->isChecked())
            modGlobalFunctions::LogWindow_MenuAktionen(std::to_string(Protokollfenster::cmdMaximieren),
                                                       *m_Protokollfenster);
        const auto speichern = [](Optionsschluessel::Feld feld, long wert) {
            Optionsschluessel::Speichern(kSection, feld, std::to_string(wert));
        };
        // Minimised is tested first because a maximised window that is then minimised carries both
        // flags; it is stored as 1.
        speichern(F(SchedulerFenster.WindowState), (s & Qt::WindowMinimized)   ? 1
                                                   : (s & Qt::WindowMaximized) ? 2
                                                                               : 0);
        speichern(F(SchedulerFenster.Left), Twips::AusPixelX(r.x(), this));
        speichern(F(SchedulerFenster.Top), Twips::AusPixelY(r.y(), this));
        speichern(F(SchedulerFenster.Width), Twips::AusPixelX(r.width(), this));
        speichern(F(SchedulerFenster.Height), Twips::AusPixelY(r.height(), this));
        // While the progress pane has widened its half, the division the grid had before is stored
        // instead; -1 marks that nothing is set aside.
        speichern(F(SchedulerFenster.Pheight),
                  m_TeilungVorFortschritt >= 0 ? m_TeilungVorFortschritt : splMain->SplitterPosition());
        Leistenlayouts_Speichern();
    });
}

// Mode 0 is the close box, 1 a close command of the program, 2 and above a close that asks
// nothing. The call can return with the window still open: sent to the tray, refused by the user,
// or put off until a task has ended. Only m_Entladen tells that it is done.
void Schedulerfenster::Schliessen(int modus) {
    if (m_Entladen) return;
    const RunContext& c = Ctx();
    // The close box of an active scheduler sends the window to the tray.
    if (modus == 0 && m_bSchedulerAktiv) {
        setWindowState(windowState() | Qt::WindowMinimized);
        return;
    }
    // While the service runs, it runs the active tasks: closing the window loses none.
    if (modus < 2 && m_iUnloadMode < 2 && c.Options.Timer.BeendenBestaetigen == 1 && m_Tasks->Aktive() > 0 &&
        !s_.ServiceStarted() &&
        MsgBox(TL(2926, "Tolvane Scheduler beenden"),
               TL(2311,
                  "Soll der Scheduler beendet werden?%!%!Hinweise:%!%!- Es werden keine Tasks gestartet, "
                  "solange der Scheduler nicht gestartet und aktiviert ist.%!%!- Sie können diese "
                  "Bestätigung in den Optionen des Schedulers jederzeit deaktivieren."),
               Symbol::Frage, {"Ja", "Nein"}, 0) != 0)
        return;
    if (m_bTaskLaeuft) {
        // The running task stops first; its end closes the window.
        Ctx().Vorgangsstatus = 3;
        // Kept for SetTaskLaeuft(false), which calls Schliessen again once the task has ended.
        m_iUnloadMode = modus;
        Befehl([modus](frmScheduler& s) {
            s.SchliessenAufschieben(static_cast<int16_t>(modus));
            if (s.Aktiv()) s.TimerStoppen();
        });
        return;
    }
    z_Systray::DeleteTaskbarIcon();
    if (c.Options.FensterpositonSpeichern == 1) FensterpositionSpeichern();
    // Queued before Form_Unload, which lets the scheduler's thread finish its queue. After it this
    // command would be dropped, and the timer stop and the last log line with it.
    Befehl([](frmScheduler& s) {
        s.SchliessenVerwerfen();
        if (s.Aktiv()) s.Timer_Stop();
        s.LogScheduler(TL(1257, "Tolvane Scheduler %1 beendet.", Ctx().ProgramVersion));
    });
    Form_Unload();
    // From here on closeEvent accepts the close, and a further call of Schliessen returns at once.
    m_Entladen = true;
    hide();
    // The role ends its event loop; the window leaves the application alone (a later dialog's
    // loop would return at once once the application was told to quit).
    emit Beendet();
}

void Schedulerfenster::Form_Unload() {
    // Schliessen and the destructor both come here; the second call finds the work done.
    if (m_Beendet) return;
    // The scheduler's thread ends after its queue; questions it still asks are answered here.
    schleife_.Beenden();
    if (m_Thread.joinable()) {
        // A plain join could wait forever, because the scheduler's thread may itself be blocked on
        // a question that only this thread can answer. The loop therefore applies waiting jobs and
        // handles events until the thread reports its end.
        while (!m_ThreadEnde.load()) {
            m_Adapter->Anwenden();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!m_ThreadEnde.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_Thread.join();
    }
    // What was queued after the last pass runs here.
    schleife_.DoEvents();
    // Set only after the queue has been emptied, since Befehl, Auftrag and MsgBox refuse their
    // work once it is true.
    m_Beendet = true;
    // The engine lets go of the session and its callback is cleared before the object is
    // destroyed, so no late event can reach a window that is closing.
    s_.SetSessionEnd(nullptr);
    if (m_Sitzung) m_Sitzung->Ereignis = nullptr;
    m_Sitzung.reset();
    s_.Wachen().Beenden();
    TimerVorgang->stop();
    z_Systray::DeleteTaskbarIcon();
}

void Schedulerfenster::closeEvent(QCloseEvent* event) {
    // Refused at first, because Schliessen may send the window to the tray, be declined, or wait
    // for a task. The event is accepted only once m_Entladen shows that the window is unloaded.
    event->ignore();
    if (m_Entladen) {
        event->accept();
        return;
    }
    // The window system's close box is mode 0, the program's own close mode 1.
    Schliessen(event->spontaneous() ? 0 : 1);
    if (m_Entladen) event->accept();
}

void Schedulerfenster::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

bool Schedulerfenster::TrayBedingung() const {
    // hide() leaves the minimised state set, so the condition also holds while the window is in
    // the tray and its icon can still be changed.
    return isMinimized() && Ctx().Options.Taskleiste == 1 && z_Systray::Aktuell().Verfuegbar();
}

void Schedulerfenster::Form_Resize() {
    // Runs each tray step by itself: if one fails, the following ones still take place.
    const auto schritt = [](auto f) {
        try {
            f();
        } catch (...) {
        }
    };
    if (isMinimized()) {
        if (!TrayBedingung()) return AufTrayWarten();
        schritt([this] { SchedulerAddTaskbarIcon(); });
        // Hidden only after the state change has been dealt with, and then only if the window was
        // not restored in the meantime.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
        schritt([this] { StartTaskbarIconAnimation(); });
        if (Einstellung(F(Ansicht.TrayInfoToolTipText)) == "1")
            schritt([] { modGlobalFunctions::TrayHinweis(Ctx().Apptitle); });
        return;
    }
    schritt([this] { StopTaskbarIconAnimation(); });
    schritt([] { z_Systray::DeleteTaskbarIcon(); });
    // Reached only while the window is not minimised, so it keeps the state to which
    // mnTimerWiderherstellen_Click returns.
    m_iLetzterFensterstatus = isMaximized() ? 2 : 0;
}

void Schedulerfenster::AufTrayWarten() {
    // Waiting makes sense only if the tray is wanted and not there yet.
    if (Ctx().Options.Taskleiste != 1 || z_Systray::Aktuell().Verfuegbar()) return;
    if (!m_TrayWarten) {
        m_TrayWarten = new QTimer(this);
        m_TrayWarten->setInterval(500);
        connect(m_TrayWarten, &QTimer::timeout, this, [this] {
            // The tray is looked for every 500 ms, at most 120 times, so for about a minute.
            // Restoring the window ends the wait as well.
            if (!isMinimized() || ++m_TrayVersuche > 120) return m_TrayWarten->stop();
            if (!z_Systray::Aktuell().Verfuegbar()) return;
            m_TrayWarten->stop();
            // With the tray available TrayBedingung now holds, so this second pass adds the icon
            // and hides the window.
            Form_Resize();
        });
    }
    // The timer is created once and reused, so every new wait starts counting from zero.
    m_TrayVersuche = 0;
    m_TrayWarten->start();
}

void Schedulerfenster::mnTimerWiderherstellen_Click() {
    // Showing the window ends the minimised state; changeEvent then calls Form_Resize, which takes
    // the icon out of the tray.
    if (m_iLetzterFensterstatus == 2)
        showMaximized();
    else
        showNormal();
    raise();
    activateWindow();
}

void Schedulerfenster::mnTimerAktivieren_Click() {
    // Deactivating goes the road of command 2: a running task ends first.
    if (m_bSchedulerAktiv)
        Deaktivieren();
    else
        Befehl([](frmScheduler& s) { s.Timer_Start(); });
}

void Schedulerfenster::Deaktivieren() {
    // A running task holds the scheduler's thread until it returns: its run is stopped from
    // here at once, and the deactivation runs there as soon as the run lets it.
    if (m_bTaskLaeuft) Ctx().Vorgangsstatus = 3;
    Befehl([](frmScheduler& s) {
        // Asked again on the scheduler's thread, because the state may have changed between the
        // click and the moment the command runs.
        if (s.Aktiv()) s.TimerStoppen();
    });
}

// ---- Tray --------------------------------------------------------------------------------------

void Schedulerfenster::SchedulerAddTaskbarIcon() {
    if (!TrayBedingung()) return;
    const std::string tip =
        Ctx().Apptitle + " " + (m_bSchedulerAktiv ? TL(1747, "(Aktiviert)") : TL(1746, "(Deaktiviert)"));
    // The callback holds this window, so the icon has to go before the window does; Form_Unload
    // removes it.
    z_Systray::AddTaskbarIcon(m_bSchedulerAktiv ? picTaskbar[0] : picTaskbar[2], tip, [this](int n) {
        Ereignis("picTaskbar_MouseMove", [&] { picTaskbar_MouseMove(n); });
    });
}

void Schedulerfenster::SchedulerChangeTaskbarIcon() {
    if (!TrayBedingung()) return;
    z_Systray::ChangeTaskbarIcon(m_bSchedulerAktiv ? picTaskbar[0] : picTaskbar[2]);
    z_Systray::SetTaskbarIconToolTip(
        Ctx().Apptitle + " " + (m_bSchedulerAktiv ? TL(2160, "(Aktiviert)") : TL(2159, "(Deaktiviert)")));
}

void Schedulerfenster::picTaskbar_MouseMove(int nachricht) {
    if (nachricht == z_Systray::kDoppelklick) {
        mnTimerWiderherstellen_Click();
    } else if (nachricht == z_Systray::kKontext) {
        activateWindow();
        menue.qxTimer->popup(QCursor::pos());
    }
}

void Schedulerfenster::TimerVorgang_Timer() {
    // A timeout still pending when the animation was stopped must not replace the still icon.
    if (!m_TrayAnimation) return;
    IconAnimationBild = IconAnimationBild == 0 ? 1 : 0;
    z_Systray::ChangeTaskbarIcon(picTaskbar[static_cast<size_t>(IconAnimationBild)]);
}

// ---- Commands ----------------------------------------------------------------------------------

void Schedulerfenster::Befehl(std::function<void(frmScheduler&)> befehl) {
    if (m_Beendet) return;
    if (!m_Thread.joinable()) {
        // Before the scheduler's thread runs, commands run at once.
        befehl(s_);
        return;
    }
    // The closure runs later and on the scheduler's thread. It must own its data and reach widgets
    // only through Auftrag.
    schleife_.Befehl([this, befehl = std::move(befehl)] { befehl(s_); });
}

// Runs a command on one task inside the engine. The task travels by file name and not by row
// number, since the grid can be sorted differently and the list can change before the command's
// turn. A task that is gone by then is skipped.
void Schedulerfenster::TaskBefehl(const std::string& dateiname, std::function<void(frmScheduler&)> befehl) {
    if (dateiname.empty()) return;
    Befehl([dateiname, befehl = std::move(befehl)](frmScheduler& s) {
        const int zeile = s.tvwTask.Finden(dateiname);
        if (zeile < 0) return;
        s.tvwTask.SetAuswahl(zeile);
        befehl(s);
        s.ZeilenMelden();
    });
}

// Holds the scheduler's thread by queueing a command that waits until TickFortsetzen fulfils the
// promise. The commands behind it wait too. Calls do not nest: a second one while the first still
// holds changes nothing.
void Schedulerfenster::TickAnhalten() {
    // Before the scheduler's thread runs there is no tick to hold.
    if (m_TickFrei || !m_Thread.joinable()) return;
    m_TickFrei = std::make_shared<std::promise<void>>();
    // A shared future, because the closure is stored in a std::function, which needs a copyable
    // one; a plain future can only be moved.
    Befehl([this, frei = m_TickFrei->get_future().share()](frmScheduler&) {
        while (frei.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready && !m_Beendet) {
        }
    });
}

void Schedulerfenster::TickFortsetzen() {
    if (!m_TickFrei) return;
    // Fulfilling a promise twice throws, so the pointer is cleared right after; that also allows
    // the next TickAnhalten.
    m_TickFrei->set_value();
    m_TickFrei.reset();
}

void Schedulerfenster::cBarMain_Execute(int id) {
    // The range test relies on the ids from Aktivieren to Bearbeiten being consecutive and holding
    // only commands that may be refused like this.
    if (id >= C::Aktivieren && id <= C::Bearbeiten) {
        // A key of a disabled command does nothing.
        QAction* a = cBar->FindControl(id);
        if (!a || !a->isEnabled()) return;
    }
    // An id without a handler is ignored.
    if (const auto b = m_Befehle.find(id); b != m_Befehle.end()) b->second();
}

// Binds the command ids to their handlers. These run on the window's thread, so whatever concerns
// the engine is passed on through Befehl.
void Schedulerfenster::BefehleEintragen() {
    const auto eintragen = [this](int id, std::function<void()> f) { m_Befehle[id] = std::move(f); };
    eintragen(C::Aktivieren, [this] { Befehl([](frmScheduler& s) { s.Timer_Start(); }); });
    eintragen(C::Deaktivieren, [this] { Deaktivieren(); });
    // A toggle: it shows the progress pane unless that already is the splitter's upper control,
    // else the task grid.
    eintragen(C::Fortschritt, [this] { FortschrittAnzeigen(splMain->Control1() != fort); });
    // The dialog runs on the window's thread; if it reports true, the engine sets up its task list
    // afresh on its own thread.
    eintragen(C::Neu, [this] {
        if (m_Dienste && m_Dienste->TaskEigenschaftenAnzeigen())
            Befehl([](frmScheduler& s) { s.Ablage().Init_Taskliste(true); });
    });
    eintragen(C::Bearbeiten, [this] {
        const std::string task = taskgrid->AusgewaehlterTask();
        if (m_Dienste && !task.empty() && m_Dienste->TaskBearbeiten(task))
            Befehl([](frmScheduler& s) { s.Ablage().Init_Taskliste(true); });
    });
    eintragen(C::Taskprotokoll, [this] {
        const int r = m_Tasks->Finden(taskgrid->AusgewaehlterTask());
        if (m_Dienste && r >= 0) m_Dienste->ShowTaskProtokoll(m_Tasks->Zeile(r).Task.ProtokollDateiname);
    });
    eintragen(C::Start, [this] {
        int pause = 1;
        // Start also means resume. The exchange succeeds only from 1 to 0, so a paused run goes
        // on, while a run already told to stop (2 or 3) keeps that order.
        if (Ctx().Vorgangsstatus.compare_exchange_strong(pause, 0)) {
            BefehleAnwenden();
            return;
        }
        const std::string task = taskgrid->AusgewaehlterTask();
        // The test of m_bTaskLaeuft is needed because the engine runs one task at a time and would
        // start this one only after the present run.
        if (task.empty() || m_bTaskLaeuft) return;
        // Off at once, so that a second click cannot queue a second run.
        m_bTaskbefehleAus = true;
        BefehleAnwenden();
        TaskBefehl(task, [this](frmScheduler& s) {
            s.TaskManuellStarten();
            // Queued after the manual run has returned, so the commands and the grid come back on
            // only then.
            Auftrag([this] { SetTaskbefehleAktiv(true); });
        });
    });
    eintragen(C::Pause, [this] {
        int laeuft = 0;
        // Only a running state of 0 becomes 1; a stop ordered a moment earlier is not overwritten
        // by the pause.
        Ctx().Vorgangsstatus.compare_exchange_strong(laeuft, 1);
        BefehleAnwenden();
    });
    eintragen(C::Stop, [] {
        int laeuft = 0;
        // Works only from 0. A paused run has to be resumed first, which fits BefehleAnwenden:
        // during a pause it offers Start in place of Pause and Stop.
        Ctx().Vorgangsstatus.compare_exchange_strong(laeuft, 2);
    });
    eintragen(C::Optionen, [this] {
        // Whichever button closed the dialog: what it stored (also with "Übernehmen") applies.
        if (m_Dienste && m_Dienste->ShowOptionen()) {
            // The options are loaded before the engine is told, because its command takes them
            // over on its own thread afterwards.
            modGlobalFunctions::OptionenLaden();
            SymbolTextAnwenden(Einstellung(F(Ansicht.SymbolText)) == "1");
            Befehl([](frmScheduler& s) {
                s.TimerOptionenLaden();
                frmScheduler::TimerAutomatischStarten();
            });
        }
    });
    eintragen(C::Protokoll,
              [] { modGlobalFunctions::OpenLogFile(Ctx().LogOrdner + "/scheduler.log", false); });
    eintragen(C::Hilfe, [] { z_HtmlHelp::ZeigeHelpTopic("m_timer.htm"); });
    eintragen(C::Info, [this] {
        frmInfo info(this);
        info.exec();
    });
    eintragen(C::Beenden, [this] { Schliessen(1); });
    eintragen(C::Tolvane, [] { Starten({}); });
    eintragen(C::Dienst, [] { Starten({"-ST"}); });
    eintragen(C::Spalten, [this] { taskgrid->SpaltenAnpassen(); });
    eintragen(C::Symbolbeschriftung, [this] {
        // The new state is the opposite of what the bar shows now, and is stored at once for the
        // next start.
        const bool an = tbMain->toolButtonStyle() != Qt::ToolButtonTextUnderIcon;
        SymbolTextAnwenden(an);
        Optionsschluessel::Speichern(kSection, F(Ansicht.SymbolText), an ? "1" : "0");
    });
}

// Chooses the list of enabled commands from the window's copies of the state. A running task in an
// active scheduler gives Fortschritt, Beenden, Pause, Stop and Deaktivieren; an active scheduler
// at rest leaves only Deaktivieren and Beenden; an inactive one offers the rest, with the task
// commands depending on a selection. It must be called after any change of those flags, of the
// pause or of the selection.
void Schedulerfenster::BefehleAnwenden() {
    const bool pausiert = Ctx().Vorgangsstatus.load() == 1;
    const bool auswahl = !taskgrid->AusgewaehlterTask().empty();
    std::vector<int> an;
    if (m_bTaskLaeuft || m_bTaskbefehleAus) {
        an = {C::Fortschritt, C::Beenden};
        if (m_bTaskLaeuft) {
            if (pausiert)
                an.push_back(C::Start);
            else
                an.insert(an.end(), {C::Pause, C::Stop});
        }
        if (m_bSchedulerAktiv) an.push_back(C::Deaktivieren);
    } else if (m_bSchedulerAktiv) {
        an = {C::Deaktivieren, C::Beenden};
    } else {
        an = {C::Aktivieren, C::Neu,     C::Optionen, C::Protokoll, C::Hilfe,
              C::Info,       C::Beenden, C::Tolvane,  C::Dienst,    C::Spalten};
        if (auswahl) an.insert(an.end(), {C::Bearbeiten, C::Taskprotokoll, C::Start});
    }
    for (const Befehlstabelle::Zeile& z : C::Leiste())
        if (QAction* a = cBar->FindControl(z.Id))
            a->setEnabled(std::find(an.begin(), an.end(), z.Id) != an.end());
    Init_Profil_Controls();
    // Locked while a manual start is under way, so that the selection cannot move away from the
    // task being run.
    tvwTask->setEnabled(!m_bTaskbefehleAus);
}

void Schedulerfenster::Init_Profil_Controls() {
    // A task's own commands need a selected task, an inactive scheduler and no running task.
    const bool an =
        !taskgrid->AusgewaehlterTask().empty() && !m_bSchedulerAktiv && !m_bTaskLaeuft && !m_bTaskbefehleAus;
    for (QAction* a : {menue.mnTaskBearbeiten, menue.mnTaskKopieren, menue.mnTaskUmbenennen, menue.mnTaskLoeschen, menue.mnTaskLog})
        a->setEnabled(an);
    for (int id : {int(C::Start), int(C::Bearbeiten), int(C::Taskprotokoll)})
        if (QAction* a = cBar->FindControl(id)) {
            // During a run Start stands for resuming, and BefehleAnwenden has already set it by
            // the pause; the rule for selected tasks would switch it off again.
            if (id == C::Start && m_bTaskLaeuft) continue;
            a->setEnabled(an);
        }
}

// ---- The engine's window (scheduler's thread) ----------------------------------------------------

void Schedulerfenster::SetStatusBarText(const std::string& text) {
    // The engine calls this and the following reports from its own thread. The arguments are
    // copied into the job, since the references may be gone when it runs.
    Auftrag([this, text] { m_StatusBar[0]->setText(Q(text) + " "); });
}

void Schedulerfenster::LogZeile(const std::string& zeit, const std::string& text, long farbe, bool fett) {
    Auftrag([this, zeit, text, farbe, fett] {
        m_Protokollfenster->LogZeile(Q(zeit), Q(text), static_cast<quint32>(farbe), fett);
    });
}

void Schedulerfenster::TasklisteAnzeigen(const std::vector<TaskZeile>& zeilen, int auswahl) {
    // The engine's row number means nothing in a grid sorted by the user, so the selection is
    // turned into a file name. A number outside the list, such as -1, gives an empty name.
    const std::string gewaehlt =
        auswahl >= 0 && auswahl < static_cast<int>(zeilen.size()) ? zeilen[static_cast<size_t>(auswahl)].Task.dateiname : "";
    Auftrag([this, zeilen, gewaehlt] {
        // The engine's selection reaches the grid when the engine moved it (onto a copied
        // task); otherwise the row the user chose in the grid stays selected.
        const bool bewegt = gewaehlt != m_EngineAuswahl;
        m_EngineAuswahl = gewaehlt;
        // An empty name tells the grid that the engine asks for no change of selection.
        taskgrid->ZeilenSetzen(zeilen, bewegt ? gewaehlt : std::string());
        BefehleAnwenden();
    });
}

void Schedulerfenster::ShowTaskCount(const std::string& text) {
    Auftrag([this, text] { m_StatusBar[1]->setText(Q(text)); });
}

void Schedulerfenster::AutosizeColumn(int spalte) {
    Auftrag([this, spalte] { taskgrid->SpalteAnpassen(spalte); });
}

void Schedulerfenster::FensterNachVorne() {
    Auftrag([this] { mnTimerWiderherstellen_Click(); });
}

// Uses the numbers of the stored window state: 1 minimised, 2 maximised, anything else normal.
void Schedulerfenster::SetFensterzustand(int zustand) {
    Auftrag([this, zustand] {
        if (zustand == 1)
            setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        else if (zustand == 2)
            showMaximized();
        else
            showNormal();
    });
}

// The engine names these four commands by an enumeration of its own. The build stops if the
// numbers of the two drift apart.
static_assert(static_cast<int>(SchedulerFenster::Laufbefehl::Fortschritt) == SchedulerCommandId::Fortschritt &&
              static_cast<int>(SchedulerFenster::Laufbefehl::Start) == SchedulerCommandId::Start &&
              static_cast<int>(SchedulerFenster::Laufbefehl::Pause) == SchedulerCommandId::Pause &&
              static_cast<int>(SchedulerFenster::Laufbefehl::Stop) == SchedulerCommandId::Stop);

void Schedulerfenster::SetBefehlAktiv(Laufbefehl befehl, bool an) {
    (void)befehl, (void)an;
    // The enabled states follow the run's state as a whole.
    Auftrag([this] { BefehleAnwenden(); });
}

void Schedulerfenster::SetTaskLaeuft(bool an) {
    Auftrag([this, an] {
        m_bTaskLaeuft = an;
        // The last run's figures stay readable in the progress pane until the next task starts.
        if (an) fort->Werte->Zuruecksetzen();
        if (an && Ctx().Options.Prio == 1) fort->chkAnwendungsprioritaet->setChecked(true);
        BefehleAnwenden();
        // A close asked for during the run is carried out now. The waiting mode is cleared first,
        // so it happens once, and raised to at least 2, so that a 0 or 1 neither goes to the tray
        // nor asks again. The timer lets this job finish first, because Form_Unload applies
        // waiting jobs itself.
        if (!an && m_iUnloadMode != -1) {
            const int modus = m_iUnloadMode;
            m_iUnloadMode = -1;
            QTimer::singleShot(0, this, [this, modus] { Schliessen(std::max(modus, 2)); });
        }
    });
}

void Schedulerfenster::FortschrittAnzeigen(bool an) {
    Auftrag([this, an] {
        QWidget* oben = an ? static_cast<QWidget*>(fort) : static_cast<QWidget*>(tvwTask);
        QWidget* weg = an ? static_cast<QWidget*>(tvwTask) : static_cast<QWidget*>(fort);
        // Nothing to do if the wanted pane is already on top; going on would measure and set the
        // division a second time.
        if (splMain->Control1() == oben) return;
        weg->hide();
        splMain->SetControl1(oben);
        oben->show();
        if (an) {
            // The run's frame whole, its counts included, where the window leaves the log room;
            // the grid gets its own division back afterwards.
            fort->Aufbauen();
            const int noetig = fort->fraFortschritt[0]->geometry().bottom() + 8;
            // The pane may grow only if 120 pixels are left for the log. With a height of 573 and
            // a splitter of 5 there is room for 448: a needed 300 moves a position of 200 to 300,
            // while a needed 460 leaves it where it is.
            const int platz = splMain->height() - splMain->SplitterSize() - 120;
            if (splMain->SplitterPosition() < noetig && noetig <= platz) {
                m_TeilungVorFortschritt = splMain->SplitterPosition();
                splMain->SetSplitterPosition(noetig);
            }
        } else if (m_TeilungVorFortschritt >= 0) {
            splMain->SetSplitterPosition(m_TeilungVorFortschritt);
            // Back to "nothing set aside", which FensterpositionSpeichern tests too.
            m_TeilungVorFortschritt = -1;
        }
    });
}

SchedulerFenster::NachTasks Schedulerfenster::NachTasksAktion() const {
    std::lock_guard lock(m_Mutex);
    return m_NachTasks;
}

void Schedulerfenster::SetNachTasksAktion(const NachTasks& nach, bool bereit) {
    {
        std::lock_guard lock(m_Mutex);
        // Written directly and not in the job below, so a read by the engine right after this call
        // already gets the new values. With `bereit` false the action returns to its defaults.
        m_NachTasks = bereit ? nach : NachTasks{};
    }
    Auftrag([this, nach, bereit] {
        // Without the blockers each change would fire the handler from FortschrittVerbinden, which
        // would write a half-updated set of controls back into m_NachTasks.
        const QSignalBlocker a(fort->chkPCausschalten), b(fort->cboComputerBeenden), c(fort->chkPCausschaltenErzwingen);
        fort->chkPCausschalten->setChecked(bereit && nach.aktiv);
        fort->chkPCausschalten->setEnabled(bereit);
        fort->cboComputerBeenden->setCurrentIndex(std::clamp(nach.aktion, 0, 7));
        fort->cboComputerBeenden->setEnabled(bereit);
        fort->chkPCausschaltenErzwingen->setChecked(bereit && nach.erzwingen);
    });
}

void Schedulerfenster::SetSchedulerAktiv(bool aktiv, const std::string& menuText) {
    Auftrag([this, aktiv, menuText] {
        // The window's own copy, set nowhere else. Code on the window's thread reads it instead of
        // asking the engine across threads.
        m_bSchedulerAktiv = aktiv;
        menue.mnTimerAktivieren->setText(Q(menuText));
        if (aktiv)
            modGlobalFunctions::LogWindow_Disable(*m_Protokollfenster);
        else
            modGlobalFunctions::LogWindow_Enable(*m_Protokollfenster);
        SchedulerChangeTaskbarIcon();
        BefehleAnwenden();
    });
}

void Schedulerfenster::SetTaskbefehleAktiv(bool an) {
    Auftrag([this, an] {
        // Switching back on releases the log only if the scheduler is inactive, because an active
        // one keeps the log in its run state.
        m_bTaskbefehleAus = !an;
        // A task started by hand puts the log into its run state, as the activation does.
        if (!an)
            modGlobalFunctions::LogWindow_Disable(*m_Protokollfenster);
        else if (!m_bSchedulerAktiv)
            modGlobalFunctions::LogWindow_Enable(*m_Protokollfenster);
        BefehleAnwenden();
    });
}

// The timer puts the close behind the current pass over the jobs, as Form_Unload runs through the
// jobs again and then joins the thread this request came from.
void Schedulerfenster::Schliessen() {
    // A close request of the scheduler (the after-tasks action, the end of a waiting close).
    Auftrag([this] { QTimer::singleShot(0, this, [this] { Schliessen(2); }); });
}

void Schedulerfenster::Warten(int ms) {
    schleife_.Ruhen(ms);
}

// Returns the index of the chosen button, or `fallback` at once if questions are off or the window
// has ended. Only the number of labels in `knoepfe` counts: two give a yes/no box, three add
// cancel, any other number a plain OK.
int Schedulerfenster::MsgBox(const std::string& titel, const std::string& text, Symbol symbol,
                             const std::vector<std::string>& knoepfe, int fallback) {
    if (!m_Fragen || m_Beendet) return fallback;
    int flags = Unicode::vbOKOnly;
    if (knoepfe.size() == 2) flags = Unicode::vbYesNo;
    if (knoepfe.size() == 3) flags = Unicode::vbYesNoCancel;
    switch (symbol) {
    case Symbol::Frage:
        flags |= Unicode::vbQuestion;
        break;
    case Symbol::Ausruf:
        flags |= Unicode::vbExclamation;
        break;
    case Symbol::Fehler:
        flags |= Unicode::vbCritical;
        break;
    case Symbol::Info:
        flags |= Unicode::vbInformation;
        break;
    case Symbol::Keins:
        break;
    }
    int antwort = fallback;
    // Waits until the question is answered, which is why the closure may refer to local variables.
    m_Adapter->Blockierend([&] {
        const int r = Unicode::MsgBoxW(text, flags, titel, this);
        // Yes and OK give 0, No gives 1, Cancel gives 2; any other result gives the fallback.
        antwort = r == Unicode::vbYes || r == Unicode::vbOK ? 0
                  : r == Unicode::vbNo                      ? 1
                  : r == Unicode::vbCancel                  ? 2
                                                            : fallback;
        // Dismissing a box with two buttons counts as the second one, since index 2 would name a
        // button that does not exist.
        if (knoepfe.size() == 2 && r == Unicode::vbCancel) antwort = 1;
    });
    return antwort;
}

std::optional<std::string> Schedulerfenster::InputBox(const std::string& aufforderung,
                                                      const std::string& titel, const std::string& vorgabe) {
    if (!m_Fragen || m_Beendet) return std::nullopt;
    std::string antwort;
    m_Adapter->Blockierend([&] { antwort = Unicode::InputBoxW(aufforderung, titel, vorgabe, this); });
    // An empty entry is treated like a cancelled one: the caller gets no value in either case.
    if (antwort.empty()) return std::nullopt;
    return antwort;
}

// ---- The run host (scheduler's thread) -----------------------------------------------------------

void Schedulerfenster::ShowErrorReport(const std::string& report) {
    // Without a display the block goes to standard error (error.log holds it as well).
    if (!m_Fragen) {
        std::cerr << report << std::endl;
        return;
    }
    Auftrag([this, report] { frmFehlerReport::Zeigen(report, this); });
}

std::string Schedulerfenster::LogScheduler(const std::string& text, long colour, bool bold, bool isError) {
    std::string t = text;
    return s_.LogScheduler(t, colour, bold, isError);
}

void Schedulerfenster::SetVorgangInfo(int index, const std::string& caption) {
    m_Adapter->SetVorgangInfo(index, caption);
}
void Schedulerfenster::SetFortschrittWert(int index, int value) {
    m_Adapter->SetFortschrittWert(index, value);
}
void Schedulerfenster::SetFortschrittText(int index, const std::string& text) {
    m_Adapter->SetFortschrittText(index, text);
}
void Schedulerfenster::SetFortschrittMax(int index, int max) {
    m_Adapter->SetFortschrittMax(index, max);
}

std::string Schedulerfenster::Caption() const { return fort->Caption(); }

// The scheduler window's title stays its own: the caption a run sets is only kept.
void Schedulerfenster::SetCaption(const std::string& text) { fort->SetCaption(text); }

void Schedulerfenster::SetAngehalten(bool angehalten) {
    // On the scheduler's thread, where the run holds.
    s_.TaskAngehalten(angehalten);
}

void Schedulerfenster::SetPause(bool on, int milliseconds) { fort->SetPause(on, milliseconds); }

int Schedulerfenster::PauseMs() const { return fort->PauseMs(); }

void Schedulerfenster::SetAnwendungsprioritaet(bool low) {
    // Setting the box is what changes the priority, through its toggled handler, so the display
    // and the setting agree.
    Auftrag([this, low] { fort->chkAnwendungsprioritaet->setChecked(low); });
}

void Schedulerfenster::DoEvents() {
    schleife_.DoEvents();
}

Dateikonfliktantwort Schedulerfenster::AskDateikonflikt(const Dateikonfliktfrage& frage) {
    // A scheduler that asks nothing (or is closing) leaves the conflict as it is, as MsgBox does.
    if (!m_Fragen || m_Beendet) return {};
    Dateikonfliktantwort antwort;
    m_Adapter->Blockierend([&] { antwort = frmAskUserForAction::Fragen(frage, this); });
    return antwort;
}

int Schedulerfenster::Ask(const std::string& title, const std::string& text,
                          const std::vector<std::string>& buttons, int fallback) {
    return MsgBox(title, text, Symbol::Frage, buttons, fallback);
}

void Schedulerfenster::StartTaskbarIconAnimation() {
    Auftrag([this] {
        // Form_Resize calls this as well, so a window minimised in the middle of a run starts the
        // animation then. Without a running task or with the option off the icon stays still.
        if (!TrayBedingung() || Ctx().Options.IconAni != 1 || !m_bTaskLaeuft) return;
        m_TrayAnimation = true;
        // Two pictures at 250 ms each, so one full change takes half a second.
        TimerVorgang->setInterval(250);
        TimerVorgang->start();
    });
}

void Schedulerfenster::SetTaskbarIconToolTipText(const std::string& text) {
    Auftrag([this, text] {
        // Without an icon in the tray the text is dropped; it is not kept for later.
        if (TrayBedingung()) z_Systray::SetTaskbarIconToolTip(text);
    });
}

void Schedulerfenster::StopTaskbarIconAnimation() {
    Auftrag([this] {
        // The flag and the timer are reset even when no icon is shown; only the return to the
        // still picture and the plain title needs one.
        m_TrayAnimation = false;
        TimerVorgang->stop();
        if (!TrayBedingung()) return;
        z_Systray::ChangeTaskbarIcon(m_bSchedulerAktiv ? picTaskbar[0] : picTaskbar[2]);
        z_Systray::SetTaskbarIconToolTip(Ctx().Apptitle);
    });
}

void Schedulerfenster::SetTaskbarIconBild(int bild) {
    Auftrag([this, bild] {
        // Lets a run set the picture itself, but only 0 or 1 and only during the animation.
        // Picture 2 stands for an inactive scheduler and is not accepted here.
        if (m_TrayAnimation && bild >= 0 && bild <= 1)
            z_Systray::ChangeTaskbarIcon(picTaskbar[static_cast<size_t>(bild)]);
    });
}
