#pragma once
// Named mutexes between Tolvane's processes: each name is an flock lock on a file in the runtime
// folder ($XDG_RUNTIME_DIR/tolvane, else /tmp/tolvane-<uid>, mode 0700). A mutex "exists" while
// some process holds its lock; the kernel releases it when that process ends, even when killed.
#include <memory>
#include <string>

namespace z_MainInit {

// One open mutex. It holds the lock when it could take it (Owned()); a handle to a mutex that
// another process holds is open but not owned, as when a mutex of that name already existed.
class MutexHandle {
  public:
    explicit MutexHandle(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~MutexHandle();
    MutexHandle(const MutexHandle&) = delete;
    MutexHandle& operator=(const MutexHandle&) = delete;
    bool Owned() const { return owned_; }
    // Releases the lock and closes the handle.
    void Release();

  private:
    int fd_ = -1;
    bool owned_ = false;
};
using HMutex = std::shared_ptr<MutexHandle>;

// The runtime folder, created owner-only. "" when no safe folder can be had (one that exists
// but belongs to another user or is a link is refused).
std::string MutexFolder();
// The lock file of a name ("Global\gX" becomes "Global.gX.lock").
std::string MutexPath(const std::string& name);
// Opens (creating) the mutex and takes its lock when free. nullptr when the lock file cannot be
// opened.
HMutex CreateNamedMutex(const std::string& name);
// True while some handle (of any process, this one included) holds the lock of `name`.
bool MutexExists(const std::string& name);
// The process of this user that holds the lock of `name` (from /proc/locks); 0 when none.
int MutexHalter(const std::string& name);
// Creates `name` and its twin "Global\g" + name; both handles are returned. True when both
// could be opened; `initialOwner` and `flag` have no further meaning here (a handle always takes
// the lock when it is free).
bool xCreateMutex(const std::string& name, bool initialOwner, bool flag, HMutex& h1, HMutex& h2);
// The product-wide pair "Tolvane" / "Global\gTolvane", created by InitMain.
void InitMain();
void xReleaseAppMutex();

} // namespace z_MainInit
