#include "platform/z_Internet.h"

#include "platform/AtomicFile.h"
#include "platform/RunContext.h"
#include "platform/modMain.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_MainInit.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace z_Internet {
namespace {

using z_API_Helper_Functions::GetAPIErrorText;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    body->append(data, size * count);
    return size * count;
}

// The failure text for a curl error: the step it belongs to and the matching network number.
std::string FailureText(CURLcode rc) {
    std::string step = "HttpSendRequest: ";
    long code = 12030;
    switch (rc) {
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        step = "InternetOpen: ";
        code = 12005;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        code = 12007;
        break;
    case CURLE_COULDNT_CONNECT:
        code = 12029;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        code = 12002;
        break;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_WRITE_ERROR:
        step = "InternetReadFile: ";
        code = 12030;
        break;
    default:
        break;
    }
    return step + GetAPIErrorText(true, code) + " (" + curl_easy_strerror(rc) + ")";
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

void SplitURL(std::string& address, std::string& path) {
    if (address.rfind("http://", 0) == 0) address = address.substr(7);
    const auto slash = address.find('/');
    if (slash == std::string::npos) return;
    path = address.substr(slash);
    address = address.substr(0, slash);
}

DownloadResult DownloadFileToDiskOrString(const std::string& url, bool toDisk, const std::string& file,
                                          bool useProxy, const std::string& proxyName,
                                          const std::string& proxyPort, const std::string& user,
                                          const std::string& pw) {
    DownloadResult result;
    try {
        GlobalInit();
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        if (!curl) return {true, "InternetOpen: " + GetAPIErrorText(true, 12005)};
        std::string host = url, path = "/";
        SplitURL(host, path);
        const std::string full = "http://" + host + path;
        std::string body;
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, full.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http");
        curl_easy_setopt(c, CURLOPT_USERAGENT, Ctx().Apptitle.c_str());
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L); // a stalled server never hangs the caller
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 10000L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
        const std::string proxy = proxyName + ":" + proxyPort;
        if (useProxy) {
            curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());
            curl_easy_setopt(c, CURLOPT_NOPROXY, "");
            if (!user.empty()) curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, user.c_str());
            if (!pw.empty()) curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, pw.c_str());
        } else {
            if (!user.empty()) curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
            if (!pw.empty()) curl_easy_setopt(c, CURLOPT_PASSWORD, pw.c_str());
        }
        const CURLcode rc = curl_easy_perform(c);
        if (rc != CURLE_OK) return {true, FailureText(rc)};
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) return {true, "HttpQueryStatusCode: " + std::to_string(status)};
        if (!toDisk) return {false, body};
        const std::string error = AtomicFile::Write(file, body, 0644);
        if (!error.empty()) return {true, "InternetReadFile: " + error};
        return {false, ""};
    } catch (const std::exception& e) {
        modMain::FehlerReport("DownloadFileToDiskOrString", "z_Internet", e, {url});
        return {true, e.what()};
    }
}

bool IsIPAdress(const std::string& text) {
    in_addr addr{};
    return inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

std::string GetHostNameFromIP(const std::string& ip) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    if (inet_pton(AF_INET, ip.c_str(), &sa.sin_addr) != 1) {
        z_MainInit::LogDebug("GetHostNameFromIP: invalid address", {ip});
        return "";
    }
    char host[NI_MAXHOST] = {};
    const int rc =
        getnameinfo(reinterpret_cast<sockaddr*>(&sa), sizeof sa, host, sizeof host, nullptr, 0, NI_NAMEREQD);
    if (rc != 0) {
        z_MainInit::LogDebug(std::string("GetHostNameFromIP: ") + gai_strerror(rc), {ip});
        return "";
    }
    return host;
}

std::string GetIPfromHostname(const std::string& name) {
    const std::string trimmed = Trim(name);
    if (trimmed.empty()) return "";
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(trimmed.c_str(), nullptr, &hints, &list) != 0 || !list) return "";
    char text[INET_ADDRSTRLEN] = {};
    const auto* sa = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
    inet_ntop(AF_INET, &sa->sin_addr, text, sizeof text);
    freeaddrinfo(list);
    return text;
}

} // namespace z_Internet
