// The program options applied to the window (at start and after the options window) and the
// default of the file comparison program.
#include "preview/Report.h" // before the window: its pane code "Report" hides the class
#include "ui/mainwindow/Fensterhilfen.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/mainwindow/Taskleiste.h"
#include "ui/common/Dialogstil.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/common/CommandBars.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeView>

namespace {

using Optionsschluessel::Feld;
#define F OPTIONSFELD

// An option as stored (its default when missing), read from the file at each call.
std::string Option(Feld feld) {
    return Optionsschluessel::Gespeichert(Optionsschluessel::Von(Optionsschluessel::kOptionen, feld));
}
bool An(Feld feld) { return Option(feld) != "0"; }

// A stored font size (points × 100) in whole points; 0 when it is no number.
int Punkte(Feld feld) {
    try {
        return std::stoi(Option(feld)) / 100;
    } catch (const std::exception&) {
        return 0;
    }
}

// A font of the options; the desktop's where none was chosen.
QFont Schrift(Feld face, Feld size, Feld bold) {
    const std::string fett = Option(bold); // the options window stores "-1"
    return Dialogstil::Schrift(Option(face), Punkte(size), fett == "1" || fett == "-1");
}

} // namespace

void frmMain::OptionenLadenMain(bool comeFromOptions) {
    try {
        // The looks of the report rows by action.
        ReportStileLaden(modVorgang::ReportLauf(), Ctx().IniDatei);
        // The log pane: line wrap, font and whether it shows.
        m_Protokollfenster->OptionenAnwenden(
            Option(F(Ansicht.ZeilenumbruchProtokoll)) == "1",
            Schrift(F(Protokollschrift.Font), F(Protokollschrift.Fontsize), F(Protokollschrift.Fontbold)));
        splMain->SetControl2Visible(Option(F(Ansicht.HideProtokoll)) == "0");

        // The profile list's font; only a new face or size rebuilds the list.
        const QFont alt = tvwPL->font();
        const QFont neu = Schrift(F(Profilschrift.Font), F(Profilschrift.Fontsize), F(Profilschrift.Fontbold));
        const bool neuLaden = alt.family() != neu.family() || alt.pointSize() != neu.pointSize() || alt.pointSize() <= 0;
        tvwPL->setFont(neu);
        if (neuLaden && m_Profilliste->Wurzel()) modProfilliste::Profilliste_Neu_Laden(tvwPL, m_Profilliste);

        // Columns 2 to 4 with their switches.
        const std::pair<int, bool> spalten[] = {{ProfilBefehl::SpalteKopiermodus, An(F(Profile.SpalteKopiermodus))},
                                                {ProfilBefehl::SpalteLetzterStart, An(F(Profile.SpalteLetzterStart))},
                                                {ProfilBefehl::SpalteNotizen, An(F(Profile.SpalteNotizen))}};
        tvwPL->setUpdatesEnabled(false);
        for (int i = 0; i < 3; ++i) {
            const bool sichtbar = spalten[i].second;
            tvwPL->setColumnHidden(ProfillisteModel::SpalteKopiermodus + i, !sichtbar);
            for (QAction* a : cbrProfil->FindAll(spalten[i].first)) modGlobalFunctions::SetChecked(a, sichtbar);
        }
        tvwPL->setUpdatesEnabled(true);
        Profilliste_AutosizeColumns(false, false);

        // Fonts, row spacing, size format, split, date and attribute columns, tips of the report.
        m_Report->OptionenLaden();
        if (Ctx().Options.KopiervorschauErstellen == 1) m_Fortschritt->chkKopiervorschauErstellen->setChecked(true);
        for (QAction* a : cbrProfil->FindAll(ProfilBefehl::Sprechblase)) modGlobalFunctions::SetChecked(a, An(F(Profile.Tooltip)));

        m_Symbolleiste->setToolButtonStyle(Option(F(Ansicht.SymbolText)) == "1" ? HauptBefehl::kSymbolleisteMitText
                                                                            : Qt::ToolButtonIconOnly);
        if (QMenuBar* menu = cBar->MenuBar()) menu->setVisible(Option(F(Ansicht.HideMenu)) != "1");
        m_Symbolleiste->setVisible(Option(F(Ansicht.HideSymbol)) != "1");

        // The profile list's visibility: the pane switch inverts its button, so it is inverted first
        // when the options window saved (the list keeps what it shows unless it is to hide).
        if (comeFromOptions)
            if (QAction* pl = cBar->FindControl(m_Symbolleiste, HauptBefehl::KnopfProfilliste)) modGlobalFunctions::SetChecked(pl, !pl->isChecked());
        Init_MainWindow(Profilliste);
        Init_Reportlegende(tvwLegende);
        m_Taskleiste->Form_Resize();
    } catch (const std::exception& e) {
        modMain::FehlerReport("OptionenLadenMain", "frmMain", e);
    }
}

void frmMain::Init_DiffPrg() {
    try {
        const Optionsschluessel::Schluessel& prg = Optionsschluessel::Von(Optionsschluessel::kOptionen, F(PrgVergleich));
        if (!Optionsschluessel::Gespeichert(prg).empty()) return;
        // ExamDiff before WinDiff; the names with or without ".exe", in any case.
        const QDir ordner(QString::fromStdString(Ctx().ProgramFolder));
        const QStringList dateien = ordner.entryList(QDir::Files);
        for (const char* name : {"examdiff", "windiff"}) {
            for (const QString& d : dateien) {
                const QString klein = d.toLower();
                if (klein != name && klein != QString(name) + ".exe") continue;
                // In quotes: a blank in the program folder must not split the program's path.
                const std::string pfad = ordner.absoluteFilePath(d).toStdString();
                modMainAll::StoreSettings(prg.Sektion, prg.Name, "\"" + pfad + "\" %1 %2");
                return;
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_DiffPrg", "frmMain", e);
    }
}

#undef F
