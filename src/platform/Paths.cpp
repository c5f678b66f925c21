#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_Translate.h"
#include "platform/z_INI.h"
#include "platform/Fehlerlog.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace modMainAll {
namespace {
bool MakeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || (path[i] == '/' && i > 0)) {
            cur = path.substr(0, i);
            if (::mkdir(cur.c_str(), 0700) == 0) continue;
            if (errno != EEXIST) return false;
            struct stat st {};
            if (::stat(cur.c_str(), &st) != 0) return false;
            if (!S_ISDIR(st.st_mode)) {
                errno = ENOTDIR; // a file where the folder is to be
                return false;
            }
        }
    }
    return true;
}
} // namespace

std::string InitMainAll(const std::string& programFolder) {
    RunContext& c = Ctx();
    std::string data;
    std::string woher; // where the folder was named
    if (const char* t = std::getenv("TOLVANE_DATA"); t && *t) {
        data = t, woher = "TOLVANE_DATA";
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        data = std::string(x) + "/Tolvane", woher = "XDG_DATA_HOME";
    } else {
        const char* h = std::getenv("HOME");
        data = std::string(h && *h ? h : "/tmp") + "/.local/share/Tolvane", woher = "HOME";
    }
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    // Which folder and which variable: "Not a directory" alone does not tell the user what to mend.
    const auto fehler = [&](const std::string& ordner) {
        return TL(20412, "Der Datenordner '%1' (aus der Umgebungsvariablen %2) kann nicht angelegt werden: %3",
                  ordner, woher, z_API_Helper_Functions::GetAPIErrorText(true, -1));
    };
    if (!MakeDirs(data)) return fehler(data);
    c.Datapath = data;
    c.GemeinsamerOrdner = data;
    c.IniDatei = data + "/Tolvane.ini";
    c.GlobalIniDatei = data + "/Global3.ini";
    c.QuickSyncProfil = data + "/QuickSync.pas";
    c.ServiceTaskStatusDatei = data + "/ServiceTaskStatus.ini";
    c.LogOrdner = data + "/Log";
    c.ProfilOrdner = data + "/profile/";
    c.TaskOrdner = data + "/Task/";
    c.ScriptOrdner = data + "/Scripts/";
    c.IconOrdner = data + "/Icons/";
    c.ScreenshotOrdner = data + "/Screenshot/";
    c.ProgramFolder = programFolder;
    const char* home = std::getenv("HOME");
    c.SystemDrive = home && *home ? home : "/";
    for (const std::string& d : {c.LogOrdner, c.ProfilOrdner, c.TaskOrdner, c.ScriptOrdner, c.IconOrdner, c.ScreenshotOrdner})
        if (!MakeDirs(d.back() == '/' ? d.substr(0, d.size() - 1) : d))
            return fehler(d.back() == '/' ? d.substr(0, d.size() - 1) : d);
    z_INI::SetFailureLog([](const std::string& line) { z_MainInit::LogDebug(line); });
    return "";
}

namespace {
// <program folder>/../<unter> when that is a folder, else the program folder.
std::string NebenBin(const std::string& unter) {
    const std::string& programm = Ctx().ProgramFolder;
    const size_t schnitt = programm.find_last_of('/');
    if (schnitt != std::string::npos && schnitt > 0) {
        const std::string ordner = programm.substr(0, schnitt) + "/" + unter;
        struct stat st {};
        if (::stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ordner;
    }
    return programm;
}
} // namespace

std::string ProgrammDatenordner() { return NebenBin("share/tolvane"); }

std::string ProgrammBibliotheksordner() { return NebenBin("lib/tolvane"); }

} // namespace modMainAll
