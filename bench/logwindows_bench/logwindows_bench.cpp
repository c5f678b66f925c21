// The log pane with 200,000 rows and the text editor with a 20 MB log (offscreen): medians of
// several runs. Each figure is measured against a plain Qt peer in the same run: the pane
// against a QTreeView over a QStandardItemModel filtered row by row with setRowHidden, the editor
// against a bare QPlainTextEdit given the whole file.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/reporting/ProtokollModell.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/reporting/frmTextEditor.h"

namespace {

// Pane and Editor each measure our widget and then its Qt peer in separate scopes, so the first
// window is gone before the second is built. For the pane, Zeit times one action together with the
// event handling and repaint it causes, so work a widget defers to its next paint is still charged
// to the action. Messung gathers the samples of one side, and Zeile sets the medians of both sides
// against each other. Editor keeps one clock running from before show() instead, because loading
// goes on after the first paint.
constexpr int kZeilen = 200000;

// Takes a copy, so sorting leaves the caller's samples in run order. With an even count it returns
// the upper middle value, and 0 for no samples.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds for f followed by a synchronous repaint of the view.
double Zeit(QWidget* view, const std::function<void()>& f) {
    QElapsedTimer uhr;
    uhr.start();
    f();
    // Posted events, such as a delayed layout, are handled first; repaint() then paints at once,
    // where update() would only schedule it outside the measured span.
    QCoreApplication::processEvents();
    view->repaint();
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

// Every tenth row is an error, 20,000 of the 200,000. The peer's filter recognises them by the
// "ERROR:" prefix, while the pane is handed the same i % 10 == 0 as an argument, so the two must
// stay in step.
QString Text(int i) {
    return i % 10 == 0 ? QStringLiteral("ERROR: Die Datei 'datei%1.txt' konnte nicht kopiert werden").arg(i)
                       : QStringLiteral("Datei 'ordner/unterordner/datei%1.txt' kopiert").arg(i);
}

// Page steps from the top to the bottom of the list; the longest step.
double Blaettern(QTreeView* view) {
    QScrollBar* s = view->verticalScrollBar();
    s->setValue(0);
    double laengster = 0;
    // About 200 steps whatever the length: a maximum of 199,980 gives steps of 999. The lower
    // bound of 1 keeps the loop advancing when the maximum is below 200.
    for (int v = 0; v <= s->maximum(); v += std::max(1, s->maximum() / 200))
        laengster = std::max(laengster, Zeit(view->viewport(), [&] { s->setValue(v); }));
    return laengster;
}

// One sample per run in each vector; one object holds our side, another the peer's.
struct Messung {
    std::vector<double> fuellen, fehler, alle, blaettern, leeren;
};

// The member pointer picks the same step from both sides. A ratio below 1 means ours is faster: 50
// ms against 200 ms prints 0.25x. A peer median of 0 prints a ratio of 0 instead of dividing by
// it.
void Zeile(const char* was, const Messung& wir, const Messung& peer, std::vector<double> Messung::*feld) {
    const double a = Median(wir.*feld), b = Median(peer.*feld);
    std::printf("%-28s %10.1f ms %10.1f ms %8.2fx\n", was, a, b, b > 0 ? a / b : 0);
}

void Pane(int laeufe) {
    Messung wir, peer;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        {
            Protokollfenster pane(false);
            pane.resize(900, 500);
            pane.show();
            QCoreApplication::processEvents();
            // A scroll area draws its rows on the viewport, so that is the widget to repaint, not
            // the tree itself.
            QWidget* vp = pane.tlLog->viewport();
            wir.fuellen.push_back(Zeit(vp, [&] {
                for (int i = 0; i < kZeilen; ++i)
                    pane.LogZeile(QStringLiteral("17/12/2026 18:00:00"), Text(i), i % 10 ? 0 : 0xFF, i % 10 == 0);
            }));
            // The steps build on each other: the error filter needs the filled list, the next step
            // lifts it so that scrolling covers the full list, and clearing comes last.
            wir.fehler.push_back(Zeit(vp, [&] { pane.cbrProtokollfenster_Execute(Protokollfenster::cmdNurFehler); }));
            wir.alle.push_back(Zeit(vp, [&] { pane.cbrProtokollfenster_Execute(Protokollfenster::cmdAlle); }));
            wir.blaettern.push_back(Blaettern(pane.tlLog));
            wir.leeren.push_back(Zeit(vp, [&] { pane.cbrProtokollfenster_Execute(Protokollfenster::cmdLeeren); }));
        }
        {
            // Declared before the view, so the view is destroyed first and never outlives its
            // model.
            QStandardItemModel modell(0, 2);
            QTreeView view;
            view.setModel(&modell);
            // Spares the tree from measuring each row's height, which would otherwise weigh on the
            // peer's figures.
            view.setUniformRowHeights(true);
            view.setRootIsDecorated(false);
            view.resize(900, 500);
            view.show();
            QCoreApplication::processEvents();
            QWidget* vp = view.viewport();
            // The model takes ownership of the items; removeRows in the last step deletes them, so
            // the peer's clear includes freeing them.
            peer.fuellen.push_back(Zeit(vp, [&] {
                for (int i = 0; i < kZeilen; ++i)
                    modell.appendRow({new QStandardItem(QStringLiteral("17/12/2026 18:00:00")), new QStandardItem(Text(i))});
            }));
            // Hiding is a property of the view, set row by row under the root index; the model
            // keeps its 200,000 rows.
            peer.fehler.push_back(Zeit(vp, [&] {
                for (int r = 0; r < modell.rowCount(); ++r)
                    view.setRowHidden(r, {}, !modell.item(r, 1)->text().startsWith(QLatin1String("ERROR:")));
            }));
            peer.alle.push_back(Zeit(vp, [&] {
                for (int r = 0; r < modell.rowCount(); ++r) view.setRowHidden(r, {}, false);
            }));
            peer.blaettern.push_back(Blaettern(&view));
            peer.leeren.push_back(Zeit(vp, [&] { modell.removeRows(0, modell.rowCount()); }));
        }
    }
    std::printf("log pane, %d rows, medians of %d       ours       QStandardItemModel  ratio\n", kZeilen, laeufe);
    Zeile("fill", wir, peer, &Messung::fuellen);
    Zeile("errors only", wir, peer, &Messung::fehler);
    Zeile("all lines again", wir, peer, &Messung::alle);
    Zeile("scroll: longest page step", wir, peer, &Messung::blaettern);
    Zeile("clear", wir, peer, &Messung::leeren);
}

void Editor(const std::string& datei, int laeufe) {
    std::vector<double> ende, ganz, stau, peer;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        {
            frmTextEditor editor;
            // Set before show(), as nothing later in the run names the file to the editor.
            editor.m_sDatei = datei;
            editor.resize(900, 600);
            QElapsedTimer uhr;
            uhr.start();
            editor.show();
            QCoreApplication::processEvents();
            editor.rtfLog->viewport()->repaint();
            ende.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
            QScrollBar* s = editor.rtfLog->verticalScrollBar();
            // Only reported: the run goes on and its time still counts.
            if (s->value() != s->maximum()) std::fprintf(stderr, "editor: the end is not in view\n");
            // The whole text has arrived once the window can be edited again; meanwhile the
            // longest gap of a 5 ms timer shows how long the window was held.
            qint64 letzter = uhr.elapsed(), groessteLuecke = 0;
            QTimer takt;
            // The gaps are counted from after the first repaint, so the time to bring the end into
            // view is not part of the stall.
            QObject::connect(&takt, &QTimer::timeout, [&] {
                groessteLuecke = std::max(groessteLuecke, uhr.elapsed() - letzter);
                letzter = uhr.elapsed();
            });
            takt.start(5);
            while (editor.rtfLog->isReadOnly()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
            // Counts the stretch since the last tick too, as a hold at the very end of loading may
            // not have been followed by another timeout.
            groessteLuecke = std::max(groessteLuecke, uhr.elapsed() - letzter);
            stau.push_back(static_cast<double>(groessteLuecke));
            QCoreApplication::processEvents();
            editor.rtfLog->viewport()->repaint();
            // Same clock as the first figure, so this one includes it.
            ganz.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
            if (s->value() != s->maximum()) std::fprintf(stderr, "editor: the end is not in view after loading\n");
        }
        {
            QPlainTextEdit edit;
            edit.resize(900, 600);
            QElapsedTimer uhr;
            uhr.start();
            edit.show();
            // Reading the file falls inside the peer's time, since our editor also starts from
            // nothing but a file name.
            std::ifstream in(datei, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            edit.setPlainText(QString::fromUtf8(ss.str()));
            // setPlainText leaves the cursor at the start; moving it to the end brings the last
            // lines into view, the state our editor is timed to.
            edit.moveCursor(QTextCursor::End);
            edit.ensureCursorVisible();
            QCoreApplication::processEvents();
            edit.viewport()->repaint();
            peer.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        }
    }
    // One peer figure serves both rows, because the bare editor has its whole text in and its end
    // in view at the same moment.
    const double p = Median(peer);
    std::printf("text editor, 20 MB log, medians of %d      ours       bare QPlainTextEdit  ratio\n", laeufe);
    std::printf("%-28s %10.1f ms %10.1f ms %8.2fx\n", "end in view", Median(ende), p, Median(ende) / p);
    std::printf("%-28s %10.1f ms %10.1f ms %8.2fx\n", "whole text in, editable", Median(ganz), p, Median(ganz) / p);
    std::printf("%-28s %10.1f ms\n", "longest stall while loading", Median(stau));
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which reads it to choose the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: logwindows_bench <20 MB log> [runs]\n");
        return 2;
    }
    // atoi yields 0 for text that is no number, which max raises to one run.
    const int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    Pane(laeufe);
    Editor(argv[1], laeufe);
    return 0;
}
