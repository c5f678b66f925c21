// Mutexes, role start checks, the instance socket and SubMain with recording role windows.
#include "platform/RunContext.h"
#include "startup/DienstBeenden.h"
#include "startup/InstanceChannel.h"
#include "startup/Programmstart.h"
#include "startup/Mutexe.h"
#include "TestSupport.h"

#include "platform/modMainAll.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// Fixture for tests that take real mutexes. A successful start check keeps its mutexes after it
// returns, so TearDown gives up the role and application mutexes before the base class cleans up;
// otherwise a later test in the same process would find the role taken.
class StartTest : public DataFolderTest {
  protected:
    void TearDown() override {
        modMain::AktuelleRollenMutexe().Release();
        z_MainInit::xReleaseAppMutex();
        DataFolderTest::TearDown();
    }
    // Waits for a condition set by another thread.
    template <typename F> static bool Eventually(F f) {
        // Polls up to 100 times with 20 ms pauses, about two seconds. The call after the loop
        // catches a condition that came true during the last pause.
        for (int i = 0; i < 100; ++i) {
            if (f()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return f();
    }
};

TEST_F(StartTest, MutexIsHeldUntilReleased) {
    auto h = z_MainInit::CreateNamedMutex("TestRole");
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->Owned());
    EXPECT_TRUE(z_MainInit::MutexExists("TestRole"));
    // Opening a held name succeeds, so a non-null handle proves nothing; Owned() decides. This
    // holds within one process too, since ownership belongs to the handle.
    auto second = z_MainInit::CreateNamedMutex("TestRole");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->Owned()); // opened, but another handle holds it
    h->Release();
    EXPECT_FALSE(z_MainInit::MutexExists("TestRole"));

    z_MainInit::HMutex a, b;
    // One call takes two names, the plain one and the same name behind "Global\g".
    ASSERT_TRUE(z_MainInit::xCreateMutex("Pair", true, false, a, b));
    EXPECT_TRUE(z_MainInit::MutexExists("Pair"));
    EXPECT_TRUE(z_MainInit::MutexExists("Global\\gPair"));
    const std::string path = z_MainInit::MutexPath("Global\\gPair");
    // The name becomes a file name: the backslash turns into a dot and ".lock" is appended, so no
    // name can reach into another folder through it.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "Global.gPair.lock");
    struct stat st {};
    ASSERT_EQ(stat(z_MainInit::MutexFolder().c_str(), &st), 0);
    // Only the owner may enter the folder; the mask removes the file type bits from st_mode before
    // the comparison.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Uses a real second process, because SIGKILL leaves it no chance to run a release of its own: the
// mutex must become free through the system alone.
TEST_F(StartTest, KilledProcessReleasesItsMutex) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto h = z_MainInit::CreateNamedMutex("TolvaneMain");
        // The handle is tested before Owned(), so a failed creation is reported as 'n' instead of
        // crashing the child.
        const char c = h && h->Owned() ? 'y' : 'n';
        (void)!write(fds[1], &c, 1);
        // The child must never return from here, or it would go on running the test program as a
        // second copy. It sleeps until it is killed.
        for (;;)
            pause();
    }
    char c = 0;
    // Blocks until the child has tried to take the mutex, so the checks below don't race with its
    // start.
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_TRUE(z_MainInit::MutexExists("TolvaneMain"));
    EXPECT_FALSE(modMain::Check_Start_Tolvane()); // a second main window is refused
    kill(child, SIGKILL);
    // Waits until the child has really ended; kill only sends the signal, and the mutex could
    // still be held right after it.
    waitpid(child, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    EXPECT_FALSE(z_MainInit::MutexExists("TolvaneMain"));
    EXPECT_TRUE(modMain::Check_Start_Tolvane());
}

TEST_F(StartTest, RuntimeFolderThatIsALinkIsNotUsed) {
    TempDir rt, elsewhere;
    // Puts a symbolic link where the program's own folder would be. The mutex folder must then be
    // some other place, and must not be empty either.
    ASSERT_EQ(symlink(elsewhere.path().c_str(), (rt / "tolvane").c_str()), 0);
    setenv("XDG_RUNTIME_DIR", rt.path().c_str(), 1);
    const std::string folder = z_MainInit::MutexFolder();
    EXPECT_NE(folder, rt / "tolvane");
    EXPECT_FALSE(folder.empty());
}

TEST_F(StartTest, SecondStartRaisesTheRunningInstance) {
    // This check takes the mutex and plays the first instance; the channel below listens under the
    // same name.
    ASSERT_TRUE(modMain::Check_Start_ServiceTool());
    // Atomic because the channel may call back on another thread while the test polls the counter.
    std::atomic<int> raised{0};
    modMain::InstanceChannel channel(modMain::kMutexServiceTool, [&](const std::string& m) {
        if (m == "raise") ++raised;
    });
    ASSERT_TRUE(channel.Listening());
    // The refused start sends "raise" to the holder of the mutex. It arrives after the call has
    // returned, hence the polling below.
    EXPECT_FALSE(modMain::Check_Start_ServiceTool());
    EXPECT_TRUE(Eventually([&] { return raised == 1; }));
    EXPECT_EQ(Ctx().StartMode, 3);
}

TEST_F(StartTest, ToolsBeendenAsksToCloseAndWaits) {
    auto h = z_MainInit::CreateNamedMutex(modMain::kMutexScheduler);
    modMain::InstanceChannel channel(modMain::kMutexScheduler, [&](const std::string& m) {
        // Plays a scheduler that obeys: its mutex goes away on "close", and that release is what
        // ToolsBeenden waits for, with 3000 as its limit.
        if (m == "close") h->Release();
    });
    EXPECT_TRUE(modMain::ToolsBeenden(modMain::kMutexScheduler, "Tolvane Scheduler", 3000));
    EXPECT_FALSE(z_MainInit::MutexExists(modMain::kMutexScheduler));
    // A name that nobody holds counts as ended, so the caller gets true without a partner to ask.
    EXPECT_TRUE(modMain::ToolsBeenden("NeverRan", "x", 100));
}

TEST_F(StartTest, ServiceIsRefusedWhileASchedulerIsActive) {
    modMainAll::InitMainAll("/nonexistent");
    // Holding this mutex is all it takes to look like an active scheduler; no scheduler runs here.
    auto active = z_MainInit::CreateNamedMutex(modMain::kMutexSchedulerStartGlobal);
    EXPECT_FALSE(modMain::Check_Start_Dienst());
    EXPECT_EQ(Ctx().StartMode, 2);
    // The reason for the refusal goes to the service log, where the test looks for its full text.
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/Service.log")
                  .find("Der Dienst kann nicht gestartet werden, solange der Scheduler noch aktiviert ist!"),
              std::string::npos);
    active->Release();
    EXPECT_TRUE(modMain::Check_Start_Dienst());
    // After a successful check both names stay held, the plain and the global one, until TearDown
    // releases them.
    EXPECT_TRUE(z_MainInit::MutexExists(modMain::kMutexSchedulerService));
    EXPECT_TRUE(z_MainInit::MutexExists(modMain::kMutexSchedulerServiceGlobal));
}

TEST_F(StartTest, ProgramPassword) {
    modMainAll::InitMainAll("/nonexistent");
    EXPECT_TRUE(modMain::PasswortUeberpruefen(0)); // none set
    // The password is stored encrypted, and "Userpos6" marks area 6 as protected. Both are needed
    // before anything is asked: the password alone still lets area 0 through.
    modMainAll::StoreSettings("Optionen", "Userhandle", modMainAll::Crypt("pw", true));
    modMainAll::StoreSettings("Optionen", "Userpos6", "1");
    EXPECT_TRUE(modMain::PasswortUeberpruefen(0));  // area 0 not protected
    EXPECT_FALSE(modMain::PasswortUeberpruefen(6)); // protected and no way to ask: refused
    // No area has the number -1, so the value shows afterwards whether the hook was called and
    // with which area.
    int asked = -1;
    modMain::SetLoginHook([&](int area) {
        asked = area;
        return true;
    });
    EXPECT_TRUE(modMain::PasswortUeberpruefen(6));
    EXPECT_EQ(asked, 6);
    // A refusing login must stop the start check as well, and the check must not leave the mutex
    // behind, or the next attempt would find the tool already running.
    modMain::SetLoginHook([](int) { return false; });
    EXPECT_FALSE(modMain::Check_Start_ServiceTool());
    EXPECT_FALSE(z_MainInit::MutexExists(modMain::kMutexServiceTool));
}

TEST_F(StartTest, WarteAufEnde) {
    auto h = z_MainInit::CreateNamedMutex(modMain::kMutexMain);
    // Nobody releases the mutex yet, so the short limit runs out and the result is false.
    EXPECT_FALSE(modMain::WarteAufEnde(modMain::kMutexMain, 100, 50));
    std::thread t([&] {
        std::this_thread::sleep_for(150ms);
        h->Release();
    });
    // The thread frees the mutex after 150 ms, far below the limit of 5000, so the wait ends by
    // the release and not by its limit.
    EXPECT_TRUE(modMain::WarteAufEnde(modMain::kMutexMain, 5000, 50));
    // The thread uses h by reference, so it must have ended before h goes out of scope.
    t.join();
}

TEST_F(StartTest, DienstBeendenRunsEveryStepThenEnds) {
    modMainAll::InitMainAll("/nonexistent");
    std::vector<std::string> steps;
    int exitCode = -1;
    modMainAll::AddDienstEndeSchritt("LaufwerkEntfernen", [&] { steps.push_back("drives"); });
    // The step in the middle throws. Its name and message must reach the log, and the step after
    // it must still run.
    modMainAll::AddDienstEndeSchritt("DFÜ_Beenden", [&] {
        steps.push_back("dialup");
        throw std::runtime_error("kaputt");
    });
    modMainAll::AddDienstEndeSchritt("Rest", [&] { steps.push_back("rest"); });
    // Replaces the end of the process, which would otherwise take the test program with it, and
    // keeps the code that was passed on.
    modMainAll::SetProzessEnde([&](int code) { exitCode = code; });
    modMainAll::DienstBeenden(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"drives", "dialup", "rest"}));
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/Service.log").find("DFÜ_Beenden: kaputt"), std::string::npos);
}

// --- SubMain ----------------------------------------------------------------------------------

struct Seen {
    std::vector<std::string> roles;
    int startMode = -1;
    std::string title;
    Kommandozeile kommando;
    bool roleMutexHeld = false;
    std::vector<std::string> hinweise;
};

// Builds hooks that record instead of opening windows. They hold seen by reference, so it must
// outlive the SubMain calls that use them.
modMain::StartHooks Recording(Seen& seen) {
    // Makes one recorder for each role. Name and mutex are captured by value, since these
    // parameters end with the call, long before the hook runs.
    auto role = [&seen](const std::string& name, const char* mutex) {
        return [&seen, name, mutex]() {
            seen.roles.push_back(name);
            seen.startMode = Ctx().StartMode;
            seen.title = Ctx().Apptitle;
            seen.kommando = Ctx().Kommando;
            // Asked from inside the role, while the mutex should be held. The run window passes no
            // mutex and always records false.
            seen.roleMutexHeld = mutex ? z_MainInit::MutexExists(mutex) : false;
            return modMain::RollenErgebnis{};
        };
    };
    modMain::StartHooks h;
    h.Hauptfenster = role("main", modMain::kMutexMain);
    h.Laufenster = role("run", nullptr);
    h.Scheduler = role("scheduler", modMain::kMutexScheduler);
    h.Dienst = role("service", modMain::kMutexSchedulerService);
    h.ServiceTool = role("tool", modMain::kMutexServiceTool);
    h.InstallService = [&seen] {
        seen.roles.push_back("install");
        seen.kommando = Ctx().Kommando;
        return 0;
    };
    h.ServiceUninstall = [&seen] {
        seen.roles.push_back("uninstall");
        return 0;
    };
    h.Hinweis = [&seen](const std::string&, const std::string& text) { seen.hinweise.push_back(text); };
    return h;
}

TEST_F(StartTest, SubMainStartsEachRole) {
    struct RoleCase {
        std::vector<std::string> args;
        std::string role;
        int startMode;
        std::string title;
    };
    const RoleCase cases[] = {
        {{}, "main", 0, "Tolvane 1.0"},
        {{"-k", "a"}, "main", 0, "Tolvane 1.0"},
        {{"-h", "-s", "a"}, "run", 1, "Tolvane 1.0"},
        {{"-S", "-a"}, "scheduler", 2, "Tolvane Scheduler 1.0"},
        {{"-NTD"}, "service", 2, "Tolvane Scheduler Service 1.0"},
        {{"-ST"}, "tool", 3, "Tolvane Service Tool 1.0"},
    };
    for (const auto& c : cases) {
        // Clears the context left by the role before, so start mode and title must come from this
        // pass.
        RunContext::Reset();
        Seen seen;
        modMain::SetStartHooks(Recording(seen));
        EXPECT_EQ(modMain::SubMain(c.args, "/nonexistent"), 0);
        ASSERT_EQ(seen.roles, std::vector<std::string>{c.role}) << c.role;
        EXPECT_EQ(seen.startMode, c.startMode) << c.role;
        EXPECT_EQ(seen.title, c.title) << c.role;
        // The run window records no mutex, so its flag would be false here and says nothing.
        if (c.role != "run") {
            EXPECT_TRUE(seen.roleMutexHeld) << c.role;
        }
        // The role's mutexes are gone once it has ended.
        for (const char* m : {modMain::kMutexMain, modMain::kMutexScheduler, modMain::kMutexServiceTool,
                              modMain::kMutexSchedulerService, "Tolvane"})
            EXPECT_FALSE(z_MainInit::MutexExists(m)) << c.role << " " << m;
    }
}

// "--version" and "--help" print and end with 0 before any role; the help is the synopsis, and the
// program's own switches keep their meaning ("-h" is still the run window).
TEST_F(StartTest, SubMainAnswersVersionAndHelpWithoutARole) {
    for (const std::string schalter : {"--version", "--help"}) {
        Seen seen;
        modMain::SetStartHooks(Recording(seen));
        testing::internal::CaptureStdout();
        EXPECT_EQ(modMain::SubMain({schalter}, "/nonexistent"), 0) << schalter;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(seen.roles.empty()) << schalter;
        EXPECT_TRUE(seen.hinweise.empty()) << schalter;
        if (schalter == "--version")
            EXPECT_EQ(out, "Tolvane 1.0\n");
        else
            EXPECT_EQ(out, modMain::Aufruf());
    }
    // rfind with position 0 can match only at the start, so this tests that the synopsis begins
    // with its heading.
    EXPECT_EQ(modMain::Aufruf().rfind("Aufruf:\n", 0), 0u);
    Seen seen;
    modMain::SetStartHooks(Recording(seen));
    EXPECT_EQ(modMain::SubMain({"-h", "a"}, "/nonexistent"), 0);
    EXPECT_EQ(seen.roles, std::vector<std::string>{"run"});
}

TEST_F(StartTest, SubMainFillsTheCommandLineGlobals) {
    Seen seen;
    modMain::SetStartHooks(Recording(seen));
    EXPECT_EQ(modMain::SubMain({"-h", "-XE6", "Fotos", "g/b"}, "/nonexistent"), 0);
    // Arguments come without quotes or extension, and the parser still delivers full paths:
    // "Fotos" becomes the profile folder plus "Fotos.pas".
    EXPECT_EQ(seen.kommando.KommandozeilenProfile,
              (std::vector<std::string>{Ctx().ProfilOrdner + "Fotos.pas", Ctx().ProfilOrdner + "g/b.pas"}));
    EXPECT_EQ(seen.kommando.KommandozeilenEndeAktion, 6);
}

TEST_F(StartTest, SubMainRefusesABadLineWithoutStartingARole) {
    Seen seen;
    modMain::SetStartHooks(Recording(seen));
    // 9 is above the highest end action, 7. The refusal shows in three places: result 1, exactly
    // one notice and an error line in the log.
    EXPECT_EQ(modMain::SubMain({"-k", "-X9", "a"}, "/nonexistent"), 1);
    EXPECT_TRUE(seen.roles.empty());
    ASSERT_EQ(seen.hinweise.size(), 1u);
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/protokoll.log").find("ERROR: "), std::string::npos);
}

TEST_F(StartTest, SubMainSecondMainWindowIsRefused) {
    auto running = z_MainInit::CreateNamedMutex(modMain::kMutexMain);
    Seen seen;
    modMain::SetStartHooks(Recording(seen));
    // A second main window is no error: the result is 0, unlike the 1 of a bad line, and just the
    // role is missing.
    EXPECT_EQ(modMain::SubMain({}, "/nonexistent"), 0);
    EXPECT_TRUE(seen.roles.empty());
    // "-noinch" skips the instance check on purpose.
    EXPECT_EQ(modMain::SubMain({"-noinch"}, "/nonexistent"), 0);
    EXPECT_EQ(seen.roles, std::vector<std::string>{"main"});
}

TEST_F(StartTest, SubMainServiceInstallationKeepsThePasswordOutOfLogs) {
    Seen seen;
    modMain::SetStartHooks(Recording(seen));
    EXPECT_EQ(
        modMain::SubMain({"-InstallService", "-ServiceStart1", "-ServiceUser=bob", "-ServicePW=Geheim 1"},
                         "/nonexistent"),
        0);
    EXPECT_EQ(seen.roles, std::vector<std::string>{"install"});
    // The install hook needs the real password; masking applies only to the text made for the log.
    EXPECT_EQ(seen.kommando.KommandozeilenInstallService.Password, "Geheim 1");
    EXPECT_EQ(seen.kommando.KommandozeilenInstallService.StartType, 1);
    const std::string logged = modMain::KommandozeileFuerProtokoll();
    EXPECT_NE(logged.find("-ServiceUser=\"bob\""), std::string::npos);
    EXPECT_EQ(logged.find("Geheim"), std::string::npos);

    // A refused line is logged with the password masked as well.
    EXPECT_EQ(modMain::SubMain({"-InstallService", "-ServicePW=Geheim 2", "-zz"}, "/nonexistent"), 1);
    const std::string log = ReadFile(Ctx().LogOrdner + "/protokoll.log");
    // Finding the bad switch proves that the line was logged at all; without this check, the
    // missing password below would prove nothing.
    EXPECT_NE(log.find("-zz"), std::string::npos);
    EXPECT_EQ(log.find("Geheim"), std::string::npos);

    // The hooks append to the list, so the earlier "install" entry has to go before the next
    // comparison.
    seen.roles.clear();
    EXPECT_EQ(modMain::SubMain({"-ServiceUninstall"}, "/nonexistent"), 0);
    EXPECT_EQ(seen.roles, std::vector<std::string>{"uninstall"});
}

TEST_F(StartTest, SubMainRestartWaitsAndRestartStartsSuccessor) {
    // The successor: a script that records its arguments.
    const std::string out = data_ / "restarted.txt";
    const std::string script = data_ / "tolvane-successor";
    // Writes its arguments and a line feed to the file, so a start with "-RESTART" leaves exactly
    // "-RESTART\n".
    WriteFile(script, "#!/bin/sh\necho \"$@\" > '" + out + "'\n");
    chmod(script.c_str(), 0700);

    Seen seen;
    auto hooks = Recording(seen);
    // The path SubMain starts as successor; the script takes the place of the program.
    hooks.Programmpfad = script;
    hooks.Hauptfenster = [&] {
        seen.roles.push_back("main");
        // The first value is the exit code, the second asks for a restart once the role has ended.
        return modMain::RollenErgebnis{0, true};
    };
    modMain::SetStartHooks(hooks);

    // Plays the old instance that is still closing. An ordinary start would be refused here;
    // "-RESTART" waits for the mutex instead, at least until the thread releases it.
    auto old = z_MainInit::CreateNamedMutex(modMain::kMutexMain);
    std::thread ending([&] {
        std::this_thread::sleep_for(300ms);
        old->Release();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(modMain::SubMain({"-RESTART"}, "/nonexistent"), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    ending.join();
    EXPECT_EQ(seen.roles, std::vector<std::string>{"main"});
    // The successor is a process of its own and may write after SubMain has returned, so the file
    // is polled. It gets "-RESTART" itself and would wait for this instance in the same way.
    EXPECT_TRUE(Eventually([&] { return ReadFile(out) == "-RESTART\n"; }));
}

TEST_F(StartTest, SubMainAppliesTheStoredLanguage) {
    modMainAll::InitMainAll("/nonexistent");
    modMainAll::StoreSettings("Allgemein", "Lang", "42"); // no such language
    Seen seen;
    modMain::SetStartHooks(Recording(seen));
    EXPECT_EQ(modMain::SubMain({"-S"}, "/nonexistent"), 0);
    EXPECT_EQ(Ctx().SprachID, 7);
    // The fallback to 7 is also written back, so the unknown value 42 doesn't stay in the
    // settings.
    EXPECT_EQ(modMainAll::GetSettings("Allgemein", "Lang"), "7");
}

} // namespace
