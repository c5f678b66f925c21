#pragma once
// Program entry: the command-line parser, the choice of role, the role start checks and SubMain,
// which runs the start-up in its order and hands over to the role's window.
#include "platform/RunContext.h"
#include "startup/Mutexe.h"

#include <functional>
#include <string>
#include <vector>

namespace modMain {

// --- Command line -----------------------------------------------------------------------------

// Parses a command line into `k` (reset first). Every double-quoted text is one item of
// KommandozeilenProfile (a doubled quote within it stands for one quote of the name); items are
// normalised at once (".pas" appended unless the item ends in
// "/" or "/*" or already in ".pas"; `profilOrdner` put in front unless it begins with "/"),
// except the two folders of "-Q", which stay as written. Returns false with k.Fehler set for an
// unclosed quote or an unquoted item (text 360), an unknown switch, an after-run action other than
// 0..7, a "-Q" without a mode 1..6 or without exactly two folders, or more than one action
// ("-k", "-r", "-ra", "-h"). `dienstmodus` is set to 1 by "-NTD".
bool ParseKommando(const std::string& line, const std::string& profilOrdner, Kommandozeile& k,
                   uint8_t& dienstmodus);
// Parses into Ctx().Kommando and Ctx().Dienstmodus with Ctx().ProfilOrdner.
bool SplitKommando(const std::string& line);
// The synopsis that "tolvane --help" prints: the manual page's, in the program's language.
std::string Aufruf();

// The command line as one text from the program's arguments: a switch stays as it is, any other
// argument is put in double quotes, and the value of "-ServiceUser=" / "-ServicePW=" is quoted.
// A single argument that holds a whole command line (it begins with "-" and contains a blank or
// a double quote) is taken as it is. A double quote inside an argument is doubled within its
// quotes (ParseKommando reads it back as one). A "-ServiceUser=" / "-ServicePW=" value that holds
// a double quote cannot be quoted: `error` then receives text 360 and "" is returned.
std::string KommandozeileAusArgumenten(const std::vector<std::string>& args, std::string* error = nullptr);
// The command line of this process as given to SubMain, with passwords masked, for logs.
std::string KommandozeileFuerProtokoll();

// Whether Ctrl is held at start ("-ws" is ignored then); without a display it is never held.
void SetCtrlGedruecktAbfrage(std::function<bool()> query);

// --- Roles -----------------------------------------------------------------------------------

enum class Rolle {
    Hauptfenster,   // main window (StartMode 0)
    Laufenster,     // command-line run window, "-h" (StartMode 1)
    Scheduler,      // "-S" (StartMode 2)
    Dienst,         // "-NTD" (StartMode 2, Dienstmodus 1)
    ServiceTool,    // "-ST" (StartMode 3)
    InstallService, // "-InstallService": the tool window loaded hidden, then the end
};
Rolle RolleWaehlen(const Kommandozeile& k, uint8_t dienstmodus);
int StartModeVon(Rolle rolle);
std::string RollenName(Rolle rolle);

// Mutex names of the roles.
inline constexpr const char* kMutexMain = "TolvaneMain";
inline constexpr const char* kMutexScheduler = "TolvaneScheduler";
inline constexpr const char* kMutexServiceTool = "TolvaneServiceTool";
inline constexpr const char* kMutexSchedulerService = "TolvaneSchedulerService";
inline constexpr const char* kMutexSchedulerStartGlobal = "Global\\gTolvaneSchedulerStart";
inline constexpr const char* kMutexSchedulerServiceGlobal = "Global\\gTolvaneSchedulerService";

// The program password of an area (0 main program … 7 profile editor): asks through the login
// hook when [Optionen] "Userpos"/"Userpos<n>" is 1 and "Userhandle" is set. Without a login hook
// a set password refuses the start rather than letting it pass unasked.
bool PasswortUeberpruefen(int area);
void SetLoginHook(std::function<bool(int area)> hook);

// The mutexes a role start took; released when the role ends.
struct RollenMutexe {
    z_MainInit::HMutex lokal, global;
    void Release();
};
RollenMutexe& AktuelleRollenMutexe();

// Role start checks. Each sets StartMode. A refused start of a running role asks that instance
// to come to the front.
bool Check_Start_Tolvane();     // main window
bool Check_Start_Dienst();      // service: refused while an interactive scheduler is active
bool Check_Start_ServiceTool(); // service tool
bool Check_Start_Scheduler();   // "-S": one interactive scheduler at a time

// --- Titles -----------------------------------------------------------------------------------

// "major.minor", plus ".revision" when the revision is above 0.
std::string FormatProgramVersion(int major, int minor, int revision);
// name + " " + ProgramVersion.
std::string GetAppTitle(const std::string& name);
// (1) "Tolvane Scheduler", (2) "Tolvane Service Tool"; 0 "Tolvane".
std::string ProgrammNamen(int index);

// --- Start-up ---------------------------------------------------------------------------------

// What a role's window reports when it ends.
struct RollenErgebnis {
    int exitCode = 0;        // 1 when the window's last run had errors
    bool neuStarten = false; // the main window asks for a restart with "-RESTART"
};

// The windows of the roles and the service layer, set by the program (higher layers). A role
// without a window runs a placeholder that says so and ends.
struct StartHooks {
    std::function<RollenErgebnis()> Hauptfenster, Laufenster, Scheduler, Dienst, ServiceTool;
    std::function<int()> InstallService;   // loads the tool hidden with KommandozeilenInstallService
    std::function<int()> ServiceUninstall; // the service layer's uninstall
    // A message for the user (title, text); without a display it goes to standard error.
    std::function<void(const std::string&, const std::string&)> Hinweis;
    // A "raise" or "close" request from a second start for the running role.
    std::function<void(const std::string&)> Nachricht;
    // The program's own executable, for the restart (default: /proc/self/exe).
    std::string Programmpfad;
};
void SetStartHooks(StartHooks hooks);

// The program entry. `args` are the arguments without the program name; `programFolder` the
// folder of the executable. Returns the process's exit code.
int SubMain(const std::vector<std::string>& args, const std::string& programFolder);

// Waits up to `maxMs`, testing every `stepMs`, until the mutex is gone. True when gone.
bool WarteAufEnde(const std::string& mutexName, int maxMs = 5000, int stepMs = 500);

} // namespace modMain
