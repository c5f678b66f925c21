#pragma once
// A role's local socket beside its lock file: a second start sends "raise" to the running
// instance, ToolsBeenden sends "close". Only processes of the same user are heard.
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace modMain {

class InstanceChannel {
  public:
    // Listens on the socket of `name` (call only while holding that role's mutex, so a stale
    // socket file can be replaced). Each message line goes to `onMessage` on a listener thread.
    InstanceChannel(const std::string& name, std::function<void(const std::string&)> onMessage);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;
    bool Listening() const { return fd_ >= 0; }

  private:
    void Loop();
    std::string path_;
    int fd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::function<void(const std::string&)> onMessage_;
    std::thread thread_;
};

// The socket path of a role name.
std::string InstanceSocketPath(const std::string& name);
// Sends one message ("raise", "close") to the running instance of `name`. False when nobody
// listens.
bool SendInstanceMessage(const std::string& name, const std::string& message);

// Asks the running instance that holds mutex `mutexName` to close and waits up to `waitMs` for
// its mutex to vanish. True when it is gone (or never ran). `title` names it in the log.
bool ToolsBeenden(const std::string& mutexName, const std::string& title, int waitMs = 10000);

} // namespace modMain
