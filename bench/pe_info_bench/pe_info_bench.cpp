// Opens the profile editor on a profile while the task folder holds many task files (every
// second one starts the profile) and measures, per run, the time from the request to the editor
// shown with its task list filled.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Programmoptionen.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/profileeditor/TasklisteModel.h"
#include "ui/profileeditor/frmPE.h"

// Writes one profile and the task files that refer to it or to another name, then builds a new
// editor on that profile for each run. The constructor, show and the wait for exposure all fall
// into the sample. The row count of the editor's task list is printed beside the number of files
// written, which shows whether the list was really filled. A missing folder argument ends with 2,
// a failed initialisation or an unexposed window with 1.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2) {
        std::fprintf(stderr, "usage: pe_info_bench <empty data folder> [task files] [runs]\n");
        return 2;
    }
    setenv("TOLVANE_DATA", argv[1], 1);
    const int tasks = argc > 2 ? std::max(0, std::atoi(argv[2])) : 500;
    const int laeufe = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QApplication app(argc, argv);
    if (const std::string f = modMainAll::InitMainAll(argv[1]); !f.empty()) {
        std::fprintf(stderr, "%s\n", f.c_str());
        return 1;
    }
    modGlobalFunctions::OptionenLaden();
    const std::string pfad = Ctx().ProfilOrdner + "Daten.pas";
    std::ofstream(pfad) << "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=/q/\nQ0Check=1\n"
                           "[Zielordner]\nZ0=/z/\nZ0Check=1\n";
    // Even numbers name the profile "Daten", odd ones "Andere": 500 files give 250 that refer to
    // the opened profile, 5 files give three (0, 2 and 4). Mode runs through 0 to 8 and starts
    // again.
    for (int i = 0; i < tasks; ++i) {
        const std::string datei = Ctx().TaskOrdner + std::to_string(i) + ".task";
        std::ofstream(datei) << "[Task]\nName=Task " << i << "\nAktiv=1\nMode=" << i % 9
                             << "\nDatum=461090437500000\nLastCheck=461090437500000\nWT=1010100\n"
                                "[Profile]\nProfil0="
                             << (i % 2 ? "Andere" : "Daten") << "\n";
        ::chmod(datei.c_str(), 0644);
    }
    std::vector<double> ms;
    int zeilen = 0;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        frmPE pe("Daten", pfad, nullptr);
        pe.show();
        if (!QTest::qWaitForWindowExposed(&pe)) return 1;
        ms.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        // Read after the sample is stored, so the count costs no measured time; the value of the
        // last run is the one printed.
        zeilen = pe.Teile.Info.Tasks->model()->rowCount();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("task files %d (%d listed), runs %d: open median %.1f ms, max %.1f ms\n", tasks, zeilen,
                laeufe, ms[ms.size() / 2], ms.back());
    return 0;
}
