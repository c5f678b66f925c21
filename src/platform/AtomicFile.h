#pragma once
// Whole-file writes that never leave a half-written file, and advisory locks between the
// processes that share the data folder (main window, scheduler, service).
#include <functional>
#include <string>
#include <sys/types.h>

namespace AtomicFile {

// Writes content to a temporary file beside path, flushes it and renames it over path.
// A new file gets `mode`; an existing one keeps its mode. Returns "" or an error text
// ("#" + Windows number + " - " + message).
std::string Write(const std::string& path, const std::string& content, mode_t mode = 0600);
// The same with the content made piece by piece, so that a large file never needs to be held
// whole: `next(piece)` appends the next piece to `piece` (which is emptied after it is written)
// and returns false with the last one.
std::string WritePieces(const std::string& path, const std::function<bool(std::string&)>& next,
                        mode_t mode = 0600);

// Reads a whole file. Returns false (with errno set) when it cannot be read.
bool Read(const std::string& path, std::string& content);

// An exclusive advisory lock for one file, held through a hidden lock file beside it
// ("." + name + ".lock"), so that it survives the file being replaced by a rename.
class Lock {
public:
    explicit Lock(const std::string& path);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace AtomicFile
