// One offscreen start of the main window: the milliseconds from the program's start to the
// window's first paint, printed on standard output. The data folder is $TOLVANE_DATA.
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/mainwindow/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>

namespace {
class ErsterPaint : public QObject {
  public:
    QWidget* fenster = nullptr;
    qint64 ms = -1;
    QElapsedTimer* uhr = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (ms < 0 && e->type() == QEvent::Paint && fenster) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window() == fenster) {
                ms = uhr->elapsed();
                QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    QElapsedTimer uhr;
    uhr.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!modMainAll::InitMainAll(".").empty()) return 1;
    ErsterPaint filter;
    filter.uhr = &uhr;
    app.installEventFilter(&filter);
    frmMain fenster;
    filter.fenster = &fenster;
    fenster.Form_Load();
    fenster.show();
    QApplication::exec();
    std::printf("%lld\n", static_cast<long long>(filter.ms));
    return filter.ms < 0 ? 1 : 0;
}
