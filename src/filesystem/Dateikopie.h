#pragma once
// The copy of one open file into another as the copy run does it: the system copy (reflink,
// copy_file_range, else a plain loop) and the buffered routine with resume, rate limit, pauses
// and progress. Both write the descriptor they are given (the run's temporary file), never the
// target's name, and finish with the source's mode and times.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

struct stat;

// The file access of the copy routines. Tests replace it to make reads, writes or renames fail.
class Dateizugriff {
  public:
    virtual ~Dateizugriff() = default;
    virtual ssize_t Lesen(int fd, void* puffer, size_t anzahl);
    virtual ssize_t Schreiben(int fd, const void* puffer, size_t anzahl);
    // A reflink of the whole file (FICLONE); -1 with errno where the file system has none.
    virtual int Klonen(int von, int nach);
    // copy_file_range from the current positions; -1 with errno as the call gives it.
    virtual ssize_t BereichKopieren(int von, int nach, size_t anzahl);
    virtual int Umbenennen(const std::string& von, const std::string& nach);
    // fdatasync: the file's data on the disk (a copy that is to replace an older version).
    virtual int DatenSichern(int fd);
    // syncfs: everything written on the file system of `fd` on the disk.
    virtual int VolumeSichern(int fd);
};

namespace z_Filesystem {

// The step of a copy whose source changed while it was copied (its error is EBUSY, as for a
// file in use): the copy is no good copy and is made again or given up.
inline constexpr const char* kSourceChanged = "SourceChanged";

// How a copy went: on failure the errno and the step that failed ("CopyFileRange", "ReadFile1",
// ...); `cancelled` when `stop` asked to end it.
struct CopyOutcome {
    int err = 0;
    const char* step = nullptr;
    bool cancelled = false;
    bool ok() const { return err == 0 && !cancelled; }
};

// What the caller lends a copy: the file access, the progress after each block (position and
// total) and the question whether to stop.
struct CopyHooks {
    Dateizugriff& access;
    std::function<void(int64_t position, int64_t total)> progress;
    std::function<bool()> stop;
};

// Copies `total` bytes (all up to the end when negative) from the current offsets:
// copy_file_range in steps of 8 MB, else a plain loop. A source that shrinks while it is copied
// ends the copy early.
CopyOutcome CopyRange(int in, int out, int64_t total, const CopyHooks& hooks);
// Both copies below compare the source's size, modification and change time before and after the
// copy (and size and modification time with `st`, what the caller saw) and fail with
// kSourceChanged when they moved. A `st` with a file number (the caller's own stat of the file)
// is taken as the status before the copy without a second look; the open file's status after it
// must then also be that file's (the same file number).
// The system copy of `in` (status `st`) into the empty `out`: a reflink while `reflink` holds (a
// volume that refuses one clears it for the caller's later files), else CopyRange; then the
// source's mode (unless `out` was created with it: CreateMode) and times.
CopyOutcome CopySystem(int in, const struct stat& st, int out, bool& reflink, const CopyHooks& hooks,
                       bool setMode = true);

// Whether a file that open(O_CREAT) creates with `mode` gets exactly that mode, so that a copy
// created so needs no fchmod afterwards: no set-id or sticky bit (the kernel may drop those), read
// and write for the owner (a retry opens the file again), no bit the process's umask takes away,
// and no default ACL on the file's folder (it would replace the umask). The umask is read at the
// first call, the folder's ACL once for a run of calls in the same folder.
class CreateMode {
  public:
    bool Exact(const std::string& path, mode_t mode);

  private:
    mode_t umask_ = 0;
    bool umaskRead_ = false;
    std::string folder_;
    bool folderPlain_ = false;
};

struct BufferedCopy {
    bool resume = false;           // continue the partial file already in `out`
    int32_t block = 300000;        // bytes per read and write
    int32_t limitKBs = 0;          // rate limit in KB/s (0 = none)
    int32_t pauseMs = 0;           // pause after each block
    timespec writeTimeWhileCopying{}; // the last-write time `out` carries until it is complete
};
// The buffered copy of `in` into `out`. With `resume` a partial file larger than two blocks is
// continued after the last block both files hold alike (CompareFileContent).
CopyOutcome CopyBuffered(int in, const struct stat& st, int out, const BufferedCopy& how, const CopyHooks& hooks);
// Looks from the end of the partial target (size `targetSize`) for the last block both files
// hold alike; its position, 0 when none, -1 with `outcome` set when a read fails.
int64_t CompareFileContent(int in, int out, int64_t targetSize, int32_t block, CopyOutcome& outcome);

} // namespace z_Filesystem
