// Opens the folder chooser at a folder of many entries and measures, per run, the time from
// show() to the tree's first paint, the time until every entry is listed, and the longest time
// the event loop was held (a 5 ms timer's largest gap) while the folder loaded.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/common/FileFolderModel.h"
#include "ui/common/frmFileFolderDialog.h"

namespace {

// Every run builds a fresh dialog and drives the event loop by hand. An event filter on the tree's
// viewport stamps the first paint, a 5 ms timer records its own gaps, and a polling loop compares
// the model's row count with a count taken beforehand through QDir. All three read one clock,
// started just before show(). The runs' figures are then reduced to medians.
struct ErsterPaint : QObject {
    qint64 ms = -1;
    QElapsedTimer* uhr = nullptr;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && ms < 0) ms = uhr->elapsed();
        return false;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: 10, 20, 30, 40 gives 30.
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed; a value set
    // by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: chooser_bench <folder> [runs]\n");
        return 2;
    }
    const QString ordner = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int eintraege = static_cast<int>(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    std::vector<double> paint, geladen, stau;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        frmFileFolderDialog dlg;
        dlg.m_ShowFiles = true;
        dlg.m_Ordnervorgabe = ordner.toStdString();
        QElapsedTimer uhr;
        ErsterPaint beobachter;
        beobachter.uhr = &uhr;
        dlg.findChild<QTreeView*>("fvwOrdner")->viewport()->installEventFilter(&beobachter);
        // Zero is the clock's start, so the first gap also covers the time show() itself holds the
        // loop.
        qint64 letzter = 0, groessteLuecke = 0;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            groessteLuecke = std::max(groessteLuecke, uhr.elapsed() - letzter);
            letzter = uhr.elapsed();
        });
        uhr.start();
        takt.start(5);
        dlg.show();
        qint64 fertig = -1;
        // After 120 s the run is given up; a figure not reached by then stays -1 and enters the
        // median as such.
        while (uhr.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            const int zeilen = dlg.Model()->rowCount(dlg.Model()->IndexVon(ordner));
            if (fertig < 0 && zeilen >= eintraege) fertig = uhr.elapsed();
            // The extra 200 ms let the timer catch a stall that follows the last entry.
            if (fertig >= 0 && beobachter.ms >= 0 && uhr.elapsed() > fertig + 200) break;
        }
        paint.push_back(static_cast<double>(beobachter.ms));
        geladen.push_back(static_cast<double>(fertig));
        stau.push_back(static_cast<double>(groessteLuecke));
        std::printf("run %d: first paint %lld ms, all %d entries listed %lld ms, longest event-loop stall %lld ms\n",
                    lauf + 1, static_cast<long long>(beobachter.ms), eintraege, static_cast<long long>(fertig),
                    static_cast<long long>(groessteLuecke));
    }
    std::printf("median of %d: first paint %.0f ms, all listed %.0f ms, longest stall %.0f ms\n", laeufe,
                Median(paint), Median(geladen), Median(stau));
    return 0;
}
