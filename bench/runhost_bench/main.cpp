// The main window hosting runs over a tree of many files: while a copy preview and then a copy
// run work, a timer asks the window's event loop every 10 ms and records how late it answers
// (the delay a click would see). Then the log pane, holding every line of both runs plus extra
// lines up to the given count, is scrolled from top to bottom page by page.
// Usage: runhost_bench <tree> <target> <log lines>; $TOLVANE_DATA is the data folder.
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "ui/reporting/ProtokollModell.h"
#include "ui/reporting/Protokollfenster.h"
#include "startup/Programmstart.h"
#include "ui/mainwindow/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

struct Messung {
    std::vector<double> verzug;
    double Quantil(double q) {
        if (verzug.empty()) return 0;
        std::sort(verzug.begin(), verzug.end());
        return verzug[static_cast<size_t>(q * (verzug.size() - 1))];
    }
};

// Runs the command line's run in the window and measures the event loop until it has ended.
Messung Laufen(frmMain& fenster, const std::string& zeile) {
    auto& c = Ctx();
    c.Kommando = {};
    modMain::ParseKommando(zeile, c.ProfilOrdner, c.Kommando, c.Dienstmodus);
    Messung m;
    QElapsedTimer uhr;
    uhr.start();
    qint64 erwartet = 10;
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.elapsed();
        m.verzug.push_back(static_cast<double>(std::max<qint64>(0, jetzt - erwartet)));
        erwartet = jetzt + 10;
    });
    takt.start(10);
    fenster.Init_KZ_Abarbeiten();
    while (fenster.LaufAktiv() || c.Kommando.KommandozeilenLauf == 1) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    takt.stop();
    std::printf("  %-8s %6.1f s, %zu samples: event-loop delay median %.1f ms, p99 %.1f ms, max %.1f ms\n",
                zeile.substr(zeile.rfind(' ') + 1).c_str(), uhr.elapsed() / 1000.0, m.verzug.size(), m.Quantil(0.5),
                m.Quantil(0.99), m.Quantil(1.0));
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!modMainAll::InitMainAll(".").empty()) return 1;
    auto& c = Ctx();
    {
        std::ofstream p(c.ProfilOrdner + "Bench.pas");
        p << "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" << argv[1] << "/\nQ0Check=1\n[Zielordner]\nZ0=" << argv[2]
          << "/\nZ0Check=1\n";
    }
    frmMain fenster;
    fenster.Form_Load();
    fenster.resize(1000, 760);
    fenster.show();
    QCoreApplication::processEvents();
    Laufen(fenster, "\"Bench\" -r");
    Laufen(fenster, "\"Bench\" -k");

    // The log pane: filled up to the count, then scrolled page by page.
    Protokollfenster& p = *fenster.m_Protokollfenster;
    const int ziel = std::atoi(argv[3]);
    for (int i = p.m_Modell->Anzahl(); i < ziel; ++i)
        p.LogZeile("17/12/2026 12:00:00", QString("Zeile %1 des Protokolls").arg(i));
    QCoreApplication::processEvents();
    QScrollBar* bar = p.tlLog->verticalScrollBar();
    QElapsedTimer uhr;
    std::vector<double> seiten;
    for (int v = 0; v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
        uhr.restart();
        bar->setValue(v);
        p.tlLog->viewport()->repaint();
        seiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(seiten.begin(), seiten.end());
    std::printf("  log pane %d rows, %zu pages: per page median %.2f ms, max %.2f ms\n", p.m_Modell->Anzahl(),
                seiten.size(), seiten.empty() ? 0 : seiten[seiten.size() / 2], seiten.empty() ? 0 : seiten.back());
    return 0;
}
