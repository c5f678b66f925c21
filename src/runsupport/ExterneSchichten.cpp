// The layers behind the external actions and their real implementations (symbolic links, run and
// wait, systemctl, nmcli, udisks).
#include "runsupport/ExterneAktionen.h"

#include "filesystem/MountTable.h"
#include "filesystem/z_EjectDrive.h"
#include "platform/RunContext.h"
#include "platform/modProcess.h"
#include "platform/z_RAS.h"
#include "platform/modMain.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// Runs a small tool to its end and collects its output. -1 when it cannot be started.
int Erfassen(const std::vector<std::string>& argumente, std::string& ausgabe) {
    const int rc = modProcess::RunCaptured(argumente, "", ausgabe);
    while (!ausgabe.empty() && (ausgabe.back() == '\n' || ausgabe.back() == '\r'))
        ausgabe.pop_back();
    return rc;
}

bool ImPfad(const std::string& programm) {
    return modProcess::ProgramAvailable(programm);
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
    std::string StartenUndWarten(const std::vector<std::string>& argumente, int fensterstatus,
                                 long limitSekunden, bool schliessen, bool fortschritt) override {
        if (argumente.empty() || argumente[0].empty())
            return std::to_string(z_API_Helper_Functions::ERROR_FILE_NOT_FOUND) + " - " +
                   GetAPIErrorText(false, z_API_Helper_Functions::ERROR_FILE_NOT_FOUND) + " ()";
        const std::string r =
            modProcess::ShellAndWaitTimeout(argumente, fensterstatus, limitSekunden, schliessen, fortschritt);
        // exit(-99) arrives as 157: the program asks to cancel the profile.
        return r == std::to_string(256 - 99) ? "-99" : r;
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
        return RAS::RAS_Start_Connection(eintrag, fehler) != 0;
    }
    bool Auflegen(const std::string& eintrag) override { return z_RAS::RASauflegen(eintrag); }
    bool Verbunden(const std::string& eintrag) override {
        long anzahl = 0;
        return z_RAS::IsRASConnected(eintrag, anzahl);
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
    return modProcess::SplitCommandLine(zeile, argumente);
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
