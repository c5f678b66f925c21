/*
 * Checks the table of special folders that GetAllSpecialFolders appends to a caller's vector. The
 * fixture points the home folder at a temporary one and writes a user-dirs.dirs file there for the
 * lookup to read, so the expected paths are known. One test then calls the function with no
 * downloads folder, with one, and with a language file loaded.
 */
#include "ProfilTestSupport.h"

#include "platform/z_Translate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace profiltest;
using namespace testsupport;
using modGlobalFunctions::GetAllSpecialFolders;
using modGlobalFunctions::SpezialOrdner;

namespace {

class SpezialordnerTest : public ProfilTest {
  protected:
    // The old values are saved before anything is changed. XDG_CONFIG_HOME must be set by the time
    // the file is written, because a null pointer cannot become a string.
    void SetUp() override {
        ProfilTest::SetUp();
        for (const char* n : {"HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(n);
            // The value is copied, since setenv may invalidate the pointer from getenv. An empty
            // optional marks a variable that was not set, which differs from one set to "".
            alt_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        }
        setenv("HOME", home_.path().c_str(), 1);
        // Without this variable the application menu is expected below the home folder, in
        // .local/share.
        unsetenv("XDG_DATA_HOME");
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        WriteFile(std::string(xdg) + "/user-dirs.dirs",
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                  "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
                  "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    }
    void TearDown() override {
        for (const auto& [n, v] : alt_) {
            if (v) setenv(n.c_str(), v->c_str(), 1);
            else unsetenv(n.c_str());
        }
        ProfilTest::TearDown();
    }
    static std::vector<std::string> Zeilen(const std::vector<SpezialOrdner>& t) {
        std::vector<std::string> z;
        for (const SpezialOrdner& s : t) z.push_back(s.Id + " | " + s.Name + " | " + s.Pfad);
        return z;
    }
    TempDir home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> alt_;
};

TEST_F(SpezialordnerTest, ResolvedFoldersThenTheDownloadsWhenTheyExist) {
    const std::string h = home_.path();
    const std::string cfg = std::getenv("XDG_CONFIG_HOME");
    const std::vector<std::string> schale = {
        "0 | Desktop | " + h + "/Schreibtisch",
        "5 | Eigene Dateien | " + h + "/Dokumente",
        "11 | Anwendungsmenü | " + h + "/.local/share/applications",
        "13 | Eigene Musik | " + h + "/Musik",
        "36 | Systemordner | /",
        "26 | Anwendungsdaten | " + cfg,
        "35 | Anwendungsdaten (alle Anwender) | /var/lib",
        "38 | Programmordner | /usr",
    };
    // Without the downloads folder on disk: the resolved shell folders alone.
    std::vector<SpezialOrdner> t;
    int32_t n = 0;
    GetAllSpecialFolders(t, n);
    EXPECT_EQ(Zeilen(t), schale);
    EXPECT_EQ(n, static_cast<int32_t>(schale.size()));

    // With it: a "P" row numbered by its own index, built afresh, appended after what the caller had.
    MakeDirs(h + "/Downloads");
    // One row is already there and n says so. Eight shell folders and the downloads follow, which
    // makes 10 rows; the last has index 9 and hence the Id "P9".
    t = {{"x", "vorher", "/"}};
    n = 1;
    GetAllSpecialFolders(t, n);
    ASSERT_EQ(n, static_cast<int32_t>(schale.size()) + 2);
    ASSERT_EQ(t.size(), static_cast<size_t>(n));
    EXPECT_EQ(t.front().Id, "x");
    EXPECT_EQ(Zeilen(t).back(), "P9 | Downloads | " + h + "/Downloads");

    // Names are translated.
    const std::string sprache = cfg + "/lang.txt";
    WriteFile(sprache, "T1101=Desktop (en)\nT3787=Downloads\n");
    ASSERT_TRUE(z_Translate::LoadLanguageFile(sprache));
    t.clear();
    n = 0;
    GetAllSpecialFolders(t, n);
    // The language outlasts this call, so German is restored before the checks; the rows already
    // hold their translated names.
    z_Translate::UseGerman();
    EXPECT_EQ(t.front().Name, "Desktop (en)");
    EXPECT_EQ(t.back().Name, "Downloads");
}

} // namespace
