// The runs the main window hosts: the copy preview, its carrying out and the direct copy run, each
// on one worker thread while the window keeps answering; the run mode that locks the commands;
// the progress panel with its run buttons and options; and the run-host members the engines call
// from the worker (values coalesced through the adapter, questions answered on the window's
// thread while the worker waits).
// The report's class shares its name with a pane code of the window: it comes first.
#include "preview/Report.h"
#include "preview/Vorschaulauf.h"
#include "ui/common/Bilder.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/z_Controls.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Fortschrittsanzeige.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/report/ReportBefehle.h"
#include "ui/profilelist/frmProfilReihenfolge.h"
#include "ui/mainwindow/Fensterhilfen.h"
#include "ui/profilelist/ProfillisteModel.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modProcess.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "ui/reporting/Protokollfenster.h"
#include "profiles/Profilliste.h"
#include "runsupport/modVorgang.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/common/Vorgangsanzeige.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

using fensterhilfen::Q;
using z_Translate::TL;
// Each step of entering or leaving the run mode is made even when one before it failed.
constexpr auto Schritt = [](const char* prozedur, auto f) { fensterhilfen::Melden(prozedur, f); };

namespace {

void Aktivieren(const std::vector<QAction*>& aktionen, bool an) {
    for (QAction* a : aktionen) a->setEnabled(an);
}

// Enables menu entries and, through their submenus, every entry below them.
void MenuAktivieren(const QList<QAction*>& aktionen) {
    for (QAction* a : aktionen) {
        a->setEnabled(true);
        if (QMenu* m = a->menu()) MenuAktivieren(m->actions());
    }
}

} // namespace

// ---- The preview's side of the window ----------------------------------------------------------

// What the copy preview and the carrying out ask of the window, answered on its thread.
class frmMain::Vorschauhost : public Vorschaufenster {
  public:
    explicit Vorschauhost(frmMain& f) : f_(f) {}

    std::vector<std::string> AngehakteProfile() override {
        // ImFenster returns after the window's thread has run the lambda, so the worker gets a
        // finished list and needs no access to the tree. The start of a direct copy run calls this
        // member too, from Init_Kopiervorgang_Profilliste.
        return f_.ImFenster([this] {
            std::vector<std::string> pfade;
            // Rows whose Fo is 2 are the profiles; a ticked row of another kind adds no path of
            // its own. The paths come in the order of AlleZeilen, and sorting is left to the
            // caller.
            for (QStandardItem* z : f_.m_Profilliste->AlleZeilen())
                if (ProfillisteModel::Fo(z) == 2 && ProfillisteModel::Angehakt(z)) pfade.push_back(ProfillisteModel::Pfad(z));
            return pfade;
        });
    }
    Listenzeile AusgewaehlteZeile() override {
        return f_.ImFenster([this] {
            Listenzeile l;
            QStandardItem* z = f_.m_Profilliste->itemFromIndex(f_.tvwPL->currentIndex());
            // Without a current row the line goes back as constructed, Vorhanden not set here;
            // Init_Kopiervorgang_Profilliste tests that flag before it uses the path.
            if (!z) return l;
            l.Vorhanden = true;
            l.IstProfil = ProfillisteModel::Fo(z) == 2;
            l.Text = z->text().toStdString();
            l.Pfad = ProfillisteModel::Pfad(z);
            // Direct children only: a row holding the profiles A and B and a subfolder with C
            // yields A and B, not C.
            for (int i = 0; i < z->rowCount(); ++i)
                if (QStandardItem* k = z->child(i); k && ProfillisteModel::Fo(k) == 2)
                    l.KinderProfile.push_back(ProfillisteModel::Pfad(k));
            return l;
        });
    }
    void Anhaken(const std::string& pfad) override {
        f_.ImFenster([&] {
            // A path that is not in the list ticks nothing, and the caller is not told.
            if (QStandardItem* z = f_.m_Profilliste->ZeileVonPfad(pfad)) z->setCheckState(Qt::Checked);
            // ImFenster keeps the lambda's result in a variable of its return type, which cannot
            // be void, hence the dummy value.
            return 0;
        });
    }
    // The run-order dialog; each line's text is also what it hands back.
    std::vector<std::string> Reihenfolge(const std::string& titel, const std::vector<std::string>& zeilen) override {
        return f_.ImFenster([&] {
            std::vector<std::pair<std::string, std::string>> eintraege;
            for (const auto& z : zeilen) eintraege.emplace_back(z, z);
            return frmProfilReihenfolge::Fragen(&f_, titel, eintraege);
        });
    }
    void Disable_Report_Toolbar_und_Menu() override {
        // Queued, not waited for: the run goes on while the commands are still to be disabled.
        f_.m_Anzeige->Auftrag([this] { f_.Disable_Report_Toolbar_und_Menu(); });
    }

  private:
    frmMain& f_;
};

// ---- The progress panel ------------------------------------------------------------------------

void frmMain::ErstelleFortschrittsanzeige() {
    // Has to exist before a run starts or the run-host setters are called, because they use
    // m_Anzeige without testing it. The same holds for m_Vorschauhost, which the run lambdas
    // dereference.
    m_Anzeige = new Vorgangsadapter(this, *this);
    m_Vorschauhost = std::make_shared<Vorschauhost>(*this);
    m_Caption = Ctx().Apptitle;
    for (int i = 0; i < 3; ++i)
        connect(cmdVorgang[i], &QPushButton::clicked, this, [this, i] { cmdVorgang_Click(i); });
    connect(cmdHilfe, &QPushButton::clicked, this, [this] { cmdHilfe_Click(); });
    // The options follow the user at once: the pause length and the priority are read by the
    // worker, the two after-run choices exclude each other.
    const auto pauseAbgleichen = [this] { m_PauseMs = chkPause->isChecked() ? txtPause->Value() : 0; };
    // Tick and length are folded into the one value m_PauseMs: ticked with 250 in the box gives
    // 250, unticked gives 0 while the box keeps its 250.
    connect(chkPause, &QCheckBox::toggled, this, pauseAbgleichen);
    connect(txtPause, &SpinTextbox::Change, this, pauseAbgleichen);
    connect(chkAnwendungsprioritaet, &QCheckBox::toggled, this, [this] { chkAnwendungsprioritaet_Click(); });
    connect(chkPCausschalten, &QCheckBox::toggled, this, [this] { chkPCausschalten_Click(); });
    connect(chkKopiervorschauErstellen, &QCheckBox::toggled, this, [this] { chkKopiervorschauErstellen_Click(); });
}

void frmMain::cmdVorgang_Click(int index) {
    // The buttons write the shared run state and wait for nothing, so the window stays responsive
    // however long the run takes to react.
    Schritt("cmdVorgang_Click", [&] {
        auto& c = Ctx();
        switch (index) {
        case 0: {
            // Pause and continue toggle only between running and paused: a pending cancel or
            // stop is kept.
            int erwartet = 0;
            // Status 0 becomes 1 here, or else 1 becomes 0 in the second exchange. With status 2
            // or 3 both exchanges fail and the value stays.
            if (!c.Vorgangsstatus.compare_exchange_strong(erwartet, 1)) {
                // A failed exchange has overwritten erwartet with the value it found. Without this
                // reset a status of 2 would match itself in the second exchange and be turned into
                // 0, which would lose the pending cancel.
                erwartet = 1;
                c.Vorgangsstatus.compare_exchange_strong(erwartet, 0);
            }
            // Drawn from the status as it now is, not from the click: with 2 or 3 pending the
            // button does not show the paused state.
            Vorgangsanzeige::Pausenknopf(cmdVorgang[0], c.Vorgangsstatus.load() == 1);
            break;
        }
        case 1:
            // Stored without a comparison, so it works from running and from paused alike;
            // pressing the other of the two ending buttons later replaces both values.
            c.Vorgangsstatus = 2;
            c.Abbruchgrund = 5;
            break;
        case 2:
            c.Vorgangsstatus = 3;
            c.Abbruchgrund = 6;
            break;
        default:
            break;
        }
    });
}

void frmMain::cmdHilfe_Click() { ZeigeHilfe("c_fortschrittsanzeige.htm"); }

void frmMain::chkAnwendungsprioritaet_Click() {
    Schritt("chkAnwendungsprioritaet_Click", [&] {
        // During a run this is all that happens here: the worker takes the value over at its next
        // call of PrioritaetAbgleichen.
        m_PrioNiedrig = chkAnwendungsprioritaet->isChecked();
        // The priority belongs to the thread that works; without a run it is the window's.
        if (!m_LaufAktiv) {
            modProcess::SetAppThreadPriority(m_PrioNiedrig ? -2 : 0);
            // The flag records what a worker has applied to itself, not the priority of the
            // window's thread.
            m_PrioAngewendet = false;
        }
    });
}

// Brings the calling worker's priority in line with the option. Other threads return at once, so
// m_PrioAngewendet needs no lock: during a run the worker alone touches it.
void frmMain::PrioritaetAbgleichen() {
    if (std::this_thread::get_id() != m_WorkerId.load()) return;
    const bool niedrig = m_PrioNiedrig;
    // Progress calls come here often; the system is asked only when the option has changed since
    // the last call.
    if (niedrig == m_PrioAngewendet) return;
    modProcess::SetAppThreadPriority(niedrig ? -2 : 0);
    m_PrioAngewendet = niedrig;
}

void frmMain::chkPCausschalten_Click() {
    // Unticking the other box raises its toggled signal as well, but its handler finds the box
    // unticked and does nothing, so the two handlers do not chase each other.
    if (chkPCausschalten->isChecked()) chkKopiervorschauErstellen->setChecked(false);
}

void frmMain::chkKopiervorschauErstellen_Click() {
    if (chkKopiervorschauErstellen->isChecked()) chkPCausschalten->setChecked(false);
}

// ---- Run mode ----------------------------------------------------------------------------------

void frmMain::Disable_Report_Toolbar_und_Menu() {
    Schritt("Disable_Report_Toolbar_und_Menu", [&] {
        // The loop leaves out bar 1, and the menu bar is handled separately below. EnableControls
        // walks the same range, so a change of the bounds belongs in both.
        for (int bar = 2; bar <= cbrReport->BarCount(); ++bar)
            if (QWidget* w = cbrReport->Bar(bar))
                for (QAction* a : w->actions()) a->setEnabled(false);
        if (QMenuBar* m = cbrReport->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(false);
    });
}

void frmMain::DisableControls(bool showStop) {
    if (!AmFenster()) {
        // A hosted run entered the run mode when it started.
        if (m_LaufAktiv) return;
        // Reached from a foreign thread while no hosted run is active; the queued call then passes
        // the thread test and does the work below.
        m_Anzeige->Auftrag([this, showStop] { DisableControls(showStop); });
        return;
    }
    // The flags come first: whatever step fails, the window is locked while the run goes on.
    auto& c = Ctx();
    c.VorgangAktiv = true;
    // Drops a pause, cancel or stop left over from the previous run, which would otherwise apply
    // to the new one.
    c.Vorgangsstatus = 0;
    m_ReportAbbrechen = false;
    Schritt("DisableControls", [&] {
        setCursor(Qt::BusyCursor);
        tvwPL->setEnabled(false);
    });
    Disable_Report_Toolbar_und_Menu();
    Schritt("DisableControls", [&] { modGlobalFunctions::LogWindow_Disable(*m_Protokollfenster); });
    Schritt("DisableControls", [&] {
        if (QMenuBar* m = cBar->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(false);
        for (QAction* a : m_Symbolleiste->actions()) a->setEnabled(false);
        if (showStop) {
            // Has to follow Disable_Report_Toolbar_und_Menu: that call disables the actions on the
            // report's bars and would take Stop with them if it came later.
            Aktivieren(cbrReport->FindAll(ReportBefehl::Stop), true);
            for (int id : {ReportBefehl::Stop, ReportBefehl::Fortschritt})
                for (QAction* a : cbrReport->FindAll(id)) a->setVisible(true);
            // Handles the pending events, repaints among them, so that Stop can appear before the
            // caller goes on working on this thread. Handlers that run here already find
            // VorgangAktiv set.
            QCoreApplication::processEvents();
        }
        mnTaskbarBeenden->setEnabled(false);
    });
}

void frmMain::EnableControls() {
    if (!AmFenster()) {
        // A hosted run leaves the run mode when its worker has returned.
        if (m_LaufAktiv) return;
        m_Anzeige->Auftrag([this] { EnableControls(); });
        return;
    }
    auto& c = Ctx();
    Schritt("EnableControls", [&] { SetStatusBarText(""); });
    c.Vorgangsstatus = 0;
    c.VorgangAktiv = false;
    m_ReportAbbrechen = false;
    Schritt("EnableControls", [&] {
        // The first pane is brought back only when the splitter's Tag is "1". The Tag then becomes
        // "0", so a further call leaves the pane as it finds it.
        if (splTop->property("Tag").toString() == "1") {
            splTop->SetControl1Visible(true);
            splTop->setProperty("Tag", "0");
        }
        tvwPL->setEnabled(true);
    });
    Schritt("EnableControls", [&] {
        if (QMenuBar* m = cBar->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(true);
        for (QAction* a : m_Symbolleiste->actions()) a->setEnabled(true);
        // The report's menus and every entry in them: the run mode disabled the menus, the
        // report's own operations their entries.
        if (QMenuBar* m = cbrReport->MenuBar()) MenuAktivieren(m->actions());
        // The filter bar, as the report's own run end has it, works on a waiting preview only.
        const bool vorschau = KopiervorschauVorhanden == 1;
        for (int bar = 2; bar <= cbrReport->BarCount(); ++bar)
            if (QWidget* w = cbrReport->Bar(bar))
                for (QAction* a : w->actions()) a->setEnabled(vorschau || w->objectName() != "Filter");
    });
    Schritt("EnableControls", [&] {
        // After a run LaufFertig has just set KopiervorschauVorhanden from the report, so the
        // commands follow the new report and not the one before the run.
        const bool vorschau = KopiervorschauVorhanden == 1;
        // This step has to come after the general enabling above; the other way round, the
        // carrying-out commands would be usable with no preview waiting.
        Aktivieren(cBar->FindAll(HauptBefehl::Abarbeiten), vorschau);
        Aktivieren(cbrReport->FindAll(ReportBefehl::Abarbeiten), vorschau);
        Aktivieren(cbrProfil->FindAll(ProfilBefehl::Abarbeiten), vorschau);
        Eintrag_Enabled(HauptmenueEintrag::Abarbeiten, vorschau);
        for (int id : {int(ReportBefehl::PopupEntfernen), int(ReportBefehl::AktionenAufklappen),
                       int(ReportBefehl::AktionenOhneFilterAufklappen), int(ReportBefehl::KopieraktionenAufklappen),
                       int(ReportBefehl::IdentischeEntfernen)})
            Aktivieren(cbrReport->FindAll(id), vorschau);
        // The information grid follows its command's check mark while a preview waits.
        if (vorschau) {
            const auto infotabelle = cbrReport->FindAll(ReportBefehl::Infotabelle);
            // One entry must be both ticked and enabled; a ticked but disabled one does not open
            // the grid.
            const bool an = std::any_of(infotabelle.begin(), infotabelle.end(),
                                        [](QAction* a) { return a->isChecked() && a->isEnabled(); });
            splReport->SetControl2Visible(an);
        } else {
            // The check mark itself is left alone, so the user's choice is still there when the
            // next preview waits.
            Aktivieren(cbrReport->FindAll(ReportBefehl::Infotabelle), false);
            splReport->SetControl2Visible(false);
        }
        for (int id : {ReportBefehl::Stop, ReportBefehl::Fortschritt})
            for (QAction* a : cbrReport->FindAll(id)) a->setVisible(false);
        // The new-profile commands follow the left pane, as after every pane switch.
        NeuesProfilBefehleAbgleichen();
        modGlobalFunctions::LogWindow_Enable(*m_Protokollfenster);
        mnTaskbarBeenden->setEnabled(true);
        unsetCursor();
    });
}

// ---- Starting runs -----------------------------------------------------------------------------

bool frmMain::AmFenster() const { return QThread::currentThread() == thread(); }

// Call it on the window's thread with no run active; the starters test m_LaufAktiv first. The run
// lambda executes on the worker, danach later in LaufFertig on the window's thread, where it may
// use widgets.
void frmMain::Laufen(std::function<int32_t()> lauf, std::function<void(int32_t)> danach) {
    Ctx().AktuellesVorgangsfenster = this;
    m_Danach = std::move(danach);
    // Written before the thread is created and cleared after it has been joined, so the worker can
    // read this plain bool without a lock.
    m_LaufAktiv = true;
    m_PrioAngewendet = false;
    // Assigning to a std::thread that is still joinable terminates the process. The refusal of a
    // second run and the join in LaufFertig keep that from happening.
    m_Worker = std::thread([this, lauf = std::move(lauf)] {
        // Has to be first: PrioritaetAbgleichen compares against this id and would otherwise
        // ignore the low-priority option at the start of the run.
        m_WorkerId = std::this_thread::get_id();
        int32_t fehler = 0;
        try {
            PrioritaetAbgleichen();
            fehler = lauf();
        } catch (const std::exception& e) {
            modMain::FehlerReport("Laufen", "frmMain", e);
            // When lauf throws, its result is never assigned and fehler is still 0; raising it to
            // 1 makes the broken-off run count as one with errors.
            fehler = std::max<int32_t>(fehler, 1);
        }
        if (m_PrioAngewendet) modProcess::SetAppThreadPriority(0);
        // A thread id may be given to another thread once its owner has ended, so it is withdrawn
        // while this thread still holds it.
        m_WorkerId = std::thread::id{};
        // Queued to the window's thread because LaufFertig joins this worker; called directly from
        // here, the thread would wait for itself.
        QMetaObject::invokeMethod(this, [this, fehler] { LaufFertig(fehler); }, Qt::QueuedConnection);
    });
}

void frmMain::LaufFertig(int32_t fehler) {
    // Posting this call was the worker's last act, so the join is short. After it no further
    // values can come from the run.
    if (m_Worker.joinable()) m_Worker.join();
    // Brings the pane up to the run's last values before the result is evaluated and the controls
    // are unlocked.
    m_Anzeige->Anwenden();
    // Has to be cleared before danach is called: a follow-up run started there would otherwise be
    // refused.
    m_LaufAktiv = false;
    // Has to precede EnableControls, which decides by this value whether the commands for carrying
    // out the preview are enabled.
    KopiervorschauVorhanden = modVorgang::ReportLauf().ReportIstVorschau;
    EnableControls();
    // Taken out of the member before the call, because danach may start the next run and Laufen
    // then stores a new continuation in m_Danach. Clearing the member afterwards would lose that
    // one.
    auto danach = std::move(m_Danach);
    m_Danach = nullptr;
    Schritt("LaufFertig", [&] {
        if (danach) danach(fehler);
    });
    // A follow-up run started by danach keeps the close request pending. If a close is asked for
    // during a preview whose continuation starts the carrying out, the window closes after the
    // carrying out.
    if (m_SchliessenNachLauf && !m_LaufAktiv) {
        m_SchliessenNachLauf = false;
        // Queued so that the window closes after this handler has returned.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

bool frmMain::Start_Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen, Weiter weiter) {
    if (m_LaufAktiv) return false;
    Schritt("Start_Kopiervorschau", [&] {
        Init_MainWindow(Fortschritt, 1);
        DisableControls(false);
        StartTaskbarIconAnimation();
        // The preview writes the report on the worker: the trees let go of it meanwhile.
        m_Report->Init_Report_Treeviews(true);
        m_Report->Report_LockWindows();
    });
    // The arguments are captured by value, because this method returns while the worker is still
    // using them.
    Laufen([this, startVorschauFrom, ohneVerkettung, ohneAktionen] {
        return m_dienste->Kopiervorschau(startVorschauFrom, ohneVerkettung, ohneAktionen, *m_Vorschauhost);
    },
           [this, weiter = std::move(weiter)](int32_t fehler) {
               // The counterpart of Report_LockWindows at the start; the trees are released before
               // the report pane is shown.
               m_Report->Report_UnlockWindows(true);
               m_bVorgangMitFehlern = fehler != 0;
               Init_MainWindow(Report, 0);
               StopTaskbarIconAnimation();
               // Comes last, since weiter may start the carrying out at once, and the preview's
               // own clean-up must not then run into the new run.
               if (weiter) weiter(fehler);
           });
    return true;
}

bool frmMain::Start_Abarbeiten(Weiter weiter) {
    if (m_LaufAktiv) return false;
    // Also needed when a preview's continuation starts this run: LaufFertig has unlocked the
    // window just before. A waiting preview is not tested for here; EnableControls ties the
    // commands to it.
    DisableControls(false);
    Laufen([this] { return m_dienste->Abarbeiten(*m_Vorschauhost); },
           // The exit code follows the carrying out's own errors, not the preview's before it.
           [this, weiter = std::move(weiter)](int32_t fehler) {
               m_bVorgangMitFehlern = fehler != 0;
               if (weiter) weiter(fehler);
           });
    return true;
}

bool frmMain::Init_Kopiervorgang(bool ohneVerkettung, bool nurAuswahl, Weiter weiter) {
    if (m_LaufAktiv) return false;
    CStringCollection liste;
    // Stays false when a step below fails or the user declines, and the method then returns before
    // the window is locked.
    bool starten = false;
    Schritt("Init_Kopiervorgang", [&] {
        // Set ahead of Laufen, because gathering the profiles can already show messages and
        // questions.
        Ctx().AktuellesVorgangsfenster = this;
        // The after-run choice of an earlier run is not carried over. This has to precede
        // NachLaufAktionVonKommandozeile, which may tick the box again.
        chkPCausschalten->setChecked(false);
        // The continuation below hides this box once it has started a follow-up preview; the next
        // copy run makes it available again.
        chkKopiervorschauErstellen->show();
        const auto& k = Ctx().Kommando;
        // Both values must be 1. Init_KZ_Abarbeiten resets KommandozeilenLauf when its run ends,
        // so a later start takes its profiles from the window although the action entry is still
        // set.
        if (k.KommandozeilenAktion[3] == 1 && k.KommandozeilenLauf == 1) {
            modVorgang::Profilliste_KZ_zusammenstellen(liste);
            NachLaufAktionVonKommandozeile();
            starten = true;
        } else if (!nurAuswahl) {
            starten = Init_Kopiervorgang_Profilliste(liste);
        } else {
            const auto zeile = m_Vorschauhost->AusgewaehlteZeile();
            if (zeile.IstProfil)
                liste.Add(zeile.Pfad);
            else
                for (const auto& p : zeile.KinderProfile) liste.Add(p);
            // A selected row that is no profile and has no profiles directly below it leaves the
            // list empty, and no run starts.
            starten = liste.Count() > 0;
        }
    });
    if (!starten) return false;
    // A direct run leaves no preview to carry out. Unless the run changes the flag, LaufFertig
    // reads this 0 and keeps those commands disabled.
    modVorgang::ReportLauf().ReportIstVorschau = 0;
    DisableControls(false);
    Laufen([this, liste, ohneVerkettung] { return m_dienste->Kopiervorgang(liste, ohneVerkettung); },
           [this, weiter = std::move(weiter)](int32_t fehler) {
               m_bVorgangMitFehlern = fehler != 0;
               if (weiter) weiter(fehler);
               // Read after the run, not at its start, so a change made to the box while the run
               // was working still counts.
               if (chkPCausschalten->isChecked()) {
                   const int aktion = cboComputerBeenden->currentIndex();
                   // Entry 6 closes this window; the other indexes go to PerformSystemAction as
                   // they are, so the order of the combo box entries is part of the contract.
                   if (aktion == 6) {
                       QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
                       return;
                   }
                   std::string text;
                   if (!modProcess::PerformSystemAction(aktion, chkPCausschaltenErzwingen->isChecked(), &text)) {
                       const std::string t =
                           TL(2433, "Beim Beenden der Sitzung ist ein Fehler aufgetreten: %1", text);
                       z_MainInit::LogFehler(t);
                       modMain::LogProtokoll(t, true);
                   }
                   // An after-run action ends the handling here, also when it failed: no follow-up
                   // preview is started.
                   return;
               }
               if (chkKopiervorschauErstellen->isChecked()) {
                   // Can start from here because LaufFertig has already cleared m_LaufAktiv.
                   Start_Kopiervorschau(2, false, false);
                   chkKopiervorschauErstellen->hide();
               }
           });
    return true;
}

void frmMain::NachLaufAktionVonKommandozeile() {
    const auto& k = Ctx().Kommando;
    // At 255 the controls stay as they are.
    if (k.KommandozeilenEndeAktion == 255) return;
    chkPCausschalten->setChecked(true);
    cboComputerBeenden->setCurrentIndex(k.KommandozeilenEndeAktion);
    // The two options are only ticked here, not unticked: one that was ticked before stays so even
    // if the command line does not ask for it.
    if (k.KommandozeilenEndeAktionErzwingen) chkPCausschaltenErzwingen->setChecked(true);
    if (k.KommandozeilenEndeAktionNichtBeiFehler) chkPCausschaltenFehler->setChecked(true);
}

void frmMain::Init_KZ_Abarbeiten() {
    auto& k = Ctx().Kommando;
    // Later runs take their profiles from the window again, also when this one failed.
    const Weiter ende = [](int32_t) { Ctx().Kommando.KommandozeilenLauf = 0; };
    bool gestartet = false;
    try {
        const bool ohneVerkettung = k.KommandozeilenFensterOptionen[1] == 1;
        // The order of the tests decides when several entries are set: 3 wins over 1, and 1 over
        // 2.
        if (k.KommandozeilenAktion[3] == 1) {
            gestartet = Init_Kopiervorgang(ohneVerkettung, false, ende);
        } else if (k.KommandozeilenAktion[1] == 1) {
            gestartet = Start_Kopiervorschau(0, ohneVerkettung, false, ende);
        } else if (k.KommandozeilenAktion[2] == 1) {
            // Set before the preview starts, so that its continuation can take the tick away again
            // when there were errors.
            NachLaufAktionVonKommandozeile();
            gestartet = Start_Kopiervorschau(0, ohneVerkettung, false, [this, ende](int32_t fehler) {
                // The preview's errors drop the after-run action; the carrying out goes on.
                if (Ctx().Kommando.KommandozeilenEndeAktionNichtBeiFehler && fehler > 0)
                    chkPCausschalten->setChecked(false);
                // A run that starts calls ende itself when it finishes; if the start is refused,
                // nobody else would, so it is called here.
                if (!Start_Abarbeiten(ende)) ende(0);
            });
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_KZ_Abarbeiten", "frmMain", e);
    }
    // Covers no matching action, a declined or refused start and an exception; in these cases no
    // continuation exists that would reset KommandozeilenLauf.
    if (!gestartet) ende(0);
}

bool frmMain::Init_Kopiervorgang_Profilliste(CStringCollection& liste) {
    std::vector<std::string> pfade = m_Vorschauhost->AngehakteProfile();
    // Upper and lower case count as equal, and the stable sort keeps such paths in list order: b,
    // A, a becomes A, a, b.
    std::stable_sort(pfade.begin(), pfade.end(),
                     [](const std::string& a, const std::string& b) { return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0; });
    // 999 profiles pass, 1000 are refused. The limit applies to the ticked profiles, before the
    // dialog below in which the user could pick fewer.
    if (pfade.size() > 999) {
        ShowMessage(TL(217, "Es können maximal 999 Profile abgearbeitet werden!"));
        return false;
    }
    if (pfade.empty()) {
        const auto zeile = m_Vorschauhost->AusgewaehlteZeile();
        if (!zeile.Vorhanden || !zeile.IstProfil) {
            modVorschaulauf::KeinProfilausgewaehlt();
            return false;
        }
        // The answer is the index of the button: 0 is "Ja", anything else declines. The fallback 1
        // is "Nein", so a run does not start without a clear yes.
        if (Ask(Ctx().Apptitle,
                TL(218, "KOPIERVORGANG%!%!Soll der Kopiervorgang für das Profil '%1' gestartet werden?", zeile.Text),
                {"Ja", "Nein"}, 1) != 0)
            return false;
        m_Vorschauhost->Anhaken(zeile.Pfad);
        // The ticked paths were gathered before this tick was set, so the profile has to be added
        // by hand.
        pfade.push_back(zeile.Pfad);
    }
    if (Ctx().Options.KopiervorgangOhneBestaetigung != 1 && Ctx().Kommando.KommandozeilenLauf != 1) {
        // The user picks and orders the profiles; the files keep their exact paths.
        std::vector<std::pair<std::string, std::string>> eintraege;
        for (const auto& p : pfade) eintraege.emplace_back(modVorschaulauf::Listenname(p), p);
        pfade = frmProfilReihenfolge::Fragen(this, TL(219, "Kopiervorgang starten"), eintraege);
        // An empty answer from the dialog means no run.
        if (pfade.empty()) return false;
    }
    // Filled at the very end, so each return of false above leaves the caller's list untouched.
    for (const auto& p : pfade) liste.Add(p);
    return true;
}

// ---- Run host ----------------------------------------------------------------------------------

void frmMain::SetVorgangInfo(int index, const std::string& caption) {
    // Progress calls come from the worker throughout a run, which makes them the place to take
    // over a changed priority option.
    PrioritaetAbgleichen();
    m_Anzeige->SetVorgangInfo(index, caption);
}

// The Set members hand a value to the adapter from any thread; the Zeige members write it to the
// widgets and belong on the window's thread.
void frmMain::ZeigeVorgangInfo(int index, const std::string& text) { m_Fortschritt->Werte->ZeigeVorgangInfo(index, text); }

void frmMain::SetFortschrittWert(int index, int value) {
    PrioritaetAbgleichen();
    m_Anzeige->SetFortschrittWert(index, value);
}

void frmMain::ZeigeFortschrittWert(int index, int wert) { m_Fortschritt->Werte->ZeigeFortschrittWert(index, wert); }

void frmMain::SetFortschrittMax(int index, int max) { m_Anzeige->SetFortschrittMax(index, max); }

void frmMain::ZeigeFortschrittMax(int index, int max) { m_Fortschritt->Werte->ZeigeFortschrittMax(index, max); }

void frmMain::SetFortschrittText(int index, const std::string& text) { m_Anzeige->SetFortschrittText(index, text); }

void frmMain::ZeigeFortschrittText(int index, const std::string& text) {
    m_Fortschritt->Werte->ZeigeFortschrittText(index, text);
}

std::string frmMain::Caption() const {
    // The worker reads the title from this guarded copy, without touching the window or waiting
    // for its thread.
    std::lock_guard lock(m_CaptionMutex);
    return m_Caption;
}

void frmMain::SetCaption(const std::string& text) {
    {
        // The lock ends before the adapter is called, so it is not held during foreign code.
        // Caption() returns the new text at once, even before the title bar shows it.
        std::lock_guard lock(m_CaptionMutex);
        m_Caption = text;
    }
    m_Anzeige->SetCaption(text);
}

void frmMain::ZeigeCaption(const std::string& text) { setWindowTitle(Q(text)); }

void frmMain::LogLine(const std::string& time, const std::string& text, long colour, bool bold) {
    m_Anzeige->LogLine(time, text, colour, bold);
}

void frmMain::ZeigeLogZeilen(const std::vector<Vorgangsadapter::Logzeile>& zeilen) {
    for (const auto& z : zeilen)
        m_Protokollfenster->LogZeile(Q(z.Zeit), Q(z.Text), static_cast<quint32>(z.Farbe), z.Fett);
}

void frmMain::SetPause(bool on, int milliseconds) {
    // Takes effect for the worker at once; the controls follow when the window's thread gets to
    // the queued part.
    m_PauseMs = on ? milliseconds : 0;
    m_Anzeige->Auftrag([this, on, milliseconds] {
        // Without the blockers, ticking the box would recompute m_PauseMs from the old length:
        // with 200 in the box, SetPause(true, 500) would give 200 until SetValue has run.
        QSignalBlocker b1(chkPause), b2(txtPause);
        chkPause->setChecked(on);
        txtPause->SetValue(milliseconds);
    });
}

void frmMain::SetAngehalten(bool angehalten) {
    // Changes the look of the button only; the run status is not written here.
    m_Anzeige->Auftrag([this, angehalten] { Vorgangsanzeige::Pausenknopf(cmdVorgang[0], angehalten); });
}

void frmMain::SetAnwendungsprioritaet(bool low) {
    m_PrioNiedrig = low;
    // On the worker the new priority applies immediately; on another thread this call does
    // nothing, and the worker takes over the stored value later.
    PrioritaetAbgleichen();
    m_Anzeige->Auftrag([this, low] {
        // The box's own handler would write m_PrioNiedrig again from this queued call and could
        // overwrite a newer value set in the meantime.
        QSignalBlocker b(chkAnwendungsprioritaet);
        chkAnwendungsprioritaet->setChecked(low);
    });
}

bool frmMain::PCausschalten() const {
    // Called from the worker, this waits for the window's thread, so that thread must not be
    // waiting for the worker at the same time.
    return Lesen([this] { return chkPCausschalten->isChecked(); });
}

void frmMain::SetPCausschalten(bool ticked) {
    // The signals are deliberately left unblocked here: ticking runs the handler that unticks the
    // follow-up preview, and the two choices stay exclusive.
    m_Anzeige->Auftrag([this, ticked] { chkPCausschalten->setChecked(ticked); });
}

bool frmMain::PCausschaltenFehler() const {
    return Lesen([this] { return chkPCausschaltenFehler->isChecked(); });
}

bool frmMain::ComputerBeendenErzwingen() const {
    return Lesen([this] { return chkPCausschaltenErzwingen->isChecked(); });
}

int frmMain::ComputerBeendenAktion() const {
    return Lesen([this] { return cboComputerBeenden->currentIndex(); });
}

bool frmMain::KopiervorschauErstellen() const {
    return Lesen([this] { return chkKopiervorschauErstellen->isChecked(); });
}

void frmMain::SetKopiervorschauErstellen(bool ticked) {
    m_Anzeige->Auftrag([this, ticked] { chkKopiervorschauErstellen->setChecked(ticked); });
}

void frmMain::Schliessen() {
    // A close request: a run still working closes the window once it has ended.
    m_Anzeige->Auftrag([this] {
        // Tested on the window's thread, where LaufFertig also clears the flag, so the request
        // cannot fall between the two: either the run is still active and LaufFertig closes the
        // window, or it is closed from here.
        if (m_LaufAktiv)
            m_SchliessenNachLauf = true;
        else
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    });
}
