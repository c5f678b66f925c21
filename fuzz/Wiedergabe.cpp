// Replays a fuzz target's corpus without libFuzzer: every file named on the command line (or
// found in a folder named there) is handed once to LLVMFuzzerTestOneInput, in a buffer of
// exactly its size, so that the sanitizers of the build see every read past its end. The test
// build links each target with this driver, so what a fuzzer found once is checked by every test
// run without a clang build of its own. An input that takes longer than the time-out (seconds,
// TOLVANE_FUZZ_TIMEOUT, default 5) ends the program as a failure.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

char laufend[4096];

void Zeitueberschreitung(int) {
    static const char text[] = "time-out on input ";
    (void)!::write(2, text, sizeof text - 1);
    (void)!::write(2, laufend, std::strlen(laufend));
    (void)!::write(2, "\n", 1);
    ::_exit(1);
}

std::vector<std::filesystem::path> Eingaben(int argc, char** argv) {
    std::vector<std::filesystem::path> dateien;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (!std::filesystem::is_directory(p)) {
            dateien.push_back(p);
            continue;
        }
        std::vector<std::filesystem::path> im_ordner;
        for (const auto& e : std::filesystem::directory_iterator(p))
            if (e.is_regular_file()) im_ordner.push_back(e.path());
        std::sort(im_ordner.begin(), im_ordner.end());
        dateien.insert(dateien.end(), im_ordner.begin(), im_ordner.end());
    }
    return dateien;
}

} // namespace

int main(int argc, char** argv) {
    const auto dateien = Eingaben(argc, argv);
    if (dateien.empty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    // The targets make their data folder below TMPDIR; one of this run's own, removed at the end.
    std::string tmp = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tolvane-replay-XXXXXX";
    if (!::mkdtemp(tmp.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    ::setenv("TMPDIR", tmp.c_str(), 1);

    const char* t = std::getenv("TOLVANE_FUZZ_TIMEOUT");
    const unsigned sekunden = t && std::atoi(t) > 0 ? static_cast<unsigned>(std::atoi(t)) : 5;
    std::signal(SIGALRM, Zeitueberschreitung);

    for (const auto& datei : dateien) {
        std::ifstream in(datei, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", datei.c_str());
            return 1;
        }
        const std::vector<char> inhalt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A buffer of exactly the input's size (none for an empty input), as libFuzzer hands it.
        std::unique_ptr<uint8_t[]> daten(inhalt.empty() ? nullptr : new uint8_t[inhalt.size()]);
        std::copy(inhalt.begin(), inhalt.end(), daten.get());
        std::snprintf(laufend, sizeof laufend, "%s", datei.c_str());
        ::alarm(sekunden);
        LLVMFuzzerTestOneInput(daten.get(), inhalt.size());
        ::alarm(0);
    }
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    std::printf("%zu inputs replayed\n", dateien.size());
    return 0;
}
