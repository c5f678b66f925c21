#include "platform/z_System.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/z_Translate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace z_System {
namespace {
std::mutex g_mutex;
// Built on first use: layers register their resolvers while their statics are built.
std::map<std::string, Resolver>& Resolvers() {
    static std::map<std::string, Resolver> resolvers;
    return resolvers;
}
std::function<std::optional<std::string>(const std::string&)> g_env;

std::optional<std::string> DateToken(const std::string& name, double now) {
    static const char* tokens[] = {"yyyy", "yy", "mm", "mmm", "mmmm", "dd", "ddd", "dddd", "hh", "nn", "ss"};
    for (const char* t : tokens)
        if (name == t) return VbFormat::FormatDate(now, name);
    return std::nullopt;
}
} // namespace

void AddPlaceholderResolver(const std::string& owner, Resolver resolver) {
    std::lock_guard lock(g_mutex);
    Resolvers()[owner] = std::move(resolver);
}

void SetEnvironment(std::function<std::optional<std::string>(const std::string&)> env) {
    std::lock_guard lock(g_mutex);
    g_env = std::move(env);
}

std::optional<std::string> GetEnv(const std::string& name) {
    {
        std::lock_guard lock(g_mutex);
        if (g_env) return g_env(name);
    }
    if (const char* v = std::getenv(name.c_str())) return std::string(v);
    return std::nullopt;
}

std::string TempFolder() {
    std::string t = GetEnv("TMPDIR").value_or("");
    if (t.empty()) t = "/tmp";
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    return t;
}

std::string ErsetzeEinsZwei(const std::string& text, const std::string& erste, const std::string& zweite) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? erste : zweite;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ReplaceSystemvariablen(const std::string& text, bool envOnly) {
    if (text.find('%') == std::string::npos) return text;
    const double now = DateSerial::Now();
    std::map<std::string, Resolver> resolvers;
    {
        std::lock_guard lock(g_mutex);
        resolvers = Resolvers();
    }
    auto env = [](const std::string& name) -> std::optional<std::string> {
        if (name == "TEMP" || name == "TMP" || name == "temp" || name == "tmp" || name == "TMPDIR") return TempFolder();
        // The home folder, also where the environment lacks it (the program's system drive).
        if (name == "HOME" && GetEnv("HOME").value_or("").empty() && !Ctx().SystemDrive.empty())
            return Ctx().SystemDrive;
        // The system drive of the stored defaults is the user's home folder here.
        if ((name == "SystemDrive" || name == "SYSTEMDRIVE" || name == "systemdrive") && !Ctx().SystemDrive.empty())
            return Ctx().SystemDrive;
        return GetEnv(name);
    };
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('%', pos);
        if (open == std::string::npos) break;
        const size_t close = text.find('%', open + 1);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        std::optional<std::string> value;
        if (!name.empty()) {
            if (envOnly) {
                value = env(name);
            } else {
                for (auto& [owner, r] : resolvers)
                    if (!value) value = r(name);
                if (!value && name == "p" && !Ctx().AktuellerProfilname.empty()) value = Ctx().AktuellerProfilname;
                if (!value) value = DateToken(name, now);
                if (!value) value = env(name);
            }
        }
        if (value && !value->empty()) {
            out += text.substr(pos, open - pos) + *value;
            pos = close + 1;
        } else {
            // Not a placeholder: the pair stays as written and its closing "%" is not reused.
            out += text.substr(pos, close + 1 - pos);
            pos = close + 1;
        }
    }
    out += text.substr(pos);
    return out;
}

std::string GetDateFromDiff(double d1, double d2) {
    const long long s = std::llround(std::fabs(d2 - d1) * 86400.0);
    auto hms = [](long long secs) {
        char b[32];
        std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
        return std::string(b);
    };
    if (s <= 86400) return hms(s);
    const long long days = s / 86400;
    std::string d;
    if (days == 1) d = TL(3475, "1 Tag");
    else if (days <= 365) d = TL(3476, "%1 Tage", days);
    else d = TL(3477, "%1 Jahr(e) %2 Tag(e)", days / 365, days % 365);
    return d + " " + hms(s % 86400);
}

std::string xGetComputerName() {
    char b[256] = {};
    if (gethostname(b, sizeof b - 1) != 0) return "";
    std::string n(b);
    if (n.size() > 15) n.resize(15);
    return n;
}

std::string GetCurrentUserName() {
    passwd pw{};
    passwd* result = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &result) == 0 && result) return result->pw_name;
    return GetEnv("USER").value_or("");
}

} // namespace z_System
