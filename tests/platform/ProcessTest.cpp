// Run-and-wait, the command-line splitter, the system actions through the recorder, priority.
#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/modProcess.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>

using namespace testsupport;
using namespace std::chrono_literals;
using Args = std::vector<std::string>;

namespace {

class ProcessTest : public DataFolderTest {
  protected:
    void TearDown() override {
        modProcess::SetSystemActionLayer(nullptr);
        modProcess::SetFortschrittHook(nullptr);
        DataFolderTest::TearDown();
    }
};

TEST(SplitCommandLine, QuotesGroupArguments) {
    struct Case {
        std::string line;
        Args args;
    };
    const Case cases[] = {
        {"", {}},
        {"  prog   a  b ", {"prog", "a", "b"}},
        {R"("/opt/my prog/bin" "file with blanks.txt" x)", {"/opt/my prog/bin", "file with blanks.txt", "x"}},
        {R"(prog --name="a b" "")", {"prog", "--name=a b", ""}},
        {R"(prog "say \"hi\"")", {"prog", R"(say "hi")"}},
        {"prog\ta\tb", {"prog", "a", "b"}},
        {R"(prog $(rm -rf x) ; | &)", {"prog", "$(rm", "-rf", "x)", ";", "|", "&"}}, // no shell meaning
    };
    for (const auto& c : cases) {
        Args args;
        ASSERT_TRUE(modProcess::SplitCommandLine(c.line, args)) << c.line;
        EXPECT_EQ(args, c.args) << c.line;
    }
    Args args{"stale"};
    std::string error;
    EXPECT_FALSE(modProcess::SplitCommandLine(R"(prog "unclosed)", args, &error));
    EXPECT_TRUE(args.empty());
    EXPECT_FALSE(error.empty());
}

TEST_F(ProcessTest, ExitCodesAndStartFailures) {
    using modProcess::ShellAndWaitTimeout;
    EXPECT_EQ(ShellAndWaitTimeout(Args{"sh", "-c", "exit 0"}, 1, 0, false, false), "");
    EXPECT_EQ(ShellAndWaitTimeout(Args{"sh", "-c", "exit 3"}, 1, 0, false, false), "3");
    EXPECT_EQ(modProcess::ShellAndWait(Args{"sh", "-c", "exit 0"}), "0");
    EXPECT_EQ(modProcess::ShellAndWait(Args{"sh", "-c", "exit 7"}), "7");

    const std::string missing = ShellAndWaitTimeout(Args{"/nonexistent/prog"}, 1, 0, false, false);
    EXPECT_EQ(missing.rfind("2 - ", 0), 0u) << missing;
    EXPECT_NE(missing.find("(/nonexistent/prog)"), std::string::npos);
    EXPECT_FALSE(modProcess::ShellAndWait("\"unclosed").empty());
}

TEST_F(ProcessTest, StoredCommandLinePassesFileNamesAsOneArgument) {
    WriteFile(data_ / "a b.txt", "x");
    const std::string line = "test -f \"" + (data_ / "a b.txt") + "\"";
    EXPECT_EQ(modProcess::ShellAndWaitTimeout(line, 1, 0, false, false), "");
    // A file name with shell characters is never run through a shell.
    const std::string marker = data_ / "injected";
    EXPECT_EQ(modProcess::ShellAndWaitTimeout("test -f \"x; touch " + marker + "\"", 1, 0, false, false),
              "1");
    EXPECT_FALSE(Exists(marker));
}

TEST_F(ProcessTest, TimeOutAsksTheProgramToCloseAndLeavesIt) {
    const std::string marker = data_ / "terminated";
    const Args args{"sh", "-c",
                    "trap 'echo term > \"" + marker + "\"; kill $!; exit 0' TERM; sleep 10 & wait"};
    // "-2": the time-out ended the wait (the program itself would have slept ten seconds).
    EXPECT_EQ(modProcess::ShellAndWaitTimeout(args, 1, 1, true, false), "-2");
    for (int i = 0; i < 100 && !Exists(marker); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ReadFile(marker), "term\n");
}

TEST_F(ProcessTest, StopRequestEndsTheWait) {
    std::thread stopper([] {
        std::this_thread::sleep_for(200ms);
        Ctx().Vorgangsstatus = 2;
    });
    // "-1": the stop ended the wait, not the program's end.
    EXPECT_EQ(modProcess::ShellAndWaitTimeout(Args{"sleep", "1.5"}, 1, 0, false, false), "-1");
    EXPECT_EQ(modProcess::ShellAndWait(Args{"sleep", "1.5"}), "-99");
    stopper.join();
}

TEST_F(ProcessTest, ProgressHookOncePerSecond) {
    std::atomic<int> calls{0};
    modProcess::SetFortschrittHook([&] { ++calls; });
    EXPECT_EQ(modProcess::ShellAndWaitTimeout(Args{"sleep", "1.3"}, 1, 0, false, true), "");
    EXPECT_EQ(calls, 1);
}

TEST_F(ProcessTest, SystemActionsGoThroughTheLayer) {
    modMainAll::InitMainAll("/nonexistent");
    auto recorder = std::make_shared<modProcess::SystemActionRecorder>();
    modProcess::SetSystemActionLayer(recorder);
    setenv("XDG_SESSION_ID", "c7", 1);
    struct Case {
        int code;
        bool force;
        Args command;
    };
    const Case cases[] = {
        {0, false, {"systemctl", "poweroff"}},
        {1, true, {"systemctl", "poweroff", "--ignore-inhibitors"}},
        {2, false, {"systemctl", "reboot"}},
        {2, true, {"systemctl", "reboot", "--ignore-inhibitors"}},
        {3, true, {"loginctl", "terminate-session", "c7"}},
        {4, true, {"systemctl", "suspend"}}, // never forced
        {5, true, {"systemctl", "hibernate"}},
        {7, false, {"loginctl", "lock-session"}},
    };
    for (const auto& c : cases) {
        recorder->calls.clear();
        EXPECT_TRUE(modProcess::PerformSystemAction(c.code, c.force)) << c.code;
        ASSERT_EQ(recorder->calls.size(), 1u) << c.code;
        EXPECT_EQ(recorder->calls[0], c.command) << c.code;
    }
    unsetenv("XDG_SESSION_ID");
    const auto lines = ReadLines(Ctx().LogOrdner + "/protokoll.log");
    ASSERT_EQ(lines.size(), std::size(cases));
    for (const auto& l : lines)
        EXPECT_NE(l.find(" - INFO: "), std::string::npos) << l;

    // 6 (close the program) and unknown codes do nothing.
    recorder->calls.clear();
    EXPECT_FALSE(modProcess::PerformSystemAction(6, false));
    EXPECT_FALSE(modProcess::PerformSystemAction(42, true));
    EXPECT_TRUE(recorder->calls.empty());

    // A failing command is reported as a failure with its reason.
    recorder->result = "systemctl poweroff: exit code 1";
    std::string error;
    EXPECT_FALSE(modProcess::PerformSystemAction(0, false, &error));
    EXPECT_EQ(error, recorder->result);
}

TEST(SetAppThreadPriority, IdleAndBack) {
    std::thread worker([] {
        EXPECT_EQ(modProcess::SetAppThreadPriority(-2), "");
        EXPECT_EQ(sched_getscheduler(0), SCHED_IDLE);
        EXPECT_EQ(modProcess::SetAppThreadPriority(-2), ""); // already so: nothing changes
        const std::string back = modProcess::SetAppThreadPriority(0);
        // The kernel may refuse the way back for an unprivileged thread; then the text says why.
        if (back.empty())
            EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
        else
            EXPECT_EQ(sched_getscheduler(0), SCHED_IDLE);
    });
    worker.join();
}

} // namespace
