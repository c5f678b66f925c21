// Starting the external comparison program.
#include "runsupport/Vergleichsprogramm.h"

#include "filesystem/ShellLauncher.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modProcess.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

namespace modGlobalFunctions {

std::vector<std::string> PrgVergleichArgumente(const std::string& option, const std::string& erste,
                                               const std::string& zweite, std::string& fehler) {
    fehler.clear();
    // Tested on the raw option before it is split, so a missing placeholder gets its own message
    // even when the program does not exist either.
    if (option.find("%1") == std::string::npos || option.find("%2") == std::string::npos) {
        fehler = TL(3541, "Der Platzhalter %1 oder %2 für die Quell- oder Zieldatei ist nicht vorhanden! Bitte "
                          "überprüfen Sie die Einstellungen in den Optionen unter Kopiervorschau.");
        return {};
    }
    std::vector<std::string> teile;
    std::string programm;
    // The program word itself may hold no placeholder, so a file path never decides what is
    // started: the option "%1 %2" passes the check above but ends here with programm empty, as
    // does a failed split.
    if (modProcess::SplitCommandLine(option, teile) && !teile.empty() && teile[0].find("%1") == std::string::npos &&
        teile[0].find("%2") == std::string::npos)
        programm = modProcess::ProgramPath(teile[0]);
    if (programm.empty()) {
        fehler = TL(300, "Das Programm '%1' konnte nicht gefunden werden.", option);
        return {};
    }
    std::vector<std::string> argv{programm};
    // Starts at 1 because argv already holds the resolved program. Replacing after the split keeps
    // blanks in a path harmless: "meld %1 %2" with "/a b/x" and "/c/x" gives three arguments, not
    // four.
    for (size_t i = 1; i < teile.size(); ++i)
        argv.push_back(z_System::ErsetzeEinsZwei(teile[i], erste, zweite));
    return argv;
}

std::string PrgVergleichStarten(const std::string& erste, const std::string& zweite) {
    try {
        std::string fehler;
        const auto argv = PrgVergleichArgumente(Ctx().Options.PrgVergleich, erste, zweite, fehler);
        // A successful result holds at least the program, so empty means failure and fehler is
        // set.
        if (argv.empty()) return fehler;
        if (!z_ShellLauncher::Current().Start(argv, ""))
            return TL(300, "Das Programm '%1' konnte nicht gefunden werden.", Ctx().Options.PrgVergleich);
        return {};
    } catch (const std::exception& e) {
        modMain::FehlerReport("PrgVergleichStarten", "modGlobalFunctions", e, {erste, zweite});
        return {};
    }
}

} // namespace modGlobalFunctions
