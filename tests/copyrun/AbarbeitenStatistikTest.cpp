// Carrying out a copy preview: the summary of each profile and of the whole run, with what was
// copied, created, deleted and linked, the errors and the data volume; the mail rule that asks
// for changes.
#include "copyrun/Abarbeiten.h"

#include "AbarbeitenTestSupport.h"
#include "platform/RunContext.h"
#include "preview/Kopiervorschau.h"
#include "preview/Report.h"
#include "preview/Reportaktionen.h"
#include "preview/Vorschaulauf.h"
#include "reporting/Berichtsanschluss.h"
#include "reporting/Berichtsstand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace lauftest;
using testsupport::MakeDirs;
using testsupport::WriteFile;

// Run services whose profile log lines also reach the real profile log (which counts conflicts).
class ProfillogDienste : public LaufDienste {
  public:
    void LogProfilTask(int kind, const std::string& text) override {
        LaufDienste::LogProfilTask(kind, text);
        Laufdienste::LogProfilTask(kind, text);
    }
};

class AbarbeitenStatistikTest : public AbarbeitungsTest {
  protected:
    void SetUp() override {
        AbarbeitungsTest::SetUp();
        dienste_ = std::make_shared<ProfillogDienste>();
        frmKV::SetStandardDienste(dienste_);
    }

    // The row of a file directly below the first pair root of the first profile.
    static int32_t Zeile(const std::string& name) {
        const auto& s = modVorgang::ReportLauf().Baeume.Seite(0);
        for (int32_t w : s.Kinder(s.ErsteOben()))
            if (s.Zeile(w).fo == FoOrdner) return s.KindSuchen(w, name);
        return -1;
    }
    // True when the log holds the expected lines in this order (other lines may lie between).
    // An expected line ending in a blank only has to begin the log line.
    ::testing::AssertionResult InFolge(const std::vector<std::string>& erwartet) const {
        size_t i = 0;
        for (const std::string& e : erwartet) {
            const bool anfang = !e.empty() && e.back() == ' ';
            while (i < host_.logLines.size() &&
                   !(anfang ? host_.logLines[i].rfind(e, 0) == 0 : host_.logLines[i] == e))
                ++i;
            if (i == host_.logLines.size()) {
                std::string log;
                for (const auto& l : host_.logLines)
                    log += l + "\n";
                return ::testing::AssertionFailure() << "missing in order: '" << e << "'\n" << log;
            }
            ++i;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(AbarbeitenStatistikTest, EachProfileAndTheRunWriteTheirSummary) {
    Datei(q_ + "/neu.txt", "neu");
    Datei(q_ + "/geaendert.txt", "neuer Stand", T0 + 100);
    Datei(z_ + "/geaendert.txt", "alt", T0);
    Datei(q_ + "/sub/tief.txt", "tief");
    Datei(z_ + "/weg.txt", "weg");
    const std::string q2 = tmp_ / "q2", z2 = tmp_ / "z2";
    Datei(q2 + "/a.txt", "a");
    Datei(q2 + "/b.txt", "bb");
    MakeDirs(z2);
    const std::string eins = Profil("eins", q_, z_, "DatenImZielLöschen=1");
    const std::string zwei = Profil("zwei", q2, z2, "");
    Vorschau({eins, zwei});
    modReportaktionen::Ausfuehren({1, {Zeile("weg.txt")}}, modReportaktionen::MA_Loeschen);
    MakeDirs(z2 + "/b.txt/belegt"); // the target name is taken by a folder meanwhile: one error
    // Sums an earlier run left behind count for nothing in this run.
    modReporting::Statistik().SummeKopiert = 40;
    modReporting::Statistik().SummeFehler = 7;

    modAbarbeiten::Start_Abarbeiten(fenster_);

    const std::string volumen = "Datenvolumen in die Zielordner kopiert: ";
    EXPECT_TRUE(InFolge({"PROFIL-STATISTIK:", "Dateien: 1 kopiert, 2 erstellt, 1 gelöscht",
                         "Ordner: 1 erstellt", volumen,
                         // the second profile
                         "PROFIL-STATISTIK:", "Fehlermeldungen: 1", "Dateien: 1 erstellt", volumen,
                         // the run
                         "GESAMT-STATISTIK:", "Profile: 2", "Zeitaufwand: ", "Fehlermeldungen: 1",
                         "Dateien: 1 kopiert, 3 erstellt, 1 gelöscht", "Ordner: 1 erstellt", volumen,
                         "'Kopiervorschau abarbeiten' beendet."}));
    const auto& st = modReporting::Statistik();
    EXPECT_EQ(st.SummeKopiert, 1);
    EXPECT_EQ(st.SummeErstellt, 3);
    EXPECT_EQ(st.SummeGeloescht, 1);
    EXPECT_EQ(st.SummeOrdnerErstellt, 1);
    EXPECT_EQ(st.SummeFehler, 1);
    EXPECT_EQ(st.SummeBytesZiel, 3 + 11 + 4 + 1);
    EXPECT_EQ(st.SummeBytesQuelle, 0);
}

TEST_F(AbarbeitenStatistikTest, OneProfileSummaryCountsTheLoggedConflictsAndReachesBothLogs) {
    // The profile's own log is opened and written as in a real run.
    modReporting::Install();
    dienste_->beimOeffnen = [this] { dienste_->Laufdienste::ProfilLogOeffnen(*dienste_->geoeffnet); };
    Datei(q_ + "/neu.txt", "neu");
    Datei(q_ + "/k.txt", "Q", T0 + 50);
    Datei(z_ + "/k.txt", "Z", T0);
    Vorschau({Profil("eins", q_, z_, "Logdatei=1")});
    // A conflict the profile log counts while the profile runs; it is left as it is.
    for (int seite : {0, 1})
        modVorgang::ReportLauf().Baeume.Seite(seite).Zeile(Zeile("k.txt")).aktion =
            ReportAktion::Dateikonflikt;

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_TRUE(InFolge({"PROFIL-STATISTIK:", "Dateien: 1 erstellt, 1 Dateikonflikt(e)",
                         "'Kopiervorschau abarbeiten' beendet."}));
    EXPECT_EQ(
        std::count(host_.logLines.begin(), host_.logLines.end(), "Dateien: 1 erstellt, 1 Dateikonflikt(e)"),
        1);
    EXPECT_NE(Protokoll().find("Dateien: 1 erstellt, 1 Dateikonflikt(e)"), std::string::npos);
    const std::string profillog = Ctx().ProfilOrdner + "eins.log";
    ASSERT_TRUE(testsupport::Exists(profillog));
    EXPECT_NE(testsupport::ReadFile(profillog).find("Dateien: 1 erstellt, 1 Dateikonflikt(e)"),
              std::string::npos);
}

TEST_F(AbarbeitenStatistikTest, HardLinksOfEachProfileAppearInItsSummary) {
    // A full backup with an unchanged and a changed file; two profiles back the same source up
    // differentially into two targets.
    const std::string voll = tmp_ / "voll";
    const std::string name = std::filesystem::path(q_).filename();
    Datei(voll + "/" + name + "/gleich.txt", "gleich");
    Datei(voll + "/" + name + "/geaendert.txt", "alt");
    Datei(q_ + "/gleich.txt", "gleich");
    Datei(q_ + "/geaendert.txt", "neu!", T0 + 100);
    const std::string z2 = tmp_ / "z2";
    MakeDirs(z2);
    const std::string optionen = "SicherungDifferenziell=1\nSicherungDifferenziellPfad=" + voll +
                                 "\nSicherungDifferenziellHardlink=1\nQuelleImZielErstellen=1\n";
    Vorschau({Profil("a", q_, z_, optionen, 5), Profil("b", q_, z2, optionen, 5)});

    modAbarbeiten::Start_Abarbeiten(fenster_);

    struct stat a {
    }, b{}, c{};
    ASSERT_EQ(::stat((voll + "/" + name + "/gleich.txt").c_str(), &a), 0);
    ASSERT_EQ(::stat((z_ + "/" + name + "/gleich.txt").c_str(), &b), 0);
    ASSERT_EQ(::stat((z2 + "/" + name + "/gleich.txt").c_str(), &c), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_ino, c.st_ino);
    EXPECT_TRUE(InFolge({"PROFIL-STATISTIK:", "Dateien: 1 erstellt, 1 Hardlink(s)",
                         "PROFIL-STATISTIK:", "Dateien: 1 erstellt, 1 Hardlink(s)",
                         "GESAMT-STATISTIK:", "Dateien: 2 erstellt, 2 Hardlink(s)"}));
    EXPECT_EQ(modReporting::Statistik().SummeHardlinks, 2);
}

TEST_F(AbarbeitenStatistikTest, MailOnlyWithChangesGoesForTheProfileThatChangedSomething) {
    Ctx().Options.Mail.Sender = "a@b";
    Ctx().Options.Mail.SMTPserver = "127.0.0.1";
    const std::string mail =
        "Email_Versenden=1\nEmail_Versenden_Bei=2\nEmail_Wann_Versenden=2\nEmail_Adressen=x@y";
    Datei(q_ + "/neu.txt", "neu");
    const std::string q2 = tmp_ / "q2", z2 = tmp_ / "z2";
    Datei(q2 + "/gleich.txt", "g");
    Datei(z2 + "/gleich.txt", "g");
    // In path order: the profile with a change first, the one without after it.
    Vorschau({Profil("aenderung", q_, z_, mail), Profil("ruhig", q2, z2, mail)});

    modAbarbeiten::Start_Abarbeiten(fenster_);

    ASSERT_EQ(dienste_->mails.size(), 1u);
    EXPECT_EQ(dienste_->mails[0].rfind("aenderung|x@y|", 0), 0u) << dienste_->mails[0];
    EXPECT_TRUE(InFolge({"Dateien: 1 erstellt", "Es wurden keine Änderungen durchgeführt."}));
}

} // namespace

// The pair's byte total that carrying out a preview shows its progress against holds each file
// once (folder rows, which show the size of their contents, add nothing), and what is done never
// passes it.
TEST_F(AbarbeitungsTest, CarryingOutShowsItsProgressAgainstTheFilesBytes) {
    Datei(q_ + "/d/e/a.bin", std::string(3072, 'a'));
    Datei(q_ + "/d/b.bin", std::string(2048, 'b'));
    Datei(q_ + "/c.bin", std::string(1024, 'c'));
    const std::string p = Profil("Fortschritt", q_, z_, "", 0);
    Vorschau({p});
    Ctx().AktualisierungsIntervall = 0; // every row shows the progress
    testsupport::Gebietsschema ort("de_DE.UTF-8");
    ASSERT_TRUE(ort.ok());
    std::vector<std::string> texte;
    host_.beiInfo = [&](int index, const std::string& text) {
        if (index == 7 && text != "-") texte.push_back(text);
    };
    modAbarbeiten::Start_Abarbeiten(fenster_);
    host_.beiInfo = nullptr;
    ASSERT_FALSE(texte.empty());
    for (const std::string& t : texte) {
        EXPECT_EQ(t.substr(t.find(" / ") + 3), "6,00 KB") << t;
        EXPECT_LE(std::stod(t.substr(0, t.find(','))), 6) << t;
    }
}

// The entries carrying out a preview counts its progress against are the pair's files and folders
// as a direct run counts them: the source's, and in a two-way mode the target's as well; a side
// where the name is missing counts nothing.
TEST_F(AbarbeitungsTest, CarryingOutCountsEachEntryOnceAsTheDirectRunDoes) {
    struct Fall {
        int modus;
        std::vector<std::string> quelle, ziel;
        std::string ende;
    };
    const Fall faelle[] = {
        {0, {"d/e/a.txt", "d/b.txt", "c.txt"}, {}, "5 / 5"},
        {0, {"a.txt", "b.txt"}, {"a.txt"}, "2 / 2"},
        {3, {"d/a.txt", "c.txt"}, {"d/x.txt"}, "5 / 5"},
    };
    for (const Fall& f : faelle) {
        const auto anlegen = [&] {
            std::filesystem::remove_all(q_);
            std::filesystem::remove_all(z_);
            std::filesystem::create_directories(q_);
            std::filesystem::create_directories(z_);
            for (const std::string& n : f.quelle) Datei(q_ + "/" + n, n);
            for (const std::string& n : f.ziel) Datei(z_ + "/" + n, "alt", T0 - 100);
        };
        std::string zuletzt;
        host_.beiInfo = [&](int index, const std::string& text) {
            if (index == 16 && text != "-") zuletzt = text;
        };
        anlegen();
        const std::string p = Profil("Zaehlung" + std::to_string(&f - faelle), q_, z_, "", f.modus);
        Vorschau({p});
        modAbarbeiten::Start_Abarbeiten(fenster_);
        EXPECT_EQ(zuletzt, f.ende) << f.modus;
        // The same pair run directly counts the same total and ends at it (the way back of a
        // two-way run does not count again the copies the way there made).
        anlegen();
        zuletzt.clear();
        ASSERT_EQ(Lauf({p}), 0) << Fehlerlog();
        EXPECT_EQ(zuletzt, f.ende) << f.modus;
        host_.beiInfo = nullptr;
    }
}
