#pragma once
// Dial-up connections: NetworkManager's dial-up and VPN connections through nmcli. Without
// NetworkManager there are no entries and every action reports "not available".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace z_RAS {

class RasLayer {
  public:
    virtual ~RasLayer() = default;
    virtual bool Available() = 0;
    // Runs nmcli with `args` (without "nmcli"); the exit code and the output.
    virtual int Run(const std::vector<std::string>& args, std::string& output) = 0;
};
// nullptr restores the real layer.
void SetRasLayer(std::shared_ptr<RasLayer> layer);

// The text for a system without NetworkManager.
std::string NichtVerfuegbarText();

// The names of the dial-up connections (at most 256). Returns their count; with 0 `names` is
// left alone.
int GetRASEntries(std::vector<std::string>& names);
// True when an active connection has that name; `count` receives the number of active dial-up
// connections.
bool IsRASConnected(const std::string& entry, long& count);
// True when the active connection with exactly that name was hung up.
bool RASauflegen(const std::string& entry);

} // namespace z_RAS

namespace RAS {
// Dials the entry and waits. Returns a handle (≠ 0), or 0 with `err` = message + " (" +
// number + ")".
intptr_t RAS_Start_Connection(const std::string& entry, std::string& err);
} // namespace RAS
