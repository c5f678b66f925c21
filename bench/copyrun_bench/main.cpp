// The copy run on a generated tree against cp -a, rsync -a --delete and unison -batch. Prints each
// time and the ratio; see README.md.
#include "copyrun/frmKV.h"
#include "platform/CStringCollection.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

double Sekunden(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Befehl(const std::string& b) {
    if (std::system(b.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", b.c_str());
}

void Baum(const std::string& wurzel, int dateien, int ordner) {
    std::mt19937 zufall(42);
    std::uniform_int_distribution<int> groesse(100, 8192);
    std::string puffer(8192, 'x');
    for (auto& c : puffer)
        c = static_cast<char>('a' + zufall() % 26);
    for (int o = 0; o < ordner; ++o)
        fs::create_directories(wurzel + "/d" + std::to_string(o / 50) + "/e" + std::to_string(o));
    for (int i = 0; i < dateien; ++i) {
        const int o = i % ordner;
        std::ofstream(wurzel + "/d" + std::to_string(o / 50) + "/e" + std::to_string(o) + "/f" +
                          std::to_string(i) + ".dat",
                      std::ios::binary)
            .write(puffer.data(), groesse(zufall));
    }
}

std::string Profil(const std::string& ordner, const std::string& name, const std::string& q,
                   const std::string& z, int modus, const std::string& optionen) {
    const std::string pfad = ordner + name + ".pas";
    std::ofstream(pfad) << "[Allgemein]\nKopiermodus=" << modus << "\n[Quellordner]\nQ0=" << q
                        << "\nQ0Check=1\n[Zielordner]\nZ0=" << z
                        << "\nZ0Check=1\n[Optionen]\nDatenLöschen=0\nKeineAktionenReportfenster=1\n"
                        << optionen << "\n";
    return pfad;
}

double Lauf(const std::string& profil) {
    return Sekunden([&] {
        CStringCollection liste;
        liste.Add(profil);
        frmKV kv;
        const int32_t f = kv.Start_Kopiervorgang(liste, true);
        if (f) std::fprintf(stderr, "run reported %d errors\n", f);
    });
}

void Zeile(const char* was, double unser, double ihr, const char* wer, double grenze) {
    std::printf("%-36s ours %8.3f s  %-22s %8.3f s  ratio %5.2f (target <= %.1f)\n", was, unser, wer, ihr,
                unser / ihr, grenze);
}

} // namespace

int main(int argc, char** argv) {
    const std::string arbeit = argc > 1 ? argv[1] : "/tmp/tolvane-copyrun-bench";
    const int dateien = argc > 2 ? std::atoi(argv[2]) : 100000;
    const bool gross = argc > 3 && std::string(argv[3]) == "big";
    const int ordner = std::max(1, dateien / 20);
    fs::remove_all(arbeit);
    fs::create_directories(arbeit + "/data");
    fs::create_directories(arbeit + "/home");
    setenv("TOLVANE_DATA", (arbeit + "/data").c_str(), 1);
    setenv("HOME", (arbeit + "/home").c_str(), 1);
    RunContext::Reset();
    z_Translate::UseGerman();
    if (!modMainAll::InitMainAll(arbeit + "/data").empty()) return 1;
    const std::string q = arbeit + "/src";
    std::printf("tree: %d files of 0.1-8 KB in %d folders\n", dateien, ordner);
    Baum(q, dateien, ordner);
    Befehl("sync");
    const std::string po = Ctx().ProfilOrdner;

    // (a) first 1:1 copy
    const double cp = Sekunden([&] { Befehl("cp -a " + q + " " + arbeit + "/dst_cp"); });
    const double a = Lauf(Profil(po, "Kopie", q, arbeit + "/dst_ours", 0, ""));
    Zeile("(a) first 1:1 copy", a, cp, "cp -a", 1.0);

    // (b) second run with nothing to do
    Befehl("rsync -a --delete " + q + "/ " + arbeit + "/dst_rsync/");
    const double rs = Sekunden([&] { Befehl("rsync -a --delete " + q + "/ " + arbeit + "/dst_rsync/"); });
    const double b = Lauf(po + "Kopie.pas");
    Zeile("(b) second run, nothing to do", b, rs, "rsync -a --delete", 0.5);

    // (c) two-way profile with nothing to do
    Befehl("cp -a " + q + " " + arbeit + "/two_a && cp -a " + q + " " + arbeit + "/two_b");
    Befehl("cp -a " + q + " " + arbeit + "/uni_a && cp -a " + q + " " + arbeit + "/uni_b");
    const std::string sync = Profil(po, "Sync", arbeit + "/two_a", arbeit + "/two_b", 3,
                                    "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n"
                                    "DateiDatumskonflikt=1\n");
    Lauf(sync);
    const std::string uni =
        "unison " + arbeit + "/uni_a " + arbeit + "/uni_b -batch -auto -times -silent >/dev/null 2>&1";
    Befehl(uni);
    const double un = Sekunden([&] { Befehl(uni); });
    const double c = Lauf(sync);
    Zeile("(c) two-way, nothing to do", c, un, "unison -batch", 0.3);

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("peak memory of the process: %.1f MB (target < 60 MB)\n", r.ru_maxrss / 1024.0);

    if (gross) {
        fs::create_directories(arbeit + "/big");
        for (int i = 0; i < 4; ++i)
            Befehl("head -c 1073741824 /dev/urandom > " + arbeit + "/big/g" + std::to_string(i) + ".bin");
        Befehl("sync");
        const double cpg = Sekunden([&] { Befehl("cp -a " + arbeit + "/big " + arbeit + "/big_cp"); });
        const double g = Lauf(Profil(po, "Gross", arbeit + "/big", arbeit + "/big_ours", 0, ""));
        Zeile("four 1 GiB files", g, cpg, "cp -a", 1.1);
    }
    LogFile::CloseAll();
    if (!std::getenv("KEEP")) fs::remove_all(arbeit);
    return 0;
}
