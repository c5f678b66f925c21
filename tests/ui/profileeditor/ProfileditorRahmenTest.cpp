// The editor's frame: placement and its own keys, the page trees, help, OK/Cancel/Apply with the
// folder notice, bad input that keeps the editor open, a profile that cannot be read, the
// folder-list model, the screenshots of the window, and the window in English.
#include "Englisch.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "profiles/ProfilDatei.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <iterator>
#include <set>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Runs the real editor window against a profile file and checks what it shows, writes and reports.
// The fixture puts recorders in place of the message box and the help opener, so texts land in
// meldungen, help topics in hilfe, and antwort is the button the user seems to press. A test
// writes the profile with Profil, sets any stored options, and only then builds frmPE, since the
// constructor does the loading. Zeigen comes before keys, clicks and visibility checks. Options
// stored by one editor are read by the next one in the same test, and some tests build on that.
class ProfileditorRahmenTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        MakeDirs(Ctx().ProfilOrdner);
        // The file name is appended directly, so ProfilOrdner has to end in a separator.
        pfad = Ctx().ProfilOrdner + "Daten.pas";
        // The help pages beside the program.
        Ctx().ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
        // The lambda reads antwort at the time of the call, so a test can change the answer
        // between two clicks on the same window.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return antwort;
        });
        // Keeps what follows the last slash, so expectations need no folder: a URL ending in
        // "/e_regeln.htm#r0" is recorded as "e_regeln.htm#r0". Without a slash, npos + 1 wraps to
        // 0 and the whole string is kept.
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            hilfe.push_back(url.substr(url.rfind('/') + 1));
            return true;
        });
    }
    void TearDown() override {
        // Both handlers hold this fixture's address and are installed outside it, so they must go
        // before the object does; otherwise a later message would call into a destroyed test.
        Unicode::SetMsgBoxHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        DataFolderTest::TearDown();
    }
    // A folder is stored as two items, its path and a "Check" flag. With zielAktiv false the
    // target is still listed but switched off, which leads to a different notice than no target at
    // all. Without mitOrdnern neither section is written and zielAktiv has no effect.
    void Profil(int modus, bool mitOrdnern, bool zielAktiv = true) {
        WriteFile(pfad, "[Allgemein]\nKopiermodus=" + std::to_string(modus) + "\n");
        if (mitOrdnern) {
            z_INI::ProfileSaveItemW("Quellordner", "Q0", "/quelle/", pfad);
            z_INI::ProfileSaveItemW("Quellordner", "Q0Check", "1", pfad);
            z_INI::ProfileSaveItemW("Zielordner", "Z0", "/ziel/", pfad);
            z_INI::ProfileSaveItemW("Zielordner", "Z0Check", zielAktiv ? "1" : "0", pfad);
        }
    }
    // The iterator goes depth first, a parent before its children, and also visits collapsed
    // items. Comparing the result therefore checks which nodes exist and in what order, but not
    // how they are nested.
    std::vector<std::string> Knoten(const frmPE& pe) const {
        std::vector<std::string> k;
        for (QTreeWidgetItemIterator it(pe.tvwPE); *it; ++it)
            k.push_back((*it)->data(0, Qt::UserRole).toString().toStdString());
        return k;
    }
    void Zeigen(frmPE& pe) {
        pe.show();
        // ASSERT_TRUE leaves only this helper. If the window never appears, the test is marked as
        // failed but the caller carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
    }
    std::string pfad;
    int antwort = Unicode::vbOK;
    std::vector<std::string> meldungen, hilfe;
};

TEST_F(ProfileditorRahmenTest, VorgabenPlatzUndEditorschluessel) {
    Profil(0, true);
    {
        frmPE pe("Daten", pfad, nullptr);
        ASSERT_FALSE(pe.Ladefehler());
        // Sizes are compared in twips so that the test holds for different resolutions; at 96 dpi
        // a pixel is 15 twips, so 12915 is 861 pixels. The tolerance of 20 absorbs the rounding to
        // whole pixels.
        EXPECT_NEAR(Twips::AusPixelX(pe.width(), &pe), 12915, 20);
        EXPECT_NEAR(Twips::AusPixelY(pe.height(), &pe), 10560, 20);
        EXPECT_FALSE(pe.chkExpertenmodus->isChecked());
        EXPECT_FALSE(pe.chkProfilwechselSpeichern->isChecked());
        EXPECT_EQ(pe.m_Ordnerseite->splOrdner1->SplitterOrientation(), 2);
        EXPECT_EQ(pe.windowTitle(), "Profileigenschaften von Daten");
        Zeigen(pe);
        pe.chkExpertenmodus->setChecked(true);
        pe.chkProfilwechselSpeichern->setChecked(true);
        // Leaving with Escape drops the dialog, yet the two check boxes set above must still reach
        // the ini file: they belong to the editor, not to the profile.
        QTest::keyClick(&pe, Qt::Key_Escape);
        EXPECT_FALSE(pe.isVisible());
    }
    const std::string ini = Ctx().IniDatei;
    EXPECT_EQ(z_INI::ProfileGetItemW("PE", "Expertenmodus", "", ini), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("PE", "ProfilwechselSpeichern", "", ini), "1");
    // The test never touched the splitter, so this is the default orientation seen above, written
    // out on leaving.
    EXPECT_EQ(z_INI::ProfileGetItemW("PE", "OrdnerlisteTeilung", "", ini), "2");
    EXPECT_FALSE(modMainAll::GetSettings("Form", "WidthPE", "").empty());

    // A stored corner on no screen opens at 0, 0 with the stored size.
    modMainAll::StoreSettings("Form", "LeftPE", "-9000000");
    modMainAll::StoreSettings("Form", "TopPE", "-9000000");
    modMainAll::StoreSettings("Form", "WidthPE", "9000");
    frmPE pe("Daten", pfad, nullptr);
    EXPECT_EQ(pe.pos(), QPoint(0, 0));
    EXPECT_NEAR(Twips::AusPixelX(pe.width(), &pe), 9000, 20);
    // Comes from the first editor, which stored "1" for the expert mode; a bad position must not
    // discard the other stored values.
    EXPECT_TRUE(pe.chkExpertenmodus->isChecked());
}

TEST_F(ProfileditorRahmenTest, BaeumeFarbenUndNavigation) {
    Profil(3, true);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    using V = std::vector<std::string>;
    // Each key is "c" and the number that Knoten takes. The group c22 stands directly before its
    // pages c8 and c9, and the key steps below depend on this order.
    EXPECT_EQ(Knoten(pe), (V{"c2", "c0", "c16", "c1", "c3", "c5", "c22", "c8", "c9", "c23"}));
    EXPECT_EQ(pe.lblTitel->text(), "KOPIERMODUS");
    EXPECT_EQ(pe.lblMenu->text(), "MENÜ");
    // Grey is taken from the window's own palette, so the check doesn't depend on the desktop
    // theme. For the usable node it is enough that its colour differs from grey.
    const QColor grau = pe.palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_NE(pe.Knoten(1)->foreground(0).color(), grau); // mode 3: "Synchronisieren" black
    EXPECT_EQ(pe.Knoten(3)->foreground(0).color(), grau);
    // Switching from mode 3 to 5 must recolour the nodes at once, without saving: node 1 turns
    // grey and node 3 stops being grey.
    pe.Steuer<QRadioButton>("optKopierModus(5)")->click();
    EXPECT_EQ(pe.Knoten(1)->foreground(0).color(), grau);
    EXPECT_NE(pe.Knoten(3)->foreground(0).color(), grau);

    // A click on "Optionen" shows its first page; Up from there passes over it to "Ordner".
    pe.tvwPE->setCurrentItem(pe.Knoten(22));
    // Making an item current is not a click, so the click handler is called by hand.
    pe.tvwPE_Click(0);
    EXPECT_EQ(pe.m_EigenschaftNr, 8);
    EXPECT_EQ(pe.lblTitel->text(), "ALLGEMEINE OPTIONEN");
    QTest::keyClick(pe.tvwPE, Qt::Key_Up);
    EXPECT_EQ(pe.m_EigenschaftNr, 5);
    // Down on the last page onto "Variablen anzeigen" comes back; the page stays.
    pe.GeheZuSeite(9);
    QTest::keyClick(pe.tvwPE, Qt::Key_Down);
    EXPECT_EQ(pe.m_EigenschaftNr, 9);
    EXPECT_EQ(pe.tvwPE->currentItem(), pe.Knoten(9));
    // Left onto the group shows its first page.
    QTest::keyClick(pe.tvwPE, Qt::Key_Left);
    EXPECT_EQ(pe.m_EigenschaftNr, 8);

    // Expert mode: the expert tree, Up from page 8 goes to "Eigenschaften"; off again on an
    // expert page opens "Kopiermodus".
    pe.chkExpertenmodus->setChecked(true);
    EXPECT_EQ(Knoten(pe),
              (V{"c2",  "c0", "c16", "c4",  "c10", "c1",  "c3",  "c5",  "c24", "c7",  "c6",  "c17",
                 "c22", "c8", "c9",  "c11", "c15", "c21", "c14", "c20", "c13", "c12", "c18", "c23"}));
    EXPECT_EQ(pe.m_EigenschaftNr, 8);
    // Puts the tree on page 8 explicitly, so the key press starts from a known row after the tree
    // has changed.
    pe.tvwPE->setCurrentItem(pe.Knoten(8));
    QTest::keyClick(pe.tvwPE, Qt::Key_Up);
    // In the expert tree c17 stands before the group c22, so the key that led from page 8 to 5
    // above now leads to 17.
    EXPECT_EQ(pe.m_EigenschaftNr, 17);
    pe.chkExpertenmodus->setChecked(false);
    // Page 17 has no node in the normal tree, so the editor can't stay on it.
    EXPECT_EQ(pe.m_EigenschaftNr, 0);
}

TEST_F(ProfileditorRahmenTest, FenroUndNurOrdner) {
    Profil(0, true);
    using V = std::vector<std::string>;
    // Has to be stored before the window is built, because the tree is checked straight after
    // construction. Each variant gets its own scope, so one editor is gone before the next option
    // is set.
    z_INI::ProfileSaveItemW("PE", "Fenro", "1", Ctx().IniDatei);
    {
        frmPE pe("Daten", pfad, nullptr);
        EXPECT_EQ(Knoten(pe), (V{"c24", "c7", "c6", "c17"}));
    }
    // A value without a meaning of its own is the normal tree.
    z_INI::ProfileSaveItemW("PE", "Fenro", "7", Ctx().IniDatei);
    {
        frmPE pe("Daten", pfad, nullptr);
        EXPECT_EQ(Knoten(pe).size(), 10u);
    }
    // Back to "0", so that the folders-only option below is the only thing shaping the tree.
    z_INI::ProfileSaveItemW("PE", "Fenro", "0", Ctx().IniDatei);
    modMainAll::StoreSettings("Optionen", "ProfilEigenschaftenNurOrdner", "1");
    frmPE pe("Daten", pfad, nullptr);
    EXPECT_EQ(Knoten(pe), (V{"c5"}));
    // With a single page to show there is no expert tree to switch to, so the box is locked.
    EXPECT_FALSE(pe.chkExpertenmodus->isEnabled());
    Zeigen(pe);
    EXPECT_EQ(pe.m_EigenschaftNr, 5);
    EXPECT_EQ(pe.lblTitel->text(), "QUELL- UND ZIELORDNER");
    Screenshot(&pe, "frmPE-nurordner");
}

TEST_F(ProfileditorRahmenTest, HilfeJeSeiteUndRahmen) {
    Profil(0, true);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    // Pages 4 and 21 have nodes only in the expert tree.
    pe.chkExpertenmodus->setChecked(true);
    pe.GeheZuSeite(4);
    QTest::keyClick(&pe, Qt::Key_F1);
    pe.qxFrame1_HelpButtonClick(0);
    pe.qxFrame1_HelpButtonClick(19);
    pe.qxFrame1_HelpButtonClick(1); // no help button
    pe.GeheZuSeite(21);
    pe.cmdMain_Click(3);
    // Four entries from five calls, in call order: F1 on page 4, frames 0 and 19, then the help
    // button on page 21. Frame 1 adds nothing.
    EXPECT_EQ(hilfe, (std::vector<std::string>{"e_erweitert.htm", "e_regeln.htm#r0", "i_vbscript.htm#f1",
                                               "i_externe_optionen.htm"}));
    // Page and frame numbers are separate: frame 19 opened a topic above, while page 19 has none.
    EXPECT_EQ(frmPE::Seitenhilfe(19), "");
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
}

// The filter pages: the page's hint, then the list with its buttons, the kind of filter and the
// options, each in its frame; a click on a frame's help button opens its topic.
TEST_F(ProfileditorRahmenTest, FilterseitenInIhrenRahmenMitHilfe) {
    Profil(0, true);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    pe.chkExpertenmodus->setChecked(true);
    struct Fall {
        int seite;
        const char* hinweis;
        const char* text;
        std::vector<std::tuple<int, const char*, const char*, const char*>> rahmen; // index, caption, holds, topic
    };
    // Each row names the page, the hint label with its text, and for each frame one control that
    // must lie inside it.
    const Fall faelle[] = {
        {6, "Label1(35)", "Ermöglicht das Filtern von Dateien",
         {{55, "Filterliste", "lstFilterDateien", "g_dateifilter.htm#f2"},
          {13, "Filterart", "optDateiInkEx(1)", "g_dateifilter.htm#f1"},
          {14, "Optionen", "chkOptStandard(22)", "g_dateifilter.htm#f3"}}},
        {7, "Label1(74)", "Ermöglicht das Filtern von Ordnern",
         {{36, "Filterliste", "cmdfilterwizard", "g_ordnerfilter.htm#f2"},
          {12, "Filterart", "optOrdnerInkEx(0)", "g_ordnerfilter.htm#f1"},
          {11, "Optionen", "chkOptStandard(26)", "g_ordnerfilter.htm#f3"}}},
    };
    for (const Fall& f : faelle) {
        pe.GeheZuSeite(f.seite);
        QWidget* seite = pe.picPE[f.seite];
        auto* hinweis = seite->findChild<QLabel*>(f.hinweis);
        ASSERT_TRUE(hinweis) << f.seite;
        EXPECT_EQ(hinweis->text().toStdString(), f.text);
        EXPECT_TRUE(hinweis->isVisible());
        for (const auto& [index, titel, inhalt, thema] : f.rahmen) {
            // The search starts at the page, so a frame with the right name on another page isn't
            // found and fails the test.
            auto* r = seite->findChild<qxFrame*>(QString("qxFrame1(%1)").arg(index));
            ASSERT_TRUE(r) << index;
            EXPECT_EQ(r->Caption().toStdString(), titel);
            QWidget* w = seite->findChild<QWidget*>(inhalt);
            ASSERT_TRUE(w) << inhalt;
            EXPECT_TRUE(r->isAncestorOf(w)) << inhalt;
            // The pointer is tested first, so a frame without a button fails cleanly. isVisible
            // also needs all parents to be visible, hence the shown window and the page change
            // above.
            ASSERT_TRUE(r->cmdHelp() && r->cmdHelp()->isVisible()) << index;
            hilfe.clear();
            // A real mouse click instead of a handler call, so the connection from the button to
            // the help is covered too. Clearing hilfe first makes the comparison prove exactly one
            // topic per click.
            QTest::mouseClick(r->cmdHelp(), Qt::LeftButton);
            EXPECT_EQ(hilfe, std::vector<std::string>{thema}) << index;
        }
        Screenshot(seite, QString("frmPE-filterseite%1").arg(f.seite));
    }
}

// Every frame that has a help topic is on its page and shows its help button.
TEST_F(ProfileditorRahmenTest, JederRahmenMitHilfethemaHatSeinenKnopf) {
    Profil(0, true);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    pe.chkExpertenmodus->setChecked(true);
    std::vector<int> fehlen;
    // Goes through the frame numbers 0 to 199 and skips those without a topic; a frame numbered
    // 200 or higher would need a larger bound. Failures are collected so that one run names them
    // all.
    for (int i = 0; i < 200; ++i) {
        if (frmPE::Rahmenhilfe(i).empty()) continue;
        auto* r = pe.findChild<qxFrame*>(QString("qxFrame1(%1)").arg(i));
        // ShowHelpButton is asked instead of the visibility, so frames on pages that aren't open
        // count without visiting them.
        if (!r || !r->ShowHelpButton()) fehlen.push_back(i);
    }
    EXPECT_TRUE(fehlen.empty()) << testing::PrintToString(fehlen);
}

TEST_F(ProfileditorRahmenTest, OkOhneAenderungSchreibtNichtsUndOrdnerhinweise) {
    Profil(0, false);
    const std::string vorher = ReadFile(pfad);
    {
        frmPE pe("Daten", pfad, nullptr);
        Zeigen(pe);
        antwort = Unicode::vbCancel;
        pe.cmdMain_Click(0);
        // Both missing folders are reported in one message box, not two. ASSERT is needed because
        // the next check reads the first element.
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0],
                  "Es ist kein Quellordner vorhanden!\r\n\r\nEs ist kein Zielordner vorhanden!");
        EXPECT_TRUE(pe.isVisible()); // Cancel stays, on page 5
        EXPECT_EQ(pe.m_EigenschaftNr, 5);
        antwort = Unicode::vbOK;
        pe.cmdMain_Click(0);
        EXPECT_FALSE(pe.isVisible());
        EXPECT_EQ(pe.result(), QDialog::Accepted);
    }
    // OK closes the window as accepted, but with nothing changed the file must keep its exact
    // content.
    EXPECT_EQ(ReadFile(pfad), vorher);

    // A change with an inactive target folder: written first, then the notice.
    Profil(0, true, false);
    meldungen.clear();
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    // Button 2 is Apply and follows the unsaved state: off after loading, on after a change, off
    // again once saved.
    EXPECT_FALSE(pe.cmdMain[2]->isEnabled());
    pe.Steuer<QCheckBox>("chkOptKopierregeln(7)")->click();
    EXPECT_TRUE(pe.cmdMain[2]->isEnabled());
    pe.cmdMain_Click(2);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Es ist kein Zielordner aktiviert!"});
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "Dateiberechtigungen", "", pfad), "1");
    EXPECT_FALSE(pe.cmdMain[2]->isEnabled());
    EXPECT_TRUE(pe.isVisible());
    // Cancel after a change writes nothing.
    pe.Steuer<QCheckBox>("chkOptKopierregeln(7)")->click();
    const std::string gespeichert = ReadFile(pfad);
    pe.cmdMain_Click(1);
    EXPECT_EQ(ReadFile(pfad), gespeichert);

    // The template and the QuickSync profile never get the notice.
    meldungen.clear();
    const std::string vorlage = Ctx().Datapath + "/template.pas";
    // No folders here, as in the first part of this test, where an ordinary profile got the
    // notice.
    WriteFile(vorlage, "[Allgemein]\nKopiermodus=0\n");
    frmPE t("template", vorlage, nullptr);
    // This window is never shown, so isVisible would be false for every control; isVisibleTo tells
    // whether it would appear along with the window.
    EXPECT_FALSE(t.cmdUpDown[0]->isVisibleTo(&t));
    EXPECT_FALSE(t.chkProfilwechselSpeichern->isVisibleTo(&t));
    t.cmdMain_Click(0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(ProfileditorRahmenTest, FalscheEingabenBleibenImEditorUndSchreibenNichts) {
    Profil(0, true);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    // Gives the editor something to save; without a change, an untouched file would prove nothing
    // about the rejected input.
    pe.Steuer<QCheckBox>("chkOptKopierregeln(7)")->click();
    const std::string vorher = ReadFile(pfad);
    const std::pair<const char*, const char*> faelle[] = {{"txtVersuche", "abc"},
                                                          {"txtZeitabstand", "40000"}};
    for (const auto& [feld, text] : faelle) {
        meldungen.clear();
        auto* box = pe.Steuer<QLineEdit>(feld);
        box->setText(text);
        pe.cmdMain_Click(0);
        ASSERT_EQ(meldungen.size(), 1u) << feld;
        EXPECT_NE(meldungen[0].find(feld), std::string::npos) << meldungen[0];
        EXPECT_NE(meldungen[0].find(text), std::string::npos) << meldungen[0];
        EXPECT_EQ(ReadFile(pfad), vorher);
        EXPECT_TRUE(pe.isVisible());
        EXPECT_TRUE(pe.cmdMain[2]->isEnabled());
        EXPECT_EQ(pe.m_EigenschaftNr, 10); // the page of the field
        // Restores a valid value, so the next case is stopped by its own field and the later save
        // gets past the input check.
        box->setText("1");
    }

    // A profile folder the editor cannot write: the writer's message, nothing closes.
    WithoutOverride ohne;
    // Root ignores permission bits, so the folder lock below would have no effect; if that
    // privilege can't be dropped, the test is skipped.
    if (!ohne.active() && ::geteuid() == 0) GTEST_SKIP() << "root without a way to drop overrides";
    // Mode 0555 on a folder prevents creating, renaming and removing entries, but not overwriting
    // an existing file in place. The case therefore relies on a save that creates or replaces an
    // entry. The mode is restored before the next check, so a failed one can't leave the folder
    // locked.
    ASSERT_EQ(::chmod(Ctx().ProfilOrdner.c_str(), 0555), 0);
    meldungen.clear();
    pe.cmdMain_Click(0);
    ::chmod(Ctx().ProfilOrdner.c_str(), 0755);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ReadFile(pfad), vorher);
    EXPECT_TRUE(pe.isVisible());
    EXPECT_TRUE(pe.cmdMain[2]->isEnabled());
    // The change still counts as unsaved, so the user can try again.
    EXPECT_TRUE(pe.Geaendert());
}

TEST_F(ProfileditorRahmenTest, UnlesbaresProfilIstEinFehlgeschlagenesLaden) {
    // The file was never written. The constructor reports this through Ladefehler and one message,
    // so callers have to ask before showing the window.
    frmPE pe("Fehlt", Ctx().ProfilOrdner + "Fehlt.pas", nullptr);
    EXPECT_TRUE(pe.Ladefehler());
    EXPECT_EQ(meldungen,
              std::vector<std::string>{
                  "Es ist ein Fehler beim Laden des Profils aufgetreten. Der Vorgang wird abgebrochen"});
    // A stored value that no control can take is a failed load as well.
    Profil(2, true);
    z_INI::ProfileSaveItemW("Optionen", "ZieldateiBehandeln", "40", pfad);
    meldungen.clear();
    const std::string vorher = ReadFile(pfad);
    frmPE kaputt("Daten", pfad, nullptr);
    EXPECT_TRUE(kaputt.Ladefehler());
    EXPECT_EQ(meldungen.size(), 1u);
    // A failed load must not repair or rewrite the profile.
    EXPECT_EQ(ReadFile(pfad), vorher);
}

TEST_F(ProfileditorRahmenTest, OrdnerlisteModelUndBildschirmfotos) {
    PEOrdnerModel quelle(true);
    // Attached before the first row is added, so it follows the inserts and the clearing and
    // reports broken model rules as test failures.
    QAbstractItemModelTester pruefer(&quelle, QAbstractItemModelTester::FailureReportingMode::QtTest);
    quelle.Anhaengen({"/a/", true, true, false, "anna", "geheim"});
    quelle.Anhaengen({"/b/", false, false, true, "", ""});
    EXPECT_EQ(quelle.columnCount(), 5);
    // The password column shows only stars, while Zeile still returns the plain password, so code
    // that needs it must not read the cell text.
    EXPECT_EQ(quelle.item(0, 4)->text(), "******");
    EXPECT_EQ(quelle.Zeile(0).Passwort, "geheim");
    EXPECT_TRUE(quelle.Zeile(1).OhneDateien);
    EXPECT_EQ(quelle.AktivAnzahl(), 1);
    quelle.Leeren();
    EXPECT_EQ(quelle.rowCount(), 0);

    Profil(3, true);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 1);
    EXPECT_TRUE(pe.Steuer<QRadioButton>("optKopierModus(3)")->isChecked());
    Screenshot(&pe, "frmPE");
    pe.chkExpertenmodus->setChecked(true);
    pe.GeheZuSeite(16);
    EXPECT_EQ(pe.lblTitel->text(), "KOPIERREGELN");
    Screenshot(&pe, "frmPE-experte");
    pe.GeheZuSeite(5);
    // The source's exclusion columns are as wide as set for them, not cut to a few letters.
    QTreeView* ordner = pe.m_Ordnerseite->lvwOrdner[0];
    // The widths are set in twips, so they are converted for this widget: at 96 dpi 1140 is 76
    // pixels and 1350 is 90. Wider columns are fine.
    EXPECT_GE(ordner->columnWidth(1), Twips::ZuPixelX(1140, ordner));
    EXPECT_GE(ordner->columnWidth(2), Twips::ZuPixelX(1350, ordner));
    Screenshot(&pe, "frmPE-ordner");
}

// In English every page, caption, tree node and tip of the editor is English; a picture of a few
// pages (expert mode on, so that the rules page is in the tree).
TEST_F(ProfileditorRahmenTest, InEnglischIstJedeSeiteEnglisch) {
    Profil(3, true);
    // Loaded before the editor is built and declared before it, so the language object outlives
    // the window that uses it.
    EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    ASSERT_TRUE(sprache.geladen);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    pe.chkExpertenmodus->setChecked(true);
    const struct {
        int seite;
        const char* bild;
    } seiten[] = {{0, "frmPE_en"},           {1, "frmPE-konflikte_en"},  {5, "frmPE-ordner_en"},
                  {6, "frmPE-dateifilter_en"}, {8, "frmPE-allgemein_en"}, {16, "frmPE-experte_en"}};
    std::set<QString> titel;
    for (const auto& s : seiten) {
        pe.GeheZuSeite(s.seite);
        titel.insert(pe.lblTitel->text());
        Screenshot(&pe, s.bild);
    }
    // A title that repeats, or stays put on a page change, makes the set smaller than the six
    // pages visited.
    EXPECT_EQ(titel.size(), std::size(seiten)) << "each page has its own title";
    const std::set<QString> texte = SichtbareTexte(&pe);
    // Guards the check below: if hardly any texts were collected, finding no German among them
    // would mean nothing.
    EXPECT_GT(texte.size(), 100u);
    const QStringList uebrig = DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
}

// A language file names the conflict page's frames by their own text numbers.
TEST_F(ProfileditorRahmenTest, KonfliktrahmenNachIhrenTextnummern) {
    Profil(3, true);
    const std::string datei = pfad + ".lng";
    // The captions are invented, so they can reach a frame only through their number. Frame 3
    // takes T819, frame 4 T810 and frame 5 T2851; the text numbers don't follow the frame order.
    WriteFile(datei, "T819=Datei-Rahmen\nT810=Struktur-Rahmen\nT2851=Master-Rahmen\n");
    EnglischeSprache sprache(datei);
    ASSERT_TRUE(sprache.geladen);
    frmPE pe("Daten", pfad, nullptr);
    Zeigen(pe);
    pe.chkExpertenmodus->setChecked(true);
    pe.GeheZuSeite(1);
    const std::pair<int, const char*> rahmen[] = {{3, "Datei-Rahmen"}, {4, "Struktur-Rahmen"}, {5, "Master-Rahmen"}};
    for (const auto& [index, titel] : rahmen) {
        auto* r = pe.picPE[1]->findChild<qxFrame*>(QString("qxFrame1(%1)").arg(index));
        ASSERT_TRUE(r) << index;
        EXPECT_EQ(r->Caption().toStdString(), titel);
    }
}

} // namespace
