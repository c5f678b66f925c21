#include "startup/InstanceChannel.h"

#include "startup/Mutexe.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace modMain {
namespace {

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    return true;
}

std::string ReadLine(int fd) {
    std::string text;
    char buf[256];
    for (int rounds = 0; rounds < 16 && text.size() < 1024; ++rounds) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 500) <= 0) break;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos) break;
    }
    const auto nl = text.find('\n');
    return nl == std::string::npos ? text : text.substr(0, nl);
}

} // namespace

std::string InstanceSocketPath(const std::string& name) {
    std::string path = z_MainInit::MutexPath(name);
    if (path.size() > 5) path = path.substr(0, path.size() - 5) + ".sock";
    return path;
}

InstanceChannel::InstanceChannel(const std::string& name, std::function<void(const std::string&)> onMessage)
    : path_(InstanceSocketPath(name)), onMessage_(std::move(onMessage)) {
    sockaddr_un addr{};
    if (!FillAddress(path_, addr)) return;
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) return;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    unlink(path_.c_str());
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 4) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    thread_ = std::thread([this] { Loop(); });
}

InstanceChannel::~InstanceChannel() {
    if (thread_.joinable()) {
        const char c = 'x';
        (void)!write(stopPipe_[1], &c, 1);
        thread_.join();
    }
    if (fd_ >= 0) {
        close(fd_);
        unlink(path_.c_str());
    }
    for (int fd : stopPipe_)
        if (fd >= 0) close(fd);
}

void InstanceChannel::Loop() {
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ucred cred{};
        socklen_t len = sizeof cred;
        const bool sameUser =
            getsockopt(client, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
        const std::string message = sameUser ? ReadLine(client) : "";
        close(client);
        if (!message.empty() && onMessage_) onMessage_(message);
    }
}

bool SendInstanceMessage(const std::string& name, const std::string& message) {
    sockaddr_un addr{};
    if (!FillAddress(InstanceSocketPath(name), addr)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (ok) {
        const std::string line = message + "\n";
        ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    close(fd);
    return ok;
}

bool ToolsBeenden(const std::string& mutexName, const std::string& /*title*/, int waitMs) {
    if (!z_MainInit::MutexExists(mutexName)) return true;
    SendInstanceMessage(mutexName, "close");
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < until) {
        if (!z_MainInit::MutexExists(mutexName)) return true;
        usleep(100 * 1000);
    }
    return !z_MainInit::MutexExists(mutexName);
}

} // namespace modMain
