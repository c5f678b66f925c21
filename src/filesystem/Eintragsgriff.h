#pragma once
// An entry opened as itself for changing its permissions and extended attributes: below its root
// no link is followed on the way (filesystem/Baumzugriff.h), and the entry itself is never
// followed either (O_PATH | O_NOFOLLOW: a link is opened as the link; `folgen` follows it where
// the path lies below no root or names a root itself, as stat(2) does). The calls that take a
// path then go through /proc/self/fd/N, which names exactly the file so opened, however its
// path changes meanwhile; a descriptor opened O_PATH serves fstat and fchownat with AT_EMPTY_PATH
// directly.
#include "filesystem/Baumzugriff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace z_Filesystem::detail {

class Eintragsgriff {
  public:
    explicit Eintragsgriff(const std::string& pfad, bool folgen = false)
        : fd_(z_Baum::Open(pfad, O_PATH | O_CLOEXEC | (folgen ? 0 : O_NOFOLLOW))) {
        if (fd_ < 0) {
            fehler_ = errno;
            return;
        }
        if (::fstat(fd_, &st_) != 0) {
            fehler_ = errno;
            return;
        }
        std::snprintf(pfad_, sizeof pfad_, "/proc/self/fd/%d", fd_);
    }
    ~Eintragsgriff() {
        if (fd_ >= 0) ::close(fd_);
    }
    Eintragsgriff(const Eintragsgriff&) = delete;
    Eintragsgriff& operator=(const Eintragsgriff&) = delete;

    // 0, or the errno of opening the entry.
    int Fehler() const { return fehler_; }
    const struct stat& Status() const { return st_; }
    bool IstLink() const { return S_ISLNK(st_.st_mode); }
    int Fd() const { return fd_; }
    // The path that names the file opened (not for a link: it would be followed).
    const char* Pfad() const { return pfad_; }

  private:
    int fd_;
    int fehler_ = 0;
    struct stat st_ {};
    char pfad_[40] = {};
};

} // namespace z_Filesystem::detail
