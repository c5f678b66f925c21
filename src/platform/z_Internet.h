#pragma once
// HTTP downloads (libcurl) and host/IP helpers.
#include <cstdint>
#include <functional>
#include <string>

namespace z_Internet {

struct DownloadResult {
    bool failed = false;
    std::string text; // the body in text mode; "" after a download to disk; the failure text
};

// Progress of a transfer: the bytes received and the whole size (0 while it is not known).
// Returning false stops the transfer. Called on the transferring thread.
using Fortschritt = std::function<bool(int64_t erhalten, int64_t gesamt)>;

// Addresses: "https://host[:port]/path", checked against the system's certificates; plain
// "http://" (or no scheme, "host[:port]/path") only to 127.0.0.1. Connecting may take 30 s, and
// a transfer that stalls below 1 byte a second for 60 s is given up. Redirects are followed to
// https only.

// GETs the address with the agent Apptitle. With `useProxy` the proxy "name:port" is used, else
// the system's configuration (the proxy environment variables). An empty user or password counts
// as none; with a proxy they are the proxy's credentials and are not sent to the server. The
// status must be 200. With `toDisk` the body is written to `file` (replaced only when complete),
// else returned as text. Failures: "InternetOpen: ", "HttpSendRequest: " or "InternetReadFile: "
// followed by the error text with its number, "HttpQueryStatusCode: " and the status, or
// "Cancel (P206)" when `fortschritt` stopped the transfer.
DownloadResult DownloadFileToDiskOrString(const std::string& url, bool toDisk, const std::string& file,
                                          bool useProxy, const std::string& proxyName,
                                          const std::string& proxyPort, const std::string& user,
                                          const std::string& pw, const Fortschritt& fortschritt = {});

// Downloads a set-up into `file`: the body streams into a temporary file beside it, which
// becomes `file` (replacing one of that name) only when the whole body arrived and its size
// equals the Content-Length; the server must send that length and it must not be 0. On a
// failure or a stop nothing is left behind. User and password are sent only to a proxy.
// "" on success, else the failure text as the update log writes it after "ERROR: ":
// "HttpQueryStatusCode 404", "Filesize Zero", "Cancel (P206)" for a stop, or the step
// ("InternetOpen ", "HttpSendRequest ", "CreateFile ", "InternetReadFile ", "WriteFile ")
// followed by the error text with its number.
std::string DLandFilesize(const std::string& url, const std::string& file, bool useProxy,
                          const std::string& proxyName, const std::string& proxyPort, const std::string& user,
                          const std::string& pw, const Fortschritt& fortschritt);

// Strips a leading "http://" from `address` and splits it at the first "/": address keeps the
// host part, path receives "/" and the rest. Without "/" the path is left as it was.
void SplitURL(std::string& address, std::string& path);

// True for a dotted IPv4 address.
bool IsIPAdress(const std::string& text);
// The reverse look-up of an IPv4 address; "" on an invalid address or a failed look-up (each
// failure written to debug.log).
std::string GetHostNameFromIP(const std::string& ip);
// The first IPv4 address of the (trimmed) name as dotted text; "" when it cannot be resolved.
std::string GetIPfromHostname(const std::string& name);

} // namespace z_Internet
