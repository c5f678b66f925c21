/*
 * Checks when the scheduler may become active and what it leaves behind: the start lock, the log
 * texts, the autostart entry and the window state. The log is the main evidence, so tests empty it
 * before a step and compare what that step wrote. Timer_Start takes the lock and TimerStoppen
 * gives it back, but not while a task is running. A lock held elsewhere, by the service or by a
 * second process, makes Timer_Start log one message and stay inactive.
 */
#include "LaufFixture.h"
#include "platform/z_INI.h"
#include "startup/Programmstart.h"

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace testsupport;

namespace {

class AktivierungTest : public SchedulerTest {
  protected:
    std::vector<std::string> Texte() const {
        std::vector<std::string> t;
        for (const auto& z : fenster_.log) t.push_back(z.text);
        return t;
    }
    // Asks for the lock by name, so it is true whether this scheduler or another process holds it.
    bool Gesperrt() const { return z_MainInit::MutexExists(modMain::kMutexSchedulerStartGlobal); }
    frmScheduler s_{fenster_, uhr_};
};

std::string Rule() { return std::string(50, '-'); }

} // namespace

TEST_F(AktivierungTest, ActivationHoldsTheStartLockAndDeactivationReleasesIt) {
    s_.Timer_Start();
    EXPECT_TRUE(s_.Aktiv());
    EXPECT_TRUE(Gesperrt());
    EXPECT_EQ(Texte(), (std::vector<std::string>{Rule(), "Scheduler ist aktiviert.",
                                                 "Hinweis: Es sind keine Tasks vorhanden oder aktiviert."}));

    // With a task running the deactivation waits for it.
    testsupport::WriteFile(Ctx().ProfilOrdner + "a.pas", "");
    Task(1, {{"Name", "Eins"}, {"Aktiv", "1"}}, {{"Profil0", "a"}});
    // Loaded after the task has been written, so that Tasklauf can address it as row 0.
    s_.Ablage().Init_Taskliste(false);
    // The expectations in the callback count only if the copy run really happens; without this
    // flag a task that never started would pass unnoticed.
    bool gelaufen = false;
    Tasklauf(s_, 0, [&] {
        gelaufen = true;
        fenster_.log.clear();
        s_.TimerStoppen();
        EXPECT_EQ(Texte(),
                  (std::vector<std::string>{"Scheduler wird deaktiviert.", "Warte auf Beendigung des Tasks..."}));
        EXPECT_TRUE(s_.Aktiv());
        EXPECT_EQ(Ctx().Vorgangsstatus.load(), 3);
        // Activation while a task runs does nothing at all.
        fenster_.log.clear();
        s_.Timer_Start();
        EXPECT_TRUE(fenster_.log.empty());
    });
    EXPECT_TRUE(gelaufen);
    // The request made during the run has not ended the activation when Tasklauf returns. The
    // second TimerStoppen, now without a running task, completes it and frees the lock.
    EXPECT_TRUE(s_.Aktiv());

    fenster_.log.clear();
    s_.TimerStoppen();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Scheduler wird deaktiviert.", Rule(), "Scheduler ist deaktiviert."}));
    EXPECT_FALSE(s_.Aktiv());
    EXPECT_FALSE(Gesperrt());
}

TEST_F(AktivierungTest, ActivationIsRefusedWhileTheServiceOrAnotherSchedulerIsActive) {
    {
        // Lives only in this block: the service mutex has to be gone before the next part, which
        // expects the message about another scheduler process.
        const z_MainInit::HMutex dienst = z_MainInit::CreateNamedMutex(modMain::kMutexSchedulerService);
        s_.Timer_Start();
    }
    ASSERT_EQ(fenster_.log.size(), 1u);
    EXPECT_EQ(fenster_.log[0].text,
              "Der Scheduler kann nicht aktiviert werden, solange der Scheduler-Dienst noch gestartet ist.");
    EXPECT_EQ(fenster_.log[0].farbe, 255);
    EXPECT_FALSE(s_.Aktiv());

    // Another process holds the start lock.
    const std::string pfad = z_MainInit::MutexPath(modMain::kMutexSchedulerStartGlobal);
    // "-o": only flock itself holds the lock, not the command it runs.
    const char* argv[] = {"flock", "-o", pfad.c_str(), "sleep", "30", nullptr};
    pid_t kind = 0;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // With the default group of 0 the child leads a new process group whose id is its own pid. The
    // kill on -kind therefore reaches flock and the sleep it started, but not the test.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    ASSERT_EQ(posix_spawnp(&kind, "flock", nullptr, &attr, const_cast<char**>(argv), environ), 0);
    posix_spawnattr_destroy(&attr);
    // flock takes the lock some time after the spawn returns, so poll for it, at most 500 times 10
    // ms, about 5 seconds.
    for (int i = 0; i < 500 && !Gesperrt(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fenster_.log.clear();
    s_.Timer_Start();
    ::kill(-kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    // The child is ended before the assertions, so a failing one leaves no sleep behind. The last
    // activation needs the lock free, hence the second poll.
    for (int i = 0; i < 500 && Gesperrt(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(fenster_.log.size(), 1u);
    EXPECT_EQ(fenster_.log[0].text,
              "Der Scheduler kann nicht gestartet werden, solange ein anderer Schedulerprozess noch aktiviert ist!");
    EXPECT_FALSE(s_.Aktiv());

    // Once the other process is gone the scheduler activates.
    s_.Timer_Start();
    EXPECT_TRUE(s_.Aktiv());
}

TEST_F(AktivierungTest, AutostartEntryIsWrittenAndRemoved) {
    const std::string datei = frmScheduler::AutostartDatei();
    EXPECT_EQ(datei, std::string(getenv("XDG_CONFIG_HOME")) + "/autostart/tolvane-scheduler.desktop");
    z_INI::ProfileSaveItemW("OptionenTimer", "AutomatischStarten", "1", Ctx().IniDatei);
    frmScheduler::TimerAutomatischStarten();
    const std::string text = ReadFile(datei);
    char exe[4096];
    // readlink writes no terminating zero; the path is valid only for the n characters returned.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    // The line breaks on both sides make the search match a whole line, not a part of a longer
    // one.
    EXPECT_NE(text.find("\nName=Tolvane Scheduler\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=tolvane\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=\"" + std::string(exe, static_cast<size_t>(n)) + "\" -S -a -ws\n"), std::string::npos)
        << text;

    z_INI::ProfileSaveItemW("OptionenTimer", "AutomatischStarten", "0", Ctx().IniDatei);
    frmScheduler::TimerAutomatischStarten();
    EXPECT_FALSE(Exists(datei));
}

TEST_F(AktivierungTest, StartWithActivateSwitchActivatesAndMinimises) {
    struct Fenster : TestFenster {
        std::vector<int> zustaende;
        void SetFensterzustand(int z) override { zustaende.push_back(z); }
    } fenster;
    frmScheduler s(fenster, uhr_);
    Ctx().Kommando.KommandozeilenSchedulerAktivieren = 1;
    Ctx().Kommando.KommandozeilenWindowsstart = 1;
    s.Init_TimerStart();
    EXPECT_TRUE(s.Aktiv());
    EXPECT_EQ(fenster.zustaende, std::vector<int>{1});
    EXPECT_EQ(Ctx().Kommando.KommandozeilenWindowsstart, 1);
    s.Timer_Stop();

    // Without "-a" the scheduler stays inactive and start-up tasks never become due.
    frmScheduler ohne(fenster, uhr_);
    // The activation request is not reset in this test, so staying inactive here relies on the
    // first scheduler having used it up.
    ohne.Init_TimerStart();
    EXPECT_FALSE(ohne.Aktiv());
    EXPECT_EQ(Ctx().Kommando.KommandozeilenWindowsstart, 0);
}
