// The program in the service role ("-NTD"), as systemd runs it: started in the foreground on a
// test data folder, controlled by signals, watched through Service.log.
#include "TestSupport.h"
#include "platform/z_API_Helper_Functions.h"

#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace testsupport;

namespace {

class DienstprozessTest : public DataFolderTest {
  protected:
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        DataFolderTest::TearDown();
    }
    void Starten() {
        const std::string programm = testsupport::Programmordner() + "/tolvane";
        char* argv[] = {const_cast<char*>(programm.c_str()), const_cast<char*>("-NTD"), nullptr};
        ASSERT_EQ(posix_spawn(&pid_, programm.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    static std::string Lesen(const std::string& pfad) { return Exists(pfad) ? ReadFile(pfad) : ""; }
    std::string Log() const { return Lesen(log_); }
    // Waits up to 60 s (a loaded machine starts the service slowly) until the file (Service.log) holds `text`.
    bool Warten(const std::string& text, const std::string& datei = "") const {
        for (int i = 0; i < 600; ++i) {
            if (Lesen(datei.empty() ? log_ : datei).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The exit code once the process has ended (within 60 s), else -1; 1000 + the signal for a
    // process a signal killed.
    int Ende() {
        for (int i = 0; i < 600; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }
    void TaskSchreiben() {
        const std::string pfad = data_ / "Task/1.task";
        MakeDirs(data_ / "Task");
        WriteFile(pfad, "[Task]\nAktiv=1\nName=Nightly\nMode=1\nTaskSofortStarten=1\nTaskSofortStartenTage=1\n"
                        "[Profile]\nProfil0=a\n");
        chmod(pfad.c_str(), 0600);
    }
    pid_t pid_ = -1;
    const std::string log_ = data_ / "Log/Service.log";
};

} // namespace

TEST_F(DienstprozessTest, PauseHoldsTheDueTaskContinueRunsItStopEnds) {
    Starten();
    ASSERT_TRUE(Warten(" - Tolvane Scheduler Service 1.0 gestartet.")) << Log();
    kill(pid_, SIGUSR1);
    ASSERT_TRUE(Warten(" - Tolvane Scheduler Service 1.0 angehalten.")) << Log();
    // The task list is re-read while paused; the task is due but waits.
    TaskSchreiben();
    ASSERT_TRUE(Warten("Task 'Nightly' geladen.")) << Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(Log().find("Task 'Nightly' gestartet"), std::string::npos) << Log();
    kill(pid_, SIGUSR2);
    ASSERT_TRUE(Warten(" - Tolvane Scheduler Service 1.0 fortgesetzt.")) << Log();
    EXPECT_TRUE(Warten("Task 'Nightly' gestartet")) << Log();
    // The task has ended (with an error: it names no profile).
    EXPECT_TRUE(Warten("Status=3", data_ / "ServiceTaskStatus.ini")) << Log();
    kill(pid_, SIGTERM);
    EXPECT_EQ(Ende(), 128 + SIGTERM) << "ended by the signal, after its clean end";
    const std::string log = Log();
    const auto beendet = log.find(" - Dienst wird beendet...");
    ASSERT_NE(beendet, std::string::npos) << log;
    EXPECT_NE(log.find(" - Tolvane Scheduler Dienst 1.0 wurde beendet.", beendet), std::string::npos) << log;
}

// SIGHUP and SIGINT (a log-out, Ctrl+C in a terminal) stop the service as SIGTERM does: its end
// is logged and the exit code names the signal.
TEST_F(DienstprozessTest, HangUpAndInterruptEndTheServiceAsAStopDoes) {
    for (int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        std::remove(log_.c_str());
        Starten();
        ASSERT_TRUE(Warten(" - Tolvane Scheduler Service 1.0 gestartet.")) << Log();
        kill(pid_, signal);
        EXPECT_EQ(Ende(), 128 + signal);
        const std::string log = Log();
        const auto beendet = log.find(" - Dienst wird beendet...");
        ASSERT_NE(beendet, std::string::npos) << log;
        EXPECT_NE(log.find(" - Tolvane Scheduler Dienst 1.0 wurde beendet.", beendet), std::string::npos) << log;
    }
}

TEST_F(DienstprozessTest, RefusedWhileAnInteractiveSchedulerIsActive) {
    const std::string ordner = config_ / "tolvane";
    mkdir(ordner.c_str(), 0700);
    const int fd = open((ordner + "/Global.gTolvaneSchedulerStart.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    Starten();
    EXPECT_EQ(Ende(), 0);
    close(fd);
    EXPECT_NE(Log().find("Der Dienst kann nicht gestartet werden, solange der Scheduler noch aktiviert ist!"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Log().find("gestartet."), std::string::npos);
}

TEST_F(DienstprozessTest, ServiceToolStartsWithoutADisplayAndSigtermClosesIt) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string programm = testsupport::Programmordner() + "/tolvane";
    char* argv[] = {const_cast<char*>(programm.c_str()), const_cast<char*>("-ST"), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, programm.c_str(), nullptr, nullptr, argv, environ), 0);
    const std::string log = data_ / "Log/ServiceTool.log";
    ASSERT_TRUE(Warten(" gestartet.", log)) << Lesen(log);
    kill(pid_, SIGTERM);
    EXPECT_EQ(Ende(), 128 + SIGTERM);
    EXPECT_NE(Lesen(log).find(" beendet."), std::string::npos) << Lesen(log);
}
