#pragma once
// HTTP downloads (libcurl) and host/IP helpers.
#include <string>

namespace z_Internet {

struct DownloadResult {
    bool failed = false;
    std::string text; // the body in text mode; "" after a download to disk; the failure text
};

// GETs the address (a leading "http://" optional; "host[:port]/path", port 80 when none) with
// the agent Apptitle. With `useProxy` the proxy "name:port" is used, else the system's
// configuration (the proxy environment variables). An empty user or password counts as none;
// with a proxy they are the proxy's credentials and are not sent to the server. The status must
// be 200. With `toDisk` the body is written to `file` (replaced only when complete), else
// returned as text. Failures: "InternetOpen: ", "HttpSendRequest: " or "InternetReadFile: "
// followed by the error text with its number, or "HttpQueryStatusCode: " and the status.
DownloadResult DownloadFileToDiskOrString(const std::string& url, bool toDisk, const std::string& file,
                                          bool useProxy, const std::string& proxyName,
                                          const std::string& proxyPort, const std::string& user,
                                          const std::string& pw);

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
