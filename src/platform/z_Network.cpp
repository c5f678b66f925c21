#include "platform/z_Network.h"

#include "platform/Austauschbar.h"
#include "platform/RunContext.h"
#include "platform/modProcess.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/Trim.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace z_Network {
namespace {

class GioLayer : public NetworkLayer {
  public:
    // gio's words ("local path:", "already mounted", its prompts) are read in English, whatever
    // language the session speaks.
    int Run(const std::vector<std::string>& args, const std::string& input, std::string& output) override {
        std::vector<std::string> befehl{"env", "LC_ALL=C.UTF-8", "LANGUAGE="};
        befehl.insert(befehl.end(), args.begin(), args.end());
        return modProcess::RunCaptured(befehl, input, output);
    }
};

std::mutex g_mutex;
Austauschbar<NetworkLayer> g_layer{&Herstellen<GioLayer, NetworkLayer>};
std::map<std::string, std::string> g_aliases; // "X:" upper-cased → remote as given

const bool g_resetRegistered = [] {
    RunContext::OnReset([] {
        std::lock_guard lock(g_mutex);
        g_aliases.clear();
    });
    return true;
}();

std::shared_ptr<NetworkLayer> Layer() {
    return g_layer.Holen();
}

std::string Key(const std::string& name) {
    std::string k = name;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::toupper(c); });
    return k;
}

bool IsDriveName(const std::string& name) {
    return name.size() == 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

using Trimmen::Leerraum::Trim;

// gio's message: its last non-empty line.
std::string Message(const std::string& output, int code) {
    std::string last;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        const std::string line =
            Trim(output.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!line.empty()) last = line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return last.empty() ? "gio mount: exit code " + std::to_string(code) : last;
}

// gio asks again when the server refuses a login; its input ends there, so that its last words
// are a prompt (user, domain or password), not a message.
bool LoginRefused(const std::string& output) {
    const std::string last = Message(output, 0);
    if (last.empty() || last.back() != ':') return false;
    return last.starts_with("User [") || last.starts_with("Domain [") || last.ends_with("Password:");
}

// What gio mounts for a location: an SMB share as a whole (gio refuses a folder in it that does
// not exist yet); any other location as it is.
std::string MountLocation(const std::string& location) {
    if (location.rfind("smb://", 0) != 0) return location;
    const size_t host = location.find('/', 6);
    if (host == std::string::npos) return location;
    const size_t share = location.find('/', host + 1);
    return share == std::string::npos ? location : location.substr(0, share);
}

// "%20" and the like in a location's path, as the local folder names them.
std::string Decoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The "local path" gio gives for a location that exists, "" otherwise.
std::string GioLocalPath(const std::string& location) {
    std::string output;
    if (Layer()->Run({"gio", "info", "-a", "standard::name", location}, "", output) != 0) return "";
    static const std::string kKey = "local path:";
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = Trim(output.substr(start, end - start));
        if (line.compare(0, kKey.size(), kKey) == 0) {
            const std::string path = Trim(line.substr(kKey.size()));
            return !path.empty() && path[0] == '/' ? path : "";
        }
        start = end + 1;
    }
    return "";
}

} // namespace

void SetNetworkLayer(std::shared_ptr<NetworkLayer> layer) {
    g_layer.Setzen(std::move(layer));
}

std::string Location(const std::string& remote) {
    if (remote.find("://") != std::string::npos) return remote;
    if (remote.size() > 2 &&
        ((remote[0] == '\\' && remote[1] == '\\') || (remote[0] == '/' && remote[1] == '/'))) {
        std::string rest = remote.substr(2);
        std::replace(rest.begin(), rest.end(), '\\', '/');
        return "smb://" + rest;
    }
    return remote;
}

std::string ConnectNetworkDrive(const std::string& remote, const std::string& localName,
                                const std::string& user, const std::string& pw, bool /*persistent*/) {
    const std::string location = Location(remote);
    // Answers to gio's prompts, in the order it asks: user, domain (SMB only), password.
    std::string input;
    if (!user.empty() || !pw.empty()) {
        std::string name = user, domain;
        const auto slash = user.find('\\');
        if (slash != std::string::npos) domain = user.substr(0, slash), name = user.substr(slash + 1);
        input = name + "\n";
        if (location.rfind("smb://", 0) == 0) input += domain + "\n";
        input += pw + "\n";
    }
    std::string output;
    const int code = Layer()->Run({"gio", "mount", MountLocation(location)}, input, output);
    const bool already = output.find("already mounted") != std::string::npos;
    if (code != 0 && !already) {
        if (LoginRefused(output)) return z_API_Helper_Functions::GetAPIErrorText(true, 1326);
        return Message(output, code);
    }
    if (!localName.empty()) {
        std::lock_guard lock(g_mutex);
        g_aliases[Key(localName)] = remote;
    }
    return "";
}

std::string DisconnectNetworkDrive(const std::string& name) {
    std::string remote = name;
    {
        std::lock_guard lock(g_mutex);
        const auto it = g_aliases.find(Key(name));
        if (it != g_aliases.end())
            remote = it->second;
        else if (IsDriveName(name))
            return z_API_Helper_Functions::GetAPIErrorText(true, 2250);
    }
    std::string output;
    const int code = Layer()->Run({"gio", "mount", "-u", "-f", MountLocation(Location(remote))}, "", output);
    if (code != 0) return Message(output, code);
    std::lock_guard lock(g_mutex);
    g_aliases.erase(Key(name));
    return "";
}

std::string GetUNCFromMappedDrive(const std::string& localName) {
    std::lock_guard lock(g_mutex);
    const auto it = g_aliases.find(Key(localName));
    return it == g_aliases.end() ? "" : it->second;
}

std::string LocalPath(const std::string& remote) {
    // A folder that does not exist yet (a target the run is to make) lies below the nearest one
    // that does: gio answers only for existing files.
    std::string location = Location(remote);
    while (location.size() > 1 && location.back() == '/')
        location.pop_back();
    const size_t scheme = location.find("://");
    if (scheme == std::string::npos) return "";
    const size_t host = location.find('/', scheme + 3);
    std::string rest;
    for (;;) {
        const std::string path = GioLocalPath(location);
        if (!path.empty()) return rest.empty() ? path : path + "/" + Decoded(rest);
        const size_t slash = location.rfind('/');
        if (host == std::string::npos || slash == std::string::npos || slash <= host) return "";
        const std::string name = location.substr(slash + 1);
        rest = rest.empty() ? name : name + "/" + rest;
        location.resize(slash);
    }
}

} // namespace z_Network
