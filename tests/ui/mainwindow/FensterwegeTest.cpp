// Every command of the main window, driven in the window the program builds (the role's own
// loading, the program's services): each opens its window, changes what the user sees, asks, or
// starts what it names. The shortcut manager, the profile's shortcut and log, the environment,
// QuickSync's "Speichern unter" and the column fitting end to end.
#include "WindowTest.h"
#include "TestSupport.h"

#include "filesystem/ShellLauncher.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "ui/cmdline/frmShortcut.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFehlerReport.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/mainwindow/QuickSyncBefehle.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/QuickSyncBereich.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/mainwindow/frmMainRolle.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"
#include "ui/reporting/Protokollfenster.h"
#include "ui/reporting/frmTextEditor.h"

#include "controls/layout/qxSplitter2/Splitter2.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardItem>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The commands whose windows are still to come.
const std::set<std::string> kWartenAufIhrFenster = {};

// The desktop stands in for processes and web pages (both go to its launcher).
class Starter : public z_ShellLauncher::Launcher {
  public:
    std::vector<std::string> gestartet;
    // Reports success without starting anything, so the command goes on as if the program ran. The
    // joined command line counts as an effect in Aufzeichnungen.
    bool Start(const std::vector<std::string>& argv, const std::string&) override {
        std::string z;
        for (const auto& a : argv)
            z += a + " ";
        gestartet.push_back(z);
        return true;
    }
    int Run(const std::vector<std::string>&, std::string*) override { return 0; }
};

// Watches for the modal windows the commands open: records each and hands it to `handeln`,
// which closes it unless a test does something else with it.
class Modalwaechter : public QObject {
  public:
    std::vector<std::string> fenster;
    // Called from the timer while the modal window is open. It may close the window but must not
    // delete it, because the watcher looks at it again right after the call to close what is still
    // visible.
    std::function<void(QWidget*)> handeln;
    Modalwaechter() {
        m_Timer.setInterval(5);
        // A modal window runs its own event loop, so the timer keeps firing while the test waits
        // inside the command it triggered; without the closing done here the test would hang
        // there. The class name is recorded before handeln runs, so the entry exists even if the
        // handler fails.
        connect(&m_Timer, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == m_Zuletzt || !w->isVisible()) return;
            m_Zuletzt = w;
            fenster.push_back(w->metaObject()->className());
            if (handeln) handeln(w);
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
            else if (w->isVisible())
                w->close();
            m_Zuletzt = nullptr;
        });
        m_Timer.start();
    }

  private:
    QTimer m_Timer;
    QWidget* m_Zuletzt = nullptr;
};

// Runs the main window as the program loads it, on profiles in temporary folders, with message and
// input boxes, launcher, help and error reports replaced by recorders. To check a command, Befehle
// finds its actions and hands the trigger to Wirkt, which prepares a starting point with
// Ausgangslage, takes Stand and Aufzeichnungen before and after, and calls a difference an effect.
// Tests of a single window set waechter.handeln to work in it, then trigger the command that opens
// it.
class FensterwegeTest : public DataFolderTest {
  protected:
    // Laden comes last: the profile files, the FirstStart mark and the handlers have to be there
    // when the window loads, otherwise the list would lack the profiles and a box shown while
    // loading would not be answered.
    void SetUp() override {
        DataFolderTest::SetUp();
        frmTextEditor::AlsLogAnzeigeSetzen(); // as the program does
        desktop = data_.path() + "/Schreibtisch";
        // The XDG desktop folder is looked up in user-dirs.dirs; pointing it into the data folder,
        // like XDG_DATA_HOME below, keeps shortcuts off the real desktop.
        WriteFile(config_.path() + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + desktop + "\"\n");
        setenv("XDG_DATA_HOME", (data_.path() + "/xdg").c_str(), 1);
        MakeDirs(tmp / "q");
        MakeDirs(tmp / "z");
        WriteFile(tmp / "q/a.txt", "eins");
        WriteFile(Ctx().ProfilOrdner + "Reisen/Fotos.pas",
                  "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" + tmp / "q" +
                      "/\nQ0Check=1\n[Zielordner]\nZ0=" + tmp / "z" + "/\nZ0Check=1\n");
        MakeDirs(Ctx().ProfilOrdner + "Leer");
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        Ctx().ProgramFolder = tmp.path();
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            // The answer depends on the button set in the low three bits. The mask drops the icon
            // and default-button flags, which would otherwise send a Yes/No box to the default
            // branch.
            meldungen.push_back(a.Text);
            // The answer that changes nothing: Cancel, No, or the only button.
            switch (a.Buttons & 7) {
            case Unicode::vbYesNo:
                return int(Unicode::vbNo);
            case Unicode::vbOKOnly:
                return int(Unicode::vbOK);
            case Unicode::vbAbortRetryIgnore:
                return int(Unicode::vbAbort);
            default:
                return int(Unicode::vbCancel);
            }
        });
        Unicode::SetInputBoxHandler([this](const Unicode::InputBoxAufruf& a) {
            eingaben.push_back(a.Title);
            return eingabe;
        });
        z_ShellLauncher::SetLauncher(starter);
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            hilfe.push_back(url);
            return true;
        });
        frmFehlerReport::SetHandler([this](const std::string& b) { fehler.push_back(b); });
        Laden();
    }
    void TearDown() override {
        fenster.reset();
        frmFehlerReport::SetHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        z_ShellLauncher::SetLauncher(nullptr);
        Unicode::SetMsgBoxHandler(nullptr);
        Unicode::SetInputBoxHandler(nullptr);
        unsetenv("XDG_DATA_HOME");
        DataFolderTest::TearDown();
    }
    // Also called in mid-test by Wirkt after a command has unloaded the window. Pointers into the
    // old window are dead then, which is why the lambdas passed to Wirkt go through fenster each
    // time.
    void Laden() {
        fenster.reset();
        fenster = std::make_unique<frmMain>();
        frmMainRolle::Laden(*fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    QStandardItem* Zeile(const std::string& rel) const {
        return fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + rel);
    }
    // An empty path clears the selection; another one has to name an existing row, since its index
    // is taken directly. Menus and bars are refreshed by hand so that their actions fit the new
    // selection before one is triggered.
    void Waehlen(const std::string& rel) {
        QStandardItem* z = rel.empty() ? nullptr : Zeile(rel);
        if (rel.empty())
            fenster->tvwPL->selectionModel()->clearSelection();
        else
            fenster->tvwPL->setCurrentIndex(z->index());
        fenster->m_ProfillisteBefehle->Init_Menu_Toolbar_Profilliste(nullptr);
    }
    // What the user sees of the window, as text.
    std::string Stand() const {
        // The text is only compared with another of its kind. What is written here decides what
        // counts as an effect: something that changes by itself, such as a clock, would let a
        // command that does nothing pass, and something left out goes unnoticed.
        std::ostringstream s;
        frmMain& f = *fenster;
        s << f.isVisible() << f.Entladen() << f.LaufAktiv() << "|";
        // Widgets without a name and Qt's own "qt_" ones are skipped. isVisibleTo asks for the
        // state relative to the window, so it also tells bars and panes apart while the window
        // itself is hidden.
        for (QWidget* w : f.findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                s << w->objectName().toStdString() << w->isVisibleTo(&f) << ";";
        for (QAction* a : f.findChildren<QAction*>())
            s << a->isChecked();
        s << "|" << f.Symbolleiste()->toolButtonStyle() << "|";
        for (int c = 0; c < ProfillisteModel::Spalten; ++c)
            s << f.tvwPL->isColumnHidden(c) << f.tvwPL->columnWidth(c) << ",";
        for (QStandardItem* z : f.m_Profilliste->AlleZeilen())
            s << z->text().toStdString() << f.tvwPL->isExpanded(z->index()) << ";";
        s << "|" << f.tvwPL->currentIndex().row() << f.QuickSyncPane().cboOrdner[0]->currentText().toStdString()
          << f.QuickSyncPane().cboOrdner[1]->currentText().toStdString() << f.QuickSyncPane().cboKopiermodus->currentIndex()
          << f.StatusBarText();
        // Only paths are listed: a new, renamed or deleted profile shows, a changed content does
        // not.
        for (const auto& e : fs::recursive_directory_iterator(Ctx().ProfilOrdner))
            s << e.path().string() << ";";
        return s.str();
    }
    size_t Aufzeichnungen() const {
        // fehler is not counted, so a command that merely raises an error report gains no effect
        // from it.
        return waechter.fenster.size() + meldungen.size() + eingaben.size() + starter->gestartet.size() +
               hilfe.size();
    }
    // Two starting points: a profile selected in a closed tree on the main-menu page, German,
    // and a group selected in an open tree on the report pane, English, a preview waiting.
    void Ausgangslage(int lage) {
        // The two points are opposites, so a command that sets a state already held at one changes
        // it at the other: collapsing the tree shows nothing at 0, where the groups are closed
        // already, but does at 1.
        frmMain& f = *fenster;
        (void)QTest::qWaitFor([&] { return !f.LaufAktiv(); }, 20000);
        Ctx().SprachID = lage == 0 ? 7 : 9;
        f.Lauf().KopiervorschauVorhanden = lage;
        f.Lauf().EnableControls();
        f.Init_MainWindow(lage == 0 ? Hauptmenue : Report, 0);
        f.tvwPL->collapseAll();
        if (lage == 1) f.tvwPL->expandAll();
        // Opened in both cases, so that after collapseAll the groups below the root are still in
        // view.
        f.tvwPL->expand(f.m_Profilliste->Wurzel()->index());
        Waehlen(lage == 0 ? "Reisen/Fotos.pas" : "Reisen/");
        f.tvwPL->setColumnHidden(ProfillisteModel::SpalteKopiermodus, false);
        f.tvwPL->setColumnWidth(0, 3);
        f.QuickSyncPane().cboOrdner[0]->setEditText(lage == 0 ? "" : QString::fromStdString(tmp / "q"));
        f.QuickSyncPane().cboOrdner[1]->setEditText(lage == 0 ? "" : QString::fromStdString(tmp / "z"));
    }
    // Runs `ausloesen` from each starting point until it shows an effect.
    bool Wirkt(const std::function<void()>& ausloesen) {
        for (int lage = 0; lage < 2; ++lage) {
            if (fenster->Entladen()) Laden();
            Ausgangslage(lage);
            // Taken after Ausgangslage and right before the trigger, so the preparation's own
            // changes do not count. Records are compared by number, the state by text; either
            // differing is enough, and the second starting point is tried only when the first
            // shows nothing.
            const std::string vorher = Stand();
            const size_t n = Aufzeichnungen();
            ausloesen();
            // A turn of the event loop lets work the command has queued begin; a copy run it
            // started then gets up to 20 seconds to end before the state is read.
            QTest::qWait(1);
            (void)QTest::qWaitFor([&] { return !fenster->LaufAktiv(); }, 20000);
            // Kept for the failure message: a last entry of "3/3" says that nothing was recorded,
            // "3/4" that one window, box, help call or start was.
            letzter = {vorher, Stand(), std::to_string(n) + "/" + std::to_string(Aufzeichnungen())};
            if (Aufzeichnungen() != n || letzter[1] != vorher) return true;
        }
        return false;
    }
    // Each command of a set through the first of its actions.
    void Befehle(const char* satz, const Befehlstabelle::Befehlsname* namen, size_t anzahl,
                 cCommandBars* frmMain::*satzVon, std::vector<std::string>& ohneWirkung,
                 const std::set<int>& ohneAktion = {}) {
        for (size_t i = 0; i < anzahl; ++i) {
            const std::string name = std::string(satz) + "." + namen[i].Name;
            if (kWartenAufIhrFenster.count(name) || ohneAktion.count(namen[i].Id)) continue;
            std::string befund;
            bool erreichbar = false;
            const bool wirkt = Wirkt([&] {
                // The window may be a new one (after "Beenden").
                cCommandBars* leiste = (*fenster).*satzVon;
                // The rows only a context menu has: the profile list's and the bars'.
                QMenu menue;
                fenster->m_ProfillisteBefehle->Init_Menu_Toolbar_Profilliste(&menue);
                fenster->m_ProfillisteBefehle->m_ProfilMenuAktion = 0;
                // createPopupMenu hands the menu over to its caller, hence the unique_ptr. In the
                // search below isValid is needed because a missing Id property reads as 0 and
                // would match a command whose id is 0.
                std::unique_ptr<QMenu> leistenmenue(fenster->createPopupMenu());
                auto aktionen = leiste->FindAll(namen[i].Id);
                for (QMenu* m : {&menue, leistenmenue.get()})
                    for (QAction* a : m->findChildren<QAction*>())
                        if (a->property("Id").toInt() == namen[i].Id && a->property("Id").isValid())
                            aktionen.push_back(a);
                erreichbar = !aktionen.empty();
                befund = " (" + std::to_string(aktionen.size()) + " actions:";
                for (QAction* a : aktionen)
                    befund += a->isEnabled() ? " on" : " off";
                befund += ")";
                for (QAction* a : aktionen)
                    if (a->isEnabled()) {
                        // Only the first enabled action is triggered, and the lambda returns at
                        // once: the command may have unloaded the window or rebuilt its bars, so
                        // the remaining pointers must not be touched. If all actions are off at
                        // both starting points, nothing is triggered and the command is reported
                        // as without effect.
                        a->trigger();
                        return;
                    }
            });
            // An id that no bar or menu row carries is no command of the set's bars.
            if (!wirkt && erreichbar) ohneWirkung.push_back(name + befund);
            // Counts reachable commands whether or not they had an effect. The test's demand for
            // more than 70 catches a lookup that finds nothing, since unreachable commands are not
            // reported.
            if (erreichbar) ++gefunden;
        }
    }

    TempDir tmp;
    std::string desktop;
    std::unique_ptr<frmMain> fenster;
    std::shared_ptr<Starter> starter = std::make_shared<Starter>();
    Modalwaechter waechter;
    std::vector<std::string> meldungen, eingaben, hilfe, fehler;
    std::string eingabe;
    int gefunden = 0;
    std::array<std::string, 3> letzter;
};

template <size_t N> size_t Anzahl(const Befehlstabelle::Befehlsname (&)[N]) {
    return N;
}

TEST_F(FensterwegeTest, EveryCommandOfEverySetDoesWhatItNames) {
    // What counts as an effect: doing nothing is none.
    EXPECT_FALSE(Wirkt([] {})) << letzter[0] << "\n" << letzter[1] << "\n" << letzter[2];
    std::vector<std::string> ohneWirkung;
    Befehle("Haupt", HauptBefehl::Namen, Anzahl(HauptBefehl::Namen), &frmMain::cBar, ohneWirkung,
            {HauptBefehl::KeinBefehl, HauptBefehl::Datensicherung, HauptBefehl::Sprache});
    Befehle("Profil", ProfilBefehl::Namen, Anzahl(ProfilBefehl::Namen), &frmMain::cbrProfil, ohneWirkung);
    Befehle("QuickSync", QuickSyncBefehl::Namen, Anzahl(QuickSyncBefehl::Namen), &frmMain::cbrQuickSync,
            ohneWirkung);
    // The main-menu page: a click on each entry's label.
    for (const auto& e : HauptmenueEintrag::Namen) {
        const std::string name = std::string("Hauptmenue.") + e.Name;
        if (kWartenAufIhrFenster.count(name)) continue;
        // The label is fetched inside the lambda, because Wirkt may have built a new window before
        // calling it.
        if (!Wirkt([&] { QTest::mouseClick(fenster->Menueseite().lblHauptmenu(e.Id), Qt::LeftButton); }))
            ohneWirkung.push_back(name);
    }
    EXPECT_TRUE(ohneWirkung.empty()) << ::testing::PrintToString(ohneWirkung);
    // Every row of the bars and menus was met (waiting ones aside).
    EXPECT_GT(gefunden, 70);
    EXPECT_TRUE(fehler.empty()) << ::testing::PrintToString(fehler);
    // Windows the walk met, among others.
    for (const char* w : {"frmShortcut", "frmTextEditor", "frmInfo", "frmProfilverkettung"})
        EXPECT_NE(std::find(waechter.fenster.begin(), waechter.fenster.end(), w), waechter.fenster.end())
            << w;
}

TEST_F(FensterwegeTest, ShortcutManagerAndTheSelectedProfilesShortcut) {
    std::string titel;
    bool ohneProfil = false;
    // An ASSERT in a handler leaves only the handler; the watcher then still closes the window, so
    // the test goes on to its own checks instead of hanging.
    waechter.handeln = [&](QWidget* w) {
        auto* s = qobject_cast<frmShortcut*>(w);
        ASSERT_NE(s, nullptr);
        titel = s->windowTitle().toStdString();
        ohneProfil = s->Profilname.empty() && s->optArt[0]->isChecked();
    };
    fenster->cBar->FindControl(HauptBefehl::Verknuepfungsmanager)->trigger();
    QTRY_COMPARE(waechter.fenster.size(), size_t(1));
    EXPECT_EQ(titel, "Verknüpfungsmanager");
    EXPECT_TRUE(ohneProfil);

    const std::string ordner = tmp / "links";
    MakeDirs(ordner);
    waechter.handeln = [&](QWidget* w) {
        auto* s = qobject_cast<frmShortcut*>(w);
        ASSERT_NE(s, nullptr);
        titel = s->windowTitle().toStdString();
        Screenshot(s, "frmShortcut-profil");
        // The click goes 6 pixels from the left edge at half height, onto the button's mark; the
        // middle of a wide option button can lie beside its text, where a click does nothing.
        QTest::mouseClick(s->optWo[2], Qt::LeftButton, {}, QPoint(6, s->optWo[2]->height() / 2));
        s->txtWo->setText(QString::fromStdString(ordner));
        QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    };
    Waehlen("Reisen/Fotos.pas");
    fenster->cbrProfil->FindControl(ProfilBefehl::VerknuepfungErstellen)->trigger();
    QTRY_COMPARE(waechter.fenster.size(), size_t(2));
    EXPECT_EQ(titel, "Verknüpfung für Profil 'Fotos' erstellen");
    ASSERT_TRUE(Exists(ordner + "/Fotos.desktop"));
    const std::string datei = ReadFile(ordner + "/Fotos.desktop");
    const size_t exec = datei.find("\nExec=");
    ASSERT_NE(exec, std::string::npos);
    // exec is the position of the line break before "Exec=", so the value starts 6 characters on.
    // With exec at 20 and the next break at 60 it is 60 - 20 - 6 = 34 characters long, from 26 on.
    // Searching from exec + 1 keeps the first break from being found again.
    const std::string zeile = datei.substr(exec + 6, datei.find('\n', exec + 1) - exec - 6);
    EXPECT_NE(zeile.find(QCoreApplication::applicationFilePath().toStdString()), std::string::npos) << zeile;
    EXPECT_NE(zeile.find("Reisen/Fotos"), std::string::npos) << zeile;
}

TEST_F(FensterwegeTest, TheSelectedProfilesLogInTheTextEditor) {
    WriteFile(Ctx().ProfilOrdner + "Reisen/Fotos.log", "Zeile eins\n");
    std::string text;
    waechter.handeln = [&](QWidget* w) {
        if (auto* e = qobject_cast<frmTextEditor*>(w)) text = e->rtfLog->toPlainText().toStdString();
    };
    Waehlen("Reisen/Fotos.pas");
    fenster->cbrProfil->FindControl(ProfilBefehl::Profilprotokoll)->trigger();
    QTRY_COMPARE(waechter.fenster, std::vector<std::string>{"frmTextEditor"});
    EXPECT_EQ(text, "Zeile eins\n");

    // With the file gone, the same command must answer with a message instead of an empty editor;
    // the window count staying at 1 shows that none opened.
    fs::remove(Ctx().ProfilOrdner + "Reisen/Fotos.log");
    fenster->cbrProfil->FindControl(ProfilBefehl::Profilprotokoll)->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0],
              "Die Protokolldatei '" + Ctx().ProfilOrdner + "Reisen/Fotos.log' ist nicht vorhanden.");
    EXPECT_EQ(waechter.fenster.size(), 1u);
}

TEST_F(FensterwegeTest, WithoutASelectedProfileLogAndShortcutDoNothing) {
    for (const std::string& rel : {std::string(), std::string("Reisen/")}) {
        Waehlen(rel);
        // The services are called directly, since the actions may be disabled without a profile
        // and triggering them would then prove nothing about the services.
        fenster->Dienste()->Profil_ShowProtokoll();
        fenster->Dienste()->Profil_VerknuepfungErstellen();
        // The absence of a window cannot be polled for; 30 ms give the watcher, which looks every
        // 5 ms, several chances to catch one.
        QTest::qWait(30);
        EXPECT_TRUE(waechter.fenster.empty());
        EXPECT_TRUE(meldungen.empty());
    }
}

TEST_F(FensterwegeTest, TheEnvironmentInTheTextEditorWithoutAFile) {
    setenv("TOLVANE_FENSTERWEGE", "ja", 1);
    // datei starts as "?" so that the empty name expected below can only come from the editor the
    // handler saw.
    std::string titel, text, datei = "?";
    waechter.handeln = [&](QWidget* w) {
        auto* e = qobject_cast<frmTextEditor*>(w);
        ASSERT_NE(e, nullptr);
        titel = e->windowTitle().toStdString();
        text = e->rtfLog->toPlainText().toStdString();
        datei = e->m_sDatei;
        Screenshot(e, "frmTextEditor-umgebung");
    };
    // Lists what lies below the data folder, leaving out Tolvane.ini and names starting with a
    // dot, which may change for other reasons than this command. Equal lists before and after show
    // that the text was not left behind in a file.
    const auto vorher = [] {
        std::set<std::string> s;
        for (const auto& e : fs::recursive_directory_iterator(Ctx().Datapath))
            if (e.path().filename() != "Tolvane.ini" && e.path().filename().string()[0] != '.')
                s.insert(e.path().string());
        return s;
    };
    const auto dateien = vorher();
    fenster->cBar->FindControl(HauptBefehl::Umgebungsvariablen)->trigger();
    QTRY_COMPARE(waechter.fenster.size(), size_t(1));
    unsetenv("TOLVANE_FENSTERWEGE");
    EXPECT_EQ(titel, "Umgebungsvariablen");
    EXPECT_NE(text.find("%TOLVANE_FENSTERWEGE% = ja"), std::string::npos);
    EXPECT_EQ(datei, "");
    EXPECT_EQ(vorher(), dateien);
}

TEST_F(FensterwegeTest, QuickSyncSaveAsWritesANewProfileInTheSelectedGroup) {
    fenster->Init_MainWindow(QuickSync, 0);
    fenster->QuickSyncPane().cboOrdner[0]->setEditText(QString::fromStdString(tmp / "q"));
    fenster->QuickSyncPane().cboOrdner[1]->setEditText(QString::fromStdString(tmp / "z"));
    fenster->QuickSyncPane().cboKopiermodus->setCurrentIndex(3);
    Waehlen("Reisen/");
    eingabe = "Urlaub";
    fenster->cbrQuickSync->FindControl(QuickSyncBefehl::SpeichernUnter)->trigger();
    const std::string pfad = Ctx().ProfilOrdner + "Reisen/Urlaub.pas";
    ASSERT_TRUE(Exists(pfad));
    const std::string inhalt = ReadFile(pfad);
    EXPECT_NE(inhalt.find("Q0=" + tmp / "q"), std::string::npos) << inhalt;
    EXPECT_NE(inhalt.find("Z0=" + tmp / "z"), std::string::npos) << inhalt;
    EXPECT_NE(inhalt.find("Kopiermodus=3"), std::string::npos) << inhalt;
    EXPECT_NE(Zeile("Reisen/Urlaub.pas"), nullptr);
    EXPECT_TRUE(meldungen.empty());

    // The same name again is refused; the file stays as it was.
    fenster->QuickSyncPane().cboOrdner[0]->setEditText(QString::fromStdString(tmp / "z"));
    // eingabe still holds "Urlaub", and the source field now names z. An overwrite would therefore
    // change Q0 in the file, and the comparison with inhalt would notice it.
    fenster->cbrQuickSync->FindControl(QuickSyncBefehl::SpeichernUnter)->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "In diesem Ordner ist schon ein Profil mit dem gleichen Namen vorhanden!");
    EXPECT_EQ(ReadFile(pfad), inhalt);
}

TEST_F(FensterwegeTest, ExpandingAGroupAndDraggingTheLogSplitterRefitColumns) {
    frmMain& f = *fenster;
    f.Init_MainWindow(Profilliste, 0);
    f.tvwPL->collapseAll();
    f.tvwPL->expand(f.m_Profilliste->Wurzel()->index());
    // A second column, so that the name column is not stretched to the list's width.
    if (f.tvwPL->isColumnHidden(ProfillisteModel::SpalteKopiermodus))
        f.cbrProfil->FindControl(ProfilBefehl::SpalteKopiermodus)->trigger();
    ASSERT_FALSE(f.tvwPL->isColumnHidden(ProfillisteModel::SpalteKopiermodus));
    // Expanded by the program: nothing is fitted.
    f.tvwPL->setColumnWidth(0, 3);
    const int schmal = f.tvwPL->columnWidth(0); // no narrower than the header allows
    f.tvwPL->expand(Zeile("Leer/")->index());
    EXPECT_EQ(f.tvwPL->columnWidth(0), schmal);
    // Expanded by the user: the columns fit again.
    f.tvwPL->setCurrentIndex(Zeile("Reisen/")->index());
    f.tvwPL->setFocus();
    // The Right key opens the current row through the view's own key handling, the path a user
    // takes, while expand above is a call from the program. The list needs the focus and a current
    // row for it.
    QTest::keyClick(f.tvwPL, Qt::Key_Right);
    ASSERT_TRUE(f.tvwPL->isExpanded(Zeile("Reisen/")->index()));
    EXPECT_GT(f.tvwPL->columnWidth(0), schmal);

    QTreeView* log = f.m_Protokollfenster->tlLog;
    modMain::LogProtokoll("Eine Zeile im Protokoll");
    QTRY_VERIFY(log->model()->rowCount() > 0);
    log->setColumnWidth(0, 2);
    f.splMain->SetSplitterPosition(f.splMain->SplitterPosition() + 30);
    // Moving the splitter in code and then calling the resize handler stands in for the drag; a
    // width above 2 afterwards shows that the log's columns were fitted.
    f.splMain->UserControl_Resize();
    EXPECT_GT(log->columnWidth(0), 2);
}

} // namespace
