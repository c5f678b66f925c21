// The two-sided report: row pairing, the row primitives, counters and reason texts.
#include "preview/Report.h"

#include "TestSupport.h"
#include "platform/RunContext.h"

using namespace testsupport;

namespace {

// Fixture over the report state that modVorgang::ReportLauf() returns by reference. Z() gives that
// whole state and R() its two trees, so a test can set a switch through Z(), call a modVorgang
// function and read the rows it left through R(). Side 0 is the source tree and side 1 the target
// tree.
class ReportTest : public DataFolderTest {
  protected:
    static Reportzustand& Z() { return modVorgang::ReportLauf(); }
    static Report& R() { return modVorgang::ReportLauf().Baeume; }

    // Dates and attributes are deliberately not zero. A placeholder row is expected to hold 0 in
    // these fields, and that check would prove nothing if the real row held 0 too.
    static Reporteintrag Zeile(const std::string& name, uint8_t fo, uint8_t aktion, int64_t size = 0) {
        Reporteintrag e;
        e.text = name;
        e.fo = fo;
        e.aktion = aktion;
        e.size = size;
        e.adatum = e.edatum = e.zdatum = 45000.25;
        e.attr = 0x20;
        return e;
    }
    // A profile row and one folder-pair root on both sides.
    int32_t Wurzel() {
        // Builds the two rows the tests below count from: the profile at index 0 and the root pair
        // at index 1. The next row pair therefore gets index 2, and a fresh report has 2 rows on
        // each side.
        const int32_t profil = R().ProfilzeileHinzufuegen("PROFIL: P   (Spiegeln)", "/profile/P.pas");
        auto q = Zeile("/quelle", FoOrdner, ReportAktion::Quelle);
        auto zi = Zeile("/ziel", FoOrdner, ReportAktion::Ziel);
        return R().ZeilenpaarHinzufuegen(profil, q, zi);
    }
};

TEST_F(ReportTest, EntriesOnOneSideGetPlaceholdersAndSidesStayAligned) {
    const int32_t wurzel = Wurzel();
    const int32_t beide =
        R().ZeilenpaarHinzufuegen(wurzel, Zeile("a.txt", FoDatei, 5, 10), Zeile("a.txt", FoDatei, 5, 12));
    // The second argument names the side the entry exists on. The other side gets a placeholder
    // under the same index, so one index addresses both halves of a pair.
    const int32_t nurQuelle = R().EinseitigHinzufuegen(wurzel, 0, Zeile("neu.txt", FoDatei, 5, 99));
    const int32_t ordner = R().EinseitigHinzufuegen(wurzel, 1, Zeile("alt", FoOrdner, 1));
    // The parent is itself a placeholder on side 0. The new row still hangs below it there, which
    // keeps parent and level equal on both sides.
    const int32_t drin = R().EinseitigHinzufuegen(ordner, 1, Zeile("x.txt", FoDatei, 5, 3));
    EXPECT_TRUE(R().Ausgerichtet());
    EXPECT_EQ(R().Seite(0).Anzahl(), 6);
    EXPECT_EQ(R().Seite(1).Anzahl(), 6);
    EXPECT_EQ(beide, 2);

    // The placeholder takes over name and kind, so the pair reads as one line, but not size, date
    // or attributes, which would describe a file that is not there.
    const auto& platzhalter = R().Seite(1).Zeile(nurQuelle);
    EXPECT_EQ(platzhalter.text, "neu.txt");
    EXPECT_EQ(platzhalter.aktion, ReportAktion::DateiNichtVorhanden);
    EXPECT_EQ(platzhalter.bild, ReportAktion::DateiNichtVorhanden);
    EXPECT_EQ(platzhalter.fo, FoDatei);
    EXPECT_EQ(platzhalter.size, 0);
    EXPECT_EQ(platzhalter.adatum, 0);
    EXPECT_EQ(platzhalter.attr, 0u);
    EXPECT_EQ(R().Seite(0).Zeile(nurQuelle).size, 99);
    EXPECT_EQ(R().Seite(0).Zeile(ordner).aktion, ReportAktion::OrdnerNichtVorhanden);
    // Levels count from the profile row at 0: profile 0, root 1, "alt" 2, "x.txt" 3.
    EXPECT_EQ(R().Seite(0).Zeile(drin).ebene, 3);
    EXPECT_EQ(R().Seite(0).Zeile(drin).eltern, ordner);
    // Daten holds a variant. std::get throws when another type is stored, so this line also checks
    // that the profile path is kept as a string.
    EXPECT_EQ(std::get<std::string>(R().Seite(0).Daten(0)), "/profile/P.pas");

    // Dropping a folder's content removes the same rows on both sides.
    R().KinderEntfernen(ordner);
    EXPECT_TRUE(R().Ausgerichtet());
    // The folder row itself stays and its one child goes: 6 - 1 = 5. The index of the removed row
    // must become invalid on the other side as well.
    EXPECT_EQ(R().Seite(0).Anzahl(), 5);
    EXPECT_FALSE(R().Seite(1).Gueltig(drin));
    EXPECT_TRUE(R().Seite(0).Kinder(ordner).empty());
    R().KinderEntfernen(wurzel);
    // The remaining three rows below the root go, the root and the profile stay: 5 - 3 = 2.
    EXPECT_EQ(R().Seite(0).Anzahl(), 2);
    EXPECT_EQ(R().Seite(1).Anzahl(), 2);
    // Adding goes on at the same index on both sides.
    const int32_t neu = R().EinseitigHinzufuegen(wurzel, 0, Zeile("b", FoDatei, 5));
    // Indexgrenze is one above the highest index. Reading it on side 1 while the file was added on
    // side 0 shows that both trees number new rows in step, even after removals.
    EXPECT_EQ(neu, R().Seite(1).Indexgrenze() - 1);
    EXPECT_EQ(R().Seite(1).Zeile(neu).eltern, wurzel);
    EXPECT_TRUE(R().Ausgerichtet());
}

TEST_F(ReportTest, NodeHinzufuegenReusesFoldersByExactNameAndAlwaysAddsFiles) {
    Z().KeineAktionenReportfenster = 0;
    const int32_t wurzel = Wurzel();
    // The third argument tells a file (true) from a folder (false). The call returns the row's
    // index, which callers pass on as the parent for the next level.
    const int32_t a = modVorgang::NodeHinzufuegen(0, wurzel, false, "/quelle/Daten", "Daten", 15);
    EXPECT_EQ(modVorgang::NodeHinzufuegen(0, wurzel, false, "/quelle/Daten", "Daten", 1),
              a); // reused, keeps 15
    EXPECT_EQ(R().Seite(0).Zeile(a).aktion, 15);
    EXPECT_EQ(R().Seite(0).Zeile(a).fo, FoOrdner);
    // A name that differs in case is another folder on this system.
    EXPECT_NE(modVorgang::NodeHinzufuegen(0, wurzel, false, "/quelle/daten", "daten", 1), a);
    // Files are not looked up by name: the same path added twice gives two rows. Code that expects
    // one row per file must not rely on this call for it.
    const int32_t f1 = modVorgang::NodeHinzufuegen(0, a, true, "/quelle/Daten/x", "x", 16);
    const int32_t f2 = modVorgang::NodeHinzufuegen(0, a, true, "/quelle/Daten/x", "x", 16);
    EXPECT_NE(f1, f2);
    EXPECT_EQ(R().Seite(0).Zeile(f2).fo, FoDatei);
    EXPECT_EQ(R().Seite(0).Zeile(f2).bild, 16);
    // Unlike ZeilenpaarHinzufuegen, this call fills one side alone. Side 0 now has 6 rows (2 + two
    // folders + two files) and side 1 still 2, so the trees are not aligned here.
    EXPECT_EQ(R().Seite(1).Anzahl(), 2); // the target side was not touched
}

TEST_F(ReportTest, NodeHinzufuegenWritesOnlyWhereTheReportIsShown) {
    const int32_t wurzel = Wurzel();
    Z().KeineAktionenReportfenster = 1;
    // 0 is the answer for "nothing written". It cannot be mistaken for a new row, because index 0
    // is already taken by the profile row.
    EXPECT_EQ(modVorgang::NodeHinzufuegen(0, wurzel, true, "/q/x", "x", 16), 0);
    Z().KeineAktionenReportfenster = 0;
    for (int rolle : {1, 2, 3}) {
        Ctx().StartMode = rolle;
        EXPECT_EQ(modVorgang::NodeHinzufuegen(0, wurzel, true, "/q/x", "x", 16), 0);
    }
    EXPECT_EQ(R().Seite(0).Anzahl(), 2);
    // Two-way, working backwards: the side is swapped.
    Ctx().StartMode = SM_Hauptfenster;
    // The swap is checked with both values set: KopiermodusTyp 1 and Rueckrichtung 1. The call
    // names side 0, yet the row lands on side 1, whose count goes from 2 to 3.
    Z().Statistik.KopiermodusTyp = 1;
    Z().Rueckrichtung = 1;
    modVorgang::NodeHinzufuegen(0, wurzel, true, "/q/x", "x", 18);
    EXPECT_EQ(R().Seite(0).Anzahl(), 2);
    EXPECT_EQ(R().Seite(1).Anzahl(), 3);
}

TEST_F(ReportTest, CountingActions) {
    auto& info = Z().Statistik.Info;
    Z().Statistik.KopiermodusTyp = 1;
    Z().Rueckrichtung = 1;
    // Arguments are side, action code, bytes and number of errors. Working backwards in two-way
    // mode turns side 0 into side 1 here as well, so the counters follow the rows.
    modVorgang::Report_AddInfoStatistik(0, 7, 1000, 1);
    EXPECT_EQ(info.DateienUeberschrieben[1], 1);
    EXPECT_EQ(info.BytesKopiert[1], 1000);
    EXPECT_EQ(info.DateienUeberschrieben[0], 0);
    // From here on the side passed in is the side counted.
    Z().Rueckrichtung = 0;

    // Three calls of 5e15 bytes add up to 15e15, far beyond what a 32-bit counter could hold.
    for (int aktion : {2, 21, 24})
        modVorgang::Report_AddInfoStatistik(0, aktion, 5e15, 1);
    EXPECT_EQ(info.DateienErstellt[0], 3);
    EXPECT_EQ(info.BytesKopiert[0], 15e15); // whole bytes stay exact
    // Each of these five codes adds one to a file or folder counter, without bytes: five calls,
    // and a sum of five below.
    modVorgang::Report_AddInfoStatistik(0, 6, 0, 0);
    modVorgang::Report_AddInfoStatistik(0, 3, 0, 0);
    modVorgang::Report_AddInfoStatistik(0, 4, 0, 0);
    modVorgang::Report_AddInfoStatistik(0, 9, 0, 0);
    modVorgang::Report_AddInfoStatistik(0, 10, 0, 0);
    // For code 27 the third argument is a number of files, not bytes: 42 goes straight into
    // DateienGesichert.
    modVorgang::Report_AddInfoStatistik(1, 27, 42, 0);
    EXPECT_EQ(info.DateienGeloescht[0] + info.OrdnerGeloescht[0] + info.OrdnerErstellt[0] +
                  info.DateienGefiltert[0] + info.OrdnerGefiltert[0],
              5);
    EXPECT_EQ(info.DateienGesichert[1], 42);
    // These codes count nothing. Bytes and errors are passed as 7 so that a code that was counted
    // by mistake would show: created files stay at 3 and errors at 0.
    for (int nichts : {1, 5, 8, 11, 12, 15, 16, 17, 18, 19, 20, 22, 25, 26})
        modVorgang::Report_AddInfoStatistik(0, nichts, 7, 7);
    EXPECT_EQ(info.DateienErstellt[0], 3);
    EXPECT_EQ(info.Fehler[0], 0);

    // The fourth argument is added to the side's error counter and to the total over both sides: 3
    // + 1 = 4.
    modVorgang::Report_AddInfoStatistik(0, 13, 0, 3);
    modVorgang::Report_AddInfoStatistik(1, 23, 0, 1);
    EXPECT_EQ(info.Fehler[0], 3);
    EXPECT_EQ(info.Fehler[1], 1);
    EXPECT_EQ(Z().Statistik.Fehlergesamt, 4);

    // A bad side and an overflowing counter are errors: nothing changes.
    modVorgang::Report_AddInfoStatistik(2, 7, 1, 1);
    // One more would overflow a signed 32-bit counter, which is undefined in C++. The call has to
    // notice this before adding, and the counter stays at its limit.
    info.DateienGeloescht[1] = INT32_MAX;
    modVorgang::Report_AddInfoStatistik(1, 6, 0, 0);
    EXPECT_EQ(info.DateienGeloescht[1], INT32_MAX);
    // 3 + INT32_MAX does not fit either. The side's counter and the total must both stay as they
    // were, or they would no longer agree.
    modVorgang::Report_AddInfoStatistik(0, 14, 0, INT32_MAX);
    EXPECT_EQ(info.Fehler[0], 3);
    EXPECT_EQ(Z().Statistik.Fehlergesamt, 4);
}

TEST_F(ReportTest, ReasonCodesAndTheirTexts) {
    // Zelle keeps the leading zero of a two-part code, Zahl drops it: "02" as text, 2 as a number.
    // The text lookup works with the number.
    EXPECT_EQ(DateiInfoCode::Konflikt(0, 2).Zelle(), "02");
    EXPECT_EQ(DateiInfoCode::Konflikt(0, 2).Zahl(), 2);
    EXPECT_EQ(DateiInfoCode::Einzel(9).Zelle(), "9");
    EXPECT_EQ(DateiInfoCode{}.Zelle(), "");
    EXPECT_EQ(modGlobalFunctions::GetDateiInfo(DateiInfoCode::Konflikt(0, 2).Zahl()),
              "Die Zieldatei wurde durch eine ältere Datei ersetzt.");
    // A code without a text of its own gives an empty string, not an error.
    EXPECT_EQ(modGlobalFunctions::GetDateiInfo(DateiInfoCode::Konflikt(2, 2).Zahl()), "");
    EXPECT_EQ(modGlobalFunctions::GetDateiInfo(1), "");
    EXPECT_EQ(modGlobalFunctions::GetDateiInfo(89),
              "Die Quell- und Zieldatei besitzen einen unterschiedlichen Inhalt.");
    EXPECT_EQ(ReportAktion::Text(26), "Identische Datei in Quelle und Ziel neu vorhanden");
    EXPECT_EQ(ReportAktion::Text(27), "");
}

TEST_F(ReportTest, RowsAreStyledByTheirOwnActionOnlyWhenAsked) {
    // The number at the end of a key is the action code it styles. Font sizes are stored in
    // hundredths and cut to whole points: 1150 becomes 11. Action 16 has no size in the file and
    // gets 8.
    WriteFile(data_ / "farben.ini", "[Farben]\nBackcolor7=255\nFontsize7=1150\nBold16=1\n");
    ReportStileLaden(Z(), data_ / "farben.ini");
    EXPECT_EQ(Z().Stile[7].Backcolor, 255);
    EXPECT_EQ(Z().Stile[7].Fontsize, 11);
    EXPECT_EQ(Z().Stile[16].Fontsize, 8);
    EXPECT_TRUE(Z().Stile[16].Bold);

    Z().KeineAktionenReportfenster = 0;
    const int32_t wurzel = Wurzel();
    Ctx().Options.VorschauFarbig = 0;
    const int32_t ohne = modVorgang::NodeHinzufuegen(0, wurzel, true, "", "a", 16);
    EXPECT_EQ(R().Seite(0).Zeile(ohne).stil, 0);
    // The option is read when a row is added: the earlier row "a" keeps style 0, while new rows
    // take the code of their own side, 16 and 7.
    Ctx().Options.VorschauFarbig = 1;
    const int32_t q = modVorgang::NodeHinzufuegen(0, wurzel, true, "", "b", 16);
    const int32_t t = modVorgang::NodeHinzufuegen(1, wurzel, true, "", "b", 7);
    EXPECT_EQ(R().Seite(0).Zeile(q).stil, 16);
    EXPECT_EQ(R().Seite(1).Zeile(t).stil, 7);
    // A row without a valid action is not styled.
    R().Seite(0).Zeile(ohne).aktion = 0;
    modVorgang::Node_SetColorAndFont(0, ohne);
    EXPECT_EQ(R().Seite(0).Zeile(ohne).stil, 0);
    EXPECT_TRUE(modVorgang::Node_IsOrdner(R().Seite(0).Zeile(wurzel)));
    EXPECT_FALSE(modVorgang::Node_IsOrdner(R().Seite(0).Zeile(q)));
    // The profile row has children but is no folder. Code that walks the tree must not take "has
    // children" to mean "is a folder".
    EXPECT_FALSE(modVorgang::Node_IsOrdner(R().Seite(0).Zeile(0)));
}

TEST_F(ReportTest, ARowsActionAndItsCodeAreOneToOne) {
    using namespace ReportAktion;
    using A = Zeilenaktion;
    // Each code of a folder or file row, with the side it shows on: read as an action and made
    // again it is itself.
    struct Fall {
        uint8_t code;
        int seite;
        A aktion;
    };
    // Several codes share one action, since a code also carries kind and side. Kopieren stands for
    // four codes: folder or file, on side 0 or side 1.
    const Fall faelle[] = {
        {OrdnerOhneAktion, 0, A::Unveraendert},
        {DateiOhneAktion, 1, A::Unveraendert},
        {OrdnerImZielErstellen, 0, A::Kopieren},
        {OrdnerInQuelleErstellen, 1, A::Kopieren},
        {DateiNachRechts, 0, A::Kopieren},
        {DateiNachLinks, 1, A::Kopieren},
        {OrdnerErstellen, 1, A::Erstellt},
        {DateiErstellen, 0, A::Erstellt},
        {DateiUeberschreiben, 1, A::Ersetzt},
        {OrdnerLoeschen, 0, A::Loeschen},
        {DateiLoeschen, 1, A::Loeschen},
        {OrdnerFiltern, 1, A::Filtern},
        {DateiFiltern, 0, A::Filtern},
        {DateikopieImZiel, 0, A::Konfliktkopie},
        {DateikopieInQuelle, 1, A::Konfliktkopie},
        {Dateikonflikt, 0, A::Konflikt},
        {ReportAktion::IdentischNeu, 1, A::IdentischNeu},
        {OrdnerNichtVorhanden, 0, A::Fehlt},
        {DateiNichtVorhanden, 1, A::Fehlt},
        {OrdnerFehler, 1, A::Fehler},
        {DateiFehler, 0, A::Fehler},
        {Quelle, 0, A::Wurzel},
        {Ziel, 1, A::Wurzel},
    };
    for (const Fall& f : faelle) {
        // The cast matters: a uint8_t would be streamed as a character, and the failing code could
        // not be read in the output.
        SCOPED_TRACE(int(f.code));
        EXPECT_EQ(ZeilenaktionVon(f.code), f.aktion);
        // The way back needs all three parts. DateiNachLinks reads as Kopieren, and Kopieren with
        // side 1 and "no folder" gives DateiNachLinks again.
        EXPECT_EQ(ReportAktion::Von(f.aktion, f.seite, Ordnercode(f.code)), f.code);
    }
    // Rows of no entry have no action.
    for (uint8_t code :
         {uint8_t(Keine), uint8_t(Profil), uint8_t(Infos), uint8_t(Fehler), uint8_t(DateienGesichert)})
        EXPECT_EQ(ZeilenaktionVon(code), A::Keine) << int(code);
    // A row keeps a code that shows the action it is given already; another action is shown by
    // its side's code.
    Reporteintrag z = Zeile("a.txt", FoDatei, DateiNachRechts);
    z.SetAktion(1, A::Kopieren);
    EXPECT_EQ(z.aktion, DateiNachRechts);
    z.SetAktion(1, A::Loeschen);
    EXPECT_EQ(z.aktion, DateiLoeschen);
    // The same call as the first one with a different result: the row now holds the delete code,
    // so there is no copy code to keep and the one for side 1 is made.
    z.SetAktion(1, A::Kopieren);
    EXPECT_EQ(z.aktion, DateiNachLinks);
}

TEST_F(ReportTest, ManyRowPairsStayCompact) {
    // Every row is a few dozen bytes plus its name.
    EXPECT_LE(sizeof(Reporteintrag), 104u);
    const int32_t wurzel = Wurzel();
    for (int i = 0; i < 200000; ++i)
        R().ZeilenpaarHinzufuegen(wurzel, Zeile("datei.txt", FoDatei, 5), Zeile("datei.txt", FoDatei, 5));
    EXPECT_EQ(R().Seite(1).Anzahl(), 200002);
}

} // namespace
