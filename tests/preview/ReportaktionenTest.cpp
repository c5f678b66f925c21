// Manual actions on the report: the permission table, the four basic changes with their
// subtrees and ancestors, the further context-menu commands, the keys and the filter list.
#include "preview/Reportaktionen.h"

#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/z_INI.h"
#include "preview/Report.h"
#include "runsupport/modFilter.h"

using namespace testsupport;
using namespace modReportaktionen;

namespace {

// Fixture for changes made by hand. A test adds row pairs with chosen codes, runs a command on a
// selection and compares both codes as "source/target" text. Codes met most often: 1 and 5 are
// folder and file without action, 3 and 6 deletion, 10 and 9 filtering, 19 and 20 an entry missing
// on that side.
class ReportaktionenTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The profile row carries the path of the profile file. Report_GetProfil returns it for
        // rows further down, and the filter commands write to that file.
        profil = R().ProfilzeileHinzufuegen("PROFIL: P   (Synchronisieren)", tmp / "P.pas");
        Reporteintrag q, z;
        // Root rows hold a full path, the rows below just their name. Full paths are put together
        // from the row up to the root.
        q.text = tmp / "quelle", z.text = tmp / "ziel";
        q.fo = z.fo = FoOrdner;
        q.aktion = ReportAktion::Quelle, z.aktion = ReportAktion::Ziel;
        wurzel = R().ZeilenpaarHinzufuegen(profil, q, z);
        // Taste refuses its keys while this is 0.
        modVorgang::ReportLauf().ReportIstVorschau = 1;
    }
    static Report& R() { return modVorgang::ReportLauf().Baeume; }
    // A row pair below `eltern` with the codes of both sides.
    int32_t Zeile(int32_t eltern, const std::string& name, uint8_t fo, uint8_t q, uint8_t z) {
        // Both halves get the same name and kind and differ in their code alone, so a missing
        // entry has to be given as 19 or 20 by the test itself.
        Reporteintrag a, b;
        a.text = b.text = name;
        a.fo = b.fo = fo;
        a.aktion = q, b.aktion = z;
        return R().ZeilenpaarHinzufuegen(eltern, a, b);
    }
    int32_t Ordner(int32_t eltern, const std::string& name, uint8_t q, uint8_t z) {
        return Zeile(eltern, name, FoOrdner, q, z);
    }
    int32_t Datei(int32_t eltern, const std::string& name, uint8_t q, uint8_t z) {
        return Zeile(eltern, name, FoDatei, q, z);
    }
    // "q/z" codes of a row pair.
    static std::string C(int32_t i) {
        return std::to_string(R().Seite(0).Zeile(i).aktion) + "/" +
               std::to_string(R().Seite(1).Zeile(i).aktion);
    }
    // A selection belongs to one side. The same row chosen on side 0 or side 1 gives a different
    // result, as copying then runs the other way.
    static Auswahl A(int seite, std::vector<int32_t> zeilen) { return {seite, std::move(zeilen)}; }
    TempDir tmp;
    int32_t profil = -1, wurzel = -1;
};

TEST_F(ReportaktionenTest, PermissionTable) {
    struct Fall {
        // The requested change, and below it the codes a row may have at that moment for the
        // change to be allowed.
        int anfrage;
        std::vector<int> erlaubt;
    };
    // Code 13, a file with an error, is in none of the lists. Request 2 does not list the delete
    // codes 3 and 6, nor request 3 the filter codes 9 and 10. Requests 5 and 8 share a list of
    // folder and root codes. Unknown requests such as 9 and -1 allow nothing.
    const Fall faelle[] = {
        {0, {2, 3, 4, 6, 7, 9, 10, 15, 16, 17, 18, 21, 24, 25, 26}},
        {1, {1, 2, 3, 5, 6, 7, 9, 10, 24, 25, 26}},
        {2, {1, 2, 5, 7, 9, 10, 15, 16, 17, 18, 24, 25, 26}},
        {3, {1, 2, 3, 5, 6, 7, 15, 16, 17, 18, 24, 25, 26}},
        {4, {5, 6, 7, 9, 16, 18, 25, 26}},
        {5, {1, 3, 10, 11, 12, 15, 17}},
        {8, {1, 3, 10, 11, 12, 15, 17}},
        {9, {}},
        {-1, {}},
    };
    const int32_t zeile = Datei(wurzel, "x", 0, 0);
    for (const auto& f : faelle)
        for (int code = 0; code <= 27; ++code) {
            // One row is enough: its code is overwritten before each check, giving 9 requests
            // times 28 codes.
            R().Seite(0).Zeile(zeile).aktion = static_cast<uint8_t>(code);
            const bool soll = std::find(f.erlaubt.begin(), f.erlaubt.end(), code) != f.erlaubt.end();
            EXPECT_EQ(CheckPossibleAktion(0, zeile, f.anfrage), soll) << f.anfrage << " " << code;
        }
}

TEST_F(ReportaktionenTest, MixedSelectionChangesOnlyAllowedFolderAndFileRows) {
    const int32_t erlaubt = Datei(wurzel, "a", 7, 16);
    const int32_t verweigert = Datei(wurzel, "b", 13, 5); // file with an error
    // A refused row is skipped without ending the command: the profile row comes first, and the
    // file after it is still changed. Both halves of that file are reset, not just the selected
    // one.
    Ausfuehren(A(0, {profil, erlaubt, verweigert}), MA_Keine);
    EXPECT_EQ(C(erlaubt), "5/5");
    EXPECT_EQ(C(verweigert), "13/5");
    EXPECT_EQ(C(profil), "8/8");
}

TEST_F(ReportaktionenTest, CopyFilesAndCreateMissingParentFolders) {
    const int32_t da = Ordner(wurzel, "da", 1, 1);
    const int32_t f1 = Datei(da, "f1", 20, 5);
    const int32_t f2 = Datei(da, "f2", 5, 5);
    // Chosen on side 1, so the file is copied towards the source. It is missing there (20), hence
    // "created" (21). The next file exists on both sides and gets "overwritten" (7) instead.
    Ausfuehren(A(1, {f1}), MA_Kopieren);
    EXPECT_EQ(C(f1), "21/18");
    Ausfuehren(A(0, {f2}), MA_Kopieren);
    EXPECT_EQ(C(f2), "16/7");
    Ausfuehren(A(0, {da}), MA_Kopieren); // a folder whose partner exists stays
    EXPECT_EQ(C(da), "1/1");

    // Missing partner folders are created up to the first ancestor that needs nothing.
    const int32_t oben = Ordner(wurzel, "oben", 3, 1);
    const int32_t mitte = Ordner(oben, "mitte", 1, 19);
    const int32_t unten = Ordner(mitte, "unten", 1, 19);
    const int32_t f3 = Datei(unten, "f3", 5, 20);
    // The walk goes upwards from the file: "unten" and "mitte" are missing in the target and are
    // set to be created. "oben" exists there but was to be deleted, which cannot go together with
    // copying a file out of it.
    Ausfuehren(A(0, {f3}), MA_Kopieren);
    EXPECT_EQ(C(f3), "16/21");
    EXPECT_EQ(C(unten), "15/4");
    EXPECT_EQ(C(mitte), "15/4");
    EXPECT_EQ(C(oben), "1/1"); // its delete mark released
    EXPECT_EQ(C(wurzel), "11/12");
}

TEST_F(ReportaktionenTest, NoActionUndoesCreationAndReleasesAncestors) {
    const int32_t neu = Ordner(wurzel, "neu", 15, 4);
    const int32_t sub = Ordner(neu, "sub", 15, 4);
    const int32_t fa = Datei(neu, "a", 16, 21);
    const int32_t fb = Datei(sub, "b", 16, 21);
    // The partner goes back to "missing" (19 or 20), not to "no action", because the entry was
    // only planned and does not exist. The change reaches the subfolder and the files in both
    // levels.
    Ausfuehren(A(0, {neu}), MA_Keine);
    EXPECT_EQ(C(neu), "1/19");
    EXPECT_EQ(C(sub), "1/19");
    EXPECT_EQ(C(fa), "5/20");
    EXPECT_EQ(C(fb), "5/20");

    const int32_t x = Ordner(wurzel, "x", 3, 10);
    const int32_t y = Ordner(x, "y", 3, 1);
    const int32_t fz = Datei(y, "z", 6, 5);
    const int32_t nachbar = Ordner(wurzel, "nachbar", 3, 1);
    // A file that stays needs its folders to stay, so the delete marks above it are lifted up to
    // the root. The filter mark 10 on the partner of "x" goes too.
    Ausfuehren(A(0, {fz}), MA_Keine);
    EXPECT_EQ(C(fz), "5/5");
    EXPECT_EQ(C(y), "1/1");
    EXPECT_EQ(C(x), "1/1");
    EXPECT_EQ(C(nachbar), "3/1"); // only ancestors are released

    const int32_t gleich = Datei(wurzel, "g", 26, 26);
    // Request 0 is allowed for code 26, yet the row keeps it: there is no planned action to take
    // back.
    Ausfuehren(A(0, {gleich}), MA_Keine);
    EXPECT_EQ(C(gleich), "26/26");
}

TEST_F(ReportaktionenTest, DeleteCarriesIntoTheSubtrees) {
    const int32_t o = Ordner(wurzel, "o", 1, 1);
    const int32_t a = Datei(o, "a", 5, 5);
    const int32_t b = Datei(o, "b", 16, 7);
    const int32_t u = Ordner(o, "u", 1, 1);
    const int32_t v = Ordner(o, "v", 4, 15);
    // Partners are put back to what is really there. An overwrite (7) that no longer happens
    // becomes 5. Folder "v" was still to be created on this side, so there is nothing to delete
    // and it turns into "missing" (19).
    Ausfuehren(A(0, {o}), MA_Loeschen);
    EXPECT_EQ(C(o), "3/1");
    EXPECT_EQ(C(a), "6/5");
    EXPECT_EQ(C(b), "6/5");
    EXPECT_EQ(C(u), "3/1");
    EXPECT_EQ(C(v), "19/1");

    const int32_t f1 = Datei(wurzel, "f1", 5, 21);
    const int32_t f2 = Datei(wurzel, "f2", 5, 7);
    const int32_t f3 = Datei(wurzel, "f3", 5, 24);
    // For single files the partner's planned creation (21) becomes "missing" (20) and a planned
    // overwrite (7) becomes 5, while 24 on the other side is left alone.
    Ausfuehren(A(0, {f1, f2, f3}), MA_Loeschen);
    EXPECT_EQ(C(f1), "6/20");
    EXPECT_EQ(C(f2), "6/5");
    EXPECT_EQ(C(f3), "6/24");
}

TEST_F(ReportaktionenTest, FilterAFolderWhosePartnerIsMissing) {
    const int32_t o = Ordner(wurzel, "o", 15, 19);
    const int32_t u = Ordner(o, "u", 15, 19);
    const int32_t f = Datei(u, "f", 16, 20);
    // Filtering runs through the whole subtree with 10 for folders and 9 for files. The missing
    // partners stay 19 and 20, since there is nothing on that side to filter.
    Ausfuehren(A(0, {o}), MA_Filtern);
    EXPECT_EQ(C(o), "10/19");
    EXPECT_EQ(C(u), "10/19");
    EXPECT_EQ(C(f), "9/20");
}

TEST_F(ReportaktionenTest, StyleFollowsTheCodesOnlyWhenColouredPreviewIsOn) {
    const int32_t f = Datei(wurzel, "f", 5, 5);
    Ausfuehren(A(0, {f}), MA_Kopieren);
    // The image follows the code even with the option off; the style needs the option.
    EXPECT_EQ(R().Seite(0).Zeile(f).stil, 0);
    EXPECT_EQ(R().Seite(0).Zeile(f).bild, 16);
    Ctx().Options.VorschauFarbig = 1;
    Ausfuehren(A(0, {f}), MA_Loeschen);
    // Each half is styled by its own code: 6 for the file to be deleted, 5 for its partner.
    EXPECT_EQ(R().Seite(0).Zeile(f).stil, 6);
    EXPECT_EQ(R().Seite(1).Zeile(f).stil, 5);
}

TEST_F(ReportaktionenTest, CreateCopy) {
    const int32_t a = Datei(wurzel, "a", 7, 18);
    const int32_t b = Datei(wurzel, "b", 21, 18);
    const int32_t c = Datei(wurzel, "c", 7, 24);
    const int32_t d = Ordner(wurzel, "d", 1, 1);
    // The copy code depends on the chosen side: 2 on side 0, 24 on side 1. The partner's planned
    // change is dropped (18 to 5, 21 to 20), but a copy already set there (24) remains. Folders
    // are passed over.
    Ausfuehren(A(0, {a, c, d}), MA_KopieErstellen);
    Ausfuehren(A(1, {b}), MA_KopieErstellen);
    EXPECT_EQ(C(a), "2/5");
    EXPECT_EQ(C(b), "20/24");
    EXPECT_EQ(C(c), "2/24");
    EXPECT_EQ(C(d), "1/1");
}

TEST_F(ReportaktionenTest, RecursiveNoAction) {
    const int32_t o = Ordner(wurzel, "o", 3, 1);
    const int32_t f21 = Datei(o, "a", 21, 16);
    const int32_t f25 = Datei(o, "b", 25, 25);
    const int32_t sub = Ordner(o, "sub", 3, 1);
    const int32_t tief = Datei(sub, "c", 6, 5);
    // Reaches the files directly in the folder. The folder's own code, its subfolder and the file
    // inside that stay as they are, and so does the pair with code 25.
    Ausfuehren(A(0, {o}), MA_KeineDieser);
    EXPECT_EQ(C(o), "3/1");
    EXPECT_EQ(C(f21), "20/5");
    EXPECT_EQ(C(f25), "25/25");
    EXPECT_EQ(C(sub), "3/1");
    EXPECT_EQ(C(tief), "6/5");

    // Now the subfolder and its file are reset too. The selected folder still keeps its code 3.
    Ausfuehren(A(0, {o}), MA_KeineAlle);
    EXPECT_EQ(C(o), "3/1");
    EXPECT_EQ(C(sub), "1/1");
    EXPECT_EQ(C(tief), "5/5");
}

TEST_F(ReportaktionenTest, RecursiveCopy) {
    const int32_t o = Ordner(wurzel, "o", 3, 1);
    const int32_t a = Datei(o, "a", 5, 5);
    const int32_t b = Datei(o, "b", 6, 20);
    const int32_t fehlt = Datei(o, "c", 20, 5);
    const int32_t sub = Ordner(o, "sub", 1, 19);
    const int32_t tief = Datei(sub, "d", 5, 20);
    // Unlike the recursive "no action", copying releases the delete mark of the selected folder (3
    // to 1), as files are now copied out of it. "b" is missing in the target and becomes "created"
    // (21).
    Ausfuehren(A(0, {o}), MA_KopierenDieser);
    EXPECT_EQ(C(o), "1/1");
    EXPECT_EQ(C(a), "16/7");
    EXPECT_EQ(C(b), "16/21");
    EXPECT_EQ(C(fehlt), "20/5"); // not present on this side: stays, and so does its partner
    EXPECT_EQ(C(sub), "1/19");
    EXPECT_EQ(C(tief), "5/20");

    // Started at the root, the command reaches all levels: the missing subfolder is set to be
    // created together with its file. The root pair keeps its own codes 11 and 12.
    Ausfuehren(A(0, {wurzel}), MA_KopierenAlle);
    EXPECT_EQ(C(wurzel), "11/12");
    EXPECT_EQ(C(sub), "15/4");
    EXPECT_EQ(C(tief), "16/21");
    EXPECT_EQ(C(fehlt), "20/5");
}

TEST_F(ReportaktionenTest, KeysFollowTheMenuRules) {
    const int32_t f = Datei(wurzel, "f", 5, 5);
    const int32_t o = Ordner(wurzel, "o", 1, 1);
    Profilart einweg; // copy mode 0
    Profilart sync{3, 0, 1};
    // The return value tells whether the key was accepted. A refused key must leave the codes
    // untouched, which the next line checks. The same key on the same selection works once the
    // profile is two-way.
    EXPECT_FALSE(Taste(A(1, {f}), 2, einweg)); // copying from the target side: only two-way
    EXPECT_EQ(C(f), "5/5");
    EXPECT_TRUE(Taste(A(1, {f}), 2, sync));
    EXPECT_EQ(C(f), "7/18");
    EXPECT_FALSE(Taste(A(0, {f}), 5, einweg)); // create copy: only with date conflicts in sync mode
    EXPECT_FALSE(Taste(A(0, {o}), 9, sync));   // recursive: only folders with children
    Profilart zip{0, 1, 0};
    EXPECT_FALSE(Taste(A(1, {f}), 1, zip));
    EXPECT_FALSE(Taste(A(0, {f}), 10, sync));
    // Same key, selection and profile as three lines further down: the flag alone decides between
    // refusal and the reset from 7/18 to 5/5.
    modVorgang::ReportLauf().ReportIstVorschau = 0;
    EXPECT_FALSE(Taste(A(0, {f}), 1, sync));
    modVorgang::ReportLauf().ReportIstVorschau = 1;
    EXPECT_TRUE(Taste(A(0, {f}), 1, sync));
    EXPECT_EQ(C(f), "5/5");
}

TEST_F(ReportaktionenTest, PathsAndProfileOfARow) {
    const int32_t o = Ordner(wurzel, "o", 1, 1);
    const int32_t f = Datei(o, "f.txt", 5, 5);
    EXPECT_EQ(Report_GetFullpathOfNode(0, f, true, false), tmp / "quelle/o/f.txt");
    // A folder path ends with a slash, a file path does not. With the last two arguments swapped,
    // a file row gives the path of the folder it lies in, also with the slash.
    EXPECT_EQ(Report_GetFullpathOfNode(1, o, true, false), tmp / "ziel/o/");
    EXPECT_EQ(Report_GetFullpathOfNode(1, f, false, true), tmp / "ziel/o/");
    EXPECT_EQ(Report_GetProfil(1, f), tmp / "P.pas");
    EXPECT_EQ(SetTreeViewNodesContextMenu(0, f), f);
}

// ---- Adding rows to the filter list ----------------------------------------------------------------

class FilterlisteTest : public ReportaktionenTest {
  protected:
    // The base class must run first, as it creates the rows that point to the profile file. The
    // entries must exist on disk too, because a row whose file is missing ends the command. F0 and
    // F1 are taken, so the next entry is F2.
    void SetUp() override {
        ReportaktionenTest::SetUp();
        MakeDirs(tmp / "quelle/ordner");
        WriteFile(tmp / "quelle/a.txt", "a");
        WriteFile(tmp / "quelle/nr#1.txt", "b");
        WriteFile(tmp / "P.pas",
                  "[Filter]\nDateiInkEx=0\n[FilterDateien]\nF0=*.bak\nF0Check=1\nF1=*.tmp\nF1Check=0\n");
    }
    std::string Ini(const std::string& s, const std::string& k) {
        // Reads the profile file itself, so the checks see what was written and not a state kept
        // in the report. A missing key comes back as the empty default.
        return z_INI::ProfileGetItemW(s, k, "", tmp / "P.pas");
    }
};

TEST_F(FilterlisteTest, FilesAndFoldersAreAppendedAndFiltered) {
    // With DateiInkEx=1 the list excludes its entries. The base setup uses 0, an include list, to
    // which nothing would be added.
    WriteFile(tmp / "P.pas",
              "[Filter]\nDateiInkEx=1\n[FilterDateien]\nF0=*.bak\nF0Check=1\nF1=*.tmp\nF1Check=0\n");
    const int32_t a = Datei(wurzel, "a.txt", 13, 5);
    const int32_t o = Ordner(wurzel, "ordner", 1, 19);
    // The file has code 13, which the permission table refuses for every request, but adding it to
    // the filter list still works and sets both halves to 9. The folder has no list yet: it starts
    // at F0 and its mode is written as 1.
    FilterHinzufuegen(A(0, {a, o, o}), false);
    EXPECT_EQ(Ini("FilterDateien", "F2"), "a.txt");
    EXPECT_EQ(Ini("FilterDateien", "F2Check"), "1");
    EXPECT_EQ(Ini("FilterDateien", "F0"), "*.bak");
    EXPECT_EQ(Ini("Filter", "OrdnerInkEx"), "1");
    EXPECT_EQ(Ini("FilterOrdner", "F0"), "ordner");
    EXPECT_EQ(Ini("FilterOrdner", "F1"), "ordner"); // twice: two entries
    EXPECT_EQ(C(a), "9/9");
    EXPECT_EQ(C(o), "10/19");

    const int32_t b = Datei(wurzel, "a.txt", 5, 5);
    // With true as last argument the full path is entered instead of the bare name. Numbering goes
    // on at F3.
    FilterHinzufuegen(A(0, {b}), true);
    EXPECT_EQ(Ini("FilterDateien", "F3"), tmp / "quelle/a.txt");
}

TEST_F(FilterlisteTest, AnIncludeListIsNeverTurnedIntoAnExcludeList) {
    const int32_t a = Datei(wurzel, "a.txt", 5, 5);
    // Added to an include list, the name would be let in instead of kept out, and switching the
    // mode would reverse the meaning of "*.bak". So nothing is written and the row keeps its
    // action.
    FilterHinzufuegen(A(0, {a}), false);
    EXPECT_EQ(Ini("Filter", "DateiInkEx"), "0");
    EXPECT_EQ(Ini("FilterDateien", "F2"), "");
    EXPECT_EQ(C(a), "5/5");
}

TEST_F(FilterlisteTest, NamesWithWildcardCharactersMatchThemselves) {
    WriteFile(tmp / "P.pas", "[Filter]\nDateiInkEx=1\n");
    const int32_t n = Datei(wurzel, "nr#1.txt", 5, 5);
    FilterHinzufuegen(A(0, {n}), false);
    const std::string text = Ini("FilterDateien", "F0");
    // In a Like pattern # stands for one digit. Without the brackets, "nr#1.txt" would match
    // "nr51.txt" and miss the file itself.
    EXPECT_EQ(text, "nr[#]1.txt");
    // The fallback values are the opposite of what is expected, so a pattern that gives no result
    // fails the check.
    EXPECT_TRUE(modFilter::Like("nr#1.txt", text, false).value_or(false));
    EXPECT_FALSE(modFilter::Like("nr51.txt", text, false).value_or(true));
    // The opening bracket is wrapped as well, while a closing bracket with no open group stands
    // for itself and stays as it is.
    EXPECT_EQ(FiltertextFuer("a*b?[c]#", false), "a[*]b[?][[]c][#]");
    EXPECT_TRUE(modFilter::Like("a*b?[c]#", FiltertextFuer("a*b?[c]#", false), false).value_or(false));
    EXPECT_EQ(FiltertextFuer("nr#1", true), "nr#1");
    EXPECT_EQ(FiltertextFuer("[x]", false), "[x]");
}

TEST_F(FilterlisteTest, MissingRowEndsTheCommandAndAFailedWriteFiltersNothing) {
    WriteFile(tmp / "P.pas", "[Filter]\nDateiInkEx=1\n");
    const int32_t a = Datei(wurzel, "a.txt", 5, 5);
    const int32_t weg = Datei(wurzel, "weg.txt", 5, 5);
    const int32_t b = Datei(wurzel, "nr#1.txt", 5, 5);
    // The rows are handled one by one. "a.txt" is entered and filtered, "weg.txt" is not on disk
    // and ends the command, so the last row is not reached. What was done before the stop is kept.
    FilterHinzufuegen(A(0, {a, weg, b}), false);
    EXPECT_EQ(C(a), "9/9");
    EXPECT_EQ(C(b), "5/5");
    EXPECT_EQ(Ini("FilterDateien", "F1"), "");

    // The profile file cannot be written: the row keeps its action.
    R().Seite(0).SetDaten(profil, tmp / "quelle");
    const int32_t c = Datei(wurzel, "nr#1.txt", 5, 5);
    FilterHinzufuegen(A(0, {c}), false);
    EXPECT_EQ(C(c), "5/5");
}

} // namespace
