// The layers behind the external actions and their real implementations (symbolic links, run and
// wait, systemctl, nmcli, udisks).
#include "runsupport/ExterneAktionen.h"

#include "filesystem/MountTable.h"
#include "filesystem/z_EjectDrive.h"
#include "platform/RunContext.h"
#include "platform/modMain.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using z_API_Helper_Functions::GetAPIErrorText;

namespace {

std::mutex g_mutex;
std::shared_ptr<Laufwerksschicht> g_laufwerke;
std::shared_ptr<Dienstschicht> g_dienste;
std::shared_ptr<Programmschicht> g_programme;
std::shared_ptr<Skriptschicht> g_skripte;
std::shared_ptr<Dfueschicht> g_dfue;
std::shared_ptr<Auswurfschicht> g_auswurf;
std::function<void(const std::string&)> g_anzeige;
std::function<void(int)> g_warten;

template <typename T> T& Holen(std::shared_ptr<T>& ziel, std::shared_ptr<T> (*echt)()) {
    std::lock_guard lock(g_mutex);
    if (!ziel) ziel = echt();
    return *ziel;
}

std::string Klein(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reaps a child that the caller leaves running.
void ImHintergrundAbholen(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

std::vector<char*> Argv(const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs a small tool to its end and collects its output. -1 when it cannot be started.
int Erfassen(const std::vector<std::string>& argumente, std::string& ausgabe) {
    ausgabe.clear();
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 2);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    auto argv = Argv(argumente);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (rc != 0) {
        close(rohr[0]);
        ausgabe = std::strerror(rc);
        return -1;
    }
    char puffer[4096];
    for (;;) {
        const ssize_t n = read(rohr[0], puffer, sizeof puffer);
        if (n > 0)
            ausgabe.append(puffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(rohr[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    while (!ausgabe.empty() && (ausgabe.back() == '\n' || ausgabe.back() == '\r'))
        ausgabe.pop_back();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool ImPfad(const std::string& programm) {
    if (programm.find('/') != std::string::npos) return access(programm.c_str(), X_OK) == 0;
    const auto pfad = z_System::GetEnv("PATH").value_or("/usr/bin:/bin");
    size_t start = 0;
    while (start <= pfad.size()) {
        const size_t ende = std::min(pfad.find(':', start), pfad.size());
        const std::string teil = pfad.substr(start, ende - start);
        if (!teil.empty() && access((teil + "/" + programm).c_str(), X_OK) == 0) return true;
        start = ende + 1;
    }
    return false;
}

// ---- Drive links as symbolic links ---------------------------------------------------------------

class Verknuepfungsordner : public Laufwerksschicht {
  public:
    explicit Verknuepfungsordner(std::string ordner) : ordner_(std::move(ordner)) {}

    std::vector<std::string> Belegt() override {
        std::vector<std::string> namen;
        DIR* d = opendir(Ordner().c_str());
        if (!d) return namen;
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') namen.push_back(n + ":");
        }
        closedir(d);
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    std::string Ziel(const std::string& buchstabe) override {
        char puffer[4096];
        const ssize_t n = readlink(Pfad(buchstabe).c_str(), puffer, sizeof puffer - 1);
        return n > 0 ? std::string(puffer, static_cast<size_t>(n)) : std::string();
    }
    std::string Anlegen(const std::string& buchstabe, const std::string& ordner) override {
        if (!Gueltig(buchstabe)) return GetAPIErrorText(true, z_API_Helper_Functions::ERROR_INVALID_NAME);
        if (symlink(ordner.c_str(), Pfad(buchstabe).c_str()) != 0) return GetAPIErrorText(true, -1);
        return "";
    }
    std::string Entfernen(const std::string& buchstabe) override {
        struct stat st {};
        const std::string p = Pfad(buchstabe);
        if (!Gueltig(buchstabe) || lstat(p.c_str(), &st) != 0)
            return GetAPIErrorText(true, z_API_Helper_Functions::ERROR_PATH_NOT_FOUND);
        if (!S_ISLNK(st.st_mode)) return GetAPIErrorText(true, z_API_Helper_Functions::ERROR_ACCESS_DENIED);
        if (unlink(p.c_str()) != 0) return GetAPIErrorText(true, -1);
        return "";
    }
    std::string Pfad(const std::string& buchstabe) override {
        return Ordner() + "/" + (buchstabe.empty() ? std::string() : buchstabe.substr(0, 1));
    }

  private:
    static bool Gueltig(const std::string& b) {
        return b.size() == 2 && b[0] >= 'A' && b[0] <= 'Z' && b[1] == ':';
    }
    // Created on first use, readable by its owner only.
    std::string Ordner() {
        if (ordner_.empty()) {
            std::string basis;
            if (auto x = z_System::GetEnv("XDG_RUNTIME_DIR"); x && !x->empty() && (*x)[0] == '/')
                basis = *x + "/tolvane";
            else
                basis = "/tmp/tolvane-" + std::to_string(getuid());
            mkdir(basis.c_str(), 0700);
            ordner_ = basis + "/Laufwerke";
        }
        mkdir(ordner_.c_str(), 0700);
        return ordner_;
    }
    std::string ordner_;
};

// ---- Programs --------------------------------------------------------------------------------------

class Prozessstarter : public Programmschicht {
  public:
    std::string StartenUndWarten(const std::vector<std::string>& argumente, int, long limitSekunden,
                                 bool schliessen, bool) override {
        if (argumente.empty() || argumente[0].empty())
            return std::to_string(z_API_Helper_Functions::ERROR_FILE_NOT_FOUND) + " - " +
                   GetAPIErrorText(false, z_API_Helper_Functions::ERROR_FILE_NOT_FOUND) + " ()";
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
        auto argv = Argv(argumente);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&aktionen);
        if (rc != 0) {
            const long code = z_API_Helper_Functions::WinErrorFromErrno(rc);
            return std::to_string(code) + " - " + GetAPIErrorText(false, code) + " (" + argumente[0] + ")";
        }
        const auto beginn = std::chrono::steady_clock::now();
        for (int runde = 0;; ++runde) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) return Ergebnis(status);
            if (r < 0 && errno != EINTR) return "OpenProcess (" + GetAPIErrorText(true, -1) + ")";
            if (Ctx().Vorgangsstatus.load() > 1) {
                ImHintergrundAbholen(pid);
                return "-1";
            }
            const auto sekunden =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - beginn)
                    .count();
            if (limitSekunden > 0 && sekunden > limitSekunden) {
                if (schliessen) kill(pid, SIGTERM);
                ImHintergrundAbholen(pid);
                return "-2";
            }
            // Short steps first, so that quick tools do not wait a quarter of a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(runde < 20 ? 10 : 250));
        }
    }

  private:
    static std::string Ergebnis(int status) {
        if (WIFEXITED(status)) {
            const int code = WEXITSTATUS(status);
            if (code == 0) return "";
            // exit(-99) arrives as 157: the program asks to cancel the profile.
            if (code == 256 - 99) return "-99";
            return std::to_string(code);
        }
        return std::to_string(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }
};

// ---- Services through systemctl ------------------------------------------------------------------

class Systemctl : public Dienstschicht {
  public:
    std::string Starten(const std::string& computer, const std::string& dienst, const std::string& benutzer,
                        const std::string&) override {
        return Steuern("ServiceStart", "StartService", computer, dienst, benutzer, 0);
    }
    std::string Anhalten(const std::string& computer, const std::string& dienst, const std::string& benutzer,
                         const std::string&) override {
        return Steuern("ServicePause", "ControlService", computer, dienst, benutzer, 1);
    }
    std::string Stoppen(const std::string& computer, const std::string& dienst, const std::string& benutzer,
                        const std::string&) override {
        return Steuern("ServiceStop", "ControlService", computer, dienst, benutzer, 2);
    }

  private:
    static bool DieserComputer(const std::string& c) {
        const std::string k = Klein(c);
        return k.empty() || k == "localhost" || k == "127.0.0.1" || k == "." ||
               k == Klein(z_System::xGetComputerName());
    }
    static std::vector<std::string> Basis() {
        std::vector<std::string> a{"systemctl"};
        if (geteuid() != 0) a.push_back("--user");
        return a;
    }
    static std::string Eigenschaft(const std::string& dienst, const std::string& name) {
        auto a = Basis();
        a.insert(a.end(), {"show", "-p", name, "--value", "--", dienst});
        std::string aus;
        return Erfassen(a, aus) == 0 ? aus : std::string();
    }
    static std::string Fehler(const std::string& text, const std::string& proc, const std::string& schritt) {
        return text + " [" + proc + "\\" + schritt + "]";
    }
    std::string Steuern(const std::string& proc, const std::string& schritt, const std::string& computer,
                        const std::string& dienst, const std::string& benutzer, int aktion) {
        if (!benutzer.empty())
            return TL(3284, "Es ist ein Fehler beim Login aufgetreten: ") +
                   GetAPIErrorText(true, z_API_Helper_Functions::ERROR_PRIVILEGE_NOT_HELD) + " (LogonUser)";
        if (!DieserComputer(computer))
            return Fehler(GetAPIErrorText(true, z_API_Helper_Functions::ERROR_NOT_SUPPORTED), proc,
                          "OpenSCManager");
        // A name is one unit, never an option of systemctl.
        if (dienst.empty() || dienst[0] == '-' || !ImPfad("systemctl"))
            return Fehler("#1060 - Der angegebene Dienst ist kein installierter Dienst.", proc,
                          "OpenService");
        if (Eigenschaft(dienst, "LoadState") != "loaded")
            return Fehler("#1060 - Der angegebene Dienst ist kein installierter Dienst.", proc,
                          "OpenService");
        const std::string zustand = Eigenschaft(dienst, "ActiveState");
        if (aktion == 0 && zustand == "active")
            return "#1056 - Eine Instanz des Dienstes wird bereits ausgeführt.";
        if (aktion == 2 && (zustand == "inactive" || zustand == "failed"))
            return "#1062 - Der Dienst wurde nicht gestartet.";
        auto a = Basis();
        a.push_back(aktion == 0 ? "start" : aktion == 1 ? "freeze" : "stop");
        if (aktion != 1) a.push_back("--no-block");
        a.insert(a.end(), {"--", dienst});
        std::string aus;
        if (Erfassen(a, aus) != 0) return Fehler("#1 - " + aus, proc, schritt);
        // Done only when the service reached its state.
        for (int i = 0; i < 20; ++i) {
            const bool erreicht = aktion == 0   ? Eigenschaft(dienst, "ActiveState") == "active"
                                  : aktion == 1 ? Eigenschaft(dienst, "FreezerState") == "frozen"
                                                : Eigenschaft(dienst, "ActiveState") != "active" &&
                                                      Eigenschaft(dienst, "ActiveState") != "deactivating";
            if (erreicht) return "";
            modExtern::Warten(500);
        }
        const std::string comp = computer.empty() ? z_System::xGetComputerName() : computer;
        if (aktion == 1)
            return TL(3437, "Der Dienst '%1' auf dem Computer '%2' konnte nicht angehalten werden!", dienst,
                      comp);
        return "Der Dienst '" + dienst + "' auf dem Computer '" + comp +
               "' hat seinen Zustand nicht erreicht (" + (aktion == 0 ? "gestartet" : "gestoppt") + ").";
    }
};

// ---- Dial-up through nmcli ---------------------------------------------------------------------------

class Nmcli : public Dfueschicht {
  public:
    bool Waehlen(const std::string& eintrag, std::string& fehler) override {
        if (!ImPfad("nmcli")) {
            fehler = "DFÜ-Netzwerk (NetworkManager) ist auf diesem System nicht verfügbar. (0)";
            return false;
        }
        std::string aus;
        const int rc = Erfassen({"nmcli", "connection", "up", "id", eintrag}, aus);
        if (rc == 0) return true;
        fehler = aus + " (" + std::to_string(rc) + ")";
        return false;
    }
    bool Auflegen(const std::string& eintrag) override {
        if (!Verbunden(eintrag)) return false;
        std::string aus;
        return Erfassen({"nmcli", "connection", "down", "id", eintrag}, aus) == 0;
    }
    bool Verbunden(const std::string& eintrag) override {
        if (!ImPfad("nmcli")) return false;
        std::string aus;
        if (Erfassen({"nmcli", "-t", "-f", "NAME", "connection", "show", "--active"}, aus) != 0) return false;
        size_t start = 0;
        while (start <= aus.size()) {
            const size_t ende = std::min(aus.find('\n', start), aus.size());
            if (aus.compare(start, ende - start, eintrag) == 0 && ende - start == eintrag.size()) return true;
            start = ende + 1;
        }
        return false;
    }
};

// ---- Safe removal --------------------------------------------------------------------------------------

class Udisks : public Auswurfschicht {
  public:
    std::string Laufwerk(const std::string& pfad) override {
        if (pfad.empty() || pfad[0] != '/' || pfad.rfind("//", 0) == 0) return "";
        const auto v = z_MountTable::VolumeOf(pfad);
        return v ? v->MountPoint : std::string();
    }
    int32_t Laufwerkstyp(const std::string& laufwerk) override {
        return z_EjectDrive::xGetDriveType(laufwerk);
    }
    bool Auswerfen(const std::string& laufwerk, std::string& fehler) override {
        return z_EjectDrive::xEjectDrive(laufwerk, fehler);
    }
};

std::shared_ptr<Laufwerksschicht> EchteLW() {
    return modExtern::EchteLaufwerksschicht();
}
std::shared_ptr<Auswurfschicht> EchterAuswurf() {
    return std::make_shared<Udisks>();
}

const bool g_reset = [] {
    RunContext::OnReset([] {
        std::lock_guard lock(g_mutex);
        g_laufwerke.reset(), g_dienste.reset(), g_programme.reset(), g_skripte.reset(), g_dfue.reset(),
            g_auswurf.reset();
        g_anzeige = nullptr;
        g_warten = nullptr;
    });
    return true;
}();

} // namespace

namespace modExtern {

void SetLaufwerksschicht(std::shared_ptr<Laufwerksschicht> s) {
    std::lock_guard l(g_mutex);
    g_laufwerke = std::move(s);
}
void SetDienstschicht(std::shared_ptr<Dienstschicht> s) {
    std::lock_guard l(g_mutex);
    g_dienste = std::move(s);
}
void SetProgrammschicht(std::shared_ptr<Programmschicht> s) {
    std::lock_guard l(g_mutex);
    g_programme = std::move(s);
}
void SetSkriptschicht(std::shared_ptr<Skriptschicht> s) {
    std::lock_guard l(g_mutex);
    g_skripte = std::move(s);
}
void SetDfueschicht(std::shared_ptr<Dfueschicht> s) {
    std::lock_guard l(g_mutex);
    g_dfue = std::move(s);
}
void SetAuswurfschicht(std::shared_ptr<Auswurfschicht> s) {
    std::lock_guard l(g_mutex);
    g_auswurf = std::move(s);
}

Laufwerksschicht& Laufwerke() {
    return Holen(g_laufwerke, &EchteLW);
}
Dienstschicht& Dienste() {
    return Holen(g_dienste, &EchteDienstschicht);
}
Programmschicht& Programme() {
    return Holen(g_programme, &EchteProgrammschicht);
}
Skriptschicht& Skripte() {
    return Holen(g_skripte, &EchteSkriptschicht);
}
Dfueschicht& Dfue() {
    return Holen(g_dfue, &EchteDfueschicht);
}
Auswurfschicht& Auswurf() {
    return Holen(g_auswurf, &EchterAuswurf);
}

std::shared_ptr<Laufwerksschicht> EchteLaufwerksschicht(const std::string& ordner) {
    return std::make_shared<Verknuepfungsordner>(ordner);
}
std::shared_ptr<Programmschicht> EchteProgrammschicht() {
    return std::make_shared<Prozessstarter>();
}
std::shared_ptr<Dienstschicht> EchteDienstschicht() {
    return std::make_shared<Systemctl>();
}
std::shared_ptr<Dfueschicht> EchteDfueschicht() {
    return std::make_shared<Nmcli>();
}

void SetAktionsanzeige(std::function<void(const std::string&)> anzeige) {
    std::lock_guard l(g_mutex);
    g_anzeige = std::move(anzeige);
}
void AktionAnzeigen(const std::string& text) {
    std::function<void(const std::string&)> a;
    {
        std::lock_guard l(g_mutex);
        a = g_anzeige;
    }
    if (a) a(text);
}
void SetWarten(std::function<void(int)> warten) {
    std::lock_guard l(g_mutex);
    g_warten = std::move(warten);
}
void Warten(int ms) {
    std::function<void(int)> w;
    {
        std::lock_guard l(g_mutex);
        w = g_warten;
    }
    if (w)
        w(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ArgumenteTeilen(const std::string& zeile, std::vector<std::string>& argumente) {
    argumente.clear();
    std::string aktuell;
    bool inArg = false, inQuote = false;
    for (char c : zeile) {
        if (c == '"') {
            inQuote = !inQuote;
            inArg = true;
        } else if ((c == ' ' || c == '\t') && !inQuote) {
            if (inArg) argumente.push_back(aktuell);
            aktuell.clear();
            inArg = false;
        } else {
            aktuell += c;
            inArg = true;
        }
    }
    if (inArg) argumente.push_back(aktuell);
    return !inQuote;
}

std::string OhnePasswort(const std::string& kommando) {
    static const char* const kSchalter[] = {"password", "passwort", "passwd", "pwd", "pw"};
    // Split on blanks, keeping the separators, so the text keeps its form.
    std::string out;
    bool naechstesMaskieren = false;
    size_t i = 0;
    while (i < kommando.size()) {
        if (kommando[i] == ' ' || kommando[i] == '\t') {
            out += kommando[i++];
            continue;
        }
        size_t ende = i;
        bool q = false;
        while (ende < kommando.size() && (q || (kommando[ende] != ' ' && kommando[ende] != '\t'))) {
            if (kommando[ende] == '"') q = !q;
            ++ende;
        }
        std::string wort = kommando.substr(i, ende - i);
        i = ende;
        if (naechstesMaskieren) {
            out += "***";
            naechstesMaskieren = false;
            continue;
        }
        size_t s = 0;
        while (s < wort.size() && (wort[s] == '-' || wort[s] == '/'))
            ++s;
        if (s > 0) {
            const size_t trenn = wort.find_first_of("=:", s);
            const std::string name =
                Klein(wort.substr(s, trenn == std::string::npos ? std::string::npos : trenn - s));
            for (const char* k : kSchalter) {
                if (name != k) continue;
                if (trenn == std::string::npos)
                    naechstesMaskieren = true;
                else
                    wort = wort.substr(0, trenn + 1) + "***";
                break;
            }
        }
        out += wort;
    }
    return modMain::MaskSecrets(out);
}

} // namespace modExtern
