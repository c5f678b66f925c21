/*
 * Checks how a scheduler pass (Timer_GetNextStart) turns a task's stored keys and the current time
 * into the text of the next-start column, NextStartValue and the due flag CheckNow. A test writes
 * its tasks, sets the test clock, has Init_Taskliste read the tasks into the grid and then runs
 * the pass. Later passes work on the same grid rows, so a test can move the clock, change an
 * option or set a field of the record and see what the next pass makes of it without reading the
 * tasks again. The date table covers the schedule kinds; the remaining tests cover what depends on
 * earlier passes, on the mode or on the surroundings.
 */
#include "SchedulerFixture.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"

using namespace testsupport;

namespace {

// One row of the table below. Whether the task must be due is not stored, because the loop derives
// it from the text: "Sofort" means due, any other text means not due.
struct Fall {
    const char* name;
    std::map<std::string, std::string> keys;
    double jetzt;
    std::string text;
    // Not always a moment. With "Sofort" the rows expect the day of the pass without its time (D
    // at 10:30 as well), and the texts without a date go with small markers: 0 for "-", 1 for
    // "Nie", 3 for "Sitzungsende", and 2 for a Windows start that is not due.
    double wert; // -1: not checked
};

// Holds one scheduler for a whole test, so options, log lines and grid contents carry over from
// one pass to the next.
class NaechsterStartTest : public SchedulerTest {
  protected:
    // Writes task 1, reads the list and runs one pass. The returned reference points into the
    // grid: use it before the next call, which reads the list again.
    const TaskZeile& Pass(const std::map<std::string, std::string>& keys, double jetzt) {
        // Defaults that make the task active and named; a row may replace them, as "inactive" does
        // with Aktiv = 0.
        std::map<std::string, std::string> k{{"Aktiv", "1"}, {"Name", "T"}};
        for (const auto& [a, b] : keys) k[a] = b;
        Task(1, k);
        Stellen(jetzt);
        s_.Ablage().Init_Taskliste(false);
        s_.Starts().Timer_GetNextStart(false);
        return s_.tvwTask.Zeile(0);
    }
    // Members of the base class are constructed before this one, so the window and the clock exist
    // when the scheduler is given them.
    frmScheduler s_{fenster_, uhr_};
};

// For keys that hold a date and time, such as Datum, LastCheck and Endzeit. Lengths such as
// Toleranz and Intervall go through Dauer instead.
std::string Zeit(double d) { return DateSerial::IniDateValue(d); }

} // namespace

// Runs each schedule kind against fixed moments around Wednesday, 16.12.2026. The rows start from
// a base task and change only the keys that matter, so the difference between two neighbouring
// rows shows the rule being checked.
TEST_F(NaechsterStartTest, TextsValuesAndDueDecisions) {
    const double D = Tag(16); // Wednesday
    const std::string eineStunde = Dauer(Um(1, 0)), zehnMinuten = Dauer(Um(0, 10)), fuenfMinuten = Dauer(Um(0, 5));
    // Has no LastCheckSoll, so its start is still open: due from 10:00 to 11:00, "Nie" at 11:30.
    // With LastCheckSoll = 1 the start counts as done, and the text is "Nie" already at 09:00.
    const std::map<std::string, std::string> einmalig{{"Mode", "0"}, {"Datum", Zeit(D + Um(10, 0))}, {"Toleranz", eineStunde}};
    // Datum lies 30 days back, so only its time of day matters for the next start. LastCheckSoll =
    // 1 makes LastCheck count: a start at 10:05 today moves the next one to tomorrow, while the
    // same LastCheck with LastCheckSoll = 0 (saved again since) leaves the task due at 10:30.
    const std::map<std::string, std::string> taeglich{{"Mode", "1"}, {"Datum", Zeit(D - 30 + Um(10, 0))},
                                                      {"Toleranz", eineStunde}, {"LastCheckSoll", "1"}};
    // Takes the base map by value, so the shared base tasks stay unchanged; on a duplicate key the
    // second map wins.
    auto mit = [](std::map<std::string, std::string> a, const std::map<std::string, std::string>& b) {
        for (const auto& [k, v] : b) a[k] = v;
        return a;
    };
    // Hourly slots from 08:00, each open for five minutes: 10:02 is inside the 10:00 slot, 10:06
    // is past it and gives 11:00. A start recorded inside the slot uses it up only if it was made
    // today; one from yesterday at 10:01 leaves today's slot open.
    const auto intervall = [&](const std::map<std::string, std::string>& extra) {
        return mit({{"Mode", "4"}, {"Datum", Zeit(D - 30 + Um(8, 0))}, {"Intervall", eineStunde}, {"Toleranz", fuenfMinuten},
                    {"LastCheckSoll", "1"}},
                   extra);
    };
    // Chooses all twelve months unless a row replaces Monate. Choosing only April together with
    // the 31st gives a task with no possible start, hence the text "-".
    const auto monatlich = [&](const std::string& maske, const std::map<std::string, std::string>& extra) {
        return mit({{"Mode", "3"}, {"Datum", Zeit(D - 30 + Um(10, 0))}, {"Toleranz", eineStunde}, {"Monate", std::string(12, '1')},
                    {"TagAm", maske}, {"LastCheckSoll", "1"}},
                   extra);
    };
    // Builds the 67-character day mask from positions counted from 1, so position 67 is index 66.
    // Positions must stay within 1 to 67, since operator[] does not check the index. The rows show
    // the layout: 16 is the 16th, 56 the last Friday, 67 the last day of the month.
    auto maske = [](std::initializer_list<int> positionen) {
        std::string m(67, '0');
        for (int p : positionen) m[static_cast<size_t>(p - 1)] = '1';
        return m;
    };

    // Windows that cross midnight need the most care. At 00:10 a window opened at 23:30 for an
    // hour is still open, yet a one-time task is no longer due while a daily one is. An interval
    // from 22:00 to 02:00 is due at 01:05, waits for 02:00 at 01:20 and for 22:00 at 03:00. WT
    // counts weekdays from Monday, so "1111100" moves a Saturday to Monday the 21st. Weeks has 53
    // places; only the tenth set gives 10.03.2027. The catch-up row is due because its last start
    // is eight days old and seven are allowed.
    const std::vector<Fall> faelle{
        {"inactive", mit(einmalig, {{"Aktiv", "0"}}), D + Um(10, 30), "-", 0},
        {"once, later today", einmalig, D + Um(9, 0), "Heute 10:00:00", D + Um(10, 0)},
        {"once, in its window", einmalig, D + Um(10, 30), "Sofort", D},
        {"once, started since saved", mit(einmalig, {{"LastCheckSoll", "1"}}), D + Um(9, 0), "Nie", 1},
        {"once, window passed", einmalig, D + Um(11, 30), "Nie", 1},
        {"once, another day", mit(einmalig, {{"Datum", Zeit(D + 2 + Um(10, 0))}}), D + Um(9, 0), "18.12.2026 10:00:00",
         D + 2 + Um(10, 0)},
        {"once across midnight, due only until midnight",
         mit(einmalig, {{"Datum", Zeit(D - 1 + Um(23, 30))}}), D + Um(0, 10), "15.12.2026 23:30:00", D - 1 + Um(23, 30)},
        {"daily, window passed", taeglich, D + Um(12, 0), "17.12.2026 10:00:00", D + 1 + Um(10, 0)},
        {"daily, started today", mit(taeglich, {{"LastCheck", Zeit(D + Um(10, 5))}}), D + Um(10, 30),
         "17.12.2026 10:00:00", D + 1 + Um(10, 0)},
        {"daily, saved again after today's start",
         mit(taeglich, {{"LastCheck", Zeit(D + Um(10, 5))}, {"LastCheckSoll", "0"}}), D + Um(10, 30), "Sofort", D},
        {"daily, yesterday's window still open",
         mit(taeglich, {{"Datum", Zeit(D - 30 + Um(23, 30))}, {"LastCheck", Zeit(D - 3 + Um(23, 40))}}), D + Um(0, 10),
         "Sofort", D},
        {"catch-up after eight days",
         mit(einmalig, {{"LastCheckSoll", "1"}, {"TaskSofortStarten", "1"}, {"TaskSofortStartenTage", "7"},
                        {"LastCheck", Zeit(D - 8)}}),
         D + Um(9, 0), "Sofort", D},
        {"interval, in the 10:00 slot", intervall({}), D + Um(10, 2), "Sofort", D},
        {"interval, after the slot", intervall({}), D + Um(10, 6), "Heute 11:00:00", D + Um(11, 0)},
        {"interval, yesterday's start in the same slot does not count",
         intervall({{"LastCheck", Zeit(D - 1 + Um(10, 1))}}), D + Um(10, 2), "Sofort", D},
        {"interval, today's start in the slot counts", intervall({{"LastCheck", Zeit(D + Um(10, 1))}}), D + Um(10, 2),
         "Heute 11:00:00", D + Um(11, 0)},
        {"interval, no slot left today", intervall({{"Toleranz", zehnMinuten}}), D + Um(23, 30), "17.12.2026 08:00:00",
         D + 1 + Um(8, 0)},
        {"interval, last slot started at 23:01",
         intervall({{"Toleranz", zehnMinuten}, {"LastCheck", Zeit(D + Um(23, 1))}}), D + Um(23, 5), "Heute 00:00:00",
         D + 1},
        {"interval across midnight, early slot",
         intervall({{"Datum", Zeit(D - 30 + Um(22, 0))}, {"Endzeit", Zeit(37602 + Um(2, 0))}, {"Toleranz", zehnMinuten}}),
         D + Um(1, 5), "Sofort", D},
        {"interval across midnight, next early slot",
         intervall({{"Datum", Zeit(D - 30 + Um(22, 0))}, {"Endzeit", Zeit(37602 + Um(2, 0))}, {"Toleranz", zehnMinuten}}),
         D + Um(1, 20), "Heute 02:00:00", D + Um(2, 0)},
        {"interval across midnight, between end and start",
         intervall({{"Datum", Zeit(D - 30 + Um(22, 0))}, {"Endzeit", Zeit(37602 + Um(2, 0))}, {"Toleranz", zehnMinuten}}),
         D + Um(3, 0), "Heute 22:00:00", D + Um(22, 0)},
        {"interval with end time, last slot", intervall({{"Endzeit", Zeit(37602 + Um(17, 0))}, {"Toleranz", zehnMinuten}}),
         D + Um(17, 5), "Sofort", D},
        {"interval with end time, series over",
         intervall({{"Endzeit", Zeit(37602 + Um(17, 0))}, {"Toleranz", zehnMinuten}}), D + Um(17, 30),
         "17.12.2026 08:00:00", D + 1 + Um(8, 0)},
        {"interval on an excluded Saturday", intervall({{"WT", "1111100"}}), Tag(19) + Um(10, 2), "21.12.2026 08:00:00",
         Tag(21) + Um(8, 0)},
        {"weekly, later today",
         {{"Mode", "2"}, {"Datum", Zeit(D + Um(18, 0))}, {"Toleranz", Dauer(Um(0, 30))}, {"WT", "0010000"},
          {"LastCheckSoll", "1"}},
         D + Um(17, 0), "Heute 18:00:00", D + Um(18, 0)},
        {"weekly, in its window",
         {{"Mode", "2"}, {"Datum", Zeit(D + Um(18, 0))}, {"Toleranz", Dauer(Um(0, 30))}, {"WT", "0010000"},
          {"LastCheckSoll", "1"}},
         D + Um(18, 10), "Sofort", D},
        {"weekly, next week",
         {{"Mode", "2"}, {"Datum", Zeit(D + Um(18, 0))}, {"Toleranz", Dauer(Um(0, 30))}, {"WT", "0010000"},
          {"LastCheckSoll", "1"}},
         D + Um(18, 40), "23.12.2026 18:00:00", Tag(23) + Um(18, 0)},
        {"weekly, only week 10 chosen",
         {{"Mode", "2"}, {"Datum", Zeit(D + Um(18, 0))}, {"WT", "0010000"}, {"LastCheckSoll", "1"},
          {"Weeks", std::string(9, '0') + "1" + std::string(43, '0')}},
         D + Um(9, 0), "10.03.2027 18:00:00", Tag(10, 3, 2027) + Um(18, 0)},
        {"weekly, no week", {{"Mode", "2"}, {"Weeks", std::string(53, '0')}}, D, "-", 0},
        {"monthly, last Friday", monatlich(maske({56}), {}), D + Um(9, 0), "25.12.2026 10:00:00", Tag(25) + Um(10, 0)},
        {"monthly, 31st in April only", monatlich(maske({31}), {{"Monate", "000100000000"}}), D, "-", 0},
        {"monthly, last day", monatlich(maske({67}), {}), D + Um(9, 0), "31.12.2026 10:00:00", Tag(31) + Um(10, 0)},
        {"monthly, today", monatlich(maske({16}), {}), D + Um(10, 30), "Sofort", D},
        {"monthly, today but started today", monatlich(maske({16, 20}), {{"LastCheck", Zeit(D + Um(10, 5))}}),
         D + Um(10, 30), "20.12.2026 10:00:00", Tag(20) + Um(10, 0)},
        // 23:30 with a tolerance of an hour: at 00:10 the window still open makes a task due on a
        // chosen day, whether or not the day before was chosen; a task of the day before alone
        // waits for its next chosen day.
        {"monthly across midnight, only yesterday chosen",
         monatlich(maske({15}), {{"Datum", Zeit(D - 30 + Um(23, 30))}}), D + Um(0, 10), "15.01.2027 23:30:00",
         Tag(15, 1, 2027) + Um(23, 30)},
        {"monthly across midnight, only today chosen",
         monatlich(maske({16}), {{"Datum", Zeit(D - 30 + Um(23, 30))}}), D + Um(0, 10), "Sofort", D},
        {"monthly across midnight, yesterday and today chosen",
         monatlich(maske({15, 16}), {{"Datum", Zeit(D - 30 + Um(23, 30))}}), D + Um(0, 10), "Sofort", D},
        {"monthly across midnight, window closed",
         monatlich(maske({16}), {{"Datum", Zeit(D - 30 + Um(23, 30))}}), D + Um(0, 40), "Heute 23:30:00",
         D + Um(23, 30)},
        {"monthly across midnight, started yesterday",
         monatlich(maske({15}), {{"Datum", Zeit(D - 30 + Um(23, 30))}, {"LastCheck", Zeit(D - 1 + Um(23, 40))}}),
         D + Um(0, 10), "15.01.2027 23:30:00", Tag(15, 1, 2027) + Um(23, 30)},
        {"Windows end", {{"Mode", "5"}}, D, "Sitzungsende", 3},
        {"Windows start, not due", {{"Mode", "6"}}, D, "-", 2},
    };
    for (const Fall& f : faelle) {
        // All rows share the expectations below, so the name is what tells which row failed.
        SCOPED_TRACE(f.name);
        const TaskZeile& z = Pass(f.keys, f.jetzt);
        EXPECT_EQ(z.Zellen[SpalteNaechsterStart].Text, f.text);
        // Checked in both directions: a due task must say "Sofort", and a task that is not due
        // must not.
        EXPECT_EQ(z.Task.CheckNow, f.text == "Sofort");
        if (f.wert >= 0) {
            // The tolerance is about 0.17 seconds (2e-6 of a day). It absorbs rounding of the date
            // values but still tells neighbouring seconds and the markers 0 to 3 apart.
            EXPECT_NEAR(z.Task.NextStartValue, f.wert, 2e-6);
        }
    }
}

// Two ways make a Windows start due: the command line switch, or in the service a short running
// time of the system.
TEST_F(NaechsterStartTest, WindowsStartIsDueOnceAfterTheSwitchOrEarlyInTheService) {
    Ctx().Kommando.KommandozeilenWindowsstart = 1;
    EXPECT_EQ(Pass({{"Mode", "6"}}, Tag(16)).Zellen[SpalteNaechsterStart].Text, "Sofort");
    // Stands for the start having happened. The pass is then called directly, because Pass would
    // read the task again and, as the service part below shows, make it due once more.
    s_.tvwTask.Zeile(0).Task.firststart = 0;
    s_.Starts().Timer_GetNextStart(false);
    EXPECT_FALSE(s_.tvwTask.Zeile(0).Task.CheckNow);

    // Cleared so that only the service mode can make the task due from here on.
    Ctx().Kommando.KommandozeilenWindowsstart = 0;
    Ctx().Dienstmodus = 1;
    uhr_.laufzeit = 100; // tolerance one hour
    EXPECT_TRUE(Pass({{"Mode", "6"}}, Tag(16)).Task.CheckNow);
    // 4000 seconds are more than the hour (3600), so the start counts as too late; the 100 above
    // were within it.
    uhr_.laufzeit = 4000;
    EXPECT_FALSE(Pass({{"Mode", "6"}}, Tag(16)).Task.CheckNow);
}

// The folder stands for the drive. It is created between two passes, and the second pass must
// notice it on the same grid row without reading the tasks again.
TEST_F(NaechsterStartTest, ConnectionTaskWaitsAndIsDueOnceItAppears) {
    const std::string ziel = Ctx().Datapath + "/Laufwerk";
    EXPECT_EQ(Pass({{"Mode", "7"}, {"LW", ziel}}, Tag(16)).Zellen[SpalteNaechsterStart].Text, "Warte auf Verbindung");
    MakeDirs(ziel);
    s_.Starts().Timer_GetNextStart(false);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteNaechsterStart].Text, "Sofort");
    // The clock stands at midnight of that day, a value without a time part, so an exact
    // comparison is possible here.
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.NextStartValue, Tag(16));
}

// A task must be inside its schedule's window and inside its execution window. Here they overlap
// only from 10:30 to 11:00.
TEST_F(NaechsterStartTest, ExecutionWindowBlocksAndIsReportedOncePerPeriod) {
    // Daily at 10:00 for an hour; the task may start only between 10:30 and 12:00.
    Pass({{"Mode", "1"}, {"Datum", DateSerial::IniDateValue(Tag(1) + Um(10, 0))}, {"Toleranz", Dauer(Um(1, 0))},
          {"LastCheckSoll", "1"}, {"AusschlusszeitAktiv", "1"},
          {"Ausschlusszeit1", DateSerial::IniDateValue(37602 + Um(10, 30))},
          {"Ausschlusszeit2", DateSerial::IniDateValue(37602 + Um(12, 0))}},
         Tag(16) + Um(10, 10));
    // Counts over the whole log, which is not cleared in this test, so the expected numbers are
    // running totals. Each call also checks the colour and weight of the lines it finds.
    const auto meldungen = [&] {
        int n = 0;
        for (const auto& z : fenster_.log)
            if (z.text.find("außerhalb des festgelegten Ausführungszeitraums") != std::string::npos) {
                EXPECT_EQ(z.farbe, 0xFF0000);
                EXPECT_TRUE(z.fett);
                ++n;
            }
        return n;
    };
    EXPECT_FALSE(s_.tvwTask.Zeile(0).Task.CheckNow);
    // The column keeps showing the scheduled time, although 10:00 has passed and the task is only
    // being held back.
    EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteNaechsterStart].Text, "Heute 10:00:00");
    Stellen(Tag(16) + Um(10, 20));
    s_.Starts().Timer_GetNextStart(true);
    // The passes at 10:10 and 10:20 were both blocked, but they belong to one period and give one
    // message.
    EXPECT_EQ(meldungen(), 1);
    Stellen(Tag(16) + Um(10, 40));
    s_.Starts().Timer_GetNextStart(false);
    // 10:40 lies in both windows.
    EXPECT_TRUE(s_.tvwTask.Zeile(0).Task.CheckNow);
    EXPECT_EQ(Ctx().Options.Ausschlusszeit.Aktiv, 1);
    // The next day, blocked again: a new period, a new message.
    Stellen(Tag(17) + Um(10, 10));
    s_.Starts().Timer_GetNextStart(false);
    EXPECT_EQ(meldungen(), 2);
}

// "Lang" may start from 10:00 to 10:30, "Verpasst" from 10:30 to 10:40. A run until 11:00
// therefore outlasts both windows, and only the second task has really missed its start.
TEST_F(NaechsterStartTest, MissedStartIsReportedAfterARunButNotForTheTaskThatRan) {
    Task(1, {{"Name", "Lang"}, {"Aktiv", "1"}, {"Mode", "1"}, {"Datum", DateSerial::IniDateValue(Tag(1) + Um(10, 0))},
             {"Toleranz", Dauer(Um(0, 30))}, {"LastCheckSoll", "1"}});
    Task(2, {{"Name", "Verpasst"}, {"Aktiv", "1"}, {"Mode", "1"},
             {"Datum", DateSerial::IniDateValue(Tag(1) + Um(10, 30))}, {"Toleranz", Dauer(Um(0, 10))},
             {"LastCheckSoll", "1"}});
    s_.Timer_Start();
    ASSERT_TRUE(s_.Aktiv());
    s_.Ablage().Init_Taskliste(false);
    Stellen(Tag(16) + Um(10, 0));
    s_.Starts().Timer_GetNextStart(false);
    EXPECT_TRUE(s_.tvwTask.Zeile(0).Task.CheckNow);
    // "Lang" runs for an hour (the run marks it); "Verpasst" passes meanwhile.
    s_.tvwTask.Zeile(0).Task.Run = 1;
    // Run and LastCheck are set by hand because no real run takes place in this test.
    s_.tvwTask.Zeile(0).Task.LastCheck = Tag(16) + Um(10, 0);
    Stellen(Tag(16) + Um(11, 0));
    s_.Starts().Timer_GetNextStart(true);
    std::vector<TestFenster::Zeile> verpasst;
    for (const auto& z : fenster_.log)
        if (z.text.find("konnte nicht am") != std::string::npos) verpasst.push_back(z);
    // The search text would match a message about "Lang" too, so a size of one also proves that
    // the task that ran is not reported. It must hold before element 0 is read.
    ASSERT_EQ(verpasst.size(), 1u);
    EXPECT_EQ(verpasst[0].text, "Der Task 'Verpasst' konnte nicht am 16.12.2026 10:30:00 gestartet werden, da zu diesem "
                                "Zeitpunkt ein anderer Task ausgeführt wurde.");
    EXPECT_EQ(verpasst[0].farbe, 0xFF0000);
    EXPECT_TRUE(verpasst[0].fett);
    // The pass clears the mark, so it excuses the task for this one pass only.
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.Run, 0);
}

TEST_F(NaechsterStartTest, ChangedSchedulerWideWindowHoldsFromTheNextPass) {
    // Daily at 14:00 for an hour, no window of its own; the options allow 02:00-03:00 only.
    const auto fenster = [](const char* aktiv) {
        modMainAll::StoreSettings("OptionenTimer", "AusschlusszeitAktiv", aktiv);
        modMainAll::StoreSettings("OptionenTimer", "Ausschlusszeit1", DateSerial::IniDateValue(37602 + Um(2, 0)));
        modMainAll::StoreSettings("OptionenTimer", "Ausschlusszeit2", DateSerial::IniDateValue(37602 + Um(3, 0)));
        modGlobalFunctions::OptionenLaden();
    };
    const std::map<std::string, std::string> taeglich{{"Mode", "1"}, {"Datum", DateSerial::IniDateValue(Tag(1) + Um(14, 0))},
                                                      {"Toleranz", Dauer(Um(1, 0))}, {"LastCheckSoll", "1"}};
    // Shows first that the task is due without the restriction; otherwise the later "not due"
    // would prove nothing.
    EXPECT_TRUE(Pass(taeglich, Tag(16) + Um(14, 5)).Task.CheckNow);

    // Switched on while the scheduler runs (the options dialog closed): the task is held back.
    fenster("1");
    s_.TimerOptionenLaden();
    Stellen(Tag(16) + Um(14, 6));
    s_.Starts().Timer_GetNextStart(false);
    // The row was due a minute earlier and has not been read again, so the pass itself must take
    // the flag back.
    EXPECT_FALSE(s_.tvwTask.Zeile(0).Task.CheckNow);

    // Switched off again: due at once, without a restart.
    fenster("0");
    s_.TimerOptionenLaden();
    Stellen(Tag(16) + Um(14, 15));
    s_.Starts().Timer_GetNextStart(false);
    // 14:15 is still within the hour from 14:00, so the task becomes due again on the same row.
    EXPECT_TRUE(s_.tvwTask.Zeile(0).Task.CheckNow);
}
