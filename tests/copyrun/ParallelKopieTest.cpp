// Copies made ahead on the copy pool's workers: the pool on its own (taking, passing by, a full
// disk, STOP and kill -9 with eight copies open) and runs of the program at 1 and at 8 workers,
// which must leave the same trees and write the same log.
#include "LaufTestSupport.h"

#include "copyrun/Kopierpool.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "preview/Report.h"
#include "runsupport/modVorgang.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

// The file access of the system copy, holding every copy after its first block until `offen`
// copies are open at once (or a bound of some seconds passed), then calling `allesOffen` once.
class Sammelzugriff : public Dateizugriff {
  public:
    explicit Sammelzugriff(int offen) : offen_(offen) {}
    std::function<void()> allesOffen;
    std::atomic<int> drin{0};
    int Klonen(int, int) override {
        errno = EOPNOTSUPP;
        return -1;
    }
    ssize_t BereichKopieren(int von, int nach, size_t anzahl) override {
        const ssize_t r = Dateizugriff::BereichKopieren(von, nach, std::min<size_t>(anzahl, 64 << 10));
        Warten();
        return r;
    }
    ssize_t Schreiben(int fd, const void* p, size_t n) override {
        const ssize_t r = Dateizugriff::Schreiben(fd, p, std::min<size_t>(n, 64 << 10));
        Warten();
        return r;
    }

  private:
    void Warten() {
        thread_local bool gezaehlt = false;
        if (gezaehlt) return;
        gezaehlt = true;
        if (++drin == offen_ && allesOffen) allesOffen();
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (drin < offen_ && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int offen_;
};

std::vector<std::string> Namen(const std::string& ordner) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(ordner))
        n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

size_t Temporaere(const std::string& wurzel) {
    size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(wurzel))
        n += z_Filesystem::xCopyTempPid(e.path().filename().string()) != 0;
    return n;
}

// The copies of `n` files f<i>.bin of `groesse` bytes from `q` to `z`, as the walk hands them over.
std::vector<Kopierpool::Kopie> Kopien(const std::string& q, const std::string& z, int n, size_t groesse) {
    std::vector<Kopierpool::Kopie> k;
    for (int i = 0; i < n; ++i) {
        const std::string name = "/f" + std::to_string(i) + ".bin";
        WriteFile(q + name, std::string(groesse, static_cast<char>('a' + i % 26)));
        Kopierpool::Kopie x{q + name, z + name, {}};
        ::lstat(x.quelle.c_str(), &x.st);
        k.push_back(x);
    }
    return k;
}

// A small tmpfs of its own (root only; false where it cannot be mounted).
struct KleinerDatentraeger {
    std::string pfad;
    bool da = false;
    KleinerDatentraeger(const std::string& p, const char* groesse) : pfad(p) {
        fs::create_directories(p);
        da = ::mount("tmpfs", p.c_str(), "tmpfs", 0, (std::string("size=") + groesse).c_str()) == 0;
    }
    ~KleinerDatentraeger() {
        if (da) ::umount2(pfad.c_str(), MNT_DETACH);
    }
};

// Runs `vormerken` on a pool of eight workers in a child process that is killed (kill -9) once
// eight copies are open; the child's process id.
pid_t MitAchtOffenenKopienGetoetet(const std::function<void(Kopierpool&)>& vormerken) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        Sammelzugriff zugriff(8);
        zugriff.allesOffen = [] { ::kill(::getpid(), SIGKILL); };
        Kopierpool pool(
            8, zugriff, false, [] { return false; }, [] { return false; });
        vormerken(pool);
        Warten([] { return false; }); // until the eighth open copy kills the process
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFSIGNALED(status));
    return kind;
}

class ParallelKopie : public LaufTest {
  protected:
    void TearDown() override {
        Kopierpool::SetFaedenzahl(0);
        LaufTest::TearDown();
    }
};

} // namespace

TEST_F(ParallelKopie, CopiesAreTakenInTheWalksOrderAndThosePassedByLeaveNothing) {
    fs::create_directories(z_);
    auto kopien = Kopien(q_, z_, 40, 3000);
    std::atomic<bool> stopp{false};
    Dateizugriff zugriff;
    Kopierpool pool(
        8, zugriff, true, [&] { return stopp.load(); }, [] { return false; });
    pool.Vormerken(kopien);
    std::vector<std::string> genommen;
    for (int i = 0; i < 40; ++i) {
        // The walk is slower than the workers here: they have begun this copy when it comes.
        ASSERT_TRUE(Warten([&] { return pool.Begonnen() > static_cast<size_t>(i); }));
        if (i % 5 == 3) continue; // the walk decided otherwise
        std::string temp = z_Filesystem::xTempPathFor(kopien[static_cast<size_t>(i)].ziel);
        ASSERT_EQ(pool.Abholen(kopien[static_cast<size_t>(i)].quelle, temp), Kopierpool::Ergebnis::Kopiert)
            << i;
        // The finished copy is a temporary file beside the target, the walk's from now on.
        EXPECT_EQ(fs::path(temp).parent_path(), fs::path(kopien[static_cast<size_t>(i)].ziel).parent_path());
        EXPECT_NE(z_Filesystem::xCopyTempPid(fs::path(temp).filename().string()), 0) << temp;
        EXPECT_EQ(ReadFile(temp), ReadFile(kopien[static_cast<size_t>(i)].quelle)) << i;
        struct stat st {};
        ASSERT_EQ(::stat(temp.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, kopien[static_cast<size_t>(i)].st.st_mtim.tv_sec);
        EXPECT_EQ(st.st_mode & 07777, kopien[static_cast<size_t>(i)].st.st_mode & 07777);
        genommen.push_back(fs::path(temp).filename().string());
    }
    // A file that is no copy of the pool's, and one taken a second time (a retry), are the walk's.
    std::string anders = z_Filesystem::xTempPathFor(z_ + "/anders");
    EXPECT_EQ(pool.Abholen(q_ + "/anders", anders), Kopierpool::Ergebnis::Unbekannt);
    std::string nochmal = z_Filesystem::xTempPathFor(kopien[0].ziel);
    EXPECT_EQ(pool.Abholen(kopien[0].quelle, nochmal), Kopierpool::Ergebnis::Unbekannt);
    pool.Verwerfen();
    std::sort(genommen.begin(), genommen.end());
    EXPECT_EQ(Namen(z_), genommen); // only the taken copies, under the names handed back
}

// While the walk copies a large file the workers begin nothing; they go on once it asks again.
TEST_F(ParallelKopie, NothingIsBegunWhileTheWalkCopiesALargeFile) {
    fs::create_directories(z_);
    auto kopien = Kopien(q_, z_, 6, 3000);
    Dateizugriff zugriff;
    Kopierpool pool(
        4, zugriff, false, [] { return false; }, [] { return false; });
    pool.Alleine();
    pool.Vormerken(kopien);
    EXPECT_EQ(pool.Begonnen(), 0u);
    std::string temp = z_Filesystem::xTempPathFor(kopien[0].ziel);
    EXPECT_EQ(pool.Abholen(kopien[0].quelle, temp), Kopierpool::Ergebnis::Uebernommen);
    ASSERT_TRUE(Warten([&] { return pool.Begonnen() == 5; }));
    temp = z_Filesystem::xTempPathFor(kopien[1].ziel);
    EXPECT_EQ(pool.Abholen(kopien[1].quelle, temp), Kopierpool::Ergebnis::Kopiert);
    pool.Verwerfen();
}

// The workers copy ahead of the walk no further than the window: so many copies per worker, and
// data of so many bytes in all (files of holes here, which copy at once); taking copies moves it.
TEST_F(ParallelKopie, TheWorkersCopyAheadNoFurtherThanTheWindowInFilesAndInBytes) {
    fs::create_directories(z_);
    const auto warten = [](Kopierpool& pool, size_t n) {
        EXPECT_TRUE(Warten([&] { return pool.Begonnen() >= n; })) << pool.Begonnen();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(pool.Begonnen(), n);
    };
    Dateizugriff zugriff;
    {
        const size_t fenster = Kopierpool::kVorausJeFaden;
        auto kopien = Kopien(q_, z_, static_cast<int>(fenster + 40), 10);
        Kopierpool pool(
            1, zugriff, false, [] { return false; }, [] { return false; });
        pool.Vormerken(kopien);
        warten(pool, fenster);
        // A quarter of the window taken lets the worker go on to its end.
        for (size_t i = 0; i < fenster / 4; ++i) {
            std::string temp = z_Filesystem::xTempPathFor(kopien[i].ziel);
            ASSERT_EQ(pool.Abholen(kopien[i].quelle, temp), Kopierpool::Ergebnis::Kopiert);
            ::unlink(temp.c_str());
        }
        warten(pool, fenster + 40);
        pool.Verwerfen();
    }
    fs::remove_all(q_), fs::remove_all(z_);
    fs::create_directories(q_), fs::create_directories(z_);
    // As large as the pool takes them; four fill the bytes allowed ahead.
    const int64_t gross = Kopierpool::kGrosseDatei;
    static_assert(4 * Kopierpool::kGrosseDatei == Kopierpool::kVorausBytes);
    std::vector<Kopierpool::Kopie> kopien;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "/l" + std::to_string(i) + ".bin";
        WriteFile(q_ + name, "x");
        ASSERT_EQ(::truncate((q_ + name).c_str(), gross), 0);
        Kopierpool::Kopie k{q_ + name, z_ + name, {}};
        ::lstat(k.quelle.c_str(), &k.st);
        kopien.push_back(k);
    }
    Kopierpool pool(
        4, zugriff, false, [] { return false; }, [] { return false; });
    pool.Vormerken(kopien);
    // No fifth begins until the walk takes two (a quarter of the bytes free again).
    warten(pool, 4);
    for (int i = 0; i < 2; ++i) {
        std::string temp = z_Filesystem::xTempPathFor(kopien[static_cast<size_t>(i)].ziel);
        ASSERT_EQ(pool.Abholen(kopien[static_cast<size_t>(i)].quelle, temp), Kopierpool::Ergebnis::Kopiert);
        ::unlink(temp.c_str());
    }
    warten(pool, 6);
    pool.Verwerfen();
}

TEST_F(ParallelKopie, WorkerCountFollowsTheSettingTheEnvironmentAndTheVolume) {
    Kopierpool::SetFaedenzahl(3);
    EXPECT_EQ(Kopierpool::Faedenzahl(q_, z_), 3);
    Kopierpool::SetFaedenzahl(0);
    // The suite itself may run with the variable set: the tests after this one keep it.
    const char* vorher = std::getenv("TOLVANE_KOPIERFAEDEN");
    const std::optional<std::string> gesetzt = vorher ? std::optional<std::string>(vorher) : std::nullopt;
    ::setenv("TOLVANE_KOPIERFAEDEN", "8", 1);
    EXPECT_EQ(Kopierpool::Faedenzahl(q_, z_), 8);
    ::unsetenv("TOLVANE_KOPIERFAEDEN");
    EXPECT_EQ(Kopierpool::ArtVon("/dev/shm"), Kopierpool::Datentraeger::Schnell);
    const int n = Kopierpool::Faedenzahl("/dev/shm", "/dev/shm");
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 8);
    // Servers' volumes get several copies in flight, local FUSE drivers one.
    using D = Kopierpool::Datentraeger;
    const struct {
        unsigned long magie;
        const char* typ;
        D art;
    } faelle[] = {{0x65735546, "fuse.sshfs", D::Netz},      {0x65735546, "fuse.gvfsd-fuse", D::Netz},
                  {0x65735546, "fuseblk", D::Langsam},      {0x65735546, "fuse.exfat", D::Langsam},
                  {0x6969, "nfs4", D::Netz},                {0xFF534D42, "cifs", D::Netz},
                  {0xFE534D42, "smb3", D::Netz},            {0xEF53, "ext4", D::Schnell},
                  {0x01021994, "tmpfs", D::Schnell}};
    for (const auto& f : faelle)
        EXPECT_EQ(Kopierpool::ArtNachTyp(f.magie, f.typ), f.art) << f.typ;
    if (gesetzt) ::setenv("TOLVANE_KOPIERFAEDEN", gesetzt->c_str(), 1);
}

TEST_F(ParallelKopie, StopWithAFullPoolEndsEveryCopyAndLeavesNoTemporaryFile) {
    fs::create_directories(z_);
    auto kopien = Kopien(q_, z_, 16, 1 << 20);
    std::atomic<bool> stopp{false};
    Sammelzugriff zugriff(8);
    zugriff.allesOffen = [&] { stopp = true; };
    Kopierpool pool(
        8, zugriff, false, [&] { return stopp.load(); }, [] { return false; });
    pool.Vormerken(kopien);
    ASSERT_TRUE(Warten([&] { return zugriff.drin.load() == 8; }));
    for (const auto& k : kopien) {
        std::string temp = z_Filesystem::xTempPathFor(k.ziel);
        EXPECT_EQ(pool.Abholen(k.quelle, temp), Kopierpool::Ergebnis::Uebernommen);
    }
    pool.Verwerfen();
    EXPECT_TRUE(Namen(z_).empty());
}

TEST_F(ParallelKopie, FullDiskWithEightCopiesOpenRemovesEveryTemporaryFileAndReportsNoFalseCopy) {
    KleinerDatentraeger klein(tmp_ / "klein", "2m");
    if (!klein.da) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string z = klein.pfad + "/z";
    fs::create_directories(z);
    auto kopien = Kopien(q_, z, 16, 400 << 10);
    Sammelzugriff zugriff(8);
    int kopiert = 0, uebernommen = 0;
    {
        Kopierpool pool(
            8, zugriff, false, [] { return false; }, [] { return false; });
        pool.Vormerken(kopien);
        ASSERT_TRUE(Warten([&] { return zugriff.drin.load() == 8; }));
        for (const auto& k : kopien) {
            std::string temp = z_Filesystem::xTempPathFor(k.ziel);
            const auto e = pool.Abholen(k.quelle, temp);
            if (e == Kopierpool::Ergebnis::Kopiert) {
                ++kopiert;
                EXPECT_EQ(ReadFile(temp), ReadFile(k.quelle)) << k.quelle; // complete, or not reported
                ::unlink(temp.c_str());
            } else {
                EXPECT_EQ(e, Kopierpool::Ergebnis::Uebernommen);
                ++uebernommen;
                EXPECT_FALSE(Exists(temp));
            }
        }
    }
    EXPECT_EQ(zugriff.drin.load(), 8);
    EXPECT_GT(uebernommen, 0);
    EXPECT_EQ(kopiert + uebernommen, 16);
    EXPECT_TRUE(Namen(z).empty());

    // The run on the full disk: what it reports as copied is there whole, nothing else is left.
    Kopierpool::SetFaedenzahl(8);
    std::string fuellen(1400 << 10, 'x');
    WriteFile(klein.pfad + "/voll.bin", fuellen);
    ASSERT_GT(Lauf({Profil("Voll", q_, z, "")}), 0);
    size_t da = 0;
    for (const auto& k : kopien)
        if (Exists(k.ziel)) {
            ++da;
            EXPECT_EQ(ReadFile(k.ziel), ReadFile(k.quelle)) << k.ziel;
        }
    EXPECT_EQ(Temporaere(z), 0u);
    const auto& s = modVorgang::ReportLauf().Statistik;
    EXPECT_EQ(static_cast<size_t>(s.Info.DateienErstellt[1]), da) << Protokoll();
    EXPECT_GE(s.Fehlergesamt, 1);
    EXPECT_NE(Protokoll().find("Beim Kopieren ist ein Fehler aufgetreten"), std::string::npos) << Protokoll();
}

// kill -9 while eight workers have a copy open: only temporary files of the dead process stay,
// and the next run removes them and copies everything.
TEST_F(ParallelKopie, KillWithEightCopiesOpenLeavesOnlyTemporaryFilesTheNextRunCleans) {
    fs::create_directories(z_);
    auto kopien = Kopien(q_, z_, 12, 1 << 20);
    const pid_t kind = MitAchtOffenenKopienGetoetet([&](Kopierpool& pool) { pool.Vormerken(kopien); });
    // At least the eight open copies are left (workers that ran on while the signal was on its way
    // may have begun more), and nothing but temporary files of the killed process.
    const auto reste = Namen(z_);
    EXPECT_GE(reste.size(), 8u);
    for (const auto& r : reste)
        EXPECT_EQ(z_Filesystem::xCopyTempPid(r), kind) << r;

    Kopierpool::SetFaedenzahl(8);
    ASSERT_EQ(Lauf({Profil("NachKill", q_, z_, "")}), 0);
    EXPECT_EQ(Temporaere(z_), 0u);
    EXPECT_EQ(Baum(z_), Baum(q_));
}

// New folders: the workers copy their files into a temporary folder of each beside the target
// folder to come, which becomes the target folder when the walk makes it; what the walk does not
// take goes, and never a file that took a copy's name since.
TEST_F(ParallelKopie, NewFoldersAreCopiedAheadIntoTemporaryFoldersThatBecomeTheTargetFolders) {
    fs::create_directories(z_);
    std::vector<std::vector<Kopierpool::Kopie>> ordner;
    for (const char* n : {"n1", "n2", "n3"})
        ordner.push_back(Kopien(q_ + "/" + n, z_ + "/" + n, 6, 2000));
    Dateizugriff zugriff;
    Kopierpool pool(
        8, zugriff, false, [] { return false; }, [] { return false; });
    pool.OrdnerBetreten(q_ + "/", z_ + "/", {{"n1"}, {"n2"}, {"n3"}});
    ASSERT_TRUE(Warten([&] { return pool.Begonnen() == 18; }));
    // Nothing under a target's name yet: three temporary folders of this process.
    for (const auto& n : Namen(z_))
        EXPECT_EQ(z_Filesystem::xCopyTempPid(n), ::getpid()) << n;
    EXPECT_EQ(Namen(z_).size(), 3u);

    // n1: the walk makes the folder and takes four of its six copies (in the walk's order, the
    // folder's listing); one file's name is taken by something else meanwhile.
    ASSERT_TRUE(pool.OrdnerEinsetzen(q_ + "/n1/", z_ + "/n1"));
    EXPECT_TRUE(fs::is_directory(z_ + "/n1"));
    ::unlink(ordner[0][4].ziel.c_str());
    WriteFile(ordner[0][4].ziel, "the walk's own");
    for (const auto& e : fs::directory_iterator(q_ + "/n1")) {
        const std::string name = e.path().filename().string();
        if (name == "f1.bin" || name == "f4.bin") continue;
        std::string temp = z_Filesystem::xTempPathFor(z_ + "/n1/" + name);
        ASSERT_EQ(pool.Abholen(e.path().string(), temp), Kopierpool::Ergebnis::Kopiert) << name;
        EXPECT_EQ(temp, z_ + "/n1/" + name); // already under its name
        EXPECT_EQ(ReadFile(temp), ReadFile(e.path().string()));
    }
    pool.OrdnerVerlassen(q_ + "/n1/");
    EXPECT_EQ(Namen(z_ + "/n1"), (std::vector<std::string>{"f0.bin", "f2.bin", "f3.bin", "f4.bin", "f5.bin"}));
    EXPECT_EQ(ReadFile(ordner[0][4].ziel), "the walk's own");

    // n2: the walk passes it by; n3: made by the walk itself (its temporary folder was not used).
    ASSERT_TRUE(fs::create_directory(z_ + "/n3"));
    EXPECT_FALSE(pool.OrdnerEinsetzen(q_ + "/n3/", z_ + "/n3"));
    std::string temp = z_Filesystem::xTempPathFor(ordner[2][0].ziel);
    ASSERT_EQ(pool.Abholen(ordner[2][0].quelle, temp), Kopierpool::Ergebnis::Kopiert);
    EXPECT_EQ(z_Filesystem::xCopyTempPid(fs::path(temp).parent_path().filename().string()), ::getpid());
    ASSERT_EQ(::rename(temp.c_str(), ordner[2][0].ziel.c_str()), 0);
    pool.OrdnerVerlassen(q_ + "/n3/");
    pool.Verwerfen();
    EXPECT_EQ(Namen(z_), (std::vector<std::string>{"n1", "n3"}));
    EXPECT_EQ(Namen(z_ + "/n3"), (std::vector<std::string>{"f0.bin"}));
}

// Two names that are one on the target volume (a case-insensitive one): the copy that comes second
// finds its name taken in the temporary folder, replaces nothing and is left to the walk.
TEST_F(ParallelKopie, ACopyWhoseNameIsTakenInItsNewFolderReplacesNothingAndIsTheWalks) {
    // While f0.bin is copied, something named f1.bin appears beside it, as "F1.BIN" would be on a
    // volume that does not tell case; one worker, so that f1.bin's copy begins after that.
    class Belegend : public Dateizugriff {
      public:
        ssize_t BereichKopieren(int von, int nach, size_t anzahl) override {
            char pfad[4096];
            const ssize_t n =
                ::readlink(("/proc/self/fd/" + std::to_string(nach)).c_str(), pfad, sizeof pfad - 1);
            const fs::path temp(std::string(pfad, static_cast<size_t>(std::max<ssize_t>(n, 0))));
            const std::string name = temp.filename().string();
            if (name == "f0.bin" || name.starts_with(".f0.bin."))
                std::ofstream(temp.parent_path() / "f1.bin") << "the other name's";
            return Dateizugriff::BereichKopieren(von, nach, anzahl);
        }
    } zugriff;
    fs::create_directories(z_);
    Kopien(q_ + "/neu", z_ + "/neu", 3, 5000);
    Kopierpool pool(
        1, zugriff, false, [] { return false; }, [] { return false; });
    pool.OrdnerBetreten(q_ + "/", z_ + "/", {{"neu"}});
    ASSERT_TRUE(Warten([&] { return pool.Begonnen() == 3; }));
    ASSERT_TRUE(pool.OrdnerEinsetzen(q_ + "/neu/", z_ + "/neu"));
    // In the walk's order, the folder's listing.
    for (const auto& e : fs::directory_iterator(q_ + "/neu")) {
        const std::string name = e.path().filename().string();
        std::string temp = z_Filesystem::xTempPathFor(z_ + "/neu/" + name);
        EXPECT_EQ(pool.Abholen(e.path().string(), temp),
                  name == "f1.bin" ? Kopierpool::Ergebnis::Uebernommen : Kopierpool::Ergebnis::Kopiert)
            << name;
    }
    pool.OrdnerVerlassen(q_ + "/neu/");
    EXPECT_EQ(ReadFile(z_ + "/neu/f1.bin"), "the other name's");
    EXPECT_EQ(Namen(z_ + "/neu"), (std::vector<std::string>{"f0.bin", "f1.bin", "f2.bin"}));
}

// Copies in a new folder are made under their names while the folder is the pool's temporary
// one: the folder takes the target's name only once they are finished, so that a crash never
// leaves an unfinished copy under a target name.
TEST_F(ParallelKopie, ANewFolderTakesItsNameOnlyOnceTheCopiesInItAreFinished) {
    class Haltend : public Dateizugriff {
      public:
        ssize_t BereichKopieren(int von, int nach, size_t anzahl) override {
            ++begonnen;
            while (!weiter)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Dateizugriff::BereichKopieren(von, nach, anzahl);
        }
        std::atomic<int> begonnen{0};
        std::atomic<bool> weiter{false};
    } zugriff;
    fs::create_directories(z_);
    // Files large enough for two workers to share the folder.
    Kopien(q_ + "/neu", z_ + "/neu", 2, Kopierpool::kMitarbeitGroesse);
    Kopierpool pool(
        2, zugriff, false, [] { return false; }, [] { return false; });
    pool.OrdnerBetreten(q_ + "/", z_ + "/", {{"neu"}});
    ASSERT_TRUE(Warten([&] { return zugriff.begonnen == 2; }));
    std::atomic<bool> eingesetzt{false};
    std::thread walk([&] { eingesetzt = pool.OrdnerEinsetzen(q_ + "/neu/", z_ + "/neu"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(z_ + "/neu")); // both copies are still being made
    zugriff.weiter = true;
    walk.join();
    ASSERT_TRUE(eingesetzt);
    for (const char* name : {"f0.bin", "f1.bin"}) {
        std::string temp = z_Filesystem::xTempPathFor(z_ + "/neu/" + name);
        ASSERT_EQ(pool.Abholen(q_ + "/neu/" + name, temp), Kopierpool::Ergebnis::Kopiert) << name;
        EXPECT_EQ(ReadFile(temp), ReadFile(q_ + "/neu/" + name));
    }
    pool.OrdnerVerlassen(q_ + "/neu/");
    EXPECT_EQ(Namen(z_ + "/neu"), (std::vector<std::string>{"f0.bin", "f1.bin"}));
}

// The small files of a folder are made by one worker (workers creating files side by side in one
// folder wait for each other on its lock), several folders at once; a folder of large files takes
// several workers.
TEST_F(ParallelKopie, EachFoldersSmallFilesAreMadeByOneWorkerAndLargeOnesBySeveral) {
    class Faeden : public Dateizugriff {
      public:
        ssize_t BereichKopieren(int von, int nach, size_t anzahl) override {
            char pfad[64], ziel[4096] = {};
            std::snprintf(pfad, sizeof pfad, "/proc/self/fd/%d", nach);
            const ssize_t n = ::readlink(pfad, ziel, sizeof ziel - 1);
            // The folder by its name, also while it is the pool's temporary folder (".name.…").
            std::string ordner = n > 0 ? fs::path(ziel).parent_path().filename().string() : "";
            if (!ordner.empty() && ordner[0] == '.') ordner = ordner.substr(1, ordner.find('.', 1) - 1);
            {
                std::lock_guard<std::mutex> lk(m);
                wer[ordner].insert(std::this_thread::get_id());
            }
            // Long enough for every worker to look for work meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return Dateizugriff::BereichKopieren(von, nach, anzahl);
        }
        std::mutex m;
        std::map<std::string, std::set<std::thread::id>> wer;
    } zugriff;
    fs::create_directories(z_);
    std::vector<Kopierpool::Unterordner> neu;
    for (int o = 0; o < 4; ++o) {
        const std::string n = "k" + std::to_string(o);
        Kopien(q_ + "/" + n, z_ + "/" + n, 12, 2000);
        neu.push_back({n});
    }
    Kopien(q_ + "/gross", z_ + "/gross", 8, Kopierpool::kMitarbeitGroesse);
    neu.push_back({"gross"});
    Kopierpool pool(
        8, zugriff, false, [] { return false; }, [] { return false; });
    pool.OrdnerBetreten(q_ + "/", z_ + "/", neu);
    ASSERT_TRUE(Warten([&] { return pool.Begonnen() == 4 * 12 + 8; }));
    pool.Verwerfen();
    std::set<std::thread::id> alle;
    for (int o = 0; o < 4; ++o) {
        const auto& f = zugriff.wer["k" + std::to_string(o)];
        EXPECT_EQ(f.size(), 1u) << o;
        alle.insert(f.begin(), f.end());
    }
    EXPECT_GT(alle.size(), 1u); // several folders at once
    EXPECT_GT(zugriff.wer["gross"].size(), 1u);
}

// kill -9 while eight copies into new folders are open: only temporary folders of the dead
// process are left, which the next run removes.
TEST_F(ParallelKopie, KillWithEightCopiesIntoNewFoldersLeavesOnlyTemporaryFoldersTheNextRunCleans) {
    fs::create_directories(z_);
    std::vector<Kopierpool::Unterordner> neu;
    for (int o = 0; o < 8; ++o) {
        const std::string n = "o" + std::to_string(o);
        Kopien(q_ + "/" + n, z_ + "/" + n, 3, 1 << 20);
        neu.push_back({n});
    }
    const pid_t kind =
        MitAchtOffenenKopienGetoetet([&](Kopierpool& pool) { pool.OrdnerBetreten(q_ + "/", z_ + "/", neu); });
    const auto reste = Namen(z_);
    EXPECT_FALSE(reste.empty());
    for (const auto& r : reste) {
        EXPECT_EQ(z_Filesystem::xCopyTempPid(r), kind) << r;
        EXPECT_TRUE(fs::is_directory(z_ + "/" + r)) << r;
    }
    Kopierpool::SetFaedenzahl(8);
    ASSERT_EQ(Lauf({Profil("NachKill", q_, z_, "")}), 0);
    EXPECT_EQ(Baum(z_), Baum(q_));
}

namespace {

// The log without its times: clock times and dates, durations and rates (a number before a unit
// of time or rate), and with `von` replaced by `nach`.
std::string OhneZeiten(const std::string& log, const std::string& von, const std::string& nach) {
    std::string text = log;
    for (size_t p = text.find(von); !von.empty() && p != std::string::npos;
         p = text.find(von, p + nach.size()))
        text.replace(p, von.size(), nach);
    std::string aus;
    size_t i = 0;
    auto ziffer = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (i < text.size()) {
        if (!ziffer(i)) {
            aus += text[i++];
            continue;
        }
        size_t e = i;
        int doppelpunkte = 0, punkte = 0;
        while (e < text.size() &&
               (ziffer(e) || ((text[e] == ':' || text[e] == '.' || text[e] == ',') && ziffer(e + 1)))) {
            doppelpunkte += text[e] == ':';
            punkte += text[e] == '.';
            ++e;
        }
        const std::string danach = text.substr(e, 6);
        const bool einheit = danach.rfind(" s", 0) == 0 || danach.rfind(" ms", 0) == 0 ||
                             danach.rfind("ms", 0) == 0 || danach.rfind(" MB/s", 0) == 0 ||
                             danach.rfind(" KB/s", 0) == 0 || danach.rfind(" Sek", 0) == 0;
        aus += doppelpunkte > 0 || punkte >= 2 || einheit ? std::string("#") : text.substr(i, e - i);
        i = e;
    }
    return aus;
}

// A tree of the kinds a walk meets: new files in several folders, one beside a subfolder, an
// update, a link, a large file, empty folders.
void Gemischt(const std::string& q, const std::string& z) {
    for (int o = 0; o < 6; ++o)
        for (int i = 0; i < 40; ++i)
            Datei(q + "/o" + std::to_string(o) + "/f" + std::to_string(i) + ".txt",
                  std::string(static_cast<size_t>(100 + 37 * i), static_cast<char>('a' + o)));
    Datei(q + "/o1/unter/tief.txt", "tief");
    Datei(q + "/o2/alt.txt", "neu", T0 + 100);
    Datei(z + "/o2/alt.txt", "alt", T0);
    // A link of a fixed, old date, as the other entries have.
    ::symlink("f1.txt", (q + "/o3/verweis").c_str());
    const timespec t[2] = {{T0, 0}, {T0, 0}};
    ::utimensat(AT_FDCWD, (q + "/o3/verweis").c_str(), t, AT_SYMLINK_NOFOLLOW);
    Datei(q + "/o4/gross.bin", std::string((64 << 20) + 1, 'g'));
    testsupport::MakeDirs(q + "/leer/auch");
}

} // namespace

TEST_F(ParallelKopie, OneWayAndTwoWayRunsAtOneAndEightWorkersLeaveTheSameTreesAndLog) {
    struct Art {
        const char* name;
        int modus;
        const char* optionen;
    };
    const std::string backup = tmp_ / "backup";
    const std::string sichern = "DatenImZielLöschen=1\nDatenLöschen=2\nBackupordnerWasSichern=15\nBackupordner=" + backup + "\n";
    const std::vector<Art> arten = {
        {"Einweg", 0, "DatenImZielLöschen=1\n"},
        {"Zweiweg", 3,
         "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\nDateiDatumskonflikt=1\n"},
        // Files of the target that the walk moves into the backup folder while the workers copy
        // the new files of the same folders.
        {"Sicherung", 0, sichern.c_str()},
    };
    for (const auto& art : arten) {
        std::map<int, std::string> logs;
        std::map<int, std::map<std::string, std::string>> baeume;
        std::map<int, std::vector<std::pair<int, std::string>>> profilLogs;
        std::map<int, std::multiset<std::string>> gesichert;
        const bool mitSicherung = std::string(art.name) == "Sicherung";
        for (int faeden : {1, 8}) {
            fs::remove_all(q_);
            fs::remove_all(z_);
            fs::remove_all(backup);
            fs::remove(Ctx().LogOrdner + "/protokoll.log");
            dienste_->profilLog.clear();
            Gemischt(q_, z_);
            if (art.modus == 3) Datei(z_ + "/o5/drueben.txt", "drueben");
            if (mitSicherung)
                for (int o = 0; o < 6; ++o)
                    for (int i = 0; i < 20; ++i)
                        Datei(z_ + "/o" + std::to_string(o) + "/weg" + std::to_string(i) + ".txt",
                              "weg " + std::to_string(o) + " " + std::to_string(i));
            Kopierpool::SetFaedenzahl(faeden);
            const uint64_t vorher = Kopierpool::AbgeholtInsgesamt();
            const std::string p = Profil(art.name + std::to_string(faeden), q_, z_, art.optionen, art.modus);
            ASSERT_EQ(Lauf({p}), 0) << art.name << faeden;
            const uint64_t vomPool = Kopierpool::AbgeholtInsgesamt() - vorher;
            if (faeden == 1) {
                EXPECT_EQ(vomPool, 0u);
            } else {
                EXPECT_GT(vomPool, 0u) << art.name; // copies were made ahead
            }
            EXPECT_EQ(Temporaere(z_), 0u);
            baeume[faeden] = Baum(z_);
            if (mitSicherung) {
                // What the backup folder holds, by name and content (its folder names carry the time).
                for (const auto& [pfad, inhalt] : Baum(backup))
                    if (pfad.back() != '/') gesichert[faeden].insert(fs::path(pfad).filename().string() + "=" + inhalt);
                EXPECT_EQ(gesichert[faeden].size(), 6u * 20u + 1u) << faeden; // and the updated alt.txt
            }
            profilLogs[faeden] = dienste_->profilLog; // every copy, deletion and new folder in order
            // A second run finds the same.
            ASSERT_EQ(Lauf({p}), 0);
            // The profile's name is the one difference between the two runs.
            logs[faeden] = OhneZeiten(Protokoll(), art.name + std::to_string(faeden), art.name);
        }
        EXPECT_EQ(baeume[1], baeume[8]) << art.name;
        EXPECT_EQ(gesichert[1], gesichert[8]) << art.name;
        EXPECT_EQ(baeume[8].count("o4/gross.bin"), 1u);
        EXPECT_EQ(logs[1], logs[8]) << art.name;
        EXPECT_FALSE(logs[1].empty());
        EXPECT_EQ(profilLogs[1], profilLogs[8]) << art.name;
        EXPECT_GT(profilLogs[1].size(), 240u);
    }
}

TEST_F(ParallelKopie, StopDuringTheRunEndsAtTheSameFileAtOneAndEightWorkers) {
    std::map<int, std::string> logs;
    std::map<int, std::map<std::string, std::string>> baeume;
    std::map<int, std::vector<std::pair<int, std::string>>> profilLogs;
    for (int faeden : {1, 8}) {
        fs::remove_all(q_);
        fs::remove_all(z_);
        fs::remove(Ctx().LogOrdner + "/protokoll.log");
        dienste_->profilLog.clear();
        Gemischt(q_, z_);
        Kopierpool::SetFaedenzahl(faeden);
        int dateien = 0;
        host_.beiInfo = [&](int index, const std::string&) {
            if (index == 12 && ++dateien == 50) Ctx().Vorgangsstatus = 2; // STOP at the 50th file
        };
        Lauf({Profil("Stopp" + std::to_string(faeden), q_, z_, "")});
        host_.beiInfo = {};
        EXPECT_EQ(Temporaere(z_), 0u) << faeden;
        profilLogs[faeden] = dienste_->profilLog;
        baeume[faeden] = Baum(z_);
        for (const auto& [pfad, inhalt] : baeume[faeden])
            if (pfad.back() != '/') {
                EXPECT_EQ(inhalt, ReadFile(q_ + "/" + pfad)) << pfad;
            }
        logs[faeden] = OhneZeiten(Protokoll(), "Stopp" + std::to_string(faeden), "Stopp");
    }
    EXPECT_EQ(baeume[1], baeume[8]);
    EXPECT_EQ(logs[1], logs[8]);
    EXPECT_EQ(profilLogs[1], profilLogs[8]);
    EXPECT_LT(baeume[1].size(), 200u); // it did stop
}
