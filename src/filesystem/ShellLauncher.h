#pragma once
// Starting desktop helpers (xdg-open, dbus-send, udisksctl) with an argument vector, never
// through a shell. Tests install a launcher that records the calls.
#include <memory>
#include <string>
#include <vector>

namespace z_ShellLauncher {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program and does not wait; false when it cannot be started.
    virtual bool Start(const std::vector<std::string>& argv, const std::string& workingFolder) = 0;
    // Runs the program to its end; returns its exit code (-1 when it cannot be started) and its
    // standard output and error in `output`.
    virtual int Run(const std::vector<std::string>& argv, std::string* output) = 0;
};

Launcher& Current();
void SetLauncher(std::shared_ptr<Launcher> launcher); // nullptr restores the system's

// Splits a parameter text into arguments: blanks separate, double quotes group ("" inside quotes
// is one quote character).
std::vector<std::string> SplitArguments(const std::string& text);

} // namespace z_ShellLauncher
