// Saving the profile list's state (5,000 profiles in 500 folders, 2,000 ticked, every second
// folder open) as the main window does on close, and the same state written key by key, one
// file rewrite per key, in the same run. Prints the median of each in milliseconds.
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The former way: the sections deleted, then one settings write per key.
void EinzelnSpeichern(QTreeView* view, ProfillisteModel* model) {
    for (const char* s : {"Pliste", "PlisteChecked", "PlistePaktiv"}) modMainAll::DeleteSectionAll(s);
    for (QStandardItem* z : model->AlleZeilen()) {
        if (ProfillisteModel::Fo(z) == 1 && z->rowCount() > 0 && view->isExpanded(z->index()))
            modMainAll::StoreSettings("Pliste", ProfillisteModel::Pfad(z), "-1");
        if (ProfillisteModel::Fo(z) == 2 && ProfillisteModel::Angehakt(z))
            modMainAll::StoreSettings("PlistePaktiv", ProfillisteModel::Pfad(z), "-1");
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!modMainAll::InitMainAll(".").empty()) return 1;
    for (int g = 0; g < 500; ++g)
        for (int p = 0; p < 10; ++p) {
            const std::string ordner = Ctx().ProfilOrdner + "Gruppe " + std::to_string(g) + "/";
            std::filesystem::create_directories(ordner);
            std::ofstream(ordner + "Profil " + std::to_string(p) + ".pas") << "[Allgemein]\nKopiermodus=1\n";
        }
    modMainAll::StoreSettings("Optionen", "ProfilAktiviertMerken", "1");
    modMainAll::StoreSettingsGlobal("FirstStart", "1");
    frmMain fenster;
    fenster.Form_Load();
    ProfillisteModel* m = fenster.m_Profilliste;
    int gruppe = 0;
    for (QStandardItem* z : m->AlleZeilen()) {
        if (ProfillisteModel::Fo(z) == 1 && z != m->Wurzel() && ++gruppe % 2) fenster.tvwPL->expand(z->index());
        if (ProfillisteModel::Fo(z) == 2 && z->row() < 4) z->setCheckState(Qt::Checked);
    }
    std::vector<double> neu, einzeln;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        fenster.Init_Exit_Tolvane();
        neu.push_back(uhr.nsecsElapsed() / 1e6);
        uhr.restart();
        EinzelnSpeichern(fenster.tvwPL, m);
        einzeln.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::printf("rows %d, runs %d\nsave on close, median: %.1f ms\nkey by key, median: %.1f ms\nratio: %.3f\n",
                m->Zeilenzahl(), laeufe, Median(neu), Median(einzeln), Median(neu) / Median(einzeln));
    return 0;
}
