// The copy run on a generated tree against its floors (bare loops in C) and against cp -a,
// rsync -a --delete, unison -batch and rclone. Prints each time and the ratio; see README.md.
#include "copyrun/frmKV.h"
#include "platform/CStringCollection.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include <thread>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// What one child process cost: wall time from its start to its end, its own user and system
// time and its peak memory, as the kernel accounted them.
struct Kosten {
    double wand = 0, user = 0, sys = 0, mb = 0;
    double cpu() const { return user + sys; }
};

double Sek(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs `argv` as a child (no shell; its output to /dev/null when `still`) and returns its costs.
Kosten Kind(const std::vector<std::string>& argv, bool still = true) {
    std::vector<char*> a;
    for (const auto& s : argv)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (still) {
            const int n = ::open("/dev/null", O_WRONLY);
            ::dup2(n, 1);
            ::dup2(n, 2);
        }
        ::execvp(a[0], a.data());
        ::_exit(127);
    }
    int status = 0;
    rusage r{};
    ::wait4(pid, &status, 0, &r);
    Kosten k;
    k.wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    k.user = Sek(r.ru_utime);
    k.sys = Sek(r.ru_stime);
    k.mb = static_cast<double>(r.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "failed (%d): %s\n", status, argv[0].c_str());
    return k;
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

// The data folder of the work folder, set up for a run in this process.
bool Einrichten(const std::string& arbeit) {
    fs::create_directories(arbeit + "/data");
    fs::create_directories(arbeit + "/home");
    setenv("TOLVANE_DATA", (arbeit + "/data").c_str(), 1);
    setenv("HOME", (arbeit + "/home").c_str(), 1);
    RunContext::Reset();
    z_Translate::UseGerman();
    return modMainAll::InitMainAll(arbeit + "/data").empty();
}

// The child's part: one run of the profile in this process; the exit code is its error count.
int Laufen(const std::string& arbeit, const std::string& profil) {
    if (!Einrichten(arbeit)) return 1;
    CStringCollection liste;
    liste.Add(profil);
    int32_t f = 0;
    {
        frmKV kv;
        f = kv.Start_Kopiervorgang({liste, true});
    }
    LogFile::CloseAll();
    if (f) std::fprintf(stderr, "run reported %d errors\n", f);
    return f ? 2 : 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The medians of one step at one tree size.
struct Zeile {
    std::string was, wer;
    int dateien = 0;
    Kosten unsere, ihre;
    double grenze = 0;
};
std::vector<Zeile> g_Zeilen;

Kosten Mediane(const std::vector<Kosten>& v) {
    auto m = [&](double Kosten::*f) {
        std::vector<double> w;
        for (const auto& k : v)
            w.push_back(k.*f);
        return Median(w);
    };
    return {m(&Kosten::wand), m(&Kosten::user), m(&Kosten::sys), m(&Kosten::mb)};
}

void Drucken(const char* vor, const Kosten& k) {
    std::printf("%s %8.3f s (user %6.2f s, sys %6.2f s) %7.1f MB", vor, k.wand, k.user, k.sys, k.mb);
}

// Measures ours and the peer `runs` times, each pair right after the other (the peer first), with
// `vorher` run untimed before each pair and `zwischen` between the two; prints every pair and
// keeps the medians for the summary.
void Messen(const char* was, const char* wer, double grenze, int runs, int dateien,
            const std::function<void()>& vorher, const std::function<Kosten()>& peer,
            const std::function<Kosten()>& unser, const std::function<void()>& zwischen = {}) {
    std::vector<Kosten> ihre, unsere;
    for (int i = 0; i < runs; ++i) {
        vorher();
        ihre.push_back(peer());
        // What the peer left (pages to write back, memory to reclaim) must not slow ours down.
        if (zwischen) zwischen();
        unsere.push_back(unser());
        std::printf("  %-30s run %d:", was, i + 1);
        Drucken(" ours", unsere.back());
        Drucken(" | peer", ihre.back());
        std::printf(" | wall ratio %5.2f\n", unsere.back().wand / ihre.back().wand);
        std::fflush(stdout);
    }
    g_Zeilen.push_back({was, wer, dateien, Mediane(unsere), Mediane(ihre), grenze});
    const Zeile& z = g_Zeilen.back();
    std::printf("%-32s medians:", was);
    Drucken(" ours", z.unsere);
    Drucken(" | peer", z.ihre);
    std::printf(" | wall ratio %5.2f (target <= %.2f), CPU ratio %5.2f\n", z.unsere.wand / z.ihre.wand, grenze,
                z.unsere.cpu() / std::max(z.ihre.cpu(), 1e-3));
    std::fflush(stdout);
}

void Zusammenfassung(int runs) {
    std::printf("\nmedians of %d paired runs (peer first), %u cores:\n", runs, std::thread::hardware_concurrency());
    std::printf("%-30s %9s | %-18s %8s %7s %7s %7s | %-18s %8s %7s %7s %7s | %5s %5s %6s\n", "step", "files",
                "ours", "wall s", "user s", "sys s", "MB", "peer", "wall s", "user s", "sys s", "MB", "wall",
                "CPU", "target");
    for (const auto& z : g_Zeilen)
        std::printf("%-30s %9d | %-18s %8.3f %7.2f %7.2f %7.1f | %-18s %8.3f %7.2f %7.2f %7.1f | %5.2f %5.2f %6.2f\n",
                    z.was.c_str(), z.dateien, "tolvane", z.unsere.wand, z.unsere.user, z.unsere.sys, z.unsere.mb,
                    z.wer.c_str(), z.ihre.wand, z.ihre.user, z.ihre.sys, z.ihre.mb, z.unsere.wand / z.ihre.wand,
                    z.unsere.cpu() / std::max(z.ihre.cpu(), 1e-3), z.grenze);
}

// One tree size: generates the tree and measures the steps on it.
void Baumgroesse(const std::string& arbeit, int dateien, const std::string& schritte, int runs) {
    auto schritt = [&](char c) { return schritte.find(c) != std::string::npos; };
    const int ordner = std::max(1, dateien / 20);
    const bool wieder = std::getenv("REUSE") && fs::exists(arbeit + "/src");
    if (!wieder) fs::remove_all(arbeit);
    if (!Einrichten(arbeit)) std::exit(1);
    const std::string q = arbeit + "/src";
    const std::string po = Ctx().ProfilOrdner;
    const std::string selbst = fs::read_symlink("/proc/self/exe").string();
    // The program as shipped (`tolvane "<profile>" -h`) when TOLVANE names it, else this
    // benchmark's own process linking the engine.
    const char* programm = std::getenv("TOLVANE");
    auto unser = [&](const std::string& profil) -> std::function<Kosten()> {
        if (programm && *programm) {
            const std::string name = fs::path(profil).stem().string(), p = programm;
            return [=] { return Kind({p, name, "-h"}, false); };
        }
        return [=] { return Kind({selbst, "run", arbeit, profil}, false); };
    };
    // A first copy is timed until its data is on the disk: each side pays for its own writes.
    auto mitSync = [](const std::function<Kosten()>& f) {
        return [f] {
            Kosten k = f();
            const Kosten s = Kind({"sync"});
            k.wand += s.wand, k.sys += s.sys;
            return k;
        };
    };
    auto rclone = [&](std::vector<std::string> argumente) {
        std::vector<std::string> a{"rclone", "--config", "/dev/null", "--transfers", "8", "--checkers", "8", "-q"};
        a.insert(a.end(), argumente.begin(), argumente.end());
        return a;
    };
    auto nichts = [] {};
    // The floors (floor_copy.c, floor_walk.c): bare loops in C with the program's number of
    // threads, built beside this benchmark; run.sh names them.
    const char* boden = std::getenv("FLOOR_COPY");
    const char* gang = std::getenv("FLOOR_WALK");
    const bool boeden = boden && *boden && gang && *gang;
    std::printf("tree: %d files of 0.1-8 KB in %d folders; %d runs of each step\n", dateien, ordner, runs);
    std::fflush(stdout);
    if (!wieder) Baum(q, dateien, ordner), Befehl("sync");

    // (a) first 1:1 copy, against each peer
    const std::string kopie = Profil(po, "Kopie", q, arbeit + "/dst_ours", 0, "");
    const std::string erst = Profil(po, "Erstkopie", q, arbeit + "/first_ours", 0, "");
    const struct {
        const char* wer;
        std::vector<std::string> befehl;
        double grenze;
    } erste[] = {{"cp -a", {"cp", "-a", q, arbeit + "/first_peer"}, 0.6},
                 {"rsync -a", {"rsync", "-a", q + "/", arbeit + "/first_peer/"}, 0.6},
                 {"rclone copy --transfers 8", rclone({"copy", q, arbeit + "/first_peer"}), 0.9}};
    std::vector<std::tuple<const char*, std::vector<std::string>, double>> erstePeers;
    if (boeden) erstePeers.push_back({"floor: crash-safe copy loop", {boden, q, arbeit + "/first_peer"}, 1.25});
    for (const auto& e : erste)
        erstePeers.push_back({e.wer, e.befehl, e.grenze});
    auto leeren = [&] {
        fs::remove_all(arbeit + "/first_peer");
        fs::remove_all(arbeit + "/first_ours");
        Befehl("sync");
    };
    if (schritt('a'))
        for (const auto& [wer, befehl, grenze] : erstePeers)
            Messen(
                "(a) first 1:1 copy + sync", wer, grenze, runs, dateien, leeren,
                mitSync([&] { return Kind(befehl); }), mitSync(unser(erst)), [&] {
                    fs::remove_all(arbeit + "/first_peer");
                    Befehl("sync");
                });

    // (b) second run with nothing to do
    if (schritt('b')) {
        if (!fs::exists(arbeit + "/dst_ours")) unser(kopie)();
        Kind({"rsync", "-a", "--delete", q + "/", arbeit + "/dst_rsync/"});
        if (boeden)
            Messen("(b) 1:1, nothing to do", "floor: walk of both trees", 1.1, runs, dateien, nichts,
                   [&] { return Kind({gang, q, arbeit + "/dst_ours"}); }, unser(kopie));
        Messen("(b) 1:1, nothing to do", "rsync -a --delete", 0.15, runs, dateien, nichts,
               [&] { return Kind({"rsync", "-a", "--delete", q + "/", arbeit + "/dst_rsync/"}); }, unser(kopie));
        const auto rs = rclone({"sync", q, arbeit + "/dst_rclone"});
        Kind(rs);
        Messen("(b) 1:1, nothing to do", "rclone sync", 0.5, runs, dateien, nichts, [&] { return Kind(rs); },
               unser(kopie));
    }

    // (c) two-way profile with nothing to do
    if (schritt('c')) {
        if (!wieder || !fs::exists(arbeit + "/two_a")) {
            Befehl("cp -a " + q + " " + arbeit + "/two_a && cp -a " + q + " " + arbeit + "/two_b");
            Befehl("cp -a " + q + " " + arbeit + "/uni_a && cp -a " + q + " " + arbeit + "/uni_b");
        }
        const std::string sync = Profil(po, "Sync", arbeit + "/two_a", arbeit + "/two_b", 3,
                                        "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n"
                                        "DateiDatumskonflikt=1\n");
        unser(sync)();
        if (boeden)
            Messen("(c) two-way, nothing to do", "floor: walk of both trees", 1.25, runs, dateien, nichts,
                   [&] { return Kind({gang, arbeit + "/two_a", arbeit + "/two_b"}); }, unser(sync));
        const std::vector<std::string> uni{"unison", arbeit + "/uni_a", arbeit + "/uni_b", "-batch",
                                           "-auto", "-times", "-silent"};
        Kind(uni);
        Messen("(c) two-way, nothing to do", "unison -batch", 0.2, runs, dateien, nichts, [&] { return Kind(uni); },
               unser(sync));
        if (!wieder || !fs::exists(arbeit + "/bi_a"))
            Befehl("cp -a " + q + " " + arbeit + "/bi_a && cp -a " + q + " " + arbeit + "/bi_b");
        const std::string werk = arbeit + "/home/bisync";
        auto bi = rclone({"bisync", arbeit + "/bi_a", arbeit + "/bi_b", "--workdir", werk});
        auto erstesBi = bi;
        erstesBi.push_back("--resync");
        Kind(erstesBi);
        Messen("(c) two-way, nothing to do", "rclone bisync", 0.2, runs, dateien, nichts, [&] { return Kind(bi); },
               unser(sync));
    }
    if (!std::getenv("KEEP")) fs::remove_all(arbeit);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "run") return Laufen(argv[2], argv[3]);
    const std::string wurzel = argc > 1 ? argv[1] : "/tmp/tolvane-copyrun-bench";
    // One or more tree sizes, separated by commas: each is measured on a tree of its own.
    std::vector<int> groessen;
    {
        std::string liste = argc > 2 ? argv[2] : "100000";
        for (size_t a = 0; a <= liste.size();) {
            const size_t e = std::min(liste.find(',', a), liste.size());
            if (e > a) groessen.push_back(std::atoi(liste.substr(a, e - a).c_str()));
            a = e + 1;
        }
    }
    const bool gross = argc > 3 && std::string(argv[3]) == "big";
    const int runs = std::max(1, std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 3);
    const bool nurGross = std::getenv("ONLY_BIG") != nullptr;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program is measured as shipped: a tuning switch in the environment is named.
    const char* programm = std::getenv("TOLVANE");
    const char* faeden = std::getenv("TOLVANE_KOPIERFAEDEN");
    std::printf("ours: %s; switches set: %s\n",
                programm && *programm ? programm : "the engine linked into this benchmark (TOLVANE unset)",
                faeden && *faeden ? (std::string("TOLVANE_KOPIERFAEDEN=") + faeden).c_str() : "none");
    if (!nurGross)
        for (const int n : groessen) {
            // STEPS picks the steps (default "abc"; "ab" on trees over 200,000 files, where the
            // two-way step's four more copies of the tree would rarely fit).
            const char* s = std::getenv("STEPS");
            Baumgroesse(wurzel + "/" + std::to_string(n), n, s ? s : n > 200000 ? "ab" : "abc", runs);
        }

    if (gross || nurGross) {
        const std::string arbeit = wurzel + "/big";
        if (!Einrichten(wurzel + "/bigdata")) return 1;
        fs::create_directories(arbeit + "/big");
        for (int i = 0; i < 4; ++i)
            Befehl("head -c 1073741824 /dev/urandom > " + arbeit + "/big/g" + std::to_string(i) + ".bin");
        Befehl("sync");
        const std::string gp = Profil(Ctx().ProfilOrdner, "Gross", arbeit + "/big", arbeit + "/big_ours", 0, "");
        const std::string selbst = fs::read_symlink("/proc/self/exe").string();
        Messen(
            "four 1 GiB files", "cp -a", 1.1, runs, 4,
            [&] {
                fs::remove_all(arbeit + "/big_cp");
                fs::remove_all(arbeit + "/big_ours");
                Befehl("sync");
            },
            [&] { return Kind({"cp", "-a", arbeit + "/big", arbeit + "/big_cp"}); },
            [&] { return Kind({selbst, "run", wurzel + "/bigdata", gp}, false); },
            [&] {
                fs::remove_all(arbeit + "/big_cp");
                Befehl("sync");
            });
    }
    Zusammenfassung(runs);
    if (!std::getenv("KEEP")) fs::remove_all(wurzel);
    return 0;
}
