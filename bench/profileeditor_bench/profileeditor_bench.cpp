// The profile editor's timings: opening the editor on a profile (all pages built and loaded,
// the window shown), choosing each copy mode, and loading a profile whose file and folder filter
// lists hold many entries.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Programmoptionen.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/profileeditor/frmPE.h"

namespace {

// Writes two profiles, a small one and one with long filter lists, and takes three kinds of
// samples from them in each run: opening the small one, clicking through the copy modes in that
// same editor, and opening the large one up to its scrolled filter list. One timer serves all
// three and is restarted between them. The median takes its vector by value, so sorting leaves the
// caller's samples in order; it needs at least one value and picks the upper middle for an even
// count.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Goes through nanoseconds to keep fractions of a millisecond: 1,500,000 ns gives 1.5.
double Ms(const QElapsedTimer& uhr) {
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2) {
        std::fprintf(stderr, "usage: profileeditor_bench <empty data folder> [filter entries] [runs]\n");
        return 2;
    }
    setenv("TOLVANE_DATA", argv[1], 1);
    const int eintraege = argc > 2 ? std::max(0, std::atoi(argv[2])) : 5000;
    const int laeufe = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QApplication app(argc, argv);
    if (const std::string f = modMainAll::InitMainAll(argv[1]); !f.empty()) {
        std::fprintf(stderr, "%s\n", f.c_str());
        return 1;
    }
    modGlobalFunctions::OptionenLaden();
    const std::string einfach = Ctx().ProfilOrdner + "Einfach.pas";
    std::ofstream(einfach) << "[Allgemein]\nKopiermodus=5\n[Quellordner]\nQ0=/q/\nQ0Check=1\n[Zielordner]\nZ0=/z/\n"
                              "Z0Check=1\n";
    const std::string filter = Ctx().ProfilOrdner + "Filter.pas";
    {
        std::ofstream f(filter);
        f << "[Allgemein]\nKopiermodus=1\n[FilterDateien]\n";
        // The numbers in the values fall while the keys rise: with 5000 entries F0 is *.e5000 and
        // F4999 is *.e1. The folder list below is built the same way.
        for (int i = 0; i < eintraege; ++i)
            f << "F" << i << "=*.e" << (eintraege - i) << "\nF" << i << "Check=1\n";
        f << "[FilterOrdner]\n";
        for (int i = 0; i < eintraege; ++i)
            f << "F" << i << "=/ordner/" << (eintraege - i) << "/\nF" << i << "Check=1\n";
    }
    std::vector<double> oeffnen, modus, liste;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        frmPE pe("Einfach", einfach, nullptr);
        pe.show();
        if (!QTest::qWaitForWindowExposed(&pe)) return 1;
        oeffnen.push_back(Ms(uhr));
        // Six samples per run, so 5 runs give 30 values and the median is the one at sorted index
        // 15.
        for (int m : {0, 1, 2, 3, 4, 5}) {
            uhr.restart();
            pe.Steuer<QRadioButton>(QString("optKopierModus(%1)").arg(m))->click();
            // Handles the events the click has queued, so that their work belongs to the sample.
            QApplication::processEvents();
            modus.push_back(Ms(uhr));
        }
        // Restarting here leaves the first editor's time out; that editor stays alive until the
        // end of the pass, after this sample too.
        uhr.restart();
        frmPE f("Filter", filter, nullptr);
        f.show();
        if (!QTest::qWaitForWindowExposed(&f)) return 1;
        f.GeheZuSeite(6);
        auto* l = f.Steuer<QListWidget>("lstFilterDateien");
        // Without the list control the scroll is left out, but a sample is still recorded.
        if (l) l->scrollToBottom();
        QApplication::processEvents();
        liste.push_back(Ms(uhr));
    }
    std::printf("open median %.1f ms; mode change median %.1f ms, max %.1f ms; %d filter entries per list: "
                "open and scroll median %.1f ms\n",
                Median(oeffnen), Median(modus), *std::max_element(modus.begin(), modus.end()), eintraege,
                Median(liste));
    return 0;
}
