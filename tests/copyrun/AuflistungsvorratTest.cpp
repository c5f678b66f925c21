// Listings taken ahead of the walk, and the progress totals counted beside it.
#include "copyrun/Auflistungsvorrat.h"

#include "LaufTestSupport.h"
#include "platform/RunContext.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>
#include <functional>
#include <map>
#include <set>

using testsupport::MakeDirs;
using testsupport::WriteFile;

namespace {
// The folder whose reading the kernel breaks off, as an I/O error of a network share midway does,
// and after how many reads of it that do not fail.
std::atomic<ino_t> gAbbrechenBei{0};
std::atomic<int> gAbbrechenNach{0};
} // namespace

// Every folder reading of this test program comes here (the program's own readers call it by
// name); it only fails for the folder set above.
extern "C" ssize_t getdents64(int fd, void* puffer, size_t laenge) noexcept {
    struct stat st {};
    if (gAbbrechenBei.load() != 0 && ::fstat(fd, &st) == 0 && st.st_ino == gAbbrechenBei.load() &&
        gAbbrechenNach.fetch_sub(1) <= 0) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_getdents64, fd, puffer, laenge);
}

namespace {

std::vector<std::string> Namen(const std::vector<Listeneintrag>& l) {
    std::vector<std::string> n;
    for (const auto& e : l)
        n.push_back(e.name + (S_ISDIR(e.st.st_mode) ? "/" : ":" + std::to_string(e.st.st_size)));
    return n;
}

std::vector<std::string> Direkt(const std::string& ordner) {
    std::vector<Listeneintrag> l;
    FolderAuflisten(ordner, l);
    return Namen(l);
}

class AuflistungsvorratTest : public ::testing::Test {
  protected:
    testsupport::TempDir tmp_;
    std::string a_ = tmp_ / "a/", b_ = tmp_ / "b/";
    // Three source folders with a file each: "neu" without a counterpart, "leer" with an empty
    // one, "voll" with one that has an entry.
    void DreiOrdner() {
        for (const char* o : {"neu", "leer", "voll"}) {
            MakeDirs(a_ + o);
            WriteFile(a_ + o + "/echt.txt", "1");
        }
        MakeDirs(b_ + "leer");
        MakeDirs(b_ + "voll");
        WriteFile(b_ + "voll/echt.txt", "22");
    }
};

TEST_F(AuflistungsvorratTest, GivesBothListingsInWalkOrderAndDropsWhatTheWalkPassedOver) {
    MakeDirs(a_ + "eins/unten");
    MakeDirs(a_ + "zwei");
    MakeDirs(a_ + "drei/tief");
    WriteFile(a_ + "f.txt", "1");
    WriteFile(a_ + "eins/g.txt", "22");
    WriteFile(a_ + "drei/tief/h.txt", "333");
    MakeDirs(b_ + "eins");
    MakeDirs(b_ + "drei/tief");
    WriteFile(b_ + "drei/tief/h.txt", "4444");

    Auflistungsvorrat v(a_, b_, 2);
    Auflistungsvorrat::Listen l;
    ASSERT_TRUE(v.Holen(a_, l));
    EXPECT_TRUE(l.gelistet);
    EXPECT_EQ(Namen(l.liste), Direkt(a_));
    EXPECT_EQ(Namen(l.gegen), Direkt(b_));
    // The walk descends in the order of the root's listing and leaves some folders out.
    std::vector<std::string> ordner;
    for (const auto& e : l.liste)
        if (S_ISDIR(e.st.st_mode)) ordner.push_back(a_ + e.name + "/");
    ASSERT_EQ(ordner.size(), 3u);
    const auto stelle = [&](const std::string& o) { return std::find(ordner.begin(), ordner.end(), o); };
    const auto eins = stelle(a_ + "eins/"), drei = stelle(a_ + "drei/");
    ASSERT_TRUE(eins != ordner.end() && drei != ordner.end());
    const std::string erster = eins < drei ? a_ + "eins/" : a_ + "drei/";
    const std::string zweiter = eins < drei ? a_ + "drei/" : a_ + "eins/";
    const std::string unterErster = erster + (eins < drei ? "unten/" : "tief/");
    const std::string unterZweiter = zweiter + (eins < drei ? "tief/" : "unten/");

    ASSERT_TRUE(v.Holen(erster, l)); // its subfolder is passed over
    EXPECT_EQ(Namen(l.liste), Direkt(erster));
    ASSERT_TRUE(v.Holen(zweiter, l));
    ASSERT_TRUE(v.Holen(unterZweiter, l));
    EXPECT_EQ(Namen(l.liste), Direkt(unterZweiter));
    const std::string gegen = b_ + unterZweiter.substr(a_.size());
    EXPECT_EQ(Namen(l.gegen), Direkt(gegen));
    // What was passed over, and what was never listed, is not in the supply: the walk lists
    // those itself.
    EXPECT_FALSE(v.Holen(unterErster, l));
    EXPECT_FALSE(v.Holen(a_ + "gibtsnicht/", l));
}

// The walk gives back the listings it is done with, as the walk of a run does; the threads list
// into them again, and nothing of what they held shows in a later listing.
TEST_F(AuflistungsvorratTest, MissingCounterpartAndAWholeTreeWalkedInOrder) {
    // A tree deep and wide enough that the threads run ahead of the walk.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 6; ++j) {
            const std::string o = a_ + "d" + std::to_string(i) + "/e" + std::to_string(j) + "/";
            MakeDirs(o);
            for (int k = 0; k < 4; ++k)
                WriteFile(o + "f" + std::to_string(k), std::string(static_cast<size_t>(i + j + k), 'x'));
            if (j % 2 == 0) MakeDirs(b_ + o.substr(a_.size()));
        }
    MakeDirs(b_);
    Auflistungsvorrat v(a_, b_, 3);
    int geholt = 0;
    Auflistungsvorrat::Rueckgabe zurueck;
    std::function<void(const std::string&)> gehen = [&](const std::string& ordner) {
        Auflistungsvorrat::Listen l;
        ASSERT_TRUE(v.Holen(ordner, l, &zurueck)) << ordner;
        zurueck.clear();
        ++geholt;
        EXPECT_EQ(Namen(l.liste), Direkt(ordner));
        const std::string gegen = b_ + ordner.substr(a_.size());
        std::vector<Listeneintrag> direkt;
        const bool da = FolderAuflisten(gegen, direkt);
        EXPECT_EQ(l.gegenFehler, da ? 0 : ENOENT) << gegen;
        EXPECT_EQ(Namen(l.gegen), Namen(direkt));
        for (const auto& e : l.liste)
            if (S_ISDIR(e.st.st_mode)) gehen(ordner + e.name + "/");
        for (auto* seite : {&l.liste, &l.gegen}) {
            seite->push_back({"schon gesehen", {}});
            zurueck.push_back(std::move(*seite));
        }
    };
    gehen(a_);
    EXPECT_EQ(geholt, 1 + 12 + 12 * 6);
}

// A listing thread that gets no processor for a while (here: held in a signal handler while it
// lists a large folder) is not waited for: the walk lists the folder itself, and the folders
// below it are still supplied.
TEST_F(AuflistungsvorratTest, AThreadThatMakesNoProgressIsNotWaitedFor) {
    const std::string gross = a_ + "gross/", unter = gross + "unter/";
    MakeDirs(unter);
    MakeDirs(b_ + "gross/unter");
    WriteFile(unter + "u.txt", "1");
    for (int k = 0; k < 2000; ++k) {
        WriteFile(gross + "f" + std::to_string(k), "x");
        WriteFile(b_ + "gross/f" + std::to_string(k), "y");
    }
    struct sigaction halten {
    }, vorher{};
    halten.sa_handler = [](int) {
        const timespec t{0, 50'000'000};
        ::nanosleep(&t, nullptr);
    };
    halten.sa_flags = SA_RESTART;
    ASSERT_EQ(::sigaction(SIGUSR1, &halten, &vorher), 0);
    // Every thread of the process but this one (the listing thread among them) is held.
    const auto anhalten = [] {
        DIR* d = ::opendir("/proc/self/task");
        if (!d) return;
        while (dirent* e = ::readdir(d)) {
            const int tid = std::atoi(e->d_name);
            if (tid > 0 && tid != ::gettid()) ::tgkill(::getpid(), tid, SIGUSR1);
        }
        ::closedir(d);
    };
    size_t uebernommen = 0;
    // The thread must be inside the large folder's listing when it is held: tried a few times.
    for (int versuch = 0; versuch < 20 && uebernommen == 0; ++versuch) {
        Auflistungsvorrat v(a_, b_, 1, nullptr, std::chrono::microseconds(0));
        Auflistungsvorrat::Listen l;
        ASSERT_TRUE(v.Holen(a_, l));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        anhalten();
        ASSERT_TRUE(v.Holen(gross, l));
        uebernommen = v.Uebernommen();
        EXPECT_TRUE(l.gelistet);
        EXPECT_EQ(Namen(l.liste), Direkt(gross));
        EXPECT_EQ(Namen(l.gegen), Direkt(b_ + "gross/"));
        ASSERT_TRUE(v.Holen(unter, l));
        EXPECT_EQ(Namen(l.liste), Direkt(unter));
        EXPECT_EQ(Namen(l.gegen), Direkt(b_ + "gross/unter/"));
    }
    ::sigaction(SIGUSR1, &vorher, nullptr);
    EXPECT_GT(uebernommen, 0u);
}

TEST_F(AuflistungsvorratTest, AFolderThatCannotBeListedCarriesItsError) {
    Auflistungsvorrat v(tmp_ / "fehlt/", b_, 1);
    Auflistungsvorrat::Listen l;
    ASSERT_TRUE(v.Holen(tmp_ / "fehlt/", l));
    EXPECT_FALSE(l.gelistet);
    EXPECT_EQ(l.fehler, ENOENT);
}

// A folder whose reading breaks off, at once or after a first part, is a folder that cannot be
// listed, not a shorter one: a run must not take the rest for deleted in the source.
TEST_F(AuflistungsvorratTest, AListingTheKernelBreaksOffIsNoListing) {
    MakeDirs(a_ + "gross");
    // More names than one read takes (32 KB), so that the second read can fail.
    for (int i = 0; i < 1200; ++i)
        WriteFile(a_ + "gross/" + std::string(40, 'n') + std::to_string(i), "");
    struct stat st {};
    ASSERT_EQ(::stat((a_ + "gross").c_str(), &st), 0);
    for (int nach : {0, 1}) {
        gAbbrechenNach = nach;
        gAbbrechenBei = st.st_ino;
        std::vector<Listeneintrag> l;
        errno = 0;
        EXPECT_FALSE(FolderAuflisten(a_ + "gross/", l)) << nach;
        EXPECT_EQ(errno, EIO) << nach;
        EXPECT_TRUE(l.empty()) << nach;
        gAbbrechenBei = 0;
    }
    std::vector<Listeneintrag> l;
    EXPECT_TRUE(FolderAuflisten(a_ + "gross/", l));
    EXPECT_EQ(l.size(), 1200u);
}

// The progress count's listings serve the walk where the counterpart is missing or empty (there
// the walk only copies), and where it has entries while they are about as fresh as the walk's own
// (it decides there what to copy over them and what to delete): otherwise the walk's own listing
// decides, and the kept one is dropped.
TEST_F(AuflistungsvorratTest, TheCountsListingsServeFoldersWithCounterpartOnlyWhileFresh) {
    DreiOrdner();
    // What the count saw: differs from the disk, so that the test sees where a listing came from.
    Listeneintrag alt{"alt.txt", {}};
    alt.st.st_mode = S_IFREG | 0644;
    alt.st.st_size = 7;
    for (const bool frisch : {true, false}) {
        SCOPED_TRACE(frisch ? "fresh" : "older than the walk's own");
        Vorlisten vor(size_t{1} << 20, std::chrono::hours(1),
                      frisch ? Vorlisten::kFrischGegenGefuellt : std::chrono::steady_clock::duration::zero());
        for (const char* o : {"neu/", "leer/", "voll/"})
            vor.Ablegen(a_ + o, {alt});
        // The threads are always waited for here: a walk that lists a folder itself takes it from
        // the disk (a thread got no processor for a while: taken over).
        Auflistungsvorrat v(a_, b_, 2, &vor, std::chrono::hours(1));
        Auflistungsvorrat::Listen l;
        ASSERT_TRUE(v.Holen(a_, l));
        std::vector<std::string> ordner; // in the walk's order
        for (const auto& e : l.liste)
            ordner.push_back(e.name + "/");
        ASSERT_EQ(ordner.size(), 3u);
        for (const std::string& o : ordner) {
            ASSERT_TRUE(v.Holen(a_ + o, l)) << o;
            EXPECT_TRUE(l.gelistet);
            const bool gezaehlt = frisch || o != "voll/";
            EXPECT_EQ(Namen(l.liste), gezaehlt ? std::vector<std::string>{"alt.txt:7"} : Direkt(a_ + o)) << o;
            EXPECT_EQ(Namen(l.gegen), Direkt(b_ + o));
            EXPECT_FALSE(vor.Nehmen(a_ + o, &l.liste)) << o; // handed out or dropped: once only
        }
    }
}

// The copy pool takes a new folder's listing from the supply: listed once, for the pool and the
// walk alike; a folder whose counterpart has entries, or one the walk took already, is not given.
TEST_F(AuflistungsvorratTest, ThePoolTakesTheListingOfAFolderWithoutCounterpartOnlyAndTheWalkTheSame) {
    DreiOrdner();
    Auflistungsvorrat v(a_, b_, 2, nullptr, std::chrono::hours(1));
    std::vector<Listeneintrag> aus;
    Auflistungsvorrat::Listen l;
    ASSERT_TRUE(v.Holen(a_, l));
    for (const char* o : {"leer/", "neu/", "voll/"}) {
        aus.clear();
        const bool ohneGegenstueck = std::string(o) != "voll/";
        EXPECT_EQ(v.Vorliegend(a_ + o, aus), ohneGegenstueck) << o;
        EXPECT_EQ(Namen(aus), ohneGegenstueck ? Direkt(a_ + o) : std::vector<std::string>{}) << o;
    }
    EXPECT_FALSE(v.Vorliegend(a_ + "fehlt/", aus));
    // The walk gets its listings as ever; what it took or passed over is not given any more.
    std::vector<std::string> ordner; // in the walk's order
    for (const auto& e : l.liste)
        ordner.push_back(e.name + "/");
    ASSERT_EQ(ordner.size(), 3u);
    ASSERT_TRUE(v.Holen(a_ + ordner[1], l));
    EXPECT_EQ(Namen(l.liste), Direkt(a_ + ordner[1]));
    EXPECT_EQ(Namen(l.gegen), Direkt(b_ + ordner[1]));
    EXPECT_FALSE(v.Vorliegend(a_ + ordner[1], aus)); // taken
    EXPECT_FALSE(v.Vorliegend(a_ + ordner[0], aus)); // passed over
}

// The walk's listings tell the count the sums and subfolders of the folders they took first,
// below the counted roots only, each once, and nothing once the count is done.
TEST(VorlistenTest, SumsOfTheWalksListingsBelowTheCountedRootsServeTheCountOnce) {
    Listeneintrag datei{"d", {}}, ordner{"o", {}}, link{"l", {}};
    datei.st.st_mode = S_IFREG | 0644;
    datei.st.st_size = 5;
    ordner.st.st_mode = S_IFDIR | 0755;
    ordner.st.st_size = 4096; // a folder's size is no data
    link.st.st_mode = S_IFLNK | 0777;
    link.st.st_size = 3; // a link to a folder is no subfolder: the count never follows it
    Vorlisten v;
    v.ZaehlWurzeln({"/q/"});
    v.Gezaehlt("/q/a/", {datei, ordner, datei, link});
    v.Gezaehlt("/z/a/", {datei});
    Vorlisten::Summen s;
    ASSERT_TRUE(v.Vorgezaehlt("/q/a/", s));
    EXPECT_EQ(s.eintraege, 4);
    EXPECT_EQ(s.bytes, 13);
    EXPECT_EQ(s.unterordner, std::vector<std::string>{"o"});
    EXPECT_FALSE(v.Vorgezaehlt("/q/a/", s));
    EXPECT_FALSE(v.Vorgezaehlt("/z/a/", s));
    v.Schliessen(); // no listings for the walk: the sums go on
    v.Gezaehlt("/q/b/", {datei});
    EXPECT_TRUE(v.Vorgezaehlt("/q/b/", s));
    for (size_t i = 0; i <= Vorlisten::kSummenHoechstens; ++i)
        v.Gezaehlt("/q/" + std::to_string(i) + "/", {datei});
    EXPECT_TRUE(v.Vorgezaehlt("/q/0/", s));
    EXPECT_FALSE(v.Vorgezaehlt("/q/" + std::to_string(Vorlisten::kSummenHoechstens) + "/", s));
    v.Gezaehlt("/q/c/", {datei});
    v.ZaehlungBeendet();
    v.Gezaehlt("/q/d/", {datei});
    EXPECT_FALSE(v.Vorgezaehlt("/q/c/", s));
    EXPECT_FALSE(v.Vorgezaehlt("/q/d/", s));
}

TEST(VorlistenTest, HandsOutNothingTheWalkAskedForAlreadyNorBeyondItsLimitsNorWhenClosed) {
    const std::vector<Listeneintrag> liste{{"x", {}}};
    std::vector<Listeneintrag> aus;
    Vorlisten v;
    EXPECT_FALSE(v.Nehmen("/a/", &aus)); // the walk was first: it listed /a/ itself
    v.Ablegen("/a/", liste);
    EXPECT_FALSE(v.Nehmen("/a/", &aus));
    v.Ablegen("/b/", liste);
    EXPECT_TRUE(v.Nehmen("/b/", &aus));
    EXPECT_EQ(Namen(aus), std::vector<std::string>{"x:0"});
    v.Ablegen("/c/", liste);
    v.Schliessen();
    v.Ablegen("/d/", liste);
    EXPECT_FALSE(v.Nehmen("/c/", &aus));
    EXPECT_FALSE(v.Nehmen("/d/", &aus));

    Vorlisten klein(300), begrenzt;
    begrenzt.Begrenzen(300);
    begrenzt.Begrenzen(size_t{1} << 20); // never more than before
    for (Vorlisten* k : {&klein, &begrenzt}) {
        k->Ablegen("/e/", liste);
        k->Ablegen("/f/", liste); // over the limit
        EXPECT_TRUE(k->Nehmen("/e/", &aus));
        EXPECT_FALSE(k->Nehmen("/f/", &aus));
    }

    // The device the entries lie on comes back, where it is one for all (no mount point among them).
    Listeneintrag hier{"h", {}}, dort{"d", {}};
    hier.st.st_dev = 7;
    dort.st.st_dev = 8;
    Vorlisten geraete;
    geraete.Ablegen("/h/", {hier, hier});
    geraete.Ablegen("/m/", {hier, dort});
    ASSERT_TRUE(geraete.Nehmen("/h/", &aus));
    EXPECT_EQ(aus.at(0).st.st_dev, 7u);
    EXPECT_EQ(aus.at(1).st.st_dev, 7u);
    ASSERT_TRUE(geraete.Nehmen("/m/", &aus));
    EXPECT_EQ(aus.at(0).st.st_dev, 0u);
    EXPECT_EQ(aus.at(1).st.st_dev, 0u);

    Vorlisten alt(size_t{1} << 20, std::chrono::steady_clock::duration::zero());
    alt.Ablegen("/g/", liste); // too old by the time the walk gets there
    EXPECT_FALSE(alt.Nehmen("/g/", &aus));
}

// The totals counted beside the walk are those of a count before it: shown at the pair's end.
class ZaehlHost : public lauftest::LaufHost {
  public:
    std::vector<std::string> eintraege; // every "done / total" text
    void SetVorgangInfo(int index, const std::string& text) override {
        if (index == 16) eintraege.push_back(text);
    }
};

class FortschrittTest : public lauftest::LaufTest {};

TEST_F(FortschrittTest, TotalsOfOneAndTwoWayPairsAsBeforeTheWalk) {
    for (const std::string& w : {q_, z_}) {
        WriteFile(w + "/a.txt", "A");
        MakeDirs(w + "/sub/leer");
        WriteFile(w + "/sub/b.txt", "BB");
    }
    ZaehlHost host;
    Ctx().AktuellesVorgangsfenster = &host;
    // One-way into an empty target and over an equal one: the source's 2 files and 2 folders.
    // Two-way over two equal sides: both sides.
    testsupport::TempDir leer;
    struct Fall {
        int modus;
        std::string ziel, ende; // ende: the last "done / total" text
    };
    for (const Fall& f : {Fall{0, leer.path(), "4 / 4"}, Fall{0, z_, "4 / 4"}, Fall{3, z_, "8 / 8"}}) {
        host.eintraege.clear();
        EXPECT_EQ(
            Lauf({Profil("Zaehlen" + std::to_string(f.modus), q_, f.ziel, "Fortschrittsanzeige=1", f.modus)}),
            0);
        ASSERT_FALSE(host.eintraege.empty());
        EXPECT_EQ(host.eintraege.back(), f.ende) << f.modus;
    }
    Ctx().AktuellesVorgangsfenster = &host_;
}

// A 1:1 run whose source folder cannot be read to its end leaves that folder's counterpart as
// it is and reports the error (whichever thread lists it).
TEST_F(FortschrittTest, ASourceFolderWhoseReadingBreaksOffDeletesNothingInTheTarget) {
    for (const std::string& w : {q_, z_}) {
        MakeDirs(w + "/sub");
        for (const char* n : {"a", "b", "c"})
            WriteFile(w + "/sub/" + n, n);
    }
    const auto vorher = Baum(z_);
    struct stat st {};
    ASSERT_EQ(::stat((q_ + "/sub").c_str(), &st), 0);
    gAbbrechenNach = 0;
    gAbbrechenBei = st.st_ino;
    Lauf({Profil("Abgebrochen", q_, z_, "", 0)});
    gAbbrechenBei = 0;
    EXPECT_EQ(Baum(z_), vorher);
    EXPECT_GT(lauftest::Fehler(), 0);
}

} // namespace

// What the second pass gets back from the kept listings: all a walk and a copy decide with, for
// either side, whether the second side lists the same entries as the first or not.
TEST(ListenablageTest, GivesBackBothSidesAsTheyWereListed) {
    auto eintrag = [](const std::string& name, mode_t mode, off_t size, blkcnt_t blocks, time_t mtime,
                      time_t atime) {
        Listeneintrag e;
        e.name = name;
        e.st.st_mode = mode;
        e.st.st_size = size;
        e.st.st_blocks = blocks;
        e.st.st_mtim = {mtime, 123456789};
        e.st.st_atim = {atime, 987654321};
        return e;
    };
    const time_t spaet = 9300000000; // after 2262
    const std::vector<Listeneintrag> erste{
        eintrag("loch", S_IFREG | 0644, 1 << 20, 8, 1000, 2000), // a file with holes
        eintrag("voll", S_IFREG | 0600, 5000, 16, spaet, 3000),  // every block there
        eintrag("ordner", S_IFDIR | 0755, 4096, 8, 1500, 1500),
        eintrag("", S_IFREG | 0644, 1, 8, 1, 1), // taken out of the listing
        eintrag("leer", S_IFREG | 0644, 0, 0, 1700, 1700)};
    auto anders = [&](auto aendern) {
        auto b = erste;
        aendern(b);
        return b;
    };
    const struct {
        const char* fall;
        std::vector<Listeneintrag> zweite;
    } faelle[] = {
        {"in step", erste},
        {"access times differ", anders([](auto& b) {
             b[1].st.st_atim = {4000, 1};
         })},
        {"a size differs", anders([](auto& b) { b[1].st.st_size = 5001; })},
        {"a date differs", anders([](auto& b) { b[0].st.st_mtim.tv_nsec = 0; })},
        {"holes differ", anders([](auto& b) { b[0].st.st_blocks = 2048; })},
        {"another order", anders([](auto& b) { std::swap(b[0], b[1]); })},
        {"one entry more", anders([&](auto& b) { b.push_back(eintrag("neu", S_IFREG | 0644, 1, 8, 1, 1)); })},
        {"one entry less", anders([](auto& b) { b.pop_back(); })},
        {"empty", {}},
    };
    auto gleich = [](const std::vector<Listeneintrag>& gelistet, const std::vector<Listeneintrag>& aus,
                     const char* fall) {
        std::vector<Listeneintrag> soll;
        for (const auto& e : gelistet)
            if (!e.name.empty()) soll.push_back(e);
        ASSERT_EQ(aus.size(), soll.size()) << fall;
        for (size_t i = 0; i < soll.size(); ++i) {
            const auto &s = soll[i].st, &a = aus[i].st;
            EXPECT_EQ(aus[i].name, soll[i].name) << fall;
            EXPECT_EQ(a.st_mode, s.st_mode) << fall << " " << soll[i].name;
            EXPECT_EQ(a.st_size, s.st_size) << fall << " " << soll[i].name;
            EXPECT_EQ(a.st_mtim.tv_sec, s.st_mtim.tv_sec) << fall << " " << soll[i].name;
            EXPECT_EQ(a.st_mtim.tv_nsec, s.st_mtim.tv_nsec) << fall << " " << soll[i].name;
            EXPECT_EQ(a.st_atim.tv_sec, s.st_atim.tv_sec) << fall << " " << soll[i].name;
            EXPECT_EQ(a.st_atim.tv_nsec, s.st_atim.tv_nsec) << fall << " " << soll[i].name;
            // The copy keeps holes exactly where the listed file had them.
            EXPECT_EQ(a.st_blocks * 512 < a.st_size, s.st_blocks * 512 < s.st_size)
                << fall << " " << soll[i].name;
        }
    };
    Listenablage ablage;
    for (const auto& f : faelle) {
        ablage.Ablegen(std::string("o/") + f.fall, erste, f.zweite);
        ablage.Ablegen(std::string("u/") + f.fall, f.zweite, erste);
    }
    for (const auto& f : faelle) {
        std::vector<Listeneintrag> a, b;
        ASSERT_TRUE(ablage.Nehmen(std::string("o/") + f.fall, a, b)) << f.fall;
        gleich(erste, a, f.fall);
        gleich(f.zweite, b, f.fall);
        ASSERT_TRUE(ablage.Nehmen(std::string("u/") + f.fall, a, b)) << f.fall;
        gleich(f.zweite, a, f.fall);
        gleich(erste, b, f.fall);
        EXPECT_FALSE(ablage.Nehmen(std::string("o/") + f.fall, a, b)) << f.fall; // once only
    }
    EXPECT_TRUE(ablage.Leer());
}

// The store keeps access times only where asked for, and once it is full it keeps no further
// folder (the second pass lists those itself) while what it holds stays as it was.
TEST(ListenablageTest, KeepsAccessTimesWhereAskedAndHoldsToItsBound) {
    auto liste = [](int n) {
        std::vector<Listeneintrag> l(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            auto& e = l[static_cast<size_t>(i)];
            e.name = "datei" + std::to_string(i);
            e.st.st_mode = S_IFREG | 0644;
            e.st.st_size = 100 + i;
            e.st.st_blocks = 8;
            e.st.st_mtim = {1700000000 + i, 5};
            e.st.st_atim = {1800000000 + i, 7};
        }
        return l;
    };
    const auto a = liste(40);
    Listenablage ablage(size_t{1} << 20);
    ablage.Ablegen("ohne/", a, a, false);
    std::vector<Listeneintrag> x, y;
    ASSERT_TRUE(ablage.Nehmen("ohne/", x, y));
    ASSERT_EQ(x.size(), a.size());
    for (const auto* seite : {&x, &y})
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ((*seite)[i].name, a[i].name);
            EXPECT_EQ((*seite)[i].st.st_size, a[i].st.st_size);
            EXPECT_EQ((*seite)[i].st.st_mtim.tv_sec, a[i].st.st_mtim.tv_sec);
            EXPECT_EQ((*seite)[i].st.st_atim.tv_sec, a[i].st.st_mtim.tv_sec); // none kept
        }
    EXPECT_FALSE(ablage.Voll());

    int behalten = 0;
    for (; behalten < 5000 && !ablage.Voll(); ++behalten)
        ablage.Ablegen("o" + std::to_string(behalten) + "/", a, a);
    ASSERT_TRUE(ablage.Voll());
    EXPECT_LE(ablage.Bytes(), size_t{1} << 20);
    EXPECT_GT(behalten, 20);
    EXPECT_FALSE(ablage.Nehmen("o" + std::to_string(behalten - 1) + "/", x, y)); // the one left out
    for (int o = 0; o + 1 < behalten; ++o) {
        ASSERT_TRUE(ablage.Nehmen("o" + std::to_string(o) + "/", x, y)) << o;
        ASSERT_EQ(y.size(), a.size());
        EXPECT_EQ(y[39].st.st_atim.tv_sec, a[39].st.st_atim.tv_sec);
        EXPECT_EQ(y[39].st.st_atim.tv_nsec, 7);
    }
    EXPECT_TRUE(ablage.Leer());
    ablage.Leeren();
    EXPECT_FALSE(ablage.Voll());
}
