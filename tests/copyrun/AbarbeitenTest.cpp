// Carrying out a copy preview: a real preview over small trees, actions changed by hand, the
// report carried out; the trees, the rows left, the reference list and the log afterwards.
#include "copyrun/Abarbeiten.h"

#include "AbarbeitenTestSupport.h"
#include "platform/RunContext.h"
#include "preview/Kopiervorschau.h"
#include "preview/Report.h"
#include "preview/Reportaktionen.h"
#include "preview/Vorschaulauf.h"
#include "referencelist/Referenzliste.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace lauftest;
using testsupport::MakeDirs;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The helpers work on the report's two parallel trees, side 0 for the source and side 1 for the
// target. A row has the same index on both sides, so a path is looked up once and the index serves
// both. The tests build small trees, take a preview, check or edit its actions, run
// Start_Abarbeiten, and then compare the disk, the remaining rows, the log and the run's state.
class AbarbeitenTest : public AbarbeitungsTest {
  protected:

    // Hands out the live report by reference, so an action set through it is what the next
    // Start_Abarbeiten works on.
    static Report& B() { return modVorgang::ReportLauf().Baeume; }

    // The row of a path below a pair root ("sub/c.txt"), by the text of either side; -1 when gone.
    static int32_t Zeile(const std::string& rel, int paar = 0, int profil = 0) {
        auto& s = B().Seite(0);
        int32_t p = s.ErsteOben();
        // Steps along the profile rows by their sibling link. With fewer profiles than asked for,
        // p turns negative and the lookup ends in -1.
        for (int i = 0; i < profil && p >= 0; ++i)
            p = s.Zeile(p).naechster;
        if (p < 0) return -1;
        std::vector<int32_t> wurzeln;
        // Just the folder rows below a profile count as pair roots; rows of another kind are
        // passed over, so "paar" is an index among the roots and not among the children.
        for (int32_t k : s.Kinder(p))
            if (s.Zeile(k).fo == FoOrdner) wurzeln.push_back(k);
        if (paar >= static_cast<int>(wurzeln.size())) return -1;
        int32_t i = wurzeln[static_cast<size_t>(paar)];
        size_t start = 0;
        // Goes down one path part per round. For "sub/tief.txt" the first round looks for "sub"
        // and sets start to 4, the second looks for "tief.txt" and sets start to 12, the length,
        // which ends the loop. An empty path gives the pair root itself.
        while (i >= 0 && start < rel.size()) {
            const size_t ende = rel.find('/', start);
            const std::string teil =
                rel.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
            int32_t gefunden = -1;
            // Compares the text of both sides, so a row is also found when its name stands on one
            // side alone, as with a file that exists only in the target.
            for (int32_t k : s.Kinder(i))
                if (s.Zeile(k).text == teil || B().Seite(1).Zeile(k).text == teil) gefunden = k;
            // A part that is not found leaves -1 here, which ends the loop and becomes the result.
            i = gefunden;
            start = ende == std::string::npos ? rel.size() : ende + 1;
        }
        return i;
    }
    // Gives the raw action numbers as source first, target second. A row that is gone gives -1
    // twice, so a comparison with expected actions fails instead of reading a row at a negative
    // index.
    static std::pair<int, int> Aktionen(const std::string& rel) {
        const int32_t z = Zeile(rel);
        if (z < 0) return {-1, -1};
        return {B().Seite(0).Zeile(z).aktion, B().Seite(1).Zeile(z).aktion};
    }
    // Writes the two action fields directly, without going through modReportaktionen, so a test
    // can set a pair of actions whatever the preview chose for the file.
    static void Setze(const std::string& rel, uint8_t q, uint8_t z) {
        const int32_t i = Zeile(rel);
        // ASSERT leaves just this helper and not the test that called it. It keeps the writes
        // below from using index -1, but the calling test goes on after the failure.
        ASSERT_GE(i, 0) << rel;
        B().Seite(0).Zeile(i).aktion = q;
        B().Seite(1).Zeile(i).aktion = z;
    }
    // Counts log lines that contain the text anywhere, so a short text can match several different
    // lines, while one line counts once however often it holds the text.
    int Zeilen(const std::string& teil) const {
        return static_cast<int>(
            std::count_if(host_.logLines.begin(), host_.logLines.end(),
                          [&](const std::string& l) { return l.find(teil) != std::string::npos; }));
    }
    // Since one index addresses both sides, a row dropped on one side must be dropped on the other
    // too. The tests check this after edits and after runs, because a shift would pair a file with
    // the action of another.
    static void Gleichlaufend() {
        EXPECT_EQ(B().Seite(0).Anzahl(), B().Seite(1).Anzahl());
        EXPECT_TRUE(B().Ausgerichtet());
    }
};

TEST_F(AbarbeitenTest, PreviewChangedByHandIsCarriedOutAndOnlyRowsWithActionsStay) {
    Datei(q_ + "/neu.txt", "neu");
    // The source is 100 later than the target and differs in content, so this file is due for an
    // overwrite, while "gleich.txt" has the same content and the same default time on both sides.
    Datei(q_ + "/geaendert.txt", "neuer Stand", T0 + 100);
    Datei(z_ + "/geaendert.txt", "alt", T0);
    Datei(q_ + "/gleich.txt", "g");
    Datei(z_ + "/gleich.txt", "g");
    Datei(q_ + "/sub/tief.txt", "tief");
    Datei(z_ + "/weg.txt", "weg");
    Datei(z_ + "/bleibt.txt", "bleibt");
    const std::string profil = Profil("eins", q_, z_, "DatenImZielLöschen=1\nDatumUbertragenDatei=1");
    Vorschau({profil});
    // "neu.txt" exists in the source alone and "geaendert.txt" on both sides, so the source action
    // is the same for both and the target action differs.
    ASSERT_EQ(Aktionen("neu.txt"), std::make_pair(16, 21));
    ASSERT_EQ(Aktionen("geaendert.txt"), std::make_pair(16, 7));
    // By hand: "weg.txt" is to be deleted, "bleibt.txt" is not.
    modReportaktionen::Ausfuehren({1, {Zeile("weg.txt")}}, modReportaktionen::MA_Loeschen);
    // Side 1 is the target: the edit is made on the row of the side whose file it concerns.
    modReportaktionen::Ausfuehren({1, {Zeile("bleibt.txt")}}, modReportaktionen::MA_Keine);
    ASSERT_EQ(Aktionen("weg.txt").second, 6);
    ASSERT_NE(Aktionen("bleibt.txt").second, 6);
    Gleichlaufend();

    modAbarbeiten::Start_Abarbeiten(fenster_);

    // Compares the whole tree, so a file too many fails the test just as a missing one does.
    // Folders appear with a trailing slash and empty content.
    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"bleibt.txt", "bleibt"},
                                                            {"geaendert.txt", "neuer Stand"},
                                                            {"gleich.txt", "g"},
                                                            {"neu.txt", "neu"},
                                                            {"sub/", ""},
                                                            {"sub/tief.txt", "tief"}}));
    Gleichlaufend();
    // Rows on which something was done stay (with the folder leading to them); the others went.
    EXPECT_GE(Zeile("neu.txt"), 0);
    EXPECT_GE(Zeile("geaendert.txt"), 0);
    EXPECT_GE(Zeile("sub/tief.txt"), 0);
    EXPECT_GE(Zeile("weg.txt"), 0);
    // Both files are still on disk; it is their rows that went, as nothing was done on them.
    EXPECT_EQ(Zeile("gleich.txt"), -1);
    EXPECT_EQ(Zeile("bleibt.txt"), -1);
    EXPECT_EQ(Zeilen("'Kopiervorschau abarbeiten' beendet."), 1);
    // The shorter text matches the closing line checked above as well as the opening one, hence
    // two.
    EXPECT_EQ(Zeilen("Kopiervorschau abarbeiten"), 2); // opening and closing line
    EXPECT_EQ(modAbarbeiten::Zustand().ReportAbarbeitbar, 0);
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0);
    EXPECT_FALSE(modAbarbeiten::Zustand().FehlerExitCode);
    // Statistics of the profile: three files written on the target side, one deleted.
    const auto& info = modVorgang::ReportLauf().Statistik.Info;
    // The three are "neu.txt", "geaendert.txt" and "sub/tief.txt". Created and overwritten files
    // are added up, so the check does not depend on how they are split between the two counters.
    EXPECT_EQ(info.DateienErstellt[1] + info.DateienUeberschrieben[1], 3);
    EXPECT_EQ(info.DateienGeloescht[1], 1);
}

TEST_F(AbarbeitenTest, TwoWayProfileRewritesTheReferenceListWithWhatWasSettled) {
    Datei(q_ + "/a.txt", "a");
    Datei(z_ + "/b.txt", "b");
    const std::string profil = Profil("zwei", q_, z_, "DateiDatumskonflikt=1\nStrukturkonflikt=1", 3);
    // The list's path follows from the profile folder and the profile name, so the name here must
    // be the one given to Profil above.
    const std::string ar2 = Referenzliste::FilePath(Ctx().ProfilOrdner, "zwei");
    Vorschau({profil});
    ASSERT_EQ(Aktionen("a.txt"), std::make_pair(16, 21));
    // The test needs a copy from target to source. The edit is made just when the preview has not
    // already planned it, and the assertion below holds for both ways.
    if (Aktionen("b.txt") != std::make_pair(21, 18)) // by hand: copy the target-only file to the source
        modReportaktionen::Ausfuehren({1, {Zeile("b.txt")}}, modReportaktionen::MA_Kopieren);
    ASSERT_EQ(Aktionen("b.txt"), std::make_pair(21, 18));

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_EQ(ReadFile(z_ + "/a.txt"), "a");
    EXPECT_EQ(ReadFile(q_ + "/b.txt"), "b");
    ASSERT_TRUE(testsupport::Exists(ar2));
    const std::string text = ReadFile(ar2);
    // Each file is listed on both sides.
    for (const std::string name : {"\"a.txt\"\r\n", "\"b.txt\"\r\n"}) {
        size_t n = 0;
        // The search goes on one character after each hit. The quotes and the line end belong to
        // the text searched for, so a longer name that merely contains "a.txt" is not counted.
        for (size_t i = text.find(name); i != std::string::npos; i = text.find(name, i + 1))
            ++n;
        EXPECT_EQ(n, 2u) << name << text;
    }
    // The lists of the preview are released.
    EXPECT_EQ(modVorschaulauf::Zustand().Listen.m_ReferenzlisteIndex, -1);
    EXPECT_EQ(Zeilen("'Kopiervorschau abarbeiten' beendet."), 1);

    // A second preview finds both sides settled: nothing to do.
    Vorschau({profil});
    // The run put both files on both sides, so the pair 16 and 21 seen for "a.txt" in the first
    // preview has given way to the same action on either side.
    EXPECT_EQ(Aktionen("a.txt"), std::make_pair(5, 5));
    EXPECT_EQ(Aktionen("b.txt"), std::make_pair(5, 5));
}

TEST_F(AbarbeitenTest, UnequalTreesCarryOutNothing) {
    Datei(q_ + "/a.txt", "a");
    Vorschau({Profil("eins", q_, z_, "")});
    const int32_t profilzeile = B().Seite(0).ErsteOben();
    // Adds a row to the source side alone, so the two sides no longer have the same number of rows
    // and an index can no longer be relied on to mean the same file.
    B().Seite(0).Hinzufuegen(profilzeile, "zu viel");

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_EQ(Zeilen("beide Reportfenster eine unterschiedliche Anzahl von Einträgen"), 1);
    // The run ends before its opening line, so neither that line nor the closing one is logged.
    EXPECT_EQ(Zeilen("Kopiervorschau abarbeiten"), 0);
    EXPECT_FALSE(testsupport::Exists(z_ + "/a.txt"));
    // The report still counts as ready to be carried out; after a completed run this value is 0.
    EXPECT_EQ(modAbarbeiten::Zustand().ReportAbarbeitbar, 1);
}

// A cancel or stop while the first profile runs: its unworked pairs and every later profile
// lose their rows; nothing of them is carried out.
TEST_F(AbarbeitenTest, CancelOrStopRemovesTheRowsOfUnworkedPairsAndProfiles) {
    struct Fall {
        int status;
        const char* schluss;
    };
    // Both states must clear the rows in the same way; they differ in the closing line of the log.
    for (const Fall f : {Fall{2, "'Kopiervorschau abarbeiten' beendet."},
                         Fall{3, "'Kopiervorschau abarbeiten' vom Anwender gestoppt."}}) {
        SCOPED_TRACE(f.status);
        // The status in the name gives each round its own empty second targets. The first target
        // z_ can be shared, because no round copies anything into it.
        const std::string z2 = tmp_ / ("ziel2_" + std::to_string(f.status));
        const std::string zb = tmp_ / ("zielb_" + std::to_string(f.status));
        MakeDirs(z2), MakeDirs(zb);
        Datei(q_ + "/a.txt", "a");
        const std::string a = Ctx().ProfilOrdner + "a.pas";
        // Written out here because Profil takes a single target, while this profile needs two: the
        // source with z_ is pair 0 and the source with z2 is pair 1. The run is to be interrupted
        // between them.
        WriteFile(a, "[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=" + q_ +
                         "\nQ0Check=1\n[Zielordner]\nZ0=" + z_ + "\nZ0Check=1\nZ1=" + z2 +
                         "\nZ1Check=1\n[Optionen]\nDatenLöschen=0\nKeineAktionenReportfenster=1\n");
        const std::string b = Profil("b", q_, zb, "");
        Vorschau({a, b});
        const int32_t profilA = B().Seite(0).ErsteOben();
        // Taken before the run and used again after it: profile b loses its rows below, but its
        // own row stays at this index.
        const int32_t profilB = B().Seite(0).Zeile(profilA).naechster;
        ASSERT_GE(profilB, 0);
        // Shows that the second pair had a row before the run; without this the -1 expected later
        // could also mean that it never had one.
        ASSERT_GE(Zeile("a.txt", 0, 1), 0);
        int oeffnungen = 0;
        dienste_->beimOeffnen = [&] {
            // The status is set at the first call alone, while profile a is being started, so the
            // interruption falls into the running profile and not before the run.
            if (++oeffnungen == 1) Ctx().Vorgangsstatus = f.status;
        };

        modAbarbeiten::Start_Abarbeiten(fenster_);

        // The hook holds references to variables of this round, so it must be taken out before
        // they go out of scope.
        dienste_->beimOeffnen = nullptr;
        EXPECT_FALSE(testsupport::Exists(z_ + "/a.txt"));
        EXPECT_FALSE(testsupport::Exists(zb + "/a.txt"));
        Gleichlaufend();
        EXPECT_TRUE(B().Seite(0).Kinder(profilB).empty());
        EXPECT_GE(Zeile("a.txt", 0, 0), 0) << "the pair reached keeps its rows";
        EXPECT_EQ(Zeile("a.txt", 1, 0), -1) << "the unworked pair lost its rows";
        EXPECT_EQ(Zeilen(f.schluss), 1);
        EXPECT_EQ(Zeilen("GESAMT-STATISTIK"), 0);
        // The context outlives the round; a status left standing would carry over into the next
        // preview and run.
        Ctx().Vorgangsstatus = 0;
    }
}

TEST_F(AbarbeitenTest, CreateCopyRowWithoutATreatmentIsAnErrorRow) {
    Datei(q_ + "/k.txt", "quelle", T0 + 50);
    Datei(z_ + "/k.txt", "ziel", T0);
    Vorschau({Profil("eins", q_, z_, "")});
    // Set by hand; the profile names no treatment, so nothing says how to name the copies.
    Setze("k.txt", ReportAktion::DateikopieImZiel, ReportAktion::DateikopieInQuelle);

    modAbarbeiten::Start_Abarbeiten(fenster_);

    // Neither side may change: without a treatment no copy is made, and the two originals keep
    // their content.
    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"k.txt", "ziel"}}));
    EXPECT_EQ(Baum(q_), (std::map<std::string, std::string>{{"k.txt", "quelle"}}));
    ASSERT_GE(Zeile("k.txt"), 0);
    // The partner row is the error row; it is then no longer a create-copy row of its own.
    EXPECT_EQ(B().Seite(0).Zeile(Zeile("k.txt")).aktion, ReportAktion::DateikopieImZiel);
    EXPECT_EQ(B().Seite(1).Zeile(Zeile("k.txt")).aktion, ReportAktion::DateiFehler);
    // Both rows were set by hand, yet the file counts as one error and not as two.
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 1);
    EXPECT_TRUE(modAbarbeiten::Zustand().FehlerExitCode);
    EXPECT_EQ(Zeilen("keine Art der Dateikopie festgelegt"), 1);
    Gleichlaufend();
}

TEST_F(AbarbeitenTest, ConflictTreatmentsOfTheProfile) {
    struct Fall {
        int behandlung;
        std::map<std::string, std::string> quelle, ziel;
    };
    // The source holds "Q" and the target "Z". Treatment 1 leaves "Q" on both sides, 3 keeps each
    // side's file and puts the other's beside it as a copy, and 5 renames the file on each side so
    // that no "k.txt" remains.
    const std::vector<Fall> faelle = {
        {1, {{"k.txt", "Q"}}, {{"k.txt", "Q"}}},
        {3, {{"k.txt", "Q"}, {"k.{KOPIE}.txt", "Z"}}, {{"k.txt", "Z"}, {"k.{KOPIE}.txt", "Q"}}},
        {5, {{"k.{KONFLIKT}.txt", "Q"}}, {{"k.{KONFLIKT}.txt", "Z"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.behandlung);
        // The previous round changed both trees, so copies or renamed files would otherwise show
        // up in the next comparison.
        std::filesystem::remove_all(q_), std::filesystem::remove_all(z_);
        Datei(q_ + "/k.txt", "Q", T0 + 50);
        Datei(z_ + "/k.txt", "Z", T0);
        Vorschau({Profil(
            "eins", q_, z_,
            "QuelleZielKopierenNachfragen=1\nQuelleZielKopierenNachfragenWann=2\nQuelleZielBehandeln=" +
                std::to_string(f.behandlung),
            3)});
        // The conflict is set by hand on both rows, so the case does not depend on the action the
        // preview picks for a newer source.
        Setze("k.txt", ReportAktion::Dateikonflikt, ReportAktion::Dateikonflikt);

        modAbarbeiten::Start_Abarbeiten(fenster_);

        EXPECT_EQ(Baum(q_), f.quelle);
        EXPECT_EQ(Baum(z_), f.ziel);
        EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0);
        Gleichlaufend();
    }
}

TEST_F(AbarbeitenTest, AnEditedRowIsCarriedOutAsItsNewActionNamesIt) {
    using A = Zeilenaktion;
    using Baumstand = std::map<std::string, std::string>;
    // "seite" and "anfrage" are the edit, "danach" the actions it must leave on source and target,
    // and the two trees the state on disk after the run.
    struct Fall {
        const char* name;
        int modus;
        std::string optionen;
        const char* ziel; // the target's version of k.txt ("" none); the source's is "Q"
        bool konflikt;    // the rows set to an open conflict before the edit
        int seite, anfrage;
        std::pair<A, A> danach;
        Baumstand quelle, zielbaum;
    };
    const std::string fragen = "QuelleZielKopierenNachfragen=1\nQuelleZielKopierenNachfragenWann=2\n";
    // The side of the edit decides which version wins, not the date. In "conflict becomes the
    // target's copy" the edit is on side 1: the target row becomes Kopieren, the source row
    // Ersetzt, and both sides end with "Z" although the source file is 50 newer.
    const std::vector<Fall> faelle = {
        {"new file, copy becomes delete", 0, "", "", false, 0, modReportaktionen::MA_Loeschen,
         {A::Loeschen, A::Fehlt}, {}, {}},
        {"new file, copy becomes filtered", 0, "", "", false, 0, modReportaktionen::MA_Filtern,
         {A::Filtern, A::Fehlt}, {{"k.txt", "Q"}}, {}},
        {"changed file, copy becomes none", 0, "", "Z", false, 0, modReportaktionen::MA_Keine,
         {A::Unveraendert, A::Unveraendert}, {{"k.txt", "Q"}}, {{"k.txt", "Z"}}},
        {"changed file, copy becomes delete in the target", 0, "", "Z", false, 1, modReportaktionen::MA_Loeschen,
         {A::Unveraendert, A::Loeschen}, {{"k.txt", "Q"}}, {}},
        {"conflict becomes the target's copy", 3, fragen + "QuelleZielBehandeln=0", "Z", true, 1,
         modReportaktionen::MA_Kopieren, {A::Ersetzt, A::Kopieren}, {{"k.txt", "Z"}}, {{"k.txt", "Z"}}},
        {"conflict becomes the source's copy", 3, fragen + "QuelleZielBehandeln=0", "Z", true, 0,
         modReportaktionen::MA_Kopieren, {A::Kopieren, A::Ersetzt}, {{"k.txt", "Q"}}, {{"k.txt", "Q"}}},
        {"conflict becomes a copy beside the target's file", 3, fragen + "QuelleZielBehandeln=3", "Z", true, 0,
         modReportaktionen::MA_KopieErstellen, {A::Konfliktkopie, A::Unveraendert}, {{"k.txt", "Q"}},
         {{"k.txt", "Z"}, {"k.{KOPIE}.txt", "Q"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove_all(q_), std::filesystem::remove_all(z_);
        // The cases without a target file write nothing into z_, and it has just been removed, so
        // it must be created here for the profile to have a target folder.
        MakeDirs(z_);
        Datei(q_ + "/k.txt", "Q", T0 + 50);
        if (*f.ziel) Datei(z_ + "/k.txt", f.ziel, T0);
        Vorschau({Profil("eins", q_, z_, f.optionen, f.modus)});
        // Must come before the edit: the edit starts from the open conflict and would be
        // overwritten if this came after it.
        if (f.konflikt) Setze("k.txt", ReportAktion::Dateikonflikt, ReportAktion::Dateikonflikt);
        ASSERT_GE(Zeile("k.txt"), 0);
        modReportaktionen::Ausfuehren({f.seite, {Zeile("k.txt")}}, f.anfrage);
        const int32_t i = Zeile("k.txt");
        // Checked before the run, so a wrong edit can be told from a right edit that is carried
        // out wrongly.
        EXPECT_EQ(std::make_pair(B().Seite(0).Zeile(i).Aktion(), B().Seite(1).Zeile(i).Aktion()), f.danach);

        modAbarbeiten::Start_Abarbeiten(fenster_);

        EXPECT_EQ(Baum(q_), f.quelle);
        EXPECT_EQ(Baum(z_), f.zielbaum);
        EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0);
        Gleichlaufend();
    }
}

TEST_F(AbarbeitenTest, MoveRemovesTheEmptiedSourceFolderAndMarksItsRow) {
    Datei(q_ + "/sub/f.txt", "f");
    Datei(q_ + "/voll/g.txt", "g");
    Datei(q_ + "/voll/bleibt.txt", "b");
    Vorschau({Profil(
        "eins", q_, z_,
        "NichtvorhandeneDatenKopieren=1\nDatenInQuelleLöschen=1\nDatenVerschiebenOrdnerLöschen=1", 2)});
    ASSERT_EQ(Aktionen("sub/f.txt"), std::make_pair(16, 21));
    // By hand: one file of "voll" is not moved, so that folder is not empty afterwards.
    modReportaktionen::Ausfuehren({0, {Zeile("voll/bleibt.txt")}}, modReportaktionen::MA_Keine);

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{
                            {"sub/", ""}, {"sub/f.txt", "f"}, {"voll/", ""}, {"voll/g.txt", "g"}}));
    // "sub" is gone because its one file was moved. "voll" lost "g.txt" but still holds
    // "bleibt.txt", so it has to stay.
    EXPECT_EQ(Baum(q_), (std::map<std::string, std::string>{{"voll/", ""}, {"voll/bleibt.txt", "b"}}));
    ASSERT_GE(Zeile("sub"), 0);
    EXPECT_EQ(B().Seite(0).Zeile(Zeile("sub")).aktion, ReportAktion::OrdnerLoeschen);
    // The row was planned as a copy, 16 before the run, and now shows the deletion of the source
    // file that completes the move.
    EXPECT_EQ(B().Seite(0).Zeile(Zeile("sub/f.txt")).aktion, ReportAktion::DateiLoeschen);
    EXPECT_NE(B().Seite(0).Zeile(Zeile("voll")).aktion, ReportAktion::OrdnerLoeschen);
    Gleichlaufend();
}

// A copy that fails leaves no reference entry behind: the next two-way run must not take the
// missing target for a deletion of the source file.
TEST_F(AbarbeitenTest, FailedCopyIsAnErrorRowAndLeavesNoReferenceEntry) {
    Datei(q_ + "/ok.txt", "ok");
    Datei(q_ + "/x.txt", "x");
    const std::string profil = Profil("zwei", q_, z_, "DateiDatumskonflikt=1", 3);
    Vorschau({profil});
    ASSERT_EQ(Aktionen("x.txt"), std::make_pair(16, 21));
    // Has to come after the preview, which must still find the name free and plan the copy. The
    // folder has content, so it cannot simply be replaced by the file.
    MakeDirs(z_ + "/x.txt/belegt"); // the target name is taken by a folder meanwhile

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_EQ(ReadFile(z_ + "/ok.txt"), "ok");
    EXPECT_EQ(B().Seite(1).Zeile(Zeile("x.txt")).aktion, ReportAktion::DateiFehler);
    EXPECT_GE(modAbarbeiten::Zustand().LetzteFehleranzahl, 1);
    EXPECT_TRUE(modAbarbeiten::Zustand().FehlerExitCode);
    const std::string text = ReadFile(Referenzliste::FilePath(Ctx().ProfilOrdner, "zwei"));
    // The successful copy is listed, which shows that the list was written at all; the missing
    // entry for "x.txt" is therefore due to its failed copy.
    EXPECT_NE(text.find("\"ok.txt\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"x.txt\""), std::string::npos) << text;
    EXPECT_EQ(Zeilen("'Kopiervorschau abarbeiten' beendet."), 1);
    Gleichlaufend();
}

TEST_F(AbarbeitenTest, ProfileDeletedAfterThePreviewCostsOneErrorAndTheNextProfileRuns) {
    const std::string zb = tmp_ / "zielb";
    MakeDirs(zb);
    Datei(q_ + "/a.txt", "a");
    const std::string a = Profil("a", q_, z_, "");
    const std::string b = Profil("b", q_, zb, "");
    Vorschau({a, b});
    // The preview already holds the rows of profile a, so the run still comes to it and finds its
    // file gone.
    ASSERT_EQ(::unlink(a.c_str()), 0);

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_FALSE(testsupport::Exists(z_ + "/a.txt"));
    EXPECT_EQ(ReadFile(zb + "/a.txt"), "a");
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 1);
    EXPECT_EQ(dienste_->mails.size(), 0u);    // no mail is configured; the mail step ran without sending
    EXPECT_EQ(Zeilen("GESAMT-STATISTIK"), 0); // only one profile was carried out
}

TEST_F(AbarbeitenTest, FilteredFolderDropsItsRowsUnworkedAndIsCounted) {
    Datei(q_ + "/gefiltert/f.txt", "f");
    Datei(q_ + "/n.txt", "n");
    Vorschau({Profil("eins", q_, z_, "")});
    const int32_t ordner = Zeile("gefiltert");
    ASSERT_GE(ordner, 0);
    // Filters the whole folder from the source side; the assertion below makes sure that the
    // folder row itself carries the action.
    modReportaktionen::TreeViewAktionFiltern(0, ordner);
    ASSERT_EQ(B().Seite(0).Zeile(ordner).aktion, ReportAktion::OrdnerFiltern);

    modAbarbeiten::Start_Abarbeiten(fenster_);

    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"n.txt", "n"}}));
    // The index is compared, not just looked up: dropping the rows below must not move the
    // folder's row.
    EXPECT_EQ(Zeile("gefiltert"), ordner) << "the filtered folder's row stays";
    EXPECT_TRUE(B().Seite(0).Kinder(ordner).empty());
    EXPECT_TRUE(B().Seite(1).Kinder(ordner).empty());
    EXPECT_GE(modVorgang::ReportLauf().Statistik.Info.OrdnerGefiltert[0], 1);
    Gleichlaufend();
}

} // namespace
