// compare_bench <file1> <file2> [runs]: times the byte comparison of run support on two files
// and prints the best time in seconds.
#include "runsupport/modVorgang.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_bench <file1> <file2> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        std::string fehler;
        const auto start = std::chrono::steady_clock::now();
        const bool gleich = modVorgang::CompareFiles_API(argv[1], argv[2], fehler, 300000, 0);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!gleich) {
            std::fprintf(stderr, "files differ or cannot be read: %s\n", fehler.c_str());
            return 1;
        }
        if (s < best) best = s;
    }
    std::printf("%.3f\n", best);
    return 0;
}
