// Switching the scheduler on and off under its start lock, the start-up of the interactive
// scheduler and its autostart entry.
#include "scheduler/Aktivierung.h"
#include "scheduler/Ordnerwachen.h"
#include "scheduler/frmScheduler.h"
#include "scheduler/Schedulerrahmen.h"

#include "filesystem/z_Filesystem.h"
#include "platform/AtomicFile.h"
#include "platform/Optionsschluessel.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "reporting/LogWartung.h"
#include "startup/Programmstart.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr long kRot = 255;

const char* const kStart = "TolvaneSchedulerStart";

std::string EigenesProgramm() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// A path as one quoted argument of a desktop entry's Exec key: inside the quotes '"', '`', '$'
// and '\' are escaped, and the key's own string rules double every backslash again.
std::string ExecArgument(const std::string& pfad) {
    std::string q = "\"";
    for (char ch : pfad) {
        if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') q += "\\\\";
        q += ch;
    }
    return q + "\"";
}

} // namespace

bool frmScheduler::ServiceStarted() const {
    return fenster_.ServiceStarted() || z_MainInit::MutexExists(modMain::kMutexSchedulerService) ||
           z_MainInit::MutexExists(modMain::kMutexSchedulerServiceGlobal);
}

void Aktivierung::Timer_Start() {
    if (rahmen_.TaskLaeuft()) return;
    const bool dienst = Ctx().Dienstmodus == 1;
    if (!dienst && rahmen_.DienstGestartet()) {
        rahmen_.Log(
            TL(1983,
               "Der Scheduler kann nicht aktiviert werden, solange der Scheduler-Dienst noch gestartet ist."),
            kRot, true);
        return;
    }
    // The lock is taken first and its holder is the only active scheduler: two activations at
    // the same instant cannot both succeed.
    z_MainInit::HMutex global = z_MainInit::CreateNamedMutex(std::string("Global\\g") + kStart);
    if (!global || !global->Owned()) {
        rahmen_.Log(TL(4073, "Der Scheduler kann nicht gestartet werden, solange ein anderer "
                             "Schedulerprozess noch aktiviert ist!"),
                    kRot, true);
        return;
    }
    startsperre_[0] = z_MainInit::CreateNamedMutex(kStart);
    startsperre_[1] = global;

    rahmen_.Log("%-", 0, false);
    if (!dienst) rahmen_.Log(TL(1279, "Scheduler ist aktiviert."), 0, false);
    if (rahmen_.Tasks().Count() == 0)
        rahmen_.Log(TL(1278, "Hinweis: Es sind keine Tasks vorhanden oder aktiviert."), 0, false);
    stoppen_ = false;
    rahmen_.AktivSetzen(true);
    rahmen_.Fenster().SetSchedulerAktiv(true, TL(2161, "Scheduler deaktivieren"));
}

void Aktivierung::Timer_Stop() {
    rahmen_.Wachen().Beenden();
    rahmen_.Log("%-", 0, false);
    rahmen_.Log(TL(1234, "Scheduler ist deaktiviert."), 0, false);
    Ctx().Vorgangsstatus = 0;
    rahmen_.AktivSetzen(false);
    for (z_MainInit::HMutex& h : startsperre_) {
        if (h) h->Release();
        h.reset();
    }
    if (Ctx().Dienstmodus == 1) {
        modMain::RollenMutexe& r = modMain::AktuelleRollenMutexe();
        if (r.global) r.global->Release();
        r.global.reset();
    }
    rahmen_.Fenster().SetSchedulerAktiv(false, TL(2162, "Scheduler aktivieren"));
    rahmen_.WindowsendeZuruecksetzen();
    if (rahmen_.SchliessenAufgeschoben()) rahmen_.Fenster().Schliessen();
}

void Aktivierung::TimerStoppen() {
    stoppen_ = true;
    Ctx().Vorgangsstatus = 3;
    rahmen_.Log(TL(1259, "Scheduler wird deaktiviert."), 0, false);
    if (!rahmen_.TaskLaeuft())
        Timer_Stop();
    else
        rahmen_.Log(TL(1260, "Warte auf Beendigung des Tasks..."), 0, false);
}

void frmScheduler::Init_TimerStart() {
    RunContext& c = Ctx();
    LogScheduler(TL(1237, "%1 gestartet.", c.Apptitle));
    TimerOptionenLaden();
    ablage_.Init_Taskliste(false);
    if (c.Kommando.KommandozeilenSchedulerAktivieren == 1) {
        c.Kommando.KommandozeilenSchedulerAktivieren = 0;
        Timer_Start();
        fenster_.SetFensterzustand(1);
    } else {
        c.Kommando.KommandozeilenWindowsstart = 0;
    }
    if (c.Options.Timer.FehlerprotokollAnzeigen == 1) {
        const Optionsschluessel::Schluessel& zeigen =
            Optionsschluessel::Von(Optionsschluessel::kTimer, OPTIONSFELD(Timer.ShowProtokollAtStart));
        const std::string datei = Optionsschluessel::Gespeichert(zeigen);
        if (!datei.empty()) {
            Optionsschluessel::Speichern(zeigen, "");
            if (z_Filesystem::xExistFile_W(c.TaskOrdner + datei))
                modGlobalFunctions::OpenLogFile(c.TaskOrdner + datei, true);
        }
    }
}

void frmScheduler::TimerOptionenLaden() {
    // The log pane's font and the command bars' captions are the window's own options.
    TimerIntervallSetzen();
    Cut_Scheduler_Log();
    starts_.AusfuehrungszeitraumUebernehmen();
}

std::string frmScheduler::AutostartDatei() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string ordner = config && *config ? config : "";
    if (ordner.empty()) {
        const char* home = std::getenv("HOME");
        ordner = std::string(home ? home : "") + "/.config";
    }
    return ordner + "/autostart/tolvane-scheduler.desktop";
}

void frmScheduler::TimerAutomatischStarten() {
    const std::string datei = AutostartDatei();
    if (!Optionsschluessel::Eingeschaltet(Optionsschluessel::kTimer, OPTIONSFELD(Timer.AutomatischStarten))) {
        std::remove(datei.c_str());
        return;
    }
    const std::string ordner = datei.substr(0, datei.rfind('/'));
    ::mkdir(ordner.substr(0, ordner.rfind('/')).c_str(), 0700);
    ::mkdir(ordner.c_str(), 0700);
    const std::string text = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Tolvane Scheduler\n"
                             "Exec=" + ExecArgument(EigenesProgramm()) + " -S -a -ws\n"
                             "Icon=tolvane\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n";
    // Like the registry write it stands for, a failure is not looked at here.
    (void)AtomicFile::Write(datei, text, 0644);
}
