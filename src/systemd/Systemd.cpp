// The systemd layer over systemctl.
#include "systemd/Systemd.h"

#include "platform/RunContext.h"
#include "platform/modProcess.h"
#include "platform/z_System.h"

#include <cctype>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
std::shared_ptr<Systemdschicht> g_schicht;
bool g_resetRegistered = false;

std::vector<std::string> g_sshOptionen;

int Ausfuehren(std::vector<std::string> a, std::string& aus, const std::string& eingabe = "") {
    const int rc = modProcess::RunCaptured(a, eingabe, aus);
    while (!aus.empty() && (aus.back() == '\n' || aus.back() == '\r' || aus.back() == ' ')) aus.pop_back();
    return rc;
}

// One argument for the far side's shell: in single quotes, each quote written as '\''.
std::string Shellwort(const std::string& s) {
    std::string w = "'";
    for (char c : s) w += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return w + "'";
}

// A name ssh takes as what it is: letters, digits and ". _ -" (":" too in a computer's
// address), never first a "-" that would read as an option.
bool SshName(const std::string& s, bool rechner) {
    if (s.empty() || s[0] == '-') return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-' && !(rechner && c == ':')) return false;
    return true;
}

// The answer to ssh's password prompt: a script in a folder of the user's own that prints the
// line it reads from its standard input, which is ssh's, which is the password. The password
// itself never lands in a file or on a command line.
class Passwortantwort {
  public:
    bool Anlegen() {
        // The runtime folder first: a temporary folder may forbid running programs (noexec).
        std::string ordner = z_System::TempFolder();
        if (const auto laufzeit = z_System::GetEnv("XDG_RUNTIME_DIR");
            laufzeit && !laufzeit->empty() && (*laufzeit)[0] == '/' && ::access(laufzeit->c_str(), W_OK) == 0)
            ordner = *laufzeit;
        std::string vorlage = ordner + "/tolvane-ssh-XXXXXX";
        if (!::mkdtemp(vorlage.data())) return false;
        ordner_ = vorlage;
        skript_ = ordner_ + "/askpass";
        const int fd = ::open(skript_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
        if (fd < 0) return false;
        const std::string text = "#!/bin/sh\nIFS= read -r antwort || exit 1\nprintf '%s\\n' \"$antwort\"\n";
        const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return ok;
    }
    ~Passwortantwort() {
        if (!skript_.empty()) ::unlink(skript_.c_str());
        if (!ordner_.empty()) ::rmdir(ordner_.c_str());
    }
    const std::string& Skript() const { return skript_; }

  private:
    std::string ordner_, skript_;
};

class Systemctl : public Systemdschicht {
  public:
    Systemctl() = default;
    explicit Systemctl(z_Service::Fernzugang fern) : fern_(std::move(fern)) {}

    bool Zustand(const std::string& unit, Unitzustand& z, std::string& fehler) override {
        if (!Verfuegbar(fehler)) return false;
        // One call for every property: "Name=value" lines, the value up to the line's end (a
        // description may hold "=" itself). The window asks once a second: one process, not six.
        std::string aus;
        if (Aufruf({"show", "-p", "LoadState,ActiveState,FreezerState,UnitFileState,Description,ExecStart", "--", unit},
                   aus) != 0) {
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
        if (!Verfuegbar(meldung)) return 1;
        std::vector<std::string> a{verb};
        if (verb == "start" || verb == "stop") a.push_back("--no-block");
        if (!unit.empty()) a.insert(a.end(), {"--", unit});
        const int rc = Aufruf(a, meldung);
        return rc < 0 ? 1 : rc;
    }
    bool Units(std::vector<Unitzeile>& units, std::string& fehler) override {
        if (!Verfuegbar(fehler)) return false;
        std::string aus;
        if (Aufruf({"list-units", "--type=service", "--all", "--plain", "--no-legend"}, aus) != 0) {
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
        if (fern_) {
            meldung = "not on another computer";
            return 1;
        }
        if (!modProcess::ProgramAvailable("loginctl")) {
            meldung = "loginctl not found";
            return 1;
        }
        const int rc = Ausfuehren({"loginctl", "enable-linger", "--", user}, meldung);
        return rc < 0 ? 1 : rc;
    }
    bool Linger(const std::string& user) override {
        struct stat st {};
        return !fern_ && !user.empty() && user.find('/') == std::string::npos &&
               stat(("/var/lib/systemd/linger/" + user).c_str(), &st) == 0;
    }

  private:
    bool Verfuegbar(std::string& fehler) const {
        const char* programm = fern_ ? "ssh" : "systemctl";
        if (modProcess::ProgramAvailable(programm)) return true;
        fehler = std::string(programm) + " not found";
        return false;
    }

    // systemctl with `argumente`: here in the program's own scope (the user's manager, the
    // system's for root); on another computer the system's manager, over SSH.
    int Aufruf(const std::vector<std::string>& argumente, std::string& aus) const {
        if (!fern_) {
            std::vector<std::string> a{"systemctl"};
            if (geteuid() != 0) a.push_back("--user");
            a.push_back("--no-pager");
            a.insert(a.end(), argumente.begin(), argumente.end());
            return Ausfuehren(a, aus);
        }
        // ssh hands the command to the far side's shell: every word is quoted for it.
        std::string befehl = "systemctl --no-pager";
        for (const std::string& w : argumente) befehl += " " + Shellwort(w);
        std::vector<std::string> a;
        std::string eingabe;
        Passwortantwort antwort;
        if (fern_->Passwort.empty()) {
            a = {"ssh", "-o", "BatchMode=yes"};
        } else {
            if (!antwort.Anlegen()) {
                aus = "the password prompt cannot be prepared";
                return 1;
            }
            a = {"env", "SSH_ASKPASS=" + antwort.Skript(), "SSH_ASKPASS_REQUIRE=force", "ssh",
                 "-o", "BatchMode=no", "-o", "NumberOfPasswordPrompts=1",
                 "-o", "PreferredAuthentications=password,keyboard-interactive"};
            eingabe = fern_->Passwort + "\n";
        }
        a.insert(a.end(), {"-T", "-x", "-o", "ConnectTimeout=10", "-o", "LogLevel=ERROR"});
        {
            std::lock_guard lock(g_mutex);
            a.insert(a.end(), g_sshOptionen.begin(), g_sshOptionen.end());
        }
        a.insert(a.end(), {"--", fern_->Benutzer.empty() ? fern_->Rechner : fern_->Benutzer + "@" + fern_->Rechner,
                           befehl});
        const int rc = Ausfuehren(a, aus, eingabe);
        // The far side's shell found no systemctl.
        if (rc == 127) aus = "systemd is not available on " + fern_->Rechner + " (no systemctl)";
        return rc;
    }

    std::optional<z_Service::Fernzugang> fern_;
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

std::shared_ptr<Systemdschicht> Fernschicht(const Fernzugang& zugang, std::string& fehler) {
    Fernzugang z = zugang;
    // "\\\\server" and "//server" name the computer "server".
    while (z.Rechner.size() > 2 && (z.Rechner.compare(0, 2, "\\\\") == 0 || z.Rechner.compare(0, 2, "//") == 0))
        z.Rechner.erase(0, 2);
    if (!SshName(z.Rechner, true) || (!z.Benutzer.empty() && !SshName(z.Benutzer, false))) {
        fehler = "invalid computer or user name";
        return nullptr;
    }
    return std::make_shared<Systemctl>(std::move(z));
}

void SetSshOptionen(std::vector<std::string> optionen) {
    std::lock_guard lock(g_mutex);
    g_sshOptionen = std::move(optionen);
}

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
