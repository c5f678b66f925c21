/*
 * Checks what becomes of a task file on its way between disk, scheduler and task editor. The
 * fixture's Task() writes files into the folder named by the global context, Init_Taskliste loads
 * them into the rows of tvwTask, and the tests look at those rows or at the files afterwards. Text
 * that needs no folder goes straight through LesenAusText. For the editor a TaskEinstellungen
 * record is turned into text by Schreiben or into a file by Speichern, and EinstellungenAusText
 * turns the text back into a record to compare. The later tests give one text to both readers,
 * because the scheduler must start exactly what the editor shows.
 */
#include "SchedulerFixture.h"
#include "platform/Zahltext.h"
#include "platform/z_INI.h"
#include "profiles/ProfilSchluessel.h"
#include "scheduler/TaskDatei.h"
#include "scheduler/TaskEinstellungen.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Gives each test its own scheduler on top of the data folder, clock and window of SchedulerTest.
// Its list is empty until a test calls Init_Taskliste, so the files have to be written before that
// call.
class TaskDateiTest : public SchedulerTest {
  protected:
    // Loads the whole folder anew and finds the row by file name, not by position, so other files
    // don't disturb it. The reference points into the list: take it again after another load.
    const SchedulerTask& Geladen(int n) {
        s_.Ablage().Init_Taskliste(false);
        const int i = s_.tvwTask.Finden(std::to_string(n) + ".task");
        EXPECT_GE(i, 0);
        return s_.tvwTask.Zeile(i).Task;
    }
    // Built from references to the base class's window and clock, which exist before it and
    // outlive it. It is constructed before SetUp() runs, so the time and the formats set there
    // apply only from the test body on.
    frmScheduler s_{fenster_, uhr_};
};

} // namespace

// The file holds nothing but an empty [Task] section, so each value here is the reader's own
// fallback.
TEST_F(TaskDateiTest, MissingKeysGiveTheDefaults) {
    Task(1, {});
    const SchedulerTask& t = Geladen(1);
    const TaskZeile& z = s_.tvwTask.Zeile(0);
    // A task without a name still gets a visible row text.
    EXPECT_EQ(z.Text, "-");
    EXPECT_EQ(z.Check, 0);
    EXPECT_EQ(t.mode, 0);
    // The clock stands at 09:00 on day 16, but a missing date becomes the day alone, without the
    // time.
    EXPECT_DOUBLE_EQ(t.datum, Tag(16));
    EXPECT_DOUBLE_EQ(t.Endzeit, 0);
    // Durations are fractions of a day here: 1/24 is one hour, and the 1/1440 below is one minute.
    EXPECT_NEAR(t.Intervall, 1 / 24.0, 1e-10);
    EXPECT_NEAR(t.Toleranz, 1 / 24.0, 1e-10);
    EXPECT_NEAR(t.Uberwachung.NextVersuch, 1 / 1440.0, 1e-10);
    EXPECT_EQ(t.wt, "1111111");
    EXPECT_EQ(t.Weeks, std::string(53, '1'));
    // No month is set because the mode is 0. A monthly task would get January, as the next test
    // shows.
    EXPECT_EQ(t.monate, "000000000000");
    EXPECT_EQ(t.TagAm, "");
    EXPECT_EQ(t.Uberwachung.Unterordner, 1);
    EXPECT_EQ(t.Uberwachung.CountMax, 5);
    EXPECT_EQ(t.Ausschlusszeit.WT, "1111111");
    // The log's name follows the number of the task file: 1.task gives 1.txt.
    EXPECT_EQ(t.ProtokollDateiname, "1.txt");
    EXPECT_EQ(t.firststart, 1);
}

// Each case stores values that are out of range, contradictory or not numbers and names what the
// scheduler works with instead.
TEST_F(TaskDateiTest, ValuesAreCorrectedAsRead) {
    struct Fall {
        std::map<std::string, std::string> keys;
        std::function<void(const SchedulerTask&)> pruefen;
    };
    // Stored dates and durations are digits without a decimal point: five for the day, ten for its
    // fraction. Durations count from day 11111, so 111110000060000 is 11111.0000060000, a duration
    // of 0.000006 day or about half a second. The first case raises an interval of 0.00001 day
    // (0.86 s) to 0.00006 (5.2 s); the second cuts a tolerance of two hours to just under the
    // interval of one hour.
    const std::vector<Fall> faelle{
        {{{"Mode", "4"}, {"Intervall", Dauer(0.00001)}},
         [](const SchedulerTask& t) { EXPECT_NEAR(t.Intervall, 0.00006, 1e-12); }},
        {{{"Mode", "4"}, {"Intervall", Dauer(1 / 24.0)}, {"Toleranz", Dauer(2 / 24.0)}},
         [](const SchedulerTask& t) { EXPECT_NEAR(t.Toleranz, 1 / 24.0 - 0.00001, 1e-10); }},
        {{{"Toleranz", "111110000000000"}, {"UberwachungNextVersuch", "111110000000000"}},
         [](const SchedulerTask& t) {
             // Both keys hold a duration of zero, yet they are corrected differently: the
             // tolerance goes to the smallest value, the time until the next folder check to a
             // whole minute. The case after this one shows that a stored 0.000006 is left alone.
             EXPECT_NEAR(t.Toleranz, 0.000006, 1e-12);
             EXPECT_NEAR(t.Uberwachung.NextVersuch, 0.0006944444, 1e-12);
         }},
        {{{"UberwachungNextVersuch", "111110000060000"}},
         [](const SchedulerTask& t) { EXPECT_NEAR(t.Uberwachung.NextVersuch, 0.000006, 1e-12); }},
        {{{"Weeks", std::string(51, '1') + "0"}},
         [](const SchedulerTask& t) { EXPECT_EQ(t.Weeks, std::string(51, '1') + "00"); }},
        {{{"Mode", "3"}, {"Monate", "000000000000"}},
         [](const SchedulerTask& t) { EXPECT_EQ(t.monate, "100000000000"); }},
        {{{"Mode", "2"}, {"Monate", "000000000000"}},
         [](const SchedulerTask& t) { EXPECT_EQ(t.monate, "000000000000"); }},
        {{{"WT", "0000000"}}, [](const SchedulerTask& t) { EXPECT_EQ(t.wt, "1111111"); }},
        {{{"OrdnerErreichbar", "1"}, {"OrdnerErreichbarOrdner", "   "}},
         [](const SchedulerTask& t) { EXPECT_EQ(t.OrdnerErreichbar.Aktiv, 0); }},
        {{{"TaskSofortStarten", "0"}, {"TaskSofortStartenTage", "9"}, {"CutLogFile", "1"}},
         [](const SchedulerTask& t) {
             // The stored 9 days count for nothing while the switch itself is 0. The log cut is
             // switched on without a number of days and gets 30.
             EXPECT_EQ(t.TaskSofortStartenTage, 0);
             EXPECT_EQ(t.CutLogFileDays, 30);
         }},
        {{{"UberwachungCount", "12abc"}, {"WaittimeProfilstart", "x"}},
         [](const SchedulerTask& t) {
             // The scheduler's reader takes the leading digits and ignores the rest, and text
             // without digits gives 0. The editor's reader is stricter and falls back to the
             // default for such text.
             EXPECT_EQ(t.Uberwachung.CountMax, 12);
             EXPECT_EQ(t.WaittimeProfilstart, 0);
         }},
        {{{"Datum", DateSerial::IniDateValue(Tag(20) + Um(10, 30))}, {"Ausschlusszeit1", "376020416666667"}},
         [](const SchedulerTask& t) {
             // The start time is the fraction of the stored date: day 20 at 10:30 leaves 10:30.
             EXPECT_NEAR(t.startzeit, Um(10, 30), 1e-9);
             // 376020416666667 is 37602.0416666667, that is 01:00 on day 37602. The day stays part
             // of the value.
             EXPECT_NEAR(t.Ausschlusszeit.Zeit1, 37602 + 1 / 24.0, 1e-9);
         }},
    };
    // Each case overwrites 1.task and reads it into a fresh row, so no value of the case before
    // can hide a missing correction. Lesen is called directly, without the list and its loading
    // rules.
    for (size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(i);
        Task(1, faelle[i].keys);
        TaskZeile z;
        TaskDatei::Aenderungen m;
        z_INI::IniDocument doc;
        z_INI::Load(Ctx().TaskOrdner + "1.task", doc);
        TaskDatei::Lesen(doc, z, Tag(16), Ctx().ProfilOrdner, m);
        faelle[i].pruefen(z.Task);
    }
}

// Older files describe the days of a monthly task with the keys Tag, TagWelcher and TagName.
// Loading turns them into the single key TagAm and saves that, in memory as pairs of numbers, in
// the file as a mask of 67 characters.
TEST_F(TaskDateiTest, OldMonthlyKeysAreMigratedAndWrittenBack) {
    const std::string a = Task(1, {{"TagAktiv", "0"}, {"Tag", "1,15,x,31,45,0"}, {"Mode", "3"}});
    const std::string b = Task(2, {{"TagAktiv", "1"}, {"TagWelcher", "4"}, {"TagName", "6"}});
    const std::string c = Task(3, {{"TagAktiv", "1"}, {"TagWelcher", "9"}, {"TagName", "70"}});
    const std::string d = Task(4, {{"TagAktiv", "1"}, {"TagWelcher", "5"}, {"TagName", "0"}});
    s_.Ablage().Init_Taskliste(false);
    // Each day of the month becomes a pair with 0. From "1,15,x,31,45,0" only 1, 15 and 31 remain,
    // since x is no number and 45 and 0 are no days.
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.TagAm, "1,0,15,0,31,0");
    // The old values count from 0 and the pair from 1, so 4 and 6 become 5,7. Values beyond the
    // range, as in the third file, give no pair at all.
    EXPECT_EQ(s_.tvwTask.Zeile(1).Task.TagAm, "5,7");
    EXPECT_EQ(s_.tvwTask.Zeile(2).Task.TagAm, "");
    EXPECT_EQ(s_.tvwTask.Zeile(3).Task.TagAm, "6,6");
    // The first 31 characters stand for the days 1 to 31, so the days 1, 15 and 31 set the
    // characters 0, 14 and 30.
    std::string mask(67, '0');
    mask[0] = mask[14] = mask[30] = '1';
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAm", "?", a), mask);
    // The -1 marks the file as migrated, and the old keys are emptied or set to 0. Without that
    // the next load would convert them again.
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAktiv", "?", a), "-1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Tag", "?", a), "");
    // The pairs follow the 31 days in groups of seven: 5,7 sits at 31 + 4 * 7 + 6 = 65, the last
    // character but one.
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAm", "?", b), std::string(65, '0') + "10");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagWelcher", "?", b), "0");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAm", "?", c), std::string(67, '0'));
    // A second load has nothing left to migrate.
    const std::string vorher = ReadFile(a);
    // The bytes must stay the same. A load that wrote each time would change the very folder it
    // reads.
    s_.Ablage().Init_Taskliste(true);
    EXPECT_EQ(ReadFile(a), vorher);
}

// Only regular files named with a number and the ending .task become rows. A folder, a name
// without a number, a further ending and a number too large for the program are passed over.
TEST_F(TaskDateiTest, OnlyNumberedTaskFilesAreListed) {
    MakeDirs(Ctx().TaskOrdner + "7.task");
    Task(0, {{"Name", "kein"}}, {}, "abc.task");
    Task(0, {{"Name", "bak"}}, {}, "3.task.bak");
    Task(0, {{"Name", "zu gross"}}, {}, "99999999999.task");
    // The ending is accepted in capitals, but the row keeps the name in lower case, as the check
    // of dateiname shows.
    Task(0, {{"Name", "gross"}}, {}, "5.TASK");
    Task(9, {{"Name", "neun"}});
    Task(10, {{"Name", "zehn"}});
    // 99999999999.task must not count here, or the number for the next new task would be derived
    // from it.
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 10);
    s_.Ablage().Init_Taskliste(false);
    ASSERT_EQ(s_.tvwTask.Count(), 3);
    // In text order 10.task would come before 5.task, so this row also shows that the list isn't
    // sorted by text.
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.dateiname, "5.task");
    EXPECT_EQ(s_.tvwTask.Zeile(0).Text, "gross");
    // Reloading keeps one row per file.
    s_.Ablage().Init_Taskliste(true);
    EXPECT_EQ(s_.tvwTask.Count(), 3);
    // Active tasks come before the slash and all tasks after it. None of the three files has the
    // key Aktiv. The blank at the end belongs to the text.
    EXPECT_EQ(fenster_.status.back(), "Tasks: 0/3 ");
}

// Zero is what makes the first new task 1.task, since new numbers start one above the highest.
TEST_F(TaskDateiTest, EmptyTaskFolderGivesNumberZero) { EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 0); }

// A task file that others could change is not loaded, because it decides what the scheduler runs.
TEST_F(TaskDateiTest, UnsafeTaskFilesAreRefusedOnce) {
    const std::string offen = Task(1, {{"Name", "offen"}});
    const std::string fremd = Task(2, {{"Name", "fremd"}});
    Task(3, {{"Name", "gut"}});
    ::chmod(offen.c_str(), 0666);
    // Only root can give a file to another owner. Other users make it writable for the group
    // instead, which is refused just the same.
    if (geteuid() == 0) ASSERT_EQ(::chown(fremd.c_str(), 4242, 4242), 0);
    else ::chmod(fremd.c_str(), 0620);
    s_.Ablage().Init_Taskliste(false);
    // The second load meets the same two files again and must stay silent about them.
    s_.Ablage().Init_Taskliste(true);
    ASSERT_EQ(s_.tvwTask.Count(), 1);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Text, "gut");
    int meldungen = 0;
    for (const auto& z : fenster_.log)
        if (z.text.find("nicht sicher") != std::string::npos) ++meldungen;
    // Two files and two loads give two messages, not four.
    EXPECT_EQ(meldungen, 2);
}

// Outside the service inactive tasks are listed too, and -1 counts as active. The service takes
// only the literal 1, so task b is active in the window and yet not loaded by the service.
TEST_F(TaskDateiTest, ServiceLoadsOnlyTasksWhoseAktivIsExactlyOne) {
    Task(1, {{"Name", "a"}, {"Aktiv", "1"}});
    Task(2, {{"Name", "b"}, {"Aktiv", "-1"}});
    Task(3, {{"Name", "c"}, {"Aktiv", "0"}});
    s_.Ablage().Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Count(), 3);
    EXPECT_EQ(s_.tvwTask.Zeile(1).Check, 1);
    Ctx().Dienstmodus = 1;
    // This load works on a list that already holds all three rows, so b is dropped from it and its
    // removal goes to Service.log.
    s_.Ablage().Init_Taskliste(true);
    ASSERT_EQ(s_.tvwTask.Count(), 1);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Text, "a");
    const std::string service = ReadFile(Ctx().LogOrdner + "/Service.log");
    EXPECT_NE(service.find("Task 'b' entfernt."), std::string::npos);
}

// The numbering of the profile keys ends at the first empty or missing one, so in the first task
// Musik is never reached behind the empty Profil1.
TEST_F(TaskDateiTest, ProfilesStopAtTheFirstGapAndStayInsideTheProfileFolder) {
    for (const char* p : {"Daten.pas", "Gruppe/Bilder.pas", "Musik.pas"}) {
        MakeDirs(Ctx().ProfilOrdner + "Gruppe");
        WriteFile(Ctx().ProfilOrdner + p, "");
    }
    // The file really exists, so the two entries pointing to it are left out for where it lies and
    // not because it is missing. They are no gap either: Profil2 behind them is still read.
    WriteFile(Ctx().Datapath + "/aussen.pas", "");
    Task(1, {}, {{"Profil0", "Daten"}, {"Profil1", ""}, {"Profil2", "Musik"}});
    Task(2, {}, {{"Profil0", "../aussen"}, {"Profil1", Ctx().Datapath + "/aussen"}, {"Profil2", "Gruppe/Bilder"},
                 {"Profil3", "Musik"}, {"ProfilAktiv3", "0"}, {"Profil4", "Fehlt"}});
    s_.Ablage().Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteProfile].Text, "Daten");
    // The column shows the last part of the path and leaves out Musik, which is switched off, and
    // Fehlt, which has no file.
    EXPECT_EQ(s_.tvwTask.Zeile(1).Zellen[SpalteProfile].Text, "Bilder");
    // A missing profile runs (and fails in the run); one outside the profile folder never does.
    EXPECT_EQ(s_.tvwTask.Zeile(1).Task.Profile, (std::vector<std::string>{"Gruppe/Bilder", "Fehlt"}));
}

// The keys below the switch keep their values in the file. Only the loaded task drops them, so
// switching the own addresses on again brings them back.
TEST_F(TaskDateiTest, SwitchedOffOwnMailSettingsAreCleared) {
    const std::string pfad = Task(1, {{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "a@b.de"},
                                      {"EmailVersendenRule", "1"}, {"ProProfilEmailVersenden", "1"}});
    s_.Ablage().Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.Email.ProProfilVersenden, 1);
    // Only the switch changes. The address, the rule and the setting per profile stay in the file,
    // so the empty fields below come from the reader.
    z_INI::ProfileSaveItemW("Task", "EmailEmpfängerBenutzen", "0", pfad);
    s_.Ablage().Init_Taskliste(true);
    const SchedulerTask& t = s_.tvwTask.Zeile(0).Task;
    EXPECT_EQ(t.Email.Empfaenger, "");
    EXPECT_EQ(t.Email.VersendenRule, 0);
    EXPECT_EQ(t.Email.ProProfilVersenden, 0);
}

// Whatever a file contains, reading must end in a usable row. Here a mode beyond 32 bits, a mask
// of 81 characters, a huge date, a negative tolerance and a profile path outside the folder meet
// in one text.
TEST(TaskDateiText, ReaderTakesAnyText) {
    const TaskZeile z = TaskDatei::LesenAusText("[Task]\nName=x\nMode=99999999999\nTagAm=1" + std::string(80, '1') +
                                                    "\nDatum=1e308\nToleranz=-5\n[Profile]\nProfil0=/etc/passwd\n",
                                                45000);
    EXPECT_EQ(z.Text, "x");
    // Numbers that don't fit are cut to the limit instead of wrapping round to some valid mode.
    EXPECT_EQ(z.Task.mode, INT32_MAX);
    EXPECT_TRUE(z.Task.Profile.empty());
    EXPECT_FALSE(z.Task.TagAm.empty());
}

// The sign is dropped, so the -1 of a tick and a plain 1 mean the same.
TEST(TaskDateiText, TheActiveFlagIsTheSizeOfItsNumber) {
    // -2147483648 has no positive counterpart in 32 bits, so its size is cut to INT32_MAX.
    // -99999999999 ends at the same limit.
    const std::pair<const char*, int> faelle[] = {
        {"1", 1}, {"-1", 1}, {"0", 0}, {"2", 2}, {"-2147483648", INT32_MAX}, {"-99999999999", INT32_MAX}};
    for (const auto& [wert, check] : faelle)
        EXPECT_EQ(TaskDatei::LesenAusText(std::string("[Task]\nAktiv=") + wert + "\n", 45000).Check, check) << wert;
}

// ---- The task editor's record: writing and reading back ------------------------------------------

namespace {

// Adds the editor's side: a filled record and the two helpers that turn it into text and back.
// Comparing whole records catches a key that the writer or the reader forgets.
class TaskEditorDateiTest : public TaskDateiTest {
  protected:
    // A task with something in every group of keys.
    static TaskEinstellungen Beispiel() {
        // The values differ from the defaults wherever a default could hide a lost key: week 53 is
        // off, the interval is 300 s instead of an hour, the watch count 12 instead of 5. When the
        // record gets a new field, give it such a value here too.
        TaskEinstellungen t;
        t.Mode = Woechentlich;
        // The order is the run order. The unticked profile in the middle shows that the editor
        // keeps it, while the scheduler later leaves it out.
        t.Profile = {{"g/b", true}, {"a", false}, {"c d", true}};
        t.ProfilverkettungNichtAnwenden = true;
        t.Datum = Tag(20) + Um(10, 30, 15);
        t.Endzeit = Tag(16) + Um(23, 0);
        // Box 4 is the fifth day of the month; box 66 is the last of the mask and appears in the
        // scheduler as the pair 6,6.
        t.TagAm[4] = t.TagAm[66] = true;
        t.Weeks[52] = false;
        // The editor's record counts durations in whole seconds, the scheduler's in fractions of a
        // day: 300 here is 5 minutes there.
        t.Intervall = 300;
        t.Toleranz = 90;
        t.WT = {true, false, true, false, true, false, false};
        t.Monate[11] = true;
        t.WindowsBeenden.Aktiv = true;
        t.WindowsBeenden.Typ = 7;
        t.LW = "/media/x";
        // Stored as bits: the first and third box give 1 + 4 = 5.
        t.Windowsende = {true, false, true};
        // The boxes don't map to consecutive bits. Boxes 0, 4 and 5 are stored as 1 + 16 + 256 =
        // 273, so the last one is bit 256 and not 32.
        t.Uberwachung.Flags = {true, false, false, false, true, true};
        t.Uberwachung.Unterordner = false;
        t.Uberwachung.Count = 12;
        t.Uberwachung.NextVersuch = 45;
        t.Email.EmpfaengerBenutzen = true;
        t.Email.Empfaenger = "a@b.de, c@d.de";
        t.Email.VersendenRule = 4;
        t.Email.Attachment = true;
        t.Email.AttachmentFiles = {"a.txt", "b.txt"};
        t.OrdnerErreichbar.Aktiv = true;
        t.OrdnerErreichbar.Ordner = "/mnt/daten";
        t.TaskSofortStarten = true;
        t.TaskSofortStartenTage = 3;
        t.Schedulerfenster.EndeState = 2;
        t.Ausschlusszeit.Aktiv = true;
        t.Ausschlusszeit.Art = 1;
        t.Ausschlusszeit.Zeit1 = Tag(16) + Um(8, 0);
        t.Ausschlusszeit.Zeit2 = Tag(16) + Um(17, 30);
        t.Ausschlusszeit.WT = {true, true, true, true, true, false, false};
        return t;
    }
    // The writer reports a failure through its last argument, so the helper checks that before a
    // caller compares the text.
    static std::string Text(const TaskEinstellungen& t, const TaskDatei::Speicherart& art = {}) {
        std::string fehler;
        const std::string text = TaskDatei::Schreiben(t, art, "", fehler);
        EXPECT_EQ(fehler, "");
        return text;
    }
    // Reads with the fixture's day and time as now. A caller that expects faulty keys passes a
    // list to receive their names; without one, a single reported key fails the test.
    static TaskEinstellungen Zurueck(const std::string& text, std::vector<std::string>* fehlerListe = nullptr) {
        std::vector<std::string> fehler;
        TaskEinstellungen t = TaskDatei::EinstellungenAusText(text, Tag(16) + Um(9, 0), fehler);
        // The message in the other branch calls front() only when the check fails, and then the
        // list holds at least one entry.
        if (fehlerListe) *fehlerListe = fehler;
        else EXPECT_TRUE(fehler.empty()) << fehler.front();
        return t;
    }
};

} // namespace

// Each case changes the sample, writes it and checks one key in its stored form. It then reads the
// text back and compares the whole record, so a corrected value can't damage its neighbours.
TEST_F(TaskEditorDateiTest, WrittenKeysAndTheirForms) {
    struct Fall {
        const char* was;
        std::function<void(TaskEinstellungen&)> aendern;
        // Tells the writer whether the task is new, under which name, and whether its schedule
        // changed. Only a new task gets Name and Aktiv, and only a changed schedule sets
        // LastCheckSoll to 0; this way an ordinary save doesn't touch what the user or the
        // scheduler set.
        TaskDatei::Speicherart art;
        const char* section;
        const char* key;
        std::optional<std::string> wert; // nullopt: not written
        // What reading back gives when the writer stores a corrected value.
        std::function<void(TaskEinstellungen&)> gelesen = [](TaskEinstellungen&) {};
    };
    std::string tagAm(67, '0');
    tagAm[4] = tagAm[66] = '1';
    // A tolerance of 0 is stored as 0.000006 day, which the editor reads as 0 seconds again, so
    // those cases need no correction in gelesen. A tick is stored as -1 but the switches of [Task]
    // as 1. The 300 s of the interval become 300 / 86400 = 0.0034722222 behind day 11111.
    const std::vector<Fall> faelle{
        {"tolerance 00:00:00 is never stored as zero",
         [](auto& t) { t.Toleranz = 0; },
         {},
         "Task",
         "Toleranz",
         "111110000060000"},
        {"an interval may be zero",
         [](auto& t) { t.Intervall = 0; },
         {},
         "Task",
         "Intervall",
         "111110000000000"},
        {"folder check never zero",
         [](auto& t) { t.Uberwachung.NextVersuch = 0; },
         {},
         "Task",
         "UberwachungNextVersuch",
         "111110000060000"},
        {"a duration on the base day",
         [](auto&) {},
         {},
         "Task",
         "Intervall",
         DateSerial::IniDateValue(11111 + 300 / 86400.0)},
        {"attachments one per line", [](auto&) {}, {}, "Task", "EmailAttachmentFiles", "a.txt|b.txt"},
        {"blank recipients switch the own addresses off",
         [](auto& t) { t.Email.Empfaenger = "  "; },
         {},
         "Task",
         "EmailEmpfängerBenutzen",
         "0",
         [](auto& t) { t.Email.EmpfaengerBenutzen = false; }},
        {"blank recipients are kept as typed",
         [](auto& t) { t.Email.Empfaenger = "  "; },
         {},
         "Task",
         "EmailEmpfänger",
         "  ",
         [](auto& t) { t.Email.EmpfaengerBenutzen = false; }},
        {"own addresses", [](auto&) {}, {}, "Task", "EmailEmpfängerBenutzen", "1"},
        {"start mode", [](auto& t) { t.Mode = Windowsstart; }, {}, "Task", "Mode", "6"},
        {"schedule unchanged", [](auto&) {}, {}, "Task", "LastCheckSoll", std::nullopt},
        {"schedule changed", [](auto&) {}, {false, "", true}, "Task", "LastCheckSoll", "0"},
        {"name only for a new task", [](auto&) {}, {}, "Task", "Name", std::nullopt},
        {"new task: name", [](auto&) {}, {true, "Backup", false}, "Task", "Name", "Backup"},
        {"new task: active", [](auto&) {}, {true, "Backup", false}, "Task", "Aktiv", "1"},
        {"profile in run order", [](auto&) {}, {}, "Profile", "Profil1", "a"},
        {"ticked profile", [](auto&) {}, {}, "Profile", "ProfilAktiv0", "-1"},
        {"unticked profile", [](auto&) {}, {}, "Profile", "ProfilAktiv1", "0"},
        {"no gap after the last profile", [](auto&) {}, {}, "Profile", "Profil3", std::nullopt},
        {"no profile: no section",
         [](auto& t) { t.Profile.clear(); },
         {},
         "Profile",
         "Profil0",
         std::nullopt},
        {"start date with start time",
         [](auto&) {},
         {},
         "Task",
         "Datum",
         DateSerial::IniDateValue(Tag(20) + Um(10, 30, 15))},
        {"month days", [](auto&) {}, {}, "Task", "TagAm", tagAm},
        {"calendar weeks", [](auto&) {}, {}, "Task", "Weeks", std::string(52, '1') + "0"},
        {"weekdays", [](auto&) {}, {}, "Task", "WT", "1010100"},
        {"months", [](auto&) {}, {}, "Task", "Monate", "000000000001"},
        {"windows-end bits", [](auto&) {}, {}, "Task", "WindowsendeTyp", "5"},
        {"folder-watch bits", [](auto&) {}, {}, "Task", "UberwachungFlags", "273"},
        {"reachable folder trimmed",
         [](auto& t) { t.OrdnerErreichbar.Ordner = "  /mnt/daten "; },
         {},
         "Task",
         "OrdnerErreichbarOrdner",
         "/mnt/daten",
         [](auto& t) { t.OrdnerErreichbar.Ordner = "/mnt/daten"; }},
        {"execution-window weekdays", [](auto&) {}, {}, "Task", "AusschlusszeitWT", "1111100"},
        {"execution window start",
         [](auto&) {},
         {},
         "Task",
         "Ausschlusszeit1",
         DateSerial::IniDateValue(Tag(16) + Um(8, 0))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh sample for each case, since aendern and later gelesen change it.
        TaskEinstellungen t = Beispiel();
        f.aendern(t);
        const std::string text = Text(t, f.art);
        // Get gives nullopt for a key that isn't there, so the same comparison also proves that a
        // key was left out.
        EXPECT_EQ(z_INI::IniDocument(text).Get(f.section, f.key), f.wert);
        // Applied only after writing: it changes the expectation, not the input. For blank
        // recipients the writer stores the switch as 0 but keeps the blanks, so just the switch is
        // corrected here.
        f.gelesen(t);
        EXPECT_TRUE(Zurueck(text) == t);
    }
}

// What is written under one locale reads the same under every other: the task editor's file, read
// by the editor and by the scheduler, the date values of every INI file (before 1900 and after
// 2100 too), and the numbers of profiles and settings.
TEST_F(TaskEditorDateiTest, FilesWrittenUnderOneLocaleReadTheSameUnderEveryOther) {
    // German writes the decimal sign as a comma, the other two as a point. A single
    // locale-dependent conversion in the writer or a reader would therefore break some of the nine
    // pairs.
    const char* orte[] = {"de_DE.UTF-8", "en_US.UTF-8", "C"};
    TaskEinstellungen t = Beispiel();
    t.Mode = Intervall;
    t.Intervall = 300;
    // One second below the interval on purpose. In this mode the scheduler cuts the tolerance to
    // the interval less 0.00001 day, here 299.136 s, so 299 passes unchanged and both readers can
    // be compared.
    t.Toleranz = 299;
    t.Uberwachung.NextVersuch = 45;
    const double frueh = DateSerial::FromParts(1850, 3, 1, 6, 7, 8), spaet = DateSerial::FromParts(2150, 12, 31, 23, 59, 59);
    const double fenster = 12345.678; // twips as a stored window position may hold them
    for (const char* schreibort : orte) {
        std::string text, datumFrueh, datumSpaet, zahl, profilzahl;
        {
            // The object lives only in this block, so the writing locale has ended before the
            // first reading locale begins.
            testsupport::Gebietsschema ort(schreibort);
            ASSERT_TRUE(ort.ok()) << schreibort << " is not installed";
            t.Datum = Tag(20) + Um(10, 30, 15);
            text = Text(t);
            datumFrueh = DateSerial::IniDateValue(frueh);
            datumSpaet = DateSerial::IniDateValue(spaet);
            zahl = Zahltext::Text(fenster);
            profilzahl = profiles::ZahlText(fenster);
        }
        for (const char* leseort : orte) {
            SCOPED_TRACE(std::string(schreibort) + " -> " + leseort);
            testsupport::Gebietsschema ort(leseort);
            ASSERT_TRUE(ort.ok());
            // The editor's reading.
            EXPECT_TRUE(Zurueck(text) == t);
            // The scheduler's.
            const SchedulerTask s = TaskDatei::LesenAusText(text, Tag(16)).Task;
            EXPECT_EQ(s.mode, Intervall);
            // The ten digits of the fraction round by at most 0.00000000005 day, well within the
            // 1e-9 allowed, which is less than a tenth of a millisecond.
            EXPECT_NEAR(s.datum, Tag(20) + Um(10, 30, 15), 1e-9);
            EXPECT_NEAR(s.startzeit, Um(10, 30, 15), 1e-9);
            // The scheduler keeps only the time of day of the end time, although the editor stored
            // it with day 16. The second time of the execution window below keeps its day.
            EXPECT_NEAR(s.Endzeit, Um(23, 0), 1e-9);
            EXPECT_NEAR(s.Intervall, Um(0, 5), 1e-9);
            EXPECT_NEAR(s.Toleranz, Um(0, 4, 59), 1e-9);
            EXPECT_NEAR(s.Uberwachung.NextVersuch, Um(0, 0, 45), 1e-9);
            EXPECT_NEAR(s.Ausschlusszeit.Zeit2, Tag(16) + Um(17, 30), 1e-9);
            // Dates far from today.
            EXPECT_NEAR(DateSerial::FromIniDateValue(datumFrueh), frueh, 1e-9);
            EXPECT_NEAR(DateSerial::FromIniDateValue(datumSpaet), spaet, 1e-9);
            const auto p = DateSerial::ToParts(DateSerial::FromIniDateValue(datumFrueh));
            // Packing the parts into one number checks them together: 1850, 3 and 1 give 18500301,
            // and 06:07:08 gives 60708.
            EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, 18500301);
            EXPECT_EQ(p.hour * 10000 + p.minute * 100 + p.second, 60708);
            // Numbers.
            EXPECT_EQ(Zahltext::Lesen(zahl), fenster);
            double gelesen = 0;
            EXPECT_TRUE(profiles::ParseZahl(profilzahl, gelesen));
            EXPECT_EQ(gelesen, fenster);
        }
    }
    // The same task gives the same bytes under every locale.
    std::string bisher;
    for (const char* ort : orte) {
        testsupport::Gebietsschema g(ort);
        const std::string text = Text(t);
        // The first pass has nothing to compare with yet.
        if (!bisher.empty()) {
            EXPECT_EQ(text, bisher) << ort;
        }
        bisher = text;
    }
}

// The whole text has to be one finite decimal number with a point; blanks and tabs around it are
// allowed. Infinity, nan, hexadecimal and a number too large for a double give nullopt rather than
// a value.
TEST(Zahltext, ReadsOnlyWholeDecimalNumbers) {
    testsupport::Gebietsschema ort("de_DE.UTF-8");
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        {"1.5", 1.5}, {" -2.25\t", -2.25}, {"+3", 3.0}, {"1e3", 1000.0}, {".5", 0.5},
        {"1,5", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"1.5x", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(Zahltext::Lesen(f.text), f.wert) << f.text;
    EXPECT_EQ(Zahltext::Text(0.1), "0.1");
    // With 15 significant digits five go to the day and ten to the fraction, the split that the
    // stored dates use.
    EXPECT_EQ(Zahltext::Text(11111.0034722222222, 15), "11111.0034722222");
    // Shows that the German locale really was in force. Otherwise refusing "1,5" and writing "0.1"
    // would prove nothing about it.
    EXPECT_EQ(Zahltext::Dezimalzeichen(), ",");
}

// Sends the sample through a real file and the normal loading of the list, and compares each field
// in the scheduler's own units and forms.
TEST_F(TaskEditorDateiTest, TheSchedulerRunsWhatTheEditorWrote) {
    const TaskEinstellungen t = Beispiel();
    for (const char* p : {"g/b.pas", "a.pas", "c d.pas"}) {
        MakeDirs(Ctx().ProfilOrdner + "g");
        WriteFile(Ctx().ProfilOrdner + p, "");
    }
    // An empty name asks for a new file; Speichern puts the chosen one into it.
    std::string dateiname;
    ASSERT_EQ(TaskDatei::Speichern(dateiname, "Wöchentlich", t, true), "");
    // The lambda returns a copy of the row, so z stays valid whatever happens to the list later.
    const TaskZeile z = [&] {
        s_.Ablage().Init_Taskliste(false);
        return s_.tvwTask.Zeile(s_.tvwTask.Finden(dateiname));
    }();
    const SchedulerTask& s = z.Task;
    EXPECT_EQ(z.Text, "Wöchentlich");
    EXPECT_EQ(z.Check, 1);
    EXPECT_EQ(s.mode, Woechentlich);
    // The unticked profile "a" is gone and the other two keep their order.
    EXPECT_EQ(s.Profile, (std::vector<std::string>{"g/b", "c d"}));
    EXPECT_NEAR(s.datum, Tag(20) + Um(10, 30, 15), 1e-9);
    EXPECT_NEAR(s.startzeit, Um(10, 30, 15), 1e-9);
    EXPECT_NEAR(s.Endzeit, Um(23, 0), 1e-9);
    EXPECT_NEAR(s.Intervall, Um(0, 5), 1e-9);
    EXPECT_NEAR(s.Toleranz, Um(0, 1, 30), 1e-9);
    EXPECT_EQ(s.wt, "1010100");
    EXPECT_EQ(s.Weeks, std::string(52, '1') + "0");
    EXPECT_EQ(s.monate, "000000000001");
    // Box 4 gives the pair 5,0 and box 66 the pair 6,6.
    EXPECT_EQ(s.TagAm, "5,0,6,6");
    EXPECT_EQ(s.LW, "/media/x");
    EXPECT_EQ(s.WindowsendeTyp, 5);
    EXPECT_EQ(s.Uberwachung.Flags, 273);
    EXPECT_EQ(s.Uberwachung.Unterordner, 0);
    EXPECT_EQ(s.Uberwachung.CountMax, 12);
    EXPECT_NEAR(s.Uberwachung.NextVersuch, Um(0, 0, 45), 1e-9);
    EXPECT_EQ(s.Email.Empfaenger, "a@b.de, c@d.de");
    EXPECT_EQ(s.Email.AttachmentFiles, "a.txt|b.txt");
    EXPECT_EQ(s.OrdnerErreichbar.Ordner, "/mnt/daten");
    EXPECT_EQ(s.TaskSofortStartenTage, 3);
    EXPECT_EQ(s.TaskZeiteinstellungenGeaendert, 0);
    EXPECT_EQ(s.Ausschlusszeit.WT, "1111100");
    EXPECT_NEAR(s.Ausschlusszeit.Zeit2, Tag(16) + Um(17, 30), 1e-9);
    // The never-zero tolerance reads back as the editor wrote it.
    TaskEinstellungen null = t;
    null.Toleranz = 0;
    // The same stored 0.000006 day looks different to the two readers: the scheduler works with
    // this smallest tolerance, while the editor shows the 0 that the user typed.
    EXPECT_NEAR(TaskDatei::LesenAusText(Text(null), Tag(16)).Task.Toleranz, 0.000006, 1e-12);
    EXPECT_EQ(Zurueck(Text(null)).Toleranz, 0);
}

// Follows one folder through several saves: new tasks get new numbers, and saving a known task
// replaces its settings but keeps what belongs to others.
TEST_F(TaskEditorDateiTest, NewTasksTakeTheNextFreeNumberAndSavesReplaceTheFileWhole) {
    TaskEinstellungen t = Beispiel();
    std::string erste;
    ASSERT_EQ(TaskDatei::Speichern(erste, "Erster", t, false), "");
    EXPECT_EQ(erste, "1.task");

    Task(3, {{"Name", "drei"}});
    Task(7, {{"Name", "sieben"}});
    std::string dateiname;
    ASSERT_EQ(TaskDatei::Speichern(dateiname, "Backup", t, false), "");
    // The folder holds 1, 3 and 7. The new number is one above the highest, so the gap at 2 stays
    // empty.
    EXPECT_EQ(dateiname, "8.task");
    const std::string pfad = Ctx().TaskOrdner + dateiname;
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    // The mask leaves just the permission bits: the owner may read and write, and nobody else has
    // access. IstSicher would refuse a file that others may write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string grund;
    EXPECT_TRUE(TaskDatei::IstSicher(pfad, grund)) << grund;
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Name", "", pfad), "Backup");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Aktiv", "", pfad), "1");

    // Meanwhile the user renamed and switched off the task, the scheduler kept its bookkeeping,
    // and the file lost its safe mode; the next save writes 8.task again and keeps all that.
    z_INI::ProfileSaveItemW("Task", "Name", "Umbenannt", pfad);
    z_INI::ProfileSaveItemW("Task", "Aktiv", "0", pfad);
    z_INI::ProfileSaveItemW("Task", "LastCheck", "461000000000000", pfad);
    ::chmod(pfad.c_str(), 0664);
    t.Profile = {{"neu", true}};
    // The name is filled this time, so the file is rewritten. The "Backup" passed here has no
    // effect, because a known task keeps the name in its file.
    ASSERT_EQ(TaskDatei::Speichern(dateiname, "Backup", t, false), "");
    EXPECT_EQ(dateiname, "8.task");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Name", "", pfad), "Umbenannt");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Aktiv", "", pfad), "0");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "LastCheck", "", pfad), "461000000000000");
    // The sample wrote three profiles and this save only one. The section must be replaced as a
    // whole, or Profil1 and Profil2 would remain and run.
    EXPECT_EQ(z_INI::ProfileGetKeys("Profile", pfad), (std::vector<std::string>{"Profil0", "ProfilAktiv0"}));
    // The save also restores the permissions after the 0664 above. Otherwise the scheduler would
    // refuse the file.
    EXPECT_TRUE(TaskDatei::IstSicher(pfad, grund)) << grund;

    // A number another editor holds (here a folder of that name) is passed over.
    MakeDirs(Ctx().TaskOrdner + "9.task");
    // Clearing the name makes this a new task again. With 8.task as the highest file the next
    // number would be 9, which the folder holds, so it becomes 10.
    dateiname.clear();
    ASSERT_EQ(TaskDatei::Speichern(dateiname, "Dritter", t, false), "");
    EXPECT_EQ(dateiname, "10.task");
}

// A failed save must return a message, leave the caller's file name as it was, and neither create
// nor change a file.
TEST_F(TaskEditorDateiTest, FailedSavesWriteNothing) {
    TaskEinstellungen t = Beispiel();
    // INI values end at the line break, so this path would put a second Name line into [Task]. The
    // writer refuses it and names the key at fault.
    t.LW = "/a\nName=gefälscht";
    std::string dateiname;
    const std::string fehler = TaskDatei::Speichern(dateiname, "x", t, false);
    EXPECT_NE(fehler.find("LW"), std::string::npos) << fehler;
    EXPECT_EQ(dateiname, "");
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 0);

    const std::string pfad = Task(2, {{"Name", "zwei"}, {"LW", "/alt"}});
    const std::string vorher = ReadFile(pfad);
    dateiname = "2.task";
    EXPECT_NE(TaskDatei::Speichern(dateiname, "", t, false), "");
    // The refusal comes before the existing file is touched, so the old task stays complete.
    EXPECT_EQ(ReadFile(pfad), vorher);

    // A task folder the user may not write: the error, and no file.
    WithoutOverride ohne;
    // Root may write into any folder whatever its mode, so the rest can be tested only when that
    // right can be dropped.
    if (!ohne.active() && geteuid() == 0) GTEST_SKIP() << "root without a way to drop the override";
    ::chmod(Ctx().TaskOrdner.c_str(), 0500);
    // A valid record again, so that the folder is the only possible reason for the failure.
    t = Beispiel();
    dateiname.clear();
    EXPECT_NE(TaskDatei::Speichern(dateiname, "x", t, false), "");
    EXPECT_EQ(dateiname, "");
    ::chmod(Ctx().TaskOrdner.c_str(), 0700);
    // The folder is writable again by now, and 2.task from above is still the only task in it.
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 2);
}

// A task that starts with the system is of use only if the scheduler starts too. Saving one
// therefore also changes the settings file and creates the autostart file, both outside the task
// folder.
TEST_F(TaskEditorDateiTest, WindowsStartTasksSwitchTheAutostartOn) {
    TaskEinstellungen t;
    t.Mode = Windowsstart;
    std::string dateiname;
    ASSERT_EQ(TaskDatei::Speichern(dateiname, "Start", t, false), "");
    EXPECT_EQ(z_INI::ProfileGetItemW("OptionenTimer", "AutomatischStarten", "", Ctx().IniDatei), "1");
    EXPECT_TRUE(Exists(frmScheduler::AutostartDatei()));
}

// A bad key costs only its own value: it takes its default, its name goes on the error list, and
// the keys around it load as usual.
TEST_F(TaskEditorDateiTest, EveryKeyFallsBackToItsOwnDefault) {
    struct Fall {
        const char* was;
        std::string text;
        std::function<void(const TaskEinstellungen&)> pruefen;
        // The keys the reader must report. An empty list says that the fallback happens silently,
        // as for masks of weekdays with a wrong length.
        std::vector<std::string> fehler;
    };
    const std::vector<Fall> faelle{
        {"a gap ends the profile list",
         "[Profile]\nProfil0=a\nProfilAktiv0=1\nProfil1=g/b\nProfil3=c\n",
         [](const auto& t) {
             // A profile is ticked by -1 or by a missing key, not by 1, so "a" ends up unticked
             // and "g/b" ticked. Profil3 lies behind the gap at Profil2 and isn't read.
             EXPECT_EQ(t.Profile, (std::vector<TaskProfileintrag>{{"a", false}, {"g/b", true}}));
         },
         {}},
        {"all weekdays for none",
         "[Task]\nWT=0000000\n",
         [](const auto& t) { EXPECT_EQ(t.WT, TaskDatei::Alle<7>()); },
         {}},
        {"all weekdays for a wrong length",
         "[Task]\nWT=1010\n",
         [](const auto& t) { EXPECT_EQ(t.WT, TaskDatei::Alle<7>()); },
         {}},
        {"a monthly task ticks January",
         "[Task]\nMode=3\n",
         [](const auto& t) { EXPECT_TRUE(t.Monate[0]); },
         {}},
        {"a daily task ticks no month",
         "[Task]\nMode=1\n",
         [](const auto& t) { EXPECT_FALSE(t.Monate[0]); },
         {}},
        {"week 53 follows week 52",
         "[Task]\nWeeks=" + std::string(51, '1') + "0\n",
         [](const auto& t) {
             EXPECT_TRUE(t.Weeks[50]);
             // The text has 52 characters, and the missing week 53 takes the value of week 52,
             // here off.
             EXPECT_FALSE(t.Weeks[51]);
             EXPECT_FALSE(t.Weeks[52]);
         },
         {}},
        {"a bad tolerance names its key once, the rest loads",
         "[Task]\nToleranz=x\nMode=2\nIntervall=111110000115741\n",
         [](const auto& t) {
             EXPECT_EQ(t.Toleranz, 3600);
             EXPECT_EQ(t.Mode, 2);
             // 0.0000115741 day times 86400 is one second.
             EXPECT_EQ(t.Intervall, 1);
         },
         {"Toleranz"}},
        {"a start mode outside the list",
         "[Task]\nMode=9\nLW=/x\n",
         [](const auto& t) {
             // The mode falls back to 0, and the key after it still loads.
             EXPECT_EQ(t.Mode, 0);
             EXPECT_EQ(t.LW, "/x");
         },
         {"Mode"}},
        {"a short day mask clears the other days",
         "[Task]\nTagAm=0001\n",
         [](const auto& t) {
             // Unlike a short weekday mask, which falls back to all days, a short day mask is
             // filled up with days that are off. The 1 at index 3 is the fourth day of the month.
             std::array<bool, 67> erwartet{};
             erwartet[3] = true;
             EXPECT_EQ(t.TagAm, erwartet);
         },
         {}},
        {"a day mask too long",
         "[Task]\nTagAm=" + std::string(68, '1') + "\n",
         [](const auto& t) { EXPECT_EQ(t.TagAm, (std::array<bool, 67>{})); },
         {"TagAm"}},
        {"missing, empty or exponent dates are today",
         "[Task]\nEndzeit=4.6E+14\nDatum=\n",
         [](const auto& t) {
             // A number with an exponent isn't accepted as a stored date, and none of these cases
             // is reported. Today means midnight, although the reader was given 09:00.
             EXPECT_EQ(t.Datum, Tag(16));
             EXPECT_EQ(t.Endzeit, Tag(16));
             EXPECT_EQ(t.Toleranz, 3600);
             EXPECT_EQ(t.Uberwachung.NextVersuch, 60);
             EXPECT_EQ(t.Ausschlusszeit.Zeit1, 37602);
         },
         {}},
        {"numbers that are none",
         "[Task]\nWindowsBeenden=ja\nCutLogFileDays=3x\nEmailVersendenRule=5\n[Profile]\nProfil0="
         "a\nProfilAktiv0=?\n",
         [](const auto& t) {
             EXPECT_FALSE(t.WindowsBeenden.Aktiv);
             // Here "3x" is no number at all and gives the default 30. The rule 5 is a number but
             // outside the list and is reported in the same way.
             EXPECT_EQ(t.CutLogFileDays, 30);
             EXPECT_EQ(t.Email.VersendenRule, 0);
             EXPECT_TRUE(t.Profile.at(0).Aktiv);
         },
         {"WindowsBeenden", "CutLogFileDays", "EmailVersendenRule", "ProfilAktiv0"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<std::string> fehler;
        f.pruefen(Zurueck(f.text, &fehler));
        // Both lists are sorted, so the test demands the right names but not the order in which
        // the reader finds them.
        std::sort(fehler.begin(), fehler.end());
        std::vector<std::string> erwartet = f.fehler;
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(fehler, erwartet);
    }
    // A file without keys reads as the record's defaults.
    TaskEinstellungen leer;
    // These two defaults depend on the day of reading, so the record can't hold them by itself.
    leer.Datum = leer.Endzeit = Tag(16);
    EXPECT_TRUE(Zurueck("") == leer);
}

// Weeks begin on Monday, and the first is the one with the year's first Thursday. Days around New
// Year can therefore belong to a week of the neighbouring year: 29 December 2014 lies in week 1
// and 1 January 2016 in week 53.
TEST(TaskDateiText, CalendarWeeks) {
    const auto tag = [](int j, int m, int d) { return DateSerial::FromParts(j, m, d); };
    EXPECT_EQ(TaskDatei::KalenderWoche(tag(2014, 12, 29)), 1);
    EXPECT_EQ(TaskDatei::KalenderWoche(tag(2016, 1, 1)), 53);
    EXPECT_EQ(TaskDatei::KalenderWoche(tag(2018, 12, 31)), 1);
    EXPECT_EQ(TaskDatei::KalenderWoche(tag(2021, 1, 3)), 53);
    // The time of day, here 18:00, must not change the week.
    EXPECT_EQ(TaskDatei::KalenderWoche(tag(2026, 12, 10) + 0.75), 50);
    EXPECT_EQ(TaskDatei::Datum_aus_Woche(2015, 1), tag(2014, 12, 29));
    EXPECT_EQ(TaskDatei::Datum_aus_Woche(2016, 1), tag(2016, 1, 4));
    // 2021 has only 52 weeks. Week 53 is counted on from 4 January 2021 by 52 * 7 days and lands
    // on the first Monday of 2022.
    EXPECT_EQ(TaskDatei::Datum_aus_Woche(2021, 53), tag(2022, 1, 3));
    // A year of 0 gives 0 instead of a date.
    EXPECT_EQ(TaskDatei::Datum_aus_Woche(0, 5), 0);
    // Every week's Monday lies in that week.
    for (int16_t w = 1; w <= 52; ++w) EXPECT_EQ(TaskDatei::KalenderWoche(TaskDatei::Datum_aus_Woche(2026, w)), w);
}

// A task file the editor wrote ends in its end line: cut after any complete line the scheduler
// does not load it (and says so once), whole it does; a file without the marks loads as before.
TEST_F(TaskEditorDateiTest, ATaskFileCutAfterAnyLineIsNotLoaded) {
    for (const char* p : {"g/b.pas", "a.pas", "c d.pas"}) {
        MakeDirs(Ctx().ProfilOrdner + "g");
        WriteFile(Ctx().ProfilOrdner + p, "");
    }
    std::string dateiname;
    ASSERT_EQ(TaskDatei::Speichern(dateiname, "Wöchentlich", Beispiel(), true), "");
    const std::string pfad = Ctx().TaskOrdner + dateiname;
    const std::string text = ReadFile(pfad);
    std::vector<std::string> zeilen;
    // Splits the text at the line breaks. The last line ends in one too, so e + 1 then equals the
    // size and the loop stops.
    for (size_t a = 0, e; a < text.size(); a = e + 1) {
        e = text.find('\n', a);
        zeilen.push_back(text.substr(a, e - a));
    }
    ASSERT_GT(zeilen.size(), 20u);
    // The writer puts its begin mark in the first line and its end mark in the last. The begin
    // mark tells the reader that an end mark must follow.
    EXPECT_EQ(zeilen.front(), z_INI::IniDocument::kOwnBegin);
    EXPECT_EQ(zeilen.back(), z_INI::IniDocument::kOwnEnd);
    // Loads the folder anew and reports whether the file got a row.
    const auto geladen = [&] {
        s_.Ablage().Init_Taskliste(false);
        return s_.tvwTask.Finden(dateiname) >= 0;
    };
    // Counts over the whole log since the start of the test, so a repeated message would show as
    // 2.
    const auto gemeldet = [&] {
        int n = 0;
        for (const auto& z : fenster_.log) n += z.text.find("unvollständig") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(geladen());
    // Runs from the begin mark alone up to the file that lacks nothing but the end mark. That last
    // cut holds all keys and must still be refused.
    for (size_t n = 1; n < zeilen.size(); ++n) {
        SCOPED_TRACE(std::to_string(n) + " lines");
        std::string teil;
        for (size_t i = 0; i < n; ++i) teil += zeilen[i] + "\n";
        WriteFile(pfad, teil);
        EXPECT_FALSE(geladen());
        EXPECT_EQ(gemeldet(), 1) << "said once while the file stays cut";
    }
    WriteFile(pfad, text);
    EXPECT_TRUE(geladen());
    // Leaves out the first and last line, both marks. Such a file makes no promise of an end line,
    // so it loads without one.
    std::string ohneMarken;
    for (size_t i = 1; i + 1 < zeilen.size(); ++i) ohneMarken += zeilen[i] + "\n";
    WriteFile(pfad, ohneMarken);
    EXPECT_TRUE(geladen());
    EXPECT_EQ(s_.tvwTask.Zeile(s_.tvwTask.Finden(dateiname)).Text, "Wöchentlich");
}

// The scheduler and the task editor read one task file alike: the days and profiles the editor
// ticks are the ones the task starts on and runs, so that saving from the editor changes nothing.
TEST_F(TaskEditorDateiTest, TheSchedulerAndTheEditorReadTheSameSchedule) {
    // Turns the editor's tick boxes into the text of 0 and 1 that the scheduler keeps.
    const auto maske = [](const auto& boxen) {
        std::string s;
        for (const bool b : boxen) s += b ? '1' : '0';
        return s;
    };
    struct Fall {
        std::string task, profile;  // the lines of [Task] and [Profile]
        std::string wt, monate, weeks, ausschlussWt, profilSpalte;
    };
    const std::string alleWochen(53, '1');
    // A weekday mask with a wrong length or a character that is no digit means all days; in a
    // proper one each digit but 0 counts as set, so 0200300 becomes 0100100. A bad month mask of a
    // monthly task gives January. In the weeks an x is off and a 2 is on, and week 53 copies week
    // 52: 50 ones and "x2" become 50 ones, 0, 1 and 1.
    const std::vector<Fall> faelle{
        {"WT=1010\r\n", "", "1111111", "000000000000", alleWochen, "1111111", ""},
        {"WT=10100000\r\nAusschlusszeitWT=11\r\n", "", "1111111", "000000000000", alleWochen, "1111111", ""},
        {"WT=1x10000\r\nAusschlusszeitWT=11x1100\r\n", "", "1111111", "000000000000", alleWochen, "1111111", ""},
        {"WT=0200300\r\nAusschlusszeitWT=1100000\r\n", "", "0100100", "000000000000", alleWochen, "1100000", ""},
        {"Mode=3\r\nMonate=1010\r\n", "", "1111111", "100000000000", alleWochen, "1111111", ""},
        {"Mode=3\r\nMonate=00200000000x\r\n", "", "1111111", "100000000000", alleWochen, "1111111", ""},
        {"Mode=2\r\nMonate=002000000001\r\n", "", "1111111", "001000000001", alleWochen, "1111111", ""},
        {"Weeks=" + std::string(50, '1') + "x2\r\n", "", "1111111", "000000000000",
         std::string(50, '1') + "0" + "11", "1111111", ""},
        {"", "Profil0=a\r\nProfil1=g/b\r\nProfilAktiv1=\r\nProfil2=c\r\nProfilAktiv2=0\r\nProfil3=d\r\n"
             "ProfilAktiv3=1\r\nProfil4=e\r\nProfilAktiv4=-1\r\nProfil5=f\r\nProfilAktiv5=ja\r\n",
         "1111111", "000000000000", alleWochen, "1111111", "a / b / e / f"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.task + f.profile);
        const std::string text = "[Task]\r\n" + f.task + "[Profile]\r\n" + f.profile;
        const SchedulerTask s = TaskDatei::LesenAusText(text, Tag(16)).Task;
        std::vector<std::string> fehler;
        const TaskEinstellungen e = TaskDatei::EinstellungenAusText(text, Tag(16) + Um(9, 0), fehler);
        EXPECT_EQ(s.wt, f.wt);
        EXPECT_EQ(maske(e.WT), f.wt);
        EXPECT_EQ(s.monate, f.monate);
        EXPECT_EQ(maske(e.Monate), f.monate);
        EXPECT_EQ(s.Weeks, f.weeks);
        EXPECT_EQ(maske(e.Weeks), f.weeks);
        EXPECT_EQ(s.Ausschlusszeit.WT, f.ausschlussWt);
        EXPECT_EQ(maske(e.Ausschlusszeit.WT), f.ausschlussWt);
        // LesenAusText is given no profile folder, so the column names the active profiles without
        // looking for their files.
        EXPECT_EQ(TaskDatei::LesenAusText(text, Tag(16)).Zellen[SpalteProfile].Text, f.profilSpalte);
        // In the last case 0 and 1 both leave a profile out, while an empty value, a missing key,
        // -1 and "ja" let it run. What runs must match what is ticked, in the same order.
        std::vector<std::string> laeuft, angehakt;
        for (const std::string& p : s.Profile) laeuft.push_back(p);
        for (const TaskProfileintrag& p : e.Profile)
            if (p.Aktiv) angehakt.push_back(p.Pfad);
        EXPECT_EQ(laeuft, angehakt);
    }
}
