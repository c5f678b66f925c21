// Starting the comparison program: arguments, PATH lookup and the messages.
#include "runsupport/Vergleichsprogramm.h"

#include "TestSupport.h"
#include "Startaufzeichner.h"
#include "platform/RunContext.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {


// Gives a test an executable stub in a folder of its own, with a space in the name so that quoting
// matters. PATH belongs to the whole process, so the old value is kept and put back, and the
// option is emptied, or later tests would inherit both.
class Vergleichsprogramm : public testsupport::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        programm = tmp / "bin/mein vergleich";
        testsupport::WriteFile(programm, "#!/bin/sh\n");
        ::chmod(programm.c_str(), 0755);
        const char* p = std::getenv("PATH");
        altPath = p ? p : "";
    }
    void TearDown() override {
        ::setenv("PATH", altPath.c_str(), 1);
        Ctx().Options.PrgVergleich.clear();
        DataFolderTest::TearDown();
    }
    testsupport::TempDir tmp;
    std::string programm, altPath;
    testsupport::Startaufzeichner::Installiert aufzeichner;
};

} // namespace

TEST_F(Vergleichsprogramm, PathsStayWholeArgumentsWhateverTheyHold) {
    using V = std::vector<std::string>;
    const std::string erste = "/q/a b \"c\" %2;$(rm).txt", zweite = "/z/x'y %1.txt";
    // The quotes keep the program name with its space in one piece. The first path itself contains
    // "%2" and the second "%1"; both must arrive literally, so inserted text may not be searched
    // for placeholders again.
    Ctx().Options.PrgVergleich = "\"" + programm + "\" --links=%1 %2";
    EXPECT_EQ(modGlobalFunctions::PrgVergleichStarten(erste, zweite), "");
    ASSERT_EQ(aufzeichner->gestartet.size(), 1u);
    EXPECT_EQ(aufzeichner->gestartet[0], (V{programm, "--links=" + erste, zweite}));

    // A name without "/" comes from PATH; the order of the placeholders is the option's.
    ::setenv("PATH", (tmp.path() + "/leer:" + tmp.path() + "/bin").c_str(), 1);
    ::rename(programm.c_str(), (tmp / "bin/vgl").c_str());
    // The folder "leer" is never created, so the search has to pass over it and reach "bin". The
    // recorded first argument is the full path found.
    Ctx().Options.PrgVergleich = "vgl %2 %1";
    EXPECT_EQ(modGlobalFunctions::PrgVergleichStarten("/q/a", "/z/a"), "");
    ASSERT_EQ(aufzeichner->gestartet.size(), 2u);
    EXPECT_EQ(aufzeichner->gestartet[1], (V{tmp / "bin/vgl", "/z/a", "/q/a"}));
}

TEST_F(Vergleichsprogramm, MissingPlaceholderOrProgramGivesTheMessage) {
    const struct {
        std::string option, meldung;
    } faelle[] = {
        {"", "Der Platzhalter %1 oder %2 für die Quell- oder Zieldatei ist nicht vorhanden!"},
        {programm + " %1", "Der Platzhalter %1 oder %2"},
        {"/gibt/es/nicht %1 %2", "Das Programm '/gibt/es/nicht %1 %2' konnte nicht gefunden werden."},
        {"gibtesnicht-vgl %1 %2", "Das Programm 'gibtesnicht-vgl %1 %2' konnte nicht gefunden werden."},
        {"%1 %2", "Das Programm '%1 %2' konnte nicht gefunden werden."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.option);
        Ctx().Options.PrgVergleich = fall.option;
        // rfind with position 0 matches only at the start, so a row may give just the beginning of
        // its message.
        EXPECT_EQ(modGlobalFunctions::PrgVergleichStarten("/q/a", "/z/a").rfind(fall.meldung, 0), 0u);
    }
    EXPECT_TRUE(aufzeichner->gestartet.empty());
}
