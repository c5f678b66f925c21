// The copy mode chosen in the editor as the main window opens it: the profile stores the mode
// and the row shows it, and the preview of the new mode marks the target-only file for deletion.
#include "TestSupport.h"
#include "WindowTest.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "preview/Report.h"
#include "ui/common/Unicode.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/QuickSyncBereich.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/options/frmSpeedtest.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace testsupport;
namespace P = ProfilBefehl;

namespace {

// Two tests drive the real main window from a double-click in the profile list into the profile
// editor and back. The double-click call returns only after the modal editor has closed, so each
// test first starts a 10 ms timer. Its handler looks at the active modal widget and works the
// dialog from inside, leaving its findings in captured locals that are checked after the call. The
// fixture owns the window, collects the text of message boxes and holds the folder with the source
// and target trees.
class ProfileditorKopiermodusHauptfenster : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        MakeDirs(Ctx().ProfilOrdner);
        // A real box would wait for a click; this one is answered with OK at once and its text
        // kept. The handler captures the fixture, so TearDown has to remove it.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
    }
    void TearDown() override {
        // The window goes first, while the message handler and the data folder it may still use on
        // closing are in place.
        fenster.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }
    std::unique_ptr<frmMain> fenster;
    std::vector<std::string> meldungen;
    TempDir baum;
};

TEST_F(ProfileditorKopiermodusHauptfenster, EinsZuEinsKopieGewaehltGespeichertUndVorgeschaut) {
    // "beide.txt" is equal on both sides and "nurziel.txt" lies only in the target, so a deletion
    // can be expected for that one file.
    WriteFile(baum / "q/beide.txt", "a");
    WriteFile(baum / "z/beide.txt", "a");
    WriteFile(baum / "z/nurziel.txt", "b");
    const std::string datei = Ctx().ProfilOrdner + "Daten.pas";
    // The profile starts with mode 1, shown as "Aktualisieren", so a stored 0 at the end can only
    // come from the editor.
    WriteFile(datei, "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" + (baum / "q/") +
                         "\nQ0Check=1\n[Zielordner]\nZ0=" + (baum / "z/") + "\nZ0Check=1\n");
    fenster = std::make_unique<frmMain>(std::make_shared<Hauptfensterdienste>());
    frmMain& w = *fenster;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Looks the row up on each call instead of keeping a pointer, which would dangle if saving
    // replaced the list's items. The lower-case file name is the second try; null means neither
    // was found.
    auto zeile = [&] {
        QStandardItem* z = w.m_Profilliste->ZeileVonPfad(datei);
        return z ? z : w.m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + "daten.pas");
    };
    ASSERT_TRUE(zeile());
    EXPECT_EQ(ProfillisteModel::Zelle(zeile(), 1)->text(), "Aktualisieren");
    w.tvwPL->setCurrentIndex(zeile()->index());

    bool gesehen = false;
    auto* t = new QTimer(&w);
    t->setInterval(10);
    // Ticks that come before the editor is visible return and leave the timer running for the next
    // try.
    QObject::connect(t, &QTimer::timeout, [&, t] {
        auto* pe = qobject_cast<frmPE*>(QApplication::activeModalWidget());
        if (!pe || !pe->isVisible()) return;
        // Stopped before the clicks, so that a tick arriving while they are processed cannot run
        // the steps twice.
        t->stop();
        auto* knopf = pe->Steuer<QRadioButton>("optKopierModus(0)");
        EXPECT_EQ(knopf->text(), "1:1 Kopie");
        // A radio button reacts only on its indicator and label, so the click goes near the left
        // edge; the middle of a wide widget could miss both.
        QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2));
        // Read before the next click, which saves and closes the editor.
        gesehen = knopf->isChecked() && knopf->font().bold();
        QTest::mouseClick(pe->cmdMain[0], Qt::LeftButton);
    });
    t->start();
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(zeile()->index());
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(w.findChild<frmPE*>());
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
    // The empty default makes a missing key fail here as well.
    EXPECT_EQ(z_INI::ProfileGetItemW("Allgemein", "Kopiermodus", "", datei), "0");
    // The mode's forced rules as stored: copy missing data, delete in the target, rule 4.
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "NichtvorhandeneDatenKopieren", "", datei), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "DatenImZielLöschen", "", datei), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "ZieldateiBehandeln", "", datei), "3");
    ASSERT_TRUE(zeile());
    EXPECT_EQ(ProfillisteModel::Zelle(zeile(), 1)->text(), "1:1 Kopie");

    w.tvwPL->setCurrentIndex(zeile()->index());
    w.tvwPL->selectionModel()->select(zeile()->index(),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w.cbrProfil_Execute(P::Kopiervorschau);
    // The preview runs on after the command returns; the report is read only when the run has
    // ended, with 20 seconds as the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.LaufAktiv(); }, 20000));
    const auto& r = modVorgang::ReportLauf().Baeume;
    bool geloescht = false;
    // Side 1 is the target. The flag stays false when the file has no row at all, so a missing row
    // fails like a wrong action.
    for (int32_t i = 0; i < r.Seite(1).Indexgrenze(); ++i)
        if (r.Seite(1).Zeile(i).text == "nurziel.txt")
            geloescht = r.Seite(1).Zeile(i).aktion == ReportAktion::DateiLoeschen;
    EXPECT_TRUE(geloescht);
}

// The speed-test button of page 4 opens the program's speed test with the profile's first source
// and target folder; closing it leaves the profile unchanged.
TEST_F(ProfileditorKopiermodusHauptfenster, SpeedtestAusDenDateioptionen) {
    const std::string datei = Ctx().ProfilOrdner + "Tempo.pas";
    // Kept in a variable because the file is compared with exactly this text at the end.
    const std::string inhalt = "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" + (baum / "q/") +
                               "\nQ0Check=1\n[Zielordner]\nZ0=" + (baum / "z/") + "\nZ0Check=1\n";
    MakeDirs(baum / "q"), MakeDirs(baum / "z");
    WriteFile(datei, inhalt);
    fenster = std::make_unique<frmMain>(std::make_shared<Hauptfensterdienste>());
    frmMain& w = *fenster;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QStandardItem* z = w.m_Profilliste->ZeileVonPfad(datei);
    if (!z) z = w.m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + "tempo.pas");
    ASSERT_TRUE(z);
    w.tvwPL->setCurrentIndex(z->index());

    QString quelle, ziel;
    bool geschlossen = false, editorZu = false;
    auto* t = new QTimer(&w);
    t->setInterval(10);
    // One handler serves three steps: in the editor it clicks the button, in the speed test it
    // reads both folders and closes it, and back in the editor it cancels. "geschlossen" tells the
    // two editor visits apart.
    QObject::connect(t, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* test = qobject_cast<frmSpeedtest*>(modal); test && test->isVisible()) {
            quelle = test->cboOrdner[0]->currentText();
            ziel = test->cboOrdner[1]->currentText();
            test->reject();
            geschlossen = true;
            return;
        }
        auto* pe = qobject_cast<frmPE*>(modal);
        if (!pe || !pe->isVisible()) return;
        if (!geschlossen) {
            pe->GeheZuSeite(4);
            auto* knopf = pe->findChild<QPushButton*>("cmdTesttool");
            ASSERT_TRUE(knopf);
            EXPECT_TRUE(knopf->isEnabled());
            // A click on a disabled button does nothing and the editor would stay open for good,
            // so it is closed here and the test fails instead of hanging.
            if (!knopf->isEnabled()) return pe->reject();
            // The click opens the test modally; this timer closes it and comes back here.
            QTimer::singleShot(0, knopf, [knopf] { QTest::mouseClick(knopf, Qt::LeftButton); });
            return;
        }
        t->stop();
        // Checked before the editor closes: a visit to the speed test must not count as an edit.
        EXPECT_FALSE(pe->Geaendert());
        editorZu = true;
        QTest::mouseClick(pe->cmdMain[1], Qt::LeftButton);
    });
    t->start();
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(z->index());
    EXPECT_TRUE(editorZu);
    EXPECT_TRUE(geschlossen);
    EXPECT_EQ(quelle.toStdString(), baum / "q/");
    EXPECT_EQ(ziel.toStdString(), baum / "z/");
    EXPECT_EQ(ReadFile(datei), inhalt);
}

} // namespace
