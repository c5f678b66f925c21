// The durations the progress panel shows while a copy preview runs: the run's, the profile's and
// the folder pair's, each counted from its own start.
#include "preview/Vorschaulauf.h"

#include "TestSupport.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "reporting/Berichtsstand.h"

#include <cstdio>
#include <unistd.h>
#include <map>
#include <mutex>

using namespace testsupport;

namespace {

constexpr double kSekunde = 1.0 / 86400.0;

class Fenster : public Vorschaufenster {
  public:
    std::vector<std::string> angehakt;
    std::vector<std::string> AngehakteProfile() override { return angehakt; }
};

// Records the duration labels. The clock moves on by `vorPaar` when a pair's source is shown,
// and by a second at every reading once the comparison has begun.
class Uhrhost : public RecordingHost {
  public:
    double* uhr = nullptr;
    double vorPaar = 0;
    bool vergleich = false;
    std::mutex m;
    std::map<int, std::vector<std::string>> labels;
    void SetVorgangInfo(int index, const std::string& text) override {
        std::lock_guard lock(m);
        if (index == 3 && text != "-") *uhr += vorPaar;
        if (index == 2 && text.rfind("Vergleiche", 0) == 0) vergleich = true;
        if (index == 6 || index == 17 || index == 18) labels[index].push_back(text);
    }
};

// "H:MM:SS" in seconds.
int64_t Sekunden(const std::string& t) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(t.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
    return int64_t{h} * 3600 + m * 60 + s;
}

class VorschauDauerTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        DateSerial::SetClock([this] {
            std::lock_guard lock(host_.m);
            if (host_.vergleich) uhr_ += kSekunde;
            return uhr_;
        });
        host_.uhr = &uhr_;
        Ctx().AktuellesVorgangsfenster = &host_;
        Ctx().Options.KopiervorschauOhneBestaetigung = 1;
        MakeDirs(tmp_ / "q"), MakeDirs(tmp_ / "z");
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            WriteFile(tmp_ / "q" + "/" + n, n);
        const std::string pfad = Ctx().ProfilOrdner + "dauer.pas";
        WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=" + tmp_ / "q" +
                            "\nQ0Check=1\n[Zielordner]\nZ0=" + tmp_ / "z" + "\nZ0Check=1\n");
        fenster_.angehakt = {pfad};
    }
    void TearDown() override {
        Ctx().AktuellesVorgangsfenster = nullptr;
        DataFolderTest::TearDown();
    }
    double uhr_ = 46000.5; // noon, on a whole second
    Uhrhost host_;
    Fenster fenster_;
    TempDir tmp_;
};

TEST_F(VorschauDauerTest, DurationsCountFromTheRunTheProfileAndThePairStart) {
    // An earlier run left its moments behind: none of them may show through.
    auto& f = modReporting::Fortschritt();
    f.VorgangStartzeit = f.ProfilStartzeit = f.OrdnerpaarStartzeit = uhr_ - 1.0;
    host_.vorPaar = 65 * kSekunde; // the profile's set-up takes 65 seconds before the pair starts

    modVorschaulauf::Start_Kopiervorschau(0, false, false, fenster_);

    // The comparison refreshed the panel: the run and the profile began together 65 seconds and
    // a few readings before, the pair when the profile's set-up was done.
    ASSERT_GE(host_.labels[17].size(), 2u);
    EXPECT_EQ(host_.labels[17].front(), "0:00:00"); // set at the run start
    const int64_t lauf = Sekunden(host_.labels[17].back());
    EXPECT_GE(lauf, 65);
    EXPECT_LT(lauf, 65 + 60);
    ASSERT_FALSE(host_.labels[18].empty());
    EXPECT_EQ(host_.labels[18].back(), host_.labels[17].back());
    ASSERT_FALSE(host_.labels[6].empty());
    const int64_t paar = Sekunden(host_.labels[6].back());
    EXPECT_GE(paar, 0);
    EXPECT_EQ(lauf - paar, 65);
}

} // namespace

TEST_F(VorschauDauerTest, ProfileLogGoesBesideTheProfileNotIntoTheWorkingFolder) {
    const std::string pfad = fenster_.angehakt.front();
    WriteFile(pfad, ReadFile(pfad) + "[Optionen]\nLogdatei=1\n");
    ::unlink("dauer.log");

    modVorschaulauf::Start_Kopiervorschau(0, false, false, fenster_);

    EXPECT_TRUE(Exists(Ctx().ProfilOrdner + "dauer.log"));
    EXPECT_FALSE(Exists("dauer.log"));
}
