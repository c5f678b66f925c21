#pragma once
// A launcher that records the programs it is asked to start or run, installed for its lifetime.
#include "filesystem/ShellLauncher.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class Startaufzeichner : public z_ShellLauncher::Launcher {
  public:
    std::vector<std::vector<std::string>> gestartet, gelaufen;
    int laufErgebnis = 0;
    bool startbar = true; // false: no program starts (as where it is not installed)
    bool Start(const std::vector<std::string>& argv, const std::string&) override {
        if (!startbar) return false;
        gestartet.push_back(argv);
        return true;
    }
    int Run(const std::vector<std::string>& argv, std::string* output) override {
        gelaufen.push_back(argv);
        if (output) output->clear();
        return laufErgebnis;
    }
    // Installs a new recorder as the launcher; the system's comes back when the guard goes.
    struct Installiert {
        std::shared_ptr<Startaufzeichner> a = std::make_shared<Startaufzeichner>();
        Installiert() { z_ShellLauncher::SetLauncher(a); }
        ~Installiert() { z_ShellLauncher::SetLauncher(nullptr); }
        Startaufzeichner* operator->() const { return a.get(); }
    };
};

} // namespace testsupport
