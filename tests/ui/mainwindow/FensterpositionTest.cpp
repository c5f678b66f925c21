// The main window's layout across starts (placement, splitters, bars, the profile list's state)
// and what every start takes care of (profile folder, program log, update reminder, first start).
#include "WindowTest.h"
#include "TestSupport.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Registry.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <filesystem>
#include <memory>

using namespace testsupport;

namespace {

// Starts and closes the real main window repeatedly on one temporary data folder and checks what a
// close stores and what the next start makes of it. Starten reloads the options, then builds and
// shows a window; Schliessen closes and destroys it, so tests store settings before the one and
// read them back after the other. Message boxes and help calls land in lists of the fixture,
// update and exit requests in a Dienste object that outlives the single windows, so its record is
// a running total. References to a window or its rows end with Schliessen or the next Starten.
class Dienste : public Hauptfensterdienste {
  public:
    std::vector<std::string> aufrufe;
    void InternetUpdate(const UpdateAufruf& a) override {
        aufrufe.push_back(std::string("Update ") + (a.UpdateDirektStarten ? "1" : "0"));
    }
    void ProgrammBeenden(int code) override { aufrufe.push_back("Ende " + std::to_string(code)); }
};

// "-" is the default for a key that is not there, so a test can tell "never written" from a stored
// "0".
std::string Form(const char* key) {
    return modMainAll::GetSettings("Form", key, "-");
}
std::vector<std::string> Keys(const char* section) {
    return z_INI::ProfileGetKeys(section, Ctx().IniDatei);
}

class FensterpositionTest : public DataFolderTest {
  protected:
    // Tests expect messages and help calls from the start itself, so the handlers are in place
    // before a window exists. They capture this, and TearDown takes them out again.
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1"); // not the first start
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            // Only the part after the last slash is kept: ".../help/b_wichtig.htm" becomes
            // "b_wichtig.htm", which spares the expectations the temporary folder's path. Without
            // a slash rfind gives npos, npos + 1 wraps to 0 and the whole text stays.
            hilfe.push_back(url.substr(url.rfind('/') + 1));
            return true;
        });
        Ctx().ProgramFolder = data_.path() + "/programm";
        WriteFile(Ctx().ProgramFolder + "/help/b_wichtig.htm", "<html></html>");
        // Leer/.keep is written only to get its folder made; removing the file below leaves a
        // group without profiles beside two that have some.
        for (const char* p : {"Arbeit/Woche", "Arbeit/Monat", "Leer/.keep", "Privat/Fotos"})
            WriteFile(Ctx().ProfilOrdner + p + ".pas", "[Allgemein]\nKopiermodus=1\n");
        std::filesystem::remove(Ctx().ProfilOrdner + "Leer/.keep.pas");
    }
    void TearDown() override {
        fenster.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        DataFolderTest::TearDown();
    }
    // The old window is destroyed before the options are reloaded and the new one is built, as in
    // a real restart, so settings stored in between take effect. Waiting for the active window and
    // running pending events lets the layout settle before a test measures it.
    frmMain& Starten() {
        fenster.reset();
        modGlobalFunctions::OptionenLaden();
        fenster = std::make_unique<frmMain>(dienste);
        fenster->Form_Load();
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        QCoreApplication::processEvents();
        return *fenster;
    }
    // A refused close fails the test but leaves only this helper, with the window still alive.
    // After success fenster is null, so sizes a test wants to compare have to be read before the
    // call.
    void Schliessen() {
        ASSERT_TRUE(fenster->close());
        fenster.reset();
    }
    // Looks in the present window's list, so after a restart the same path gives the new window's
    // row. Groups end in a slash ("Arbeit/"), profiles in ".pas"; ProfilOrdner has to end in a
    // slash itself, as nothing is put between the two.
    QStandardItem* Zeile(const std::string& rel) const {
        return fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + rel);
    }

    std::shared_ptr<Dienste> dienste = std::make_shared<Dienste>();
    std::unique_ptr<frmMain> fenster;
    std::vector<std::string> meldungen, hilfe;
};

// ---- Placement ----

TEST_F(FensterpositionTest, FirstCloseOfAnUntouchedWindowWritesTheDefaults) {
    // Icons alone: the toolbar fits the screen, and the window opens maximised.
    modMainAll::StoreSettings("Optionen", "SymbolText", "0");
    frmMain& w = Starten();
    EXPECT_TRUE(w.isMaximized());
    // Its normal width is the designed one or what the profile pane's bars need beside the work
    // pane's designed width.
    const int breite = w.normalGeometry().width();
    EXPECT_GE(breite, Twips::ZuPixelX(12015, &w));
    Schliessen();
    EXPECT_EQ(Form("Width"), std::to_string(Twips::AusPixelX(breite, nullptr)));
    EXPECT_EQ(Form("Height"), "8595");
    EXPECT_EQ(Form("WindowState"), "2");
    for (const char* key : {"Left", "Top", "Profile", "ProfileH"})
        EXPECT_NE(Form(key), "-") << key;
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "HideMenu", "-"), "0");
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "HideSymbol", "-"), "0");
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "ShowPL", "-"), "1");
    // The bar layouts went to the registry mirror.
    for (const char* name : {"Main", "MainProfil2", "MainReport", "MainLog"}) {
        const auto v = z_Registry::RegGetValue(z_Registry::Root::HKEY_CURRENT_USER,
                                               std::string("SOFTWARE\\Varnholm\\Tolvane\\") + name, "Layout");
        EXPECT_TRUE(std::holds_alternative<std::string>(v)) << name;
    }
}

TEST_F(FensterpositionTest, TheLogPaneOpensWithRowsAndTheWindowHasALeastSize) {
    modMainAll::StoreSettings("Form", "WindowState", "0");
    modMainAll::StoreSettings("Optionen", "SymbolText", "0");
    frmMain& w = Starten();
    QTest::qWait(20);
    QTreeView* log = w.m_Protokollfenster->tlLog;
    const int zeile = log->fontMetrics().height();
    EXPECT_GE(log->viewport()->height(), 5 * zeile) << log->height();
    // Settings are in twips, 15 to a pixel here: 8595 / 15 = 573 and 12015 / 15 = 801. The height
    // is exact, while the width may be more because the bars can need more than the designed
    // width.
    EXPECT_EQ(w.height(), 573);
    EXPECT_GE(w.width(), 801);
    testsupport::Screenshot(&w, "frmMain_Oeffnungsgroesse");
    // Made as small as the desktop lets it: the profile list keeps rows.
    w.resize(300, 200);
    QTest::qWait(20);
    EXPECT_EQ(w.size(), QSize(600, 400));
    EXPECT_TRUE(w.tvwPL->isVisible());
    EXPECT_GE(w.tvwPL->viewport()->height(), 3 * zeile);
    testsupport::Screenshot(&w, "frmMain_kleinste");
}

// The toolbar's captions in the desktop's font need more than the designed width and more than
// this screen: at the first start the window opens maximised as designed and grows for its bars
// no wider than the screen (or its designed width), so the rest of a bar is in its "››" menu.
TEST_F(FensterpositionTest, TheWindowNeverOpensWiderThanTheScreen) {
    frmMain& w = Starten();
    QTest::qWait(20);
    const QRect frei = w.screen()->availableGeometry();
    const int leiste = w.Symbolleiste()->sizeHint().width();
    ASSERT_GT(leiste, frei.width()) << "the case needs a screen narrower than the bar";
    EXPECT_TRUE(w.isMaximized());
    const int entworfen = Twips::ZuPixelX(12015, &w);
    EXPECT_LE(w.normalGeometry().width(), std::max(frei.width(), entworfen));
    EXPECT_LT(w.normalGeometry().width(), leiste);
    testsupport::Screenshot(&w, "frmMain_schmaler_Bildschirm");
    Schliessen();
    EXPECT_EQ(Form("WindowState"), "2");
    // A stored size is the user's: it stays as it was.
    modMainAll::StoreSettings("Form", "Width", "10000");
    // The close just before stored state 2, maximised. Without the 0 the next window would open
    // maximised and its width would tell nothing about the stored 10000.
    modMainAll::StoreSettings("Form", "WindowState", "0");
    EXPECT_EQ(Starten().width(), Twips::ZuPixelX(10000, fenster.get()));
}

TEST_F(FensterpositionTest, ClosedMinimisedOpensNormalAtItsRectangle) {
    modMainAll::StoreSettings("Form", "WindowState", "0");
    modMainAll::StoreSettings("Form", "Left", "1500");
    modMainAll::StoreSettings("Form", "Top", "1200");
    modMainAll::StoreSettings("Form", "Width", "9000");
    modMainAll::StoreSettings("Form", "Height", "7500");
    frmMain& w = Starten();
    EXPECT_FALSE(w.isMaximized());
    // At 15 twips per pixel, 1500, 1200, 9000 and 7500 become x 100, y 80, width 600 and height
    // 500.
    EXPECT_EQ(w.geometry(), QRect(100, 80, 600, 500));
    w.showMinimized();
    QCoreApplication::processEvents();
    Schliessen();
    // A minimised window stores state 1, yet the width of its normal rectangle. The next start
    // treats 1 as normal, which keeps the window from opening out of sight.
    EXPECT_EQ(Form("WindowState"), "1");
    EXPECT_EQ(Form("Width"), "9000");
    frmMain& x = Starten();
    EXPECT_FALSE(x.isMinimized());
    EXPECT_FALSE(x.isMaximized());
    EXPECT_EQ(x.geometry().size(), QSize(600, 500));
}

TEST_F(FensterpositionTest, StoredValuesOutOfPlaceAreMended) {
    // A pane wider than the window gives 4230; a corner on no screen gives 0, 0.
    modMainAll::StoreSettings("Form", "WindowState", "0");
    modMainAll::StoreSettings("Form", "Width", "9000");
    modMainAll::StoreSettings("Form", "Profile", "9500");
    modMainAll::StoreSettings("Form", "Left", "-900000");
    modMainAll::StoreSettings("Form", "Top", "-900000");
    // The pane's 9500 exceeds the window's 9000, so 4230 / 15 = 282 pixels are used instead. The
    // corner at -900000 would lie 60000 pixels left of and above the origin.
    frmMain& w = Starten();
    EXPECT_EQ(w.splTop->SplitterPosition(), Twips::ZuPixelX(4230, &w));
    EXPECT_LE(w.geometry().x(), 2); // the platform may leave room for a frame
    EXPECT_LE(w.geometry().y(), 2);

    // A maximised log pane stores the normal height of the upper area.
    const int oben = w.splMain->SplitterPosition();
    modGlobalFunctions::LogWindow_MenuAktionen(std::to_string(Protokollfenster::cmdMaximieren),
                                               *w.m_Protokollfenster);
    EXPECT_NE(w.splMain->SplitterPosition(), oben);
    Schliessen();
    EXPECT_EQ(Form("ProfileH"), std::to_string(Twips::AusPixelY(oben, nullptr)));
}

TEST_F(FensterpositionTest, HiddenBarsStayHiddenAfterARestart) {
    frmMain& w = Starten();
    QToolBar* ordner = w.cbrProfil->Host()->findChild<QToolBar*>("ProfilleisteOrdner");
    ASSERT_TRUE(ordner);
    ordner->hide();
    w.Symbolleiste()->hide();
    w.m_Protokollfenster->cbrProtokollfenster_Execute(Protokollfenster::cmdSymbolleiste);
    Schliessen();
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "HideSymbol", "-"), "1");
    frmMain& x = Starten();
    EXPECT_TRUE(x.cbrProfil->Host()->findChild<QToolBar*>("ProfilleisteOrdner")->isHidden());
    // The neighbour bar in the same host stays visible, which shows that the state is kept for the
    // single bar and not for the host as a whole.
    EXPECT_FALSE(x.cbrProfil->Host()->findChild<QToolBar*>("ProfilleisteOptionen")->isHidden());
    EXPECT_TRUE(x.Symbolleiste()->isHidden());
    EXPECT_TRUE(x.m_Protokollfenster->cbrProtokollfenster->isHidden());
    // The pane lost the hidden row.
    EXPECT_EQ(x.splProfil->Control1MaxSize(), x.cbrProfil->MenuBar()->height() +
                                                  x.cbrProfil->Bar(2)->height() +
                                                  x.cbrProfil->Bar(4)->height());
}

// ---- The profile list's state ----

TEST_F(FensterpositionTest, ListStateKeepsOpenGroupsTicksAndPositionByExactPath) {
    // A group whose name cannot be a key is not stored and does not spoil the others.
    WriteFile(Ctx().ProfilOrdner + "a=b/Eins.pas", "[Allgemein]\nKopiermodus=1\n");
    modMainAll::StoreSettings("Optionen", "ProfilAktiviertMerken", "1");
    frmMain& w = Starten();
    // Three groups are opened but only one key is expected in Pliste: "a=b/" would be split at its
    // first "=" when read back as key and value, and "Leer/" has no rows to show.
    for (const char* g : {"Arbeit/", "Leer/", "a=b/"})
        w.tvwPL->expand(Zeile(g)->index());
    Zeile("Arbeit/Woche.pas")->setCheckState(Qt::Checked);
    Zeile("a=b/Eins.pas")->setCheckState(Qt::Checked);
    w.tvwPL->setCurrentIndex(Zeile("Privat/")->index());
    const int aktuell = w.m_Profilliste->Zeilenindex(Zeile("Privat/"));
    Schliessen();
    const std::string wurzel = Ctx().ProfilOrdner;
    EXPECT_EQ(Keys("Pliste"), std::vector<std::string>{wurzel + "Arbeit/"});
    EXPECT_EQ(Keys("PlistePaktiv"),
              (std::vector<std::string>{"TopIndex", "ListIndex", wurzel + "Arbeit/Woche.pas"}));
    EXPECT_EQ(modMainAll::GetSettings("PlistePaktiv", "ListIndex", "-"), std::to_string(aktuell));

    // The next start shows the same.
    frmMain& x = Starten();
    EXPECT_TRUE(x.tvwPL->isExpanded(Zeile("Arbeit/")->index()));
    EXPECT_FALSE(x.tvwPL->isExpanded(Zeile("a=b/")->index()));
    EXPECT_TRUE(ProfillisteModel::Angehakt(Zeile("Arbeit/Woche.pas")));
    EXPECT_FALSE(ProfillisteModel::Angehakt(Zeile("a=b/Eins.pas")));
    EXPECT_EQ(x.m_Profilliste->Zeilenindex(x.m_Profilliste->itemFromIndex(x.tvwPL->currentIndex())), aktuell);

    // Without saving the position only the ticks are written.
    x.tvwPL->collapse(Zeile("Arbeit/")->index());
    Zeile("Privat/Fotos.pas")->setCheckState(Qt::Checked);
    Ctx().Options.FensterpositonSpeichern = 0;
    modMainAll::StoreSettings("Optionen", "FensterpositonSpeichern", "0");
    // Width 1 is a marker: were the layout written, the window's real width would replace it. In
    // the same way "Arbeit/", collapsed above, stays listed in Pliste because that section is not
    // rewritten.
    modMainAll::StoreSettings("Form", "Width", "1");
    Schliessen();
    EXPECT_EQ(Form("Width"), "1");
    EXPECT_EQ(Keys("Pliste"), std::vector<std::string>{wurzel + "Arbeit/"});
    // The four keys are TopIndex, ListIndex and the ticks of Woche and Fotos.
    EXPECT_EQ(Keys("PlistePaktiv").size(), 4u);
}

// ---- Start-up housekeeping ----

TEST_F(FensterpositionTest, FirstStartSeedsTheFilterHistoryAndShowsTheNotesOnce) {
    // SetUp stored "1", so the mark is taken back to get a first start. The command-line run must
    // leave it at "0", or the notes would not come at the next normal start.
    modMainAll::StoreSettingsGlobal("FirstStart", "0");
    Ctx().Kommando.KommandozeilenLauf = 1; // a command-line run skips it
    Starten();
    EXPECT_EQ(modMainAll::GetSettingsGlobal("FirstStart", "-"), "0");
    Schliessen();
    Ctx().Kommando.KommandozeilenLauf = 0;
    Starten();
    EXPECT_EQ(hilfe, std::vector<std::string>{"b_wichtig.htm"});
    EXPECT_EQ(modMainAll::GetSettingsGlobal("FirstStart", "-"), "1");
    const char* filter[] = {"swapfile", ".Trash-*", ".Trash", "lost+found"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(modMainAll::GetSettings("Filterhistory", "F" + std::to_string(i), "-"), filter[i]);
    Schliessen();
    // An own value in F0 shows whether the second normal start seeds again: seeding would put
    // "swapfile" back there.
    modMainAll::StoreSettings("Filterhistory", "F0", "eigen");
    Starten();
    EXPECT_EQ(hilfe.size(), 1u);
    EXPECT_EQ(modMainAll::GetSettings("Filterhistory", "F0", "-"), "eigen");
}

TEST_F(FensterpositionTest, UpdateReminderComesWhenDue) {
    modMainAll::StoreSettings("Optionen", "NeueVersion", "1");
    modMainAll::StoreSettings("Optionen", "NeueVersionTage", "0");
    Starten();
    // A value other than the default "0" proves that the start wrote a date. With an interval of 0
    // days the second start is due again, although that date is only moments old.
    const std::string erstes = modMainAll::GetSettings("Optionen", "NeueVersionDate", "0");
    EXPECT_NE(erstes, "0");
    Schliessen();
    Starten();
    EXPECT_EQ(dienste->aufrufe, (std::vector<std::string>{"Update 1", "Update 1"}));
    Schliessen();
    // Seven days: not due a day later nor a day before (a date in the future counts alike).
    modMainAll::StoreSettings("Optionen", "NeueVersionTage", "7");
    // The distance counts, not its direction: 1 day either way is below 7, so the total stays at
    // 2. Eight days back is over 7 and brings the third call.
    for (double tage : {-1.0, 1.0}) {
        modMainAll::StoreSettings("Optionen", "NeueVersionDate",
                                  DateSerial::IniDateValue(DateSerial::Now() + tage));
        Starten();
        Schliessen();
    }
    EXPECT_EQ(dienste->aufrufe.size(), 2u);
    modMainAll::StoreSettings("Optionen", "NeueVersionDate", DateSerial::IniDateValue(DateSerial::Now() - 8));
    Starten();
    EXPECT_EQ(dienste->aufrufe.size(), 3u);
}

TEST_F(FensterpositionTest, AnUncreatableProfileFolderEndsWithoutWriting) {
    // Two levels, fehlt and profile, are missing, and the folder is made only when its parent
    // exists. Form_Load is called directly instead of through Starten, which would go on to show
    // the window and wait for it.
    Ctx().ProfilOrdner = data_.path() + "/fehlt/profile/";
    fenster = std::make_unique<frmMain>(dienste);
    fenster->Form_Load();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Der Ordner '" + Ctx().ProfilOrdner + "' konnte nicht erstellt werden: "),
              std::string::npos);
    EXPECT_EQ(dienste->aufrufe, std::vector<std::string>{"Ende 1"});
    fenster->close();
    EXPECT_EQ(Form("Width"), "-");
    EXPECT_TRUE(Keys("Pliste").empty());
    EXPECT_FALSE(std::filesystem::exists(data_.path() + "/fehlt"));

    // A missing profile folder with its parent present is made.
    Ctx().ProfilOrdner = data_.path() + "/neu/";
    fenster = std::make_unique<frmMain>(dienste);
    fenster->Form_Load();
    EXPECT_TRUE(std::filesystem::is_directory(data_.path() + "/neu"));
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(FensterpositionTest, OldProgramLogLinesAreGoneAfterStart) {
    modMainAll::StoreSettings("Optionen", "ProtokolleintragEntfernenTage", "10");
    const auto zeile = [](double alter, const char* text) {
        return VbFormat::FormatDate(DateSerial::Now() - alter, Ctx().ZeitstempelFormat) + " - " + text + "\n";
    };
    const std::string datei = Ctx().LogOrdner + "/protokoll.log";
    WriteFile(datei, zeile(40, "alt") + zeile(11, "auch alt") + zeile(2, "neu"));
    Starten();
    const std::string inhalt = ReadFile(datei);
    // One search covers both old lines, as "auch alt" holds "alt" too: 40 and 11 days exceed the
    // limit of 10, 2 days do not.
    EXPECT_EQ(inhalt.find("alt"), std::string::npos) << inhalt;
    EXPECT_NE(inhalt.find("neu"), std::string::npos);
}

} // namespace
