#pragma once
// Whole-file writes that never leave a half-written file, and advisory locks between the
// processes that share the data folder (main window, scheduler, service).
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace AtomicFile {

// Writes content to a temporary file beside path ("<path>.tmp<pid>-XXXXXX", the writing
// process's id in its name), flushes it and renames it over path.
// A new file gets `mode`; an existing one keeps its mode. Returns "" or an error text
// ("#" + Windows number + " - " + message).
std::string Write(const std::string& path, const std::string& content, mode_t mode = 0600);
// The same with the content made piece by piece, so that a large file never needs to be held
// whole: `next(piece)` appends the next piece to `piece` (which is emptied after it is written)
// and returns false with the last one.
std::string WritePieces(const std::string& path, const std::function<bool(std::string&)>& next,
                        mode_t mode = 0600);

// The process id in the name of a temporary file of Write for the file named `base` (a name in
// the same folder); 0 when `name` is none.
int TempPid(std::string_view name, std::string_view base);
// Whether a file that carries the process id `pid` in its name was left by a process that has
// ended: no process has that id, or it is this process's id and the file is older than this process.
// A file of a live process is never taken for left over.
bool Verwaist(int pid, const struct stat& st);
// Removes the temporary files of Write for `path` that ended processes left beside it (a process
// killed while it wrote).
void ResteEntfernen(const std::string& path);
// Removes the hidden lock file beside `path` that writes take (".<name>.lock"), and the leftovers
// above, once `path` itself is gone for good (a deleted profile).
void SperreEntfernen(const std::string& path);

// Reads a whole file. Returns false (with errno set) when it cannot be read.
bool Read(const std::string& path, std::string& content);

// An exclusive advisory lock for one file, held through a hidden lock file beside it
// ("." + name + ".lock"), so that it survives the file being replaced by a rename.
// The kernel lets the lock go when the process ends, however it ends.
class Lock {
public:
    explicit Lock(const std::string& path);
    // With `wait` false the lock is only tried: when another holds it, Busy() is true at once.
    // Where no lock file can be made (a read-only folder), none is held and none is busy.
    Lock(const std::string& path, bool wait);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool Held() const { return fd_ >= 0; }
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

} // namespace AtomicFile
