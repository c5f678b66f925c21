/*
 * Checks how transfer progress turns into labels, bars and return codes on a fake panel. Apart
 * from the duration test, the tests use a fixture that makes the panel the current operation
 * window and feeds the code a clock that moves only when a test changes it. A transfer test first
 * announces the file size, then moves the clock, then calls a copy or move callback and reads the
 * panel. The run status in the shared context decides whether a callback continues, waits or
 * cancels.
 */
#include "ReportingFixture.h"
#include "platform/DateSerial.h"
#include "reporting/Fortschritt.h"

#include <thread>

using namespace testsupport;

namespace {
// Clock values count days, so one second is 1/86400.
constexpr double kSek = 1.0 / 86400.0;

class FortschrittTest : public ReportingTest {
  protected:
    void SetUp() override {
        ReportingTest::SetUp();
        // The lambda reads now_ at each call, so adding to now_ moves time without sleeping.
        DateSerial::SetClock([this] { return now_; });
        Ctx().AktuellesVorgangsfenster = &host_;
    }
    double now_ = DateSerial::FromParts(2025, 3, 7, 14, 0, 0);
    PanelHost host_;
};
} // namespace

TEST(Dauertext, HoursAreNotPaddedAndMayPassADay) {
    // 3725 s is 1 h, 2 min and 5 s; 90000 s is 25 h and does not wrap at midnight.
    for (auto [s, text] : std::vector<std::pair<int64_t, std::string>>{
             {0, "0:00:00"}, {59, "0:00:59"}, {3725, "1:02:05"}, {90000, "25:00:00"}})
        EXPECT_EQ(modVorgang::Dauertext(s), text);
}

TEST_F(FortschrittTest, StopRequestsCancelAtOnceEvenWithoutARefreshDue) {
    // The clock stays put from here on, so no refresh falls due and the result depends on the
    // status alone. A return of 1 cancels the transfer, 0 lets it go on.
    modVorgang::DateifortschrittVorbereiten(100);
    for (int status : {2, 3, 4}) {
        Ctx().Vorgangsstatus = status;
        EXPECT_EQ(modVorgang::Vorgang_CopyFileExProgress(100, 10), 1);
        EXPECT_EQ(modVorgang::Vorgang_MoveFileProgress(100, 10), 1);
    }
    Ctx().Vorgangsstatus = 0;
    EXPECT_EQ(modVorgang::Vorgang_CopyFileExProgress(100, 10), 0);
}

TEST_F(FortschrittTest, SpeedOfAMoveDividesBy1024000AndOfACopyBy1048576) {
    Gebietsschema ort("C.UTF-8"); // numbers with the C locale's signs
    for (bool move : {true, false}) {
        // Preparing again restarts the measurement, so both rounds see 10 s although the clock
        // keeps adding up. 10485760 bytes in 10 s are 1048576 per second: 1.024 by the move
        // divisor, 1.00 by the copy divisor.
        modVorgang::DateifortschrittVorbereiten(10485760);
        now_ += 10 * kSek;
        const int rc = move ? modVorgang::Vorgang_MoveFileProgress(10485760, 10485760)
                            : modVorgang::Vorgang_CopyFileExProgress(10485760, 10485760);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(host_.labels[1], move ? "1.02" : "1.00") << move;
        EXPECT_EQ(host_.labels[8], "0:00:10");
        EXPECT_EQ(host_.labels[9], "0:00:00");
        EXPECT_EQ(host_.bars[1], 100);
    }
}

TEST_F(FortschrittTest, AFileRefreshComesAtMostEveryHalfSecond) {
    Gebietsschema ort("C.UTF-8"); // numbers with the C locale's signs
    modVorgang::DateifortschrittVorbereiten(1000);
    modVorgang::Vorgang_CopyFileExProgress(1000, 100);
    // No time has passed since the preparation, so label 13 must not have been written at all.
    EXPECT_EQ(host_.labels.count(13), 0u);
    now_ += kSek;
    modVorgang::Vorgang_CopyFileExProgress(1000, 500);
    EXPECT_EQ(host_.labels[13], "500 / 1,000");
    EXPECT_EQ(host_.bars[1], 50);
}

TEST_F(FortschrittTest, PairBarKeepsItsValueAtTheTotalWhileTheLabelMoves) {
    Gebietsschema ort("C.UTF-8"); // numbers with the C locale's signs
    Fortschrittsstand& f = modReporting::Fortschritt();
    f.OrdnerpaarGroesse = 2048;
    f.OrdnerpaarEinheit = 1024;
    f.OrdnerpaarGroesseText = "2.00 KB";
    f.OrdnerpaarEintraege = 4;
    f.OrdnerpaarEintraegeErledigt = 2;
    modVorgang::Show_Fortschritt_Ordnerpaar(1024);
    EXPECT_EQ(host_.bars[0], 50);
    // 4096 is past the total of 2048, so the bar stays at the 50 set by 1024, while the label
    // still divides by the unit: 4096 / 1024 = 4.00.
    modVorgang::Show_Fortschritt_Ordnerpaar(4096);
    EXPECT_EQ(host_.bars[0], 50);
    EXPECT_EQ(host_.labels[7], "4.00 / 2.00 KB");
    EXPECT_EQ(host_.labels[16], "2 / 4");
}

TEST_F(FortschrittTest, PairProgressDependsOnTheKindOfRun) {
    modReporting::Fortschritt().OrdnerpaarGroesse = 100;
    struct Fall {
        int typ;
        uint8_t anzeige;
        bool gezeigt;
    };
    // Type 1 shows nothing even with the display on, type 0 follows the profile's setting, and
    // type 2 shows progress even with it off.
    for (Fall f : {Fall{1, 1, false}, Fall{0, 0, false}, Fall{0, 1, true}, Fall{2, 0, true}}) {
        host_.labels.clear();
        Ctx().AktuellerVorgangTyp = f.typ;
        modReporting::Profil().Fortschrittsanzeige = f.anzeige;
        modVorgang::Show_Fortschritt_Ordnerpaar(10);
        EXPECT_EQ(host_.labels.count(16) == 1, f.gezeigt) << f.typ << " " << int(f.anzeige);
    }
}

TEST_F(FortschrittTest, ResetLeavesRunAndProfileDurations) {
    host_.labels[17] = "1:00:00";
    host_.labels[18] = "0:30:00";
    modVorgang::Vorgang_ResetInfoDisplay();
    EXPECT_EQ(host_.labels[17], "1:00:00");
    EXPECT_EQ(host_.labels[18], "0:30:00");
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(host_.labels[i], "-");
}

TEST_F(FortschrittTest, PauseHoldsTheTransferUntilTheRunGoesOn) {
    modVorgang::DateifortschrittVorbereiten(100);
    // Two seconds make a refresh due before the paused callback runs. The clock then stands still,
    // so only the status change can end the wait.
    now_ += 2 * kSek;
    Ctx().Vorgangsstatus = 1;
    std::thread weiter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Ctx().Vorgangsstatus = 0;
    });
    EXPECT_EQ(modVorgang::Vorgang_CopyFileExProgress(100, 50), 0);
    // Joining is required before the thread object goes out of scope, or its destructor would
    // terminate the program.
    weiter.join();
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 0);
    EXPECT_GT(host_.events, 1);
}

TEST_F(FortschrittTest, TrayAnimationAlternatesOnlyWhileOn) {
    modVorgang::Vorgang_AnimateTaskbarIcon();
    EXPECT_TRUE(host_.bilder.empty());
    modReporting::Fortschritt().TaskbarIconAnimation = 1;
    modVorgang::Vorgang_AnimateTaskbarIcon();
    modVorgang::Vorgang_AnimateTaskbarIcon();
    EXPECT_EQ(host_.bilder, (std::vector<int>{1, 0}));
}
