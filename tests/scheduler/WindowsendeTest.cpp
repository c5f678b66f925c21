#include "LaufFixture.h"

using namespace testsupport;

namespace {

class WindowsendeTest : public LaufTest {
  protected:
    void SetUp() override {
        LaufTest::SetUp();
        // Log-off tasks, log-off and shut-down, sleep, shut-down; and one task of another mode.
        DueTask(1, "Abmelden", {{"Mode", "5"}, {"WindowsendeTyp", "1"}});
        DueTask(2, "AbmeldenUndAus", {{"Mode", "5"}, {"WindowsendeTyp", "3"}});
        DueTask(3, "Schlafen", {{"Mode", "5"}, {"WindowsendeTyp", "4"}});
        DueTask(4, "Aus", {{"Mode", "5"}, {"WindowsendeTyp", "2"}});
        Task(5, {{"Aktiv", "1"}, {"Name", "Taeglich"}, {"Mode", "1"}}, {{"Profil0", "a"}});
        s_.SetSessionEnd(&sitzung_);
        Aktiv();
        s_.Timer1_Timer(); // the walk meets the Windows-end tasks and takes the delay lock
    }
    FakeSessionEnd sitzung_;
};

} // namespace

TEST_F(WindowsendeTest, EventsRunTheirTasksOnBothRoadsWithTheEndActionOfTheTable) {
    struct Fall {
        const char* name;
        int ereignis;
        bool systemAktion;
        uint8_t logOff, endOrRestart, sleep;
        std::vector<std::string> tasks;
        int controls; // the action the road put into the controls (-1: none)
        int aktion;   // the action the scheduler performed (-1: none)
        bool aktivDanach;
    };
    const std::vector<Fall> faelle{
        {"log-off held back, then logged off", 1, false, 1, 0, 0, {"Abmelden", "AbmeldenUndAus"}, 3, 3, true},
        {"log-off let through", 1, false, 0, 0, 0, {"Abmelden", "AbmeldenUndAus"}, -1, -1, false},
        {"shut-down held back by logind: power off is the system's", 2, true, 0, 1, 0, {"AbmeldenUndAus", "Aus"}, 0, -1, true},
        {"restart asked by the session: restarted", 2, false, 0, 2, 0, {"AbmeldenUndAus", "Aus"}, 2, 2, true},
        {"shut-down let through", 2, true, 0, 0, 0, {"AbmeldenUndAus", "Aus"}, -1, -1, false},
        {"sleep from logind: hibernation is the system's", 4, true, 0, 0, 1, {"Schlafen"}, 5, -1, true},
        {"sleep asked by the session: standby", 4, false, 0, 0, 0, {"Schlafen"}, 4, 4, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        laeufe_ = {};
        aktionen_->calls.clear();
        fenster_.gesetzt.clear();
        fenster_.log.clear();
        sitzung_.freigaben = 0;
        if (!s_.Aktiv()) {
            s_.Timer_Start();
            s_.Timer1_Timer();
        }
        ASSERT_TRUE(sitzung_.gehalten);
        Ctx().Options.WindowsendeAktion.LogOff = f.logOff;
        Ctx().Options.WindowsendeAktion.EndOrRestart = f.endOrRestart;
        Ctx().Options.WindowsendeAktion.Sleep = f.sleep;

        s_.Sitzungsereignis(f.ereignis, f.systemAktion);
        EXPECT_TRUE(laeufe_.tasks.empty()); // the tasks run in the next pass
        s_.Timer1_Timer();

        EXPECT_EQ(laeufe_.tasks, f.tasks);
        if (f.controls >= 0) {
            ASSERT_FALSE(fenster_.gesetzt.empty());
            EXPECT_TRUE(fenster_.gesetzt.front().aktiv);
            EXPECT_EQ(fenster_.gesetzt.front().aktion, f.controls);
        }
        if (f.aktion < 0) {
            EXPECT_TRUE(aktionen_->calls.empty());
        } else {
            ASSERT_EQ(aktionen_->calls.size(), 1u);
            EXPECT_EQ(aktionen_->calls[0], modProcess::SystemActionCommand(f.aktion, false));
        }
        // The system's action goes on once the tasks have run.
        EXPECT_FALSE(sitzung_.gehalten);
        EXPECT_EQ(s_.Aktiv(), f.aktivDanach);
        EXPECT_EQ(s_.WindowsendeEreignis(), 0);
        if (f.aktivDanach) {
            // Back from sleep, or the action was dropped: the next event is held back again.
            s_.Sitzungsereignis(0, false);
            EXPECT_TRUE(sitzung_.gehalten);
        }
    }
}

TEST_F(WindowsendeTest, OwnStandbyAnnouncedByTheSystemRunsNoTaskAgain) {
    s_.Sitzungsereignis(4, false);
    s_.Timer1_Timer();
    ASSERT_EQ(laeufe_.tasks, std::vector<std::string>{"Schlafen"});
    ASSERT_EQ(aktionen_->calls.size(), 1u);
    s_.Sitzungsereignis(4, true);
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.tasks.size(), 1u);
    EXPECT_EQ(aktionen_->calls.size(), 1u);
    EXPECT_FALSE(sitzung_.gehalten);
    // After the resume the next sleep is held back again.
    s_.Sitzungsereignis(0, false);
    EXPECT_TRUE(sitzung_.gehalten);
}

TEST_F(WindowsendeTest, HeldBackEventLogsWhyAndCtrlSkipsTheTasks) {
    struct Fenster : NachTasksFenster {
        bool StrgGedrueckt() const override { return true; }
    } strg;
    Ctx().Options.WindowsendeAktion.EndOrRestart = 1;
    s_.Sitzungsereignis(2, true);
    ASSERT_FALSE(fenster_.log.empty());
    EXPECT_EQ(fenster_.log.back().text, "INFO: Aktion 'Neustart / Herunterfahren' wurde erkannt und wird abgebrochen...");
    EXPECT_EQ(sitzung_.gruende.front(), "Task 'Abmelden' gestartet...");

    // A second scheduler of its own: the first one gives up the start lock.
    s_.Timer_Stop();
    frmScheduler s(strg, uhr_);
    FakeSessionEnd sitzung;
    s.SetSessionEnd(&sitzung);
    s.Ablage().Init_Taskliste(false);
    s.Timer_Start();
    ASSERT_TRUE(s.Aktiv());
    s.Timer1_Timer();
    s.Sitzungsereignis(4, true);
    s.Timer1_Timer();
    EXPECT_TRUE(laeufe_.tasks.empty());
    EXPECT_FALSE(sitzung.gehalten);
}

// While a task's profiles run, the delay lock tells the profile that runs: each new lock is taken
// before the one it replaces is released, and the task's reason comes back at the run's end.
TEST_F(WindowsendeTest, TheDelayLockTellsEachProfileOfTheRunningTask) {
    ASSERT_EQ(sitzung_.schritte, std::vector<std::string>{"+1 Task 'Abmelden' gestartet..."});
    DueTask(6, "Zwei", {{"Mode", "5"}, {"WindowsendeTyp", "2"}}, {"a", "b"});
    s_.Ablage().Init_Taskliste(false);
    laeufe_.waehrend = [] {
        modReporting::Task().ProfilStart("1/2 - Profil 'a' gestartet...");
        modReporting::Task().ProfilStart("2/2 - Profil 'b' gestartet...");
    };
    const int zeile = s_.tvwTask.Count() - 1;
    ASSERT_EQ(s_.tvwTask.Zeile(zeile).Text, "Zwei");
    s_.TaskStarten(zeile, true);
    EXPECT_EQ(sitzung_.schritte,
              (std::vector<std::string>{"+1 Task 'Abmelden' gestartet...", "+2 1/2 - Profil 'a' gestartet...", "-1",
                                        "+3 2/2 - Profil 'b' gestartet...", "-2", "+4 Task 'Abmelden' gestartet...",
                                        "-3"}));
    EXPECT_TRUE(sitzung_.gehalten);

    // Without a lock a profile's start takes none.
    s_.Timer_Stop();
    ASSERT_FALSE(sitzung_.gehalten);
    const size_t vorher = sitzung_.schritte.size();
    s_.Timer_Start();
    s_.TaskStarten(zeile, true);
    for (size_t i = vorher; i < sitzung_.schritte.size(); ++i)
        EXPECT_EQ(sitzung_.schritte[i].find("Profil"), std::string::npos) << sitzung_.schritte[i];
}
