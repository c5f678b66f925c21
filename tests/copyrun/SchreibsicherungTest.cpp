// What a run does so that its copies outlive a power loss: the data of a copy that replaces an
// older version (or whose source a move deletes) is on the disk before that happens, and each
// volume written is synced before the reference list names the copies.
#include "LaufTestSupport.h"

#include "copyrun/Schreibsicherung.h"
#include "platform/RunContext.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

std::string PfadVon(int fd) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// Records each flush and rename in its order; a volume's sync fails on demand, and `beimSync`
// looks at the disk as it is at that moment.
class Sicherungszugriff : public Dateizugriff {
  public:
    std::vector<std::string> folge;
    int volumeFehler = 0;
    std::function<void()> beimSync, beimDaten;
    int DatenSichern(int fd) override {
        folge.push_back("daten " + PfadVon(fd));
        if (beimDaten) beimDaten();
        return Dateizugriff::DatenSichern(fd);
    }
    int VolumeSichern(int fd) override {
        folge.push_back("volume " + PfadVon(fd));
        if (beimSync) beimSync();
        if (volumeFehler) {
            errno = volumeFehler;
            return -1;
        }
        return Dateizugriff::VolumeSichern(fd);
    }
    int Umbenennen(const std::string& von, const std::string& nach) override {
        folge.push_back("umbenennen " + von + " " + nach);
        return Dateizugriff::Umbenennen(von, nach);
    }
    size_t Stelle(const std::string& anfang) const {
        for (size_t i = 0; i < folge.size(); ++i)
            if (folge[i].rfind(anfang, 0) == 0) return i;
        return std::string::npos;
    }
};

class SchreibsicherungTest : public LaufTest {
  protected:
    int32_t Mit(const std::shared_ptr<Sicherungszugriff>& z, const std::string& profil) {
        auto kv = Fenster();
        kv->SetDateizugriff(z);
        CStringCollection liste;
        liste.Add(profil);
        return kv->Start_Kopiervorgang({liste, false});
    }
};

TEST_F(SchreibsicherungTest, NewNamesWaitForOneVolumeSyncBeforeTheListAndReplacementsForTheirOwnFlush) {
    for (int i = 0; i < 5; ++i)
        WriteFile(q_ + "/d/n" + std::to_string(i) + ".txt", "neu");
    Datei(q_ + "/alt.txt", "eins");
    const std::string p = Profil("Sync", q_, z_, kMitListe, 3);
    const std::string ar2 = Ctx().ProfilOrdner + "Sync.ar2";
    auto z = std::make_shared<Sicherungszugriff>();
    bool listeSchonDa = true;
    z->beimSync = [&] { listeSchonDa = Exists(ar2); };
    ASSERT_EQ(Mit(z, p), 0) << Fehlerlog();
    // New names: no flush of their own, one sync of the target's volume, before the list exists.
    EXPECT_EQ(z->Stelle("daten "), std::string::npos);
    const size_t sync = z->Stelle("volume ");
    ASSERT_NE(sync, std::string::npos);
    EXPECT_EQ(sync, z->folge.size() - 1) << "one sync, after every copy";
    EXPECT_FALSE(listeSchonDa);
    EXPECT_NE(ReadFile(ar2).find("alt.txt"), std::string::npos);

    // A changed file: its copy is flushed before it takes the old version's name.
    Datei(q_ + "/alt.txt", "zwei", T0 + 100);
    z->folge.clear();
    ASSERT_EQ(Mit(z, p), 0) << Fehlerlog();
    EXPECT_EQ(ReadFile(z_ + "/alt.txt"), "zwei");
    const size_t daten = z->Stelle("daten " + z_ + "/.alt.txt.");
    const size_t rename = z->Stelle("umbenennen " + z_ + "/.alt.txt.");
    ASSERT_NE(daten, std::string::npos) << testing::PrintToString(z->folge);
    ASSERT_NE(rename, std::string::npos);
    EXPECT_LT(daten, rename);
    EXPECT_GT(z->Stelle("volume "), rename);
}

TEST_F(SchreibsicherungTest, AVolumeThatCannotBeSyncedIsAnErrorAndKeepsTheLastList) {
    WriteFile(q_ + "/a.txt", "a");
    const std::string p = Profil("Sync", q_, z_, kMitListe, 3);
    const std::string ar2 = Ctx().ProfilOrdner + "Sync.ar2";
    ASSERT_EQ(Lauf({p}), 0);
    const std::string vorher = ReadFile(ar2);
    WriteFile(q_ + "/b.txt", "b");
    auto z = std::make_shared<Sicherungszugriff>();
    z->volumeFehler = EIO;
    EXPECT_GE(Mit(z, p), 1);
    EXPECT_NE(Fehlerlog().find("[syncfs]"), std::string::npos) << Fehlerlog();
    EXPECT_EQ(ReadFile(ar2), vorher);
    // The next run, whose sync works, finds the copy as made and records it.
    EXPECT_EQ(Lauf({p}), 0);
    EXPECT_NE(ReadFile(ar2).find("b.txt"), std::string::npos);
}

TEST_F(SchreibsicherungTest, AMoveAcrossVolumesDeletesItsSourceOnlyOnceTheCopyIsOnTheDisk) {
    // The source on another volume than the target (a move there is a copy and a deletion).
    struct stat a {}, b{};
    const std::string shm = "/dev/shm";
    if (::stat(shm.c_str(), &a) != 0 || ::stat(z_.c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second volume";
    std::string muster = shm + "/tolvane-verschieben-XXXXXX";
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const std::string quelle = muster;
    struct Weg {
        std::string p;
        ~Weg() { fs::remove_all(p); }
    } weg{quelle};
    WriteFile(quelle + "/m.txt", "weg");
    const std::string p = Profil("Verschieben", quelle, z_, "DatenInQuelleLöschen=1\n", 2);
    auto z = std::make_shared<Sicherungszugriff>();
    std::vector<bool> quelleDa;
    z->beimDaten = [&] { quelleDa.push_back(Exists(quelle + "/m.txt")); };
    ASSERT_EQ(Mit(z, p), 0) << Fehlerlog();
    EXPECT_FALSE(Exists(quelle + "/m.txt"));
    EXPECT_EQ(ReadFile(z_ + "/m.txt"), "weg");
    // The copy's data and its folder's entry, both while the source was still there.
    EXPECT_NE(z->Stelle("daten " + z_ + "/m.txt"), std::string::npos) << testing::PrintToString(z->folge);
    EXPECT_NE(std::find(z->folge.begin(), z->folge.end(), "daten " + z_), z->folge.end());
    ASSERT_EQ(quelleDa.size(), 2u);
    EXPECT_TRUE(quelleDa[0] && quelleDa[1]);
}

TEST(Schreibsicherung, EachVolumeIsSyncedOnceAndForgottenAfterwards) {
    testsupport::TempDir tmp;
    WriteFile(tmp.path() + "/a/x", "1");
    WriteFile(tmp.path() + "/b/y", "2");
    Sicherungszugriff z;
    Schreibsicherung s;
    s.Vermerken(tmp.path() + "/a/x");
    s.Vermerken(tmp.path() + "/a/x2");
    s.Vermerken(tmp.path() + "/b/y");
    EXPECT_EQ(s.Volumes(z), "");
    EXPECT_EQ(z.folge.size(), 1u);
    EXPECT_EQ(s.Volumes(z), "");
    EXPECT_EQ(z.folge.size(), 1u);
    EXPECT_EQ(s.Daten(z, tmp.path() + "/fehlt"), ENOENT);
}

} // namespace
