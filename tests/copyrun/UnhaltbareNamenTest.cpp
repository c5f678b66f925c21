// Names a target holding Windows names only cannot hold (SMB shares, exFAT, FAT): each reported
// once a run, never copied, never deleted and copied again, never taken for deleted in a two-way
// run.
#include "LaufTestSupport.h"
#include "Testvolumes.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "preview/Report.h"

#include <unistd.h>

#include <filesystem>

using namespace lauftest;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

int32_t Kopiert() {
    const auto& i = modVorgang::ReportLauf().Statistik.Info;
    return i.DateienErstellt[0] + i.DateienErstellt[1] + i.DateienUeberschrieben[0] + i.DateienUeberschrieben[1];
}
int32_t Geloescht() {
    const auto& i = modVorgang::ReportLauf().Statistik.Info;
    return i.DateienGeloescht[0] + i.DateienGeloescht[1];
}

// Three names a Windows share cannot hold, a folder that cannot be made there, and one that can.
void Unhaltbare(const std::string& q) {
    WriteFile(q + "/punkt.", "1");
    WriteFile(q + "/leer ", "2");
    WriteFile(q + "/a:b?.txt", "3");
    WriteFile(q + "/ordner./drin.txt", "4");
    WriteFile(q + "/gut.txt", "5");
}
const std::map<std::string, std::string> kNurGut{{"gut.txt", "5"}};

class UnhaltbareNamen : public LaufTest {
  protected:
    void TearDown() override {
        z_Filesystem::SetRestrictsNamesRule({});
        LaufTest::TearDown();
    }
    static void BeschraenktIn(const std::string& wurzel) {
        z_Filesystem::SetRestrictsNamesRule([wurzel](const std::string& o) { return o.rfind(wurzel, 0) == 0; });
    }
};

} // namespace

TEST(Zielnamen, NamesAWindowsShareRefuses) {
    for (const char* n : {"a.", "a ", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b", "a\\b", "a\tb", "..."})
        EXPECT_TRUE(z_Filesystem::xNameRefused(n)) << n;
    for (const char* n : {"a", ".versteckt", "a.b", " a", "a b", "ä ö.txt", "a#b~c", "."})
        EXPECT_FALSE(z_Filesystem::xNameRefused(n)) << n;
}

TEST_F(UnhaltbareNamen, AreReportedEachRunAndNeverCopiedOrDeleted) {
    // The target holds Windows names only (a rule in place of the volume; exFAT follows below).
    BeschraenktIn(z_);
    Unhaltbare(q_);
    const auto quelle = Baum(q_);
    for (const auto& [modus, optionen] :
         std::vector<std::pair<int, std::string>>{{0, "DatenImZielLöschen=1\n"},
                                                  {3, "Strukturkonflikt=1\nGegenüberLöschen=1\n"}}) {
        const std::string fall = "mode " + std::to_string(modus);
        std::filesystem::remove_all(z_);
        testsupport::MakeDirs(z_);
        const std::string p = Profil("Unhaltbar" + std::to_string(modus), q_, z_, optionen, modus);
        for (int lauf = 1; lauf <= 2; ++lauf) {
            host_.logLines.clear();
            EXPECT_NE(Lauf({p}), 0) << fall << " run " << lauf;
            EXPECT_EQ(Meldungen(host_.logLines, "wird nicht abgeglichen"), 4) << fall << " run " << lauf;
            EXPECT_EQ(Baum(z_), kNurGut) << fall << " run " << lauf;
            EXPECT_EQ(Baum(q_), quelle) << fall << " run " << lauf;
            EXPECT_EQ(Kopiert(), lauf == 1 ? 1 : 0) << fall << " run " << lauf;
            EXPECT_EQ(Geloescht(), 0) << fall << " run " << lauf;
        }
    }

    // A two-way pair synchronised while the target held every name: once it holds Windows names
    // only (and lost them), the names are not deleted in the source; a name only the target
    // holds is reported once, never deleted there.
    z_Filesystem::SetRestrictsNamesRule([](const std::string&) { return false; });
    testsupport::TempDir z;
    const std::string p = Profil("UnhaltbarSpaeter", q_, z.path(), "Strukturkonflikt=1\nGegenüberLöschen=1\n", 3);
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    ASSERT_EQ(Baum(z.path()), quelle);
    for (const char* n : {"/punkt.", "/leer ", "/a:b?.txt"})
        ::unlink((z.path() + n).c_str());
    std::filesystem::remove_all(z.path() + "/ordner.");
    WriteFile(z.path() + "/nur im ziel|.txt", "6");
    BeschraenktIn(z.path());
    host_.logLines.clear();
    EXPECT_NE(Lauf({p}), 0);
    EXPECT_EQ(Baum(q_), quelle);
    EXPECT_EQ(ReadFile(z.path() + "/nur im ziel|.txt"), "6");
    EXPECT_EQ(Meldungen(host_.logLines, "wird nicht abgeglichen"), 5);
    EXPECT_EQ(Geloescht(), 0);
}

TEST_F(UnhaltbareNamen, OntoExfatNothingIsCopiedTwiceOrDeleted) {
    testvolumes::ExfatVolume exfat(tmp_.path());
    if (!exfat.aktiv) GTEST_SKIP() << "no exFAT volume can be mounted here (needs root, a loop device, exfat-fuse)";
    ASSERT_TRUE(z_Filesystem::xRestrictsNames(exfat.punkt));
    ASSERT_FALSE(z_Filesystem::xRestrictsNames(q_));
    Unhaltbare(q_);
    const auto quelle = Baum(q_);
    const std::string ziel = exfat.punkt + "/stick";
    for (const auto& [modus, optionen] :
         std::vector<std::pair<int, std::string>>{{0, "DatenImZielLöschen=1\nDatumUbertragenDatei=1\n"},
                                                  {3, "Strukturkonflikt=1\nGegenüberLöschen=1\n"}}) {
        const std::string fall = "mode " + std::to_string(modus);
        std::filesystem::remove_all(ziel);
        const std::string p = Profil("Exfat" + std::to_string(modus), q_, ziel, optionen, modus);
        for (int lauf = 1; lauf <= 2; ++lauf) {
            host_.logLines.clear();
            EXPECT_NE(Lauf({p}), 0) << fall << " run " << lauf;
            EXPECT_EQ(Meldungen(host_.logLines, "wird nicht abgeglichen"), 4) << fall << " run " << lauf;
            EXPECT_EQ(Baum(ziel), kNurGut) << fall << " run " << lauf;
            EXPECT_EQ(Baum(q_), quelle) << fall << " run " << lauf;
            EXPECT_EQ(Kopiert(), lauf == 1 ? 1 : 0) << fall << " run " << lauf;
            EXPECT_EQ(Geloescht(), 0) << fall << " run " << lauf;
        }
    }
}
