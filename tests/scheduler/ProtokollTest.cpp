/*
 * Checks where a LogScheduler line ends up and in what form: in the window and several log files
 * for the interactive scheduler, in the service log and the service tool when Dienstmodus is set.
 * The clock is fixed, so whole lines can be compared including their time stamp. Lines written
 * during a task are checked from a callback inside a simulated run, since the task's own logs take
 * part only then. The remaining tests cover trimming the log, the row limit of the log pane, and
 * the task status in the grid and the service's status file.
 */
#include "LaufFixture.h"
#include "platform/Programmlog.h"
#include "platform/z_INI.h"
#include "reporting/Berichtsstand.h"

using namespace testsupport;

namespace {

class ProtokollTest : public SchedulerTest {
  protected:
    // GoogleTest calls only this override, so the base class's preparation has to be called
    // explicitly, and before the clock is set.
    void SetUp() override {
        SchedulerTest::SetUp();
        Stellen(Tag(16) + Um(9, 30, 15));
    }
    // Runs task 1 "Sicherung" (task log 1.txt, run log 1.log) and calls `waehrend` while it runs.
    void TaskLaeuft(const std::function<void()>& waehrend) {
        // The profile file is created before the task list is read, because the task names "a" as
        // its profile.
        testsupport::WriteFile(Ctx().ProfilOrdner + "a.pas", "");
        Task(1, {{"Name", "Sicherung"}, {"Aktiv", "1"}}, {{"Profil0", "a"}});
        s_.Ablage().Init_Taskliste(false);
        Tasklauf(s_, 0, waehrend);
    }
    // The check for an empty list matters: back() on an empty vector is undefined.
    std::string Letzte(const std::string& pfad) {
        const auto zeilen = ReadLines(pfad);
        return zeilen.empty() ? "" : zeilen.back();
    }
    frmScheduler s_{fenster_, uhr_};
};

} // namespace

// Outside a run the line goes to scheduler.log, and the file named by SchedulerLogDatei does not
// exist yet. During a run the same line must also be in the task log, the run log and that file.
TEST_F(ProtokollTest, WhileATaskRunsTheLineReachesAllFourLogs) {
    const std::string scheduler = Ctx().LogOrdner + "/scheduler.log";
    s_.LogScheduler("vorher");
    EXPECT_EQ(Letzte(scheduler), "16.12.2026 09:30:15 - vorher");
    EXPECT_FALSE(Exists(Ctx().SchedulerLogDatei));

    // If the callback were not called, its expectations would be skipped silently and the test
    // would pass. The flag, checked at the end, prevents that.
    bool gelaufen = false;
    TaskLaeuft([&] {
        gelaufen = true;
        s_.LogScheduler("Hallo");
        const std::string zeile = "16.12.2026 09:30:15 - Hallo";
        for (const std::string& p :
             {scheduler, Ctx().TaskOrdner + "1.txt", Ctx().TaskOrdner + "1.log", Ctx().SchedulerLogDatei})
            EXPECT_EQ(Letzte(p), zeile) << p;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(Ctx().SchedulerLogDatei.rfind(Ctx().LogOrdner + "/S", 0), 0u);
        // Inside the lambda a failing ASSERT leaves only the lambda, not the test; here it
        // protects the back() that follows.
        ASSERT_FALSE(fenster_.log.empty());
        EXPECT_EQ(fenster_.log.back().zeit, "16.12.2026 09:30:15");
    });
    EXPECT_TRUE(gelaufen);
}

TEST_F(ProtokollTest, ErrorLinesAndRules) {
    // Variables rather than literals, because LogScheduler changes them: an error adds the prefix
    // to the text and forces colour 255 and bold, whereas the return value stays without the
    // prefix.
    std::string text = "kaputt";
    long farbe = 0;
    bool fett = false, fehler = true;
    EXPECT_EQ(s_.LogScheduler(text, farbe, fett, fehler), "kaputt");
    EXPECT_EQ(text, "ERROR: kaputt");
    EXPECT_EQ(farbe, 255);
    EXPECT_TRUE(fett);
    EXPECT_EQ(fenster_.log.back().text, "ERROR: kaputt");
    EXPECT_EQ(fenster_.log.back().farbe, 255);
    // An error alone does not bring the window to the front; the option set next is needed for
    // that.
    EXPECT_EQ(fenster_.nachVorne, 0);
    Ctx().Options.Timer.FehlerFensterAnzeigen = 1;
    s_.LogScheduler("noch einmal", 0, false, true);
    EXPECT_EQ(fenster_.nachVorne, 1);

    // A text of exactly two characters starting with $ or % becomes a rule of the second
    // character, 75 or 50 long. Longer texts, a single "$" and a "$=" at the end of a text stay as
    // they are, so messages with prices or %TEMP% are not damaged.
    const std::vector<std::pair<std::string, std::string>> regeln{
        {"$=", std::string(75, '=')}, {"%-", std::string(50, '-')}, {"%=", std::string(50, '=')},
        {"$5 Rabatt", "$5 Rabatt"},   {"%TEMP% fehlt", "%TEMP% fehlt"}, {"$", "$"}, {"Preis $=", "Preis $="}};
    for (const auto& [ein, aus] : regeln) {
        s_.LogScheduler(ein);
        EXPECT_EQ(fenster_.log.back().text, aus);
        EXPECT_EQ(Letzte(Ctx().LogOrdner + "/scheduler.log"), "16.12.2026 09:30:15 - " + aus);
    }
    // The program log writer follows the same rule.
    Ctx().StartMode = SM_Hauptfenster;
    modMain::LogProtokoll("%TEMP% fehlt");
    modMain::LogProtokoll("%-");
    const auto programm = ReadLines(Ctx().LogOrdner + "/protokoll.log");
    // Exactly two lines: the scheduler lines written above left nothing in the program log.
    ASSERT_EQ(programm.size(), 2u);
    EXPECT_EQ(programm[0], "16.12.2026 09:30:15 - %TEMP% fehlt");
    EXPECT_EQ(programm[1], "16.12.2026 09:30:15 - " + std::string(50, '-'));
}

// The service tool gets the finished line with time stamp and prefix, identical to the one in the
// file. The window and scheduler.log get nothing.
TEST_F(ProtokollTest, ServiceLinesGoToTheServiceLogAndTheTool) {
    Ctx().Dienstmodus = 1;
    s_.LogScheduler("im Dienst", 0, false, true);
    EXPECT_TRUE(fenster_.log.empty());
    ASSERT_EQ(fenster_.dienst.size(), 1u);
    EXPECT_EQ(fenster_.dienst[0], "16.12.2026 09:30:15 - ERROR: im Dienst");
    EXPECT_EQ(Letzte(Ctx().LogOrdner + "/Service.log"), fenster_.dienst[0]);
    EXPECT_FALSE(Exists(Ctx().LogOrdner + "/scheduler.log"));
}

TEST_F(ProtokollTest, UnwritableTaskFolderCostsOnlyTheTaskLogs) {
    // A file where the task folder should be: nothing can be created inside it.
    const std::string kaputt = Ctx().Datapath + "/Kaputt";
    // A plain file in place of the folder makes opening fail for every user, whereas removed write
    // permission would not stop root.
    WriteFile(kaputt, "");
    bool gelaufen = false;
    TaskLaeuft([&] {
        gelaufen = true;
        // The task's two logs lie in that folder.
        LaufenderTask& t = modReporting::Task();
        // Redirected during the run, because the shared record of the running task describes this
        // task only then.
        t.LaufenderTaskProtokoll = kaputt + "/1.txt";
        t.LaufenderTaskLaufprotokoll = kaputt + "/1.log";
        s_.LogScheduler("Zeile");
        EXPECT_EQ(Letzte(Ctx().LogOrdner + "/scheduler.log"), "16.12.2026 09:30:15 - Zeile");
        EXPECT_EQ(Letzte(Ctx().SchedulerLogDatei), "16.12.2026 09:30:15 - Zeile");
    });
    EXPECT_TRUE(gelaufen);
    // Each of the two logs must have its own entry naming the file and the task, so one failure
    // must not hide the other.
    const std::string fehler = ReadFile(Ctx().LogOrdner + "/error.log");
    EXPECT_NE(fehler.find("Beim Schreibzugriff auf die Protokolldatei '" + kaputt + "/1.txt' des Task 'Sicherung'"),
              std::string::npos);
    EXPECT_NE(fehler.find("Beim Schreibzugriff auf die Protokolldatei '" + kaputt + "/1.log' des Task 'Sicherung'"),
              std::string::npos);
}

// With the clock at 16.12. and a limit of 30 days, the entry of 01.10. (76 days old) goes and the
// one of 15.12. stays.
TEST_F(ProtokollTest, SchedulerLogIsTrimmedOnlyWhenAsked) {
    const std::string log = Ctx().LogOrdner + "/scheduler.log";
    WriteFile(log, "01.10.2026 10:00:00 - alt\n15.12.2026 10:00:00 - neu\n");
    Ctx().Options.Timer.ProtokolleintraegeEntfernen = 0;
    s_.Cut_Scheduler_Log();
    EXPECT_EQ(ReadLines(log).size(), 2u);
    Ctx().Options.Timer.ProtokolleintraegeEntfernen = 1;
    Ctx().Options.Timer.ProtokolleintraegeEntfernenTage = 30;
    s_.Cut_Scheduler_Log();
    const auto zeilen = ReadLines(log);
    // Again two lines, as before trimming, because the trimming adds its own notice after removing
    // one. The count alone proves nothing, so the contents are compared as well.
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], "15.12.2026 10:00:00 - neu");
    EXPECT_NE(zeilen[1].find("wird auf alte Einträge überprüft"), std::string::npos);
}

TEST_F(ProtokollTest, TaskStatusPictureTooltipAndServiceFile) {
    const std::string datei = Ctx().ServiceTaskStatusDatei;
    s_.SetTaskStatus(1, 0); // empty grid: nothing, also in the service
    Task(3, {{"Name", "Drei"}, {"Aktiv", "1"}});
    s_.Ablage().Init_Taskliste(false);
    struct Fall {
        int status, bild;
        std::string tooltip;
    };
    const std::vector<Fall> faelle{{1, 15, "Task ist gestartet und läuft"},
                                   {2, 28, "Der Task wurde ohne Fehler beendet"},
                                   {3, 27, "Es sind Fehler beim letzten Tasklauf aufgetreten"},
                                   {4, 16, "Task ist angehalten"},
                                   {0, 3, ""},
                                   {7, 3, ""}};
    // The order matters: 0 follows a status with a tooltip, so its empty text shows that the old
    // one is cleared. An unknown status such as 7 looks like 0.
    for (const Fall& f : faelle) {
        s_.SetTaskStatus(f.status, 0);
        EXPECT_EQ(s_.tvwTask.Zeile(0).Bild, f.bild) << f.status;
        EXPECT_EQ(s_.tvwTask.Zeile(0).Zellen[SpalteTask].ToolTip, f.tooltip) << f.status;
    }
    EXPECT_FALSE(Exists(datei)); // the interactive scheduler never writes the file

    Ctx().Dienstmodus = 1;
    s_.SetTaskStatus(1, 0);
    // The entry is keyed by the name of the task file, not by the grid row (0) or the task's name.
    EXPECT_EQ(z_INI::ProfileGetItemW("3.task", "Status", "", datei), "1");
    s_.SetTaskStatus(4, 0); // paused stays "1"
    EXPECT_EQ(z_INI::ProfileGetItemW("3.task", "Status", "", datei), "1");
    s_.SetTaskStatus(3, 0);
    EXPECT_EQ(z_INI::ProfileGetItemW("3.task", "Status", "", datei), "3");
    s_.SetTaskStatus(0, 0);
    // Status 0 resets the picture in the grid but leaves the last stored result in the file.
    EXPECT_EQ(z_INI::ProfileGetItemW("3.task", "Status", "", datei), "3");
}

// One line more than the limit of 500 drops the second row, "Zeile 2", and keeps the first. The
// limit concerns only the pane: the file holds all 501 lines.
TEST_F(ProtokollTest, LogPaneKeepsItsFirstRowWithinTheLimit) {
    Ctx().Options.Protokollfenster.MaxZeilenanzahl = 500;
    for (int i = 1; i <= 501; ++i) s_.LogScheduler("Zeile " + std::to_string(i));
    ASSERT_EQ(fenster_.log.size(), 500u);
    EXPECT_EQ(fenster_.log[0].text, "Zeile 1");
    EXPECT_EQ(fenster_.log[1].text, "Zeile 3");
    EXPECT_EQ(ReadLines(Ctx().LogOrdner + "/scheduler.log").size(), 501u);
}
