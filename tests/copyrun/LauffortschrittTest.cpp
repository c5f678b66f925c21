// What the progress pane is told while a run copies: the copies the pool's workers finished ahead
// of the walk count as done, the pane goes on while the walk waits for them, and one long copy
// (the system routine and the buffered one) moves the durations and the pair's bar.
#include "LaufTestSupport.h"

#include "copyrun/Kopierpool.h"
#include "filesystem/z_Filesystem.h"
#include "platform/CStringCollection.h"
#include "platform/DateSerial.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

using namespace lauftest;
using testsupport::WriteFile;

namespace {

// Copies that take their time: every piece of data waits `ms` first (no reflinks).
class Gebremst : public Dateizugriff {
  public:
    explicit Gebremst(int ms) : ms_(ms) {}
    int Klonen(int, int) override {
        errno = EOPNOTSUPP;
        return -1;
    }
    ssize_t BereichKopieren(int von, int nach, size_t n) override {
        Bremsen();
        return Dateizugriff::BereichKopieren(von, nach, std::min<size_t>(n, 64 << 10));
    }
    ssize_t Schreiben(int fd, const void* p, size_t n) override {
        Bremsen();
        return Dateizugriff::Schreiben(fd, p, n);
    }

  private:
    void Bremsen() const { std::this_thread::sleep_for(std::chrono::milliseconds(ms_)); }
    const int ms_;
};

// The program's clock running `faktor` times as fast as the real one while this lives.
struct SchnelleUhr {
    explicit SchnelleUhr(double faktor) {
        const double basis = DateSerial::Now();
        const auto start = std::chrono::steady_clock::now();
        DateSerial::SetClock([=] {
            const std::chrono::duration<double> vergangen = std::chrono::steady_clock::now() - start;
            return basis + faktor * vergangen.count() / 86400.0;
        });
    }
    ~SchnelleUhr() { DateSerial::SetClock({}); }
    SchnelleUhr(const SchnelleUhr&) = delete;
    SchnelleUhr& operator=(const SchnelleUhr&) = delete;
};

class Lauffortschritt : public LaufTest {
  protected:
    void TearDown() override {
        host_.beiInfo = nullptr;
        host_.beiWert = nullptr;
        LaufTest::TearDown();
    }
};

} // namespace

TEST_F(Lauffortschritt, CopiesFinishedAheadCountUntilTakenAndTheWaitingWalkKeepsShowing) {
    testsupport::MakeDirs(z_);
    std::vector<Kopierpool::Kopie> kopien;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "/f" + std::to_string(i) + ".bin";
        WriteFile(q_ + name, std::string(1000, 'a'));
        Kopierpool::Kopie k{q_ + name, z_ + name, {}};
        ::lstat(k.quelle.c_str(), &k.st);
        kopien.push_back(k);
    }
    Dateizugriff zugriff;
    Kopierpool pool(
        4, zugriff, false, [] { return false; }, [] { return false; });
    pool.Vormerken(kopien);
    ASSERT_TRUE(Warten([&] { return pool.FertigVoraus().dateien == 10; }));
    EXPECT_EQ(pool.FertigVoraus().bytes, 10000);
    const auto abholen = [&](size_t i) {
        std::string temp = z_Filesystem::xTempPathFor(kopien[i].ziel);
        return pool.Abholen(kopien[i].quelle, temp);
    };
    ASSERT_EQ(abholen(0), Kopierpool::Ergebnis::Kopiert);
    EXPECT_EQ(pool.FertigVoraus().dateien, 9);
    // Taking the fourth passes the second and third by: they are done no more.
    ASSERT_EQ(abholen(3), Kopierpool::Ergebnis::Kopiert);
    EXPECT_EQ(pool.FertigVoraus().dateien, 6);
    EXPECT_EQ(pool.FertigVoraus().bytes, 6000);
    pool.Verwerfen();
    EXPECT_EQ(pool.FertigVoraus().dateien, 0);
    EXPECT_EQ(pool.FertigVoraus().bytes, 0);

    // A copy that takes its time: the walk waiting for it calls the display a few times a second.
    Gebremst langsam(150);
    Kopierpool gebremst(
        2, langsam, false, [] { return false; }, [] { return false; });
    std::atomic<int> gezeigt{0};
    gebremst.WartenMit([&] { ++gezeigt; });
    WriteFile(q_ + "/gross.bin", std::string(4 << 16, 'g')); // four pieces: over half a second
    Kopierpool::Kopie k{q_ + "/gross.bin", z_ + "/gross.bin", {}};
    ::lstat(k.quelle.c_str(), &k.st);
    gebremst.Vormerken({k});
    ASSERT_TRUE(Warten([&] { return gebremst.Begonnen() == 1; }));
    std::string temp = z_Filesystem::xTempPathFor(k.ziel);
    EXPECT_EQ(gebremst.Abholen(k.quelle, temp), Kopierpool::Ergebnis::Kopiert);
    EXPECT_GE(gezeigt.load(), 2);
    gebremst.Verwerfen();
}

// One long copy, by the system routine (B) and by the buffered one (C): while it goes on, the
// run's, the profile's and the pair's durations and the pair's bar move (the clock runs twenty
// times as fast, so that a copy of a third of a second lasts some seconds).
TEST_F(Lauffortschritt, OneLongCopyMovesTheDurationsAndThePairsBar) {
    for (const char* routine : {"Kopierroutine=1\n", "Kopierroutine=2\nKopierroutineCbytes=65536\n"}) {
        SCOPED_TRACE(routine);
        std::filesystem::remove_all(z_);
        WriteFile(q_ + "/lang.bin", std::string(2 << 20, 'l'));
        const std::string p = Profil("Lang", q_, z_, routine);
        struct Ereignis {
            int index;
            std::string text;
            int wert;
        };
        std::vector<Ereignis> folge;
        host_.beiInfo = [&](int i, const std::string& t) { folge.push_back({i, t, -1}); };
        host_.beiWert = [&](int i, int w) {
            if (i == 0) folge.push_back({100, "", w});
        };
        auto kv = Fenster();
        kv->SetDateizugriff(std::make_shared<Gebremst>(10));
        CStringCollection liste;
        liste.Add(p);
        {
            SchnelleUhr uhr(20);
            ASSERT_EQ(kv->Start_Kopiervorgang({liste, false}), 0);
        }
        host_.beiInfo = nullptr;
        host_.beiWert = nullptr;
        EXPECT_EQ(testsupport::ReadFile(z_ + "/lang.bin").size(), size_t{2} << 20);
        // The copy: from the first to the last amount copied shown as "done / size".
        const auto waehrend = [&](const Ereignis& e) { return e.index == 13 && e.text.find(" / ") != std::string::npos; };
        const auto von = std::find_if(folge.begin(), folge.end(), waehrend);
        const auto bis = std::find_if(folge.rbegin(), folge.rend(), waehrend).base();
        ASSERT_NE(von, folge.end());
        std::map<int, std::set<std::string>> gezeigt;
        std::set<int> balken;
        for (auto e = von; e != bis; ++e) {
            if (e->index == 100)
                balken.insert(e->wert);
            else
                gezeigt[e->index].insert(e->text);
        }
        for (int label : {17, 18, 6})
            EXPECT_GE(gezeigt[label].size(), 3u) << label;
        EXPECT_GE(balken.size(), 3u);
        EXPECT_GE(gezeigt[7].size(), 3u); // the pair's bytes done
    }
}

// A copy checked by MD5 (the content comparison after the copy): while the source and the copy are
// digested, the pane names the action and the file, and bytes done, the file's bar and time and
// the run's durations arrive (the profile's pause of 80 ms per MiB makes each digest of 16 MiB last
// about 1.3 s).
TEST_F(Lauffortschritt, TheDigestsOfAContentComparisonShowTheirProgress) {
    WriteFile(q_ + "/gross.bin", std::string(16 << 20, 'g'));
    const std::string p = Profil("Pruefsumme", q_, z_,
                                 "Binaervergleich=1\nBinaervergleichAUTO=0\nKopierregel_BinaervergleichMethode=2\n"
                                 "KopierroutineCbytes=1048576\nKopierroutineCpause=80\n");
    struct Ereignis {
        int index;
        std::string text;
    };
    std::vector<Ereignis> folge;
    host_.beiInfo = [&](int i, const std::string& t) { folge.push_back({i, t}); };
    host_.beiWert = [&](int i, int w) {
        if (i == 1) folge.push_back({101, std::to_string(w)});
    };
    ASSERT_EQ(Lauf({p}), 0) << Fehlerlog();
    host_.beiInfo = nullptr;
    host_.beiWert = nullptr;
    EXPECT_EQ(testsupport::ReadFile(z_ + "/gross.bin").size(), size_t{16} << 20);
    const auto digest = [](const Ereignis& e) {
        return e.index == 11 && e.text.find(" - ERSTELLE MD5 CHECKSUMME") != std::string::npos;
    };
    const auto von = std::find_if(folge.begin(), folge.end(), digest);
    ASSERT_NE(von, folge.end());
    EXPECT_EQ(std::count_if(folge.begin(), folge.end(), digest), 2);
    // Until the next action of the run.
    auto bis = std::find_if(std::next(von), folge.end(), [&](const Ereignis& e) {
        return e.index == 11 && !digest(e);
    });
    std::map<int, std::set<std::string>> gezeigt;
    for (auto e = von; e != bis; ++e)
        gezeigt[e->index].insert(e->text);
    EXPECT_TRUE(gezeigt[12].count("gross.bin"));
    int bytes = 0;
    for (const auto& t : gezeigt[13])
        bytes += t.find(" / ") != std::string::npos;
    EXPECT_GE(bytes, 2);
    std::set<std::string> balken = gezeigt[101];
    balken.erase("0"), balken.erase("100");
    EXPECT_FALSE(balken.empty());
    gezeigt[8].erase("-");
    EXPECT_FALSE(gezeigt[8].empty()); // the file's time
    EXPECT_FALSE(gezeigt[17].empty()); // the run's duration
}

// The folder being worked on is shown as the folder itself, without a wildcard behind it: while
// the totals are counted, on the walk's way in both directions and while a folder goes into the
// backup folder.
TEST_F(Lauffortschritt, TheFolderBeingWorkedOnIsShownWithoutAWildcard) {
    const std::string backup = tmp_.path() + "/sicherung";
    struct Fall {
        int modus;
        std::string optionen, extra;
    };
    const Fall faelle[] = {
        // A file filter has the totals counted folder by folder.
        {0, "Fortschrittsanzeige=1\nDatenLöschen=2\nBackupordnerWasSichern=15\nBackupordner=" + backup + "\n",
         "[FilterDateien]\nF0=*.tmp\nF0Check=1\n"},
        {3, "Fortschrittsanzeige=1\n", ""},
    };
    for (const Fall& f : faelle) {
        std::filesystem::remove_all(q_);
        std::filesystem::remove_all(z_);
        Datei(q_ + "/sub/a.txt", "a");
        Datei(q_ + "/sub/x.tmp", "x");
        Datei(z_ + "/alt/b.txt", "b");
        std::vector<std::string> gezeigt;
        host_.beiInfo = [&](int index, const std::string& text) {
            if (index == 10 || index == 12) gezeigt.push_back(std::to_string(index) + " " + text);
        };
        const std::string p =
            Profil("Ordneranzeige" + std::to_string(f.modus), q_, z_, f.optionen, f.modus, f.extra);
        ASSERT_EQ(Lauf({p}), 0) << Fehlerlog();
        host_.beiInfo = nullptr;
        EXPECT_NE(std::find(gezeigt.begin(), gezeigt.end(), "10 " + q_ + "/sub"), gezeigt.end()) << f.modus;
        for (const std::string& t : gezeigt) EXPECT_EQ(t.find('*'), std::string::npos) << f.modus << ": " << t;
    }
}

// A two-way run counts each entry of either side as it was at the start once: the way back does
// not count again the copies the way there made on its side, so that the pane never shows more
// done than its total and ends at it (with and without a file filter, which has the totals
// counted before the walk; with a new folder on either side and files on both).
TEST_F(Lauffortschritt, ATwoWayRunEndsWithAsManyDoneAsThereAreEntries) {
    for (const std::string& filter : {std::string(), std::string("[FilterDateien]\nF0=*.tmp\nF0Check=1\n")}) {
        for (const int modus : {3, 4}) {
            std::filesystem::remove_all(q_);
            std::filesystem::remove_all(z_);
            // 2 files and a folder with 2 files in the source, 1 file, a shared one and a folder
            // with 1 file in the target: 5 + 4 entries, the shared pair counted on both sides (the
            // way there makes 4 entries in the target, which the way back meets).
            Datei(q_ + "/a.txt", "a");
            Datei(q_ + "/beide.txt", "b");
            Datei(q_ + "/neu/c.txt", "c");
            Datei(q_ + "/neu/d.txt", "d");
            Datei(z_ + "/e.txt", "e");
            Datei(z_ + "/beide.txt", "b");
            Datei(z_ + "/alt/f.txt", "f");
            std::vector<std::pair<int64_t, int64_t>> gezeigt;
            host_.beiInfo = [&](int index, const std::string& text) {
                const size_t strich = text.find(" / ");
                if (index == 16 && strich != std::string::npos)
                    gezeigt.emplace_back(std::stoll(text.substr(0, strich)),
                                         std::stoll(text.substr(strich + 3)));
            };
            const std::string p = Profil("Zweiweg" + std::to_string(modus) + (filter.empty() ? "" : "f"), q_,
                                         z_, "Fortschrittsanzeige=1\n", modus, filter);
            ASSERT_EQ(Lauf({p}), 0) << Fehlerlog();
            host_.beiInfo = nullptr;
            ASSERT_FALSE(gezeigt.empty()) << modus;
            for (const auto& [erledigt, gesamt] : gezeigt)
                EXPECT_LE(erledigt, gesamt) << modus << " " << filter << ": " << erledigt << " / " << gesamt;
            EXPECT_EQ(gezeigt.back(), std::make_pair(int64_t{9}, int64_t{9})) << modus << " " << filter;
            EXPECT_TRUE(std::filesystem::exists(z_ + "/neu/d.txt"));
            EXPECT_TRUE(std::filesystem::exists(q_ + "/alt/f.txt"));
        }
    }
}
