#pragma once
// Network folders mounted through gio. Credentials go to gio on its standard input, never on
// its command line. A drive name ("X:") is an alias of the mounted location. Tests set a fake
// layer.
#include <memory>
#include <string>
#include <vector>

namespace z_Network {

class NetworkLayer {
  public:
    virtual ~NetworkLayer() = default;
    // Runs the tool (args[0] "gio") with `input` on its standard input; the exit code, the
    // output in `output` (-1 when it could not be started).
    virtual int Run(const std::vector<std::string>& args, const std::string& input, std::string& output) = 0;
};
// nullptr restores the real layer.
void SetNetworkLayer(std::shared_ptr<NetworkLayer> layer);

// "\\server\share\dir" or "//server/share/dir" as "smb://server/share/dir"; a location with a
// scheme ("smb://", "sftp://", "dav://", …) stays.
std::string Location(const std::string& remote);

// Mounts `remote`; an empty user or password is passed as none. With a drive name the alias is
// remembered. `persistent` has no meaning for a gio mount. "" or an error text: gio's message,
// #1326 when the server refused the login.
std::string ConnectNetworkDrive(const std::string& remote, const std::string& localName,
                                const std::string& user, const std::string& pw, bool persistent);
inline std::string ConnectNetworkDriveW(const std::string& remote, const std::string& localName,
                                        const std::string& user, const std::string& pw, bool persistent) {
    return ConnectNetworkDrive(remote, localName, user, pw, persistent);
}
// Unmounts (forced, also with open files) a drive name or a remote location and forgets its
// alias. "" or an error text.
std::string DisconnectNetworkDrive(const std::string& name);
inline std::string DisconnectNetworkDriveW(const std::string& name) {
    return DisconnectNetworkDrive(name);
}
// Nothing to restore: gio mounts are not remembered across sessions.
inline void RestoreNetworkDrive(const std::string&) {}
// The remote path of a drive name, "" when it names none.
std::string GetUNCFromMappedDrive(const std::string& localName);
// The local folder under which a mounted remote location is reached (gio's "local path", in
// the GVfs folder of the runtime folder); a folder that does not exist yet is named below its
// nearest existing parent. "" when it has none or is not mounted.
std::string LocalPath(const std::string& remote);

} // namespace z_Network
