// The report pane's long commands on a report of 200,000 rows (10,000 folders of 19 files),
// offscreen: each command three times on a fresh report, the median printed in milliseconds.
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "preview/Report.h"
#include "ui/common/CommandBars.h"
#include "ui/report/ReportFenster.h"
#include "ui/report/ReportMenu.h"
#include "ui/report/ReportModel.h"
#include "preview/Reportoperationen.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kOrdner = 10000, kDateien = 19;

// A preview's report: files in a mixed order (the sort has work), actions of every kind.
void Bauen() {
    auto& z = modVorgang::ReportLauf();
    z.Baeume.Leeren();
    z.ReportIstVorschau = 1;
    const int32_t p = z.Baeume.ProfilzeileHinzufuegen("PROFIL: Bench", "");
    Reporteintrag q, t;
    q.text = t.text = "/daten";
    q.fo = t.fo = FoOrdner, q.aktion = 11, t.aktion = 12, q.aufgeklappt = t.aufgeklappt = true;
    const int32_t w = z.Baeume.ZeilenpaarHinzufuegen(p, q, t);
    z.Baeume.Reservieren(kOrdner * (kDateien + 1));
    static const int aktionen[][2] = {{5, 5}, {16, 21}, {5, 5}, {9, 9}, {20, 6}, {7, 7}, {5, 5}, {26, 26}, {25, 25}};
    for (int o = kOrdner - 1; o >= 0; --o) {
        Reporteintrag a, b;
        a.text = b.text = "ordner" + std::to_string(o);
        a.fo = b.fo = FoOrdner, a.aktion = b.aktion = 1;
        const int32_t ordner = z.Baeume.ZeilenpaarHinzufuegen(w, a, b);
        for (int d = kDateien - 1; d >= 0; --d) {
            Reporteintrag f, g;
            f.text = g.text = "Datei " + std::to_string(d * 7919 % 1000) + ".txt";
            f.fo = g.fo = FoDatei, f.size = g.size = 1000 + d;
            f.adatum = g.adatum = 45000.5, f.attr = g.attr = 0x20;
            const auto& x = aktionen[(o + d) % 9];
            f.aktion = static_cast<uint8_t>(x[0]), g.aktion = static_cast<uint8_t>(x[1]);
            z.Baeume.ZeilenpaarHinzufuegen(ordner, f, g);
        }
    }
}

// The bytes the heap hands out at the moment (freed memory the allocator keeps does not count).
double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd); // large blocks are mapped on their own
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!modMainAll::InitMainAll(".").empty()) return 1;
    Reportanbindung host;
    ReportFenster pane(host);
    pane.resize(1200, 800);
    pane.show();
    QApplication::processEvents();

    auto messen = [&](const char* name, const std::function<void()>& vorher, const std::function<void()>& befehl) {
        std::vector<double> ms;
        for (int i = 0; i < 3; ++i) {
            vorher();
            QElapsedTimer uhr;
            uhr.start();
            befehl();
            QApplication::processEvents();
            ms.push_back(double(uhr.nsecsElapsed()) / 1e6);
        }
        std::printf("%-44s %8.1f ms\n", name, Median(ms));
    };
    auto frisch = [&] {
        pane.Report_LockWindows();
        Bauen();
        pane.Report_UnlockWindows(false);
    };
    auto befehl = [&](int id) { return [&pane, id] { pane.cbrReport_Execute(id); }; };

    messen("attach (unlock, 200,000 rows)", [&] { pane.Report_LockWindows(); Bauen(); },
           [&] { pane.Report_UnlockWindows(true); });
    messen("sort", [&] { pane.Report_LockWindows(); Bauen(); },
           [&] { modReportoperationen::Report_Sortieren(); pane.Report_UnlockWindows(false); });
    messen("225 open all folders", frisch, befehl(225));
    messen("226 close all folders", [&] { frisch(); pane.cbrReport_Execute(225); }, befehl(226));
    messen("227 open folders with actions", frisch, befehl(227));
    messen("239 open folders with actions, no filter", frisch, befehl(239));
    messen("228 open folders with copy actions", frisch, befehl(228));
    // The view filter with two actions picked, its reset, a unit change with every folder open,
    // and a search whose hit lies just before the current row (the whole tree, then the wrap).
    for (QAction* a : pane.Leiste(4)->actions())
        if (a->property("Id").toInt() == 1) {
            const int code = a->property("IconNr").toInt();
            a->setCheckable(true);
            a->setChecked(code == 6 || code == 16);
        }
    messen("240 filter (6 and 16 picked)", frisch, befehl(240));
    messen("241 filter reset", [&] { frisch(); pane.cbrReport_Execute(240); }, befehl(241));
    messen("233 unit bytes, every folder open", [&] { frisch(); pane.cbrReport_Execute(225); pane.cbrReport_Execute(234); },
           befehl(233));
    messen("281 search, hit behind the wrap", [&] {
        frisch();
        const ReportSeite& s = modVorgang::ReportLauf().Baeume.Seite(0);
        const int32_t wurzel = s.Zeile(s.ErsteOben()).ersterKind;
        const int32_t erste = s.Zeile(wurzel).ersterKind;
        pane.tvwR[0]->setCurrentIndex(pane.Modelle[0]->IndexVon(s.Zeile(erste).naechster));
        pane.txtSuche->setText(QString::fromStdString(s.Zeile(erste).text));
    }, befehl(281));
    {
        const ReportSeite& s = modVorgang::ReportLauf().Baeume.Seite(0);
        const int32_t erste = s.Zeile(s.Zeile(s.ErsteOben()).ersterKind).ersterKind;
        std::printf("%-44s %8s\n", "281 the hit before the start row found", pane.AktuelleZeile(0) == erste ? "yes" : "no");
    }
    for (int id : {220, 229, 221, 222, 223, 255})
        messen(("clean-up " + std::to_string(id)).c_str(), frisch, befehl(id));

    // Paging with every folder open: one page down in the source tree, the target follows.
    pane.Report_LockWindows();
    Bauen();
    pane.Report_UnlockWindows(false);
    pane.cbrReport_Execute(225);
    QApplication::processEvents();
    QScrollBar* bar = pane.tvwR[0]->verticalScrollBar();
    std::vector<double> seiten;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        bar->setValue(bar->value() + bar->pageStep());
        pane.tvwR[0]->viewport()->repaint();
        pane.tvwR[1]->viewport()->repaint();
        seiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    std::printf("%-44s %8.2f ms (partner at the same row: %s)\n", "page down, partner following", Median(seiten),
                pane.tvwR[1]->verticalScrollBar()->value() == bar->value() ? "yes" : "no");

    // The pointer moving over the open tree, four pixels at a time down a page and twenty
    // pixels within each row it reaches: a move onto another row builds its tooltip, a move
    // within the row builds nothing. Then the context menu of a row.
    QTreeView* baum = pane.tvwR[0];
    std::vector<double> neueZeile, gleicheZeile, menue;
    for (int y = 2; y < baum->viewport()->height(); y += 4) {
        for (int x = 0; x < 20; ++x) {
            const int gebaut = pane.Tooltips().Aufbauten();
            QElapsedTimer uhr;
            uhr.start();
            pane.tvwR_MouseMove(0, {60 + x, y});
            const double ms = double(uhr.nsecsElapsed()) / 1e6;
            (pane.Tooltips().Aufbauten() > gebaut ? neueZeile : gleicheZeile).push_back(ms);
        }
    }
    std::printf("%-44s %8.3f ms (%zu tooltips built in %zu moves)\n", "pointer move onto another row",
                Median(neueZeile), neueZeile.size(), neueZeile.size() + gleicheZeile.size());
    std::printf("%-44s %8.3f ms\n", "pointer move within the row", Median(gleicheZeile));
    const int32_t zeile = ReportModel::Zeile(baum->indexAt({60, baum->viewport()->height() / 2}));
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        std::unique_ptr<QMenu> m(ReportMenu::Init_Report_Kontextmenu(*pane.cbrReport, {0, {zeile}}));
        menue.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    std::printf("%-44s %8.3f ms\n", "context menu of a file row built", Median(menue));

    // Memory: a second pane, made before the report, attaches it and opens every folder (the
    // first one's lists keep their capacity and would hide what a new report costs).
    pane.Report_LockWindows();
    ReportFenster zweites(host);
    zweites.resize(1200, 800);
    zweites.show();
    zweites.Report_LockWindows();
    QApplication::processEvents();
    Bauen();
    const double vorher = HeapBytes();
    zweites.Report_UnlockWindows(false);
    zweites.cbrReport_Execute(225);
    QApplication::processEvents();
    for (QTreeView* t : zweites.tvwR) t->viewport()->repaint(); // the views lay their rows out
    const double nachher = HeapBytes();
    const double zeilen = 2.0 * modVorgang::ReportLauf().Baeume.Seite(0).Anzahl();
    std::printf("%-44s %8.1f bytes per row (both sides, all open)\n", "views and models, opened",
                (nachher - vorher) / zeilen);
    return 0;
}
