#include "SchedulerFixture.h"
#include "platform/z_INI.h"
#include "scheduler/TaskDatei.h"

#include <unistd.h>

using namespace testsupport;

namespace {

class TaskDateiTest : public SchedulerTest {
  protected:
    const SchedulerTask& Geladen(int n) {
        s_.Init_Taskliste(false);
        const int i = s_.tvwTask.Finden(std::to_string(n) + ".task");
        EXPECT_GE(i, 0);
        return s_.tvwTask.Zeile(i).Task;
    }
    frmScheduler s_{fenster_, uhr_};
};

} // namespace

TEST_F(TaskDateiTest, MissingKeysGiveTheDefaults) {
    Task(1, {});
    const SchedulerTask& t = Geladen(1);
    const TaskZeile& z = s_.tvwTask.Zeile(0);
    EXPECT_EQ(z.Text, "-");
    EXPECT_EQ(z.Check, 0);
    EXPECT_EQ(t.mode, 0);
    EXPECT_DOUBLE_EQ(t.datum, Tag(16));
    EXPECT_DOUBLE_EQ(t.Endzeit, 0);
    EXPECT_NEAR(t.Intervall, 1 / 24.0, 1e-10);
    EXPECT_NEAR(t.Toleranz, 1 / 24.0, 1e-10);
    EXPECT_NEAR(t.UberwachungNextVersuch, 1 / 1440.0, 1e-10);
    EXPECT_EQ(t.wt, "1111111");
    EXPECT_EQ(t.Weeks, std::string(53, '1'));
    EXPECT_EQ(t.monate, "000000000000");
    EXPECT_EQ(t.TagAm, "");
    EXPECT_EQ(t.UberwachungUnterordner, 1);
    EXPECT_EQ(t.UberwachungCountMax, 5);
    EXPECT_EQ(t.AusschlussZeitWT, "1111111");
    EXPECT_EQ(t.ProtokollDateiname, "1.txt");
    EXPECT_EQ(t.firststart, 1);
}

TEST_F(TaskDateiTest, ValuesAreCorrectedAsRead) {
    struct Fall {
        std::map<std::string, std::string> keys;
        std::function<void(const SchedulerTask&)> pruefen;
    };
    const std::vector<Fall> faelle{
        {{{"Mode", "4"}, {"Intervall", Dauer(0.00001)}},
         [](const SchedulerTask& t) { EXPECT_NEAR(t.Intervall, 0.00006, 1e-12); }},
        {{{"Mode", "4"}, {"Intervall", Dauer(1 / 24.0)}, {"Toleranz", Dauer(2 / 24.0)}},
         [](const SchedulerTask& t) { EXPECT_NEAR(t.Toleranz, 1 / 24.0 - 0.00001, 1e-10); }},
        {{{"Toleranz", "111110000000000"}, {"UberwachungNextVersuch", "111110000000000"}},
         [](const SchedulerTask& t) {
             EXPECT_NEAR(t.Toleranz, 0.000006, 1e-12);
             EXPECT_NEAR(t.UberwachungNextVersuch, 0.0006944444, 1e-12);
         }},
        {{{"UberwachungNextVersuch", "111110000060000"}},
         [](const SchedulerTask& t) { EXPECT_NEAR(t.UberwachungNextVersuch, 0.000006, 1e-12); }},
        {{{"Weeks", std::string(51, '1') + "0"}}, [](const SchedulerTask& t) { EXPECT_EQ(t.Weeks, std::string(51, '1') + "00"); }},
        {{{"Mode", "3"}, {"Monate", "000000000000"}}, [](const SchedulerTask& t) { EXPECT_EQ(t.monate, "100000000000"); }},
        {{{"Mode", "2"}, {"Monate", "000000000000"}}, [](const SchedulerTask& t) { EXPECT_EQ(t.monate, "000000000000"); }},
        {{{"WT", "0000000"}}, [](const SchedulerTask& t) { EXPECT_EQ(t.wt, "1111111"); }},
        {{{"OrdnerErreichbar", "1"}, {"OrdnerErreichbarOrdner", "   "}},
         [](const SchedulerTask& t) { EXPECT_EQ(t.OrdnerErreichbar, 0); }},
        {{{"TaskSofortStarten", "0"}, {"TaskSofortStartenTage", "9"}, {"CutLogFile", "1"}},
         [](const SchedulerTask& t) {
             EXPECT_EQ(t.TaskSofortStartenTage, 0);
             EXPECT_EQ(t.CutLogFileDays, 30);
         }},
        {{{"UberwachungCount", "12abc"}, {"WaittimeProfilstart", "x"}},
         [](const SchedulerTask& t) {
             EXPECT_EQ(t.UberwachungCountMax, 12);
             EXPECT_EQ(t.WaittimeProfilstart, 0);
         }},
        {{{"Datum", DateSerial::IniDateValue(Tag(20) + Um(10, 30))}, {"Ausschlusszeit1", "376020416666667"}},
         [](const SchedulerTask& t) {
             EXPECT_NEAR(t.startzeit, Um(10, 30), 1e-9);
             EXPECT_NEAR(t.AusschlussZeit1, 37602 + 1 / 24.0, 1e-9);
         }},
    };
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

TEST_F(TaskDateiTest, OldMonthlyKeysAreMigratedAndWrittenBack) {
    const std::string a = Task(1, {{"TagAktiv", "0"}, {"Tag", "1,15,x,31,45,0"}, {"Mode", "3"}});
    const std::string b = Task(2, {{"TagAktiv", "1"}, {"TagWelcher", "4"}, {"TagName", "6"}});
    const std::string c = Task(3, {{"TagAktiv", "1"}, {"TagWelcher", "9"}, {"TagName", "70"}});
    const std::string d = Task(4, {{"TagAktiv", "1"}, {"TagWelcher", "5"}, {"TagName", "0"}});
    s_.Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.TagAm, "1,0,15,0,31,0");
    EXPECT_EQ(s_.tvwTask.Zeile(1).Task.TagAm, "5,7");
    EXPECT_EQ(s_.tvwTask.Zeile(2).Task.TagAm, "");
    EXPECT_EQ(s_.tvwTask.Zeile(3).Task.TagAm, "6,6");
    std::string mask(67, '0');
    mask[0] = mask[14] = mask[30] = '1';
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAm", "?", a), mask);
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAktiv", "?", a), "-1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "Tag", "?", a), "");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAm", "?", b), std::string(65, '0') + "10");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagWelcher", "?", b), "0");
    EXPECT_EQ(z_INI::ProfileGetItemW("Task", "TagAm", "?", c), std::string(67, '0'));
    // A second load has nothing left to migrate.
    const std::string vorher = ReadFile(a);
    s_.Init_Taskliste(true);
    EXPECT_EQ(ReadFile(a), vorher);
}

TEST_F(TaskDateiTest, OnlyNumberedTaskFilesAreListed) {
    MakeDirs(Ctx().TaskOrdner + "7.task");
    Task(0, {{"Name", "kein"}}, {}, "abc.task");
    Task(0, {{"Name", "bak"}}, {}, "3.task.bak");
    Task(0, {{"Name", "zu gross"}}, {}, "99999999999.task");
    Task(0, {{"Name", "gross"}}, {}, "5.TASK");
    Task(9, {{"Name", "neun"}});
    Task(10, {{"Name", "zehn"}});
    EXPECT_EQ(s_.GetMaxTaskFileNumber(), 10);
    s_.Init_Taskliste(false);
    ASSERT_EQ(s_.tvwTask.Count(), 3);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.dateiname, "5.task");
    EXPECT_EQ(s_.tvwTask.Zeile(0).Text, "gross");
    // Reloading keeps one row per file.
    s_.Init_Taskliste(true);
    EXPECT_EQ(s_.tvwTask.Count(), 3);
    EXPECT_EQ(fenster_.status.back(), "Tasks: 0/3 ");
}

TEST_F(TaskDateiTest, EmptyTaskFolderGivesNumberZero) { EXPECT_EQ(s_.GetMaxTaskFileNumber(), 0); }

TEST_F(TaskDateiTest, UnsafeTaskFilesAreRefusedOnce) {
    const std::string offen = Task(1, {{"Name", "offen"}});
    const std::string fremd = Task(2, {{"Name", "fremd"}});
    Task(3, {{"Name", "gut"}});
    ::chmod(offen.c_str(), 0666);
    if (geteuid() == 0) ASSERT_EQ(::chown(fremd.c_str(), 4242, 4242), 0);
    else ::chmod(fremd.c_str(), 0620);
    s_.Init_Taskliste(false);
    s_.Init_Taskliste(true);
    ASSERT_EQ(s_.tvwTask.Count(), 1);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Text, "gut");
    int meldungen = 0;
    for (const auto& z : fenster_.log)
        if (z.text.find("nicht sicher") != std::string::npos) ++meldungen;
    EXPECT_EQ(meldungen, 2);
}

TEST_F(TaskDateiTest, ServiceLoadsOnlyTasksWhoseAktivIsExactlyOne) {
    Task(1, {{"Name", "a"}, {"Aktiv", "1"}});
    Task(2, {{"Name", "b"}, {"Aktiv", "-1"}});
    Task(3, {{"Name", "c"}, {"Aktiv", "0"}});
    s_.Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Count(), 3);
    EXPECT_EQ(s_.tvwTask.Zeile(1).Check, 1);
    Ctx().Dienstmodus = 1;
    s_.Init_Taskliste(true);
    ASSERT_EQ(s_.tvwTask.Count(), 1);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Text, "a");
    const std::string service = ReadFile(Ctx().LogOrdner + "/Service.log");
    EXPECT_NE(service.find("Task 'b' entfernt."), std::string::npos);
}

TEST_F(TaskDateiTest, ProfilesStopAtTheFirstGapAndStayInsideTheProfileFolder) {
    for (const char* p : {"Daten.pas", "Gruppe/Bilder.pas", "Musik.pas"}) {
        MakeDirs(Ctx().ProfilOrdner + "Gruppe");
        WriteFile(Ctx().ProfilOrdner + p, "");
    }
    WriteFile(Ctx().Datapath + "/aussen.pas", "");
    Task(1, {}, {{"Profil0", "Daten"}, {"Profil1", ""}, {"Profil2", "Musik"}});
    Task(2, {}, {{"Profil0", "../aussen"}, {"Profil1", Ctx().Datapath + "/aussen"}, {"Profil2", "Gruppe/Bilder"},
                 {"Profil3", "Musik"}, {"ProfilAktiv3", "0"}, {"Profil4", "Fehlt"}});
    s_.Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteProfile].Text, "Daten");
    EXPECT_EQ(s_.tvwTask.Zeile(1).Zellen[SpalteProfile].Text, "Bilder");
    EXPECT_EQ(s_.tvwTask.Zeile(1).Task.Profile, std::vector<std::string>{"Gruppe/Bilder"});
}

TEST_F(TaskDateiTest, SwitchedOffOwnMailSettingsAreCleared) {
    const std::string pfad = Task(1, {{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "a@b.de"},
                                      {"EmailVersendenRule", "1"}, {"ProProfilEmailVersenden", "1"}});
    s_.Init_Taskliste(false);
    EXPECT_EQ(s_.tvwTask.Zeile(0).Task.EmailProProfilVersenden, 1);
    z_INI::ProfileSaveItemW("Task", "EmailEmpfängerBenutzen", "0", pfad);
    s_.Init_Taskliste(true);
    const SchedulerTask& t = s_.tvwTask.Zeile(0).Task;
    EXPECT_EQ(t.EmailEmpfaenger, "");
    EXPECT_EQ(t.EmailVersendenRule, 0);
    EXPECT_EQ(t.EmailProProfilVersenden, 0);
}

TEST(TaskDateiText, ReaderTakesAnyText) {
    const TaskZeile z = TaskDatei::LesenAusText("[Task]\nName=x\nMode=99999999999\nTagAm=1" + std::string(80, '1') +
                                                    "\nDatum=1e308\nToleranz=-5\n[Profile]\nProfil0=/etc/passwd\n",
                                                45000);
    EXPECT_EQ(z.Text, "x");
    EXPECT_EQ(z.Task.mode, INT32_MAX);
    EXPECT_TRUE(z.Task.Profile.empty());
    EXPECT_FALSE(z.Task.TagAm.empty());
}

TEST(TaskDateiText, TheActiveFlagIsTheSizeOfItsNumber) {
    const std::pair<const char*, int> faelle[] = {
        {"1", 1}, {"-1", 1}, {"0", 0}, {"2", 2}, {"-2147483648", INT32_MAX}, {"-99999999999", INT32_MAX}};
    for (const auto& [wert, check] : faelle)
        EXPECT_EQ(TaskDatei::LesenAusText(std::string("[Task]\nAktiv=") + wert + "\n", 45000).Check, check) << wert;
}
