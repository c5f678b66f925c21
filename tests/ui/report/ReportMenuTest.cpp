// The report's context menu over a fixture preview with real files, the file commands and the
// comparison through a recording launcher.
#include "ui/report/ReportBefehle.h"
#include "ui/report/ReportMenu.h"
#include "ui/report/ReportDateibefehle.h"

#include "TestSupport.h"
#include "Startaufzeichner.h"
#include "platform/RunContext.h"
#include "preview/Report.h"
#include "ui/common/CommandBars.h"
#include "ui/common/ShellContextMenu.h"
#include "ui/common/Unicode.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testsupport;
namespace R = ReportBefehl;
using modReportaktionen::Auswahl;
using V = std::vector<std::string>;

namespace {


// The top-level entries of a menu as their names, "" for none.
std::string Ids(const QMenu* m) {
    // Entries are joined with single spaces in menu order. Separators are skipped, and a submenu
    // counts as one entry under its own object name because the loop does not descend into it.
    std::string s;
    if (!m) return s;
    for (const QAction* a : m->actions())
        if (!a->isSeparator()) s += (s.empty() ? "" : " ") + a->objectName().toStdString();
    return s;
}

// The report rows are built by hand over real files, with no preview run. The cases vary the
// profile file, the run kind and the comparison option around the same few rows, then look at the
// menu text, the recorded commands or the collected messages.
class ReportMenuTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        MakeDirs(tmp / "quelle/ordner");
        MakeDirs(tmp / "ziel/ordner");
        WriteFile(tmp / "quelle/a.txt", "a");
        WriteFile(tmp / "ziel/a.txt", "b");
        WriteFile(tmp / "quelle/neu.txt", "n");
        WriteFile(tmp / "quelle/ordner/b.txt", "b");
        // Writes the same P.pas that the profile row below names, so a later call to Profil
        // changes the settings for the rows under that profile.
        Profil(0, 0, 0);
        profil = R().ProfilzeileHinzufuegen("PROFIL: P   (Synchronisieren)", tmp / "P.pas");
        // The root pair holds full folder paths while the rows below it hold bare names. The path
        // of a row is therefore root plus names: row a on side 0 becomes quelle/a.txt in the
        // temporary folder, and on side 1 ziel/a.txt.
        Reporteintrag q, z;
        q.text = tmp / "quelle", z.text = tmp / "ziel";
        q.fo = z.fo = FoOrdner;
        q.aktion = ReportAktion::Quelle, z.aktion = ReportAktion::Ziel;
        wurzel = R().ZeilenpaarHinzufuegen(profil, q, z);
        // a.txt exists on both sides with different content. neu.txt exists in the source alone,
        // so its target half is a placeholder with DateiNichtVorhanden.
        a = Paar(wurzel, "a.txt", FoDatei, ReportAktion::DateiNachRechts, ReportAktion::DateiUeberschreiben);
        neu = Paar(wurzel, "neu.txt", FoDatei, ReportAktion::DateiNachRechts, ReportAktion::DateiNichtVorhanden);
        ordner = Paar(wurzel, "ordner", FoOrdner, ReportAktion::OrdnerOhneAktion, ReportAktion::OrdnerOhneAktion);
        Paar(ordner, "b.txt", FoDatei, ReportAktion::DateiNachRechts, ReportAktion::DateiNichtVorhanden);
        modVorgang::ReportLauf().ReportIstVorschau = 1;
        Ctx().Options.PrgVergleich = "/bin/true %1 %2";
        // Collects the message text and answers 1 in place of a dialog, so a test can check the
        // wording and the number of messages.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& m) {
            meldungen.push_back(m.Text);
            return 1;
        });
        set = std::make_unique<cCommandBars>(&host, "cbrReport", Bilder::Liste::Haupt, R::Namen);
        QObject::connect(set.get(), &cCommandBars::Execute, [this](int id) { befehle.push_back(id); });
    }
    // Both handlers must go before the fixture does: the message handler captures this, and the
    // portal handler set in FileCommandsReachTheDesktop captures a local vector that is gone once
    // that test body ends.
    void TearDown() override {
        Unicode::SetMsgBoxHandler(nullptr);
        Dateimanagermenue::SetPortal(nullptr);
        DataFolderTest::TearDown();
    }
    // Overwrites P.pas completely, so no setting of an earlier case survives. The path stays the
    // same and the profile row need not be touched.
    void Profil(int modus, int zip, int datumskonflikt) {
        WriteFile(tmp / "P.pas", "[Allgemein]\nKopiermodus=" + std::to_string(modus) + "\n[Optionen]\nDateiZippen=" +
                                     std::to_string(zip) + "\nDateiDatumskonflikt=" + std::to_string(datumskonflikt) +
                                     "\n");
    }
    // Shares its name with the namespace alias R. Both can be used inside the class because the
    // lookup of a name before :: ignores functions: R::Namen means the namespace, R() the report.
    static Report& R() { return modVorgang::ReportLauf().Baeume; }
    // Both halves get the same name and kind and differ in their action alone; q is the action of
    // the source side, z that of the target side. The result is the row number used for both
    // sides.
    int32_t Paar(int32_t eltern, const std::string& name, uint8_t fo, uint8_t q, uint8_t z) {
        Reporteintrag x, y;
        x.text = y.text = name;
        x.fo = y.fo = fo;
        x.aktion = q, y.aktion = z;
        return R().ZeilenpaarHinzufuegen(eltern, x, y);
    }
    // Goes through the selection check first, as a refused selection has no menu to build. The
    // menu is built but not shown, so this needs no event loop, and the unique_ptr deletes it
    // after its names are read.
    std::string Menue(int seite, std::vector<int32_t> zeilen) {
        Auswahl w{seite, std::move(zeilen)};
        if (!ReportMenu::MenueAuswahl(w)) return "no menu";
        std::unique_ptr<QMenu> m(ReportMenu::Init_Report_Kontextmenu(*set, w));
        return Ids(m.get());
    }
    TempDir tmp;
    // Declared before set, which is built with its address, so that the window outlives the
    // command bars on destruction.
    QMainWindow host;
    std::unique_ptr<cCommandBars> set;
    // Recorded commands end up in two lists: xdg-open and the comparison program in gestartet, the
    // calls to the file manager in gelaufen.
    testsupport::Startaufzeichner::Installiert aufzeichner;
    std::vector<int> befehle;
    std::vector<std::string> meldungen;
    int32_t profil = -1, wurzel = -1, a = -1, neu = -1, ordner = -1;
};

} // namespace

TEST_F(ReportMenuTest, OffersWhatTheRowAndTheProfileAllow) {
    // Each case names the side, the profile settings, the run kind, the comparison command, the
    // selected rows and the exact entries in order. Row a is already copied to the right, so
    // Kopieren is absent when it is selected alone on side 0, yet it is offered for a and neu
    // together. Vergleichen needs a single file of a preview and a configured program.
    const struct {
        const char* fall;
        int seite, modus, zip, datumskonflikt;
        bool vorschau;
        std::string vergleich;
        std::vector<std::string> zeilen;
        std::string ids;
    } faelle[] = {
        {"source file, copying already", 0, 0, 0, 0, true, "/bin/true %1 %2",
         {"a"}, "KeineAktion Loeschen Filtern PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue Vergleichen"},
        {"target side of mode 0: no copy", 1, 0, 0, 0, true, "/bin/true %1 %2",
         {"a"}, "KeineAktion Loeschen Filtern PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue Vergleichen"},
        {"target side of mode 3 with date conflicts", 1, 3, 0, 1, true, "/bin/true %1 %2",
         {"a"},
         "KeineAktion Kopieren Loeschen Filtern KopieErstellen PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue Vergleichen"},
        {"backup target: no actions", 1, 5, 0, 0, true, "/bin/true %1 %2",
         {"a"}, "PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue Vergleichen"},
        {"ZIP target: no actions, no compare", 1, 2, 1, 0, true, "/bin/true %1 %2",
         {"a"}, "PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue"},
        {"no comparison program", 0, 0, 0, 0, true, "",
         {"a"}, "KeineAktion Loeschen Filtern PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue"},
        {"placeholder of a gone file", 1, 0, 0, 0, true, "/bin/true %1 %2",
         {"neu"}, "PopupZwischenablage DateipfadOeffnen ExplorerKontextmenue"},
        {"several rows", 0, 0, 0, 0, true, "/bin/true %1 %2",
         {"a", "neu"}, "KeineAktion Kopieren Loeschen Filtern KopieErstellen PopupFilterliste PopupZwischenablage DateipfadOeffnen ExplorerKontextmenue"},
        {"several rows, profile and root rows dropped", 0, 0, 0, 0, true, "/bin/true %1 %2",
         {"profil", "wurzel", "a", "neu"},
         "KeineAktion Kopieren Loeschen Filtern KopieErstellen PopupFilterliste PopupZwischenablage DateipfadOeffnen ExplorerKontextmenue"},
        {"copy-run report", 0, 0, 0, 0, false, "/bin/true %1 %2",
         {"a"}, "PopupFilterliste PopupZwischenablage Oeffnen OeffnenMit DateipfadOeffnen Eigenschaften ExplorerKontextmenue"},
        {"folder with files", 0, 0, 0, 0, true, "/bin/true %1 %2",
         {"ordner"}, "Kopieren Loeschen Filtern PopupKeineAktion PopupKopieren PopupFilterliste PopupUnterordner PopupZwischenablage Oeffnen Eigenschaften ExplorerKontextmenue"},
        {"folder of a copy-run report, several rows", 0, 0, 0, 0, false, "",
         {"ordner", "a"}, "PopupFilterliste PopupUnterordner PopupZwischenablage Oeffnen Eigenschaften ExplorerKontextmenue"},
        {"folder-pair root", 0, 0, 0, 0, true, "",
         {"wurzel"}, "PopupUnterordner PopupZwischenablage Oeffnen Eigenschaften ExplorerKontextmenue"},
        {"profile row", 0, 0, 0, 0, true, "", {"profil"},
         "no menu"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // All cases share one fixture, so the profile, the run kind and the comparison command are
        // set anew each time; otherwise a case would inherit them from the one before.
        Profil(f.modus, f.zip, f.datumskonflikt);
        modVorgang::ReportLauf().ReportIstVorschau = f.vorschau ? 1 : 0;
        Ctx().Options.PrgVergleich = f.vergleich;
        std::vector<int32_t> zeilen;
        // Translates the names in the table to row numbers. A name without its own branch ends up
        // as the profile row, so a new kind of row needs a branch here.
        for (const auto& n : f.zeilen)
            zeilen.push_back(n == "a" ? a : n == "neu" ? neu : n == "ordner" ? ordner : n == "wurzel" ? wurzel : profil);
        EXPECT_EQ(Menue(f.seite, zeilen), f.ids);
    }
    // The profile of the rows is read, the loaded profile is left alone.
    EXPECT_TRUE(Ctx().AktuellerProfilname.empty());
}

// The second profile has the same copy mode and the same two folders, and both rows are called
// a.txt. What separates the two rows is the profile row above them, and that alone must be enough
// to refuse the menu.
TEST_F(ReportMenuTest, RowsOfTwoProfilesGiveNoMenu) {
    WriteFile(tmp / "Q.pas", "[Allgemein]\nKopiermodus=0\n");
    const int32_t p2 = R().ProfilzeileHinzufuegen("PROFIL: Q   (Synchronisieren)", tmp / "Q.pas");
    Reporteintrag q, z;
    q.text = tmp / "quelle", z.text = tmp / "ziel";
    q.fo = z.fo = FoOrdner;
    q.aktion = ReportAktion::Quelle, z.aktion = ReportAktion::Ziel;
    const int32_t w2 = R().ZeilenpaarHinzufuegen(p2, q, z);
    const int32_t a2 = Paar(w2, "a.txt", FoDatei, ReportAktion::DateiNachRechts, ReportAktion::DateiUeberschreiben);
    EXPECT_EQ(Menue(0, {a, a2}), "no menu");
}

TEST_F(ReportMenuTest, TheShownMenuSendsTheChosenIdAndOpensTheFileManagerMenuAfter257) {
    QWidget baum;
    baum.resize(300, 200);
    baum.show();
    int letzter = -1;
    // Runs in addition to the fixture's connection, which collects the ids in befehle. This one
    // keeps the latest id in the variable that is also handed to tvwR_MouseUp.
    QObject::connect(set.get(), &cCommandBars::Execute, [&](int id) { letzter = id; });
    // Has to be called before the menu opens: the choice is made by a timer while tvwR_MouseUp is
    // still running, and the test reads the result right after that call.
    auto waehlen = [&](int id) {
        // The id is captured by value because the timer fires after waehlen has returned and its
        // parameter is gone.
        QTimer::singleShot(50, [&, id] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m) return;
            // Looks at the top level alone, so an entry inside a submenu cannot be chosen this
            // way.
            for (QAction* x : m->actions())
                if (x->property("Id").toInt() == id) x->trigger();
            // Triggering an action from code does not close the popup, so it is closed here.
            m->close();
        });
    };
    waehlen(R::Loeschen);
    ReportMenu::tvwR_MouseUp(*set, {0, {a}}, a, &baum, {20, 20}, letzter);
    EXPECT_EQ(befehle, std::vector<int>{R::Loeschen});
    EXPECT_TRUE(aufzeichner->gestartet.empty()); // a right click starts nothing

    // The file manager entry: the file manager menu of the row follows; choosing its properties reaches the file manager.
    QStringList shellmenue;
    waehlen(R::ExplorerKontextmenue);
    // Fires well after the 50 ms of the first choice, when the second menu should be open. The
    // object name is checked so that the report menu is not taken for it.
    QTimer::singleShot(300, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || m->objectName() != "ShellContextMenu") return;
        for (QAction* x : m->actions()) shellmenue << x->text();
        m->actions().back()->trigger();
        m->close();
    });
    ReportMenu::tvwR_MouseUp(*set, {0, {a}}, a, &baum, {20, 20}, letzter);
    EXPECT_EQ(letzter, R::ExplorerKontextmenue);
    // Must stop the test on failure, since back() on an empty list is undefined. The last entry is
    // then confirmed to be the one that was triggered.
    ASSERT_FALSE(shellmenue.isEmpty());
    EXPECT_EQ(shellmenue.back(), "Eigenschaften");
    ASSERT_EQ(aufzeichner->gelaufen.size(), 1u);
    // Element 6 of the recorded command line is the D-Bus method; it tells showing the properties
    // from showing the file in its folder.
    EXPECT_EQ(aufzeichner->gelaufen[0][6], "org.freedesktop.FileManager1.ShowItemProperties");
}

TEST_F(ReportMenuTest, FileCommandsReachTheDesktop) {
    QWidget baum;
    ReportDateibefehle::Ausfuehren(R::Oeffnen, 0, a, &baum, {});
    ReportDateibefehle::Ausfuehren(R::Oeffnen, 0, ordner, &baum, {});
    ReportDateibefehle::Ausfuehren(R::Oeffnen, 1, neu, &baum, {}); // gone: nothing
    ReportDateibefehle::Ausfuehren(R::Eigenschaften, 1, neu, &baum, {});
    // Four calls, two starts: the file and the folder are opened, while opening and showing the
    // properties of the placeholder leave both lists unchanged.
    ASSERT_EQ(aufzeichner->gestartet.size(), 2u);
    EXPECT_EQ(aufzeichner->gestartet[0], (V{"xdg-open", tmp / "quelle/a.txt"}));
    EXPECT_EQ(aufzeichner->gestartet[1], (V{"xdg-open", tmp / "quelle/ordner"}));
    EXPECT_TRUE(aufzeichner->gelaufen.empty());
    // An executable file from the compared folders is opened, not run.
    ::chmod((tmp / "quelle/a.txt").c_str(), 0755);
    ReportDateibefehle::Ausfuehren(R::Oeffnen, 0, a, &baum, {});
    EXPECT_EQ(aufzeichner->gestartet.back(), (V{"xdg-open", tmp / "quelle/a.txt"}));
    // Removes the extra entry so that the list holds the first two starts again.
    aufzeichner->gestartet.pop_back();

    ReportDateibefehle::Ausfuehren(R::DateipfadOeffnen, 0, a, &baum, {});
    ReportDateibefehle::Ausfuehren(R::Eigenschaften, 0, ordner, &baum, {});
    ASSERT_EQ(aufzeichner->gelaufen.size(), 2u);
    EXPECT_EQ(aufzeichner->gelaufen[0][6], "org.freedesktop.FileManager1.ShowItems");
    EXPECT_EQ(aufzeichner->gelaufen[1][6], "org.freedesktop.FileManager1.ShowItemProperties");

    std::vector<std::string> portal;
    Dateimanagermenue::SetPortal([&](const std::string& p) {
        portal.push_back(p);
        return true;
    });
    ReportDateibefehle::Ausfuehren(R::OeffnenMit, 0, a, &baum, {});
    ReportDateibefehle::Ausfuehren(R::OeffnenMit, 1, neu, &baum, {});
    // The vector has one entry although two rows were tried: the placeholder neu does not reach
    // the portal.
    EXPECT_EQ(portal, V{tmp / "quelle/a.txt"});
}

TEST_F(ReportMenuTest, ComparisonStartsTheProgramWithTheRowsFileFirst) {
    WriteFile(tmp / "quelle/brief.docx", "q");
    WriteFile(tmp / "ziel/brief.docx", "z");
    const int32_t doc = Paar(wurzel, "brief.docx", FoDatei, ReportAktion::DateiNachRechts, ReportAktion::DateiUeberschreiben);
    // No x.txt is written on either side. The row stands for a target file still to be created,
    // which the comparison must refuse with a message.
    const int32_t erstellen = Paar(wurzel, "x.txt", FoDatei, ReportAktion::DateiNachRechts, ReportAktion::DateiErstellen);
    // The blank in the file name is intended. It makes the quotes in the option necessary and
    // shows that the quoted path stays one argument.
    const std::string programm = tmp / "mein vgl";
    // The file has to exist, because a program that cannot be found is answered with a message.
    // The recorder takes the start, so the script's content does not matter.
    WriteFile(programm, "#!/bin/sh\n");
    ::chmod(programm.c_str(), 0755);

    Ctx().Options.PrgVergleich = "\"" + programm + "\" %1 %2";
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 0, a, nullptr, {});
    // The same row from the other side swaps the arguments: side 0 gives quelle/a.txt then
    // ziel/a.txt, side 1 the reverse.
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 1, a, nullptr, {});
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 0, doc, nullptr, {});
    ASSERT_EQ(aufzeichner->gestartet.size(), 3u);
    EXPECT_EQ(aufzeichner->gestartet[0], (V{programm, tmp / "quelle/a.txt", tmp / "ziel/a.txt"}));
    EXPECT_EQ(aufzeichner->gestartet[1], (V{programm, tmp / "ziel/a.txt", tmp / "quelle/a.txt"}));
    EXPECT_EQ(aufzeichner->gestartet[2], (V{programm, tmp / "quelle/brief.docx", tmp / "ziel/brief.docx"}));
    EXPECT_TRUE(meldungen.empty());

    // Four refusals follow in a fixed order, matching meldungen[0] to [3]: missing target, target
    // still to be created, empty option, program not found. None may add a start, so the count
    // stays at 3.
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 0, neu, nullptr, {});
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 0, erstellen, nullptr, {});
    Ctx().Options.PrgVergleich.clear();
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 0, a, nullptr, {});
    Ctx().Options.PrgVergleich = "/gibt/es/nicht %1 %2";
    ReportDateibefehle::Ausfuehren(R::Vergleichen, 0, a, nullptr, {});
    EXPECT_EQ(aufzeichner->gestartet.size(), 3u);
    ASSERT_EQ(meldungen.size(), 4u);
    // The / binds tighter than the +, so the path is put together before the text around it.
    EXPECT_EQ(meldungen[0], "Die Datei '" + tmp / "ziel/neu.txt" + "' ist nicht vorhanden!");
    EXPECT_EQ(meldungen[1], "Die Datei '" + tmp / "ziel/x.txt" + "' ist nicht vorhanden!");
    // rfind with position 0 tests for a prefix, so the rest of this message is left open.
    EXPECT_EQ(meldungen[2].rfind("Der Platzhalter %1 oder %2 konnte nicht gefunden werden.", 0), 0u);
    // The message quotes the whole option text, placeholders included, and not just the program.
    EXPECT_EQ(meldungen[3], "Das Programm '/gibt/es/nicht %1 %2' konnte nicht gefunden werden.");
}
