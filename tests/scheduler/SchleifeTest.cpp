#include "LaufFixture.h"
#include "scheduler/Schleife.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;

namespace {

class SchleifeTest : public LaufTest {
  protected:
    // Log lines holding `text` (error lines start with "ERROR: ").
    int Zaehlen(const std::string& text) const {
        int n = 0;
        for (const auto& z : fenster_.log) n += z.text.find(text) != std::string::npos;
        return n;
    }
    std::string Zelle(int zeile) { return s_.tvwTask.Zeile(zeile).Zellen[SpalteNaechsterStart].Text; }
    TempDir tmp_;
};

std::string Zeit(double d) { return DateSerial::IniDateValue(d); }

// Waits up to 5 s for a condition.
// Polls `f` every 10 ms for up to `schritte` times.
template <class F> bool Warten(F f, int schritte = 500) {
    for (int i = 0; i < schritte && !f(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return f();
}

} // namespace

TEST_F(SchleifeTest, WatchTaskIsDueInTheTickThatCountsTheFifthSignal) {
    const std::string ordner = tmp_ / "w";
    MakeDirs(ordner);
    DueTask(1, "Watch", {{"Mode", "8"}, {"LW", ordner}, {"UberwachungFlags", "1"}, {"UberwachungUnterordner", "0"}});
    Aktiv();
    s_.Timer1_Timer();
    EXPECT_EQ(Zaehlen("Die Überwachung des Ordners '" + ordner + "' wurde gestartet. (Task: Watch)"), 1);
    EXPECT_EQ(Zelle(0), "0/5 Änderung(en)");

    // A burst reported together is one signal.
    for (const char* name : {"a", "b", "c"}) WriteFile(ordner + "/" + name, "x");
    s_.Timer1_Timer();
    EXPECT_EQ(Zelle(0), "1/5 Änderung(en)");
    for (int k = 2; k <= 5; ++k) {
        WriteFile(ordner + "/n" + std::to_string(k), "x");
        s_.Timer1_Timer();
        EXPECT_EQ(laeufe_.listen.size(), k == 5 ? 1u : 0u) << k;
    }
    // The run restarts the count (and the watch, which pauses during runs by default).
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.Uberwachung.Count, 0);
}

TEST_F(SchleifeTest, WatchIntervalCountsFromTheEndOfTheLastRun) {
    // The watch stays open during the run; the run takes ten minutes of a fifteen-minute interval.
    const std::string ordner = tmp_ / "w";
    MakeDirs(ordner);
    DueTask(1, "Watch",
            {{"Mode", "8"},
             {"LW", ordner},
             {"UberwachungFlags", "1"},
             {"UberwachungUnterordner", "0"},
             {"UberwachungKVbeenden", "0"},
             {"UberwachungCount", "1"},
             {"Intervall", Dauer(Um(0, 15))}});
    Aktiv();
    s_.Timer1_Timer();
    laeufe_.waehrend = [this] { uhr_.jetzt += Um(0, 10); };
    WriteFile(ordner + "/a", "x");
    s_.Timer1_Timer();
    ASSERT_EQ(laeufe_.listen.size(), 1u);
    const double ende = uhr_.jetzt;
    EXPECT_NEAR(s_.tvwTask.Zeile(0).Task.Uberwachung.TimerStart, ende, 2e-6);
    s_.Timer1_Timer();
    // The whole interval is left (shown cut to the second).
    EXPECT_TRUE(Zelle(0) == "0/1 Änderung(en) (00:15:00)" || Zelle(0) == "0/1 Änderung(en) (00:14:59)")
        << Zelle(0);
    // A change during the interval waits for its end, counted from the run's end.
    WriteFile(ordner + "/b", "x");
    uhr_.jetzt = ende + Um(0, 14);
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 1u);
    uhr_.jetzt = ende + Um(0, 15) + 1.0 / 86400;
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 2u);
}

TEST_F(SchleifeTest, LostOrAbsentWatchedFolderIsReportedOnceUntilTheRetryTime) {
    const std::string ordner = tmp_ / "w";
    MakeDirs(ordner);
    DueTask(1, "Watch", {{"Mode", "8"}, {"LW", ordner}, {"UberwachungFlags", "3"}});
    Aktiv();
    s_.Timer1_Timer();
    ASSERT_EQ(::rmdir(ordner.c_str()), 0);
    s_.Timer1_Timer();
    EXPECT_EQ(Zaehlen("Bei der Überwachung des Ordners '" + ordner + "' ist ein Fehler aufgetreten: #64 - "), 1);

    // The next ticks try to reopen it: one report with the time of the next attempt.
    s_.Timer1_Timer();
    s_.Timer1_Timer();
    EXPECT_EQ(Zaehlen("Die Überwachung des Ordners '" + ordner + "' konnte nicht gestartet werden: #"), 1);
    EXPECT_EQ(Zaehlen("Nächster Versuch: 16.12.2026 09:01:00"), 1);
    EXPECT_EQ(Zelle(0), "");
    Stellen(uhr_.jetzt + Um(0, 1, 1));
    s_.Timer1_Timer();
    EXPECT_EQ(Zaehlen("Die Überwachung des Ordners '" + ordner + "' konnte nicht gestartet werden: #"), 2);
    MakeDirs(ordner);
    Stellen(uhr_.jetzt + Um(0, 1, 1));
    s_.Timer1_Timer();
    EXPECT_EQ(Zelle(0), "0/5 Änderung(en)");
}

TEST_F(SchleifeTest, ConnectionTaskWaitsThenIsDueOnceWhenItsFolderAppears) {
    const std::string ziel = tmp_ / "ziel";
    DueTask(1, "Verbindung", {{"Mode", "7"}, {"LW", ziel}});
    Aktiv();
    s_.Timer1_Timer();
    EXPECT_EQ(Zelle(0), "Warte auf Verbindung");
    EXPECT_EQ(s_.Wartepfade(), std::vector<std::string>{ziel});
    MakeDirs(ziel);
    s_.Timer1_Timer();
    s_.Timer1_Timer();
    EXPECT_EQ(laeufe_.listen.size(), 1u);
}

// Over a week the loop that sleeps until the next instant starts the same tasks at the same
// seconds as a pass every second.
TEST_F(SchleifeTest, EventDrivenLoopStartsLikeATickEverySecond) {
    const double D = Tag(14); // Monday
    const auto tasks = [&] {
        const std::string stunde = Dauer(Um(1, 0)), fuenf = Dauer(Um(0, 5));
        DueTask(1, "Taeglich", {{"Mode", "1"}, {"Datum", Zeit(D - 30 + Um(10, 0))}, {"Toleranz", stunde}});
        DueTask(2, "Intervall", {{"Mode", "4"}, {"Datum", Zeit(D - 30 + Um(8, 0))}, {"Intervall", Dauer(Um(2, 37))},
                                 {"Endzeit", Zeit(37602 + Um(20, 0))}, {"Toleranz", fuenf}});
        DueTask(3, "Woche", {{"Mode", "2"}, {"Datum", Zeit(D - 30 + Um(7, 30, 15))}, {"Toleranz", fuenf},
                             {"wt", "1001000"}, {"Weeks", std::string(53, '1')}});
        std::string tage(67, '0');
        tage[17] = tage[20] = '1';
        DueTask(4, "Monat", {{"Mode", "3"}, {"Datum", Zeit(D - 30 + Um(23, 30))}, {"Toleranz", stunde},
                             {"Monate", std::string(12, '1')}, {"TagAm", tage}});
        DueTask(5, "Einmal", {{"Mode", "0"}, {"Datum", Zeit(D + 3 + Um(14, 15, 30))}, {"Toleranz", fuenf}});
        DueTask(6, "Nachholen", {{"Mode", "4"}, {"Datum", Zeit(D - 30 + Um(6, 0))}, {"Intervall", Dauer(Um(0, 47))},
                                 {"Toleranz", Dauer(Um(0, 0, 30))}, {"TaskSofortStartenTage", "2"},
                                 {"LastCheck", Zeit(D - 1)}, {"wt", "0000011"}});
    };
    constexpr int64_t kWoche = 7 * 86400;
    const auto sekunde = [&](int64_t s) { return D + static_cast<double>(s) / 86400; };
    struct Start {
        std::string task;
        int64_t s;
        bool operator==(const Start&) const = default;
    };
    const auto starts = [&] {
        std::vector<Start> r;
        for (size_t i = 0; i < laeufe_.tasks.size(); ++i)
            r.push_back({laeufe_.tasks[i], std::llround((laeufe_.zeiten[i] - D) * 86400)});
        laeufe_ = {};
        return r;
    };

    tasks();
    Stellen(D);
    {
        frmScheduler s(fenster_, uhr_);
        s.Ablage().Init_Taskliste(false);
        s.Timer_Start();
        ASSERT_TRUE(s.Aktiv());
        for (int64_t t = 0; t < kWoche; ++t) {
            Stellen(sekunde(t));
            s.Timer1_Timer();
        }
    }
    const std::vector<Start> jedeSekunde = starts();
    ASSERT_GT(jedeSekunde.size(), 30u);

    tasks();
    Stellen(D);
    int64_t paesse = 0;
    {
        frmScheduler s(fenster_, uhr_);
        s.Ablage().Init_Taskliste(false);
        s.Timer_Start();
        ASSERT_TRUE(s.Aktiv());
        for (int64_t t = 0; t < kWoche;) {
            Stellen(sekunde(t));
            s.Timer1_Timer();
            ++paesse;
            const frmScheduler::Weckzeit w = s.NaechsteWeckzeit();
            const auto naechste = static_cast<int64_t>(std::ceil((w.zeitpunkt - D) * 86400 - 1e-6));
            t = w.takt ? t + 1 : std::max(t + 1, naechste);
        }
    }
    EXPECT_EQ(starts(), jedeSekunde);
    // It looked far less often than every second.
    EXPECT_LT(paesse, kWoche / 50);
}

TEST_F(SchleifeTest, WithTheRealClockATaskDueInTwoSecondsStartsWithinOne) {
    DateSerial::SetClock({});
    SystemUhr uhr;
    const double jetzt = DateSerial::Now();
    const double faellig = std::ceil((jetzt + 2.0 / 86400) * 86400) / 86400;
    DueTask(1, "Bald", {{"Mode", "0"}, {"Datum", Zeit(faellig)}, {"Toleranz", Dauer(Um(0, 1))}});
    std::atomic<double> gestartet{0};
    laeufe_.waehrend = [&] { gestartet = DateSerial::Now(); };
    frmScheduler s(fenster_, uhr);
    s.Ablage().Init_Taskliste(false);
    {
        SchedulerSchleife schleife(s, uhr);
        schleife.Starten();
        schleife.Befehl([&] { s.Timer_Start(); });
        Warten([&] { return gestartet.load() != 0; }, 600);
        schleife.Beenden();
    }
    ASSERT_NE(gestartet.load(), 0);
    const double spaeter = (gestartet.load() - faellig) * 86400;
    // Start times are compared cut to millionths of a day (86 ms).
    EXPECT_GE(spaeter, -0.09);
    EXPECT_LT(spaeter, 1.0);
    s.Timer_Stop();
}

TEST_F(SchleifeTest, AnnouncedSleepRunsItsTasksAtOnceThenLetsTheSystemGoOn) {
    DateSerial::SetClock({});
    SystemUhr uhr;
    DueTask(1, "Schlafen", {{"Mode", "5"}, {"WindowsendeTyp", "4"}});
    std::atomic<bool> gelaufen{false};
    laeufe_.waehrend = [&] { gelaufen = true; };
    FakeSessionEnd sitzung;
    frmScheduler s(fenster_, uhr);
    s.Ablage().Init_Taskliste(false);
    {
        SchedulerSchleife schleife(s, uhr);
        schleife.SessionEndVerbinden(sitzung);
        schleife.Starten();
        schleife.Befehl([&] { s.Timer_Start(); });
        ASSERT_TRUE(Warten([&] { return sitzung.gehalten.load(); }));
        sitzung.Ereignis(4);
        EXPECT_TRUE(Warten([&] { return gelaufen.load() && !sitzung.gehalten.load(); }));
        schleife.Beenden();
    }
    // The system sleeps on its own: the scheduler performed no action of its own.
    EXPECT_TRUE(aktionen_->calls.empty());
    s.Timer_Stop();
}

namespace {

// The system's clock with a lead that the test adds to: the scheduler sees seconds pass that
// nobody waits for.
class SprungUhr : public Uhr {
  public:
    void Vor(int64_t ms) { vorlauf_ += ms; }
    double Jetzt() const override { return system_.Jetzt() + static_cast<double>(vorlauf_.load()) / 86400000.0; }
    int64_t Millisekunden() const override { return system_.Millisekunden() + vorlauf_.load(); }
    double Laufzeit() const override { return system_.Laufzeit() + static_cast<double>(vorlauf_.load()) / 1000.0; }

  private:
    SystemUhr system_;
    std::atomic<int64_t> vorlauf_{0};
};

} // namespace

// The service reads its tasks again when a task file changes; a task folder that appears only
// after the loop started (a new data folder) is watched from then on: a task written into it at
// once is found and started.
TEST_F(SchleifeTest, ServiceWatchesATaskFolderMadeAfterTheStart) {
    DateSerial::SetClock({});
    Ctx().Dienstmodus = 1;
    SprungUhr uhr;
    const std::string ordner = Ctx().TaskOrdner;
    ASSERT_EQ(::rmdir(ordner.substr(0, ordner.size() - 1).c_str()), 0);
    std::atomic<double> gestartet{0};
    laeufe_.waehrend = [&] { gestartet = DateSerial::Now(); };
    frmScheduler s(fenster_, uhr);
    s.Ablage().Init_Taskliste(false);
    {
        SchedulerSchleife schleife(s, uhr);
        schleife.Starten();
        std::atomic<bool> laeuft{false};
        schleife.Befehl([&] {
            s.Timer_Start();
            laeuft = true;
        });
        ASSERT_TRUE(Warten([&] { return laeuft.load(); }));
        MakeDirs(Ctx().TaskOrdner);
        const double faellig = DateSerial::Now() + 1.0 / 86400;
        DueTask(1, "Neu", {{"Mode", "0"}, {"Datum", Zeit(faellig)}, {"Toleranz", Dauer(Um(0, 1))}});
        // The service reads its tasks at most every five seconds: the scheduler's clock passes
        // them at once.
        uhr.Vor(5000);
        Warten([&] { return gestartet.load() != 0; }, 1500);
        schleife.Beenden();
    }
    EXPECT_NE(gestartet.load(), 0);
    s.Timer_Stop();
    Ctx().Dienstmodus = 0;
}

namespace {

class SchleifeAuffrischen : public SchleifeTest {
  protected:
    void SetUp() override {
        SchleifeTest::SetUp();
        DateSerial::SetClock({});
        Ctx().Dienstmodus = 1;
    }
    void TearDown() override {
        Ctx().Dienstmodus = 0;
        SchleifeTest::TearDown();
    }
    static std::string Lesen(const std::string& pfad) { return Exists(pfad) ? ReadFile(pfad) : ""; }
    // True once the service logged the task as loaded (within `schritte` × 10 ms).
    static bool Geladen(const std::string& name, int schritte) {
        return Warten([&] { return Lesen(Ctx().LogOrdner + "/Service.log").find("Task '" + name + "' geladen.") != std::string::npos; },
                      schritte);
    }
};

} // namespace

// The service reads the task folder at most every five seconds. A task file saved meanwhile is
// read when those five seconds are over, even when a pass comes in between that is too early to
// read it: saved at 0, 0.5 and 1 s after the last reading, and right after a task ran (whose own
// writes already asked for a reading).
TEST_F(SchleifeAuffrischen, EveryTaskFileSavedWhileTheServiceRunsIsRead) {
    SprungUhr uhr;
    DueTask(1, "Lauf");
    // The task's run takes four and a half seconds of the scheduler's clock.
    laeufe_.waehrend = [&] { uhr.Vor(4500); };
    frmScheduler s(fenster_, uhr);
    s.Ablage().Init_Taskliste(false);
    {
        SchedulerSchleife schleife(s, uhr);
        schleife.Starten();
        schleife.Befehl([&] { s.Timer_Start(); });
        ASSERT_TRUE(Warten([&] { return Lesen(Ctx().ServiceTaskStatusDatei).find("Status=2") != std::string::npos; }));
        const auto speichern = [&](int n, const std::string& name) {
            // Active (the service loads no other) and due only in years.
            Task(n, {{"Aktiv", "1"}, {"Name", name}, {"Mode", "0"}, {"Datum", Zeit(Tag(1, 1, 2099))}});
            // A pass of the loop (a command) comes at once: too early to read the tasks.
            schleife.Befehl([] {});
        };
        speichern(2, "NachDemLauf");
        // Read when the five seconds since the reading before the run are over: half a second
        // from now, or five when that reading took place first.
        EXPECT_TRUE(Geladen("NachDemLauf", 800));

        uhr.Vor(3900);
        speichern(3, "Null");
        uhr.Vor(500);
        speichern(4, "Halb");
        uhr.Vor(500);
        speichern(5, "Eins");
        // The five seconds end a tenth of a second from now.
        for (const char* name : {"Null", "Halb", "Eins"}) EXPECT_TRUE(Geladen(name, 150)) << name;
        schleife.Beenden();
    }
    s.Timer_Stop();
}
