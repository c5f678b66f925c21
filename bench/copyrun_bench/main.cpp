// The copy run on a generated tree against cp -a, rsync -a --delete and unison -batch. Prints each
// time and the ratio; see README.md.
#include "copyrun/frmKV.h"
#include "platform/CStringCollection.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Measures ours and the peer `runs` times, each pair right after the other (the peer first), with
// `vorher` run untimed before each pair and `zwischen` between the two; prints every pair and the
// medians with their ratio.
void Messen(const char* was, const char* wer, double grenze, int runs, const std::function<void()>& vorher,
            const std::function<double()>& peer, const std::function<double()>& unser,
            const std::function<void()>& zwischen = {}) {
    std::vector<double> ihre, unsere;
    for (int i = 0; i < runs; ++i) {
        vorher();
        ihre.push_back(peer());
        // What the peer left (pages to write back, memory to reclaim) must not slow ours down.
        if (zwischen) zwischen();
        unsere.push_back(unser());
        std::printf("  %-34s run %d: ours %8.3f s  %-18s %8.3f s  ratio %5.2f\n", was, i + 1, unsere.back(),
                    wer, ihre.back(), unsere.back() / ihre.back());
        std::fflush(stdout);
    }
    const double u = Median(unsere), t = Median(ihre);
    std::printf("%-36s ours %8.3f s  %-22s %8.3f s  ratio %5.2f (target <= %.1f), medians of %d\n", was, u,
                wer, t, u / t, grenze, runs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const std::string arbeit = argc > 1 ? argv[1] : "/tmp/tolvane-copyrun-bench";
    const int dateien = argc > 2 ? std::atoi(argv[2]) : 100000;
    const bool gross = argc > 3 && std::string(argv[3]) == "big";
    const int runs = std::max(1, std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 3);
    const bool nurGross = std::getenv("ONLY_BIG") != nullptr;
    // REUSE=1 keeps the trees of an earlier run with KEEP=1 (for profiling one step), STEPS picks
    // the steps (default "abc").
    const bool wieder = std::getenv("REUSE") && fs::exists(arbeit + "/src");
    const std::string schritte = std::getenv("STEPS") ? std::getenv("STEPS") : "abc";
    auto schritt = [&](char c) { return schritte.find(c) != std::string::npos; };
    const int ordner = std::max(1, dateien / 20);
    if (!wieder) fs::remove_all(arbeit);
    fs::create_directories(arbeit + "/data");
    fs::create_directories(arbeit + "/home");
    setenv("TOLVANE_DATA", (arbeit + "/data").c_str(), 1);
    setenv("HOME", (arbeit + "/home").c_str(), 1);
    RunContext::Reset();
    z_Translate::UseGerman();
    if (!modMainAll::InitMainAll(arbeit + "/data").empty()) return 1;
    const std::string q = arbeit + "/src";
    const std::string po = Ctx().ProfilOrdner;
    auto nichts = [] {};

    if (!nurGross) {
        std::printf("tree: %d files of 0.1-8 KB in %d folders; %d runs of each step\n", dateien, ordner,
                    runs);
        if (!wieder) Baum(q, dateien, ordner), Befehl("sync");

        // (a) first 1:1 copy
        const std::string kopie = Profil(po, "Kopie", q, arbeit + "/dst_ours", 0, "");
        if (schritt('a'))
            Messen(
                "(a) first 1:1 copy", "cp -a", 1.0, runs,
                [&] {
                    fs::remove_all(arbeit + "/dst_cp");
                    fs::remove_all(arbeit + "/dst_ours");
                    Befehl("sync");
                },
                [&] { return Sekunden([&] { Befehl("cp -a " + q + " " + arbeit + "/dst_cp"); }); },
                [&] { return Lauf(kopie); },
                [&] {
                    fs::remove_all(arbeit + "/dst_cp");
                    Befehl("sync");
                });

        // (b) second run with nothing to do
        if (schritt('b')) {
            if (!fs::exists(arbeit + "/dst_ours")) Lauf(kopie);
            Befehl("rsync -a --delete " + q + "/ " + arbeit + "/dst_rsync/");
            Messen(
                "(b) second run, nothing to do", "rsync -a --delete", 0.5, runs, nichts,
                [&] {
                    return Sekunden(
                        [&] { Befehl("rsync -a --delete " + q + "/ " + arbeit + "/dst_rsync/"); });
                },
                [&] { return Lauf(kopie); });
        }

        // (c) two-way profile with nothing to do
        if (schritt('c')) {
            if (!wieder) {
                Befehl("cp -a " + q + " " + arbeit + "/two_a && cp -a " + q + " " + arbeit + "/two_b");
                Befehl("cp -a " + q + " " + arbeit + "/uni_a && cp -a " + q + " " + arbeit + "/uni_b");
            }
            const std::string sync =
                Profil(po, "Sync", arbeit + "/two_a", arbeit + "/two_b", 3,
                       "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n"
                       "DateiDatumskonflikt=1\n");
            Lauf(sync);
            const std::string uni = "unison " + arbeit + "/uni_a " + arbeit +
                                    "/uni_b -batch -auto -times -silent >/dev/null 2>&1";
            Befehl(uni);
            Messen(
                "(c) two-way, nothing to do", "unison -batch", 0.3, runs, nichts,
                [&] { return Sekunden([&] { Befehl(uni); }); }, [&] { return Lauf(sync); });
        }

        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        std::printf("peak memory of the process: %.1f MB (target < 60 MB)\n", r.ru_maxrss / 1024.0);
        std::fflush(stdout);
    }

    if (gross || nurGross) {
        fs::create_directories(arbeit + "/big");
        for (int i = 0; i < 4; ++i)
            Befehl("head -c 1073741824 /dev/urandom > " + arbeit + "/big/g" + std::to_string(i) + ".bin");
        Befehl("sync");
        const std::string gp = Profil(po, "Gross", arbeit + "/big", arbeit + "/big_ours", 0, "");
        Messen(
            "four 1 GiB files", "cp -a", 1.1, runs,
            [&] {
                fs::remove_all(arbeit + "/big_cp");
                fs::remove_all(arbeit + "/big_ours");
                Befehl("sync");
            },
            [&] { return Sekunden([&] { Befehl("cp -a " + arbeit + "/big " + arbeit + "/big_cp"); }); },
            [&] { return Lauf(gp); },
            [&] {
                fs::remove_all(arbeit + "/big_cp");
                Befehl("sync");
            });
    }
    LogFile::CloseAll();
    if (!std::getenv("KEEP")) fs::remove_all(arbeit);
    return 0;
}
