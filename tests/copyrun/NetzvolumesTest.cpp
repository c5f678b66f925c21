// Runs onto the volumes users back up to: an SFTP server through sshfs, an SMB share through
// GVfs, an exFAT stick through FUSE, a FAT stick. Each keeps coarser dates than the source: a first copy
// keeps them as far as the volume can, a second run copies nothing, a two-way run carries each side's changes
// without conflicts, and a volume gone is an error that changes nothing.
#include "LaufTestSupport.h"
#include "Testvolumes.h"

#include "copyrun/Kopierpool.h"
#include "filesystem/MountTable.h"
#include "platform/RunContext.h"
#include "platform/z_API_Helper_Functions.h"
#include "preview/Report.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace lauftest;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

struct Volume {
    std::string punkt, grund;
    int schritt = 1; // seconds of its dates
    std::function<void()> aushaengen;
    std::shared_ptr<void> halter;
};

Volume Sshfs(const std::string& basis) {
    auto v = std::make_shared<testvolumes::SshfsVolume>(basis);
    return {v->aktiv ? v->punkt : "", v->grund, 1, [v] { v->Aushaengen(); }, v};
}
Volume GvfsSmb(const std::string& basis) {
    auto v = std::make_shared<testvolumes::GvfsSmbVolume>(basis);
    return {v->aktiv ? v->punkt : "", v->grund, 1, [v] { v->Aushaengen(); }, v};
}
Volume Exfat(const std::string& basis) {
    auto v = std::make_shared<testvolumes::ExfatVolume>(basis);
    return {v->aktiv ? v->punkt : "", "needs root, a loop device and exfat-fuse", 1, [v] { v->Aushaengen(); },
            v};
}
Volume Fat(const std::string& basis) {
    auto v = std::make_shared<testvolumes::FatVolume>(basis);
    return {v->aktiv ? v->punkt : "", "needs root, a loop device and vfat", 2, [v] { v->Aushaengen(); }, v};
}

void Datum(const std::string& pfad, time_t s, long ns) {
    const timespec t[2] = {{s, ns}, {s, ns}};
    ASSERT_EQ(::utimensat(AT_FDCWD, pfad.c_str(), t, 0), 0) << pfad;
}
timespec Mtime(const std::string& pfad) {
    struct stat st {};
    ::stat(pfad.c_str(), &st);
    return st.st_mtim;
}
int32_t Kopiert() {
    const auto& i = modVorgang::ReportLauf().Statistik.Info;
    return i.DateienErstellt[0] + i.DateienErstellt[1] + i.DateienUeberschrieben[0] +
           i.DateienUeberschrieben[1];
}
bool MitKopie(const std::map<std::string, std::string>& baum) {
    for (const auto& [name, inhalt] : baum)
        if (name.find("KOPIE") != std::string::npos) return true;
    return false;
}

class Netzvolumes : public LaufTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        z_MountTable::SetFstabPath("");
        LaufTest::TearDown();
    }
};

} // namespace

TEST_P(Netzvolumes, DatesKeptNothingCopiedTwiceChangesCarriedAndAVanishedVolumeChangesNothing) {
    const std::string art = GetParam();
    const bool server = art == std::string("sshfs") || art == std::string("gvfs_smb");
    Volume v = art == std::string("sshfs")      ? Sshfs(tmp_.path())
               : art == std::string("gvfs_smb") ? GvfsSmb(tmp_.path())
               : art == std::string("exfat")    ? Exfat(tmp_.path())
                                                : Fat(tmp_.path());
    if (v.punkt.empty()) GTEST_SKIP() << "no " << art << " volume here: " << v.grund;
    // A server's volume gets several copies in flight, a stick through FUSE one (where no
    // setting fixes the number).
    const int faeden = server ? Kopierpool::kNetzFaeden : art == std::string("exfat") ? 1 : 0;
    if (faeden > 0 && !std::getenv("TOLVANE_KOPIERFAEDEN")) {
        EXPECT_EQ(Kopierpool::Faedenzahl(q_, v.punkt), faeden) << art;
    }
    // Dates just below a whole second (cut, never rounded), in the middle of one and on one.
    const time_t t0 = 1700000001;
    const struct {
        const char* name;
        time_t s;
        long ns;
    } dateien[] = {{"a.txt", t0, 999600000},
                   {"b.txt", t0 + 2, 500000000},
                   {"c.txt", t0 + 5, 0},
                   {"sub/d.txt", t0 + 7, 999990000}};
    // With the profile's default options, and with the date set again after the copy.
    std::string eins, zwei;
    std::map<std::string, std::string> q;
    for (const std::string optionen : {"", "DatumUbertragenDatei=1\n"}) {
        SCOPED_TRACE("options '" + optionen + "'");
        std::filesystem::remove_all(q_);
        for (const auto& d : dateien) {
            WriteFile(q_ + "/" + d.name, d.name);
            Datum(q_ + "/" + d.name, d.s, d.ns);
        }
        const std::string ziel = v.punkt + "/ziel" + std::to_string(optionen.size());
        eins = Profil("Eins" + art + std::to_string(optionen.size()), q_, ziel, optionen, 0);
        ASSERT_EQ(Lauf({eins}), 0) << Protokoll();
        EXPECT_EQ(Kopiert(), 4);
        for (const auto& d : dateien) {
            const timespec m = Mtime(ziel + "/" + d.name);
            EXPECT_EQ(m.tv_sec, d.s - d.s % v.schritt) << art << " " << d.name;
            EXPECT_LE(m.tv_nsec, d.ns) << art << " " << d.name;
        }
        ASSERT_EQ(Lauf({eins}), 0);
        EXPECT_EQ(Kopiert(), 0) << art << ": a second run copies nothing";

        // Two-way: an edit and a deletion on each side.
        zwei = Profil("Zwei" + art + std::to_string(optionen.size()), q_, ziel,
                      optionen + "Strukturkonflikt=1\nGegenüberLöschen=1\nDateiDatumskonflikt=1\n", 3);
        ASSERT_EQ(Lauf({zwei}), 0) << Protokoll();
        EXPECT_EQ(Kopiert(), 0) << art << ": the first synchronisation finds both sides alike";
        WriteFile(q_ + "/a.txt", "neu in der Quelle");
        Datum(q_ + "/a.txt", t0 + 100, 700000000);
        ::unlink((q_ + "/b.txt").c_str());
        WriteFile(ziel + "/c.txt", "neu im Ziel");
        Datum(ziel + "/c.txt", t0 + 200, 0);
        ::unlink((ziel + "/sub/d.txt").c_str());
        ASSERT_EQ(Lauf({zwei}), 0) << Protokoll();
        q = Baum(q_);
        const auto z = Baum(ziel);
        EXPECT_EQ(q, z) << art;
        EXPECT_EQ(q, (std::map<std::string, std::string>{
                         {"a.txt", "neu in der Quelle"}, {"c.txt", "neu im Ziel"}, {"sub/", ""}}))
            << art;
        EXPECT_FALSE(MitKopie(q) || MitKopie(z)) << art;
        ASSERT_EQ(Lauf({zwei}), 0);
        EXPECT_EQ(Kopiert(), 0) << art << ": nothing left to do";
    }

    // The volume goes (its mount point is one the system knows): an error, nothing changed.
    WriteFile(tmp_ / "fstab", "server:/daten " + v.punkt + " fuse noauto 0 0\n");
    z_MountTable::SetFstabPath(tmp_ / "fstab");
    v.aushaengen();
    for (const std::string& p : {eins, zwei}) {
        host_.logLines.clear();
        EXPECT_NE(Lauf({p}), 0) << art;
        // A GVfs mount's folder goes with it.
        EXPECT_TRUE(!testsupport::Exists(v.punkt) || Baum(v.punkt).empty())
            << art << ": nothing is written under the mount point";
        EXPECT_EQ(Baum(q_), q) << art;
        EXPECT_NE(Protokoll().find("konnte nicht gefunden werden"), std::string::npos) << art;
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, Netzvolumes, ::testing::Values("sshfs", "gvfs_smb", "exfat", "fat"),
                         [](const auto& info) { return std::string(info.param); });

// A volume mounted at a folder of its own (no mount point the system knows), a source on it and a
// target on it, then unmounted: each root is a drive that is not ready. Nothing is made on the
// disk under the mount point, and the local side of each pair keeps all it holds.
class EigenerEinhaengepunkt : public Netzvolumes {};

TEST_P(EigenerEinhaengepunkt, UnmountedVolumeIsADriveThatIsNotReady) {
    const std::string art = GetParam();
    Volume v = art == std::string("sshfs") ? Sshfs(tmp_.path()) : Exfat(tmp_.path());
    if (v.punkt.empty()) GTEST_SKIP() << "no " << art << " volume here: " << v.grund;
    for (int i = 0; i < 5; ++i)
        WriteFile(q_ + "/d" + std::to_string(i) + ".txt", "q" + std::to_string(i));
    const std::string lokal = tmp_ / "lokal";
    testsupport::MakeDirs(lokal);
    const std::string hin = Profil("Hin" + art, q_, v.punkt + "/Sicherung", "", 0);
    const std::string zurueck = Profil("Zurueck" + art, v.punkt + "/Sicherung", lokal, "", 0);
    const std::string zwei = Profil("Zwei" + art, q_, v.punkt + "/Sicherung", kMitListe, 3);
    ASSERT_EQ(Lauf({hin}), 0) << Protokoll();
    ASSERT_EQ(Lauf({zurueck}), 0) << Protokoll();
    ASSERT_EQ(Lauf({zwei}), 0) << Protokoll();
    const auto q = Baum(q_), l = Baum(lokal);
    ASSERT_EQ(l.size(), 5u);
    v.aushaengen();
    for (const std::string& p : {hin, zurueck, zwei}) {
        SCOPED_TRACE(p);
        host_.logLines.clear();
        EXPECT_EQ(Lauf({p}), 1) << art;
        EXPECT_TRUE(Baum(v.punkt).empty()) << art << ": nothing is written under the mount point";
        EXPECT_EQ(Baum(q_), q);
        EXPECT_EQ(Baum(lokal), l);
        EXPECT_NE(Protokoll().find("konnte nicht gefunden werden"), std::string::npos) << Protokoll();
        EXPECT_NE(Protokoll().find(z_API_Helper_Functions::GetAPIErrorText(
                      true, static_cast<int>(z_API_Helper_Functions::ERROR_NOT_READY))),
                  std::string::npos)
            << Protokoll();
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, EigenerEinhaengepunkt, ::testing::Values("sshfs", "exfat"),
                         [](const auto& info) { return std::string(info.param); });
