// The main-menu page's commands: each entry starts one of the program's main commands.
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/Programmlog.h"

namespace E = HauptmenueEintrag;

void frmMain::ErstelleHauptmenue() {
    m_Hauptmenue = new Hauptmenueseite(m_Ablage);
    picHauptmenu[0] = m_Hauptmenue;
    picHauptmenu[2] = m_Hauptmenue->picSeite;
    scHmenu = m_Hauptmenue->scHmenu;
    qxFrame1 = m_Hauptmenue->qxFrame1;
    connect(m_Hauptmenue, &Hauptmenueseite::Gewaehlt, this, [this](int i) { Hauptfenster_Menu(i); });
}

QLabel* frmMain::lblHauptmenu(int index) const { return m_Hauptmenue->lblHauptmenu(index); }
QLabel* frmMain::imgHauptmenu(int index) const { return m_Hauptmenue->imgHauptmenu(index); }
void frmMain::Eintrag_Enabled(int index, bool enabled) { m_Hauptmenue->Eintrag_Enabled(index, enabled); }
void frmMain::Init_Image_ToolTipText() { m_Hauptmenue->Init_Image_ToolTipText(); }
void frmMain::Hauptmenue_Unterstreichen(int index, bool an) { m_Hauptmenue->Hauptmenue_Unterstreichen(index, an); }

void frmMain::Hauptfenster_Menu(int index) {
    try {
        switch (index) {
        case E::Kopiervorschau: Start_Kopiervorschau(0, false, false); break;
        case E::Abarbeiten: Ask_Report_Abarbeiten(); break;
        case E::Kopiervorgang: Init_Kopiervorgang(false, false); break;
        case E::NeuesProfil:
            // A new profile goes into the profile list, which is shown first when needed.
            if (splTop->Control1Name() != splProfil->objectName() || !splTop->Control1Visible()) Show_Profilliste();
            m_ProfillisteBefehle->Profil_Neu(false);
            break;
        case E::Profileigenschaften: m_dienste->Profil_ShowPE(false, -1, 0, -1); break;
        case E::Report: Init_MainWindow(HauptfensterAnsicht::Report, 0); break;
        case E::QuickSync: Init_MainWindow(HauptfensterAnsicht::QuickSync, 0); break;
        case E::Profilliste: Show_Profilliste(); break;
        case E::Optionen: Show_Optionen(0); break;
        case E::Verknuepfungsmanager: m_dienste->Show_Verknuepfungsmanager(); break;
        case E::Profilverkettungen: m_dienste->Profil_ShowVerkettung(false); break;
        case E::Scheduler: Show_Scheduler(); break;
        case E::ServiceTool: Show_SchedulerService(); break;
        case E::LogAllgemein: Show_Log_Tolvane(); break;
        case E::LogFehler: Show_Log_Fehler(); break;
        case E::LogZip: Show_Log_Zip(); break;
        case E::Dokumentation: ZeigeHilfe("inhalt.htm"); break;
        case E::Supportforum: Show_Supportforum(); break;
        case E::Homepage: Show_Website(); break;
        case E::Update:
            if (Show_InternetUpdate(false)) return;
            break;
        case E::Info: Show_Infofenster(); break;
        case E::Deutsch: ChangeLanguage(7); break;
        case E::Englisch: ChangeLanguage(9); break;
        case E::Niederlaendisch: ChangeLanguage(19); break;
        case E::Italienisch: ChangeLanguage(16); break;
        default: break;
        }
        if (index != E::Update && !m_bTolvaneNeuStarten) Hauptmenue_Unterstreichen(index, false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Hauptfenster_Menu", "frmMain", e, {std::to_string(index)});
    }
}
