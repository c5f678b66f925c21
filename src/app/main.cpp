// The tolvane program. Until the roles exist it prepares its data folder and says what it did.
#include "platform/RunContext.h"
#include "platform/modGlobalFunctions.h"
#include "platform/modMain.h"
#include "platform/modMainAll.h"

#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {
std::string ExecutableFolder() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}
} // namespace

int main(int argc, char** argv) {
    const std::string error = modMainAll::InitMainAll(ExecutableFolder());
    if (!error.empty()) {
        std::cerr << "Tolvane: " << error << "\n";
        return 1;
    }
    modGlobalFunctions::OptionenLaden();
    modMain::LogProtokoll(Ctx().Apptitle + " gestartet.");
    std::cout << "Tolvane " << Ctx().ProgramVersion << "\n"
              << "Datenordner: " << Ctx().Datapath << "\n"
              << "Profilordner: " << Ctx().ProfilOrdner << "\n"
              << "Protokoll: " << Ctx().LogOrdner << "/protokoll.log\n";
    (void)argc, (void)argv;
    modMain::LogProtokoll(Ctx().Apptitle + " beendet.");
    return 0;
}
