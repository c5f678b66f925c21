// The profile list over 2,000 profiles in 200 groups, offscreen: the milliseconds of five builds
// (the folder read, every row with its columns) and of repainting the view after each page
// scrolled through the fully opened list. The data folder is $TOLVANE_DATA.
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Creates the profile files, switches on three extra columns, then rebuilds one model in one
// visible view and finally scrolls through it. The builds come first because the scroll part works
// on the rows the last of them leaves behind. Events are processed inside the build timer, so work
// the view has put off is counted. The median sorts its own copy and needs at least one value.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The folder must end in a slash, as the group name is appended directly. Modes follow p % 6, so
// the ten files of a group get 0 to 5 and then 0 to 3.
void Profile(const std::string& ordner) {
    for (int g = 0; g < 200; ++g) {
        const std::string gruppe = ordner + "Gruppe " + std::to_string(g) + "/";
        std::filesystem::create_directories(gruppe);
        for (int p = 0; p < 10; ++p)
            std::ofstream(gruppe + "Profil " + std::to_string(p) + ".pas")
                << "[Allgemein]\nKopiermodus=" << p % 6 << "\nLastStart=45300.5\nBeschreibung=Notiz " << p
                << "°^zweite Zeile\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!modMainAll::InitMainAll(".").empty()) return 1;
    Profile(Ctx().ProfilOrdner);
    for (const char* o : {"PL_Kopiermodus", "PL_Lstart", "PL_Beschreibung"}) modMainAll::StoreSettings("Optionen", o, "1");
    QTreeView view;
    ProfillisteModel model;
    // The fixed size determines the page step and with it how many pages the scroll loop measures.
    view.resize(400, 700);
    view.show();
    std::vector<double> bauen;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        modProfilliste::Init_Profilliste(&view, &model);
        QApplication::processEvents();
        bauen.push_back(uhr.nsecsElapsed() / 1e6);
    }
    // Must precede the scroll loop, whose range is the scroll bar's maximum with all groups open;
    // its own cost is not measured.
    view.expandAll();
    QApplication::processEvents();
    QScrollBar* s = view.verticalScrollBar();
    std::vector<double> seiten;
    // Starts at 0, so there is at least one sample even if nothing scrolls; the minimum step of 1
    // prevents an endless loop. With a maximum of 100 and a page step of 30 it visits 0, 30, 60
    // and 90.
    for (int v = 0; v <= s->maximum(); v += std::max(1, s->pageStep())) {
        QElapsedTimer uhr;
        uhr.start();
        s->setValue(v);
        // repaint() paints at once, whereas update() would only queue the work and let it fall
        // outside the timer.
        view.viewport()->repaint();
        seiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::printf("rows: %d\n", model.Zeilenzahl());
    std::printf("build: median %.1f ms, max %.1f ms (target < 1000 ms)\n", Median(bauen),
                *std::max_element(bauen.begin(), bauen.end()));
    std::printf("scroll: %zu pages, median %.2f ms, max %.2f ms per page (target: well under 16 ms)\n", seiten.size(),
                Median(seiten), *std::max_element(seiten.begin(), seiten.end()));
    return 0;
}
