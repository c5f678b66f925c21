// Opens the program options window over a main window whose profile list holds many profiles
// and measures, per run, the time from the request to the window shown on its page.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/options/OptionenHost.h"
#include "ui/options/frmOptionenTolvane.h"

// Fills the data folder with profile files, loads the options and shows the main window once, then
// opens a newly built options dialog for each run. All of that setup stays outside the timer, so a
// sample covers the dialog alone. Exit code 2 means the folder argument is missing, 1 that
// initialisation failed or a window was not exposed in time.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2) {
        std::fprintf(stderr, "usage: options_bench <empty data folder> [profiles] [runs]\n");
        return 2;
    }
    setenv("TOLVANE_DATA", argv[1], 1);
    const int profile = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2000;
    // atoi yields 0 for text that is no number; the floor of 1 guarantees a sample, which
    // ms.back() and the median index need.
    const int laeufe = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QApplication app(argc, argv);
    if (const std::string f = modMainAll::InitMainAll(argv[1]); !f.empty()) {
        std::fprintf(stderr, "%s\n", f.c_str());
        return 1;
    }
    modMainAll::StoreSettingsGlobal("FirstStart", "1");
    // The temporary stream closes at the end of each pass, so the files are complete before
    // Form_Load runs.
    for (int i = 0; i < profile; ++i)
        std::ofstream(Ctx().ProfilOrdner + "Profil" + std::to_string(i) + ".pas") << "[Profil]\n";
    modGlobalFunctions::OptionenLaden();
    frmMain fenster(std::make_shared<Hauptfensterdienste>());
    fenster.Form_Load();
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster)) return 1;
    const auto host = frmMain::OptionenAnbindung(fenster);
    std::vector<double> ms;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        {
            // Built inside the timed span but destroyed at the closing brace, after the sample is
            // taken, so teardown is not counted.
            frmOptionenTolvane dlg(*host, &fenster);
            dlg.m_OptionsNr = 13;
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg)) return 1;
            ms.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("profiles %d, runs %d: open median %.1f ms, max %.1f ms\n", profile, laeufe,
                ms[ms.size() / 2], ms.back());
    return 0;
}
