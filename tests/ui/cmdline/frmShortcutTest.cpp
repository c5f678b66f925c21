// The shortcut manager driven through its widgets: launchers written for a profile and for the
// scheduler, the checks before writing, ticking groups, the clipboard and the icon list.
#include "WindowTest.h"
#include "ui/cmdline/frmShortcut.h"

#include "TestSupport.h"
#include "platform/RunContext.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/common/z_HtmlHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The rows of the main window's profile list for a profile folder: groups, then profiles.
void Zeilen(const std::string& ordner, int ebene, std::vector<Profillistenzeile>& out) {
    // A directory iterator returns entries in no fixed order, so the paths are collected and
    // sorted first. Later checks depend on the order of the rows.
    std::vector<fs::path> eintraege;
    for (const auto& e : fs::directory_iterator(ordner)) eintraege.push_back(e.path());
    std::sort(eintraege.begin(), eintraege.end());
    for (const auto& p : eintraege)
        if (fs::is_directory(p)) {
            // Kind 1 marks a group and its path ends in a slash; kind 2 below marks a profile with
            // its full file path. The recursion puts a subtree directly behind its group, so the
            // fixture's tree gives G, H, C, B, Leer, Fotos.
            out.push_back({p.filename().string(), 1, p.string() + "/", ebene});
            Zeilen(p.string(), ebene + 1, out);
        }
    for (const auto& p : eintraege)
        if (p.extension() == ".pas") out.push_back({p.stem().string(), 2, p.string(), ebene});
}

std::vector<Profillistenzeile> Profilliste() {
    // The root row has level 0 and carries the profile folder itself, so the entries of that
    // folder start at level 1.
    std::vector<Profillistenzeile> rows{{"Profile", 1, Ctx().ProfilOrdner, 0}};
    Zeilen(Ctx().ProfilOrdner, 1, rows);
    return rows;
}

// Clicks an option button on its label (the middle of a wide row is outside its click area).
void Klick(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Writes a plain 32 by 32 icon in one colour, so that a single pixel near the centre tells which
// file a picture came from. The format is named explicitly instead of being taken from the file
// name.
void Icon(const std::string& path, QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "ICO"));
}

// Fixture with its own desktop folder, a small profile tree and a recorder for message boxes. A
// test prepares files first and then calls Oeffnen, because the profile rows are read from disk at
// that moment.
class frmShortcutTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        desktop = data_.path() + "/Schreibtisch";
        // Points the desktop lookup at a folder inside the test data. The folder itself is not
        // created here, so its existence later shows that something was written.
        WriteFile(config_.path() + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + desktop + "\"\n");
        setenv("XDG_DATA_HOME", (data_.path() + "/xdg").c_str(), 1);
        WriteFile(Ctx().ProfilOrdner + "Fotos.pas", "[Allgemein]\n");
        WriteFile(Ctx().ProfilOrdner + "G/B.pas", "[Allgemein]\n");
        WriteFile(Ctx().ProfilOrdner + "G/H/C.pas", "[Allgemein]\n");
        // A group without any profile, needed for the case where a tick selects nothing that could
        // be started.
        MakeDirs(Ctx().ProfilOrdner + "Leer");
        // Message boxes are answered with OK at once and only their text is kept, so tests can
        // count and compare them.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return int(Unicode::vbOK);
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the fixture goes away. The
        // window is then destroyed ahead of the base class's own teardown.
        Unicode::SetMsgBoxHandler(nullptr);
        fenster.reset();
        DataFolderTest::TearDown();
    }
    void Oeffnen(const std::string& name = "", const std::string& pfad = "") {
        // On a repeated call the new window is built before the old one is destroyed. Name and
        // path are set after construction and before show, so the constructor cannot see them;
        // empty strings mean that no profile was preselected.
        fenster = std::make_unique<frmShortcut>(Profilliste());
        fenster->Profilname = name;
        fenster->Profilpfad = pfad;
        fenster->show();
        // Mouse and key events follow directly, so the window has to be on screen first. A failed
        // assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    // Returns the first row with this text, so the names in the test tree must be unique within a
    // list. Anhaken and Angehakt use the result as an index unchecked and need a row that exists.
    int Zeile(int liste, const std::string& text) const {
        for (int i = 0; i < fenster->Modell(liste)->Zeilen(); ++i)
            if (fenster->Modell(liste)->Zeile(i).Text == text) return i;
        return -1;
    }
    // Ticks a row with the keyboard, as the user does in the tree.
    void Anhaken(int liste, const std::string& text) {
        QTreeView* view = fenster->tvwPL[liste];
        view->expandAll();
        // The space key acts on the current row, so that row is set first. The key toggles: a
        // second call for the same row takes the tick away.
        view->setCurrentIndex(fenster->Modell(liste)->IndexOf(Zeile(liste, text)));
        QTest::keyClick(view, Qt::Key_Space);
    }
    // Reads the tick from the link data rather than from the view. The row number comes from the
    // model, so both must keep the same order.
    bool Angehakt(int liste, const std::string& text) const {
        const auto& rows = liste == 0 ? fenster->Link().ProfileList.Rows : fenster->Link().FolderList.Rows;
        return rows[size_t(Zeile(liste, text))].Ticked;
    }
    // A missing file gives an empty string, which lets a test assert on the text before it takes
    // values out of it.
    std::string Launcher(const std::string& path) const { return Exists(path) ? ReadFile(path) : ""; }
    static std::string Wert(const std::string& text, const std::string& key) {
        // The leading line break ties the key to the start of a line, and the equals sign rules
        // out longer keys. The 2 added below covers these two characters: for Exec the value
        // starts 6 characters after the line break. On a last line without a break, the length
        // becomes huge and substr stops at the end of the text.
        const auto at = text.find("\n" + key + "=");
        if (at == std::string::npos) return "";
        const auto start = at + key.size() + 2;
        return text.substr(start, text.find('\n', start) - start);
    }
    std::string desktop;
    std::vector<std::string> meldungen;
    std::unique_ptr<frmShortcut> fenster;
};

TEST_F(frmShortcutTest, OpenedForAProfileWritesItsLauncherOnTheDesktop) {
    // An installed program: its icon lies in the hicolor theme of its prefix.
    Ctx().ProgramFolder = data_ / "usr/bin";
    const std::string symbol = data_ / "usr/share/icons/hicolor/48x48/apps/tolvane.png";
    MakeDirs(Ctx().ProgramFolder);
    MakeDirs(data_ / "usr/share/icons/hicolor/48x48/apps");
    // The content is no real picture; the test compares only the path that ends up in the
    // launcher.
    WriteFile(symbol, "png");
    Oeffnen("B", Ctx().ProfilOrdner + "G/B.pas");
    EXPECT_EQ(fenster->windowTitle().toStdString(), "Verknüpfung für Profil 'B' erstellen");
    EXPECT_TRUE(fenster->optArt[1]->isChecked());
    EXPECT_TRUE(Angehakt(0, "B"));
    EXPECT_EQ(fenster->txtName->text(), "B");
    // The profile is named relative to the profile folder and without its extension. The window
    // shows it in quotes, while the launcher's Exec line checked below has none around G/B.
    EXPECT_TRUE(fenster->txtLink->text().endsWith(" -k \"G/B\""));
    QTest::mouseClick(fenster->cmdOK, Qt::LeftButton);

    const std::string text = Launcher(desktop + "/B.desktop");
    ASSERT_FALSE(text.empty());
    const std::string exec = Wert(text, "Exec");
    // The 7 is the length of the expected ending, counting its leading blank.
    EXPECT_EQ(exec.substr(exec.size() - 7), " -k G/B");
    EXPECT_NE(exec.find(QCoreApplication::applicationFilePath().toStdString()), std::string::npos);
    EXPECT_EQ(Wert(text, "Comment"), "Tolvane");
    EXPECT_EQ(Wert(text, "Icon"), symbol);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die Verknüpfung 'B' wurde erfolgreich in dem folgenden Ordner erstellt:\n\n" + desktop + "/");
}

TEST_F(frmShortcutTest, SchedulerLauncherInTheApplicationMenu) {
    Oeffnen();
    EXPECT_EQ(fenster->txtName->text(), "Tolvane");
    Klick(fenster->optArt[2]);
    EXPECT_EQ(fenster->txtName->text(), "Tolvane Scheduler");
    // Passes as soon as either the tree or the list data is disabled, and fails only if both are
    // enabled.
    EXPECT_FALSE(fenster->tvwPL[0]->isEnabled() && fenster->Link().ProfileList.Enabled);
    // This target is the applications folder below XDG_DATA_HOME, which SetUp placed in the test
    // data.
    Klick(fenster->optWo[3]);
    QTest::mouseClick(fenster->cmdOK, Qt::LeftButton);
    const std::string text = Launcher(data_.path() + "/xdg/applications/Tolvane Scheduler.desktop");
    ASSERT_FALSE(text.empty());
    const std::string exec = Wert(text, "Exec");
    EXPECT_EQ(exec.substr(exec.size() - 3), " -S");
    EXPECT_EQ(Wert(text, "Comment"), "Tolvane Scheduler");
    // A program that was not installed: the icon theme's name for the program's icon.
    EXPECT_EQ(Wert(text, "Icon"), "tolvane");
}

TEST_F(frmShortcutTest, ChecksBeforeWritingShowTheirTextAndWriteNothing) {
    // With its extension the file name has 234 characters, which stays below the usual limit of
    // 255 for one name, yet it makes the command line too long for the last check on length.
    const std::string lang(230, 'x');
    WriteFile(Ctx().ProfilOrdner + lang + ".pas", "[Allgemein]\n");
    // One case: a label for the failure trace, a step that brings the window into the faulty
    // state, and the beginning of the expected message.
    struct Fall {
        const char* was;
        std::function<void(frmShortcut&)> vorbereiten;
        std::string text;
    };
    const std::vector<Fall> faelle = {
        {"no name", [](frmShortcut& f) { f.txtName->clear(); }, "Es ist kein Name für die Verknüpfung festgelegt."},
        {"pasted bad name", [](frmShortcut& f) { f.txtName->setText("a:b"); },
         "Der Name darf keine der folgenden Zeichen enthalten: \\/:*?\"<>|"},
        {"no folder",
         [](frmShortcut& f) {
             Klick(f.optWo[2]);
             // Blanks instead of an empty text, so the case also covers that blanks do not count
             // as a folder.
             f.txtWo->setText("  ");
         },
         "Es ist kein Verzeichnis für die Verknüpfung festgelegt."},
        {"no profile",
         [](frmShortcut& f) {
             Klick(f.optArt[1]);
             // A name is filled in so that the check for a missing name cannot answer before the
             // one under test.
             f.txtName->setText("X");
         },
         "Wählen Sie bitte ein Profil aus."},
        {"empty group only",
         [this](frmShortcut& f) {
             Klick(f.optArt[1]);
             f.txtName->setText("Leer");
             Anhaken(0, "Leer");
             // Proves that the group really is ticked. The message is still the one for no
             // profile, since the group contains none.
             ASSERT_TRUE(Angehakt(0, "Leer"));
         },
         "Wählen Sie bitte ein Profil aus."},
        {"no profile folder",
         [](frmShortcut& f) {
             Klick(f.optArt[4]);
             f.txtName->setText("X");
         },
         "Wählen Sie bitte einen Profilordner aus."},
        {"too long",
         [&](frmShortcut& f) {
             Klick(f.optArt[1]);
             Anhaken(0, lang);
         },
         "Pfad und Parameter"},
        {"no desktop",
         [](frmShortcut&) {
             // This case must stay last: it changes the environment of the whole process, and the
             // cases before it need a desktop folder that can be found.
             setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
             unsetenv("HOME");
         },
         "Der Desktopordner konnte nicht ermittelt werden!"},
    };
    // Copied into a string up front, because the last case removes the variable.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Oeffnen();
        // The recorder is shared by all cases, so it is emptied to let the count of one refer to
        // this click alone.
        meldungen.clear();
        fall.vorbereiten(*fenster);
        QTest::mouseClick(fenster->cmdOK, Qt::LeftButton);
        ASSERT_EQ(meldungen.size(), 1u);
        // Compares only as many characters as the case gives. For the long command line these are
        // the 18 characters of its opening words; the rest of that message is left open.
        EXPECT_EQ(meldungen[0].substr(0, fall.text.size()), fall.text);
        EXPECT_FALSE(fs::exists(desktop));
    }
    setenv("HOME", home.c_str(), 1);
}

TEST_F(frmShortcutTest, TickingAGroupTicksItsSubtreeAndNamesFollowProfiles) {
    Oeffnen();
    // Watches the model during the ticks below. It is local to the test body and therefore gone
    // before TearDown destroys the window.
    Modelltester pruefer(fenster->Modell(0));
    EXPECT_FALSE(fenster->Link().ProfileList.Enabled); // kind 0: the lists are greyed
    Klick(fenster->optArt[1]);
    Anhaken(0, "G");
    for (const char* row : {"G", "H", "B", "C"}) EXPECT_TRUE(Angehakt(0, row)) << row;
    EXPECT_FALSE(Angehakt(0, "Fotos"));
    // Only profiles reach the command line, not the ticked groups G and H. C comes before B
    // because subgroups are listed ahead of a group's own profiles.
    EXPECT_TRUE(fenster->txtLink->text().endsWith(" -k \"G/H/C\" \"G/B\"")) << fenster->txtLink->text().toStdString();
    Anhaken(0, "G");
    EXPECT_FALSE(Angehakt(0, "C"));

    // The name is emptied so that the next tick has to supply it.
    fenster->txtName->clear();
    Anhaken(0, "Fotos");
    EXPECT_EQ(fenster->txtName->text(), "Fotos");

    // In the folder list a group is ticked alone.
    Klick(fenster->optArt[4]);
    EXPECT_TRUE(fenster->tvwPL[0]->isHidden());
    // The second list holds groups only, so a profile's name is not found there.
    EXPECT_EQ(Zeile(1, "Fotos"), -1);
    Anhaken(1, "G");
    EXPECT_TRUE(Angehakt(1, "G"));
    EXPECT_FALSE(Angehakt(1, "H"));
    // A folder keeps its trailing slash on the command line, which distinguishes it from a profile
    // such as G/B.
    EXPECT_TRUE(fenster->txtLink->text().endsWith(" -k \"G/\""));
}

TEST_F(frmShortcutTest, ClipboardTakesTheCommandLine) {
    Oeffnen("Fotos", Ctx().ProfilOrdner + "Fotos.pas");
    QTest::mouseClick(fenster->cmdClipboard, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), fenster->txtLink->text());
    EXPECT_TRUE(fenster->txtLink->text().endsWith("-k \"Fotos\""));
}

TEST_F(frmShortcutTest, IconsFromTheIconFolderAndAReplacedIcon) {
    MakeDirs(Ctx().IconOrdner);
    Icon(Ctx().IconOrdner + "rot.ico", Qt::red);
    WriteFile(Ctx().IconOrdner + "kaputt.ico", "kein Bild");
    Oeffnen("Fotos", Ctx().ProfilOrdner + "Fotos.pas");
    ASSERT_EQ(fenster->imcSymbol->count(), 1); // the broken file is skipped
    EXPECT_EQ(fenster->imcSymbol->currentIndex(), 0); // a profile launcher takes the first icon
    EXPECT_EQ(fenster->imgIcon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));

    // An icon of the same name added again replaces the file and the picture.
    MakeDirs(data_.path() + "/neu");
    // Same file name but another folder and colour, so the colour shows whether the new file has
    // taken the old one's place.
    Icon(data_.path() + "/neu/rot.ico", Qt::blue);
    cCommonDialog::DateiDialogAufruf gefragt;
    // Stands in for the file dialog: it keeps the request for the filter check and answers with
    // the blue icon. It refers to local variables, so it is removed right after the click.
    cCommonDialog::SetDateiDialogHandler([&](const cCommonDialog::DateiDialogAufruf& a) {
        gefragt = a;
        return cCommonDialog::DateiDialogAntwort{true, {data_.path() + "/neu/rot.ico"}, 1};
    });
    QTest::mouseClick(fenster->cmdSymbolHinzufuegen, Qt::LeftButton);
    cCommonDialog::SetDateiDialogHandler(nullptr);
    EXPECT_EQ(gefragt.Filter, (std::vector<std::pair<std::string, std::string>>{{"(*.ico)", "*.ico"}}));
    EXPECT_TRUE(meldungen.empty());
    // The count stays at one, so the entry was replaced and not added a second time. The two pixel
    // checks cover the large preview and the small picture in the list separately.
    EXPECT_EQ(fenster->imcSymbol->count(), 1);
    EXPECT_EQ(fenster->imgIcon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_EQ(fenster->imcSymbol->itemIcon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    QTest::mouseClick(fenster->cmdOK, Qt::LeftButton);
    // The launcher names the copy in the icon folder, not the file that was picked in the dialog.
    EXPECT_EQ(Wert(Launcher(desktop + "/Fotos.desktop"), "Icon"), Ctx().IconOrdner + "rot.ico");
    // Another kind clears the icon choice and the preview.
    Klick(fenster->optArt[3]);
    EXPECT_EQ(fenster->imcSymbol->currentIndex(), -1);
    EXPECT_TRUE(fenster->imgIcon->pixmap().isNull());
}

TEST_F(frmShortcutTest, Screenshot) {
    MakeDirs(Ctx().IconOrdner);
    Icon(Ctx().IconOrdner + "rot.ico", Qt::red);
    Oeffnen("B", Ctx().ProfilOrdner + "G/B.pas");
    fenster->tvwPL[0]->expandAll();
    testsupport::Screenshot(fenster.get(), "frmShortcut");
    EXPECT_TRUE(fenster->tvwPL[1]->isHidden());
}

} // namespace

TEST_F(frmShortcutTest, F1AndTheHelpButtonOpenTheHelpPage) {
    Ctx().ProgramFolder = data_.path() + "/programm";
    MakeDirs(Ctx().ProgramFolder + "/help");
    WriteFile(Ctx().ProgramFolder + "/help/k_verknuepfung.htm", "<html></html>");
    std::vector<std::string> geoeffnet;
    // Records each address instead of starting a viewer, and reports success.
    z_HtmlHelp::SetHelpOpener([&](const std::string& url) {
        geoeffnet.push_back(url);
        return true;
    });
    Oeffnen("Fotos", Ctx().ProfilOrdner + "Fotos.pas");
    QTest::keyClick(fenster.get(), Qt::Key_F1);
    QTest::mouseClick(fenster->cmdHilfe, Qt::LeftButton);
    // A page that is missing names its path instead of opening nothing silently.
    std::filesystem::remove(Ctx().ProgramFolder + "/help/k_verknuepfung.htm");
    QTest::keyClick(fenster.get(), Qt::Key_F1);
    z_HtmlHelp::SetHelpOpener(nullptr);
    const std::string seite = "file://" + Ctx().ProgramFolder + "/help/k_verknuepfung.htm";
    // Two entries for three requests: F1 and the button opened the page, while the request after
    // the removal did not reach the opener and produced the single message checked below.
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{seite, seite}));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("/help/k_verknuepfung.htm"), std::string::npos);
}
