// The scheduler window with many tasks, offscreen: milliseconds until the rows show, for a
// rebuild of the list handed to the window, and for a sort by a title click; then the wake-ups
// of the idle scheduler over some seconds. The data folder is $TOLVANE_DATA.
#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"
#include "ui/scheduler/Schedulerfenster.h"
#include "ui/scheduler/TaskGridModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {
// Lets the window work until `fertig` holds or `ms` have passed.
template <class F> void Warten(F fertig, int ms) {
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}
} // namespace

int main(int argc, char** argv) {
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int ruhe = argc > 2 ? std::atoi(argv[2]) : 10;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!modMainAll::InitMainAll(".").empty()) return 1;
    RunContext& c = Ctx();
    c.StartMode = 2;
    modGlobalFunctions::OptionenLaden();
    std::ofstream(c.ProfilOrdner + "a.pas") << "";
    for (int i = 1; i <= anzahl; ++i) {
        const std::string pfad = c.TaskOrdner + std::to_string(i) + ".task";
        std::ofstream(pfad) << "[Task]\nName=Task " << i << "\nAktiv=" << (i % 2) << "\nMode=" << (i % 9)
                            << "\nWT=1010100\n[Profile]\nProfil0=a\n";
        ::chmod(pfad.c_str(), 0600);
    }
    SystemUhr uhr;
    Schedulerfenster fenster(uhr);
    fenster.SetFragen(false);
    QElapsedTimer t;
    t.start();
    fenster.Form_Load();
    fenster.show();
    Warten([&] { return fenster.m_Tasks->rowCount() == anzahl; }, 60000);
    std::printf("rows shown:     %lld ms (%d rows)\n", static_cast<long long>(t.restart()),
                fenster.m_Tasks->rowCount());
    std::atomic<bool> fertig{false};
    fenster.Befehl([&](frmScheduler& s) {
        s.Ablage().Init_Taskliste(true);
        fertig = true;
    });
    Warten([&] { return fertig.load(); }, 60000);
    QApplication::processEvents();
    std::printf("rebuild:        %lld ms\n", static_cast<long long>(t.restart()));
    fenster.m_Tasks->TitelKlick(2);
    std::printf("sort:           %lld ms\n", static_cast<long long>(t.restart()));
    const uint64_t vorher = fenster.Schleife().Weckrufe();
    Warten([] { return false; }, ruhe * 1000);
    std::printf("idle wake-ups:  %llu in %d s\n",
                static_cast<unsigned long long>(fenster.Schleife().Weckrufe() - vorher), ruhe);
    fenster.Schliessen(3);
    return 0;
}
