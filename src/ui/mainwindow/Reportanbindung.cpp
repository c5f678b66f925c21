// The report pane in the main window: what the pane asks of the window (run mode, status bar,
// carrying out, the legend, full view …). The report calls of a run go through the run host.
// The report's class shares its name with a pane code of the window: it comes first.
#include "preview/Report.h"
#include "runsupport/modVorgang.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/profilelist/ProfilBefehle.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/Programmlog.h"
#include "ui/common/CommandBars.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QTreeView>

namespace {

class FensterAnbindung : public Reportanbindung {
  public:
    explicit FensterAnbindung(frmMain& f) : m_f(f) {}
    void Laufmodus(bool an) override {
        for (cCommandBars* set : {m_f.cBar, m_f.cbrProfil})
            if (set)
                for (int i = 1; i <= set->BarCount(); ++i)
                    if (QWidget* bar = set->Bar(i)) bar->setEnabled(!an);
        if (m_f.tvwPL) m_f.tvwPL->setEnabled(!an);
    }
    void SetStatusBarText(const std::string& text) override { m_f.SetStatusBarText(text); }
    void Ask_Report_Abarbeiten() override { m_f.Ask_Report_Abarbeiten(); }
    void Start_Kopiervorschau(int von) override { m_f.Lauf().Start_Kopiervorschau(von, false, false); }
    void Show_Reportlegende() override { m_f.Show_Reportlegende(); }
    void Show_Optionen(int seite) override { m_f.Show_Optionen(seite); }
    void ZeigeHilfe(const std::string& topic) override { m_f.ZeigeHilfe(topic); }
    void Vollbild(bool an) override {
        m_f.splTop->SetControl1Visible(!an);
        m_f.splMain->SetControl2Visible(!an);
    }
    void KopiervorschauAbarbeitenErlaubt(bool an) override {
        if (m_f.cBar)
            for (QAction* a : m_f.cBar->FindAll(HauptBefehl::Abarbeiten)) a->setEnabled(an);
        if (m_f.cbrProfil)
            for (QAction* a : m_f.cbrProfil->FindAll(ProfilBefehl::Abarbeiten)) a->setEnabled(an);
    }

  private:
    frmMain& m_f;
};

} // namespace

void frmMain::ErstelleReport() {
    m_Reportanbindung = std::make_unique<FensterAnbindung>(*this);
    m_Report = new ReportFenster(*m_Reportanbindung, m_Ablage);
}

void frmMain::Report_Resize_Width() {
    int summe = 0;
    try {
        QHeaderView* kopf = tvwPL->header();
        // The profile column is the list's first here (the tree has no empty column 0).
        for (int c = 0; c < kopf->count(); ++c)
            if (!kopf->isSectionHidden(c)) summe += kopf->sectionSize(c);
        if (tvwPL->verticalScrollBar()->isVisible())
            summe += std::max(1, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tvwPL));
        summe += 2 * tvwPL->frameWidth();
        splTop->SetSplitterPosition(summe);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_Resize_Width", "frmMain", e, {std::to_string(summe)});
    }
}
