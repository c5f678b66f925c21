// The main-menu page's commands: each entry starts one of the program's main commands, most of
// them through the command table of the menu bar.
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/Programmlog.h"

namespace E = HauptmenueEintrag;
namespace B = HauptBefehl;

void frmMain::ErstelleHauptmenue() {
    m_Hauptmenue = new Hauptmenueseite(m_Ablage);
    connect(m_Hauptmenue, &Hauptmenueseite::Gewaehlt, this, [this](int i) { Hauptfenster_Menu(i); });
}

namespace {

// The page's entries that run a command of the menu bar.
constexpr std::pair<int, int> kBefehle[] = {
    {E::Kopiervorschau, B::Kopiervorschau}, {E::Abarbeiten, B::Abarbeiten},
    {E::Kopiervorgang, B::Kopiervorgang},   {E::Report, B::Reportfenster},
    {E::QuickSync, B::QuickSync},           {E::Profilliste, B::Profilliste},
    {E::Optionen, B::Optionen},             {E::Verknuepfungsmanager, B::Verknuepfungsmanager},
    {E::Profilverkettungen, B::Profilverkettungen}, {E::Scheduler, B::Scheduler},
    {E::ServiceTool, B::ServiceTool},       {E::LogAllgemein, B::LogAllgemein},
    {E::LogFehler, B::LogFehler},           {E::LogZip, B::LogZip},
    {E::Dokumentation, B::Hilfe},           {E::Supportforum, B::Supportforum},
    {E::Homepage, B::Homepage},             {E::Info, B::Info},
    {E::Deutsch, B::Deutsch},               {E::Englisch, B::Englisch},
    {E::Niederlaendisch, B::Niederlaendisch}, {E::Italienisch, B::Italienisch},
};

} // namespace

void frmMain::Hauptfenster_Menu(int index) {
    try {
        switch (index) {
        case E::NeuesProfil:
            // A new profile goes into the profile list, which is shown first when needed.
            if (splTop->Control1Name() != splProfil->objectName() || !splTop->Control1Visible()) Show_Profilliste();
            m_ProfillisteBefehle->Profil_Neu(false);
            break;
        case E::Profileigenschaften: m_dienste->Profil_ShowPE(false, -1, 0, -1); break;
        case E::Update:
            if (Show_InternetUpdate(false)) return;
            break;
        default:
            for (const auto& [eintrag, befehl] : kBefehle)
                if (eintrag == index) m_Befehle.at(befehl)();
            break;
        }
        if (index != E::Update && !m_bTolvaneNeuStarten) m_Hauptmenue->Hauptmenue_Unterstreichen(index, false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Hauptfenster_Menu", "frmMain", e, {std::to_string(index)});
    }
}
