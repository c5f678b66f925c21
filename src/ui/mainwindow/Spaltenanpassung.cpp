// The columns fitted again after the user dragged a splitter (log pane, profile list, the file
// information grid) and after the user expanded or collapsed a row of the profile list.
#include "ui/mainwindow/frmMain.h"
#include "ui/report/ReportFenster.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/Programmlog.h"
#include "ui/reporting/Protokollfenster.h"

#include <QEvent>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>

namespace {

// Arms the profile list's fitting on the user's press or key in the list: the expansion that
// follows within the same event is the user's; one made by the program is not.
class Benutzeraktion : public QObject {
  public:
    Benutzeraktion(frmMain& f, QObject* parent) : QObject(parent), m_f(f) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            m_f.tvwPL_ArmAutosize();
            // Unused by the event, the arm lapses once it is handled.
            QTimer::singleShot(0, &m_f, [f = &m_f] { f->tvwPL_DisarmAutosize(); });
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    frmMain& m_f;
};

} // namespace

void frmMain::Init_Spaltenanpassung() {
    connect(splMain, &Splitter2::AfterResize, this, &frmMain::splMain_AfterResize);
    connect(splProfil, &Splitter2::AfterResize, this, &frmMain::splProfil_AfterResize);
    if (m_Report->splReport) connect(m_Report->splReport, &Splitter2::AfterResize, this, &frmMain::splReport_AfterResize);
    auto* filter = new Benutzeraktion(*this, tvwPL);
    tvwPL->installEventFilter(filter);
    tvwPL->viewport()->installEventFilter(filter);
    connect(tvwPL, &QTreeView::expanded, this, [this] { tvwPL_Expand(); });
    connect(tvwPL, &QTreeView::collapsed, this, [this] { tvwPL_Collapse(); });
}

void frmMain::splMain_AfterResize() {
    try {
        if (m_Protokollfenster) modGlobalFunctions::LogWindow_ResizeColumns(*m_Protokollfenster);
    } catch (const std::exception& e) {
        modMain::FehlerReport("splMain_AfterResize", "frmMain", e);
    }
}

void frmMain::splProfil_AfterResize() {
    Profilliste_AutosizeColumns(false, false);
}

void frmMain::splReport_AfterResize() {
    try {
        if (!m_Report->tvwReportInfo) return;
        for (int s = 0; s < m_Report->tvwReportInfo->columnCount(); ++s)
            m_Report->tvwReportInfo->resizeColumnToContents(s);
    } catch (const std::exception& e) {
        modMain::FehlerReport("splReport_AfterResize", "frmMain", e);
    }
}

void frmMain::tvwPL_ArmAutosize() {
    m_bProfillisteAutosize = true;
}
void frmMain::tvwPL_DisarmAutosize() {
    m_bProfillisteAutosize = false;
}

void frmMain::tvwPL_Expand() {
    if (!m_bProfillisteAutosize) return;
    m_bProfillisteAutosize = false;
    Profilliste_AutosizeColumns(true, false);
}

void frmMain::tvwPL_Collapse() {
    tvwPL_Expand();
}
