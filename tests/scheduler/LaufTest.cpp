#include "LaufFixture.h"
#include "platform/z_INI.h"

#include <algorithm>
#include <cmath>

using namespace testsupport;

TEST_F(LaufTest, DueTasksRunInGridOrderThenTheAfterTasksActionOnce) {
    const std::string eins = DueTask(1, "Eins", {}, {"a", "b"});
    DueTask(2, "Zwei");
    Aktiv();
    fenster_.nach = {true, 4, false}; // standby
    laeufe_.fehler = {0, 2};
    Ctx().Vorgangsstatus = 2; // left over from an earlier run
    s_.Timer1_Timer();

    ASSERT_EQ(laeufe_.listen.size(), 2u);
    EXPECT_EQ(laeufe_.listen[0], (std::vector<std::string>{Ctx().ProfilOrdner + "a.pas", Ctx().ProfilOrdner + "b.pas"}));
    ASSERT_EQ(aktionen_->calls.size(), 1u);
    // The task file keeps the start; the record is no longer due.
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "LastCheck", "", eins), DateSerial::IniDateValue(uhr_.jetzt));
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "LastCheckSoll", "", eins), "1");
    EXPECT_FALSE(s_.tvwTask.Zeile(0).Task.CheckNow);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteLetzterStart].Text, "16.12.2026 09:00:00");
    EXPECT_FALSE(s_.TaskLaeuft());
    EXPECT_TRUE(modReporting::Task().LaufenderTaskName.empty());
    EXPECT_TRUE(s_.Aktiv()); // a standby leaves the scheduler active

    // The next tick starts nothing more and performs no action.
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 2u);
    EXPECT_EQ(aktionen_->calls.size(), 1u);
}

TEST_F(LaufTest, PausedSchedulerStartsNoTaskUntilItContinues) {
    DueTask(1, "Eins");
    Aktiv();
    s_.SetPausiert(true);
    s_.Timer1_Timer();
    s_.Timer1_Timer();
    EXPECT_TRUE(laeufe_.listen.empty());
    s_.SetPausiert(false);
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 1u);
}

TEST_F(LaufTest, StatusFollowsTheErrorCountAndATaskWithoutProfilesFails) {
    DueTask(1, "Gut");
    DueTask(2, "Schlecht");
    DueTask(3, "Leer", {}, {});
    Aktiv();
    laeufe_.fehler = {0, 3};
    std::vector<int> waehrend;
    laeufe_.waehrend = [&] { waehrend.push_back(s_.tvwTask.Zeile(s_.LaufendeZeile()).Bild); };
    s_.Timer1_Timer();
    ASSERT_EQ(laeufe_.listen.size(), 2u); // the task without profiles runs no copy run
    const int laeuft = waehrend[0];
    EXPECT_EQ(waehrend[1], laeuft);
    const int gut = s_.tvwTask.Zeile(0).Bild;
    const int schlecht = s_.tvwTask.Zeile(1).Bild;
    EXPECT_NE(gut, schlecht);
    EXPECT_NE(gut, laeuft);
    EXPECT_EQ(s_.tvwTask.Zeile(2).Bild, schlecht);
    bool fehlerzeile = false;
    for (const auto& z : fenster_.log)
        if (z.text.find("Es ist kein Profil in den Taskeigenschaften festgelegt!") != std::string::npos) fehlerzeile = true;
    EXPECT_TRUE(fehlerzeile);
}

TEST_F(LaufTest, AProfileWhoseFileIsMissingRunsAndItsErrorCounts) {
    // The run is given the missing profile, so that it reports it and the task ends with an error;
    // the grid's column names only the profiles that exist.
    DueTask(1, "Fehlt", {}, {"a", "fehlt", "b"});
    Aktiv();
    EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteProfile].Text, "a / b");
    s_.Timer1_Timer();
    ASSERT_EQ(laeufe_.listen.size(), 1u);
    EXPECT_EQ(laeufe_.listen[0],
              (std::vector<std::string>{Ctx().ProfilOrdner + "a.pas", Ctx().ProfilOrdner + "fehlt.pas",
                                        Ctx().ProfilOrdner + "b.pas"}));
}

TEST_F(LaufTest, OwnAfterTaskActionEndsTheWalk) {
    DueTask(1, "Eins", {{"WindowsBeenden", "1"}, {"WindowsBeendenTyp", "5"}});
    DueTask(2, "Zwei");
    Aktiv();
    fenster_.nach = {true, 7, false};
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 1u);
    EXPECT_EQ(aktionen_->calls.size(), 2u); // the task's hibernate, then the window's lock
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 2u);
}

TEST_F(LaufTest, FailedShutdownAfterTasksDeactivates) {
    DueTask(1, "Eins");
    Aktiv();
    fenster_.nach = {true, 1, false};
    aktionen_->result = "nicht erlaubt";
    s_.Timer1_Timer();
    EXPECT_FALSE(s_.Aktiv());
    bool zeile = false;
    for (const auto& z : fenster_.log)
        if (z.text.find("Beim Beenden der Sitzung ist ein Fehler aufgetreten: ") != std::string::npos) zeile = true;
    EXPECT_TRUE(zeile);
}

TEST_F(LaufTest, AbsentFolderKeepsTheTaskWaiting) {
    const std::string ordner = Ctx().Datapath + "/Ziel";
    DueTask(1, "Eins", {{"OrdnerErreichbar", "1"}, {"OrdnerErreichbarOrdner", ordner}});
    Aktiv();
    s_.Timer1_Timer();
    EXPECT_TRUE(laeufe_.listen.empty());
    const std::string text = "Der Task 'Eins' wurde nicht gestartet, weil der Ordner '" + ordner + "' nicht erreichbar ist.";
    EXPECT_NE(std::find(fenster_.status.begin(), fenster_.status.end(), text), fenster_.status.end());
    MakeDirs(ordner);
    uhr_.jetzt += 6.0 / 86400;
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 1u);
}

TEST_F(LaufTest, InactiveSchedulerStartsNothingAndDeclinedConfirmationOnlyRecordsTheCheck) {
    const std::string datei = DueTask(1, "Eins", {{"ConfirmTaskstart", "1"}});
    s_.Ablage().Init_Taskliste(false);
    s_.Timer1_Timer();
    EXPECT_TRUE(laeufe_.listen.empty());

    s_.Timer_Start();
    ASSERT_TRUE(s_.Aktiv());
    fenster_.antwort = 1; // "Nein"
    s_.Timer1_Timer();
    EXPECT_TRUE(laeufe_.listen.empty());
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "LastCheck", "", datei), DateSerial::IniDateValue(uhr_.jetzt));
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "LastCheckSoll", "", datei), "");
    EXPECT_TRUE(fenster_.dienst.empty());
}

TEST_F(LaufTest, ServiceRoleReportsStartAndEnd) {
    Ctx().Dienstmodus = 1;
    DueTask(1, "Eins");
    Aktiv();
    s_.TaskStarten(0, true);
    bool start = false, ende = false;
    for (const auto& d : fenster_.dienst) {
        start |= d == "#03#Eins";
        ende |= d == "#04#";
    }
    EXPECT_TRUE(start);
    EXPECT_TRUE(ende);
}

TEST_F(LaufTest, DeactivationRequestedDuringARunStopsAfterIt) {
    DueTask(1, "Eins");
    DueTask(2, "Zwei");
    Aktiv();
    fenster_.nach = {true, 4, false};
    laeufe_.waehrend = [&] { s_.TimerStoppen(); };
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 1u);
    EXPECT_FALSE(s_.Aktiv());
    EXPECT_TRUE(aktionen_->calls.empty());
}

TEST_F(LaufTest, StartNowRunsTheSelectedTaskOutsideItsScheduleOrResumesAPausedRun) {
    DueTask(1, "Eins", {{"Mode", "0"}, {"Datum", DateSerial::IniDateValue(Tag(20) + Um(10, 0))}});
    Aktiv();
    s_.TaskManuellStarten(); // nothing selected
    EXPECT_TRUE(laeufe_.listen.empty());

    s_.tvwTask.SetAuswahl(0);
    Ctx().Vorgangsstatus = 1;
    s_.TaskManuellStarten();
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 0);
    EXPECT_TRUE(laeufe_.listen.empty());

    s_.TaskManuellStarten();
    ASSERT_EQ(laeufe_.tasks, std::vector<std::string>{"Eins"});
    // A start by hand leaves the schedule as it was.
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "LastCheckSoll", "", Ctx().TaskOrdner + "1.task"), "");
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.firststart, 1);

    // A close asked for while the task ran follows it.
    s_.SchliessenAufschieben(1);
    s_.TaskManuellStarten();
    EXPECT_EQ(fenster_.geschlossen, 1);
}

namespace {

// The run host of the scheduler roles: the program's log lines go to the scheduler log.
class SchedulerHost : public Vorgangsfenster {
  public:
    explicit SchedulerHost(frmScheduler& s) : s_(s) {}
    std::string LogScheduler(const std::string& text, long farbe, bool fett, bool fehler) override {
        std::string t = text;
        return s_.LogScheduler(t, farbe, fett, fehler);
    }

  private:
    frmScheduler& s_;
};

} // namespace

// The wait before the profiles counts down on the scheduler's clock, lets commands run at each
// step and ends at once on a run command: a pause lets the run start (it holds there), a cancel
// or a stop starts no profile; a stop says so in the log.
// A cancel or stop ends the wait before the profiles at once; a pause holds it, and after the
// continue (5 s later) the wait goes on to its end and the profiles run.
TEST_F(LaufTest, WaitBeforeTheProfilesEndsAtOnceOnACancelOrStopAndHoldsOnAPause) {
    SchedulerHost host(s_);
    Ctx().AktuellesVorgangsfenster = &host;
    struct Fall {
        int befehl; // the run state set 5 s into the wait (0: none)
        bool lauf;
        bool gestoppt;
    };
    for (const Fall f : {Fall{0, true, false}, Fall{1, true, false}, Fall{2, false, false}, Fall{3, false, true}}) {
        SCOPED_TRACE(f.befehl);
        DueTask(1, "Warten", {{"WaittimeProfilstart", "40"}});
        Aktiv();
        laeufe_ = {};
        fenster_.log.clear();
        fenster_.status.clear();
        fenster_.wartezeiten.clear();
        const double start = uhr_.jetzt;
        fenster_.beimWarten = [&](int ms) {
            uhr_.jetzt += ms / 86400000.0;
            const double bisher = (uhr_.jetzt - start) * 86400;
            if (f.befehl && bisher > 4.9 && bisher < 5.1) Ctx().Vorgangsstatus = f.befehl;
            if (f.befehl == 1 && bisher > 9.9) Ctx().Vorgangsstatus = 0;
        };
        s_.Timer1_Timer();

        EXPECT_EQ(laeufe_.listen.size(), f.lauf ? 1u : 0u);
        const double sekunden = (uhr_.jetzt - start) * 86400;
        EXPECT_NEAR(sekunden, f.befehl >= 2 ? 5 : 40, 0.01);
        ASSERT_FALSE(fenster_.status.empty());
        EXPECT_EQ(fenster_.status.front(), "Wartezeit: 40 Sekunden");
        const bool letzteSekunde =
            std::find(fenster_.status.begin(), fenster_.status.end(), "Wartezeit: 1 Sekunden") != fenster_.status.end();
        EXPECT_EQ(letzteSekunde, f.befehl < 2);
        // Commands ran before the wait, at each step of at most 250 ms and after the run.
        EXPECT_EQ(fenster_.wartezeiten.front(), 0);
        EXPECT_EQ(fenster_.wartezeiten.back() == 0, f.lauf);
        EXPECT_LE(*std::max_element(fenster_.wartezeiten.begin(), fenster_.wartezeiten.end()), 250);
        int gestoppt = 0;
        for (const auto& z : fenster_.log) gestoppt += z.text.find("Kopiervorgang gestoppt.") != std::string::npos;
        EXPECT_EQ(gestoppt, f.gestoppt ? 1 : 0);
        EXPECT_FALSE(s_.TaskLaeuft());
        s_.Timer_Stop();
        Ctx().Vorgangsstatus = 0;
    }
    Ctx().AktuellesVorgangsfenster = nullptr;
}

// The service under a German desktop: an interval task of five minutes starts once every five
// minutes, also when its tasks are read again and when the service tool ends a run ("Task
// beenden"); nothing starts it again a few seconds later.
TEST_F(LaufTest, ServiceStartsAFiveMinuteIntervalTaskEveryFiveMinutesUnderAGermanLocale) {
    Gebietsschema ort("de_DE.UTF-8");
    ASSERT_TRUE(ort.ok()) << "de_DE.UTF-8 is not installed";
    Ctx().Dienstmodus = 1;
    const double D = Tag(16);
    DueTask(1, "Fuenf", {{"Mode", "4"}, {"Datum", DateSerial::IniDateValue(D - 30 + Um(8, 0))},
                         {"Intervall", Dauer(Um(0, 5))}, {"Toleranz", Dauer(Um(0, 1))},
                         {"Endzeit", DateSerial::IniDateValue(37602 + Um(23, 0))}});
    Stellen(D + Um(9, 0, 30));
    Aktiv();
    int lauf = 0;
    laeufe_.waehrend = [&] {
        // The second run is ended from the service tool.
        if (++lauf == 2) Ctx().Vorgangsstatus = 2;
    };
    for (int s = 30; s < 21 * 60; ++s) {
        // A pass every second; the waits of a run move the clock on meanwhile.
        if (uhr_.jetzt < D + Um(9, 0, s)) Stellen(D + Um(9, 0, s));
        s_.Timer1_Timer();
        if (s == 7 * 60 + 2) s_.Ablage().Init_Taskliste(false); // the service reads its tasks again
    }
    std::vector<long> sekunden;
    for (double z : laeufe_.zeiten) sekunden.push_back(std::lround((z - D - Um(9, 0)) * 86400));
    // The slot of 09:00 within its minute of tolerance, then one start per slot (the stored start
    // times are cut a little under the second: a slot may start in the pass a second after it).
    ASSERT_EQ(sekunden.size(), 5u) << ::testing::PrintToString(sekunden);
    EXPECT_EQ(sekunden[0], 30);
    for (size_t i = 1; i < sekunden.size(); ++i) EXPECT_NEAR(sekunden[i], long(i) * 300, 1) << i;
    Ctx().Vorgangsstatus = 0;
    Ctx().Dienstmodus = 0;
}

namespace {

// The notice after a task goes to the desktop's notify-send; without it the task log says that
// the notice program is missing.
TEST_F(LaufTest, MissingNoticeProgramIsLogged) {
    DueTask(1, "Eins", {{"ShowInfoAfterTask", "1"}});
    Aktiv();
    const char* vorher = std::getenv("PATH");
    const std::string pfad = vorher ? vorher : "";
    testsupport::TempDir leer;
    ::setenv("PATH", leer.path().c_str(), 1);
    s_.Timer1_Timer();
    ::setenv("PATH", pfad.c_str(), 1);
    ASSERT_EQ(laeufe_.listen.size(), 1u);
    bool gemeldet = false;
    for (const auto& z : fenster_.log)
        if (z.text.find("Infofenster: Die Datei 'notify-send' konnte nicht gefunden werden!") != std::string::npos)
            gemeldet = z.farbe == 255 && z.fett;
    EXPECT_TRUE(gemeldet);
}

} // namespace
