// Names that differ only in letter case, synchronised with a side that cannot tell them apart
// (exFAT, FAT, SMB): never copied onto one another, never taken for deleted.
#include "LaufTestSupport.h"
#include "Testvolumes.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "preview/Report.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

} // namespace

TEST_F(LaufTest, NamesATargetCannotTellApartAreReportedAndNeverCopiedOrDeleted) {
    // The target folds case (a rule in place of the volume; the real volume follows below).
    const std::string ziel = z_;
    z_Filesystem::SetFoldsCaseRule([ziel](const std::string& ordner) { return ordner.rfind(ziel, 0) == 0; });
    struct Zurueck {
        ~Zurueck() { z_Filesystem::SetFoldsCaseRule({}); }
    } zurueck;
    for (const int modus : {0, 3}) {
        const std::string fall = "mode " + std::to_string(modus);
        testsupport::TempDir q;
        DreiSchreibweisen(q.path());
        std::filesystem::remove_all(z_);
        testsupport::MakeDirs(z_);
        const std::string p = Profil("Falten" + std::to_string(modus), q.path(), z_,
                                     "Strukturkonflikt=1\nGegenüberLöschen=1\n", modus);
        for (int lauf = 1; lauf <= 2; ++lauf) {
            host_.logLines.clear();
            EXPECT_EQ(Lauf({p}), 3) << fall << " run " << lauf;
            EXPECT_EQ(Meldungen(host_.logLines, "wird nicht abgeglichen"), 3) << fall << " run " << lauf;
            EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"anders.txt", "a"}})) << fall;
            EXPECT_EQ(Baum(q.path()).size(), 4u) << fall << " run " << lauf;
        }
    }

    // A pair synchronised while the target told the names apart: once it folds case and holds
    // only one of them, the two it lacks are not deleted in the source.
    z_Filesystem::SetFoldsCaseRule([](const std::string&) { return false; });
    testsupport::TempDir q, z;
    DreiSchreibweisen(q.path());
    const std::string p = Profil("FaltenSpaeter", q.path(), z.path(), "Strukturkonflikt=1\nGegenüberLöschen=1\n", 3);
    ASSERT_EQ(Lauf({p}), 0);
    ASSERT_EQ(Baum(z.path()).size(), 4u);
    ::unlink((z.path() + "/README.txt").c_str());
    ::unlink((z.path() + "/readme.txt").c_str());
    const std::string zz = z.path();
    z_Filesystem::SetFoldsCaseRule([zz](const std::string& ordner) { return ordner.rfind(zz, 0) == 0; });
    EXPECT_NE(Lauf({p}), 0);
    EXPECT_EQ(ReadFile(q.path() + "/README.txt"), "zweite");
    EXPECT_EQ(ReadFile(q.path() + "/readme.txt"), "dritte");
    EXPECT_EQ(ReadFile(q.path() + "/Readme.txt"), "erste");
    EXPECT_EQ(modVorgang::ReportLauf().Statistik.Info.DateienGeloescht[0], 0);
}

TEST_F(LaufTest, TwoWayOntoExfatKeepsEveryNameOfTheSource) {
    testvolumes::ExfatVolume exfat(tmp_.path());
    if (!exfat.aktiv) GTEST_SKIP() << "no exFAT volume can be mounted here (needs root, a loop device, exfat-fuse)";
    ASSERT_TRUE(z_Filesystem::xFoldsCase(exfat.punkt));
    ASSERT_FALSE(z_Filesystem::xFoldsCase(q_));
    DreiSchreibweisen(q_);
    const std::string ziel = exfat.punkt + "/sync";
    testsupport::MakeDirs(ziel);
    const std::string p = Profil("Exfat", q_, ziel, "Strukturkonflikt=1\nGegenüberLöschen=1\n", 3);
    for (int lauf = 1; lauf <= 2; ++lauf) {
        host_.logLines.clear();
        EXPECT_EQ(Lauf({p}), 3) << "run " << lauf;
        EXPECT_EQ(Fehler(), 3) << "run " << lauf;
        EXPECT_EQ(Baum(q_).size(), 4u) << "run " << lauf;
        EXPECT_EQ(ReadFile(q_ + "/README.txt"), "zweite");
        EXPECT_EQ(Baum(ziel), (std::map<std::string, std::string>{{"anders.txt", "a"}})) << "run " << lauf;
    }
}
