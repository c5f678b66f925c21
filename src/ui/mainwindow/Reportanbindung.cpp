// The report pane in the main window: what the pane asks of the window (run mode, status bar,
// carrying out, the legend, full view …) and the report calls of a run hosted here, forwarded to
// the pane. A run calls from its worker thread: locking and unlocking go to the window's thread
// and wait there; the report operations themselves run on the caller's thread while the trees
// are detached.
#include "ui/mainwindow/frmMain.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "ui/common/CommandBars.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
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
    void Start_Kopiervorschau(int von) override { m_f.Dienste()->Start_Kopiervorschau(von, false, false); }
    void Show_Reportlegende() override { m_f.Show_Reportlegende(); }
    void Show_Optionen(int seite) override { m_f.Show_Optionen(seite); }
    void ZeigeHilfe(const std::string& topic) override { m_f.ZeigeHilfe(topic); }
    void Vollbild(bool an) override {
        m_f.splTop->SetControl1Visible(!an);
        m_f.splMain->SetControl2Visible(!an);
    }
    void KopiervorschauAbarbeitenErlaubt(bool an) override {
        if (m_f.cBar)
            for (QAction* a : m_f.cBar->FindAll(122)) a->setEnabled(an);
        if (m_f.cbrProfil)
            for (QAction* a : m_f.cbrProfil->FindAll(168)) a->setEnabled(an);
    }

  private:
    frmMain& m_f;
};

} // namespace

void frmMain::ErstelleReport() {
    m_Reportanbindung = std::make_unique<FensterAnbindung>(*this);
    m_Report = new ReportFenster(*m_Reportanbindung, m_Ablage);
    splReport = m_Report->splReport;
    splReport2 = m_Report->splReport2;
    splReportfenster = m_Report->splReportfenster;
    picReport = m_Report->picReport;
    cbrReport = m_Report->cbrReport;
    tvwR = m_Report->tvwR;
    tvwReportInfo = m_Report->tvwReportInfo;
}

void frmMain::DisableControls(bool showStop) { m_Report->DisableControls(showStop); }
void frmMain::EnableControls() { m_Report->EnableControls(); }
void frmMain::Init_Report_Treeviews(bool vorschau) {
    QMetaObject::invokeMethod(
        m_Report, [this, vorschau] { m_Report->Init_Report_Treeviews(vorschau); },
        thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}
void frmMain::Report_LockWindows() { m_Report->Report_LockWindows(); }
void frmMain::Report_UnlockWindows(bool resizeColumnWidth) { m_Report->Report_UnlockWindows(resizeColumnWidth); }
void frmMain::Report_Sortieren() { m_Report->Report_Sortieren(); }
void frmMain::Report_InitInfos(int profilzeileQuelle, int profilzeileZiel, bool init) {
    m_Report->Report_InitInfos(profilzeileQuelle, profilzeileZiel, init);
}
void frmMain::Report_AlleOrdnerAufklappen(bool oeffnen) { m_Report->Report_AlleOrdnerAufklappen(oeffnen, false); }
