/*
 * Checks how logs are trimmed by age, deleted and assigned to a viewer, using real files in the
 * context's log folder. The fixture fixes the clock at 8:00 on 7 March 2025 and builds dated lines
 * relative to that day in the context's timestamp format. A trim test writes a log, cuts it to a
 * number of days, then compares content and file metadata. An empty return string accompanies both
 * a finished trim and a log left as it was.
 */
#include "ReportingFixture.h"
#include "platform/DateSerial.h"
#include "platform/VbFormat.h"
#include "reporting/LogWartung.h"
#include "reporting/ProfilLog.h"

#include <cmath>
#include <sys/stat.h>

using namespace testsupport;

namespace {

class LogWartungTest : public ReportingTest {
  protected:
    void SetUp() override {
        ReportingTest::SetUp();
        DateSerial::SetClock([this] { return heute_; });
        log_ = Ctx().LogOrdner + "/test.log";
    }
    // A line dated `tageAlt` calendar days before today (late in that day).
    std::string Zeile(int tageAlt, const std::string& text) const {
        // Flooring gives midnight, and 0.99 of a day puts the line at 23:45:36. A 30-day-old line
        // is then only about 29.3 times 24 hours before the clock, so the tests notice if age is
        // measured in elapsed time instead of calendar days.
        return VbFormat::FormatDate(std::floor(heute_) - tageAlt + 0.99, Ctx().ZeitstempelFormat) + " - " +
               text;
    }
    double heute_ = DateSerial::FromParts(2025, 3, 7, 8, 0, 0);
    std::string log_;
};

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

} // namespace

TEST_F(LogWartungTest, TrimKeepsExactlyTheLinesFromTheFirstYoungEnoughOne) {
    const std::string alt = Join({"Kopf ohne Datum", Zeile(31, "a"), Zeile(30, "b"), "  Fortsetzung von b"});
    const std::string jung =
        Join({Zeile(29, "c"), "  Fortsetzung von c", Zeile(40, "älter, aber nach c"), Zeile(0, "d")});
    WriteFile(log_, alt + jung);
    EXPECT_EQ(modGlobalFunctions::Cut_Logfile(log_, 30), "");
    EXPECT_EQ(ReadFile(log_), jung);
    EXPECT_FALSE(Exists(log_ + ".tmp"));
}

TEST_F(LogWartungTest, LogsThatNeedNoTrimStayUntouched) {
    struct Fall {
        const char* name;
        std::string inhalt;
        int tage;
    };
    // No trim happens if the first dated line is already young, or if no line is young enough to
    // start from. With 0 days, today's line has age 0, which is not below the limit, so only a
    // line from a later day could start the kept part.
    const std::vector<Fall> faelle{
        {"first dated line young", Join({Zeile(3, "a"), Zeile(90, "b")}), 30},
        {"every line too old", Join({Zeile(60, "a"), Zeile(31, "b")}), 30},
        {"no dated line", Join({"x - y", "frei"}), 30},
        {"days 0 without future lines", Join({Zeile(0, "a"), Zeile(1, "b")}), 0},
    };
    for (const Fall& f : faelle) {
        WriteFile(log_, f.inhalt);
        struct stat vorher {};
        ::stat(log_.c_str(), &vorher);
        EXPECT_EQ(modGlobalFunctions::Cut_Logfile(log_, static_cast<int16_t>(f.tage)), "") << f.name;
        struct stat nachher {};
        ::stat(log_.c_str(), &nachher);
        EXPECT_EQ(ReadFile(log_), f.inhalt) << f.name;
        // Equal content alone would not reveal a rewrite; a file replaced by a new one would have
        // another inode.
        EXPECT_EQ(vorher.st_ino, nachher.st_ino) << f.name;
    }
    EXPECT_EQ(modGlobalFunctions::Cut_Logfile(Ctx().LogOrdner + "/fehlt.log", 30), "");
}

TEST_F(LogWartungTest, DatesAreReadInTheFormatTheLogWasWrittenIn) {
    // Month-first: 03/02 is 2 March, read by the locale's day-first order it would be 3 February.
    Ctx().ZeitstempelFormat = "mm/dd/yyyy hh:nn:ss";
    // On 7 March these lines are 34 and 5 days old, so the limit of 10 separates them. Read
    // day-first, both would be too old and the log would stay whole.
    WriteFile(log_, Join({"02/01/2025 10:00:00 - alt", "03/02/2025 10:00:00 - jung"}));
    EXPECT_EQ(modGlobalFunctions::Cut_Logfile(log_, 10), "");
    EXPECT_EQ(ReadFile(log_), "03/02/2025 10:00:00 - jung\n");
}

TEST_F(LogWartungTest, TrimKeepsTheLogsPermissionsAndReplacesAStaleTemporaryFile) {
    WriteFile(log_, Join({Zeile(50, "a"), Zeile(1, "b")}));
    ::chmod(log_.c_str(), 0640);
    // A leftover temporary file must neither block the trim nor leak its text into the result.
    WriteFile(log_ + ".tmp", "rest eines Abbruchs");
    EXPECT_EQ(modGlobalFunctions::Cut_Logfile(log_, 30), "");
    EXPECT_EQ(ReadFile(log_), Join({Zeile(1, "b")}));
    struct stat st {};
    ::stat(log_.c_str(), &st);
    // The mask drops the file type bits from st_mode, leaving the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(Exists(log_ + ".tmp"));
}

TEST_F(LogWartungTest, DeletingTheErrorLogAndTheProfileLog) {
    // Deleting counts as successful even before the test has written the file.
    EXPECT_TRUE(modGlobalFunctions::FehlerlogdateiLoeschen());
    WriteFile(Ctx().LogOrdner + "/error.log", "x\n");
    EXPECT_TRUE(modGlobalFunctions::FehlerlogdateiLoeschen());
    EXPECT_FALSE(Exists(Ctx().LogOrdner + "/error.log"));

    EXPECT_TRUE(modGlobalFunctions::ProfillogdateiLoeschen());
    WriteFile(modVorgang::Profilprotokoll(), "x\n");
    EXPECT_TRUE(modGlobalFunctions::ProfillogdateiLoeschen());
    EXPECT_FALSE(Exists(modVorgang::Profilprotokoll()));
    // Deleting the profile log leaves an entry in protokoll.log, which is a separate file and
    // survives the deletion.
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/protokoll.log").find("Lösche Profilprotokolldatei: "),
              std::string::npos);
}

TEST_F(LogWartungTest, LargeLogsOpenWithTheAssociatedProgram) {
    modGlobalFunctions::SetTextEditorAnzeige([](const std::string&) {});
    WriteFile(log_, "x\n");
    EXPECT_EQ(modGlobalFunctions::LogAnzeigeFuer(log_, true), modGlobalFunctions::LogAnzeige::Intern);
    // With the option off, the second argument decides: false leads to the external program, true
    // still to the internal editor. Size outranks both, as the same call with true gives Extern
    // once the file has grown.
    Ctx().Options.LogOeffnenInternalTextEditor = 0;
    EXPECT_EQ(modGlobalFunctions::LogAnzeigeFuer(log_, false), modGlobalFunctions::LogAnzeige::Extern);
    EXPECT_EQ(modGlobalFunctions::LogAnzeigeFuer(log_, true), modGlobalFunctions::LogAnzeige::Intern);
    ::truncate(log_.c_str(), 10490001);
    EXPECT_EQ(modGlobalFunctions::LogAnzeigeFuer(log_, true), modGlobalFunctions::LogAnzeige::Extern);
    EXPECT_EQ(modGlobalFunctions::LogAnzeigeFuer(log_ + "x", true), modGlobalFunctions::LogAnzeige::Fehlt);
    // The handler is set outside the fixture's members, so it is taken out again here.
    modGlobalFunctions::SetTextEditorAnzeige(nullptr);
}
