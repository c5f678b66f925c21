#pragma once
// An sshd on 127.0.0.1 with keys of its own, on a free high port, for the tests that reach this
// machine as another computer: a host key, a client key it accepts (with options of the
// authorized_keys line, e.g. the PATH the far side's commands run with), and a known-hosts file
// that names its host key. Inactive, with the reason, where the machine refuses it; stopped with
// the object (also when a test fails).
#include "TestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

struct SshServer {
    std::string ordner, schluessel, knownHosts, grund;
    int port = -1;
    pid_t pid = -1;
    bool aktiv = false;

    // `schluesselOptionen` go in front of the client key in authorized_keys; `konfig` are further
    // lines of sshd_config.
    explicit SshServer(const std::string& ordner_, const std::string& schluesselOptionen = "",
                       const std::string& konfig = "")
        : ordner(ordner_), schluessel(ordner_ + "/schluessel"), knownHosts(ordner_ + "/known_hosts") {
        MakeDirs(ordner);
        if (::access("/usr/sbin/sshd", X_OK) != 0 || ::access("/usr/bin/ssh-keygen", X_OK) != 0) {
            grund = "needs openssh-server";
            return;
        }
        const std::string wirt = ordner + "/wirt";
        if (!Befehl("ssh-keygen -q -t ed25519 -N '' -f '" + wirt + "'") ||
            !Befehl("ssh-keygen -q -t ed25519 -N '' -f '" + schluessel + "'")) {
            grund = "ssh-keygen failed";
            return;
        }
        WriteFile(ordner + "/authorized_keys",
                  (schluesselOptionen.empty() ? "" : schluesselOptionen + " ") + ReadFile(schluessel + ".pub"));
        port = FreierPort();
        if (port <= 0) {
            grund = "no free port on 127.0.0.1";
            return;
        }
        WriteFile(knownHosts, "[127.0.0.1]:" + std::to_string(port) + " " + ReadFile(wirt + ".pub"));
        WriteFile(ordner + "/sshd_config",
                  "ListenAddress 127.0.0.1\nPort " + std::to_string(port) + "\nHostKey " + wirt +
                      "\nAuthorizedKeysFile " + ordner +
                      "/authorized_keys\nPasswordAuthentication no\nKbdInteractiveAuthentication "
                      "no\nUsePAM no\nStrictModes no\nPermitRootLogin prohibit-password\nPidFile "
                      "none\nSubsystem sftp internal-sftp\nLogLevel QUIET\n" +
                      konfig);
        (void)::mkdir("/run/sshd", 0755);
        const std::string datei = ordner + "/sshd_config";
        std::vector<std::string> argumente{"/usr/sbin/sshd", "-D", "-e", "-f", datei};
        std::vector<char*> argv;
        for (auto& a : argumente) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const int e = ::posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (e != 0) {
            pid = -1;
            grund = "sshd cannot be started";
            return;
        }
        if (!Erreichbar(port)) {
            grund = "sshd does not listen on 127.0.0.1";
            return;
        }
        aktiv = true;
    }

    ~SshServer() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }

    // The options an ssh client needs to reach it with the client key and the host key checked.
    std::vector<std::string> ClientOptionen() const {
        return {"-p", std::to_string(port), "-i", schluessel, "-o", "IdentitiesOnly=yes",
                "-o", "UserKnownHostsFile=" + knownHosts, "-o", "StrictHostKeyChecking=yes"};
    }

    static bool Befehl(const std::string& befehl) {
        return std::system((befehl + " >/dev/null 2>&1").c_str()) == 0;
    }

    static int FreierPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        int p = -1;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            p = ntohs(a.sin_port);
        ::close(s);
        return p;
    }

    // Tried for at most three seconds.
    static bool Erreichbar(int p) {
        for (int i = 0; i < 150; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(p));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool ok = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            if (s >= 0) ::close(s);
            if (ok) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

} // namespace testsupport
