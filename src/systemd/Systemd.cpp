// The systemd layer over systemctl.
#include "systemd/Systemd.h"

#include "platform/RunContext.h"
#include "platform/modProcess.h"
#include "platform/z_System.h"

#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
std::shared_ptr<Systemdschicht> g_schicht;
bool g_resetRegistered = false;

std::vector<std::string> Basis() {
    std::vector<std::string> a{"systemctl"};
    // The program's own scope: the user's manager, the system's for root.
    if (geteuid() != 0) a.push_back("--user");
    a.push_back("--no-pager");
    return a;
}

int Ausfuehren(std::vector<std::string> a, std::string& aus) {
    const int rc = modProcess::RunCaptured(a, "", aus);
    while (!aus.empty() && (aus.back() == '\n' || aus.back() == '\r' || aus.back() == ' ')) aus.pop_back();
    return rc;
}

class Systemctl : public Systemdschicht {
  public:
    bool Zustand(const std::string& unit, Unitzustand& z, std::string& fehler) override {
        if (!modProcess::ProgramAvailable("systemctl")) {
            fehler = "systemctl not found";
            return false;
        }
        // One call for every property: "Name=value" lines, the value up to the line's end (a
        // description may hold "=" itself). The window asks once a second: one process, not six.
        auto a = Basis();
        a.insert(a.end(), {"show", "-p", "LoadState,ActiveState,FreezerState,UnitFileState,Description,ExecStart",
                           "--", unit});
        std::string aus;
        if (Ausfuehren(a, aus) != 0) {
            fehler = aus;
            return false;
        }
        std::string exec;
        const std::pair<const char*, std::string*> felder[] = {
            {"LoadState", &z.LoadState},         {"ActiveState", &z.ActiveState},
            {"FreezerState", &z.FreezerState},   {"UnitFileState", &z.UnitFileState},
            {"Description", &z.Description},     {"ExecStart", &exec}};
        std::istringstream in(aus);
        std::string zeile;
        while (std::getline(in, zeile)) {
            const auto gleich = zeile.find('=');
            if (gleich == std::string::npos) continue;
            for (const auto& [name, wert] : felder)
                if (zeile.compare(0, gleich, name) == 0 && std::char_traits<char>::length(name) == gleich)
                    *wert = zeile.substr(gleich + 1);
        }
        if (z.LoadState != "loaded") {
            const std::string load = z.LoadState;
            z = Unitzustand{};
            z.LoadState = load;
            return true;
        }
        // "{ path=… ; argv[]=<command line> ; … }": the command line as written in the unit.
        const auto argv = exec.find("argv[]=");
        if (argv != std::string::npos) {
            const auto e = exec.find(" ;", argv);
            z.ExecStart = exec.substr(argv + 7, e == std::string::npos ? std::string::npos : e - argv - 7);
        }
        return true;
    }
    int Befehl(const std::string& verb, const std::string& unit, std::string& meldung) override {
        if (!modProcess::ProgramAvailable("systemctl")) {
            meldung = "systemctl not found";
            return 1;
        }
        auto a = Basis();
        a.push_back(verb);
        if (verb == "start" || verb == "stop") a.push_back("--no-block");
        if (!unit.empty()) a.insert(a.end(), {"--", unit});
        const int rc = Ausfuehren(a, meldung);
        return rc < 0 ? 1 : rc;
    }
    bool Units(std::vector<Unitzeile>& units, std::string& fehler) override {
        if (!modProcess::ProgramAvailable("systemctl")) {
            fehler = "systemctl not found";
            return false;
        }
        auto a = Basis();
        a.insert(a.end(), {"list-units", "--type=service", "--all", "--plain", "--no-legend"});
        std::string aus;
        if (Ausfuehren(a, aus) != 0) {
            fehler = aus;
            return false;
        }
        // "<unit> <load> <active> <sub> <description>"
        std::istringstream in(aus);
        std::string zeile;
        while (std::getline(in, zeile)) {
            std::istringstream z(zeile);
            Unitzeile u;
            std::string load, sub;
            if (!(z >> u.Name >> load >> u.ActiveState >> sub)) continue;
            std::getline(z >> std::ws, u.Description);
            if (u.Description.empty()) u.Description = u.Name;
            units.push_back(std::move(u));
        }
        return true;
    }
    int LingerEinschalten(const std::string& user, std::string& meldung) override {
        if (!modProcess::ProgramAvailable("loginctl")) {
            meldung = "loginctl not found";
            return 1;
        }
        const int rc = Ausfuehren({"loginctl", "enable-linger", "--", user}, meldung);
        return rc < 0 ? 1 : rc;
    }
    bool Linger(const std::string& user) override {
        struct stat st {};
        return !user.empty() && user.find('/') == std::string::npos &&
               stat(("/var/lib/systemd/linger/" + user).c_str(), &st) == 0;
    }
};

} // namespace

namespace z_Service {

void SetSystemdschicht(std::shared_ptr<Systemdschicht> schicht) {
    std::lock_guard lock(g_mutex);
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        RunContext::OnReset([] {
            std::lock_guard l(g_mutex);
            g_schicht = nullptr;
        });
    }
    g_schicht = std::move(schicht);
}

Systemdschicht& Systemd() {
    std::lock_guard lock(g_mutex);
    if (!g_schicht) g_schicht = EchteSystemdschicht();
    return *g_schicht;
}

std::shared_ptr<Systemdschicht> EchteSystemdschicht() { return std::make_shared<Systemctl>(); }

namespace {
// $<variable>/systemd/user, or $HOME/<fallback>/systemd/user when the variable is unset or not absolute.
std::string UserOrdner(const char* variable, const char* fallback) {
    std::string basis;
    if (auto x = z_System::GetEnv(variable); x && !x->empty() && (*x)[0] == '/')
        basis = *x;
    else
        basis = z_System::GetEnv("HOME").value_or("") + fallback;
    return basis + "/systemd/user";
}
} // namespace

std::string UnitOrdner() { return UserOrdner("XDG_DATA_HOME", "/.local/share"); }

std::string LinkOrdner() { return UserOrdner("XDG_CONFIG_HOME", "/.config"); }

} // namespace z_Service
