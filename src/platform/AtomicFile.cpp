#include "platform/AtomicFile.h"
#include "platform/z_API_Helper_Functions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

std::string ErrorText(int err) {
    return z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::WinErrorFromErrno(err));
}

std::string LockPathFor(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + name + ".lock";
}

bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

namespace {

// Writes a temporary file beside path through `write` (false, with errno set, on failure),
// flushes it and renames it over path.
std::string WriteWith(const std::string& path, mode_t mode, const std::function<bool(int)>& write) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    std::string tmp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return ErrorText(errno);
    ::fchmod(fd, mode);
    if (!write(fd) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return ErrorText(err);
    }
    if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return ErrorText(err);
    }
    return "";
}

} // namespace

std::string Write(const std::string& path, const std::string& content, mode_t mode) {
    return WriteWith(path, mode, [&](int fd) { return WriteAll(fd, content); });
}

std::string WritePieces(const std::string& path, const std::function<bool(std::string&)>& next, mode_t mode) {
    return WriteWith(path, mode, [&](int fd) {
        std::string piece;
        for (bool more = true; more;) {
            more = next(piece);
            if (!WriteAll(fd, piece)) return false;
            piece.clear();
        }
        return true;
    });
}

bool Read(const std::string& path, std::string& content) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        content.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

Lock::Lock(const std::string& path) {
    fd_ = ::open(LockPathFor(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

Lock::~Lock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

} // namespace AtomicFile
