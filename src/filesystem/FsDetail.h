#pragma once
// Internal helpers of the file-system toolbox (not for other layers): error texts, statx of an
// entry relative to a directory descriptor, attribute bits of an entry, a find that honours name
// patterns, and the safe copy of one file between two directory descriptors.
#include "filesystem/z_Filesystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace z_Filesystem::detail {

// "#" + Windows number + " - " + message for an errno value.
std::string ErrText(int err);
long WinErr(int err);

bool HasWildcard(const std::string& name);

// statx of `name` relative to `dirfd` (AT_FDCWD for a path); false with errno set.
bool Statx(int dirfd, const std::string& name, struct statx& st, bool follow = false);
// Attribute bits of an entry: R, H, D, L from the entry, the others from user.DOSATTRIB.
// `path` is the entry's full path (for the extended attribute), `name` its name.
uint32_t Attributes(const struct statx& st, const std::string& path, const std::string& name);
FindData MakeFindData(const struct statx& st, const std::string& path, const std::string& name);
// Finds the entry of a path, or the first entry that matches a name pattern. false with errno.
bool FindFirst(const std::string& path, FindData& fd);

// Calls fn(name, d_type) for each entry of an open directory descriptor (without . and ..).
// Returns 0 or the errno of a failed listing. fn returns false to stop.
int ForEach(int dirfd, const std::function<bool(const char* name, unsigned char type)>& fn);

// Copies the regular file `srcName` in `srcDir` to `dstName` in `dstDir`: written under a
// temporary name and renamed over the old file when complete; mode, times and stored attributes
// go along; the copy is synced before the rename. `progress` may cancel (ECANCELED). Returns 0 or
// an errno; on failure the temporary file is gone and the old file untouched.
int CopyFileAt(int srcDir, const std::string& srcName, int dstDir, const std::string& dstName,
               const CopyProgress& progress = {});
// rename, or across volumes a copy under a temporary name and the deletion of the source.
// Folders across volumes are refused (as a plain move does). Returns 0 or an errno.
int MoveEntry(const std::string& source, const std::string& target, const CopyProgress& progress = {});
// Copies a symbolic link as a link (replacing an entry of the same name that is not a folder).
int CopyLinkAt(int srcDir, const std::string& srcName, int dstDir, const std::string& dstName);

// Whether the folder with the status `st` below `parentFd` is the root of a mount (another file
// system, or a bind mount of the same one).
bool IsMountRoot(int parentFd, const struct statx& st);
// The text of a mounted folder that a recursive deletion, copy or move leaves alone.
std::string MountedFolderText(const std::string& path);
// Deletes a whole tree below an open parent without following links and without entering a
// mounted file system (reported in `errorText` and left); failures appended to
// `errorText` with `path` as the shown name. Returns true when the entry is gone.
bool DeleteTreeAt(int parentFd, const std::string& name, const std::string& path, std::string& errorText);
// Copies the content of folder descriptor src into dst; failures appended to errorText.
void CopyTreeAt(int srcFd, int dstFd, const std::string& srcPath, const std::string& dstPath, std::string& errorText);

// Directory descriptor held for a scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset(o.fd_);
            o.fd_ = -1;
        }
        return *this;
    }
    void reset(int fd);
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

} // namespace z_Filesystem::detail
