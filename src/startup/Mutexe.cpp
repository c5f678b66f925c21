#include "startup/Mutexe.h"

#include "platform/RunContext.h"

#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace z_MainInit {
namespace {

std::mutex g_mutex;
HMutex g_app1, g_app2;

// A folder we create or accept only when it is a real folder of ours, owner-only.
bool SafeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

int OpenLockFile(const std::string& name) {
    const std::string path = MutexPath(name);
    if (path.empty()) return -1;
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

} // namespace

MutexHandle::~MutexHandle() {
    Release();
}

void MutexHandle::Release() {
    if (fd_ >= 0) {
        if (owned_) flock(fd_, LOCK_UN);
        close(fd_);
    }
    fd_ = -1;
    owned_ = false;
}

std::string MutexFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::string path = std::string(runtime) + "/tolvane";
        if (SafeFolder(path)) return path;
    }
    const std::string path = "/tmp/tolvane-" + std::to_string(getuid());
    return SafeFolder(path) ? path : "";
}

std::string MutexPath(const std::string& name) {
    const std::string folder = MutexFolder();
    if (folder.empty() || name.empty()) return "";
    std::string file;
    for (char c : name)
        file += (c == '\\' || c == '/') ? '.' : c;
    return folder + "/" + file + ".lock";
}

HMutex CreateNamedMutex(const std::string& name) {
    const int fd = OpenLockFile(name);
    if (fd < 0) return nullptr;
    const bool owned = flock(fd, LOCK_EX | LOCK_NB) == 0;
    return std::make_shared<MutexHandle>(fd, owned);
}

bool MutexExists(const std::string& name) {
    const int fd = OpenLockFile(name);
    if (fd < 0) return false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd); // also drops the probe's own lock
    return !free;
}

int MutexHalter(const std::string& name) {
    const std::string path = MutexPath(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
    std::ifstream locks("/proc/locks");
    std::string zeile;
    while (std::getline(locks, zeile)) {
        // "1: FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF"
        std::istringstream teile(zeile);
        std::string nummer, art, modus, zugriff, geraet;
        long pid = 0;
        if (!(teile >> nummer >> art >> modus >> zugriff >> pid >> geraet) || art != "FLOCK" || pid <= 0) continue;
        unsigned haupt = 0, neben = 0;
        unsigned long knoten = 0;
        const char* p = geraet.data();
        const char* ende = p + geraet.size();
        auto a = std::from_chars(p, ende, haupt, 16);
        if (a.ec != std::errc() || a.ptr == ende || *a.ptr != ':') continue;
        auto b = std::from_chars(a.ptr + 1, ende, neben, 16);
        if (b.ec != std::errc() || b.ptr == ende || *b.ptr != ':') continue;
        if (std::from_chars(b.ptr + 1, ende, knoten).ec != std::errc()) continue;
        if (haupt != major(st.st_dev) || neben != minor(st.st_dev) || knoten != st.st_ino) continue;
        struct stat proc {};
        if (::stat(("/proc/" + std::to_string(pid)).c_str(), &proc) != 0 || proc.st_uid != getuid()) continue;
        return static_cast<int>(pid);
    }
    return 0;
}

bool xCreateMutex(const std::string& name, bool /*initialOwner*/, bool /*flag*/, HMutex& h1, HMutex& h2) {
    h1 = CreateNamedMutex(name);
    h2 = CreateNamedMutex("Global\\g" + name);
    return h1 && h2;
}

void InitMain() {
    std::lock_guard lock(g_mutex);
    if (!g_app1) xCreateMutex("Tolvane", false, false, g_app1, g_app2);
}

void xReleaseAppMutex() {
    std::lock_guard lock(g_mutex);
    if (g_app1) g_app1->Release();
    if (g_app2) g_app2->Release();
    g_app1.reset();
    g_app2.reset();
}

} // namespace z_MainInit
