// Runs on hostile trees: folders that cannot be read, special files, nested pairs, leftovers of
// killed copies, failing backups.
#include "AbarbeitenTestSupport.h"

#include "copyrun/Abarbeiten.h"
#include "platform/RunContext.h"
#include "preview/Report.h"

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// The tree both sides hold after a first synchronisation.
void Baumanlegen(const std::string& wurzel) {
    WriteFile(wurzel + "/frei.txt", "frei");
    WriteFile(wurzel + "/gesperrt/geheim.txt", "geheim");
    WriteFile(wurzel + "/gesperrt/unter/s2.txt", "s2");
}

int32_t Fehler() {
    return modVorgang::ReportLauf().Statistik.Fehlergesamt;
}

bool Gemeldet(const std::vector<std::string>& zeilen, const std::string& text) {
    for (const auto& z : zeilen)
        if (z.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

TEST_F(LaufTest, FolderThatCannotBeReadNeverCostsItsCounterpartItsData) {
    testsupport::WithoutOverride ohne;
    if (!ohne.active()) GTEST_SKIP() << "file permissions cannot be enforced here";
    struct Profilart {
        const char* name;
        int modus;
        const char* optionen;
    };
    const std::vector<Profilart> arten = {
        {"einweg", 0, ""},
        {"benutzer", 2, "DatenImZielLöschen=1\nNichtvorhandeneDatenKopieren=1\n"},
        {"zweiwegRef", 3, "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n"},
        {"zweiweg", 3, ""},
    };
    const std::string backup = tmp_ / "backup";
    int n = 0;
    for (const auto& art : arten)
        for (int datenLoeschen : {0, 1, 2})
            for (mode_t sperre : {0000, 0444})
                for (bool quellseite : {true, false}) {
                    const std::string fall = std::string(art.name) + " DatenLöschen=" +
                                             std::to_string(datenLoeschen) + " mode " + std::to_string(sperre) +
                                             (quellseite ? " source" : " target");
                    const std::string q = tmp_ / ("q" + std::to_string(++n)), z = tmp_ / ("z" + std::to_string(n));
                    Baumanlegen(q);
                    const std::string p = Profil(art.name + std::to_string(n), q, z,
                                                 art.optionen + std::string("DatenLöschen=") +
                                                     std::to_string(datenLoeschen) + "\nBackupordner=" + backup +
                                                     "\nBackupordnerWasSichern=15\n",
                                                 art.modus);
                    ASSERT_EQ(Lauf({p}), 0) << fall;
                    const auto vorherQ = Baum(q), vorherZ = Baum(z);
                    ASSERT_EQ(vorherQ, vorherZ) << fall;
                    const std::string gesperrt = (quellseite ? q : z) + "/gesperrt";
                    ASSERT_EQ(::chmod(gesperrt.c_str(), sperre), 0);
                    host_.logLines.clear();
                    const int32_t ergebnis = Lauf({p});
                    ::chmod(gesperrt.c_str(), 0755);
                    EXPECT_NE(ergebnis, 0) << fall;
                    EXPECT_GT(Fehler(), 0) << fall;
                    EXPECT_EQ(Baum(q), vorherQ) << fall;
                    EXPECT_EQ(Baum(z), vorherZ) << fall;
                    EXPECT_EQ(modVorgang::ReportLauf().Statistik.Info.DateienGeloescht[0] +
                                  modVorgang::ReportLauf().Statistik.Info.DateienGeloescht[1],
                              0)
                        << fall;
                    EXPECT_TRUE(Gemeldet(host_.logLines, "/gesperrt/' konnte nicht gelesen werden")) << fall;
                }
    if (Exists(backup))
        for (const auto& [pfad, inhalt] : Baum(backup))
            EXPECT_EQ(pfad.back(), '/') << pfad << " went to the backup folder";
}

TEST_F(AbarbeitungsTest, PreviewOfAnUnreadableFolderCarriesOutNoDeletion) {
    testsupport::WithoutOverride ohne;
    if (!ohne.active()) GTEST_SKIP() << "file permissions cannot be enforced here";
    int n = 0;
    for (int modus : {0, 3})
        for (mode_t sperre : {0000, 0444}) {
            const std::string fall = "mode " + std::to_string(modus) + " lock " + std::to_string(sperre);
            const std::string q = tmp_ / ("q" + std::to_string(++n)), z = tmp_ / ("z" + std::to_string(n));
            Baumanlegen(q);
            const std::string p =
                Profil("vorschau" + std::to_string(n), q, z,
                       modus == 3 ? "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n" : "",
                       modus);
            ASSERT_EQ(Lauf({p}), 0) << fall;
            const auto vorher = Baum(z);
            ASSERT_EQ(::chmod((q + "/gesperrt").c_str(), sperre), 0);
            Vorschau({p});
            EXPECT_GT(Fehler(), 0) << fall;
            modAbarbeiten::Start_Abarbeiten(fenster_);
            ::chmod((q + "/gesperrt").c_str(), 0755);
            EXPECT_EQ(Baum(z), vorher) << fall;
            EXPECT_EQ(Baum(q), vorher) << fall;
        }
}
