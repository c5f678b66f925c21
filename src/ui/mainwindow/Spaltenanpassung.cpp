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

// The profile list's fitting after the user's expansion or collapse. The user's press or key in
// the list arms it: the expansion that follows within the same event is the user's; one made by
// the program fits nothing.
class Listenanpassung : public QObject {
  public:
    Listenanpassung(frmMain& f, QTreeView* liste) : QObject(liste), m_f(f) {
        liste->installEventFilter(this);
        liste->viewport()->installEventFilter(this);
        connect(liste, &QTreeView::expanded, this, [this] { Anpassen(); });
        connect(liste, &QTreeView::collapsed, this, [this] { Anpassen(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            m_Scharf = true;
            // Unused by the event, the arm lapses once it is handled.
            QTimer::singleShot(0, this, [this] { m_Scharf = false; });
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Anpassen() {
        if (!m_Scharf) return;
        m_Scharf = false;
        m_f.Profilliste_AutosizeColumns(true, false);
    }
    frmMain& m_f;
    bool m_Scharf = false;
};

} // namespace

void frmMain::Init_Spaltenanpassung() {
    connect(splMain, &Splitter2::AfterResize, this, [this] {
        try {
            if (m_Protokollfenster) modGlobalFunctions::LogWindow_ResizeColumns(*m_Protokollfenster);
        } catch (const std::exception& e) {
            modMain::FehlerReport("splMain_AfterResize", "frmMain", e);
        }
    });
    connect(splProfil, &Splitter2::AfterResize, this, [this] { Profilliste_AutosizeColumns(false, false); });
    if (m_Report->splReport)
        connect(m_Report->splReport, &Splitter2::AfterResize, this, [this] {
            try {
                if (!m_Report->tvwReportInfo) return;
                for (int s = 0; s < m_Report->tvwReportInfo->columnCount(); ++s)
                    m_Report->tvwReportInfo->resizeColumnToContents(s);
            } catch (const std::exception& e) {
                modMain::FehlerReport("splReport_AfterResize", "frmMain", e);
            }
        });
    new Listenanpassung(*this, tvwPL);
}
