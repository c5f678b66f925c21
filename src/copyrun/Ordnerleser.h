#pragma once
// Reads a folder's entries straight from the kernel (getdents64). A listing of the walk costs no
// more system calls than the names need: opendir and fdopendir also look at the folder itself
// (fstat, and fcntl twice for fdopendir) and take a buffer from the heap each time, which for the
// ten thousand folders of a large tree was a tenth of the calls a run with nothing to do made.
// The buffers are kept by the thread and used again.
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <vector>

class Ordnerleser {
  public:
    // Takes `fd` (a folder opened for reading, or -1 with errno set) and closes it at the end.
    explicit Ordnerleser(int fd) : fd_(fd), fehler_(fd < 0 ? errno : 0) {
        if (fd_ >= 0) puffer_ = Puffer();
    }
    ~Ordnerleser() {
        if (fd_ >= 0) ::close(fd_);
        if (puffer_) Vorrat().push_back(std::move(puffer_));
    }
    Ordnerleser(const Ordnerleser&) = delete;
    Ordnerleser& operator=(const Ordnerleser&) = delete;

    bool Offen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The error that ended the listing early (or that kept the folder from being opened), 0 for
    // none: a listing that ended with an error is not the whole folder.
    int Fehler() const { return fehler_; }

    // The next entry's name ("." and ".." left out) and its kind (a DT_ value, DT_UNKNOWN where
    // the file system does not tell); nullptr at the end or on an error.
    const char* Naechster(unsigned char& typ) {
        for (;;) {
            if (pos_ >= ende_) {
                if (fd_ < 0 || fertig_) return nullptr;
                const ssize_t n = ::getdents64(fd_, puffer_.get(), kGroesse);
                if (n <= 0) {
                    if (n < 0) fehler_ = errno;
                    fertig_ = true;
                    return nullptr;
                }
                pos_ = 0;
                ende_ = static_cast<size_t>(n);
            }
            const auto* e = reinterpret_cast<const dirent64*>(puffer_.get() + pos_);
            pos_ += e->d_reclen;
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
            typ = e->d_type;
            return n;
        }
    }

  private:
    // As large as the buffer glibc gives a listing; a folder of 20 entries is read in one call.
    static constexpr size_t kGroesse = 32 * 1024;
    static std::vector<std::unique_ptr<char[]>>& Vorrat() {
        thread_local std::vector<std::unique_ptr<char[]>> vorrat;
        return vorrat;
    }
    static std::unique_ptr<char[]> Puffer() {
        auto& v = Vorrat();
        // (operator new's alignment is more than a dirent64 needs)
        if (v.empty()) return std::make_unique_for_overwrite<char[]>(kGroesse);
        auto p = std::move(v.back());
        v.pop_back();
        return p;
    }

    int fd_;
    int fehler_;
    bool fertig_ = false;
    std::unique_ptr<char[]> puffer_;
    size_t pos_ = 0, ende_ = 0;
};
