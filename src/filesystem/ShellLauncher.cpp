/*
 * Starts programs in two ways and splits a command text into arguments. Start launches a detached
 * program and reports only whether it came up, while Run waits for the end and returns exit code
 * and output. Both take the program from argv[0], search it in PATH and use no shell, so arguments
 * arrive exactly as given. Current() yields the launcher in use, which SetLauncher exchanges.
 */
#include "filesystem/ShellLauncher.h"
#include "platform/Austauschbar.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace z_ShellLauncher {
namespace {

// The pointers lead into the caller's strings, which must stay alive and unchanged until the exec
// or spawn is done. The closing nullptr marks the end of the list.
std::vector<char*> Argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

class SystemLauncher : public Launcher {
public:
    bool Start(const std::vector<std::string>& argv, const std::string& workingFolder) override {
        if (argv.empty()) return false;
        // The program's start is reported through a pipe that closes with a successful exec;
        // a program that is not there writes its errno into it.
        int meldung[2];
        if (::pipe2(meldung, O_CLOEXEC) != 0) return false;
        // Built before the fork: in a process with several threads the child must not allocate
        // memory, since another thread may have held the allocator's lock.
        auto args = Argv(argv);
        // A double fork keeps no child behind for us to reap.
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(meldung[0]);
            ::close(meldung[1]);
            return false;
        }
        if (pid == 0) {
            ::close(meldung[0]);
            ::setsid();
            if (::fork() != 0) ::_exit(0);
            if (workingFolder.empty() || ::chdir(workingFolder.c_str()) == 0) {
                const int devnull = ::open("/dev/null", O_RDWR);
                if (devnull >= 0) {
                    ::dup2(devnull, 0);
                    ::dup2(devnull, 1);
                    ::dup2(devnull, 2);
                }
                ::execvp(args[0], args.data());
            }
            // Reached when chdir or execvp failed; errno is saved at once, before write can change
            // it.
            const int fehler = errno;
            [[maybe_unused]] const ssize_t n = ::write(meldung[1], &fehler, sizeof fehler);
            ::_exit(127);
        }
        ::close(meldung[1]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        int fehler = 0;
        ssize_t n;
        // Blocks until the last write end is gone. A successful exec closes it and read returns 0;
        // a failure delivers the errno bytes, so n > 0 means not started. Our own write end must
        // be closed before, or the end would never come.
        while ((n = ::read(meldung[0], &fehler, sizeof fehler)) < 0 && errno == EINTR) {
        }
        ::close(meldung[0]);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
    }

    int Run(const std::vector<std::string>& argv, std::string* output) override {
        if (argv.empty()) return -1;
        int pipefd[2];
        if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made by dup2 lose close-on-exec and stay open in the program, while the
        // pipe's original ends close. Output and error text share one pipe and arrive mixed.
        posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        auto args = Argv(argv);
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipefd[1]);
        // posix_spawnp returns its error number directly instead of setting errno.
        if (rc != 0) {
            ::close(pipefd[0]);
            if (output) *output = std::string("cannot start ") + argv[0];
            return -1;
        }
        std::string out;
        char buf[4096];
        // Read to the end before waiting: a program that fills the pipe would otherwise block on
        // its output while we wait for its exit. This also happens without `output`; the text is
        // then dropped.
        for (;;) {
            const ssize_t n = ::read(pipefd[0], buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        ::close(pipefd[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (output) *output = out;
        // Exit codes lie in 0 to 255, so -1 stays distinct; it also stands for a program ended by
        // a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

Austauschbar<Launcher> g_launcher{&Herstellen<SystemLauncher, Launcher>};

} // namespace

Launcher& Current() {
    return *g_launcher.Holen();
}

void SetLauncher(std::shared_ptr<Launcher> launcher) {
    g_launcher.Setzen(std::move(launcher));
}

// Splits at blanks and tabs outside quotes; a doubled quote inside quotes gives one quote. The
// text a "b c" "x""y" becomes a, b c and x"y. Backslashes are ordinary characters, and an unclosed
// quote runs to the end.
std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> args;
    std::string cur;
    // `have` records that an argument has begun even if it has no characters, so "" yields an
    // empty argument while several blanks in a row yield none.
    bool inQuotes = false, have = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            if (inQuotes && i + 1 < text.size() && text[i + 1] == '"') {
                cur += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            have = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (have) args.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) args.push_back(cur);
    return args;
}

} // namespace z_ShellLauncher
