// The main window's small commands: panes, logs, tool and information windows, the scheduler
// and service tool processes, the interface language, the web pages and carrying out a preview.
#include "ui/mainwindow/frmMain.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "filesystem/ShellLauncher.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "reporting/LogWartung.h"
#include "startup/InstanceChannel.h"
#include "startup/Programmstart.h"
#include "ui/common/CommandBars.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/common/StartURL.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmInfo.h"

#include <QApplication>
#include <QCursor>

#include <filesystem>

using z_Translate::TL;

namespace {
// The product's web site, without scheme; its pages are reached over https only.
constexpr const char* kHomepageAdresse = "www.tolvane.example";
std::string Seite(const std::string& pfad) { return std::string("https://") + kHomepageAdresse + pfad; }
} // namespace

// ---- Logs ----

void frmMain::OpenLog(const std::string& folder, const std::string& file) {
    try {
        modGlobalFunctions::OpenLogFile(folder + "/" + file, false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Show_Log", "frmMain", e, {file});
    }
}

void frmMain::Show_Log_Tolvane() { OpenLog(Ctx().LogOrdner, "protokoll.log"); }
void frmMain::Show_Log_Fehler() { OpenLog(Ctx().LogOrdner, "error.log"); }
void frmMain::Show_Log_Zip() { OpenLog(Ctx().LogOrdner, "zip.log"); }
void frmMain::Show_Log_QuickSync() { OpenLog(Ctx().Datapath, "quicksync.log"); }
void frmMain::Show_Log_Scheduler() { OpenLog(Ctx().LogOrdner, "scheduler.log"); }
void frmMain::Show_Log_Service_Tool() { OpenLog(Ctx().LogOrdner, "service.log"); }

// ---- Panes ----

void frmMain::Show_Hauptmenue() { Init_MainWindow(Hauptmenue, 0); }
void frmMain::Show_Reportfenster() { Init_MainWindow(Report, 0); }
void frmMain::Show_QuickSync() { Init_MainWindow(QuickSync, 0); }

void frmMain::Show_Reportlegende() {
    splTop->setUpdatesEnabled(false);
    Init_MainWindow(Legende, 0);
    splTop->setUpdatesEnabled(true);
}

void frmMain::Show_Profilliste() {
    splTop->setUpdatesEnabled(false);
    Init_MainWindow(Profilliste, 0);
    splTop->setUpdatesEnabled(true);
}

// ---- Carrying out a preview ----

void frmMain::Ask_Report_Abarbeiten() {
    try {
        if (KopiervorschauVorhanden == 0) return;
        if (Ctx().Options.KopiervorgangOhneBestaetigung != 1 &&
            Unicode::MsgBoxW(TL(285, "Soll der Report abgearbeitet werden?"), Unicode::vbQuestion | Unicode::vbYesNo,
                             {}, this) != Unicode::vbYes)
            return;
        Start_Abarbeiten();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ask_Report_Abarbeiten", "frmMain", e);
    }
}

// ---- Tool windows ----

void frmMain::Show_ExportTolvaneDaten() { m_dienste->Export(); }

void frmMain::Show_ImportTolvaneDaten() {
    if (m_dienste->Import()) {
        m_bTolvaneNeuStarten = true;
        close();
    }
}

void frmMain::Show_Optionen(int seite) {
    try {
        if (!modMain::PasswortUeberpruefen(1)) return;
        Init_Exit_Tolvane();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
        QApplication::restoreOverrideCursor();
        m_dienste->Optionen(seite);
        // A theme the options window showed but did not save gives way to the saved one.
        int gespeichert = 14;
        try {
            gespeichert = std::stoi(modMainAll::GetSettings("Optionen", "ToolbarTheme", "14"));
        } catch (const std::exception&) {
            gespeichert = 0;
        }
        if (gespeichert == Ctx().Options.ToolbarTheme)
            ChangeTheme(-1);
        else
            Ctx().Options.ToolbarTheme = gespeichert;
    } catch (const std::exception& e) {
        setEnabled(true);
        modMain::FehlerReport("Show_Optionen", "frmMain", e, {std::to_string(seite)});
    }
}

void frmMain::Show_Infofenster() {
    frmInfo info(this);
    info.exec();
}

// ---- Processes ----

void frmMain::Show_Scheduler() {
    if (!z_ShellLauncher::Current().Start({Ctx().ProgramFolder + "/tolvane", "-S"}, ""))
        modMain::FehlerReport("Show_Scheduler", "frmMain", std::runtime_error("tolvane -S could not be started"));
}

void frmMain::Show_SchedulerService() {
    if (!z_ShellLauncher::Current().Start({Ctx().ProgramFolder + "/tolvane", "-ST"}, ""))
        modMain::FehlerReport("Show_SchedulerService", "frmMain",
                              std::runtime_error("tolvane -ST could not be started"));
}

// ---- Language ----

void frmMain::ChangeLanguage(int id) {
    try {
        if (id != 7 && id != 9 && id != 19 && id != 16 && id != 12) return;
        if (id == Ctx().SprachID) return;
        // A language without its file would start the program in German again: it is not
        // chosen, and the message says which file is missing.
        if (id != 7) {
            const std::string datei = modMainAll::ProgrammDatenordner() + "/" + z_Translate::LanguageFileName(id);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(datei, ec)) {
                Unicode::MsgBoxW(TL(20061, "Die Sprachdatei '%1' ist nicht installiert.", datei), Unicode::vbExclamation, {}, this);
                return;
            }
        }
        modMainAll::StoreSettings("Allgemein", "Lang", std::to_string(id));
        if (Unicode::MsgBoxW(TL(1679, "Tolvane muss jetzt neu gestartet werden."),
                             Unicode::vbInformation | Unicode::vbOKCancel, {}, this) == Unicode::vbOK) {
            m_bTolvaneNeuStarten = true;
            close();
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("ChangeLanguage", "frmMain", e, {std::to_string(id)});
    }
}

// ---- Web pages and the update ----

void frmMain::Show_Website() { z_Internet::StartURL(Seite("")); }

void frmMain::Show_Supportforum() { z_Internet::StartURL(Seite(Ctx().SprachID == 7 ? "/forum" : "/supportforum")); }

UpdateAufruf frmMain::UpdateAdressen(bool direktStarten) const {
    UpdateAufruf a;
    // The update server, https unless it is this computer (a test server).
    const std::string server = z_INI::ProfileGetItemW("InternetUpdate", "UpdateServer",
                                                      std::string("https://") + kHomepageAdresse, Ctx().IniDatei);
    auto update = [&server](const std::string& pfad) {
        std::string basis = server;
        while (!basis.empty() && basis.back() == '/') basis.pop_back();
        return basis + pfad;
    };
    a.ProgName = "Tolvane";
    a.ProgVersion = Ctx().ProgramVersion;
    a.UpdateDirektStarten = direktStarten;
    a.URL_Homepage = Seite("");
    a.URL_Version = update("/version/version_tolvane.txt");
    a.URL_Download = update("/customer/fdl.php?P=12");
    a.URL_History =
        update(Ctx().SprachID == 7 ? "/version/History_Tolvane30.txt" : "/version/History_Tolvane30eng.txt");
    return a;
}

bool frmMain::Show_InternetUpdate(bool direktStarten) {
    try {
        if (!modMain::PasswortUeberpruefen(2)) return false;
        m_dienste->InternetUpdate(UpdateAdressen(direktStarten));
        if (AusstehendesSetup().UpdateSetupModus == 0) return false;
        modMain::ToolsBeenden(modMain::kMutexScheduler, modMain::GetAppTitle(modMain::ProgrammNamen(1)));
        modMain::ToolsBeenden(modMain::kMutexServiceTool, modMain::GetAppTitle(modMain::ProgrammNamen(2)));
        close();
        return true;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Show_InternetUpdate", "frmMain", e);
        return AusstehendesSetup().UpdateSetupModus != 0;
    }
}

void frmMain::ZeigeHilfe(const std::string& topic) { z_HtmlHelp::ZeigeHelpTopic(topic); }
