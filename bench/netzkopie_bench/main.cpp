// The copy run's part of the network-copy benchmark (run.sh times it): `run WORK PROFILE` runs one
// profile in this process (exit code 0 without errors); `threads SOURCE TARGET` prints the number
// of copy threads the copy pool takes for the pair.
#include "copyrun/Kopierpool.h"
#include "copyrun/frmKV.h"
#include "platform/CStringCollection.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "threads") {
        std::printf("%d\n", Kopierpool::Faedenzahl(argv[2], argv[3]));
        return 0;
    }
    if (argc != 4 || std::string(argv[1]) != "run") {
        std::fprintf(stderr, "usage: %s run WORK PROFILE | threads SOURCE TARGET\n", argv[0]);
        return 64;
    }
    const std::string arbeit = argv[2];
    std::filesystem::create_directories(arbeit + "/data");
    std::filesystem::create_directories(arbeit + "/home");
    ::setenv("TOLVANE_DATA", (arbeit + "/data").c_str(), 1);
    ::setenv("HOME", (arbeit + "/home").c_str(), 1);
    RunContext::Reset();
    z_Translate::UseGerman();
    if (!modMainAll::InitMainAll(arbeit + "/data").empty()) return 1;
    CStringCollection liste;
    liste.Add(argv[3]);
    int32_t fehler = 0;
    {
        frmKV kv;
        fehler = kv.Start_Kopiervorgang(liste, true);
    }
    LogFile::CloseAll();
    if (fehler) std::fprintf(stderr, "run reported %d errors\n", fehler);
    return fehler ? 2 : 0;
}
