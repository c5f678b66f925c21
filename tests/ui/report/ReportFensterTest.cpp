// The report pane driven offscreen over real previews of fixture folders and over small reports
// built row by row: columns and split, sorting, statistics rows, the clean-ups, the mirrored tree
// events, the keys and the double click, the bars' states and the dispatcher's own commands.
#include "ReportFixture.h"
#include "Startaufzeichner.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "copyrun/Abarbeiten.h"
#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "preview/Report.h"
#include "preview/Reportaktionen.h"
#include "runsupport/Erreichbarkeit.h"
#include "ui/common/CommandBars.h"
#include "ui/report/ReportFenster.h"
#include "ui/report/ReportModel.h"
#include "preview/Reportoperationen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <sys/stat.h>

// ---- Columns, split, sorting, statistics ----

TEST_F(ReportFensterTest, ColumnTitlesAndTheSplitCommand) {
    // Index s picks the tree and its model: 0 is the source side, 1 the target side. The same
    // numbering holds for Modelle, tvwR, Seite and the helpers Zeile, Index, Texte and Punkt in
    // all the tests below.
    auto titel = [&](int s, int c) {
        return pane->Modelle[s]->headerData(c, Qt::Horizontal).toString().toStdString();
    };
    EXPECT_EQ(titel(0, 1), "Quelle");
    EXPECT_EQ(titel(1, 1), "Ziel");
    EXPECT_EQ(titel(0, 5), "KB");
    EXPECT_EQ(titel(1, 6), "Attribute");
    EXPECT_TRUE(pane->tvwR[0]->isColumnHidden(0));
    EXPECT_FALSE(pane->tvwR[0]->isColumnHidden(2)); // modification date shown by default
    EXPECT_TRUE(pane->tvwR[1]->isColumnHidden(3));

    // The command is a toggle that also stores its state. The setting is read with an empty
    // default, so a key that was not written fails the comparison instead of passing as "0".
    pane->cbrReport_Execute(R::Reportteilung);
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "ReportHorizontal", ""), "1");
    EXPECT_EQ(pane->splReportfenster->SplitterOrientation(), 1);
    EXPECT_EQ(Befehl(3, R::Reportteilung)->property("IconNr").toInt(), 49);
    // Stacked trees share a dragged column width; side by side they do not.
    pane->tvwR[0]->header()->resizeSection(2, 177);
    // Just tree 0 was resized, so 177 on tree 1 can come from mirroring alone.
    EXPECT_EQ(pane->tvwR[1]->header()->sectionSize(2), 177);
    pane->cbrReport_Execute(R::Reportteilung);
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "ReportHorizontal", ""), "0");
    EXPECT_EQ(pane->splReportfenster->SplitterOrientation(), 2);
    EXPECT_EQ(Befehl(2, R::Reportteilung)->property("IconNr").toInt(), 87);
    // Tree 0 goes to 140 while tree 1 keeps its old 177. A second, different width is needed here:
    // with 177 again, a width that was still mirrored would go unnoticed.
    pane->tvwR[0]->header()->resizeSection(2, 140);
    EXPECT_EQ(pane->tvwR[1]->header()->sectionSize(2), 177);
}

// Follows one preview from the sorted rows through the statistics to the actual run. The same row
// index must name the same entry in both trees; mirroring, clean-ups and statistics rest on that.
TEST_F(ReportFensterTest, APreviewIsSortedAlignedAndCountedInItsInfoRows) {
    Baumfixture();
    Kopiervorschau(Profil("P", 0));
    ASSERT_TRUE(Baeume().Ausgerichtet());
    const int32_t wurzelQ = Zeile(0, tmp / "q");
    ASSERT_GE(wurzelQ, 0);
    // One list serves both sides: del1.txt to del5.txt exist on the target alone, yet the source
    // tree must show a placeholder with the same text in the same position.
    const std::vector<std::string> erwartet = {"b", "a", "del1.txt", "del2.txt", "del3.txt", "del4.txt", "del5.txt",
                                               "k.txt"};
    EXPECT_EQ(Texte(0, wurzelQ), erwartet);
    EXPECT_EQ(Texte(1, wurzelQ), erwartet);
    // A target-only entry sits at its placeholder's row.
    const int32_t del = Zeile(1, "del3.txt");
    EXPECT_EQ(Zeile(0, "del3.txt"), del);
    // The two halves of a pair carry different actions. The source placeholder says the file is
    // not there, the target row says it will be deleted.
    EXPECT_EQ(Baeume().Seite(0).Zeile(del).aktion, ReportAktion::DateiNichtVorhanden);
    EXPECT_EQ(Baeume().Seite(1).Zeile(del).aktion, ReportAktion::DateiLoeschen);
    // The views show the same rows in the same order.
    const QModelIndex w0 = Index(0, wurzelQ), w1 = Index(1, wurzelQ);
    // Eight rows are the eight entries of erwartet, so the view model neither drops the
    // placeholders nor adds rows of its own.
    ASSERT_EQ(pane->Modelle[0]->rowCount(w0), 8);
    EXPECT_EQ(pane->Modelle[1]->index(0, 1, w1).data().toString(), "b");

    const int32_t info = Zeile(0, "INFO");
    ASSERT_GE(info, 0);
    EXPECT_EQ(Zeile(1, "INFO"), info);
    // Reads the texts below the INFO row afresh at every call. The same lambda can therefore check
    // the planned numbers now and the finished ones after the run, as long as the row keeps its
    // index.
    auto hat = [&](int s, const std::string& text) {
        const auto t = Texte(s, info);
        return std::find(t.begin(), t.end(), text) != t.end();
    };
    // Deletions are counted on the side where they happen: the five del files give 5 on the target
    // and 0 on the source. The zero line must still be there, since both INFO rows need equally
    // many children to stay aligned.
    EXPECT_TRUE(hat(0, "Dateien löschen: 0"));
    EXPECT_TRUE(hat(1, "Dateien löschen: 5"));
    EXPECT_EQ(Texte(0, info).size(), Texte(1, info).size());
    QApplication::processEvents();
    Screenshot(pane.get(), "report");

    // The run works from the preview's rows and is over when the call returns. The statistics line
    // then changes its wording from planned to done, with the same count of 5, and the file is
    // gone from the disk.
    modAbarbeiten::Start_Abarbeiten(*vorschau);
    EXPECT_TRUE(hat(1, "Dateien gelöscht: 5"));
    EXPECT_FALSE(testsupport::Exists(tmp / "z/del1.txt"));
}

// ---- Clean-ups ----

struct Bereinigungsfall {
    const char* name;
    int befehl;
    // Texts in bleiben must still be found in tree 0, texts in gehen must be missing from tree 1.
    // Together with the comparison of the row counts this covers both trees without listing each
    // text twice.
    std::vector<std::string> bleiben, gehen;
};

// Runs five clean-up commands over the same set of row pairs. The pairs are chosen so that
// neighbouring rules differ: nur-ziel (20/5) survives the clean-up of identical rows but not that
// of rows without action, and f-ziel-weg (10/3) survives just the filter clean-up that spares
// deletions.
TEST_F(ReportFensterTest, CleanUpsRemoveByTheirRules) {
    const std::vector<Bereinigungsfall> faelle = {
        {"identical", R::IdentischeEntfernen, {"kopie", "k.txt", "nur-ziel"}, {"leer", "gleich.txt", "neu.txt"}},
        {"no action", R::OhneAktionEntfernen, {"kopie", "k.txt", "filter"}, {"leer", "nur-ziel", "neu.txt"}},
        {"filtered", R::GefilterteEntfernen, {"kopie", "f-del.txt", "neu.txt"}, {"filter", "f-ziel-weg"}},
        {"filtered, no delete", R::GefilterteOhneLoeschenEntfernen, {"f-ziel-weg", "f-del.txt"}, {"filter"}},
        {"both sides", R::OhneDatumskonfliktEntfernen, {"konflikt", "beide.txt"}, {"kopie", "k.txt", "leer", "neu.txt", "f-del.txt"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The report is built again for each case, because the previous clean-up has taken rows
        // out of it and the indices kept from it no longer fit.
        KleinerReport();
        // Paar returns the index of the new pair, valid on both sides, which then serves as the
        // parent of the next one. The folder leer has gleich.txt as its sole child, so when that
        // row goes the folder is expected to go as well.
        const int32_t leer = Paar(wurzel, "leer", FoOrdner, 1, 1);
        Paar(leer, "gleich.txt", FoDatei, 5, 5);
        Paar(wurzel, "neu.txt", FoDatei, 26, 26);
        const int32_t kopie = Paar(wurzel, "kopie", FoOrdner, 1, 1);
        Paar(kopie, "k.txt", FoDatei, 16, 7);
        Paar(wurzel, "nur-ziel", FoDatei, 20, 5);
        // The folder itself is filtered (10/10) while the file in it has a copy action (16/21).
        // The clean-up of rows without action must keep the folder for the sake of drin.txt; the
        // filter clean-ups take the folder away with its content.
        const int32_t filter = Paar(wurzel, "filter", FoOrdner, 10, 10);
        Paar(filter, "drin.txt", FoDatei, 16, 21);
        Paar(wurzel, "f-ziel-weg", FoOrdner, 10, 3);
        Paar(wurzel, "f-del.txt", FoDatei, 9, 6);
        // The pair 25/25 is what the last clean-up keeps. Its folder has no action of its own
        // (1/1) and must stay because of the child, while kopie goes although its file would be
        // copied.
        const int32_t konflikt = Paar(wurzel, "konflikt", FoOrdner, 1, 1);
        Paar(konflikt, "beide.txt", FoDatei, 25, 25);
        Zeigen();
        pane->cbrReport_Execute(f.befehl);
        // Removal has to happen in pairs. If one tree lost a row more than the other, the
        // following clean-ups would refuse to work, as the test with unequal trees shows.
        EXPECT_EQ(Baeume().Seite(0).Anzahl(), Baeume().Seite(1).Anzahl());
        for (const auto& t : f.bleiben) EXPECT_GE(Zeile(0, t), 0) << t;
        for (const auto& t : f.gehen) EXPECT_EQ(Zeile(1, t), -1) << t;
        // A clean-up behaves like a run while it works. It must reset the flag, or mirroring, keys
        // and the context menu would stay dead, and attach the models again, or the views would
        // show nothing of the report.
        EXPECT_FALSE(Ctx().VorgangAktiv);
        EXPECT_TRUE(pane->Modelle[0]->Angehaengt());
        // This command also opens the folders that lead to the remaining conflicts, on both sides;
        // the other four cases make no demand on the expansion.
        if (f.befehl == R::OhneDatumskonfliktEntfernen) {
            EXPECT_TRUE(pane->tvwR[0]->isExpanded(Index(0, konflikt)));
            EXPECT_TRUE(pane->tvwR[1]->isExpanded(Index(1, konflikt)));
        }
    }
}

// A profile counts as empty although it still has a folder row: p2 holds the pair /leer and
// nothing beneath it. The first profile has a.txt under its folder and must survive.
TEST_F(ReportFensterTest, ProfilesWithoutEntriesAreRemovedWhole) {
    KleinerReport();
    // One call adds the profile row to both trees and returns a single index for them, which is
    // why p2 can be checked on either side afterwards.
    const int32_t p2 = Baeume().ProfilzeileHinzufuegen("PROFIL: Q", "");
    Reporteintrag q, t;
    q.text = t.text = "/leer";
    q.fo = t.fo = FoOrdner, q.aktion = 11, t.aktion = 12;
    Baeume().ZeilenpaarHinzufuegen(p2, q, t);
    Paar(wurzel, "a.txt", FoDatei, 16, 21);
    pane->Report_InitInfos(p2, -1, true);
    Zeigen();
    pane->cbrReport_Execute(R::LeereProfileEntfernen);
    // Asked by index, not by text: the index of a removed row must become invalid, and that of the
    // remaining profile must still be valid after the removal.
    EXPECT_TRUE(Baeume().Seite(0).Gueltig(profilzeile));
    EXPECT_FALSE(Baeume().Seite(0).Gueltig(p2));
    EXPECT_FALSE(Baeume().Seite(1).Gueltig(p2));
    EXPECT_EQ(Baeume().Seite(0).Anzahl(), Baeume().Seite(1).Anzahl());
}

TEST_F(ReportFensterTest, UnequalTreesRemoveNothingAndLogOneError) {
    KleinerReport();
    Paar(wurzel, "gleich.txt", FoDatei, 5, 5);
    // Adds a row to tree 1 alone, so the counts differ by one. Normal code adds rows in pairs and
    // never gets into this state by ZeilenpaarHinzufuegen.
    Baeume().Seite(1).Hinzufuegen(wurzel, "extra");
    Zeigen();
    // All six commands walk both trees in parallel and must refuse. The pair gleich.txt (5/5)
    // would be taken by IdentischeEntfernen at once, so finding it afterwards shows that nothing
    // was removed.
    for (int id : {R::IdentischeEntfernen, R::OhneAktionEntfernen, R::GefilterteEntfernen, R::OhneDatumskonfliktEntfernen, R::LeereProfileEntfernen, R::AktionenAufklappen}) pane->cbrReport_Execute(id);
    EXPECT_GE(Zeile(0, "gleich.txt"), 0);
    const std::string log = ReadFile(Ctx().LogOrdner + "/protokoll.log");
    EXPECT_NE(log.find("ERROR: Die Aktion kann nicht durchgeführt werden, da beide Reportfenster eine "
                       "unterschiedliche Anzahl von Einträgen enthalten."),
              std::string::npos);
}

TEST_F(ReportFensterTest, StopEndsACleanUpAndTheRunMode) {
    KleinerReport();
    // Fifty removable pairs, g100.txt to g149.txt, give the clean-up enough work to be
    // interrupted. Starting at 100 keeps the names equally long, so their text order is also their
    // numeric order.
    for (int i = 0; i < 50; ++i) Paar(wurzel, "g" + std::to_string(100 + i) + ".txt", FoDatei, 5, 5);
    Zeigen();
    // Makes the next refresh due at once. Without it the clean-up could be through all fifty rows
    // before it first handles events, and the queued click would come too late.
    modReportoperationen::Zustand().NaechsteAktualisierung = 0;
    // The STOP click waits in the queue until the clean-up lets events through.
    QTimer::singleShot(0, [&] { Befehl(3, R::Stop)->trigger(); });
    pane->cbrReport_Execute(R::IdentischeEntfernen);
    // The click runs nested inside the clean-up's own call, so Stop is the later command and has
    // replaced IdentischeEntfernen by the time the outer call returns.
    EXPECT_EQ(pane->m_LetzterReportBefehl, R::Stop);
    // A finished clean-up would have left none of the fifty pairs. More than 40 rows left means
    // that it stopped near its start.
    EXPECT_GT(Baeume().Seite(0).Anzahl(), 40);
    // An interrupted clean-up has to undo the run mode just as a finished one does: the flag, the
    // host's state and status text, the STOP button and the attached models.
    EXPECT_FALSE(Ctx().VorgangAktiv);
    EXPECT_FALSE(anbindung.laufmodus);
    EXPECT_EQ(anbindung.status, "");
    EXPECT_FALSE(Befehl(3, R::Stop)->isVisible());
    EXPECT_TRUE(pane->Modelle[1]->Angehaengt());
}

// ---- Expansion ----

TEST_F(ReportFensterTest, FoldersWithActionsOpenWithEveryAncestor) {
    // Two branches hang under the root: a/b holds a file to copy (16/21), c a file with another
    // action (6/6). Opening for copy actions must reach a, b and the root but leave c closed; if
    // an ancestor stayed closed, the opened folder would not be visible.
    KleinerReport();
    const int32_t a = Paar(wurzel, "a", FoOrdner, 1, 1);
    const int32_t b = Paar(a, "b", FoOrdner, 1, 1);
    Paar(b, "kopie.txt", FoDatei, 16, 21);
    const int32_t c = Paar(wurzel, "c", FoOrdner, 1, 1);
    Paar(c, "weg.txt", FoDatei, 6, 6);
    Zeigen();
    pane->cbrReport_Execute(R::KopieraktionenAufklappen); // copy actions only
    for (int s = 0; s < 2; ++s) {
        EXPECT_TRUE(pane->tvwR[s]->isExpanded(Index(s, a)));
        EXPECT_TRUE(pane->tvwR[s]->isExpanded(Index(s, b)));
        EXPECT_FALSE(pane->tvwR[s]->isExpanded(Index(s, c)));
        EXPECT_TRUE(pane->tvwR[s]->isExpanded(Index(s, wurzel)));
    }
    pane->cbrReport_Execute(R::AlleZuklappen); // every folder closes; the roots of a preview stay open
    EXPECT_FALSE(pane->tvwR[1]->isExpanded(Index(1, a)));
    EXPECT_TRUE(pane->tvwR[1]->isExpanded(Index(1, wurzel)));
    // Order matters from here on: the next command toggles the profile rows, so they must be open
    // before it for the closing to be seen.
    pane->cbrReport_Execute(R::AlleAufklappen);
    EXPECT_TRUE(pane->tvwR[0]->isExpanded(Index(0, c)));
    pane->cbrReport_Execute(R::ProfileAufZuklappen); // the profile rows were open: now they close
    EXPECT_FALSE(pane->tvwR[0]->isExpanded(Index(0, profilzeile)));
    EXPECT_FALSE(pane->tvwR[1]->isExpanded(Index(1, profilzeile)));
}

// ---- Tree events ----

TEST_F(ReportFensterTest, ExpandScrollAndPressAreMirrored) {
    KleinerReport();
    std::vector<int32_t> ordner;
    // Forty folders, so that the trees have something to scroll, and a file in each, since a row
    // without children cannot be expanded.
    for (int i = 0; i < 40; ++i) {
        ordner.push_back(Paar(wurzel, "o" + std::to_string(100 + i), FoOrdner, 1, 1));
        Paar(ordner.back(), "f.txt", FoDatei, 5, 5);
    }
    Zeigen();
    // The change is made on the view itself, not through a command, so it is the view's own signal
    // that must carry it over. Besides the other view, the row's stored aufgeklappt flag has to
    // follow.
    pane->tvwR[0]->expand(Index(0, ordner[3]));
    EXPECT_TRUE(pane->tvwR[1]->isExpanded(Index(1, ordner[3])));
    EXPECT_TRUE(Baeume().Seite(1).Zeile(ordner[3]).aufgeklappt);
    // The way back is tried from the other side: mirroring works in both directions and must not
    // bounce between the views.
    pane->tvwR[1]->collapse(Index(1, ordner[3]));
    EXPECT_FALSE(pane->tvwR[0]->isExpanded(Index(0, ordner[3])));

    pane->tvwR[0]->verticalScrollBar()->setValue(12);
    EXPECT_EQ(pane->tvwR[1]->verticalScrollBar()->value(), 12);

    // A plain press selects the row on both sides; Ctrl adds on the pressed side only.
    QTreeView* t = pane->tvwR[1];
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, Punkt(1, ordner[20]));
    // The press also decides which side later commands act on.
    EXPECT_EQ(pane->AktiveReportSeite, 1);
    EXPECT_EQ(pane->AusgewaehlteZeilen(0), std::vector<int32_t>{ordner[20]});
    EXPECT_EQ(pane->AusgewaehlteZeilen(1), std::vector<int32_t>{ordner[20]});
    // After the Ctrl click the sides differ on purpose: rows 20 and 21 on the pressed side, row 20
    // alone on the other.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, Punkt(1, ordner[21]));
    EXPECT_EQ(pane->AusgewaehlteZeilen(1).size(), 2u);
    EXPECT_EQ(pane->AusgewaehlteZeilen(0), std::vector<int32_t>{ordner[20]});

    // While a run is active nothing is mirrored.
    Ctx().VorgangAktiv = true;
    pane->tvwR[0]->expand(Index(0, ordner[5]));
    EXPECT_FALSE(pane->tvwR[1]->isExpanded(Index(1, ordner[5])));
    Ctx().VorgangAktiv = false;
}

TEST_F(ReportFensterTest, KeysAndDoubleClickFollowTheMenusOffer) {
    // Two files give the two starting points: neu.txt exists in the source alone and is to be
    // copied, gleich.txt has the same content on both sides and needs no action.
    MakeDirs(tmp / "q"), MakeDirs(tmp / "z");
    WriteFile(tmp / "q/neu.txt", "n");
    WriteFile(tmp / "q/gleich.txt", "g"), WriteFile(tmp / "z/gleich.txt", "g");
    Kopiervorschau(Profil("Einweg", 0));
    const int32_t neu = Zeile(0, "neu.txt"), gleich = Zeile(0, "gleich.txt");
    ASSERT_EQ(Baeume().Seite(0).Zeile(neu).aktion, ReportAktion::DateiNachRechts);
    auto aktion = [](int s, int32_t i) { return int(Baeume().Seite(s).Zeile(i).aktion); };
    // A real click, because the keys act on the selected rows and the press sets both the
    // selection and the active side. Each key check therefore starts with a selection on the side
    // it is meant for.
    auto waehlen = [&](int s, int32_t i) { QTest::mouseClick(pane->tvwR[s]->viewport(), Qt::LeftButton, {}, Punkt(s, i)); };
    // Key 1 (no action) on the source side, key 2 (copy) brings it back.
    waehlen(0, neu);
    QTest::keyClick(pane->tvwR[0], Qt::Key_1);
    EXPECT_EQ(aktion(0, neu), ReportAktion::DateiOhneAktion);
    // Shift held down does not stop the digit from counting; the keypad modifier in the next step
    // does.
    QTest::keyClick(pane->tvwR[0], Qt::Key_2, Qt::ShiftModifier);
    EXPECT_EQ(aktion(0, neu), ReportAktion::DateiNachRechts);
    QTest::keyClick(pane->tvwR[0], Qt::Key_1, Qt::KeypadModifier); // keypad digits do nothing
    EXPECT_EQ(aktion(0, neu), ReportAktion::DateiNachRechts);
    // One-way profile: nothing is copied towards the source from the target side.
    waehlen(1, gleich);
    QTest::keyClick(pane->tvwR[1], Qt::Key_2);
    EXPECT_EQ(aktion(1, gleich), ReportAktion::DateiOhneAktion);
    EXPECT_EQ(aktion(0, gleich), ReportAktion::DateiOhneAktion);
    // Keys do nothing during a run; F5 asks to carry out.
    waehlen(0, neu);
    Ctx().VorgangAktiv = true;
    QTest::keyClick(pane->tvwR[0], Qt::Key_1);
    Ctx().VorgangAktiv = false;
    EXPECT_EQ(aktion(0, neu), ReportAktion::DateiNachRechts);
    // F5 does not carry anything out by itself: the pane passes the wish on to its host, which
    // here just records the call.
    QTest::keyClick(pane->tvwR[0], Qt::Key_F5);
    EXPECT_EQ(anbindung.aufrufe.back(), "abarbeiten");

    // Double click: none, copy, none.
    Ctx().AktuellerVorgangTyp = 1;
    const QPoint p = Punkt(0, neu);
    // The row enters the loop with its copy action. The first double click takes it away (5), the
    // second brings it back (16), the third takes it away again, so the loop sees the full cycle
    // and its restart.
    for (int erwartet : {5, 16, 5}) {
        QTest::mouseDClick(pane->tvwR[0]->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(aktion(0, neu), erwartet);
    }
    // On the target side of a one-way profile the copy step is not offered.
    waehlen(1, gleich);
    QTest::mouseDClick(pane->tvwR[1]->viewport(), Qt::LeftButton, {}, Punkt(1, gleich));
    EXPECT_EQ(aktion(1, gleich), ReportAktion::DateiOhneAktion);
}

// ---- Bars and the dispatcher ----

TEST_F(ReportFensterTest, BarStatesAsBuiltInRunModeAfterARunAndAfterClearing) {
    // True if no visible command of the bar is enabled, apart from the Ids in ausser. Hidden
    // entries are passed over: STOP is hidden outside a run and need not be excepted then, but in
    // run mode it is visible and enabled and must be named.
    auto alleAus = [&](int bar, std::set<int> ausser) {
        for (QAction* a : pane->Leiste(bar)->actions())
            if (!a->isSeparator() && a->isVisible() && !ausser.count(a->property("Id").toInt()) && a->isEnabled())
                return false;
        return true;
    };
    // As built: the menu bar's popups enabled, their entries and the toolbar disabled.
    for (QAction* popup : pane->cbrReport->MenuBar()->actions()) {
        EXPECT_TRUE(popup->isEnabled());
        for (QAction* a : popup->menu()->actions()) EXPECT_TRUE(a->isSeparator() || !a->isEnabled());
    }
    EXPECT_TRUE(alleAus(3, {}));
    EXPECT_TRUE(alleAus(4, {}));
    // The search bar does not depend on a report being there, in contrast to bars 3 and 4.
    EXPECT_TRUE(Befehl(5, R::SucheQuelle)->isEnabled());
    EXPECT_TRUE(Befehl(3, R::Sprechblase)->isChecked());
    EXPECT_FALSE(Befehl(3, R::Stop)->isVisible());

    KleinerReport();
    Zeigen();
    // With true the pane enters run mode: it sets the run flag, shows STOP and switches off the
    // rest of the toolbar.
    pane->DisableControls(true);
    EXPECT_TRUE(Befehl(3, R::Stop)->isVisible() && Befehl(3, R::Stop)->isEnabled());
    EXPECT_TRUE(alleAus(3, {R::Stop}));
    EXPECT_TRUE(Ctx().VorgangAktiv);
    // The dispatcher checks the run mode itself. A disabled button alone would not stop this
    // direct call, and the rows would vanish under a running operation.
    pane->cbrReport_Execute(R::ReportLoeschen); // refused in run mode
    EXPECT_GT(Baeume().Seite(0).Anzahl(), 0);
    pane->EnableControls();
    EXPECT_TRUE(Befehl(3, R::Abarbeiten)->isEnabled());
    EXPECT_TRUE(Befehl(4, R::FilterStarten)->isEnabled());

    // After a direct run (no preview) the preview's commands stay off.
    modVorgang::ReportLauf().ReportIstVorschau = 0;
    // The states are worked out when EnableControls is called, so a changed ReportIstVorschau
    // shows up on the bars after this second call. What needs a preview goes off, while clearing
    // the report remains possible.
    pane->EnableControls();
    EXPECT_FALSE(Befehl(3, R::Abarbeiten)->isEnabled());
    EXPECT_FALSE(Befehl(2, R::PopupEntfernen)->isEnabled());
    EXPECT_FALSE(Befehl(3, R::IdentischeEntfernen)->isEnabled());
    EXPECT_FALSE(Befehl(3, R::Infotabelle)->isEnabled());
    EXPECT_TRUE(alleAus(4, {}));
    EXPECT_TRUE(Befehl(3, R::ReportLoeschen)->isEnabled());

    // The same command as in run mode, accepted now. It empties the report and must also switch
    // off carrying out in both bars, as there are no rows left to work on.
    pane->cbrReport_Execute(R::ReportLoeschen);
    EXPECT_EQ(Baeume().Seite(0).Anzahl(), 0);
    EXPECT_FALSE(Befehl(3, R::Abarbeiten)->isEnabled());
    EXPECT_FALSE(Befehl(2, R::Abarbeiten)->isEnabled());
    EXPECT_EQ(anbindung.aufrufe.back(), "122 aus");
    EXPECT_TRUE(pane->txtSuche->isEnabled() && Befehl(5, R::SucheZiel)->isEnabled());
}

TEST_F(ReportFensterTest, TooltipToggleAndPathsToTheClipboard) {
    // The toggle has to keep three things in step: the stored setting and the check marks in bars
    // 2 and 3. Two calls lead back to the starting state.
    pane->cbrReport_Execute(R::Sprechblase);
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "Report_Tooltip", ""), "0");
    EXPECT_FALSE(Befehl(2, R::Sprechblase)->isChecked() || Befehl(3, R::Sprechblase)->isChecked());
    pane->cbrReport_Execute(R::Sprechblase);
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "Report_Tooltip", ""), "1");
    EXPECT_TRUE(Befehl(2, R::Sprechblase)->isChecked() && Befehl(3, R::Sprechblase)->isChecked());

    KleinerReport();
    const int32_t bilder = Paar(wurzel, "Bilder", FoOrdner, 1, 1);
    const int32_t a = Paar(bilder, "a.jpg", FoDatei, 5, 5);
    // Set on the row before the report is shown, so the view takes the open state from the data
    // and a.jpg lies in an open folder.
    Baeume().Seite(0).Zeile(bilder).aufgeklappt = true;
    Zeigen();
    pane->tvwR[0]->setCurrentIndex(Index(0, a));
    // Setting the current index is not a press, so the active side has to be given by hand; the
    // path commands take their row from that side.
    pane->AktiveReportSeite = 0;
    pane->cbrReport_Execute(R::PfadKopieren);
    // For a file the plain path is that of its folder, ending in a slash, and the other command
    // adds the name. Both are put together from the texts of the row and its parents: /daten,
    // Bilder, a.jpg.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "/daten/Bilder/");
    pane->cbrReport_Execute(R::PfadDateinameKopieren);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "/daten/Bilder/a.jpg");
}

// ---- Row tooltips, the context menu and the file commands on the pane ----

class ReportKontextTest : public ReportFensterTest {
  protected:
    // The base class comes first, since the folders and the preview need its temporary directory
    // and pane. The files give a.txt on both sides with different content, neu.txt in the source
    // alone and a folder with a file. A failed ASSERT here keeps the test body from running with
    // rows of index -1.
    void SetUp() override {
        ReportFensterTest::SetUp();
        MakeDirs(tmp / "q/ordner"), MakeDirs(tmp / "z");
        WriteFile(tmp / "q/a.txt", "neuer Inhalt"), WriteFile(tmp / "z/a.txt", "alt");
        WriteFile(tmp / "q/neu.txt", "n");
        WriteFile(tmp / "q/ordner/b.txt", "b");
        profil = Profil("Menue", 0);
        Kopiervorschau(profil);
        a = Zeile(0, "a.txt"), neu = Zeile(0, "neu.txt");
        ASSERT_GE(a, 0);
        ASSERT_GE(neu, 0);
    }
    static int Aktion(int s, int32_t i) { return Baeume().Seite(s).Zeile(i).aktion; }
    // Reads a value back from the profile file itself, so a filter entry kept in memory alone
    // would not be found. A missing key gives an empty string.
    std::string Ini(const std::string& abschnitt, const std::string& schluessel) {
        return z_INI::ProfileGetItemW(abschnitt, schluessel, "", profil);
    }
    std::string profil;
    int32_t a = -1, neu = -1;
    // As a member it is in place before SetUp and stays until the test ends. Program starts are
    // recorded instead of carried out: gestartet takes opened files and the comparison, gelaufen
    // the calls to the file manager.
    testsupport::Startaufzeichner::Installiert aufzeichner;
};

TEST_F(ReportKontextTest, HoveringARowShowsItsPathAndItsTooltip) {
    QWidget* v = pane->tvwR[0]->viewport();
    // The path reaches the status bar at once, the tooltip after a delay; hence the plain check
    // for the one and the waiting for the other.
    QTest::mouseMove(v, Punkt(0, a));
    EXPECT_EQ(anbindung.status, tmp / "q/a.txt");
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text().contains("<b>a.txt</b><br>AKTION:"); }))
        << QToolTip::text().toStdString();
    const int aufbauten = pane->Tooltips().Aufbauten();
    QTest::mouseMove(v, Punkt(0, a) + QPoint(30, 0)); // within the row: nothing is built
    EXPECT_EQ(pane->Tooltips().Aufbauten(), aufbauten);
    // The tooltip event that resting on the row sends later does not take it away.
    QHelpEvent ruhe(QEvent::ToolTip, Punkt(0, a), v->mapToGlobal(Punkt(0, a)));
    QApplication::sendEvent(v, &ruhe);
    // Qt hides a tooltip with a short delay of its own. Checked immediately, one that was about to
    // disappear would still count as visible.
    QTest::qWait(400);
    EXPECT_TRUE(QToolTip::isVisible());

    // A redraw lock (the report may be rebuilt) takes the tooltip away; it is built anew.
    pane->Report_LockWindows();
    EXPECT_EQ(pane->Tooltips().Status(0), ReportTooltips::Abwesend);
    pane->Report_UnlockWindows(false);
    // The pointer has not left the row. Earlier such a move built nothing; after the lock it must
    // build exactly once more, because the remembered tooltip may describe a row that has changed.
    QTest::mouseMove(v, Punkt(0, a) + QPoint(20, 0));
    EXPECT_EQ(pane->Tooltips().Aufbauten(), aufbauten + 1);

    // The sizes column hidden: the tooltip has no size line.
    EXPECT_NE(pane->Tooltips().Text(0).indexOf(QStringLiteral("GRÖßE:")), -1);
    pane->tvwR[0]->setColumnHidden(ReportModel::SpalteGroesse, true);
    // Moves to another row, since within the same row the old text, size line included, would be
    // kept.
    QTest::mouseMove(v, Punkt(0, neu));
    EXPECT_EQ(pane->Tooltips().Text(0).indexOf(QStringLiteral("GRÖßE:")), -1);

    // The profile row takes the tooltip away and empties the status bar.
    QTest::mouseMove(v, Punkt(0, 0));
    EXPECT_EQ(pane->Tooltips().Status(0), ReportTooltips::Abwesend);
    EXPECT_EQ(anbindung.status, "");
}

// A right click after the pointer rested on a row (its tooltip shown, or still to come) offers
// the menu of the row clicked, as without the tooltip.
TEST_F(ReportKontextTest, ARightClickAfterHoveringOffersTheMenuOfTheRowClicked) {
    // The comparison needs tooltips to be switched on; without them hovering would change nothing
    // and the test would pass for the wrong reason.
    ASSERT_TRUE(Befehl(3, R::Sprechblase)->isChecked());
    // The expected menus, keyed by side and row, are collected before any hovering. The later
    // cases compare with these four texts and not with fixed lists.
    std::map<std::pair<int, int32_t>, std::string> ohne;
    for (int s : {0, 1})
        for (int32_t zeile : {a, neu}) ohne[{s, zeile}] = Rechtsklick(s, zeile, 0);
    const std::string quelleA = ohne[{0, a}];
    // Makes sure that a real menu was recorded. If no menu had opened at all, equal texts later on
    // would prove nothing.
    ASSERT_NE(quelleA.find("Oeffnen"), std::string::npos) << quelleA;
    // 24 cases: tooltip shown or pending, hovered side, clicked side, and three pairs of hovered
    // and clicked row. The tooltip and the click may thus concern different rows on different
    // sides.
    for (const bool gezeigt : {true, false})
        for (int ueberSeite : {0, 1})
            for (int s : {0, 1})
                for (const auto& [ueber, geklickt] : {std::pair{a, a}, std::pair{a, neu}, std::pair{neu, a}}) {
                    SCOPED_TRACE(std::string(gezeigt ? "tooltip shown" : "tooltip to come") + ", over row " +
                                 std::to_string(ueberSeite) + "/" + std::to_string(ueber) + ", clicked " +
                                 std::to_string(s) + "/" + std::to_string(geklickt));
                    Ueberfahren(ueberSeite, ueber);
                    if (gezeigt) {
                        ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
                    }
                    const std::string erwartet = ohne[{s, geklickt}];
                    EXPECT_EQ(Rechtsklick(s, geklickt, 0), erwartet);
                    // The clicked row must have become current, not the hovered one, since the
                    // commands of the menu work on it.
                    EXPECT_EQ(pane->AktuelleZeile(s), geklickt);
                    // Row 0 is the profile row, which takes a tooltip away. The next case then
                    // starts without one left over from this case.
                    Ueberfahren(ueberSeite, 0);
                }
}

// A menu opened before the row's tooltip came stays open, with no tooltip over it.
TEST_F(ReportKontextTest, ATooltipDueWhileTheMenuIsOpenDoesNotComeOverIt) {
    QWidget* v = pane->tvwR[0]->viewport();
    Ueberfahren(0, a);
    // Both start with the failing value. If the timer never fired, the wait below would run out
    // and the test would fail instead of passing on untouched variables.
    bool offen = false, tip = true;
    // Set up before the click, because the open menu may hold up the code after it. Twice the
    // tooltip's delay plus 100 ms lies safely past the moment at which the tooltip would have
    // come. Closing the menu at the end lets the click return.
    QTimer::singleShot(2 * ReportTooltips::Verzoegerung + 100, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        offen = m && m->objectName() == "ReportMenu";
        tip = QToolTip::isVisible();
        if (m) m->close();
    });
    QTest::mouseClick(v, Qt::RightButton, {}, Punkt(0, a));
    ASSERT_TRUE(QTest::qWaitFor([&] { return offen || !tip; }, 2000));
    EXPECT_TRUE(offen);
    EXPECT_FALSE(tip);
}

TEST_F(ReportKontextTest, EntriesChosenOnTheMenuActOnBothSidesAndTheFilterList) {
    ASSERT_EQ(Aktion(0, a), ReportAktion::DateiNachRechts);
    // With the copy action set, the menu of a single row lists KeineAktion but not Kopieren. Once
    // the action is gone, Kopieren can be chosen, as the step after these checks does.
    EXPECT_EQ(Rechtsklick(0, a, R::KeineAktion, "report-kontextmenue"), "KeineAktion Loeschen Filtern PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue");
    EXPECT_EQ(Aktion(0, a), ReportAktion::DateiOhneAktion);
    EXPECT_EQ(Aktion(1, a), ReportAktion::DateiOhneAktion);
    EXPECT_EQ(pane->AktuelleZeile(0), a);
    Rechtsklick(0, a, R::Kopieren);
    EXPECT_EQ(Aktion(0, a), ReportAktion::DateiNachRechts);
    // The partner row gets the matching action, not the same one: a.txt already exists in the
    // target, so there it reads as overwriting.
    EXPECT_EQ(Aktion(1, a), ReportAktion::DateiUeberschreiben);
    // The target side of a one-way profile: its placeholder row keeps the path entries only.
    EXPECT_EQ(Rechtsklick(1, neu, 0), "PopupZwischenablage DateipfadOeffnen ExplorerKontextmenue");

    // The file name and path entries write the profile's filter list; the rows become filtered.
    Rechtsklick(0, neu, R::FilterlisteName);
    // Entries are numbered in the order they are added: the name of neu.txt becomes F0, the full
    // path of a.txt F1. F1Check set to 1 means that the entry takes effect at once.
    EXPECT_EQ(Ini("FilterDateien", "F0"), "neu.txt");
    EXPECT_EQ(Aktion(0, neu), ReportAktion::DateiFiltern);
    Rechtsklick(0, a, R::FilterlistePfad);
    EXPECT_EQ(Ini("FilterDateien", "F1"), tmp / "q/a.txt");
    EXPECT_EQ(Ini("FilterDateien", "F1Check"), "1");

    // Nothing of it started a program; no menu during a run.
    EXPECT_TRUE(aufzeichner->gestartet.empty());
    Ctx().VorgangAktiv = true;
    EXPECT_EQ(Rechtsklick(0, a, 0), "no menu");
    Ctx().VorgangAktiv = false;
}

TEST_F(ReportKontextTest, SeveralRowsShareOneMenuAndTheFileManagerMenuIsTheCurrentRows) {
    // Choosing nothing (0), this right click just selects neu.txt; the Ctrl click then adds a.txt
    // to the selection.
    Rechtsklick(0, neu, 0);
    QTest::mouseClick(pane->tvwR[0]->viewport(), Qt::LeftButton, Qt::ControlModifier, Punkt(0, a));
    ASSERT_EQ(pane->AusgewaehlteZeilen(0).size(), 2u);
    // A right click on a row that is already selected must keep the selection. The command then
    // applies to both rows, and they remain selected afterwards.
    EXPECT_EQ(Rechtsklick(0, neu, R::KeineAktion), "KeineAktion Kopieren Loeschen Filtern KopieErstellen PopupFilterliste PopupZwischenablage DateipfadOeffnen ExplorerKontextmenue");
    EXPECT_EQ(Aktion(0, a), ReportAktion::DateiOhneAktion);
    EXPECT_EQ(Aktion(0, neu), ReportAktion::DateiOhneAktion);
    EXPECT_EQ(pane->AusgewaehlteZeilen(0).size(), 2u);

    // The file manager entry with both rows selected: the file manager menu of the current row; its last entry
    // shows that row's properties.
    const int32_t aktuell = pane->AktuelleZeile(0);
    QStringList eintraege;
    // Choosing the entry opens a second menu, which this timer handles: it notes the texts, closes
    // the menu and triggers the last entry. If another popup or none is open it leaves, and the
    // wait below then fails.
    QTimer::singleShot(400, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || m->objectName() != "ShellContextMenu") return;
        for (QAction* x : m->actions()) eintraege << x->text();
        m->close();
        m->actions().back()->trigger();
    });
    Rechtsklick(0, neu, R::ExplorerKontextmenue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !eintraege.isEmpty() && !aufzeichner->gelaufen.empty(); }));
    EXPECT_EQ(eintraege.back(), "Eigenschaften");
    ASSERT_EQ(aufzeichner->gelaufen.size(), 1u);
    // The arguments are joined into one text, so the check asks for the file's name without
    // depending on its position in the call.
    std::string aufruf;
    for (const std::string& teil : aufzeichner->gelaufen[0]) aufruf += teil + " ";
    EXPECT_NE(aufruf.find(Baeume().Seite(0).Zeile(aktuell).text), std::string::npos) << aufruf;
}

TEST_F(ReportKontextTest, FileCommandsAndTheComparisonGoThroughTheDispatcher) {
    // The space in the name is deliberate. The quotes in PrgVergleich must hold it together, so
    // that the start has three parts: the program, the file for %1 and the file for %2.
    const std::string programm = tmp / "mein vgl";
    WriteFile(programm, "#!/bin/sh\n");
    ::chmod(programm.c_str(), 0755);
    Ctx().Options.PrgVergleich = "\"" + programm + "\" %1 %2";
    Rechtsklick(0, a, R::Oeffnen);
    Rechtsklick(1, a, R::Vergleichen); // the target's file first from the target side
    ASSERT_EQ(aufzeichner->gestartet.size(), 2u);
    EXPECT_EQ(aufzeichner->gestartet[0], (std::vector<std::string>{"xdg-open", tmp / "q/a.txt"}));
    EXPECT_EQ(aufzeichner->gestartet[1], (std::vector<std::string>{programm, tmp / "z/a.txt", tmp / "q/a.txt"}));
    Rechtsklick(0, a, R::DateipfadOeffnen);
    // Showing a file in its folder is a call to the file manager, so it lands in gelaufen and
    // leaves the two starts above untouched.
    ASSERT_EQ(aufzeichner->gelaufen.size(), 1u);
    EXPECT_EQ(aufzeichner->gelaufen[0][6], "org.freedesktop.FileManager1.ShowItems");
}

// A target given as a network location: its rows name the location, the file commands act on
// the files in the local folder of the location's mount.
TEST_F(ReportFensterTest, FileCommandsOnRowsOfANetworkLocationActOnTheLocalFolderOfItsMount) {
    // Plays the mounted share without a network: connecting and disconnecting do nothing, and an
    // address is mapped to a folder under tmp.
    struct Freigabe : Netzfreigabe {
        std::string lokal;
        std::string Verbinden(const std::string&, const std::string&, const std::string&) override {
            return "";
        }
        std::string Trennen(const std::string&) override { return ""; }
        std::string LokalerOrdner(const std::string& f) override {
            const std::string ort = "smb://nas/daten";
            return f.rfind(ort, 0) == 0 ? lokal + f.substr(ort.size()) : "";
        }
    };
    auto freigabe = std::make_shared<Freigabe>();
    freigabe->lokal = tmp / "gvfs/smb-share:server=nas,share=daten";
    // Must be set before the preview, which already has to read the target through the local
    // folder. The setting belongs to the module and not to this test, so it is taken back at the
    // end.
    modVorgang::SetNetzfreigabe(freigabe);
    const std::string z = freigabe->lokal + "/z";
    MakeDirs(tmp / "q"), MakeDirs(z + "/ordner");
    WriteFile(tmp / "q/a.txt", "neu"), WriteFile(z + "/a.txt", "alt"), WriteFile(z + "/ordner/b.txt", "b");
    // The profile is written by hand because its target is the network address, while the files
    // created above lie in the local folder.
    const std::string profil = Ctx().ProfilOrdner + "Netz.pas";
    MakeDirs(Ctx().ProfilOrdner);
    WriteFile(profil, "[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=" + tmp / "q" +
                          "\nQ0Check=1\n[Zielordner]\nZ0=smb://nas/daten/z\nZ0Check=1\n");
    testsupport::Startaufzeichner::Installiert aufzeichner;
    Kopiervorschau(profil);
    const int32_t a = Zeile(1, "a.txt"), b = Zeile(1, "b.txt");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // The root row keeps the address as given in the profile. Finding a.txt beneath it shows that
    // the local files were read nevertheless.
    EXPECT_EQ(Zeile(1, "smb://nas/daten/z"), Baeume().Seite(1).Zeile(a).eltern);
    // The menu offers the commands of a file that is there.
    EXPECT_EQ(Rechtsklick(1, a, 0, "report-netzadresse"),
              "Loeschen Filtern PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen "
              "Eigenschaften ExplorerKontextmenue");
    const std::string programm = tmp / "vgl";
    WriteFile(programm, "#!/bin/sh\n");
    ::chmod(programm.c_str(), 0755);
    Ctx().Options.PrgVergleich = "\"" + programm + "\" %1 %2";
    Rechtsklick(1, a, R::Oeffnen);
    Rechtsklick(1, a, R::Vergleichen);
    // The parent of b.txt is the row of ordner, so a folder is opened here and its path must be
    // translated as well.
    Rechtsklick(1, Baeume().Seite(1).Zeile(b).eltern, R::Oeffnen);
    ASSERT_EQ(aufzeichner->gestartet.size(), 3u);
    EXPECT_EQ(aufzeichner->gestartet[0], (std::vector<std::string>{"xdg-open", z + "/a.txt"}));
    EXPECT_EQ(aufzeichner->gestartet[1], (std::vector<std::string>{programm, z + "/a.txt", tmp / "q/a.txt"}));
    EXPECT_EQ(aufzeichner->gestartet[2], (std::vector<std::string>{"xdg-open", z + "/ordner"}));
    Rechtsklick(1, a, R::DateipfadOeffnen);
    Rechtsklick(1, b, R::Eigenschaften);
    ASSERT_EQ(aufzeichner->gelaufen.size(), 2u);
    // The calls come in the order of the clicks: first showing a.txt, then the properties of
    // b.txt. Neither may contain the network address, wherever it might stand among the arguments.
    for (size_t i = 0; i < 2; ++i) {
        std::string aufruf;
        for (const std::string& teil : aufzeichner->gelaufen[i])
            aufruf += teil + " ";
        EXPECT_NE(aufruf.find(i == 0 ? "ShowItems" : "ShowItemProperties"), std::string::npos) << aufruf;
        EXPECT_NE(aufruf.find(i == 0 ? "/z/a.txt" : "/z/ordner/b.txt"), std::string::npos) << aufruf;
        EXPECT_EQ(aufruf.find("smb:"), std::string::npos) << aufruf;
    }
    // The status bar names the row by the location; a right click after the tooltip came offers
    // the menu of the file in the local folder all the same.
    Ueberfahren(1, a);
    EXPECT_EQ(anbindung.status, "smb://nas/daten/z/a.txt");
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    // Vergleichen has joined the list since the first look at this menu, because a comparison
    // program has been set in between.
    EXPECT_EQ(Rechtsklick(1, a, 0),
              "Loeschen Filtern PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen "
              "Eigenschaften ExplorerKontextmenue Vergleichen");
    modVorgang::SetNetzfreigabe(nullptr);
}
