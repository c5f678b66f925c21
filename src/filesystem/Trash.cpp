#include "filesystem/Trash.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/FsDetail.h"
#include "platform/DateSerial.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace z_Trash {
namespace {
using z_Filesystem::detail::ErrText;

int MakeDirs(const std::string& path, mode_t mode) {
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        cur = path.substr(0, pos);
        if (cur.empty()) continue;
        if (::mkdir(cur.c_str(), mode) != 0 && errno != EEXIST) return errno;
    }
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) return path;
    return std::string(buf) + "/" + path;
}

// The top folder of the volume that holds `path` (its parent chain until the device changes).
std::string TopDir(const std::string& path, dev_t dev) {
    std::string cur = z_Filesystem::xGetParentFolder(path);
    std::string top = cur;
    while (!cur.empty()) {
        struct stat st{};
        if (::stat(cur.c_str(), &st) != 0 || st.st_dev != dev) break;
        top = cur;
        if (cur == "/") break;
        cur = z_Filesystem::xGetParentFolder(cur);
    }
    return top;
}

bool UsableAdminTrash(const std::string& dir) {
    struct stat st{};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

std::string DeletionDate() {
    const DateSerial::Parts p = DateSerial::ToParts(DateSerial::Now());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buf;
}

} // namespace

std::string HomeTrash() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/Trash";
}

std::string EncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string MoveToTrash(const std::string& pathIn, std::string* trashedAs) {
    std::string path = AbsolutePath(pathIn);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat st{};
    if (z_Baum::Lstat(path, st) != 0) return ErrText(errno) + " (" + pathIn + ")";

    // Choose the Trash: the home Trash on the same volume, else the volume's own.
    std::string trash = HomeTrash();
    std::string shownPath = path;
    int err = MakeDirs(trash + "/files", 0700);
    if (!err) err = MakeDirs(trash + "/info", 0700);
    struct stat tst{};
    if (err || ::stat(trash.c_str(), &tst) != 0 || tst.st_dev != st.st_dev) {
        const std::string top = TopDir(path, st.st_dev);
        const std::string uid = std::to_string(::getuid());
        trash = UsableAdminTrash(top + "/.Trash") ? top + "/.Trash/" + uid : top + "/.Trash-" + uid;
        err = MakeDirs(trash + "/files", 0700);
        if (!err) err = MakeDirs(trash + "/info", 0700);
        if (err) return ErrText(err) + " (" + trash + ")";
        // Volume Trashes keep the path relative to the top folder.
        const std::string prefix = top == "/" ? "/" : top + "/";
        if (path.compare(0, prefix.size(), prefix) == 0) shownPath = path.substr(prefix.size());
    }

    // Reserve a free name by creating its info file exclusively.
    const std::string base = z_Filesystem::xGetFileName(path);
    std::string name;
    int fd = -1;
    for (int i = 1; i < 10000 && fd < 0; ++i) {
        name = i == 1 ? base : base + "." + std::to_string(i);
        fd = ::open((trash + "/info/" + name + ".trashinfo").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return ErrText(errno) + " (" + trash + "/info)";
    }
    if (fd < 0) return ErrText(EEXIST) + " (" + trash + "/info)";
    const std::string info = "[Trash Info]\nPath=" + EncodePath(shownPath) +
                             "\nDeletionDate=" + DeletionDate() + "\n";
    const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
    ::close(fd);
    const std::string infoPath = trash + "/info/" + name + ".trashinfo";
    if (!written) {
        ::unlink(infoPath.c_str());
        return ErrText(EIO) + " (" + infoPath + ")";
    }
    const std::string target = trash + "/files/" + name;
    if (z_Baum::Rename(path, target) != 0) {
        const int e = errno;
        ::unlink(infoPath.c_str());
        return ErrText(e) + " (" + pathIn + ")";
    }
    if (trashedAs) *trashedAs = target;
    return "";
}

} // namespace z_Trash
