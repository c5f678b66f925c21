// The tick, the walk over the due tasks and the run of one task.
#include "scheduler/frmScheduler.h"

#include "cmdline/Kopierlauf.h"
#include "filesystem/z_Filesystem.h"
#include "platform/CStringCollection.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/modProcess.h"
#include "platform/z_INI.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "reporting/Berichtsstand.h"
#include "reporting/LogWartung.h"
#include "scheduler/FolderWatch.h"
#include "scheduler/TaskDatei.h"

#include <algorithm>
#include <cstdio>

void frmScheduler::TimerIntervallSetzen() {
    const int32_t ms = Ctx().Options.TimerIntervallMS;
    if (ms >= 900 && ms <= 30000) TimerIntervall = ms;
}

bool frmScheduler::Systemaktion(int aktion, bool erzwingen, int32_t textNummer, const std::string& text) {
    std::string fehler;
    if (modProcess::PerformSystemAction(aktion, erzwingen, &fehler)) return true;
    LogScheduler(TL(textNummer, text, fehler));
    return false;
}

void frmScheduler::Timer1_Timer() {
    // A tick never runs inside a running task (the host serves events while a task runs).
    if (m_TaskLaeuft) return;
    if (windowsende_.Takt()) return;
    if (m_TimerAktiv == 1 && aktivierung_.StoppenAngefordert()) {
        Timer_Stop();
        return;
    }
    m_Gestartet = false;
    RefreshServiceOptions();
    Timer_GetNextStart(false);
    if (m_TimerAktiv != 1 || m_Pausiert) return;
    m_Gestartet = Timer_Tasks_Starten_Standard();
    if (!m_Gestartet) return;
    if (aktivierung_.StoppenAngefordert()) return;
    Timer_GetNextStart(true);

    const SchedulerFenster::NachTasks nach = fenster_.NachTasksAktion();
    if (!nach.aktiv) return;
    if (nach.aktion == 6) {
        fenster_.Schliessen();
        return;
    }
    if (!Systemaktion(nach.aktion, nach.erzwingen, 2437, "Beim Beenden der Windowssitzung ist ein Fehler aufgetreten: %1") &&
        nach.aktion <= 3)
        Timer_Stop();
}

bool frmScheduler::Timer_Tasks_Starten_Standard() {
    bool started = false;
    fenster_.SetRedraw(false);
    const int anzahl = tvwTask.Count();
    for (int i = 0; i < anzahl && i < tvwTask.Count(); ++i) {
        if (tvwTask.Zeile(i).Check != 1) continue;
        SchedulerTask& t = tvwTask.Zeile(i).Task;
        if (t.mode == Windowsende) windowsende_.TaskGesehen(i);
        if (t.CheckNow && DoesFolderExist(i).empty()) {
            // Each task runs under its own execution window.
            Timer_GetNextStart_Ausschlusszeit(i);
            TaskStarten(i, false);
            started = true;
            const SchedulerTask& nach = tvwTask.Zeile(i).Task;
            if (nach.WinBeenden == 1) {
                if (nach.WinBeendenTyp == 6) {
                    Timer_Stop();
                    fenster_.Schliessen();
                } else if (Systemaktion(nach.WinBeendenTyp, nach.WinBeendenTypForce != 0, 2438,
                                        "Beim Beenden der Windowssitzung ist ein Fehler aufgetreten: %1") &&
                           nach.WinBeendenTyp < 4) {
                    Timer_Stop();
                }
                fenster_.SetRedraw(true);
                return started;
            }
        }
        if (aktivierung_.StoppenAngefordert() || Ctx().Vorgangsstatus.load() == 3) {
            fenster_.SetRedraw(true);
            Timer_Stop();
            return started;
        }
    }
    fenster_.SetRedraw(true);
    return started;
}

std::string frmScheduler::DoesFolderExist(int zeile) {
    const TaskZeile& z = tvwTask.Zeile(zeile);
    if (z.Task.OrdnerErreichbar != 1) return "";
    const std::string ordner = z_System::ReplaceSystemvariablen(z.Task.OrdnerErreichbarOrdner, false);
    if (Check_Verbindung(ordner)) return "";
    const std::string text =
        TL(1918, "Der Task '%1' wurde nicht gestartet, weil der Ordner '%2' nicht erreichbar ist.", z.Text, ordner);
    fenster_.SetStatusBarText(text);
    if (Ctx().Dienstmodus == 1) modMainAll::LogService(text, true);
    return text;
}

void frmScheduler::RefreshServiceOptions() {
    const int64_t jetzt = uhr_.Millisekunden();
    if (m_LetzteDienstAktualisierung != 0 && jetzt - m_LetzteDienstAktualisierung < 5000) return;
    if (Ctx().Dienstmodus == 1) {
        modGlobalFunctions::OptionenLaden();
        TimerIntervallSetzen();
        Init_Taskliste(true);
    } else if (ServiceStarted()) {
        fenster_.SetRedraw(false);
        for (int i = 0; i < tvwTask.Count(); ++i) {
            TaskZeile& z = tvwTask.Zeile(i);
            if (z.Check == 1) {
                const double wert = DateSerial::FromIniDateValue(
                    z_INI::ProfileGetItemW("Task", "LastCheck", "0", Ctx().TaskOrdner + z.Task.Datei));
                if (wert != 0 && wert != z.Task.LastCheck) {
                    z.Task.LastCheck = wert;
                    z.Task.TaskZeiteinstellungenGeaendert = 1;
                    z.Zellen[SpalteLetzterStart].Text = VbFormat::FormatDateAnzeige(wert, Ctx().ZeitstempelFormat);
                }
            }
            SetTaskStatus(TaskDatei::Zahl(z_INI::ProfileGetItemW(z.Task.dateiname, "Status", "0",
                                                                Ctx().ServiceTaskStatusDatei)),
                          i);
        }
        fenster_.SetRedraw(true);
    }
    m_LetzteDienstAktualisierung = uhr_.Millisekunden();
}

void frmScheduler::TaskManuellStarten() {
    RunContext& c = Ctx();
    if (c.Vorgangsstatus.load() == 1) {
        c.Vorgangsstatus = 0;
        return;
    }
    const int zeile = tvwTask.Auswahl();
    if (zeile < 0) return;
    fenster_.SetTaskbefehleAktiv(false);
    aktivierung_.StoppenVerwerfen();
    TaskStarten(zeile, true);
    fenster_.SetTaskbefehleAktiv(true);
    if (m_UnloadMode != -1) fenster_.Schliessen();
}

void frmScheduler::TaskStarten(int zeile, bool manual) {
    RunContext& c = Ctx();
    m_RunningTaskNode = zeile;
    TaskZeile& z = tvwTask.Zeile(zeile);
    SchedulerTask& t = z.Task;
    const std::string datei = c.TaskOrdner + t.Datei;
    if (!z_Filesystem::xExistFile_W(datei)) {
        LogScheduler(TL(1262, "Der Start des Task '%1' ist nicht möglich, da die Taskdatei '%2' nicht gefunden werden kann.",
                        z.Text, datei));
        return;
    }
    const double now = uhr_.Jetzt();
    t.LastCheck = now;
    z_INI::ProfileSaveItemW("Task", "LastCheck", DateSerial::IniDateValue(now), datei);

    const bool dienst = c.Dienstmodus == 1;
    if (!dienst) {
        if (t.SchedulerfensterStart == 1) fenster_.SetFensterzustand(t.SchedulerfensterStartState);
        if (t.ConfirmTaskstart == 1 &&
            fenster_.MsgBox(c.Apptitle, TL(3808, "Soll der Task '%1' jetzt gestartet werden?", z.Text),
                            SchedulerFenster::Symbol::Frage, {"Ja", "Nein"}, 0) != 0) {
            t.firststart = 0;
            t.LWstatus = 0;
            t.UberwachungCount = 0;
            t.TaskZeiteinstellungenGeaendert = 1;
            return;
        }
    }

    // Whatever happens inside the run, the running-task state is reset when it ends.
    LaufenderTask& lt = modReporting::Task();
    struct Aufraeumen {
        frmScheduler& s;
        LaufenderTask& lt;
        ~Aufraeumen() {
            s.fenster_.SetBefehlAktiv(8, false);
            s.fenster_.SetBefehlAktiv(9, false);
            s.fenster_.SetBefehlAktiv(3, false);
            s.m_TaskLaeuft = false;
            s.fenster_.SetTaskLaeuft(false);
            lt.LaufenderTaskName.clear();
            lt.LaufenderTaskProtokoll.clear();
            lt.LaufenderTaskLaufprotokoll.clear();
            lt.TaskEmailAktionenVersenden = 0;
            lt.ProfilEnde = nullptr;
        }
    } aufraeumen{*this, lt};

    fenster_.SendDienstStatus("#03#" + z.Text);
    lt.LaufenderTaskName = z.Text;
    lt.LaufenderTaskProtokoll = c.TaskOrdner + t.ProtokollDateiname;
    lt.LaufenderTaskLaufprotokoll = c.TaskOrdner + t.Datei.substr(0, t.Datei.size() >= 5 ? t.Datei.size() - 5 : 0) + ".log";
    lt.EmailProProfilVersenden = static_cast<uint8_t>(t.EmailProProfilVersenden);

    Cut_Scheduler_Log();
    if (t.CutLogFileDays > 0)
        modGlobalFunctions::Cut_Logfile(lt.LaufenderTaskProtokoll, static_cast<int16_t>(t.CutLogFileDays));
    if (dienst) Cut_Service_Log();

    if (!manual) {
        t.firststart = 0;
        t.CheckNow = false;
        t.TaskZeiteinstellungenGeaendert = 1;
        z_INI::ProfileSaveItemW("Task", "LastCheckSoll", "1", datei);
        t.LWstatus = 0;
        t.Run = 1;
    }
    z.Zellen[SpalteLetzterStart].Text = VbFormat::FormatDateAnzeige(now, c.ZeitstempelFormat);

    m_TaskLaeuft = true;
    fenster_.SetTaskLaeuft(true);
    SetTaskStatus(1, zeile);
    ZeilenMelden();
    // A status left over from an earlier run must not cancel this one.
    c.Vorgangsstatus = 0;

    CStringCollection liste;
    // Profile paths keep their case: file names are case-sensitive here.
    for (const std::string& p : t.Profile) liste.Add(c.ProfilOrdner + p + ".pas");
    int32_t keinProfil = 0;
    if (liste.Count() == 0) {
        LogScheduler(TL(3026, "Es ist kein Profil in den Taskeigenschaften festgelegt!"), 255, true, true);
        keinProfil = 1;
    }

    fenster_.SetBefehlAktiv(7, false);
    fenster_.SetBefehlAktiv(8, true);
    fenster_.SetBefehlAktiv(9, true);
    fenster_.SetBefehlAktiv(3, true);

    modReporting::AenderungenErfolgt() = false;
    std::remove(lt.LaufenderTaskLaufprotokoll.c_str());
    modMain::LogProtokoll("%=");
    modMain::LogProtokoll(manual ? TL(3027, "Task '%1' manuell gestartet", z.Text) : TL(2001, "Task '%1' gestartet", z.Text),
                          false, 0, true);
    const bool fortschritt = c.Options.Fortschrittsanzeige == 1 && !dienst;
    if (fortschritt) fenster_.FortschrittAnzeigen(true);
    lt.TaskEmailAktionenVersenden = static_cast<uint8_t>(t.EmailAktionenVersenden);
    lt.TaskKonfliktNachfrage = static_cast<uint8_t>(t.KonfliktNachfrage);
    lt.ProfilEnde = [this](int32_t fehler) {
        bool ausTask = false;
        ProtokollPerEmailVersenden(fehler, ausTask);
    };

    if (t.mode == Ueberwachung) {
        t.UberwachungCount = 0;
        if (t.UberwachungKVbeenden == 1) {
            watches_.erase(t.UberwachungHandle);
            t.UberwachungHandle = 0;
            t.UberwachungAktiv = 0;
            t.firststart = 0;
        }
    }

    // A command that came since the pass began (a stop of the service) is seen before the profiles.
    fenster_.Warten(0);
    if (t.WaittimeProfilstart > 0) {
        // The wait lets commands run and ends at once on any run command (pause, cancel, stop).
        const int64_t ende = uhr_.Millisekunden() + int64_t{t.WaittimeProfilstart} * 1000;
        for (int64_t rest; c.Vorgangsstatus.load() == 0 && (rest = ende - uhr_.Millisekunden()) > 0;) {
            fenster_.SetStatusBarText(TL(3793, "Wartezeit: %1 Sekunden", std::to_string((rest + 999) / 1000)));
            fenster_.Warten(static_cast<int>(std::min<int64_t>(rest, 250)));
        }
    }

    int32_t errors = 0;
    const int status = c.Vorgangsstatus.load();
    if (status == 3) {
        // Stopped before its profiles: none starts, and the task ends as a stopped run does.
        modMain::LogProtokoll(TL(1428, "Kopiervorgang gestoppt."));
    } else if (status != 2) {
        if (liste.Count() > 0) {
            auto lauf = modKopierlauf::NeuerKopierlauf();
            if (lauf) errors = lauf->Start_Kopiervorgang(liste, t.ProfilverkettungNichtAnwenden != 0);
            // The commands that came while the copy run worked run now, while the task still
            // counts as running: a stop then ends the scheduler after this task, not before the next.
            fenster_.Warten(0);
        }
        errors += keinProfil;
        lt.TaskEmailAktionenVersenden = 0;
        bool ausTask = true;
        ProtokollPerEmailVersenden(errors, ausTask);
    }

    if (c.Options.FehlerprotokollAnzeigen == 1 && errors > 0 && t.mode == Windowsende) {
        modMainAll::StoreSettings("OptionenTimer", "ShowProtokollAtStart", t.ProtokollDateiname);
        c.Options.FehlerprotokollAnzeigen = 2;
    }

    const std::string gut = TL(4088, "Task '%1' wurde ohne Fehler beendet.", z.Text);
    const std::string schlecht = TL(4089, "Task '%1' wurde mit %2 Fehler beendet!", z.Text, std::to_string(errors));
    if (errors > 0) {
        SetTaskStatus(3, zeile);
        if (t.ShowTaskState == 1) modGlobalFunctions::EventLogSchreiben(101, schlecht, 1);
    } else {
        SetTaskStatus(2, zeile);
        if (t.ShowTaskState == 1) modGlobalFunctions::EventLogSchreiben(100, gut, 4);
    }
    if (fortschritt) fenster_.FortschrittAnzeigen(false);
    ZeilenMelden();
    std::remove(SchedulerLogDatei().c_str());

    if (!dienst) {
        // The notice goes to the desktop as an argument vector, never through a command line.
        if (t.ShowInfoAfterTask == 1 && modProcess::ProgramAvailable("notify-send"))
            modProcess::StartDetached({"notify-send", "--", c.Apptitle, errors != 0 ? schlecht : gut});
        if (t.SchedulerfensterEnde == 1) fenster_.SetFensterzustand(t.SchedulerfensterEndeState);
    }
    fenster_.SetStatusBarText("");
    fenster_.SendDienstStatus("#04#");
    if (t.mode == Ueberwachung) t.UberwachungTimerStart = now;
}
