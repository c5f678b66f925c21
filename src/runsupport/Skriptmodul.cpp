// The real script layer: the JavaScript engine lives in the script module (Skriptmaschine.cpp),
// opened when the first script runs, so that a start that runs none never loads Qt Qml.
#include "runsupport/ExterneAktionen.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Einstieg = bool (*)(const std::string& text, long limitMs, const Skriptdialoge* dialoge, std::string& exitCode,
                          std::string& fehler);
constexpr const char* kEinstieg = "tolvane_skript_starten";
constexpr const char* kModul = "libtolvane_skript.so";

std::string ProgrammOrdner() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    const std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

struct Modul {
    Einstieg einstieg = nullptr;
    std::string fehler;
};

// Beside the program: lib/tolvane/ next to bin/ where it is installed, lib/ in the build folder;
// only these fixed places, never a search path from the environment.
Modul Oeffnen() {
    Modul m;
    const std::vector<std::string> orte{ProgrammOrdner() + "/../lib/tolvane/" + kModul,
                                        ProgrammOrdner() + "/../lib/" + kModul};
    for (const std::string& ort : orte) {
        if (::access(ort.c_str(), R_OK) != 0) continue;
        void* h = dlopen(ort.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* e = dlerror();
            m.fehler = e ? e : ort;
            continue;
        }
        m.einstieg = reinterpret_cast<Einstieg>(dlsym(h, kEinstieg));
        if (m.einstieg) return m;
        m.fehler = ort + ": " + kEinstieg + " fehlt";
    }
    if (m.fehler.empty()) m.fehler = std::string(kModul) + " nicht gefunden";
    return m;
}

class ModulSkripte : public Skriptschicht {
  public:
    using Skriptschicht::Ausfuehren;
    bool Ausfuehren(const std::string& text, long limitMs, const Skriptdialoge* dialoge, std::string& exitCode,
                    std::string& fehler) override {
        static const Modul modul = Oeffnen();
        if (!modul.einstieg) {
            exitCode.clear();
            fehler = "1 - " + modul.fehler + " (Line: 0, Column: 0)";
            return false;
        }
        return modul.einstieg(text, limitMs, dialoge, exitCode, fehler);
    }
};

} // namespace

namespace modExtern {
std::shared_ptr<Skriptschicht> EchteSkriptschicht() {
    return std::make_shared<ModulSkripte>();
}
} // namespace modExtern
