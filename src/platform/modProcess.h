#pragma once
// Starting programs and waiting for them, the system's power and session actions, and the
// priority of the working thread. Programs are always started with an argument vector, never
// through a shell.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modProcess {

// Splits a stored command line into arguments: blanks and tabs separate, double quotes group
// (a quote may start or end in the middle of an argument), "\"" inside a quoted part is a
// literal quote. An unclosed quote gives false and `error` a text.
bool SplitCommandLine(const std::string& line, std::vector<std::string>& args, std::string* error = nullptr);

// Starts `args` (args[0] is looked up in PATH unless it holds a "/") and waits, checking every
// 250 ms. Result: "" for exit code 0, else the code in decimal; "-1" as soon as Vorgangsstatus
// asks to stop; "-2" once more than `limitS` whole seconds have passed (limitS > 0), after asking
// the program to close (SIGTERM) when `closeOnTimeout` is set. In both cases the program is not
// killed; it is reaped in the background. A failed start gives
// "<number> - <text> (<program>)". With `progress`, the progress hook is called once a second.
// `windowState` has no meaning here and is ignored.
std::string ShellAndWaitTimeout(const std::vector<std::string>& args, int windowState, long limitS,
                                bool closeOnTimeout, bool progress);
// The same for a stored command line, split by SplitCommandLine.
std::string ShellAndWaitTimeout(const std::string& commandLine, int windowState, long limitS,
                                bool closeOnTimeout, bool progress);
// Starts and waits: the exit code in decimal ("0" too); "-99" when Vorgangsstatus asks to stop
// (the program keeps running); a non-numeric error text when it cannot be started or its end
// cannot be queried.
std::string ShellAndWait(const std::vector<std::string>& args, int windowStyle = 0);
std::string ShellAndWait(const std::string& commandLine, int windowStyle = 0);
// Starts a program without waiting (the child is reaped in the background). "" or an error text.
std::string StartDetached(const std::vector<std::string>& args);

// Runs a program to its end with `input` on its standard input and its standard output and
// error collected in `output`. Returns the exit code, or -1 with `output` the error text when it
// cannot be started. For the small tools the platform layers drive (gio, nmcli).
int RunCaptured(const std::vector<std::string>& args, const std::string& input, std::string& output);
// True when `program` is found in PATH (or is an executable path).
bool ProgramAvailable(const std::string& program);
// The executable's path: `program` itself when it holds a "/", else the first match in PATH;
// "" when there is none.
std::string ProgramPath(const std::string& program);

// Called once a second while ShellAndWaitTimeout waits with its progress flag.
void SetFortschrittHook(std::function<void()> hook);

// A desktop helper that the program starts (xdg-open, notify-send) is not installed: `text` says
// what could not be done and which package brings the helper. The windowed roles show it as a
// message (the program sets the hook at start); without a hook it goes to standard error.
void SetHilfsprogrammHinweis(std::function<void(const std::string& text)> hinweis);
void HilfsprogrammFehlt(const std::string& text);

// The system actions as the after-run lists number them.
enum SystemAktion : int {
    Ausschalten = 0,
    Herunterfahren = 1,
    Neustarten = 2,
    Abmelden = 3,
    Standby = 4,
    Ruhezustand = 5,
    ProgrammBeenden = 6,
    ComputerSperren = 7,
};

// Runs the command behind a system action. The real layer calls systemctl/loginctl; tests set a
// recorder.
class SystemActionLayer {
  public:
    virtual ~SystemActionLayer() = default;
    // Returns "" on success, else an error text.
    virtual std::string Run(const std::vector<std::string>& args) = 0;
};
class SystemActionRecorder : public SystemActionLayer {
  public:
    std::vector<std::vector<std::string>> calls;
    std::string result; // what every call returns
    std::string Run(const std::vector<std::string>& args) override {
        calls.push_back(args);
        return result;
    }
};
// nullptr restores the real layer.
void SetSystemActionLayer(std::shared_ptr<SystemActionLayer> layer);
// The argument vector for a code ({} for codes without an action, 6 included).
std::vector<std::string> SystemActionCommand(int code, bool force);
// Logs the "INFO: " line and runs the action. False for codes without an action (6 included)
// and when the command fails; `error` then holds the reason.
bool PerformSystemAction(int code, bool force, std::string* error = nullptr);

// 0: normal scheduling for the calling thread; any other value (-2 is passed): idle scheduling.
// Nothing changes when the thread already has the requested state. "" or the system's text.
std::string SetAppThreadPriority(int level);

} // namespace modProcess
