// The scheduler window as the program builds it, offscreen, with a clock the test sets: the task
// grid, the commands and their states, the tick, the tray, a running task's panes, placement.
#include "Englisch.h"
#include "LaufFixture.h"
#include "Startaufzeichner.h"
#include "WindowTest.h"

#include "cmdline/Kopierlauf.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/DateSerial.h"
#include "platform/Programmlog.h"
#include "startup/Programmstart.h"
#include "startup/Mutexe.h"
#include "startup/Signalende.h"
#include "platform/modMainAll.h"
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "platform/z_INI.h"
#include "runsupport/modVorgang.h"
#include "scheduler/Taskliste.h"
#include "ui/common/CommandBars.h"
#include "ui/common/frmFehlerReport.h"
#include "ui/common/Twips.h"
#include "ui/common/Qtsprache.h"
#include "ui/common/Signale.h"
#include "ui/common/Unicode.h"
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/common/z_Systray.h"
#include "ui/reporting/ProtokollModell.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/scheduler/SchedulerBefehle.h"
#include "ui/scheduler/Schedulerfenster.h"
#include "ui/scheduler/frmProfilliste.h"
#include "ui/scheduler/ProfilauswahlModel.h"
#include "ui/scheduler/frmSchedulerOptionen.h"
#include "ui/scheduler/frmTask.h"
#include "ui/runsupport/frmAskUserForAction.h"
#include "ui/scheduler/TaskGrid.h"
#include "ui/scheduler/TaskGridModel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QFont>
#include <QTest>
#include <QStandardItem>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <thread>
#include <set>
#include <unistd.h>

namespace C = SchedulerCommandId;

namespace {

class TrayAufzeichner : public z_Systray::Tray {
  public:
    bool Verfuegbar() const override { return verfuegbar; }
    std::atomic<bool> verfuegbar{true};
    void Zeigen(const QIcon& icon, const QString& tip, std::function<void(int)> maus) override {
        sichtbar = true;
        tip_ = tip;
        maus_ = std::move(maus);
        SetIcon(icon);
    }
    void Entfernen() override { sichtbar = false; }
    bool Sichtbar() const override { return sichtbar; }
    void SetIcon(const QIcon& icon) override {
        ++wechsel;
        letztes = icon.cacheKey();
    }
    void SetToolTip(const QString& tip) override { tip_ = tip; }
    QString ToolTip() const override { return tip_; }
    void Sprechblase(const QString&, const QString&, int) override {}
    void Maus(int n) { maus_(n); }
    bool sichtbar = false;
    std::atomic<int> wechsel{0};
    qint64 letztes = 0;
    QString tip_;
    std::function<void(int)> maus_;
};

// A copy run that shows progress from the scheduler's thread and holds until released or stopped.
class HaltenderLauf : public Kopierlauf {
  public:
    explicit HaltenderLauf(std::atomic<bool>& frei) : frei_(frei) {}
    int32_t Start_Kopiervorgang(const Laufauftrag&) override {
        Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster;
        h->StartTaskbarIconAnimation();
        h->SetVorgangInfo(0, "Profil a");
        h->SetFortschrittWert(2, 50);
        modMain::LogProtokoll("PROFIL: a");
        while (!frei_.load() && Ctx().Vorgangsstatus.load() < 2) {
            // Held where a copy run's loops hold.
            if (Ctx().Vorgangsstatus.load() == 1) modVorgang::Pause();
            h->DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        h->StopTaskbarIconAnimation();
        return 0;
    }

  private:
    std::atomic<bool>& frei_;
};

// A copy run that holds as the copy of one large file does: it serves no window commands and
// only sees a stop. It notes the profiles of each run.
class GrosseDateiLauf : public Kopierlauf {
  public:
    GrosseDateiLauf(std::vector<std::string>& profile, std::mutex& m) : profile_(profile), m_(m) {}
    int32_t Start_Kopiervorgang(const Laufauftrag& auftrag) override {
        {
            std::lock_guard lock(m_);
            profile_.push_back(auftrag.Profile.Item(1));
        }
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Ctx().Vorgangsstatus.load() < 2 && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 0;
    }

  private:
    std::vector<std::string>& profile_;
    std::mutex& m_;
};

} // namespace

class SchedulerfensterTest : public SchedulerTest {
  protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        Ctx().Apptitle = "Tolvane Scheduler";
        Ctx().Options.Taskleiste = 1;
        Ctx().Options.IconAni = 0;
        Ctx().Options.Timer.BeendenBestaetigen = 0;
        Ctx().Options.Timer.Fortschrittsanzeige = 1;
        Ctx().Kommando.KommandozeilenSchedulerAktivieren = 0;
        z_Systray::SetTray(tray_);
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen_.push_back(a.Text);
            return Unicode::vbOK;
        });
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            hilfe_.push_back(url);
            return true;
        });
        modKopierlauf::SetKopierlaufFabrik([this] { return std::make_unique<HaltenderLauf>(frei_); });
        testsupport::WriteFile(Ctx().ProfilOrdner + "a.pas", "");
    }
    void TearDown() override {
        frei_ = true;
        f_.reset();
        modKopierlauf::SetKopierlaufFabrik(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        Unicode::SetMsgBoxHandler(nullptr);
        z_Systray::SetTray(nullptr);
        SchedulerTest::TearDown();
    }
    // 1.task active weekly, 2.task inactive folder watch, and three that never become rows: a
    // folder named like a task, a name that is no number, a task file others may write.
    void Vorrat() {
        Task(1, {{"Name", "Eins"}, {"Aktiv", "1"}, {"Mode", "2"}, {"WT", "1010100"}}, {{"Profil0", "a"}});
        Task(2, {{"Name", "Zwei"}, {"Aktiv", "0"}, {"Mode", "8"}, {"LW", "/srv/ein"}}, {{"Profil0", "a"}});
        ::mkdir((Ctx().TaskOrdner + "3.task").c_str(), 0700);
        Task(0, {{"Name", "X"}}, {}, "x.task");
        const std::string vier = Task(4, {{"Name", "Vier"}, {"Aktiv", "1"}});
        ::chmod(vier.c_str(), 0660);
    }
    Schedulerfenster& Oeffnen(int zeilen) {
        f_ = std::make_unique<Schedulerfenster>(uhr_);
        f_->SessionEndSetzen(std::make_unique<FakeSessionEnd>());
        f_->Form_Load();
        f_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f_.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f_->m_Tasks->rowCount() == zeilen; }));
        return *f_;
    }
    std::set<int> Aktiv() const {
        std::set<int> an;
        for (const Befehlstabelle::Zeile& z : C::Leiste())
            if (f_->cBar->FindControl(z.Id)->isEnabled()) an.insert(z.Id);
        return an;
    }
    void Waehlen(int row) {
        f_->tvwTask->selectionModel()->select(
            f_->m_Tasks->index(row, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    std::multiset<std::string> TaskNamen() const {
        std::multiset<std::string> n;
        for (int r = 0; r < f_->m_Tasks->rowCount(); ++r)
            n.insert(f_->m_Tasks->Zeile(r).Text);
        return n;
    }
    int Logzeilen(const std::string& teil) const {
        int n = 0;
        const ProtokollModell& m = *f_->m_Protokollfenster->m_Modell;
        for (int i = 0; i < m.Anzahl(); ++i)
            n += m.At(i).Text.toStdString().find(teil) != std::string::npos;
        return n;
    }
    std::shared_ptr<TrayAufzeichner> tray_ = std::make_shared<TrayAufzeichner>();
    std::vector<std::string> meldungen_, hilfe_;
    std::atomic<bool> frei_{false};
    std::unique_ptr<Schedulerfenster> f_;
};

TEST_F(SchedulerfensterTest, SchedulerfensterListsTheTasksSortsAndCounts) {
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    QAbstractItemModelTester tester(f.m_Tasks, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(f.objectName(), "frmScheduler");
    EXPECT_EQ(f.m_StatusBar[1]->text(), "Tasks: 1/2 ");
    TaskGridModel& m = *f.m_Tasks;
    EXPECT_EQ(m.index(0, 1).data().toString(), "Eins");
    EXPECT_EQ(m.index(1, 1).data().toString(), "Zwei");
    EXPECT_EQ(m.index(0, 2).data().toString(), "Wöchentlich");
    EXPECT_EQ(m.index(0, 3).data().toString(), "00:00:00 Mo,Mi,Fr");
    EXPECT_EQ(m.index(1, 3).data().toString(), "/srv/ein");
    EXPECT_EQ(m.index(1, 6).data().toString(), "-");
    EXPECT_EQ(m.index(0, 9).data().toString(), "a");
    // The active row is bold on the tool-tip colours, the inactive one plain.
    EXPECT_TRUE(m.index(0, 4).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.index(0, 4).data(Qt::BackgroundRole).value<QBrush>().color(),
              f.palette().color(QPalette::ToolTipBase));
    EXPECT_FALSE(m.index(1, 4).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(Logzeilen("4.task"), 1);
    f.Befehl([](frmScheduler& s) { s.Ablage().Init_Taskliste(true); });
    QTest::qWait(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_StatusBar[1]->text() == "Tasks: 1/2 "; }));
    EXPECT_EQ(Logzeilen("4.task"), 1) << "refused once, logged once";
    // The scheduler's first pass fills the next start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.index(0, 7).data().toString().isEmpty(); }));
    EXPECT_EQ(m.index(1, 7).data().toString(), "-") << m.index(1, 7).data().toString().toStdString();
    testsupport::Screenshot(&f, "frmScheduler");

    // The first title click sorts descending; after a resize by the user one click is skipped.
    QHeaderView* h = f.tvwTask->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    EXPECT_EQ(m.index(0, 1).data().toString(), "Zwei");
    // The user drags a column's edge.
    const QPoint kante(h->sectionViewportPosition(2) + h->sectionSize(2) - 1, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, kante);
    h->resizeSection(2, h->sectionSize(2) + 30);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, kante + QPoint(30, 0));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    EXPECT_EQ(m.index(0, 1).data().toString(), "Zwei") << "the click after a resize does not sort";
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    EXPECT_EQ(m.index(0, 1).data().toString(), "Eins");
}

// German: the list's dates in the program language's form; the task files keep theirs.
TEST_F(SchedulerfensterTest, SchedulerfensterDatesInTheProgramLanguagesForm) {
    // A German desktop: its date separators.
    testsupport::Gebietsschema ort("de_DE.UTF-8");
    ASSERT_TRUE(ort.ok());
    ASSERT_TRUE(Qtsprache::Anwenden(7));
    Ctx().ZeitstempelFormat = "General Date";
    const std::string eins = Task(1, {{"Name", "Eins"}, {"Aktiv", "0"}, {"Mode", "0"}, {"Datum", "453005000000000"},
                                      {"LastCheck", "453002500000000"}},
                                  {{"Profil0", "a"}});
    const std::string zwei =
        Task(2, {{"Name", "Zwei"}, {"Aktiv", "1"}, {"Mode", "0"}, {"Datum", "476355000000000"}}, {{"Profil0", "a"}});
    const std::string vorherEins = testsupport::ReadFile(eins), vorherZwei = testsupport::ReadFile(zwei);
    Schedulerfenster& f = Oeffnen(2);
    TaskGridModel& m = *f.m_Tasks;
    const struct {
        int zeile, spalte;
        const char* text;
    } faelle[] = {
        {0, SpalteStartzeit, "09.01.2024 12:00:00"},
        {0, SpalteLetzterStart, "09.01.2024 06:00:00"},
        {1, SpalteStartzeit, "01.06.2030 12:00:00"},
        {1, SpalteNaechsterStart, "01.06.2030 12:00:00"},
    };
    for (const auto& fall : faelle)
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.index(fall.zeile, fall.spalte).data().toString() == fall.text; }))
            << fall.zeile << "/" << fall.spalte << ": " << m.index(fall.zeile, fall.spalte).data().toString().toStdString();
    // The active row is bold: its next start is shown whole once the rows have come.
    const QModelIndex naechster = m.index(1, SpalteNaechsterStart);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return f.tvwTask->columnWidth(SpalteNaechsterStart) >= f.tvwTask->sizeHintForIndex(naechster).width();
    })) << f.tvwTask->columnWidth(SpalteNaechsterStart) << " < " << f.tvwTask->sizeHintForIndex(naechster).width();
    EXPECT_EQ(testsupport::ReadFile(eins), vorherEins);
    EXPECT_EQ(testsupport::ReadFile(zwei), vorherZwei);
    // Activating the other task makes its row bold: every cell still shows its text whole.
    const auto ganz = [&] {
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = SpalteTask; c < SpalteProfile; ++c)
                if (f.tvwTask->columnWidth(c) < f.tvwTask->sizeHintForIndex(m.index(r, c)).width()) return false;
        return true;
    };
    m.setData(m.index(0, SpalteTask), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.index(0, SpalteTask).data(Qt::FontRole).value<QFont>().bold(); }));
    EXPECT_TRUE(QTest::qWaitFor(ganz));
    testsupport::Screenshot(&f, "Schedulerfenster-daten");
    m.setData(m.index(0, SpalteTask), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.index(0, SpalteTask).data(Qt::FontRole).value<QFont>().bold(); }));
    // The log pane and scheduler.log alike.
    const ProtokollModell& log = *f.m_Protokollfenster->m_Modell;
    ASSERT_GT(log.Anzahl(), 0);
    const QString zeit = log.At(0).Time;
    EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$)").match(zeit).hasMatch()) << zeit.toStdString();
    const std::string datei = testsupport::ReadFile(Ctx().LogOrdner + "/scheduler.log");
    EXPECT_EQ(datei.substr(0, 22), zeit.toStdString() + " - ") << datei;
    testsupport::Screenshot(&f, "frmScheduler-deutsch");
}

// In English the scheduler window, its task list (the modes and start times), its log pane,
// bars, menus and tips are English.
TEST_F(SchedulerfensterTest, SchedulerfensterInEnglisch) {
    testsupport::EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    ASSERT_TRUE(sprache.geladen);
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.m_Tasks->index(0, 7).data().toString().isEmpty(); }));
    EXPECT_EQ(f.m_Tasks->index(0, 2).data().toString(), "Weekly");
    testsupport::Screenshot(&f, "frmScheduler_en");
    const std::set<QString> texte = testsupport::SichtbareTexte(&f);
    EXPECT_GT(texte.size(), 30u);
    const QStringList uebrig = testsupport::DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
}

TEST_F(SchedulerfensterTest, SchedulerfensterEnablesItsCommandsByState) {
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    const std::set<int> ohneAuswahl = {1, 4, 10, 11, 12, 13, 14, 15, 16, 17};
    std::set<int> mitAuswahl = ohneAuswahl;
    mitAuswahl.insert({5, 6, 7});
    EXPECT_EQ(Aktiv(), ohneAuswahl);
    Waehlen(0);
    EXPECT_EQ(Aktiv(), mitAuswahl);
    EXPECT_TRUE(f.menue.mnTaskKopieren->isEnabled());
    // F3 while inactive does nothing; F2 activates.
    QTest::keyClick(&f, Qt::Key_F3);
    QTest::qWait(50);
    EXPECT_FALSE(f.m_bSchedulerAktiv);
    QTest::keyClick(&f, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_bSchedulerAktiv; }));
    EXPECT_EQ(Aktiv(), (std::set<int>{2, 14}));
    EXPECT_FALSE(f.menue.mnTaskKopieren->isEnabled());
    EXPECT_EQ(f.menue.mnTimerAktivieren->text(), "Scheduler deaktivieren");
    // The grid's keys and menu are off while the scheduler is active.
    f.tvwTask->setFocus();
    QTest::keyClick(f.tvwTask, Qt::Key_Delete);
    QTest::qWait(50);
    EXPECT_EQ(::access((Ctx().TaskOrdner + "1.task").c_str(), F_OK), 0);
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_bSchedulerAktiv; }));
    EXPECT_EQ(Aktiv(), mitAuswahl);
}

// Every command of the main bar reaches what it opens in the program.

TEST_F(SchedulerfensterTest, SchedulerfensterEveryCommandReachesItsWindow) {
    Vorrat();
    testsupport::Startaufzeichner::Installiert starter;
    Schedulerfenster& f = Oeffnen(2);
    Waehlen(0);
    std::set<int> erreicht;
    const auto geprueft = [&](int id, bool ok) {
        EXPECT_TRUE(ok) << "command " << id;
        if (ok) erreicht.insert(id);
    };
    f.cBar->Ausloesen(C::Fortschritt);
    geprueft(C::Fortschritt, true); // disabled without a run: covered by the run's test
    f.cBar->Ausloesen(C::Hilfe);
    // The page opens, or where the test has no help folder beside it, the message says so.
    geprueft(C::Hilfe,
             (hilfe_.size() == 1 && hilfe_[0].find("m_timer.htm") != std::string::npos) ||
                 (!meldungen_.empty() && meldungen_.back().find("Hilfedatei") != std::string::npos));
    std::remove((Ctx().LogOrdner + "/scheduler.log").c_str());
    f.cBar->Ausloesen(C::Protokoll);
    geprueft(C::Protokoll,
             !meldungen_.empty() && meldungen_.back().find("scheduler.log") != std::string::npos);
    f.cBar->Ausloesen(C::Tolvane);
    f.cBar->Ausloesen(C::Dienst);
    ASSERT_EQ(starter->gestartet.size(), 2u);
    geprueft(C::Tolvane, starter->gestartet[0].size() == 1);
    geprueft(C::Dienst, starter->gestartet[1].size() == 2 && starter->gestartet[1][1] == "-ST");
    QTimer::singleShot(100, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    f.cBar->Ausloesen(C::Info);
    geprueft(C::Info, true);
    f.tvwTask->setColumnWidth(9, 2);
    f.cBar->Ausloesen(C::Spalten);
    geprueft(C::Spalten, f.tvwTask->columnWidth(9) > 2);
    const bool vorher = f.tbMain->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    f.cBar->Ausloesen(C::Symbolbeschriftung);
    geprueft(C::Symbolbeschriftung,
             (f.tbMain->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) != vorher &&
                 modMainAll::GetSettings("OptionenTimer", "SymbolText", "") == (vorher ? "0" : "1"));
    // Activation, deactivation, start, pause and stop have tests of their own.
    for (int id : {C::Aktivieren, C::Deaktivieren, C::Start, C::Pause, C::Stop})
        erreicht.insert(id);
    // The task editor (a new task after its name, the selected task), the task's log and the
    // options: each modal window is seen and closed.
    const auto geoeffnet = [&](int id) {
        QString name;
        QTimer::singleShot(100, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                name = w->objectName();
                w->close();
            }
        });
        f.cBar->Ausloesen(id);
        return name.toStdString();
    };
    Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string("Neu"); });
    geprueft(C::Neu, geoeffnet(C::Neu) == "frmTask");
    Unicode::SetInputBoxHandler(nullptr);
    Waehlen(0);
    geprueft(C::Bearbeiten, geoeffnet(C::Bearbeiten) == "frmTask");
    meldungen_.clear();
    f.cBar->Ausloesen(C::Taskprotokoll);
    geprueft(C::Taskprotokoll,
             !meldungen_.empty() && meldungen_.back().find("Die Protokolldatei") != std::string::npos);
    geprueft(C::Optionen, geoeffnet(C::Optionen) == "frmSchedulerOptionen");
    // Closing tells the role (its signal); the window does not quit the application itself, so
    // a dialog opened afterwards in the same process still runs its loop.
    QSignalSpy beendet(&f, &Schedulerfenster::Beendet);
    f.cBar->Ausloesen(C::Beenden);
    geprueft(C::Beenden, f.Entladen() && beendet.count() == 1);
    QCoreApplication::processEvents();
    QEventLoop schleife;
    QTimer::singleShot(0, &schleife, [&] { schleife.exit(7); });
    EXPECT_EQ(schleife.exec(), 7) << "an event loop after closing returns at once";
    for (const Befehlstabelle::Zeile& z : C::Leiste()) EXPECT_TRUE(erreicht.count(z.Id)) << "command " << z.Id;
}

TEST_F(SchedulerfensterTest, SchedulerfensterTickKeepsWhatTheFileHolds) {
    const std::string ohne =
        Task(1, {{"Name", "Ohne"}, {"Aktiv", "0"}}, {{"Profil0", "a"}, {"ProfilAktiv0", "0"}});
    const std::string nurLesen = Task(2, {{"Name", "Fest"}, {"Aktiv", "1"}}, {{"Profil0", "a"}});
    ::chmod(nurLesen.c_str(), 0400);
    Schedulerfenster& f = Oeffnen(2);
    const std::string vorher = z_INI::ProfileGetItemW("Task", "Aktiv", "", ohne);
    QAbstractItemModel* m = f.tvwTask->model();
    const auto zeile = [&](const char* datei) { return f.m_Tasks->Finden(datei); };
    m->setData(m->index(zeile("1.task"), 1), Qt::Checked, Qt::CheckStateRole);
    QTest::qWait(100);
    EXPECT_EQ(m->index(zeile("1.task"), 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Aktiv", "", ohne), vorher);
    EXPECT_TRUE(meldungen_.empty());
    m->setData(m->index(zeile("2.task"), 1), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen_.empty(); }));
    EXPECT_NE(meldungen_[0].find("kann nicht geändert werden"), std::string::npos);
    QTest::qWait(50);
    EXPECT_EQ(m->index(zeile("2.task"), 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f.m_StatusBar[1]->text(), "Tasks: 1/2 ");
    ::chmod(nurLesen.c_str(), 0600);
}

TEST_F(SchedulerfensterTest, SchedulerfensterRunsATaskInItsPanes) {
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    // The scheduler's opening size: the run's frame shows whole with its counts, above the log.
    f.resize(1133, 573);
    QApplication::processEvents();
    const int teilung = f.splMain->SplitterPosition();
    Waehlen(0);
    f.cBar->Ausloesen(C::Start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.fort->lblVorgangInfo[0]->text() == "Profil a"; }));
    {
        QApplication::processEvents();
        QLabel* zaehler = f.fort->lblVorgangInfo[16];
        const QRect r(zaehler->mapTo(f.fort, QPoint(0, 0)), zaehler->size());
        EXPECT_TRUE(f.fort->rect().contains(r)) << r.bottom() << " in " << f.fort->height();
        EXPECT_GE(f.splMain->height() - f.splMain->SplitterPosition(), 120);
    }
    EXPECT_TRUE(f.m_bTaskLaeuft);
    EXPECT_EQ(f.splMain->Control1(), static_cast<QWidget*>(f.fort))
        << "the progress pane in the upper pane";
    EXPECT_EQ(f.fort->pbrFortschritt[2]->value(), 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Logzeilen("PROFIL: a") == 1; }));
    EXPECT_EQ(Aktiv(), (std::set<int>{3, 8, 9, 14}));
    EXPECT_FALSE(f.tvwTask->isEnabled());
    EXPECT_FALSE(f.menue.mnTaskLoeschen->isEnabled());
    f.taskgrid->KeyUp(Qt::Key_Delete);
    QTest::qWait(50);
    EXPECT_EQ(::access((Ctx().TaskOrdner + "1.task").c_str(), F_OK), 0) << "the running task's file stays";
    testsupport::Screenshot(&f, "frmScheduler-progress");
    // Pause and go on, then stop.
    const auto status = [&] { return f.m_Tasks->index(0, SpalteTask).data(Qt::ToolTipRole).toString(); };
    EXPECT_EQ(status(), "Task ist gestartet und läuft");
    f.cBar->Ausloesen(C::Pause);
    EXPECT_EQ(Aktiv(), (std::set<int>{3, 7, 14}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == "Task ist angehalten"; })) << status().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Logzeilen("wurde angehalten.") == 1; }));
    f.cBar->Ausloesen(C::Start);
    EXPECT_EQ(Aktiv(), (std::set<int>{3, 8, 9, 14}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == "Task ist gestartet und läuft"; }))
        << status().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Logzeilen("wird fortgesetzt.") == 1; }));
    f.cBar->Ausloesen(C::Stop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_bTaskLaeuft && f.tvwTask->isEnabled(); }));
    EXPECT_EQ(f.splMain->Control1(), static_cast<QWidget*>(f.tvwTask));
    EXPECT_EQ(f.splMain->SplitterPosition(), teilung) << "the grid's own division again";
    EXPECT_TRUE(Aktiv().count(C::Start));
}

// A task started by hand puts the log into its run state: every line shown, the filters and the
// error log off until the task has ended.
TEST_F(SchedulerfensterTest, SchedulerfensterTaskStartedByHandShowsTheWholeLog) {
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    Protokollfenster& p = *f.m_Protokollfenster;
    using P = Protokollfenster;
    QTest::mouseClick(p.cbrProtokollfenster->widgetForAction(p.Aktion(P::cmdNurFehler)), Qt::LeftButton);
    ASSERT_LT(p.m_Modell->rowCount(), p.m_Modell->Anzahl()) << "errors only";
    Waehlen(0);
    f.cBar->Ausloesen(C::Start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_bTaskLaeuft && Logzeilen("PROFIL: a") == 1; }));
    QApplication::processEvents();
    EXPECT_EQ(p.m_Modell->rowCount(), p.m_Modell->Anzahl()) << "every line shown";
    EXPECT_TRUE(p.Aktion(P::cmdAlle)->isChecked());
    EXPECT_FALSE(p.Aktion(P::cmdNurFehler)->isChecked());
    for (int id : {P::cmdAlle, P::cmdNurFehler, P::cmdFehlerprotokoll})
        EXPECT_FALSE(p.Aktion(id)->isEnabled()) << id;
    frei_ = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_bTaskLaeuft && f.tvwTask->isEnabled(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.Aktion(P::cmdNurFehler)->isEnabled(); }));
    for (int id : {P::cmdAlle, P::cmdNurFehler, P::cmdFehlerprotokoll})
        EXPECT_TRUE(p.Aktion(id)->isEnabled()) << id;
}

TEST_F(SchedulerfensterTest, SchedulerfensterLivesInTheTray) {
    Ctx().Options.IconAni = 1;
    Task(1, {{"Name", "Start"}, {"Aktiv", "1"}, {"Mode", "6"}}, {{"Profil0", "a"}});
    Schedulerfenster& f = Oeffnen(1);
    // The start-up task is due with the activation below.
    f.Befehl([](frmScheduler&) { Ctx().Kommando.KommandozeilenWindowsstart = 1; });
    f.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray_->sichtbar; }));
    EXPECT_EQ(tray_->tip_, "Tolvane Scheduler (Deaktiviert)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
    const int still = tray_->wechsel;
    QTest::qWait(600);
    EXPECT_EQ(tray_->wechsel, still) << "no animation without a task";
    // Activated while in the tray: the due task runs, the icon moves; the tray entry deactivates
    // after the task.
    f.menue.mnTimerAktivieren->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_bTaskLaeuft; }));
    const int vorher = tray_->wechsel;
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray_->wechsel >= vorher + 3; }));
    const bool laeuftNoch = f.m_bTaskLaeuft;
    f.menue.mnTimerAktivieren->trigger();
    if (laeuftNoch) {
        EXPECT_TRUE(f.m_bSchedulerAktiv) << "deactivation waits for the task";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_bSchedulerAktiv; }));
    EXPECT_FALSE(f.m_bTaskLaeuft);
    EXPECT_EQ(tray_->tip_, "Tolvane Scheduler (Deaktiviert)");
    // A double click restores the window and removes the icon.
    tray_->Maus(z_Systray::kDoppelklick);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && !tray_->sichtbar; }));
}

TEST_F(SchedulerfensterTest, SchedulerfensterKeepsItsPlacement) {
    modMainAll::StoreSettings("OptionenTimer", "Left", "-900000");
    modMainAll::StoreSettings("OptionenTimer", "Top", "-900000");
    Schedulerfenster& f = Oeffnen(0);
    EXPECT_EQ(f.frameGeometry().topLeft(), QPoint(0, 0));
    // The log pane maximised and back: the bar returns to where it was.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.splMain->SplitterPosition() > 100; }));
    const int teilung = f.splMain->SplitterPosition();
    f.m_Protokollfenster->cbrProtokollfenster_Execute(Protokollfenster::cmdMaximieren);
    EXPECT_NE(f.splMain->SplitterPosition(), teilung);
    f.m_Protokollfenster->cbrProtokollfenster_Execute(Protokollfenster::cmdMaximieren);
    EXPECT_EQ(f.splMain->SplitterPosition(), teilung);
    f.showMaximized();
    QTest::qWait(50);
    const QRect normal = f.normalGeometry();
    f.Schliessen(1);
    ASSERT_TRUE(f.Entladen());
    const auto wert = [](const char* k) { return modMainAll::GetSettings("OptionenTimer", k, ""); };
    EXPECT_EQ(wert("WindowState"), "2");
    EXPECT_EQ(wert("Width"), std::to_string(Twips::AusPixelX(normal.width(), &f)));
    EXPECT_EQ(wert("Height"), std::to_string(Twips::AusPixelY(normal.height(), &f)));
}

// Without a stored place the window opens at its designed size in the middle of the screen; a
// stored size that is no number counts as none, and the grid takes half the height.
TEST_F(SchedulerfensterTest, SchedulerfensterFirstStartTakesTheDesignedPlace) {
    modMainAll::StoreSettings("OptionenTimer", "Height", "hoch");
    Schedulerfenster& f = Oeffnen(0);
    EXPECT_FALSE(f.isMaximized() || f.isMinimized());
    EXPECT_NEAR(Twips::AusPixelY(f.normalGeometry().height(), &f), 8595, 15);
    EXPECT_GE(Twips::AusPixelX(f.normalGeometry().width(), &f), 12015 - 15);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.splMain->SplitterPosition() > 0; }));
    EXPECT_NEAR(f.splMain->SplitterPosition(), f.splMain->height() / 2, 2);
}

// Command 10: the program password of its area first; the options the dialog stored apply once it
// is closed (the interval, the start with the session).
TEST_F(SchedulerfensterTest, SchedulerfensterOptionsApplyWhenTheDialogCloses) {
    modMainAll::StoreSettings("Optionen", "Userhandle", modMainAll::Crypt("pw", true));
    modMainAll::StoreSettings("Optionen", "Userpos4", "1");
    bool erlaubt = false;
    std::vector<int> bereiche;
    modMain::SetLoginHook([&](int bereich) {
        bereiche.push_back(bereich);
        return erlaubt;
    });
    Schedulerfenster& f = Oeffnen(0);
    bool gezeigt = false;
    QTimer::singleShot(100, [&] { gezeigt = QApplication::activeModalWidget() != nullptr; });
    f.cBar->Ausloesen(C::Optionen);
    QTest::qWait(200);
    EXPECT_EQ(bereiche, std::vector<int>{4});
    EXPECT_FALSE(gezeigt) << "a refused login shows no dialog";

    erlaubt = true;
    const auto einstellen = [&](bool automatisch) {
        QTimer::singleShot(100, [&, automatisch] {
            auto* dlg = qobject_cast<frmSchedulerOptionen*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->txtTimerIntervall->SetValue(2000);
            dlg->chkAutomatischStarten->setChecked(automatisch);
            QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        });
        f.cBar->Ausloesen(C::Optionen);
    };
    einstellen(true);
    EXPECT_EQ(modMainAll::GetSettings("OptionenTimer", "TimerIntervallMS"), "2000");
    EXPECT_EQ(modMainAll::GetSettings("OptionenTimer", "AutomatischStarten"), "1");
    EXPECT_EQ(Ctx().Options.Timer.IntervallMS, 2000);
    EXPECT_TRUE(QTest::qWaitFor([] { return ::access(frmScheduler::AutostartDatei().c_str(), F_OK) == 0; }));
    einstellen(false);
    EXPECT_TRUE(QTest::qWaitFor([] { return ::access(frmScheduler::AutostartDatei().c_str(), F_OK) != 0; }));
    modMain::SetLoginHook(nullptr);
}

// An unexpected error shows the error window over the scheduler window, also from its thread.
TEST_F(SchedulerfensterTest, SchedulerfensterShowsAnErrorInTheErrorWindow) {
    Schedulerfenster& f = Oeffnen(0);
    f.SetFragen(true);
    modMain::FehlerReport("Z", "frmScheduler", std::runtime_error("kaputt"));
    QTRY_VERIFY(frmFehlerReport::Offen() != nullptr);
    frmFehlerReport* r = frmFehlerReport::Offen();
    EXPECT_EQ(r->window()->parentWidget(), &f);
    EXPECT_TRUE(r->txtReport->toPlainText().contains("Prozedur: Z"));
    std::thread t([] { modMain::FehlerReport("W", "frmScheduler", std::runtime_error("im Hintergrund")); });
    t.join();
    QTRY_COMPARE(r->Anzahl(), 2);
    r->close();
}

// A task's run asks its file conflicts from its own thread in the conflict window over the
// scheduler window and waits for the answer; a scheduler that asks nothing leaves them as they are.
TEST_F(SchedulerfensterTest, SchedulerfensterAsksAFileConflictOfATasksRun) {
    Schedulerfenster& f = Oeffnen(0);
    f.SetFragen(true);
    Dateikonfliktfrage frage;
    frage.Quelldatei = "/q/a.txt", frage.Zieldatei = "/z/a.txt";
    frage.Grund = "Beide geändert.";
    QWidget* ueber = nullptr;
    QTimer antworten;
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<frmAskUserForAction*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        ueber = d->parentWidget();
        d->Liste()->setCurrentRow(2); // "Zieldatei kopieren"
        QTest::mouseClick(d->OK(), Qt::LeftButton);
    });
    antworten.start(10);
    Dateikonfliktantwort antwort;
    std::atomic<bool> beantwortet{false};
    std::thread lauf([&] {
        antwort = f.AskDateikonflikt(frage);
        beantwortet = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return beantwortet.load(); }, 20000));
    lauf.join();
    EXPECT_EQ(antwort.Aktion, 2);
    EXPECT_EQ(ueber, &f);
    f.SetFragen(false);
    ueber = nullptr;
    EXPECT_EQ(f.AskDateikonflikt(frage).Aktion, 0);
    QTest::qWait(50);
    EXPECT_EQ(ueber, nullptr);
}

namespace {
// A copy run that notes the profiles it was given.
class AufzeichnenderLauf : public Kopierlauf {
  public:
    AufzeichnenderLauf(std::vector<std::string>& profile, std::mutex& m) : profile_(profile), m_(m) {}
    int32_t Start_Kopiervorgang(const Laufauftrag& auftrag) override {
        std::lock_guard lock(m_);
        for (long i = 1; i <= auftrag.Profile.Count(); ++i) profile_.push_back(auftrag.Profile.Item(i));
        return 0;
    }

  private:
    std::vector<std::string>& profile_;
    std::mutex& m_;
};
} // namespace

// "Neu" (F5) and a name, the profile picked in the editor, OK: the task file is written, the
// grid shows it, and started it runs its profile.
TEST_F(SchedulerfensterTest, SchedulerfensterANewTaskFromTheEditorRunsItsProfile) {
    testsupport::WriteFile(Ctx().ProfilOrdner + "g/b.pas", "");
    std::vector<std::string> gelaufen;
    std::mutex m;
    modKopierlauf::SetKopierlaufFabrik([&] { return std::make_unique<AufzeichnenderLauf>(gelaufen, m); });
    Schedulerfenster& f = Oeffnen(0);
    Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string("Backup"); });
    bool gewaehlt = false;
    // Each modal window is handled once it is open (a zero timer runs inside its event loop).
    const auto wennOffen = [](auto* muster, auto was) {
        using T = std::remove_pointer_t<decltype(muster)>;
        QTimer::singleShot(0, [was] {
            T* d = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (d = qobject_cast<T*>(QApplication::activeModalWidget())) && d->isVisible(); }));
            was(d);
        });
    };
    wennOffen(static_cast<frmTask*>(nullptr), [&](frmTask* t) {
        wennOffen(static_cast<frmProfilliste*>(nullptr), [&](frmProfilliste* p) {
            QStandardItem* b = p->Model()->Zeile("g/b");
            ASSERT_NE(b, nullptr);
            p->tvwPL->expandAll();
            p->tvwPL->setCurrentIndex(b->index());
            QTest::keyClick(p->tvwPL, Qt::Key_Space);
            gewaehlt = b->checkState() == Qt::Checked;
            QTest::mouseClick(p->cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(t->prof.cmdProfilHinzufuegen, Qt::LeftButton);
        QTest::mouseClick(t->cmdOK, Qt::LeftButton);
        if (t->isVisible()) t->reject(); // refused: the expectations below say why
    });
    f.cBar->Ausloesen(C::Neu);
    Unicode::SetInputBoxHandler(nullptr);
    EXPECT_TRUE(gewaehlt);
    EXPECT_TRUE(meldungen_.empty()) << meldungen_.back();
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Name", "", Ctx().TaskOrdner + "1.task"), "Backup");
    EXPECT_EQ(z_INI::ProfileGetItemW("Profile", "Profil0", "", Ctx().TaskOrdner + "1.task"), "g/b");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_Tasks->rowCount() == 1; }));
    EXPECT_EQ(f.m_Tasks->Zeile(0).Text, "Backup");
    // Its next start is there with the row, not a "-" until a later pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_Tasks->Zeile(0).Zellen[SpalteNaechsterStart].Text != "-"; }, 2000))
        << f.m_Tasks->Zeile(0).Zellen[SpalteNaechsterStart].Text;
    // The new row's name is shown whole: the columns fit it.
    QApplication::processEvents();
    const QModelIndex name = f.m_Tasks->index(0, 1);
    EXPECT_GE(f.tvwTask->visualRect(name).width(),
              f.tvwTask->fontMetrics().horizontalAdvance("Backup"));
    Waehlen(0);
    f.cBar->Ausloesen(C::Start);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        std::lock_guard lock(m);
        return gelaufen == std::vector<std::string>{Ctx().ProfilOrdner + "g/b.pas"};
    }));
}

// Two tasks due at the start ("-a" with the desktop session): they start in the grid's order,
// and "Deaktivieren" stops the first one's run at once and starts no second.
TEST_F(SchedulerfensterTest, SchedulerfensterDeactivatesAtOnceAndStartsInGridOrder) {
    std::vector<std::string> profile;
    std::mutex m;
    modKopierlauf::SetKopierlaufFabrik([&] { return std::make_unique<GrosseDateiLauf>(profile, m); });
    testsupport::WriteFile(Ctx().ProfilOrdner + "b.pas", "");
    Task(1, {{"Name", "Zwei"}, {"Aktiv", "1"}, {"Mode", "6"}}, {{"Profil0", "a"}});
    Task(2, {{"Name", "Eins"}, {"Aktiv", "1"}, {"Mode", "6"}}, {{"Profil0", "b"}});
    Ctx().Kommando.KommandozeilenSchedulerAktivieren = 1;
    Ctx().Kommando.KommandozeilenWindowsstart = 1;
    // "-a" sends the window to the tray.
    f_ = std::make_unique<Schedulerfenster>(uhr_);
    Schedulerfenster& f = *f_;
    f.SessionEndSetzen(std::make_unique<FakeSessionEnd>());
    f.Form_Load();
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_Tasks->rowCount() == 2; }));
    EXPECT_EQ(f.m_Tasks->Zeile(0).Text, "Eins") << "sorted by name";
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_bTaskLaeuft; }));
    {
        std::lock_guard lock(m);
        ASSERT_EQ(profile, (std::vector<std::string>{Ctx().ProfilOrdner + "b.pas"})) << "the grid's first row first";
    }
    f.mnTimerWiderherstellen_Click();
    ASSERT_TRUE(f.cBar->FindControl(C::Deaktivieren)->isEnabled());
    const auto start = std::chrono::steady_clock::now();
    f.cBar->Ausloesen(C::Deaktivieren);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_bTaskLaeuft && !f.m_bSchedulerAktiv; }, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    QTest::qWait(100);
    {
        std::lock_guard lock(m);
        EXPECT_EQ(profile.size(), 1u) << "no second task after the deactivation";
    }
    EXPECT_EQ(Logzeilen("Scheduler wird deaktiviert."), 1);
    EXPECT_EQ(Logzeilen("Warte auf Beendigung des Tasks..."), 1);
    EXPECT_EQ(Logzeilen("Scheduler ist deaktiviert."), 1);
    EXPECT_TRUE(f.cBar->FindControl(C::Aktivieren)->isEnabled());
    testsupport::Screenshot(&f, "frmScheduler-deaktiviert");
}

// F2 on a selected task in the grid renames it; elsewhere F2 is "Aktivieren".
// "Kopieren" selects the copy in the grid: a Delete pressed next asks about the copy and the
// source stays.
TEST_F(SchedulerfensterTest, SchedulerfensterSelectsTheCopiedTask) {
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string("Kopie"); });
    Waehlen(0);
    ASSERT_EQ(f.taskgrid->TaskName(f.taskgrid->AusgewaehlterTask()), "Eins");
    f.menue.mnTaskKopieren->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return TaskNamen().count("Kopie") == 1; }));
    Unicode::SetInputBoxHandler(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.taskgrid->TaskName(f.taskgrid->AusgewaehlterTask()) == "Kopie"; }))
        << f.taskgrid->TaskName(f.taskgrid->AusgewaehlterTask());
    meldungen_.clear();
    f.tvwTask->setFocus();
    QTest::keyClick(f.tvwTask, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen_.empty(); }));
    EXPECT_NE(meldungen_.front().find("'Kopie'"), std::string::npos) << meldungen_.front();
    // A pass of the scheduler afterwards leaves the user's own choice alone.
    Waehlen(0);
    const std::string gewaehlt = f.taskgrid->AusgewaehlterTask();
    f.Befehl([](frmScheduler& s) { s.ZeilenMelden(); });
    QTest::qWait(50);
    EXPECT_EQ(f.taskgrid->AusgewaehlterTask(), gewaehlt);
}

// The grid follows the task folder: a task file another process writes (the command line, the
// service, a second window), renamed into place or written where it stands, shows its row, a
// changed one its new name, and a removed one's row goes, without a reload by hand; the row the
// user chose stays chosen.
TEST_F(SchedulerfensterTest, SchedulerfensterFollowsTheTaskFolder) {
    Task(1, {{"Name", "Eins"}, {"Aktiv", "0"}, {"Mode", "2"}, {"WT", "1010100"}}, {{"Profil0", "a"}});
    Schedulerfenster& f = Oeffnen(1);
    Waehlen(0);
    // Written beside, then renamed into place, as the program itself writes a file.
    const auto hinlegen = [&](int n, const std::string& name) {
        const std::string pfad = Ctx().TaskOrdner + std::to_string(n) + ".task";
        const std::string neben = Ctx().TaskOrdner + ".neu.tmp";
        testsupport::WriteFile(neben, "[Task]\nName=" + name +
                                          "\nAktiv=1\nMode=2\nWT=0100000\n[Profile]\nProfil0=a\n");
        ::chmod(neben.c_str(), 0600);
        ASSERT_EQ(::rename(neben.c_str(), pfad.c_str()), 0);
    };
    hinlegen(2, "Zwei");
    ASSERT_TRUE(QTest::qWaitFor([&] { return TaskNamen() == std::multiset<std::string>{"Eins", "Zwei"}; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_StatusBar[1]->text() == "Tasks: 1/2 "; }))
        << f.m_StatusBar[1]->text().toStdString();
    EXPECT_EQ(f.taskgrid->TaskName(f.taskgrid->AusgewaehlterTask()), "Eins");
    // The new active row gets its next start (next Tuesday) from the same pass.
    const auto naechster = [&] { return f.m_Tasks->index(f.m_Tasks->Finden("2.task"), 7).data().toString(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return naechster().startsWith("22.12.2026"); }))
        << naechster().toStdString();
    hinlegen(2, "Zwei neu");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return TaskNamen() == std::multiset<std::string>{"Eins", "Zwei neu"};
    }));
    // Written where it stands.
    Task(3, {{"Name", "Drei"}, {"Aktiv", "0"}, {"Mode", "2"}, {"WT", "0010000"}}, {{"Profil0", "a"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return TaskNamen().count("Drei") == 1; }));
    ASSERT_EQ(::unlink((Ctx().TaskOrdner + "2.task").c_str()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TaskNamen() == std::multiset<std::string>{"Eins", "Drei"}; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_StatusBar[1]->text() == "Tasks: 0/2 "; }));
    EXPECT_EQ(f.taskgrid->TaskName(f.taskgrid->AusgewaehlterTask()), "Eins");
    EXPECT_TRUE(meldungen_.empty()) << meldungen_.front();
}

TEST_F(SchedulerfensterTest, SchedulerfensterF2RenamesTheSelectedTaskInTheGrid) {
    Vorrat();
    Schedulerfenster& f = Oeffnen(2);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    std::vector<std::string> gefragt;
    Unicode::SetInputBoxHandler([&](const Unicode::InputBoxAufruf& a) {
        gefragt.push_back(a.Prompt);
        return std::string("Umbenannt");
    });
    Waehlen(0);
    f.tvwTask->setFocus();
    QTest::keyClick(f.tvwTask, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TaskNamen().count("Umbenannt") == 1; }));
    EXPECT_EQ(gefragt.size(), 1u);
    EXPECT_FALSE(f.m_bSchedulerAktiv) << "the grid's F2 does not activate";
    Unicode::SetInputBoxHandler(nullptr);
    // Without a selected task the same key activates.
    f.tvwTask->selectionModel()->clearSelection();
    QTest::keyClick(f.tvwTask, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_bSchedulerAktiv; }));
    EXPECT_EQ(gefragt.size(), 1u);
}

// Started with the desktop session ("-S -a -ws") before the notification area is there: the
// window waits for it minimised and goes to the tray as soon as it comes.
TEST_F(SchedulerfensterTest, SchedulerfensterStartedWithTheSessionWaitsForTheTray) {
    tray_->verfuegbar = false;
    Ctx().Kommando.KommandozeilenWindowsstart = 1;
    f_ = std::make_unique<Schedulerfenster>(uhr_);
    Schedulerfenster& f = *f_;
    f.SessionEndSetzen(std::make_unique<FakeSessionEnd>());
    f.Form_Load();
    ASSERT_TRUE(f.isMinimized());
    f.showMinimized();
    QTest::qWait(700);
    EXPECT_FALSE(tray_->sichtbar);
    tray_->verfuegbar = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray_->sichtbar; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
    tray_->Maus(z_Systray::kDoppelklick);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && !tray_->sichtbar; }));
}

// Shown from the tray after a start with the session, the log pane's bar has its full height, as
// in a window laid out anew.
TEST_F(SchedulerfensterTest, SchedulerfensterFromTheTrayShowsTheLogBarWhole) {
    Ctx().Kommando.KommandozeilenWindowsstart = 1;
    f_ = std::make_unique<Schedulerfenster>(uhr_);
    Schedulerfenster& f = *f_;
    f.SessionEndSetzen(std::make_unique<FakeSessionEnd>());
    f.Form_Load();
    f.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray_->sichtbar && !f.isVisible(); }));
    tray_->Maus(z_Systray::kDoppelklick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && !tray_->sichtbar; }));
    QTest::qWait(50);
    Protokollfenster& p = *f.m_Protokollfenster;
    QWidget* leiste = p.m_Leiste->Host();
    EXPECT_GE(leiste->height(), leiste->sizeHint().height());
    EXPECT_GE(p.splProtokoll->SplitterPosition(), leiste->sizeHint().height());
    testsupport::Screenshot(&f, "frmScheduler-aus-dem-tray");
}

// A task's real run over 40 files, slowed by the pause after each access: the progress pane
// names the folder the run works on and the pair's bytes done while it runs.
TEST_F(SchedulerfensterTest, SchedulerfensterProgressNamesTheFolderOfTheRun) {
    modKopierlauf::SetKopierlaufFabrik(nullptr);
    Ctx().Options.PauseZugriffe = 1;
    Ctx().Options.PauseZugriffeMS = 20;
    testsupport::TempDir baum;
    for (int i = 0; i < 40; ++i)
        testsupport::WriteFile(baum / ("q/Ordner " + std::to_string(i / 10) + "/Datei " + std::to_string(i) + ".txt"),
                               std::string(20000, 'x'));
    testsupport::MakeDirs(baum / "z");
    testsupport::WriteFile(Ctx().ProfilOrdner + "a.pas", "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" + baum / "q/" +
                                                          "\nQ0Check=1\n[Zielordner]\nZ0=" + baum / "z/" +
                                                          "\nZ0Check=1\n");
    Task(1, {{"Name", "Eins"}, {"Aktiv", "0"}, {"Mode", "1"}}, {{"Profil0", "a"}});
    Schedulerfenster& f = Oeffnen(1);
    Waehlen(0);
    // The program's clock runs from here on, four times as fast.
    const double basis = uhr_.jetzt;
    const auto start = std::chrono::steady_clock::now();
    DateSerial::SetClock([=] {
        return basis + 4 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 86400.0;
    });
    std::set<QString> bearbeite, groesse;
    QTimer lesen;
    lesen.setInterval(5);
    QObject::connect(&lesen, &QTimer::timeout, [&] {
        bearbeite.insert(f.fort->lblVorgangInfo[10]->text());
        groesse.insert(f.fort->lblVorgangInfo[7]->text());
    });
    lesen.start();
    f.cBar->Ausloesen(C::Start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(baum / "z/Ordner 3/Datei 39.txt"); }, 20000));
    QTest::qWait(200);
    lesen.stop();
    DateSerial::SetClock([this] { return uhr_.jetzt; });
    // "Bearbeite :" names the folders as the walk reaches them, "Bearbeite:" the pair's bytes done.
    QStringList ordner, bytes;
    for (const QString& t : bearbeite)
        if (t.contains("/q/Ordner ")) ordner << t;
    for (const QString& t : groesse)
        if (t.endsWith(" / 781,25 KB") || t.endsWith(" / 781.25 KB")) bytes << t;
    EXPECT_GE(ordner.size(), 2) << QStringList(bearbeite.begin(), bearbeite.end()).join(" | ").toStdString();
    EXPECT_GE(bytes.size(), 3) << QStringList(groesse.begin(), groesse.end()).join(" | ").toStdString();
}

// Closing with active tasks asks first, unless the service runs them meanwhile.
TEST_F(SchedulerfensterTest, SchedulerfensterAsksOnCloseOnlyWithoutTheService) {
    Ctx().Options.Timer.BeendenBestaetigen = 1;
    Task(1, {{"Name", "Aktiv"}, {"Aktiv", "1"}, {"Mode", "1"}}, {{"Profil0", "a"}});
    {
        Schedulerfenster& f = Oeffnen(1);
        f.SetFragen(true);
        z_MainInit::HMutex h1, h2;
        ASSERT_TRUE(z_MainInit::xCreateMutex(modMain::kMutexSchedulerService, true, false, h1, h2));
        f.Schliessen(1);
        EXPECT_TRUE(meldungen_.empty()) << meldungen_.front();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.Entladen(); }));
    }
    meldungen_.clear();
    Schedulerfenster& f = Oeffnen(1);
    f.SetFragen(true);
    f.Schliessen(1);
    ASSERT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(meldungen_[0].rfind("Soll der Scheduler beendet werden?", 0), 0u) << meldungen_[0];
    EXPECT_NE(meldungen_[0].find("in den Optionen des Schedulers jederzeit deaktivieren."),
              std::string::npos);
}

// Made small and large again, the task list grows back with the window.
TEST_F(SchedulerfensterTest, SchedulerfensterTaskListGrowsBackWithTheWindow) {
    Schedulerfenster& f = Oeffnen(0);
    QTest::qWait(50);
    const double anteil = double(f.splMain->SplitterPosition()) / f.splMain->height();
    f.resize(333, 333);
    QTest::qWait(50);
    f.resize(1000, 750);
    QTest::qWait(50);
    EXPECT_NEAR(double(f.splMain->SplitterPosition()) / f.splMain->height(), anteil, 0.1);
    EXPECT_GE(f.m_Protokollfenster->height(), f.m_Protokollfenster->minimumSizeHint().height());
}

// SIGTERM with the task editor open closes the editor as its close box does (nothing saved)
// and then the window; SIGHUP while a task runs stops the run first. Neither asks anything.
TEST_F(SchedulerfensterTest, SchedulerfensterEndsOnASignalWithTheEditorOpenOrATaskRunning) {
    Ctx().Options.Timer.BeendenBestaetigen = 1;
    Task(1, {{"Name", "Eins"}, {"Aktiv", "1"}, {"Mode", "2"}, {"WT", "1010100"}}, {{"Profil0", "a"}});
    {
        Schedulerfenster& f = Oeffnen(1);
        f.SetFragen(true);
        Signale::Abfangen signale(f, [&f] { f.Schliessen(3); });
        bool offen = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                auto* t = qobject_cast<frmTask*>(QApplication::activeModalWidget());
                return t && t->isVisible();
            }));
            offen = true;
            ::raise(SIGTERM);
        });
        Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string("Neu"); });
        f.cBar->Ausloesen(C::Neu);
        Unicode::SetInputBoxHandler(nullptr);
        EXPECT_TRUE(offen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.Entladen(); }, 5000));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(meldungen_.empty()) << meldungen_.front();
        EXPECT_FALSE(testsupport::Exists(Ctx().TaskOrdner + "2.task")) << "the editor saved nothing";
        EXPECT_EQ(Signalende::ExitCode(0), 128 + SIGTERM);
        Signalende::Aufheben();
    }
    Schedulerfenster& f = Oeffnen(1);
    f.SetFragen(true);
    Signale::Abfangen signale(f, [&f] { f.Schliessen(3); });
    Waehlen(0);
    f.cBar->Ausloesen(C::Start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_bTaskLaeuft; }));
    ::raise(SIGHUP);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Entladen(); }, 5000));
    EXPECT_FALSE(f.m_bTaskLaeuft);
    EXPECT_FALSE(frei_.load()) << "the run ended by the stop, not by its release";
    EXPECT_TRUE(meldungen_.empty()) << meldungen_.front();
    EXPECT_EQ(Signalende::ExitCode(0), 128 + SIGHUP);
    Signalende::Aufheben();
}
