// What a run does around a folder pair's walk, in the direct run and in carrying out a preview:
// the backup folder's login, the folder statistics after the walk and the comparison method
// chosen per pair.
#include "AbarbeitenTestSupport.h"

#include "copyrun/Abarbeiten.h"
#include "filesystem/MountTable.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "preview/Report.h"
#include "profiles/AktuellesProfil.h"
#include "runsupport/Erreichbarkeit.h"

#include <map>

namespace {

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;

// Stands in for the network login: it records each call and reports success with an empty text
// unless the test has set an error for that share.
class FakeFreigabe : public Netzfreigabe {
  public:
    // Logins ("+share user password") and logouts ("-share") go into one list, so a single
    // comparison checks their number, order and arguments.
    std::vector<std::string> aufrufe;
    std::map<std::string, std::string> verbindenFehler, trennenFehler; // share → error text
    std::string Verbinden(const std::string& f, const std::string& b, const std::string& pw) override {
        aufrufe.push_back("+" + f + " " + b + " " + pw);
        // The count comes first because operator[] on an unknown share would insert an empty entry
        // into the map.
        return verbindenFehler.count(f) ? verbindenFehler[f] : "";
    }
    std::string Trennen(const std::string& f) override {
        aufrufe.push_back("-" + f);
        return trennenFehler.count(f) ? trennenFehler[f] : "";
    }
};

class PaarumgebungTest : public AbarbeitungsTest {
  protected:
    // Both fakes are set outside the fixture object, so one left in place would still be there for
    // the next test.
    void TearDown() override {
        modVorgang::SetNetzfreigabe(nullptr);
        z_MountTable::SetMountTable(nullptr);
        AbarbeitungsTest::TearDown();
    }
    // The password goes into the profile in encrypted form. A fake that records "geheim" therefore
    // also shows that the run decrypted it before logging in.
    std::string BackupProfil(const std::string& name, const std::string& backup) {
        return Profil(name, q_, z_,
                      "DatenLöschen=2\nBackupordner=" + backup +
                          "\nBackupordnerUnterordner=0\nBackupordnerLogin=anna\nBackupordnerPW=" +
                          modMainAll::Crypt("geheim", true) + "\n");
    }
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa". An empty text would give the log's length plus one.
    size_t Anzahl(const std::string& teil) const {
        size_t n = 0;
        const std::string log = Protokoll();
        for (size_t p = log.find(teil); p != std::string::npos; p = log.find(teil, p + 1))
            ++n;
        return n;
    }
};

// ---- The backup folder's login ------------------------------------------------------------------

TEST_F(PaarumgebungTest, BackupFolderLoginIsMadeBeforeTheFolderIsUsedAndClosedAtTheProfileEnd) {
    // The test keeps its own pointer to the fake, so it can read the calls and set errors between
    // runs.
    auto freigabe = std::make_shared<FakeFreigabe>();
    modVorgang::SetNetzfreigabe(freigabe);
    const std::string backup = tmp_ / "nas";
    Datei(q_ + "/a.txt", "neu", T0 + 100);
    Datei(z_ + "/a.txt", "alt");
    const std::string p = BackupProfil("Gesichert", backup);
    EXPECT_EQ(Lauf({p}), 0);
    EXPECT_EQ(freigabe->aufrufe, (std::vector<std::string>{"+" + backup + " anna geheim", "-" + backup}));
    // The target's full path is repeated below the backup folder: with target /t/z and backup
    // /t/nas the old file lies at /t/nas/t/z/a.txt.
    EXPECT_EQ(ReadFile(backup + z_ + "/a.txt"), "alt");
    // The login and logout messages share this beginning, hence 2. The next check finds one of
    // them to be the logout.
    EXPECT_EQ(Anzahl("Info: Die Verbindung zu dem Backupordner '" + backup), 2u);
    EXPECT_EQ(Anzahl("wurde erfolgreich getrennt."), 1u);
    EXPECT_EQ(Protokoll().find("geheim"), std::string::npos);

    // Closing fails: an error of the profile.
    freigabe->aufrufe.clear();
    // The key has to match the share exactly as the fake receives it, without the trailing slash
    // that the log message shows.
    freigabe->trennenFehler = {{backup, "#2250 - nicht verbunden"}};
    Datei(q_ + "/a.txt", "neuer", T0 + 200);
    EXPECT_EQ(Lauf({p}), 1);
    EXPECT_EQ(Anzahl("ERROR: Die Verbindung zu dem Backupordner '" + backup +
                     "/' konnte nicht getrennt werden: #2250 - nicht verbunden"),
              1u);

    // The login fails: the folder is neither looked for nor made, and nothing is copied.
    const std::string fremd = tmp_ / "fremd";
    freigabe->aufrufe.clear();
    freigabe->verbindenFehler = {{fremd, "#1326 - Anmeldung fehlgeschlagen"}};
    Datei(q_ + "/a.txt", "am neuesten", T0 + 300);
    EXPECT_EQ(Lauf({BackupProfil("Fremd", fremd)}), 1);
    // No "-" entry follows: a login that failed is not closed either.
    EXPECT_EQ(freigabe->aufrufe, std::vector<std::string>{"+" + fremd + " anna geheim"});
    EXPECT_FALSE(Exists(fremd));
    // "neuer" comes from the run before. That run copied its file although closing the connection
    // failed, while "am neuesten" never arrived.
    EXPECT_EQ(ReadFile(z_ + "/a.txt"), "neuer");
    EXPECT_EQ(Anzahl("ERROR: Die Verbindung zu dem Backupordner '" + fremd +
                     "/' konnte nicht hergestellt werden: #1326 - Anmeldung fehlgeschlagen"),
              1u);
}

TEST_F(PaarumgebungTest, CarryingOutAPreviewUsesTheBackupFolderLoginTheSameWay) {
    auto freigabe = std::make_shared<FakeFreigabe>();
    modVorgang::SetNetzfreigabe(freigabe);
    const std::string backup = tmp_ / "nas";
    Datei(q_ + "/a.txt", "neu", T0 + 100);
    Datei(z_ + "/a.txt", "alt");
    Vorschau({BackupProfil("Vorschau", backup)});
    // Emptying the list here limits the comparison below to the calls made while the preview is
    // carried out.
    freigabe->aufrufe.clear(); // the preview itself makes no login of the backup folder
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0);
    EXPECT_EQ(freigabe->aufrufe, (std::vector<std::string>{"+" + backup + " anna geheim", "-" + backup}));
    EXPECT_EQ(ReadFile(backup + z_ + "/a.txt"), "alt");
    EXPECT_EQ(ReadFile(z_ + "/a.txt"), "neu");
}

// ---- Folder statistics after the walk -----------------------------------------------------------

constexpr const char* kStatistik = "OrdnergrößeErmitteln=1\nOrdnergrößeErmittelnFehlerAusgeben=1\n"
                                   "Opt_OrdnergrößeErmittelnFilterVerwenden=1\n";
// The filter opens a section of its own, so it is passed separately from the option lines.
constexpr const char* kFilter = "[FilterDateien]\nF0=*.tmp\nF0Check=1\n";

TEST_F(PaarumgebungTest, StatisticsCountWhatTheFiltersLetThroughAndNameTheVolume) {
    Datei(q_ + "/a.txt", "AAAA");
    Datei(q_ + "/sub/b.txt", "BB");
    Datei(q_ + "/sub/weg.tmp", "nicht kopiert");
    const std::string p = Profil("Statistik", q_, z_, kStatistik, 0, kFilter);
    EXPECT_EQ(Lauf({p}), 0);
    EXPECT_FALSE(Exists(z_ + "/sub/weg.tmp"));
    EXPECT_EQ(Protokoll().find("Die Ordnerstatistik der Quell- und Zielordner ist unterschiedlich!"),
              std::string::npos);
    // Both sides: 2 files, 1 folder; the volume's file system, label and type from the mount table.
    std::string fehler;
    int32_t typ = 0;
    // The expected texts are read from the system, so the test does not depend on the disk it runs
    // on. The label may be empty and is therefore not asserted.
    const std::string fs = z_Filesystem::xGetFileSystemName_W(q_, fehler);
    const std::string label = z_Filesystem::xGetDriveLabel(q_, fehler);
    const std::string art = z_Filesystem::xGetDriveTypeString(q_, typ);
    ASSERT_FALSE(fs.empty());
    ASSERT_FALSE(art.empty());
    const std::string rest = ", 2 Datei(en), 1 Ordner, '" + fs + "', '" + label + "', '" + art + "'";
    EXPECT_EQ(Anzahl("Info Quelle: "), 1u);
    // The text is built from the source folder only, so two hits need source and target on the
    // same volume.
    EXPECT_EQ(Anzahl(rest), 2u) << Protokoll();

    // Without the filter option the filtered file counts on the source side: a difference.
    const std::string ohne = Profil("Ohne", q_, z_,
                                    "OrdnergrößeErmitteln=1\nOrdnergrößeErmittelnFehlerAusgeben=1\n", 0, kFilter);
    // The source now counts 3 files (a.txt, sub/b.txt, sub/weg.tmp) against 2 in the target, and
    // this difference alone makes the run return 1.
    EXPECT_EQ(Lauf({ohne}), 1);
    EXPECT_EQ(Anzahl("ERROR: Die Ordnerstatistik der Quell- und Zielordner ist unterschiedlich!"), 1u);
}

TEST_F(PaarumgebungTest, StatisticsSetTheRootRowsSizeInTheReport) {
    Ctx().StartMode = SM_Hauptfenster;
    Datei(q_ + "/a.txt", "AAAA");
    Datei(q_ + "/sub/b.txt", "BB");
    EXPECT_EQ(Lauf({Profil("Zeilen", q_, z_, std::string(kStatistik) + "KeineAktionenReportfenster=0\n")}), 0);
    const auto& baeume = modVorgang::ReportLauf().Baeume;
    int gefunden = 0;
    for (int s = 0; s < 2; ++s)
        for (int32_t r = 0; r < baeume.Seite(s).Anzahl(); ++r)
            if (baeume.Seite(s).Zeile(r).aktion == (s == 0 ? 11 : 12)) {
                // 4 bytes of a.txt plus 2 of sub/b.txt: the root's size includes its subfolders.
                EXPECT_EQ(baeume.Seite(s).Zeile(r).size, 6) << s;
                ++gefunden;
            }
    // Without this count the test would pass if no row matched, since the size check would never
    // run.
    EXPECT_EQ(gefunden, 2);
}

TEST_F(PaarumgebungTest, CarryingOutAPreviewShowsAndLogsTheFilteredStatistics) {
    Datei(q_ + "/a.txt", "AAAA");
    Datei(q_ + "/weg.tmp", "nicht kopiert");
    Vorschau({Profil("Vorschau", q_, z_, kStatistik, 0, kFilter)});
    std::vector<std::string> aktionen; // the action line (label 11) as the run shows it
    // Hooked in after the preview was made, so only lines shown while it is carried out are
    // collected.
    host_.beiInfo = [&](int index, const std::string& text) {
        if (index == 11) aktionen.push_back(text);
    };
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0);
    EXPECT_EQ(ReadFile(z_ + "/a.txt"), "AAAA");
    // The leading comma and space keep a count such as 11 from matching. With weg.tmp filtered
    // out, source and target both hold one file.
    EXPECT_EQ(Anzahl(", 1 Datei(en), 0 Ordner, '"), 2u);
    EXPECT_EQ(Protokoll().find("unterschiedlich"), std::string::npos);
    bool quelle = false, ziel = false;
    for (const auto& a : aktionen) {
        quelle = quelle || a.find("Die Größe des Quellordners wird ermittelt") != std::string::npos;
        ziel = ziel || a.find("Die Größe des Zielordners wird ermittelt") != std::string::npos;
    }
    EXPECT_TRUE(quelle);
    EXPECT_TRUE(ziel);
}

// ---- The comparison method of a pair ------------------------------------------------------------

class Tabelle : public z_MountTable::MountTable {
  public:
    std::vector<z_MountTable::MountEntry> eintraege;
    // Returned by value, so a list already handed out does not change when the test edits the
    // entries for its next case.
    std::vector<z_MountTable::MountEntry> Entries() const override { return eintraege; }
};

TEST_F(PaarumgebungTest, AutomaticComparisonMethodIsSha1LocallyAndBytesOnANetworkShare) {
    auto tabelle = std::make_shared<Tabelle>();
    z_MountTable::MountEntry wurzel{"/", "/dev/sda1", "ext4", "", false, z_MountTable::DRIVE_FIXED};
    // Mounted exactly at the target folder, so the source stays on the local disk.
    z_MountTable::MountEntry netz{z_, "//nas/daten", "cifs", "", false, z_MountTable::DRIVE_REMOTE};
    Datei(q_ + "/a.txt", "A");
    struct Fall {
        const char* optionen;
        bool netzziel;
        // The method expected during the walk. Each profile asks for 1, so 3 and 0 show that the
        // automatic choice replaced it, while the last row keeps 1 even on a share.
        int methode;
    } faelle[] = {
        {"Kopierregel_BinaervergleichMethode=1\n", false, 3},                        // the default chooses
        {"Kopierregel_BinaervergleichMethode=1\n", true, 0},                         // a target on a share
        {"BinaervergleichAUTO=0\nKopierregel_BinaervergleichMethode=1\n", true, 1}, // the profile's own
    };
    for (const auto& f : faelle) {
        // Starting again from the root entry keeps the share of one case out of the next.
        tabelle->eintraege = {wurzel};
        if (f.netzziel) tabelle->eintraege.push_back(netz);
        z_MountTable::SetMountTable(tabelle);
        // No case expects -1, so the check fails if the walk's line never appears.
        int methode = -1;
        // The method is read where the walk reads it: once the pair's walk begins.
        host_.beiInfo = [&](int index, const std::string& text) {
            if (index == 2 && text.find("Bearbeite Quelle -->> Ziel") != std::string::npos)
                methode = laufend_->GeladenesProfil().ZieldateiBehandeln.Kopierregel_BinaervergleichMethode;
        };
        EXPECT_EQ(Lauf({Profil("Vergleich", q_, z_, f.optionen)}), 0);
        EXPECT_EQ(methode, f.methode) << f.optionen << f.netzziel;
    }
}

} // namespace
