#pragma once
// A real SMTP server on 127.0.0.1 (python3's aiosmtpd) for tests that send mail: it stores every
// mail it receives in a maildir, optionally after a login offered without TLS.
#include "TestSupport.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

inline bool Erreichbar(int port);

// A free port on 127.0.0.1 for a server that a test starts as a process of its own. It is taken
// below the range the kernel hands out for bind(0) and outgoing connections, so that no other
// socket on the machine is given it between this check and the server's bind; servers of tests
// that run at the same time draw their ports at random from that range.
inline int FreierPort() {
    static thread_local std::mt19937 zufall{std::random_device{}()};
    for (int versuch = 0;; ++versuch) {
        const int port = std::uniform_int_distribution<int>(20000, 32000)(zufall);
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool frei = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        if ((frei && !Erreichbar(port)) || versuch >= 100) return port;
    }
}

inline bool Erreichbar(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The same server with a login (offered without TLS) that records the dialogue's AUTH lines.
inline const char* kAuthServer = R"(
import sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult
def auth(server, session, envelope, mechanism, data):
    return AuthResult(success=True)
c = Controller(Mailbox(sys.argv[2]), hostname='127.0.0.1', port=int(sys.argv[1]), authenticator=auth,
               auth_require_tls=False)
c.start()
while True:
    time.sleep(1)
)";

// A real SMTP server on 127.0.0.1 that stores every mail in a maildir.
class SmtpServer {
  public:
    explicit SmtpServer(const std::string& maildir, bool mitLogin = false) : maildir_(maildir) {
        // A server that could not take its port (another test's server took it first) has ended:
        // it starts again on another port.
        for (int versuch = 0; versuch < 5 && !Starten(mitLogin); ++versuch) {
        }
    }
    ~SmtpServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    int port() const { return port_; }
    bool laeuft() const { return pid_ > 0 && Erreichbar(port_); }
    std::vector<std::string> Mails() const {
        std::vector<std::string> out;
        const std::filesystem::path neu = std::filesystem::path(maildir_) / "new";
        if (std::filesystem::exists(neu))
            for (const auto& e : std::filesystem::directory_iterator(neu))
                out.push_back(ReadFile(e.path().string()));
        return out;
    }

  private:
    bool Starten(bool mitLogin) {
        port_ = FreierPort();
        const std::string listen = "127.0.0.1:" + std::to_string(port_);
        std::vector<std::string> args{
            "/usr/bin/python3",          "-m",   "aiosmtpd", "-n", "-l", listen, "-c",
            "aiosmtpd.handlers.Mailbox", maildir_};
        if (mitLogin) args = {"/usr/bin/python3", "-c", kAuthServer, std::to_string(port_), maildir_};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
            return true;
        }
        for (int i = 0; i < 600 && !Erreichbar(port_); ++i) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return true;
    }

    std::string maildir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace testsupport
