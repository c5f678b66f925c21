#pragma once
// A watch on a folder, and on its subfolders when asked, over inotify. The change bits are the
// task's: 1 files and 2 folders created, deleted or moved, 4 and 256 attributes and permissions,
// 8 and 16 file contents written.
#include <cstdint>
#include <map>
#include <string>

class FolderWatch {
  public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Opens the watch; false with the errno in `fehler`.
    bool Oeffnen(const std::string& ordner, bool unterordner, int32_t flags, int& fehler);
    // The inotify descriptor (readable while changes are pending).
    int Fd() const { return fd_; }

    enum class Ergebnis { Nichts, Signal, Verloren };
    // One look without waiting: Signal when changes of the chosen kinds (or a queue overflow) were
    // pending, which are then consumed; Verloren when the folder itself was removed or unmounted.
    Ergebnis Abfragen();

  private:
    void Hinzufuegen(const std::string& pfad, bool wurzel);

    int fd_ = -1;
    int wurzel_ = -1;
    bool unterordner_ = false;
    int32_t flags_ = 0;
    uint32_t maske_ = 0;
    std::map<int, std::string> pfade_;
};
