// The profile list's bars in the main window, their dispatcher and the context menu's pending
// commands, the column fitting, and the program options applied to the window.
#include "WindowTest.h"
#include "TestSupport.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "filesystem/ShellLauncher.h"
#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/reporting/Protokollfenster.h"
#include "runsupport/Vergleichsprogramm.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/report/ReportBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"
#include "ui/profilelist/frmProfilReihenfolge.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace testsupport;
namespace P = ProfilBefehl;
namespace R = ReportBefehl;

namespace {

class Dienste : public Hauptfensterdienste {
  public:
    std::vector<std::string> aufrufe;
    // The entry lists the arguments in order, flags as 0 or 1: an existing profile in row 5, no
    // screenshot, page 2 gives "PE 0 5 0 2".
    void Profil_ShowPE(bool neu, int zeile, int screenshot, int seite) override {
        aufrufe.push_back("PE " + std::to_string(neu) + " " + std::to_string(zeile) + " " + std::to_string(screenshot) +
                          " " + std::to_string(seite));
    }
    void Profil_VerknuepfungErstellen() override { aufrufe.push_back("Verknuepfung"); }
    void Show_Verknuepfungsmanager() override { aufrufe.push_back("Verknuepfungsmanager"); }
    void Optionen(int seite) override { aufrufe.push_back("Optionen " + std::to_string(seite)); }
    // The three arguments are written without spaces: "Vorschau 010" means start 0, without
    // chaining, but with actions. No report is filled, and 0 is returned at once.
    int32_t Kopiervorschau(int von, bool ohneVerkettung, bool ohneAktionen, Vorschaufenster&) override {
        aufrufe.push_back("Vorschau " + std::to_string(von) + std::to_string(ohneVerkettung) + std::to_string(ohneAktionen));
        return 0;
    }
    // Records the chaining flag and the file names in run order, so that a changed order shows up
    // in the comparison.
    int32_t Kopiervorgang(const Laufauftrag& auftrag) override {
        std::string s = "Kopiervorgang " + std::to_string(auftrag.OhneVerkettung);
        // The profile collection counts from 1. The text after the last slash is kept, so
        // ".../Arbeit/Woche.pas" becomes "Woche.pas"; without a slash, npos + 1 wraps to 0 and the
        // whole name stays.
        for (long i = 1; i <= auftrag.Profile.Count(); ++i) s += " " + auftrag.Profile.Item(i).substr(auftrag.Profile.Item(i).rfind('/') + 1);
        aufrufe.push_back(s);
        return 0;
    }
};

// Keeps the argument list of each start and reports success, so no file manager opens during the
// tests. Run is answered with 0 and leaves no record.
class Starter : public z_ShellLauncher::Launcher {
  public:
    std::vector<std::vector<std::string>> gestartet;
    bool Start(const std::vector<std::string>& argv, const std::string&) override {
        gestartet.push_back(argv);
        return true;
    }
    int Run(const std::vector<std::string>&, std::string*) override { return 0; }
};

// Searches the menu and its submenus depth first and returns the first match, or null. An entry
// that opens a submenu is itself never returned, even if its id matches. An action without an Id
// reads as 0, so 0 is no usable search value.
QAction* Eintrag(QWidget* menu, int id) {
    for (QAction* a : menu->actions()) {
        if (a->property("Id").toInt() == id && !a->isSeparator() && !a->menu()) return a;
        if (a->menu())
            if (QAction* b = Eintrag(a->menu(), id)) return b;
    }
    return nullptr;
}

// Gives the ids of the bar's direct entries in display order, leaving out separators and actions
// without an id. Drop-down entries are not included; they are read by passing the menu itself.
std::vector<int> Ids(const QWidget* bar) {
    std::vector<int> ids;
    for (const QAction* a : bar->actions())
        if (!a->isSeparator() && a->property("Id").isValid()) ids.push_back(a->property("Id").toInt());
    return ids;
}

// Holds the recorders and the window for one test. The services are shared with the window, so the
// recorded calls can be read from here while it is open.
class ProfilleisteTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1"); // not the first start
        // Cancel is the default answer, so a question that a test does not expect starts nothing.
        // A test that needs agreement sets its own handler after this one.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbCancel;
        });
        // A new profile first asks for its name, and that question is noted in the same list as
        // the service calls, which keeps the order between both visible. The empty answer stands
        // for a cancelled input.
        Unicode::SetInputBoxHandler([this](const Unicode::InputBoxAufruf&) {
            dienste->aufrufe.push_back("NeuesProfil");
            return std::string();
        });
        // The launcher is set for the whole process, not for this window, and therefore has to be
        // taken back in TearDown.
        z_ShellLauncher::SetLauncher(starter);
        // A small tree: two groups, three profiles.
        for (const char* p : {"Arbeit/Woche", "Arbeit/Monat", "Privat/Fotos"})
            WriteFile(Ctx().ProfilOrdner + p + ".pas", "[Allgemein]\nKopiermodus=1\n");
    }
    void TearDown() override {
        // Destroyed before the handlers and the launcher are removed, so nothing the window does
        // on closing reaches a real dialog or program.
        fenster.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        Unicode::SetInputBoxHandler(nullptr);
        z_ShellLauncher::SetLauncher(nullptr);
        DataFolderTest::TearDown();
    }
    // Creates, loads and shows the window. It waits for activation because key shortcuts work only
    // in the active window, and then handles pending events so that the layout is settled when a
    // test measures it.
    frmMain& Zeigen() {
        fenster = std::make_unique<frmMain>(dienste);
        fenster->Form_Load();
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        QCoreApplication::processEvents();
        return *fenster;
    }
    // Takes a path below the profile folder: profiles with their extension, such as
    // "Arbeit/Woche.pas", groups with a closing slash, such as "Arbeit/". An unknown path gives
    // null, which the callers here do not expect.
    QStandardItem* Zeile(const std::string& rel) const { return fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + rel); }
    // Opens all parent groups first, since a row in a collapsed group has no rectangle on the
    // screen for the mouse and tooltip tests. The row must exist.
    void Waehlen(const std::string& rel) {
        QStandardItem* z = Zeile(rel);
        for (QStandardItem* p = z->parent(); p; p = p->parent()) fenster->tvwPL->expand(p->index());
        fenster->tvwPL->setCurrentIndex(z->index());
        fenster->tvwPL->selectionModel()->select(z->index(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Handles events until the run has ended, at most 4000 times 5 ms, so about 20 seconds. The
    // ASSERT leaves only this helper; the calling test goes on after a failure.
    void Abwarten() {
        for (int i = 0; i < 4000 && fenster->LaufAktiv(); ++i) QTest::qWait(5);
        ASSERT_FALSE(fenster->LaufAktiv());
    }
    // The default "-" tells an option that was never stored from one stored as "0" or as empty.
    std::string Option(const char* key) const { return modMainAll::GetSettings("Optionen", key, "-"); }

    std::shared_ptr<Dienste> dienste = std::make_shared<Dienste>();
    std::shared_ptr<Starter> starter = std::make_shared<Starter>();
    std::unique_ptr<frmMain> fenster;
    std::vector<std::string> meldungen;
};

// ---- The bars ----

TEST_F(ProfilleisteTest, BarsHoldTheirEntriesInTableOrderWithIconsAndKeys) {
    frmMain& w = Zeigen();
    cCommandBars& set = *w.cbrProfil;
    // Bars are counted from 1 and the menu bar is one of the four, so the tool bars have the
    // numbers 2 to 4.
    ASSERT_EQ(set.BarCount(), 4);
    auto* titel = qobject_cast<QLabel*>(set.MenuBar()->cornerWidget(Qt::TopLeftCorner));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->text(), "PROFILLISTE");
    EXPECT_EQ(set.Bar(2)->windowTitle(), "Profile");
    EXPECT_EQ(set.Bar(3)->windowTitle(), "Ordner");
    EXPECT_EQ(set.Bar(4)->windowTitle(), "Optionen");
    EXPECT_EQ(Ids(set.Bar(2)), (std::vector<int>{P::Kopiervorschau, P::Abarbeiten, P::Kopiervorgang, P::NeuesProfil, P::Profileigenschaften, P::ProfilUmbenennen, P::ProfilKopieren, P::ProfilLoeschen, P::Profilprotokoll, P::VerknuepfungErstellen, P::Profilverkettung}));
    EXPECT_EQ(Ids(set.Bar(3)), (std::vector<int>{P::OrdnerNeu, P::OrdnerUmbenennen, P::OrdnerLoeschen, P::AktivierteAufklappen, P::AlleAufklappen, P::AlleZuklappen}));
    EXPECT_EQ(Ids(set.Bar(4)), (std::vector<int>{P::SpalteKopiermodus, P::SpalteLetzterStart, P::SpalteNotizen, P::Spaltenbreite, P::Sprechblase, P::NeuLaden, P::Optionen, P::Hilfe}));
    // Split buttons: the face runs the id, the arrow opens the drop-down.
    const std::pair<int, std::vector<int>> splits[] = {
        {P::Kopiervorschau, {P::KopiervorschauOhneVerkettung, P::KopiervorschauOhneAktionen}},
        {P::Kopiervorgang, {P::KopiervorgangOhneVerkettung}},
        {P::NeuesProfil, {P::NeuesProfilAssistent, P::Vorlage}}};
    // The drop-down is compared in full, so an entry added to one of these menus has to be added
    // to the table as well.
    for (const auto& [id, unter] : splits) {
        QAction* a = set.FindControl(id);
        ASSERT_TRUE(a && a->menu()) << id;
        EXPECT_EQ(Ids(a->menu()), unter) << id;
        auto* knopf = qobject_cast<QToolButton*>(qobject_cast<QToolBar*>(set.Bar(2))->widgetForAction(a));
        ASSERT_TRUE(knopf);
        EXPECT_EQ(knopf->popupMode(), QToolButton::MenuButtonPopup);
    }
    const std::pair<int, int> bilder[] = {{P::Kopiervorschau, 51}, {P::Abarbeiten, 52},        {P::ProfilLoeschen, 41},
                                         {P::OrdnerNeu, 47},      {P::AlleZuklappen, 1},      {P::SpalteNotizen, 126},
                                         {P::Hilfe, 58},          {P::KopiervorschauOhneVerkettung, 9999}};
    for (const auto& [id, bild] : bilder) EXPECT_EQ(set.FindControl(id)->property("IconNr").toInt(), bild) << id;
    EXPECT_EQ(set.FindControl(P::Kopiervorschau)->toolTip(), "Kopiervorschau erstellen");
    EXPECT_TRUE(set.FindControl(P::Sprechblase)->isChecked());
    const std::tuple<int, int, int> tasten[] = {
        {8, 'N', P::NeuesProfil},     {8, 'E', P::Profileigenschaften},   {8, 'U', P::ProfilUmbenennen},
        {8, 'K', P::ProfilKopieren},  {8, 'P', P::Profilprotokoll},       {8, 'A', P::VerknuepfungErstellen},
        {4, 112, P::OrdnerNeu},       {4, 113, P::OrdnerUmbenennen}};
    for (const auto& [mod, key, id] : tasten) {
        int gefunden = 0;
        // Adds up the matches instead of stopping at the first, because a duplicate is the error
        // looked for: Qt treats two active shortcuts on the same key as ambiguous and triggers
        // neither.
        for (const auto& k : set.KeyBindings()) gefunden += k.Modifier == mod && k.KeyCode == key && k.Id == id;
        EXPECT_EQ(gefunden, 1) << id; // bound once, also where the context menu binds it too
    }

    // "Ordner" and "Optionen" share the second row where the pane is wide enough for both, and
    // "Optionen" wraps into a row of its own where it is not; the pane is exactly as high as its
    // rows, and every button of a bar as wide as the pane shows.
    const auto paneBreite = [&](int px) {
        // Moving the splitter posts further resize and layout events, which may post more in turn,
        // so several rounds are handled before a size is read.
        w.splTop->SetSplitterPosition(px);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    // Taken from the size hints, which do not depend on how the bars are placed at the moment.
    const int beide = set.Bar(3)->sizeHint().width() + set.Bar(4)->sizeHint().width();
    // Wide, narrow and wide again, so that both wrapping and unwrapping are seen. If the hints of
    // bars 2, 3 and 4 were 300, 150 and 200, "beide" would be 350 and the widths 390, 304 and 390;
    // at 304 the two bars no longer fit side by side.
    for (const int breite : {beide + 40, std::max(set.Bar(2)->sizeHint().width(), set.Bar(4)->sizeHint().width()) + 4,
                             beide + 40}) {
        SCOPED_TRACE(breite);
        paneBreite(breite);
        // The host may be up to 4 pixels narrower than the splitter position asked for.
        ASSERT_GE(set.Host()->width(), breite - 4);
        // The expectation follows from the width the host really got, so those few pixels cannot
        // make it wrong.
        const bool eineReihe = set.Host()->width() >= beide;
        EXPECT_EQ(set.Bar(3)->geometry().top() == set.Bar(4)->geometry().top(), eineReihe);
        EXPECT_GT(set.Bar(3)->geometry().top(), set.Bar(2)->geometry().top());
        // Bar 4 adds to the height only in a row of its own; beside bar 3 it would be counted
        // twice.
        const int hoehe = set.MenuBar()->height() + set.Bar(2)->height() + set.Bar(3)->height() +
                          (eineReihe ? 0 : set.Bar(4)->height());
        // Minimum and maximum are both checked, because only equal limits hold the pane at this
        // height and leave the splitter nothing to drag.
        EXPECT_EQ(w.splProfil->Control1MinSize(), hoehe);
        EXPECT_EQ(w.splProfil->Control1MaxSize(), hoehe);
        for (int bar = 2; bar <= 4; ++bar) {
            auto* leiste = static_cast<QToolBar*>(set.Bar(bar));
            for (QAction* a : leiste->actions()) {
                if (a->isSeparator()) continue;
                // A tool bar that is too narrow hides the buttons that do not fit behind its
                // extension arrow, so one hidden button means the row is too short.
                EXPECT_TRUE(leiste->widgetForAction(a)->isVisible()) << a->text().toStdString();
            }
        }
    }
    // A layout kept while the pane wrapped a row wraps only where the pane is narrow again.
    paneBreite(std::max(set.Bar(2)->sizeHint().width(), set.Bar(4)->sizeHint().width()) + 4);
    ASSERT_NE(set.Bar(3)->geometry().top(), set.Bar(4)->geometry().top());
    // Taken in the wrapped state on purpose. Loading it in the wide pane must not bring the extra
    // row back.
    const QByteArray layout = set.Layout();
    EXPECT_NE(set.Bar(3)->geometry().top(), set.Bar(4)->geometry().top()) << "still wrapped after keeping it";
    paneBreite(beide + 40);
    set.LayoutLaden(layout);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(set.Bar(3)->geometry().top(), set.Bar(4)->geometry().top());
    EXPECT_TRUE(set.Host()->isVisible());
    // Asks whether the host would show if its pane did, so the check also holds while the quick
    // sync pane itself is hidden.
    EXPECT_TRUE(w.cbrQuickSync->Host()->isVisibleTo(w.picQuickSync));

    // Ctrl+A opens the shortcut manager, as the menu shows it: with a profile or the root row
    // selected in the focused list and with the focus elsewhere. The profile's shortcut is its
    // button's. Keys of the profile bar alone still work in the list.
    Waehlen("Arbeit/Woche.pas");
    w.tvwPL->setFocus();
    QTest::keyClick(w.tvwPL, Qt::Key_A, Qt::ControlModifier);
    // The first top-level row is the root of the list, which belongs to no profile.
    const QModelIndex wurzel = w.tvwPL->model()->index(0, 0);
    w.tvwPL->setCurrentIndex(wurzel);
    w.tvwPL->selectionModel()->select(wurzel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(w.tvwPL, Qt::Key_A, Qt::ControlModifier);
    // Moves the focus out of the list, so the next key has to work through the window and not
    // through the list's own key handling.
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    w.tvwPL->setFocus();
    QTest::keyClick(w.tvwPL, Qt::Key_N, Qt::ControlModifier);
    // The three Ctrl+A come first, then Ctrl+N, which shows up through the name question. An entry
    // "Verknuepfung" here would mean that the key had reached the profile's command.
    EXPECT_EQ(dienste->aufrufe, (std::vector<std::string>{"Verknuepfungsmanager", "Verknuepfungsmanager",
                                                          "Verknuepfungsmanager", "NeuesProfil"}));
    Waehlen("Arbeit/Woche.pas");
    set.Ausloesen(P::VerknuepfungErstellen);
    EXPECT_EQ(dienste->aufrufe.back(), "Verknuepfung");
    // The key is shown only where it works: not beside the profile's shortcut (its bar entry, the
    // "››" menu), still beside the profile bar's own keys.
    EXPECT_EQ(set.FindControl(P::VerknuepfungErstellen)->text(), "Verknüpfung erstellen");
    // Qt shows the part of an action's text after a tab as its shortcut. The key is converted to
    // native text because its spelling depends on platform and language. The entry compared just
    // before must have no such part at all.
    EXPECT_TRUE(set.FindControl(P::Profileigenschaften)->text().endsWith("\t" + QKeySequence("Ctrl+E").toString(QKeySequence::NativeText)));
    Screenshot(&w, "frmMain_Verknuepfung");
}

TEST_F(ProfilleisteTest, AResizeBeforeAllFourBarsExistChangesNoSize) {
    // This window is neither loaded nor shown; the two Init calls build only what the resize
    // handler works on.
    frmMain w(dienste);
    w.Init_Commandbar();
    w.Init_Splitter();
    const int min = w.splProfil->Control1MinSize(), max = w.splProfil->Control1MaxSize();
    // Called once before and once after two bars are added. The pane's height is the sum of its
    // rows, so it can be set only when the whole set is there.
    w.cbrProfil_Resize();
    w.cbrProfil->AddToolBar("Profile", "a");
    w.cbrProfil->AddToolBar("Ordner", "b");
    w.cbrProfil_Resize();
    EXPECT_EQ(w.splProfil->Control1MinSize(), min);
    EXPECT_EQ(w.splProfil->Control1MaxSize(), max);
}

// ---- Dispatcher ----

TEST_F(ProfilleisteTest, RunsTakeTheTickedProfilesWithTheirFlagsAndTheChosenOrder) {
    frmMain& w = Zeigen();
    // Two profiles are ticked and a third is selected. "Monat" must not turn up in a run below:
    // ticks go before the selection.
    Zeile("Arbeit/Woche.pas")->setCheckState(Qt::Checked);
    Zeile("Privat/Fotos.pas")->setCheckState(Qt::Checked);
    Waehlen("Arbeit/Monat.pas");
    // Plain, without chaining and without actions give the flags 000, 010 and 001 in the record.
    for (int id : {P::Kopiervorschau, P::KopiervorschauOhneVerkettung, P::KopiervorschauOhneAktionen}) {
        w.cbrProfil->Ausloesen(id);
        Abwarten();
    }
    // The run order dialog: the second moves up, then OK.
    std::vector<std::string> zeilen;
    // Registered before the command, because the dialog holds that call until it closes. The
    // callback returns false for other windows and true once it has dealt with the dialog.
    BeimOeffnen(nullptr, [&](QWidget* d) {
        auto* r = qobject_cast<frmProfilReihenfolge*>(d);
        if (!r) return false;
        for (int i = 0; i < r->lstProfile->count(); ++i) zeilen.push_back(r->lstProfile->item(i)->text().toStdString());
        // Row 1 is "Privat/Fotos"; moving it up turns Woche, Fotos into Fotos, Woche, the order in
        // which the first run is recorded.
        r->lstProfile->setCurrentRow(1);
        r->cmdUpDown_Click(0);
        r->cmdOK->click();
        return true;
    });
    w.cbrProfil->Ausloesen(P::Kopiervorgang);
    Abwarten();
    // The rows were read before the move, so they show the list's own order, with the group and
    // without the extension.
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Arbeit/Woche", "Privat/Fotos"}));
    // Cancelled: no run.
    BeimOeffnen(nullptr, [&](QWidget* d) {
        auto* r = qobject_cast<frmProfilReihenfolge*>(d);
        if (r) r->cmdAbbrechen->click();
        return r != nullptr;
    });
    w.cbrProfil->Ausloesen(P::KopiervorgangOhneVerkettung);
    Abwarten();
    // With this option the run starts without the dialog. Its record has Woche before Fotos again,
    // so the order chosen earlier holds for that one run only.
    Ctx().Options.KopiervorgangOhneBestaetigung = 1;
    w.cbrProfil->Ausloesen(P::KopiervorgangOhneVerkettung);
    Abwarten();
    // Six commands leave five entries, since the cancelled one must not reach the services.
    EXPECT_EQ(dienste->aufrufe, (std::vector<std::string>{"Vorschau 000", "Vorschau 010", "Vorschau 001",
                                                          "Kopiervorgang 0 Fotos.pas Woche.pas",
                                                          "Kopiervorgang 1 Woche.pas Fotos.pas"}));
}

// Nothing ticked, a profile selected: the one question for it, and agreed to it runs at once,
// without the run-order dialog.
TEST_F(ProfilleisteTest, ASelectedProfileIsAskedForOnceAndRunsWithoutTheRunOrderDialog) {
    frmMain& w = Zeigen();
    Waehlen("Arbeit/Monat.pas");
    bool reihenfolge = false;
    // Waits for a dialog that should not come. If it does, it is cancelled so that the test cannot
    // hang, and the flag reports it.
    BeimOeffnen(&w, [&](QWidget* d) {
        auto* r = qobject_cast<frmProfilReihenfolge*>(d);
        if (!r) return false;
        reihenfolge = true;
        r->cmdAbbrechen->click();
        return true;
    });
    // Replaces the fixture's Cancel with OK, as the run starts only after agreement. TearDown
    // removes this handler too.
    Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
        meldungen.push_back(a.Text);
        return Unicode::vbOK;
    });
    w.cbrProfil->Ausloesen(P::Kopiervorgang);
    Abwarten();
    // Gives a dialog that opens late the time to appear before the flag is checked.
    QTest::qWait(50);
    EXPECT_FALSE(reihenfolge);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Soll der Kopiervorgang für das Profil 'Monat' gestartet werden?"),
              std::string::npos)
        << meldungen[0];
    EXPECT_EQ(dienste->aufrufe, std::vector<std::string>{"Kopiervorgang 0 Monat.pas"});
    // The profile was selected but not ticked before; agreeing to the question also ticks it.
    EXPECT_EQ(Zeile("Arbeit/Monat.pas")->checkState(), Qt::Checked);
}

TEST_F(ProfilleisteTest, SwitchesStoreTheirOptionsAndNothingActsDuringARun) {
    frmMain& w = Zeigen();
    QTreeView* pl = w.tvwPL;
    // At the start only the name column shows, and the header is hidden with it. One more column
    // brings the header in, and hiding that column takes it away again, so the two are checked
    // together at each step.
    EXPECT_TRUE(pl->isColumnHidden(1));
    EXPECT_FALSE(pl->header()->isVisible());
    w.cbrProfil->FindControl(P::SpalteKopiermodus)->trigger();
    EXPECT_EQ(Option("PL_Kopiermodus"), "1");
    EXPECT_FALSE(pl->isColumnHidden(1));
    EXPECT_TRUE(w.cbrProfil->FindControl(P::SpalteKopiermodus)->isChecked());
    EXPECT_TRUE(pl->header()->isVisible());
    w.cbrProfil->FindControl(P::SpalteKopiermodus)->trigger();
    EXPECT_EQ(Option("PL_Kopiermodus"), "0");
    EXPECT_TRUE(pl->isColumnHidden(1));
    EXPECT_FALSE(w.cbrProfil->FindControl(P::SpalteKopiermodus)->isChecked());
    EXPECT_FALSE(pl->header()->isVisible());

    // The balloon: off stores "0" and a profile row shows no tip any more.
    Waehlen("Arbeit/Woche.pas");
    // The point lies in the row's rectangle, which is empty while its group is collapsed;
    // selecting the row first has opened the group.
    const QPoint ueber = pl->visualRect(Zeile("Arbeit/Woche.pas")->index()).center();
    EXPECT_FALSE(w.m_ProfillisteBefehle->Tooltip(ueber).isEmpty());
    w.cbrProfil->FindControl(P::Sprechblase)->trigger();
    EXPECT_EQ(Option("PL_Tooltip"), "0");
    EXPECT_FALSE(w.cbrProfil->FindControl(P::Sprechblase)->isChecked());
    EXPECT_TRUE(w.m_ProfillisteBefehle->Tooltip(ueber).isEmpty());

    // Options open on the profile list's page; "Ordner öffnen" on a profile opens its folder.
    w.cbrProfil->Ausloesen(P::Optionen);
    w.cbrProfil->Ausloesen(P::OrdnerOeffnen);
    EXPECT_EQ(dienste->aufrufe, std::vector<std::string>{"Optionen 13"});
    ASSERT_EQ(starter->gestartet.size(), 1u);
    // Only the last argument is compared, because the program that opens a folder, and its
    // options, differ between platforms. The start goes through the launcher, so the services have
    // recorded just the options call.
    EXPECT_EQ(starter->gestartet[0].back(), Ctx().ProfilOrdner + "Arbeit");
    w.cbrProfil->Ausloesen(P::AlleZuklappen);
    // Collapsing closes the groups but leaves the root open; otherwise the list would shrink to a
    // single row.
    EXPECT_FALSE(pl->isExpanded(Zeile("Arbeit/")->index()));
    EXPECT_TRUE(pl->isExpanded(w.m_Profilliste->Wurzel()->index()));
    w.cbrProfil->Ausloesen(P::AlleAufklappen);
    EXPECT_TRUE(pl->isExpanded(Zeile("Privat/")->index()));

    // During a run nothing happens, keys included.
    dienste->aufrufe.clear();
    // The flag alone plays the part of a run; no copy is under way. It is global, so it is cleared
    // again before the results are checked.
    Ctx().VorgangAktiv = true;
    for (int id : {P::Kopiervorschau, P::Kopiervorgang, P::SpalteKopiermodus, P::Sprechblase, P::Optionen, P::Profileigenschaften, P::OrdnerOeffnen, P::AlleZuklappen, P::SeiteInfo})
        w.cbrProfil->Ausloesen(id);
    QTest::keyClick(pl, Qt::Key_E, Qt::ControlModifier);
    Ctx().VorgangAktiv = false;
    EXPECT_TRUE(dienste->aufrufe.empty());
    // Both options were left at "0" above, so a switch that had worked during the run would show
    // here as "1". The launcher's count of 1 likewise dates from before.
    EXPECT_EQ(Option("PL_Kopiermodus"), "0");
    EXPECT_EQ(Option("PL_Tooltip"), "0");
    EXPECT_TRUE(pl->isExpanded(Zeile("Privat/")->index()));
    EXPECT_EQ(starter->gestartet.size(), 1u);
}

TEST_F(ProfilleisteTest, ContextMenuCommandsActOnceAfterTheMenuHasClosed) {
    // Stored before Zeigen, so the window and its menu find the setting from the start.
    z_INI::ProfileSaveItemW("PE", "Expertenmodus", "1", Ctx().IniDatei);
    frmMain& w = Zeigen();
    Waehlen("Arbeit/Woche.pas");
    const int zeile = w.m_Profilliste->Zeilenindex(Zeile("Arbeit/Woche.pas"));
    // The text holds the last two arguments of the editor call, screenshot and page. SeiteInfo
    // asks for page 2 without a screenshot, " 0 2"; where the command names no page, -1 is passed.
    const std::pair<int, std::string> faelle[] = {
        {P::SeiteInfo, " 0 2"},        {P::SeiteKopierregeln, " 0 16"}, {P::SeiteDienste, " 0 20"},
        {P::Profileigenschaften, " 0 -1"}, {P::ScreenshotPNG, " 2 -1"}};
    for (const auto& [id, erwartet] : faelle) {
        dienste->aufrufe.clear();
        // Stays true if the menu never opens, but then no call is recorded and the comparison
        // after it fails.
        bool vorDemSchliessen = true;
        // The id is captured by an explicit copy, since C++17 does not let a lambda capture a
        // structured binding directly.
        BeimOeffnen(nullptr, [&, id = id](QWidget* m) {
            if (m->objectName() != "ProfilMenu") return false;
            if (QAction* a = Eintrag(m, id)) a->trigger();
            // Triggering may only note the command. Were it run at once, the editor would open
            // while the popup menu still holds mouse and keyboard.
            vorDemSchliessen = dienste->aufrufe.empty();
            m->close();
            return true;
        });
        const QPoint pos = w.tvwPL->visualRect(Zeile("Arbeit/Woche.pas")->index()).center();
        // Does not return until the callback has closed the menu; the noted command is carried out
        // after that.
        w.m_ProfillisteBefehle->tvwPL_MouseUp(Qt::RightButton, Qt::NoModifier, pos);
        EXPECT_TRUE(vorDemSchliessen) << id;
        EXPECT_EQ(dienste->aufrufe, std::vector<std::string>{"PE 0 " + std::to_string(zeile) + erwartet}) << id;
        // 0 means nothing is pending. A value left behind could run the same command again after
        // the next menu.
        EXPECT_EQ(w.m_ProfillisteBefehle->m_ProfilMenuAktion, 0);
    }
}

// ---- Columns ----

TEST_F(ProfilleisteTest, WithOnlyTheNameColumnItFillsTheListButNeverShrinks) {
    frmMain& w = Zeigen();
    QTreeView* pl = w.tvwPL;
    w.Profilliste_AutosizeColumns(false, false);
    const QScrollBar* rollen = pl->verticalScrollBar();
    // The scroll bar takes width from the column only while it is shown.
    const int zugabe = rollen->isVisible() ? pl->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pl) : 0;
    EXPECT_FALSE(pl->header()->isVisible());
    // The column gets the list's width less both frame edges and the scroll bar: 300 wide with a
    // frame of 1 and a bar of 17 leaves 281.
    EXPECT_EQ(pl->columnWidth(0), pl->width() - 2 * pl->frameWidth() - zugabe);

    // A name wider than the list keeps its fitted width.
    Zeile("Privat/Fotos.pas")->setText(QString(300, 'W'));
    // Only rows in open groups count when a column is fitted to its contents, so the long name
    // must be in view.
    pl->expandAll();
    w.Profilliste_AutosizeColumns(false, false);
    EXPECT_GT(pl->columnWidth(0), pl->width());
    // Painting must be on again after the fitting; a list left with updates off would no longer
    // redraw.
    EXPECT_TRUE(pl->updatesEnabled());
}

// ---- Options ----

TEST_F(ProfilleisteTest, DefaultOptionsAppliedToTheWindow) {
    frmMain& w = Zeigen();
    ReportFenster& r = *w.m_Report;
    // A command can have several actions, on a bar and in menus. The result is true only if there
    // is at least one and all are checked, so a copy out of step shows up. An id with no action
    // gives false.
    const auto haken = [](cCommandBars* set, int id) {
        const auto alle = set->FindAll(id);
        bool an = !alle.empty();
        for (QAction* a : alle) an = an && a->isChecked();
        return an;
    };
    // Turns family, size and weight into one text, so fonts can be compared in the same table as
    // the other settings.
    const auto schrift = [](const QWidget* x) { return x->font().family().toStdString() + " " + std::to_string(x->font().pointSize()) + (x->font().bold() ? " fett" : ""); };
    // Each setting becomes a pair of texts, actual and expected, so that one loop can check and
    // name them all. In the joined digits 1 means yes: "111" for the columns says that all three
    // are hidden.
    struct Fall {
        const char* was;
        std::string ist, soll;
    } faelle[] = {
        {"log wraps", std::to_string(w.m_Protokollfenster->Zeilenumbruch()), "1"},
        {"word wrap checked",
         std::to_string(w.m_Protokollfenster->Aktion(Protokollfenster::cmdZeilenumbruch)->isChecked()), "1"},
        // No font chosen in the options: the desktop's.
        {"log font", schrift(w.m_Protokollfenster->tlLog), schrift(&w)},
        {"list font", schrift(w.tvwPL), schrift(&w)},
        {"report font", schrift(r.tvwR[0]) + "/" + schrift(r.tvwR[1]), schrift(&w) + "/" + schrift(&w)},
        {"columns 2-4",
         std::to_string(w.tvwPL->isColumnHidden(1)) + std::to_string(w.tvwPL->isColumnHidden(2)) +
             std::to_string(w.tvwPL->isColumnHidden(3)),
         "111"},
        {"column switches",
         std::to_string(haken(w.cbrProfil, P::SpalteKopiermodus) ||
                        haken(w.cbrProfil, P::SpalteLetzterStart) || haken(w.cbrProfil, P::SpalteNotizen)),
         "0"},
        {"row spacing",
         modMainAll::GetSettings("Optionen", "ReportAbstandEinträge", "290") + " " +
             std::to_string(Ctx().Options.Report.AbstandEintraege),
         "290 290"},
        {"size checked", std::to_string(haken(r.cbrReport, R::SpalteGroesse)), "1"},
        {"date columns",
         std::to_string(haken(r.cbrReport, R::SpalteAenderungsdatum)) +
             std::to_string(haken(r.cbrReport, R::SpalteErstellungsdatum)) +
             std::to_string(haken(r.cbrReport, R::SpalteZugriffsdatum)),
         "100"},
        {"attributes", std::to_string(haken(r.cbrReport, R::SpalteAttribute)), "1"},
        {"balloons",
         std::to_string(haken(r.cbrReport, R::Sprechblase)) +
             std::to_string(haken(w.cbrProfil, P::Sprechblase)),
         "11"},
        {"captions", std::to_string(w.Symbolleiste()->toolButtonStyle() == HauptBefehl::kSymbolleisteMitText),
         "1"},
        {"bars shown",
         std::to_string(w.cBar->MenuBar()->isVisible()) + std::to_string(w.Symbolleiste()->isVisible()),
         "11"},
        {"log pane shown", std::to_string(w.splMain->Control2Visible()), "1"},
    };
    // EXPECT goes on after a failure, so one run names each setting that differs.
    for (const Fall& f : faelle) EXPECT_EQ(f.ist, f.soll) << f.was;

    // Without the size column the format is 1 whatever is stored.
    modMainAll::StoreSettings("Optionen", "DateigrößeAnzeigen", "0");
    modMainAll::StoreSettings("Optionen", "DateigrößeFormat", "3");
    // Reads the stored values into the global options first; the window is then updated with them.
    modGlobalFunctions::OptionenLaden();
    w.OptionenLadenMain(true);
    EXPECT_FALSE(haken(r.cbrReport, R::SpalteGroesse));
    EXPECT_EQ(Ctx().Options.Dateigroesse.Anzeigen, 0);
}

TEST_F(ProfilleisteTest, OnlyANewFaceOrSizeRebuildsTheListAndSavingKeepsItsVisibility) {
    frmMain& w = Zeigen();
    // The root item serves as a marker: the same pointer means the list was kept, another that it
    // was rebuilt. After a rebuild the old pointer may be dangling, so it is compared but no
    // longer used.
    QStandardItem* wurzel = w.m_Profilliste->Wurzel();
    modMainAll::StoreSettings("Optionen", "ProfilFontbold", "1");
    w.OptionenLadenMain(true);
    EXPECT_EQ(w.m_Profilliste->Wurzel(), wurzel);
    EXPECT_TRUE(w.tvwPL->font().bold());
    // The size is stored in hundredths of a point, so 1000 becomes 10. Unlike bold, it changes the
    // list's rows, and the root is a new item.
    modMainAll::StoreSettings("Optionen", "ProfilFontsize", "1000");
    w.OptionenLadenMain(true);
    EXPECT_NE(w.m_Profilliste->Wurzel(), wurzel);
    EXPECT_EQ(w.tvwPL->font().pointSize(), 10);

    // The options window's save keeps what the user chose, unless the option hides the list.
    EXPECT_TRUE(w.splTop->Control1Visible());
    w.OptionenLadenMain(true);
    EXPECT_TRUE(w.splTop->Control1Visible());
    // Show_Profilliste toggles: this call hides the list, and the one further down brings it back,
    // so that the option is tested on a visible list.
    w.Show_Profilliste();
    EXPECT_FALSE(w.splTop->Control1Visible());
    w.OptionenLadenMain(true);
    EXPECT_FALSE(w.splTop->Control1Visible());
    w.Show_Profilliste();
    modMainAll::StoreSettings("Optionen", "HideProfilliste", "1");
    w.OptionenLadenMain(true);
    EXPECT_FALSE(w.splTop->Control1Visible());
}

TEST_F(ProfilleisteTest, ComparisonProgramDefault) {
    // Only Init_DiffPrg is tested, so the window is neither loaded nor shown.
    frmMain w(dienste);
    // The blank in the folder name makes the quotes around the program path necessary.
    const std::string ordner = std::string(data_.path()) + "/pro gramm";
    Ctx().ProgramFolder = ordner;
    // In order: ExamDiff goes before WinDiff; a name counts in any case and without extension, and
    // is stored as the file spells it; a command already set is kept; an unknown program leaves
    // the option empty.
    struct Fall {
        std::vector<const char*> dateien;
        const char* vorher;
        std::string erwartet;
    } faelle[] = {
        {{"WinDiff.exe", "ExamDiff.exe"}, "", "\"" + ordner + "/ExamDiff.exe\" %1 %2"},
        {{"WINDIFF"}, "", "\"" + ordner + "/WINDIFF\" %1 %2"},
        {{"examdiff.exe"}, "meld %1 %2", "meld %1 %2"},
        {{"notepad.exe"}, "", ""},
    };
    for (const Fall& f : faelle) {
        // Emptied for each case, so a program from the case before cannot be found again.
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        for (const char* d : f.dateien) WriteFile(ordner + "/" + d, "");
        // Written even when empty, because the result of the case before would otherwise count as
        // the user's choice.
        modMainAll::StoreSettings("Optionen", "PrgVergleich", f.vorher);
        w.Init_DiffPrg();
        const std::string wert = modMainAll::GetSettings("Optionen", "PrgVergleich", "");
        EXPECT_EQ(wert, f.erwartet);
    }
    // The quoted program stays one argument.
    std::filesystem::permissions(ordner + "/notepad.exe", std::filesystem::perms::owner_all);
    std::string fehler;
    const auto argv = modGlobalFunctions::PrgVergleichArgumente("\"" + ordner + "/notepad.exe\" %1 %2", "a", "b", fehler);
    // The quotes are gone, the blank in the path splits nothing, and %1 and %2 have become "a" and
    // "b".
    EXPECT_EQ(argv, (std::vector<std::string>{ordner + "/notepad.exe", "a", "b"}));
}

TEST_F(ProfilleisteTest, Screenshot) {
    // Stored before the window is built, so that it opens with both extra columns.
    modMainAll::StoreSettings("Optionen", "PL_Kopiermodus", "1");
    modMainAll::StoreSettings("Optionen", "PL_Lstart", "1");
    frmMain& w = Zeigen();
    w.cbrProfil->Ausloesen(P::AlleAufklappen);
    Zeile("Arbeit/Woche.pas")->setCheckState(Qt::Checked);
    // Fitted after expanding, so the widths take in the profile names inside the groups.
    w.cbrProfil->Ausloesen(P::Spaltenbreite);
    QCoreApplication::processEvents();
    Screenshot(&w, "frmMain-profilliste");
}

} // namespace
