// A copy run of a profile with snapshots on a real btrfs volume (a loop-mounted image): the run
// starts the snapshot agent, reads a file that another program holds open for writing from the
// snapshot, releases the snapshot and ends the agent; what a killed agent left is removed by the
// next one. Skipped where no btrfs volume can be made and mounted (not root, no btrfs-progs).
#include "LaufTestSupport.h"

#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "snapshotclient/VSSClass.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <linux/btrfs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
namespace fs = std::filesystem;

// The snapshot agents that are children of this process.
std::vector<pid_t> Agenten() {
    std::vector<pid_t> pids;
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream f(e.path() / "stat");
        std::string zeile;
        if (!std::getline(f, zeile)) continue;
        const size_t klammer = zeile.rfind(')');
        if (zeile.find("(shadow64)") == std::string::npos || klammer == std::string::npos) continue;
        char zustand = 0;
        int ppid = 0;
        if (std::sscanf(zeile.c_str() + klammer + 1, " %c %d", &zustand, &ppid) == 2 && ppid == ::getpid() &&
            zustand != 'Z')
            pids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return pids;
}

// The snapshots in the volume's snapshot area.
std::vector<std::string> Snapshots(const std::string& volume) {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(volume + "/.tolvane-snapshots", ec))
        namen.push_back(e.path().filename());
    return namen;
}

// The run's host; when the snapshot is ready, `beimSnapshot` runs (the test changes the files).
class SnapshotHost : public LaufHost {
  public:
    std::function<void()> beimSnapshot;
    void LogLine(const std::string& a, const std::string& text, long farbe, bool fett) override {
        LaufHost::LogLine(a, text, farbe, fett);
        if (beimSnapshot && text.find("wurde erfolgreich für Laufwerk") != std::string::npos) {
            beimSnapshot();
            beimSnapshot = nullptr;
        }
    }
};

class SnapshotLaufTest : public LaufTest {
  protected:
    void SetUp() override {
        LaufTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a btrfs image needs root";
        if (std::system("command -v mkfs.btrfs > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "mkfs.btrfs is missing (Debian package btrfs-progs)";
        abbild_ = tmp_ / "btrfs.img";
        volume_ = tmp_ / "vol";
        fs::create_directories(volume_);
        { std::ofstream(abbild_).close(); }
        fs::resize_file(abbild_, 160u << 20);
        if (std::system(("mkfs.btrfs -q -f '" + abbild_ + "' > /dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "mkfs.btrfs failed";
        if (std::system(("mount -o loop '" + abbild_ + "' '" + volume_ + "' > /dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "mounting the btrfs image was refused here";
        eingehaengt_ = true;
        // The agent lies beside the program, and writes its Message.log there.
        fs::create_symlink(testsupport::Programmordner() + "/shadow64", Ctx().ProgramFolder + "/shadow64");
        Ctx().AktuellesVorgangsfenster = &schnappHost_;
    }
    void TearDown() override {
        if (schreiber_ > 0) {
            ::kill(schreiber_, SIGKILL);
            ::waitpid(schreiber_, nullptr, 0);
        }
        if (eingehaengt_) {
            // Whatever a failed test left in the volume goes with it.
            std::system(("umount -l '" + volume_ + "' > /dev/null 2>&1").c_str());
        }
        LaufTest::TearDown();
    }

    // A writer process that holds `pfad` open for writing; a byte on its pipe makes it write
    // `text` at the start of the file, and it answers when the text is on disk.
    void Schreiber(const std::string& pfad, const std::string& text) {
        int auftrag[2], antwort[2];
        ASSERT_EQ(::pipe(auftrag), 0);
        ASSERT_EQ(::pipe(antwort), 0);
        schreiber_ = ::fork();
        ASSERT_GE(schreiber_, 0);
        if (schreiber_ == 0) {
            const int fd = ::open(pfad.c_str(), O_WRONLY);
            char c = fd >= 0 ? 'o' : 'x';
            (void)!::write(antwort[1], &c, 1);
            while (::read(auftrag[0], &c, 1) == 1) {
                (void)!::pwrite(fd, text.data(), text.size(), 0);
                ::fsync(fd);
                (void)!::write(antwort[1], &c, 1);
            }
            ::_exit(0);
        }
        ::close(auftrag[0]);
        ::close(antwort[1]);
        auftrag_ = auftrag[1];
        antwort_ = antwort[0];
        char c = 0;
        ASSERT_EQ(::read(antwort_, &c, 1), 1);
        ASSERT_EQ(c, 'o');
    }
    void Schreiben() {
        char c = 'w';
        ASSERT_EQ(::write(auftrag_, &c, 1), 1);
        ASSERT_EQ(::read(antwort_, &c, 1), 1);
    }

    SnapshotHost schnappHost_;
    std::string abbild_, volume_;
    bool eingehaengt_ = false;
    pid_t schreiber_ = -1;
    int auftrag_ = -1, antwort_ = -1;
};

TEST_F(SnapshotLaufTest, FileOpenForWritingIsCopiedFromTheSnapshotAndNothingOutlivesTheRun) {
    const std::string quelle = volume_ + "/daten";
    Datei(quelle + "/offen.dat", "VORHER");
    Datei(quelle + "/frei.txt", "ALT");

    // An agent killed while it held its snapshot leaves the snapshot behind.
    {
        VSSClass client;
        std::string pfad = volume_, fehler;
        ASSERT_EQ(client.CopyVSS(pfad, fehler), 0) << fehler;
        const auto agenten = Agenten();
        ASSERT_EQ(agenten.size(), 1u);
        ::kill(agenten[0], SIGKILL);
        for (int i = 0; i < 200 && !Agenten().empty(); ++i)
            ::usleep(10000);
    }
    ASSERT_EQ(Snapshots(volume_).size(), 1u);

    Schreiber(quelle + "/offen.dat", "NACHHER");
    testsupport::WriteFile(quelle + "/frei.txt", "NEU");
    // Once the run's snapshot is there, the file held open changes and is read from the
    // snapshot; the other is read live. (A file that changes after the run listed it is no good
    // live copy at all: it is read from the snapshot like one held open.)
    schnappHost_.beimSnapshot = [&] { Schreiben(); };
    const std::string p = Profil("Schnapp", quelle, z_, "VSS=1\n");
    EXPECT_EQ(Lauf({p}), 0);
    EXPECT_EQ(ReadFile(z_ + "/offen.dat"), "VORHER");
    EXPECT_EQ(ReadFile(quelle + "/offen.dat"), "NACHHER");
    EXPECT_EQ(ReadFile(z_ + "/frei.txt"), "NEU");

    const std::string log = Protokoll();
    EXPECT_NE(log.find("Starte Schnappschussdienst für Laufwerk " + volume_ + "..."), std::string::npos);
    EXPECT_NE(log.find("Der Schnappschussdienst wurde erfolgreich für Laufwerk " + volume_ +
                       " initialisiert."),
              std::string::npos);
    EXPECT_NE(log.find("Der Schnappschuss des Laufwerks " + volume_ + " wurde beendet."), std::string::npos);
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    // The agent ended, its snapshot and the one the killed agent left are gone.
    EXPECT_TRUE(Agenten().empty());
    EXPECT_TRUE(Snapshots(volume_).empty());
    EXPECT_NE(ReadFile(Ctx().ProgramFolder + "/Message.log").find("BackupComps->DeleteSnapshots"),
              std::string::npos);
}

// A source that is a subvolume of its own, nested in the volume's top one (which a snapshot of
// the top does not hold): the snapshot is taken of that subvolume, and the file held open is
// copied from it.
TEST_F(SnapshotLaufTest, SourceThatIsANestedSubvolumeIsCopiedFromASnapshotOfIt) {
    {
        const int fd = ::open(volume_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        btrfs_ioctl_vol_args args{};
        std::strncpy(args.name, "quelle", BTRFS_PATH_NAME_MAX);
        const int rc = ::ioctl(fd, BTRFS_IOC_SUBVOL_CREATE, &args);
        ::close(fd);
        ASSERT_EQ(rc, 0) << std::strerror(errno);
    }
    const std::string quelle = volume_ + "/quelle";
    Datei(quelle + "/unter/offen.dat", "VORHER");
    Datei(quelle + "/frei.txt", "ALT");
    Schreiber(quelle + "/unter/offen.dat", "NACHHER");
    schnappHost_.beimSnapshot = [&] { Schreiben(); };
    const std::string p = Profil("Unterband", quelle, z_, "VSS=1\n");
    EXPECT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_EQ(ReadFile(z_ + "/unter/offen.dat"), "VORHER");
    EXPECT_EQ(ReadFile(z_ + "/frei.txt"), "ALT");
    EXPECT_FALSE(Exists(z_ + "/.tolvane-snapshots"));
    const std::string log = Protokoll();
    EXPECT_NE(log.find("Der Schnappschussdienst wurde erfolgreich für Laufwerk " + quelle + " initialisiert."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_TRUE(Agenten().empty());
    EXPECT_TRUE(Snapshots(volume_).empty());
    EXPECT_FALSE(Exists(quelle + "/.tolvane-snapshots"));
}

} // namespace
