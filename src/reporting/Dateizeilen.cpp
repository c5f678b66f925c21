#include "reporting/Dateizeilen.h"

#include "platform/z_API_Helper_Functions.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dateizeilen {

std::string FehlerText(int err) {
    const long code = z_API_Helper_Functions::WinErrorFromErrno(err);
    return std::to_string(code) + " - " + z_API_Helper_Functions::GetAPIErrorText(false, code);
}

namespace {
bool WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}
} // namespace

std::string AppendLine(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FehlerText(errno);
    const std::string line = text + "\n";
    const bool ok = WriteAll(fd, line.data(), line.size());
    const int err = errno;
    ::close(fd);
    return ok ? "" : FehlerText(err);
}

bool ReadAll(const std::string& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    content.clear();
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (r == 0) break;
        content.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    return true;
}

std::string AppendFile(const std::string& from, const std::string& to) {
    std::string content;
    if (!ReadAll(from, content)) return FehlerText(errno);
    const int fd = ::open(to.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FehlerText(errno);
    const bool ok = WriteAll(fd, content.data(), content.size());
    const int err = errno;
    ::close(fd);
    return ok ? "" : FehlerText(err);
}

} // namespace dateizeilen
