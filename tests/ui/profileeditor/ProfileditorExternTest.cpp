// The profile editor's pages of what happens around a run – drive links, dial-up, services,
// programs, scripts, their order and the chain – driven through their buttons and the windows
// they open, with the layers of the external actions replaced by recorders; and a program before
// the run set in the editor from the main window and run by the copy run.
#include "FakeSystemd.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_RAS.h"
#include "profiles/AktuellesProfil.h"
#include "runsupport/ExterneDoubles.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/Hauptfensterdienste.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/profileeditor/PEExternModel.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmLW.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"
#include "ui/profiles/ProfilverkettungModel.h"
#include "ui/profiles/frmProfilverkettung.h"
#include "ui/reporting/frmTextEditor.h"
#include "ui/service/frmDienst.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>

#include <filesystem>

#include <functional>

using namespace testsupport;

namespace {

// The grids of the drive-link and service pages and their models, as the pages show them.
QTreeView* Gitter(const frmPE& pe, const char* name) {
    return pe.Steuer<QTreeView>(name);
}
// The cast is unchecked, so it holds as long as the page sets a PELaufwerkModel directly on the
// grid. A proxy model put in between would make this pointer wrong without a compile error.
PELaufwerkModel* LW(const frmPE& pe) {
    return static_cast<PELaufwerkModel*>(Gitter(pe, "tvwLW")->model());
}
// List 0 is the first service grid and any other number means the second one. The service test
// uses list 1, the services handled at the end of the profile.
PEDienstModel* Dienste(const frmPE& pe, int liste) {
    return static_cast<PEDienstModel*>(Gitter(pe, liste == 0 ? "lvwService(0)" : "lvwService(1)")->model());
}

// Returns a reference to the pointer, so SetUp can fill it and TearDown can delete and clear it
// through the same call. The object is handed to BeimOeffnen as its first argument and lives for
// one test.
QObject*& Waechter() {
    static QObject* w = nullptr;
    return w;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. A misspelt button name is
// therefore reported by name before the caller uses the null pointer.
QPushButton* Knopf(frmPE& pe, const QString& name) {
    auto* k = pe.Steuer<QPushButton>(name);
    EXPECT_TRUE(k) << name.toStdString();
    return k;
}

// A NetworkManager whose connections the test sets.
class FakeNmcli : public z_RAS::RasLayer {
  public:
    // The connections that exist, in list order. Tests change it between two editors, or just
    // before a click, to play a connection that appears or is gone.
    std::vector<std::string> namen;
    bool Available() override { return true; }
    // A query with --active gets empty output and success, so no connection counts as active. Any
    // other call lists the names: {"Büro", "Mobil Netz"} gives "Büro:vpn" and "Mobil Netz:vpn", a
    // line for each.
    int Run(const std::vector<std::string>& args, std::string& out) override {
        out.clear();
        if (std::find(args.begin(), args.end(), "--active") != args.end()) return 0;
        for (const std::string& n : namen)
            out += n + ":vpn\n";
        return 0;
    }
};

class ProfileditorExtern : public DataFolderTest {
  protected:
    // The base class is set up first here and torn down last below, so everything done in between
    // lies within its lifetime.
    void SetUp() override {
        DataFolderTest::SetUp();
        Waechter() = new QObject;
        ProfileditorFensterAnbinden();
        MakeDirs(Ctx().ProfilOrdner);
        MakeDirs(Ctx().ScriptOrdner);
        pfad = Ctx().ProfilOrdner + "Daten.pas";
        WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n");
        // The doubles are shared pointers, so the test keeps a handle on the very objects the
        // program now calls. It can set their answers and read their records while an editor is
        // open.
        modExtern::SetLaufwerksschicht(lw);
        modExtern::SetDfueschicht(dfue);
        modExtern::SetProgrammschicht(prg);
        modExtern::SetSkriptschicht(skript);
        z_RAS::SetRasLayer(nm);
        z_Service::SetSystemdschicht(systemd);
        // Answers a message box at once with OK, so none can block the test. Text and title are
        // stored at the same index of two vectors, which is why a test that reads titles has to
        // clear both together.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            titel.push_back(a.Title);
            return Unicode::vbOK;
        });
    }
    // The handlers capture this fixture or local variables of a test body by reference. They have
    // to be taken out here, or a later message, input or file dialog would call into objects that
    // no longer exist.
    void TearDown() override {
        delete Waechter();
        Waechter() = nullptr;
        Unicode::SetMsgBoxHandler(nullptr);
        Unicode::SetInputBoxHandler(nullptr);
        cCommonDialog::SetDateiDialogHandler(nullptr);
        z_RAS::SetRasLayer(nullptr);
        z_Service::SetSystemdschicht(nullptr);
        DataFolderTest::TearDown();
    }
    // Reads the profile file and not the editor, so it sees a value after it has been saved. The
    // default "<fehlt>" tells a missing key from one stored empty, a difference the service test
    // relies on.
    std::string Wert(const char* abschnitt, const std::string& key) {
        return z_INI::ProfileGetItemW(abschnitt, key, "<fehlt>", pfad);
    }
    // Builds a new editor that loads the profile from disk. Calling it again after a save
    // therefore checks the way back from the file to the controls.
    std::unique_ptr<frmPE> Oeffnen(int seite) {
        auto pe = std::make_unique<frmPE>("Daten", pfad, nullptr);
        EXPECT_FALSE(pe->Ladefehler());
        // Ticking this must not count as a change to the profile, since tests expect Geaendert()
        // to be false on an editor opened here.
        pe->chkExpertenmodus->setChecked(true);
        pe->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pe.get()));
        pe->GeheZuSeite(seite);
        return pe;
    }
    // Fills the next drive-link dialog and presses OK.
    void Eintragen(const std::string& name, const std::string& ordner, const std::string& user = "",
                   const std::string& pw = "") {
        // This only arms the callback, so it has to be called before the click that opens the
        // dialog. The arguments are captured by value because they are gone by the time the dialog
        // appears. The name is matched by its start, as a drive in use carries more text behind
        // the letter.
        BeimOeffnen<frmLW>(Waechter(), [=](frmLW* d) {
            d->cboLW->setCurrentIndex(d->cboLW->findText(QString::fromStdString(name), Qt::MatchStartsWith));
            d->txtOrdner->setText(QString::fromStdString(ordner));
            d->txtLogin->setText(QString::fromStdString(user));
            d->txtPW->setText(QString::fromStdString(pw));
            d->cmdOK->click();
            return true;
        });
    }
    // The profile the tests load and save, "Daten.pas" in the profile folder. SetUp writes it with
    // almost no keys, and tests that need more overwrite it before opening an editor.
    std::string pfad;
    std::vector<std::string> meldungen, titel;
    std::shared_ptr<LaufwerksschichtDouble> lw = std::make_shared<LaufwerksschichtDouble>();
    std::shared_ptr<DfueschichtDouble> dfue = std::make_shared<DfueschichtDouble>();
    std::shared_ptr<ProgrammschichtDouble> prg = std::make_shared<ProgrammschichtDouble>();
    std::shared_ptr<SkriptschichtDouble> skript = std::make_shared<SkriptschichtDouble>();
    std::shared_ptr<FakeNmcli> nm = std::make_shared<FakeNmcli>();
    std::shared_ptr<FakeSystemd> systemd = std::make_shared<FakeSystemd>();
    // Scratch folder for link targets, programs and copy sources, kept apart from the program's
    // own data folder.
    TempDir baum;
};

// ---- The drive-link dialog -----------------------------------------------------------------------

TEST_F(ProfileditorExtern, LaufwerksdialogNamenUndPruefung) {
    MakeDirs(baum / "x");
    // Puts X: in use before the dialog is built, so that its list has one letter with something
    // behind it.
    lw->links["X:"] = baum / "x";
    {
        frmLW d;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // "[AUTO]" first and chosen, then A: to Z:; a name in use tells what stands behind it.
        ASSERT_EQ(d.cboLW->count(), 27);
        EXPECT_EQ(d.cboLW->currentText(), "[AUTO]");
        EXPECT_EQ(d.cboLW->itemText(1), "A:");
        EXPECT_EQ(d.cboLW->itemText(3), "C:");
        // With "[AUTO]" at index 0 a letter's index is its place in the alphabet, so A is 1, C is
        // 3 and X is 24. Either kind of bracket passes, and the text inside is left open.
        const QString x = d.cboLW->itemText(24);
        EXPECT_TRUE(x.startsWith("X: (") || x.startsWith("X: [")) << x.toStdString();
        EXPECT_EQ(d.Laufwerk(), "[AUTO]");
        // OK refuses without a folder and with a password but no user; the dialog stays.
        d.cmdOK->click();
        // The folder is checked before the user name. The first click had no folder and gave the
        // first message; now the folder is there and the password without a user gives the second.
        d.txtOrdner->setText(QString::fromStdString(baum / "x"));
        d.txtPW->setText("geheim");
        d.cmdOK->click();
        EXPECT_EQ(meldungen, (std::vector<std::string>{"Geben Sie bitte einen Ordner ein.",
                                                       "Geben Sie bitte einen Benutzernamen ein."}));
        // SPEICHERN tells the caller whether the entry was accepted. It stays false after a
        // refused OK and after Cancel, and becomes true with the OK that passes both checks.
        EXPECT_FALSE(d.SPEICHERN);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtPW->echoMode(), QLineEdit::Password);
        Screenshot(&d, "frmLW");
        d.txtLogin->setText("anna");
        d.cboLW->setCurrentIndex(24);
        d.cmdOK->click();
        EXPECT_TRUE(d.SPEICHERN);
        // The chosen item reads "X: (" or "X: [" and more, but Laufwerk() gives back the bare
        // drive name, which is the form that gets stored.
        EXPECT_EQ(d.Laufwerk(), "X:");
    }
    // Editing selects the stored name, present or not; the plain-text box obeys SPWD.
    Ctx().Options.Passwortschutz.SPWD = 1;
    frmLW d;
    // The stored name is handed over between construction and show. Nothing is linked as Q:, which
    // shows that a name need not be in use to be found again.
    d.m_LW = "Q:";
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.cboLW->currentText(), "Q:");
    EXPECT_FALSE(d.chkPasswortKlartext->isEnabled());
    d.cmdCancel->click();
    EXPECT_FALSE(d.SPEICHERN);
    EXPECT_FALSE(d.isVisible());
}

// ---- Page 13 ----------------------------------------------------------------------------------------------

TEST_F(ProfileditorExtern, LaufwerkeSeiteVerbindenTrennenUndSchluessel) {
    const std::string ordner = baum / "daten", zweiter = baum / "zwei";
    MakeDirs(ordner), MakeDirs(zweiter);
    {
        auto pe = Oeffnen(13);
        // Declared after the editor, so it is destroyed before the editor and the model it
        // watches.
        Modelltester tester(LW(*pe));
        QTreeView* v = Gitter(*pe, "tvwLW");
        EXPECT_EQ(v->model()->headerData(0, Qt::Horizontal).toString(), "Nr.");
        EXPECT_EQ(v->model()->headerData(4, Qt::Horizontal).toString(), "Passwort");
        // Without a row the link commands say so.
        Knopf(*pe, "cmdLW(0)")->click();
        Knopf(*pe, "cmdLW(1)")->click();
        EXPECT_EQ(meldungen, (std::vector<std::string>(2, "Kein Eintrag in der Liste ausgewählt.")));
        meldungen.clear();

        // The buttons by index: 0 links, 1 unlinks, 2 adds a row, 3 edits the current row and 4
        // deletes it. Eintragen always comes before the click on 2 or 3, because that click does
        // not return until the dialog is closed.
        Eintragen("[AUTO]", ordner);
        Knopf(*pe, "cmdLW(2)")->click();
        Eintragen("S:", "//srv/teilen", "bob", "abc");
        Knopf(*pe, "cmdLW(2)")->click();
        ASSERT_EQ(LW(*pe)->rowCount(), 2);
        EXPECT_EQ(LW(*pe)->item(1, 0)->text(), "2");
        EXPECT_EQ(LW(*pe)->item(1, 1)->text(), "S:");
        // A newly added row shows the mask without blanks. Switching plain text on and off further
        // down writes blanks around it, so the two expectations differ on purpose.
        EXPECT_EQ(LW(*pe)->item(1, 4)->text(), "***");
        EXPECT_TRUE(pe->Geaendert());

        // "[AUTO]" takes the first free name; a second "Verbinden" links nothing more.
        lw->links["A:"] = zweiter;
        // The current row decides what the link buttons act on. A: was just given another folder,
        // so "[AUTO]" has to skip it and settle on B:.
        Gitter(*pe, "tvwLW")->setCurrentIndex(LW(*pe)->index(0, 0));
        Knopf(*pe, "cmdLW(0)")->click();
        Knopf(*pe, "cmdLW(0)")->click();
        EXPECT_EQ(meldungen, (std::vector<std::string>(2, "Der Ordner '" + ordner +
                                                              "' wurde mit dem Laufwerk 'B:' verknüpft.")));
        // Two messages but one recorded call: the second click finds the link already made and
        // just reports it again.
        EXPECT_EQ(lw->calls, (std::vector<std::string>{"anlegen B: " + ordner}));
        // Trennen removes it; a second time does nothing.
        meldungen.clear();
        Knopf(*pe, "cmdLW(1)")->click();
        Knopf(*pe, "cmdLW(1)")->click();
        EXPECT_EQ(meldungen, (std::vector<std::string>{"Das verknüpfte Laufwerk 'B:' wurde getrennt."}));
        EXPECT_EQ(lw->links.count("B:"), 0u);
        // A fixed name in use and a missing folder give their system errors.
        meldungen.clear();
        // Edits the row that was "[AUTO]". A: is already linked to the other folder, and a fixed
        // name must not move on to a free letter as "[AUTO]" does, so linking fails.
        Eintragen("A:", ordner);
        Knopf(*pe, "cmdLW(3)")->click();
        EXPECT_EQ(LW(*pe)->item(0, 1)->text(), "A:");
        Knopf(*pe, "cmdLW(0)")->click();
        ASSERT_EQ(meldungen.size(), 1u);
        // Just the fixed part and the error number are compared, since the wording after it is the
        // system's text.
        EXPECT_NE(meldungen[0].find("verknüpft werden:\n\n#142 - "), std::string::npos) << meldungen[0];
        // C: is free this time, so the folder that was never created is the sole reason for the
        // failure.
        Eintragen("C:", baum / "fehlt");
        Knopf(*pe, "cmdLW(3)")->click();
        Knopf(*pe, "cmdLW(0)")->click();
        ASSERT_EQ(meldungen.size(), 2u);
        EXPECT_NE(meldungen[1].find("#3 - "), std::string::npos) << meldungen[1];

        // A link made here goes with its row and with the editor.
        Eintragen("D:", ordner);
        // D: is free and the folder exists, so the link succeeds. Deleting the row right
        // afterwards must also remove the link, or it would stay behind with no row to undo it.
        Knopf(*pe, "cmdLW(3)")->click();
        Knopf(*pe, "cmdLW(0)")->click();
        EXPECT_EQ(lw->links.count("D:"), 1u);
        Knopf(*pe, "cmdLW(4)")->click();
        EXPECT_EQ(lw->links.count("D:"), 0u);
        // With the first row gone the S: row moves up to index 0, so the checks on the password
        // below read index 0.
        ASSERT_EQ(LW(*pe)->rowCount(), 1);
        EXPECT_EQ(LW(*pe)->item(0, 0)->text(), "1"); // numbered again
        Eintragen("[AUTO]", ordner);
        Knopf(*pe, "cmdLW(2)")->click();
        // A: is still taken, so the new "[AUTO]" row gets B: again. This link is left standing on
        // purpose: closing the editor has to remove it, which is checked after the block.
        Gitter(*pe, "tvwLW")->setCurrentIndex(LW(*pe)->index(1, 0));
        Knopf(*pe, "cmdLW(0)")->click();
        EXPECT_EQ(lw->links.count("B:"), 1u);

        // Plain text shows the password between blanks, unticked masks it again.
        auto* klartext = pe->Steuer<QCheckBox>("chkLW_PasswortKlartext");
        klartext->click();
        EXPECT_EQ(LW(*pe)->item(0, 4)->text(), " abc ");
        klartext->click();
        EXPECT_EQ(LW(*pe)->item(0, 4)->text(), " *** ");
        pe->Steuer<QCheckBox>("chkLW_ProfilAbbrechen")->setChecked(false);
        pe->Steuer<SpinTextbox>("stbAlle(13)")->SetValue(7);
        // Unticking the second row gives the file one active and one inactive entry, stored as
        // LW1Check -1 and LW2Check 0.
        LW(*pe)->item(1, 0)->setCheckState(Qt::Unchecked);
        Screenshot(pe.get(), "frmPE-page13");
        // Button 2 saves and leaves the editor open, which is why the change flag can be read
        // afterwards. Button 1 then closes it without anything left to save.
        pe->cmdMain[2]->click();
        EXPECT_FALSE(pe->Geaendert());
        pe->cmdMain[1]->click();
    }
    EXPECT_EQ(lw->links.count("B:"), 0u); // closing removed it
    // The second entry is stored as "[AUTO]" although it was linked as B: a moment ago. The letter
    // found at run time must not reach the profile, or the next link would be tied to it.
    const std::map<std::string, std::string> erwartet{
        {"LW1", "S:"},          {"LW1Check", "-1"},    {"LW1Ordner", "//srv/teilen"},
        {"LW1Benutzer", "bob"}, {"LW2", "[AUTO]"},     {"LW2Check", "0"},
        {"LW2Ordner", ordner},  {"LWPabbrechen", "0"}, {"LWseconds", "7"}};
    for (const auto& [k, w] : erwartet)
        EXPECT_EQ(Wert("Netzlaufwerk", k), w) << k;
    // The password is kept only scrambled.
    EXPECT_NE(Wert("Netzlaufwerk", "LW1PW"), "abc");
    // Searches the whole file, so the plain password would be noticed under any key and not just
    // under LW1PW.
    EXPECT_EQ(ReadFile(pfad).find("abc"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    // A profile that holds a password is readable and writable by its owner alone. The mask drops
    // the file type bits, which stat returns in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto pe = Oeffnen(13);
    ASSERT_EQ(LW(*pe)->rowCount(), 2);
    // The scrambled value has to come back as the original password, because the link dialog and
    // the link itself need it in plain form.
    EXPECT_EQ(LW(*pe)->Zeile(0).Pw, "abc");
    EXPECT_EQ(LW(*pe)->Zeile(1).Aktiv, false);
    EXPECT_EQ(pe->Steuer<SpinTextbox>("stbAlle(13)")->Value(), 7);
    EXPECT_FALSE(pe->Steuer<QCheckBox>("chkLW_ProfilAbbrechen")->isChecked());
    pe->cmdMain[1]->click();
    // With SPWD 1 the plain-text box is off like the others.
    Ctx().Options.Passwortschutz.SPWD = 1;
    auto gesperrt = Oeffnen(13);
    EXPECT_FALSE(gesperrt->Steuer<QCheckBox>("chkLW_PasswortKlartext")->isEnabled());
}

// ---- Page 14 ----------------------------------------------------------------------------------------------

TEST_F(ProfileditorExtern, DfueOhneUndMitNetworkManager) {
    // Set before the editor is built, so the page finds no NetworkManager when it loads. The frame
    // and all its buttons are then disabled and the switch reads 0.
    dfue->vorhanden = false;
    {
        auto pe = Oeffnen(14);
        auto* f = pe->Steuer<qxFrame>("qxFrame1(71)");
        EXPECT_FALSE(f->Enabled());
        EXPECT_EQ(f->Value(), 0);
        EXPECT_FALSE(pe->Steuerelement("cboStandard(3)")->isEnabled());
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(pe->Steuerelement(QString("cmdDFU(%1)").arg(i))->isEnabled()) << i;
        pe->cmdMain[1]->click();
    }
    // With NetworkManager but no connection the switch refuses to turn on.
    dfue->vorhanden = true;
    {
        auto pe = Oeffnen(14);
        auto* f = pe->Steuer<qxFrame>("qxFrame1(71)");
        EXPECT_TRUE(f->Enabled());
        // The switch is a check box inside the frame. Clicking it takes the same path as a user,
        // including the refusal that puts Value() back to 0; setting the value directly would not
        // show that.
        f->findChild<QCheckBox*>("chkFrameControl")->click();
        EXPECT_EQ(f->Value(), 0);
        EXPECT_EQ(meldungen, std::vector<std::string>{"Es ist keine DFÜ-Verbindung vorhanden!"});
        EXPECT_FALSE(pe->Geaendert()); // a refused switch changes nothing
        meldungen.clear();
        // Without an entry only "Neu" acts: it opens the connection editor on a new connection.
        for (int i = 0; i < 5; ++i)
            Knopf(*pe, QString("cmdDFU(%1)").arg(i))->click();
        // Exactly one call for five clicks: button 0 is "Neu", and an empty name asks for a new
        // connection. Edit, delete, connect and hang up have no entry to act on and stay silent.
        EXPECT_EQ(dfue->editor, std::vector<std::string>{""});
        EXPECT_TRUE(meldungen.empty());
        pe->cmdMain[1]->click();
    }
    // A profile that dials finds no connection: it loads with the switch off and no message.
    WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n[Optionen]\nRASwählen=1\nRASeintrag=Alt\n");
    {
        auto pe = Oeffnen(14);
        EXPECT_EQ(pe->Steuer<qxFrame>("qxFrame1(71)")->Value(), 0);
        EXPECT_TRUE(meldungen.empty());
        // The switch now shows off while the file says 1. That difference comes from loading and
        // not from the user, so it must not mark the profile as changed.
        EXPECT_FALSE(pe->Geaendert());
        pe->cmdMain[1]->click();
    }
    // A stored connection that is gone stays chosen, marked, and is what saving keeps.
    nm->namen = {"Büro", "Mobil Netz"};
    WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n[Optionen]\nRASwählen=1\nRASeintrag=Alt\nRASsekunden=5\n");
    auto pe = Oeffnen(14);
    {
        // With connections the switch goes off and on as the user clicks it, each time a change.
        auto* f = pe->Steuer<qxFrame>("qxFrame1(71)");
        auto* k = f->findChild<QCheckBox*>("chkFrameControl");
        // The stored connection does not exist here either, but others do, so the switch loads as
        // on. In the block before there was no connection at all and it loaded as off.
        EXPECT_EQ(f->Value(), 1);
        EXPECT_FALSE(pe->Geaendert());
        k->click();
        EXPECT_EQ(f->Value(), 0);
        EXPECT_TRUE(pe->Geaendert());
        k->click();
        EXPECT_EQ(f->Value(), 1);
        EXPECT_TRUE(meldungen.empty());
    }
    auto* cbo = pe->Steuer<QComboBox>("cboStandard(3)");
    // Two connections from the list and the stored "Alt", which NetworkManager no longer knows.
    // Its entry is told apart by a tool tip.
    ASSERT_EQ(cbo->count(), 3);
    EXPECT_EQ(cbo->currentText(), "Alt");
    EXPECT_FALSE(cbo->currentData(Qt::ToolTipRole).toString().isEmpty());
    Knopf(*pe, "cmdDFU(5)")->click(); // "Aktualisieren" keeps it
    EXPECT_EQ(cbo->currentText(), "Alt");
    // Index 1 is "Mobil Netz". Once an existing connection is chosen nothing holds "Alt" any more,
    // so the refresh drops it and three entries become two.
    cbo->setCurrentIndex(1);
    Knopf(*pe, "cmdDFU(5)")->click();
    EXPECT_EQ(cbo->currentText(), "Mobil Netz");
    EXPECT_EQ(cbo->count(), 2);
    // Connect, hang up, edit: each on the chosen entry, the name handed over whole.
    dfue->auflegenOk = false;
    // Four clicks cover both outcomes of both actions: connect works, hang up fails, connect
    // fails, hang up works. The flags of the double are switched between the clicks, so the order
    // of the messages below depends on this order.
    Knopf(*pe, "cmdDFU(3)")->click();
    Knopf(*pe, "cmdDFU(4)")->click();
    dfue->waehlenOk = false;
    Knopf(*pe, "cmdDFU(3)")->click();
    dfue->auflegenOk = true;
    Knopf(*pe, "cmdDFU(4)")->click();
    Knopf(*pe, "cmdDFU(1)")->click();
    EXPECT_EQ(meldungen, (std::vector<std::string>{
                             "Die Verbindung 'Mobil Netz' wurde hergestellt.",
                             "Die Verbindung 'Mobil Netz' konnte nicht getrennt werden.",
                             "Es ist ein Fehler beim Herstellen der Verbindung 'Mobil Netz' aufgetreten: "
                             "Nicht verfügbar (633)",
                             "Die Verbindung 'Mobil Netz' wurde getrennt."}));
    // Editing gives no message, so it is checked through the name the editor was opened with. The
    // blank in "Mobil Netz" must not split it.
    EXPECT_EQ(dfue->editor.back(), "Mobil Netz");
    // "Löschen" opens the editor on it and reads the list again afterwards.
    nm->namen = {"Büro"};
    // The double's list was shortened before the click, as if the user had deleted the connection
    // in the editor. The page reads the list again some time later, so the count is polled instead
    // of compared at once.
    Knopf(*pe, "cmdDFU(2)")->click();
    QTRY_COMPARE(cbo->count(), 1);
    // Here the vanished choice is not kept as "Alt" was: after a deletion the remaining connection
    // is selected, and that counts as a change.
    EXPECT_EQ(cbo->currentText(), "Büro");
    EXPECT_TRUE(pe->Geaendert());
    pe->Steuer<SpinTextbox>("stbAlle(8)")->SetValue(12);
    Screenshot(pe.get(), "frmPE-page14");
    pe->cmdMain[2]->click();
    EXPECT_EQ(Wert("Optionen", "RASwählen"), "1");
    EXPECT_EQ(Wert("Optionen", "RASeintrag"), "Büro");
    EXPECT_EQ(Wert("Optionen", "RASsekunden"), "12");
}

// ---- Page 20 ----------------------------------------------------------------------------------------------

TEST_F(ProfileditorExtern, DiensteUeberDenDienstdialog) {
    // Registers two units with their descriptions, the second one not running. The dialog lists
    // services by description, so the test finds them by its first word.
    systemd->Laeuft("cron.service", "Regular background program processing daemon");
    systemd->Laeuft("atd.service", "Deferred execution scheduler", "inactive");
    {
        auto pe = Oeffnen(20);
        Modelltester tester(Dienste(*pe, 1));
        auto* m = Dienste(*pe, 1);
        EXPECT_EQ(m->headerData(6, Qt::Horizontal, Qt::ToolTipRole).toString(), "Scheduler");
        EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // Edit, delete and the arrows on an empty list do nothing.
        for (const char* n :
             {"cmdDienstBearbeiten(1)", "cmdDienstLoeschen(1)", "cmdUpDienst(1)", "cmdDownDienst(1)"})
            Knopf(*pe, n)->click();
        EXPECT_FALSE(pe->Geaendert());

        std::string caption;
        // Arms the service dialog for the next add click. The parameters are copied because the
        // callback runs after this lambda has returned; caption is taken by reference and outlives
        // it. The boxes in aus get unticked, so {1, 3} out of five gives "+-+-+".
        auto neu = [&](const char* dienst, int aktion, std::vector<int> aus) {
            BeimOeffnen<frmDienst>(Waechter(), [=, &caption](frmDienst* d) {
                caption = d->windowTitle().toStdString();
                const int i = d->cboDienst->findText(dienst, Qt::MatchStartsWith);
                if (i < 0) return false; // the list is still being read
                d->cboDienst->setCurrentIndex(i);
                d->cboDienstAktion->setCurrentIndex(aktion);
                for (int k : aus)
                    d->chkVorgang[k]->setChecked(false);
                d->cmdOK->click();
                return true;
            });
        };
        neu("Regular", 2, {1, 3});
        Knopf(*pe, "cmdDienstHinzufuegen(1)")->click();
        EXPECT_EQ(caption, "Dienst für Profilende hinzufügen");
        neu("Deferred", 0, {});
        Knopf(*pe, "cmdDienstHinzufuegen(1)")->click();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->item(0, 0)->text(), "Regular background program processing daemon");
        EXPECT_EQ(m->item(0, 2)->text(), "Beenden");
        EXPECT_EQ(m->Zeile(0).Vorgang, "+-+-+");
        // Column 0 shows the description and column 8 the unit name. Both are saved, but the unit
        // name is what identifies the service.
        EXPECT_EQ(m->item(0, 8)->text(), "cron.service");
        // Editing opens the dialog on the entry and keeps its place and tick.
        m->item(0, 0)->setCheckState(Qt::Unchecked);
        Gitter(*pe, "lvwService(1)")->setCurrentIndex(m->index(0, 0));
        bool vorbelegt = false;
        BeimOeffnen<frmDienst>(Waechter(), [&](frmDienst* d) {
            caption = d->windowTitle().toStdString();
            // The dialog fills its list after it has opened. Returning false asks for another call
            // later, and the entry counts as loaded once a text is selected.
            if (d->cboDienst->currentText().isEmpty()) return false;
            // The preset state is noted here and asserted after the click, because the dialog
            // closes within this callback. Boxes 0 and 2 on and 1 and 3 off match the stored
            // "+-+-+".
            vorbelegt = d->cboDienst->currentText().startsWith("Regular") &&
                        d->cboDienstAktion->currentIndex() == 2 && d->chkVorgang[0]->isChecked() &&
                        !d->chkVorgang[1]->isChecked() && d->chkVorgang[2]->isChecked() &&
                        !d->chkVorgang[3]->isChecked();
            d->cboDienstAktion->setCurrentIndex(1);
            d->cmdOK->click();
            return true;
        });
        Knopf(*pe, "cmdDienstBearbeiten(1)")->click();
        EXPECT_EQ(caption, "Dienst bearbeiten");
        EXPECT_TRUE(vorbelegt);
        EXPECT_EQ(m->item(0, 2)->text(), "Anhalten");
        EXPECT_EQ(m->item(0, 0)->checkState(), Qt::Unchecked);
        // Down and up carry the whole row; the first and last stay where they are.
        Knopf(*pe, "cmdDownDienst(1)")->click();
        EXPECT_EQ(m->item(1, 8)->text(), "cron.service");
        // The selection has to move along with the row. Otherwise the next click would act on the
        // neighbour that took its place, and the check at the lower end would test the wrong
        // entry.
        EXPECT_EQ(Gitter(*pe, "lvwService(1)")->currentIndex().row(), 1);
        Knopf(*pe, "cmdDownDienst(1)")->click();
        EXPECT_EQ(m->item(1, 8)->text(), "cron.service");
        Knopf(*pe, "cmdUpDienst(1)")->click();
        EXPECT_EQ(m->item(0, 8)->text(), "cron.service");
        EXPECT_EQ(m->item(0, 0)->checkState(), Qt::Unchecked);
        // Removes the second service, so the file must hold a single entry and no leftover D12.
        Gitter(*pe, "lvwService(1)")->setCurrentIndex(m->index(1, 0));
        Knopf(*pe, "cmdDienstLoeschen(1)")->click();
        ASSERT_EQ(m->rowCount(), 1);
        pe->Steuer<QCheckBox>("chkDienstBeiFehlerAbbrechen")->setChecked(true);
        Screenshot(pe.get(), "frmPE-page20");
        pe->cmdMain[2]->click();
        pe->cmdMain[1]->click();
    }
    // In the keys the first digit is the list and the second the entry, so D11 is the first
    // service of list 1. Comp and Cuser are expected as present but empty, which differs from
    // "<fehlt>". Action 1 is "Anhalten", set by the edit.
    const std::map<std::string, std::string> erwartet{
        {"D11", "cron.service"},
        {"D11Check", "0"},
        {"D11Aktion", "1"},
        {"D11Vorgang", "+-+-+"},
        {"D11Aname", "Regular background program processing daemon"},
        {"D11Comp", ""},
        {"D11Cuser", ""},
        {"ProfilAbbrechen", "1"}};
    for (const auto& [k, w] : erwartet)
        EXPECT_EQ(Wert("Dienste", k), w) << k;
    EXPECT_EQ(Wert("Dienste", "D12"), "<fehlt>");
    auto pe = Oeffnen(20);
    ASSERT_EQ(Dienste(*pe, 1)->rowCount(), 1);
    EXPECT_EQ(Dienste(*pe, 1)->Zeile(0).Vorgang, "+-+-+");
    // The start list stays empty, so an entry of one list is not read into the other.
    EXPECT_EQ(Dienste(*pe, 0)->rowCount(), 0);
}

// ---- Pages 12 and 18 --------------------------------------------------------------------------------------

TEST_F(ProfileditorExtern, ProgrammeWaehlenPruefenUndTesten) {
    // The blank in the folder name matters: it is what makes quoting, splitting and checking the
    // command differ in the steps below.
    const std::string programm = baum / "mit leer/werkzeug";
    WriteFile(programm, "#!/bin/sh\n");
    auto pe = Oeffnen(12);
    auto* feld = pe->Steuer<QLineEdit>("txtPrgStart");
    std::vector<std::string> startordner;
    // Stands in for the file dialog, always picks the same program and notes the folder each
    // dialog would have opened in.
    cCommonDialog::SetDateiDialogHandler([&](const cCommonDialog::DateiDialogAufruf& a) {
        startordner.push_back(a.Startordner);
        return cCommonDialog::DateiDialogAntwort{true, {programm}, 1};
    });
    Knopf(*pe, "cmdPrgTextHinzufuegen(0)")->click();
    EXPECT_EQ(feld->text().toStdString(), programm);
    EXPECT_TRUE(feld->property("Gueltig").toBool());
    EXPECT_TRUE(pe->Geaendert());
    // A missing file is red, a quoted command is judged by its program.
    const QString vorher = feld->toolTip();
    feld->setText(QString::fromStdString(baum / "fehlt"));
    EXPECT_FALSE(feld->property("Gueltig").toBool());
    EXPECT_EQ(feld->palette().color(QPalette::Base), QColor(Qt::red));
    // A program with arguments but no quotes is one path, not found: the red field's tip says
    // to quote it, typed as a user types.
    feld->clear();
    // The blank in the path and the one before -x look alike, so the text cannot be split without
    // quotes. The whole of it is taken as a single path, which does not exist.
    QTest::keyClicks(feld, QString::fromStdString(programm + " -x"));
    EXPECT_FALSE(feld->property("Gueltig").toBool());
    EXPECT_NE(feld->toolTip().indexOf("Anführungszeichen"), -1) << feld->toolTip().toStdString();
    // The quotes mark where the program ends, so the field is valid again and the tip returns to
    // the one it had before the error.
    feld->setText(QString::fromStdString("\"" + programm + "\" -x \"ein wort\""));
    EXPECT_TRUE(feld->property("Gueltig").toBool());
    EXPECT_EQ(feld->toolTip(), vorher);
    // The test run hands the arguments over as a vector with the window mode of the list.
    pe->Steuer<QComboBox>("cboStandard(4)")->setCurrentIndex(3);
    // The first start splits the quoted command into three parts and keeps "ein wort" together.
    // The second passes a bare path whose blank must not split it, so it arrives as a vector of
    // one.
    Knopf(*pe, "cmdPrgTextStarten(0)")->click();
    feld->setText(QString::fromStdString(programm));
    Knopf(*pe, "cmdPrgTextStarten(0)")->click();
    ASSERT_EQ(prg->gestartet.size(), 2u);
    EXPECT_EQ(prg->gestartet[0], (std::vector<std::string>{programm, "-x", "ein wort"}));
    EXPECT_EQ(prg->gestartet[1], std::vector<std::string>{programm});
    EXPECT_EQ(prg->fensterstatus[0], 3);
    // A text returned by the start is an error and is shown unchanged. That exactly one message is
    // found afterwards also proves the two earlier starts were silent.
    prg->ergebnis = "2 - Datei nicht gefunden";
    Knopf(*pe, "cmdPrgTextStarten(0)")->click();
    EXPECT_EQ(meldungen, std::vector<std::string>{"2 - Datei nicht gefunden"});
    // The waiting time frees the seconds and "Programm beenden".
    EXPECT_FALSE(pe->Steuerelement("stbAlle(9)")->isEnabled());
    pe->Steuer<QCheckBox>("chkOptStandard(30)")->click();
    EXPECT_TRUE(pe->Steuerelement("stbAlle(9)")->isEnabled());
    EXPECT_TRUE(pe->Steuerelement("chkOptStandard(29)")->isEnabled());
    // The end program's chooser opens in its folder.
    pe->Steuer<QLineEdit>("txtPrgEnde")->setText(QString::fromStdString(programm));
    // The field already holds the program, so the dialog has to open in that program's folder
    // instead of a default one.
    Knopf(*pe, "cmdPrgTextHinzufuegen(1)")->click();
    EXPECT_EQ(startordner.back(), baum / "mit leer");
    Knopf(*pe, "cmdPrgTextLoeschen(1)")->click();
    EXPECT_TRUE(pe->Steuer<QLineEdit>("txtPrgEnde")->text().isEmpty());
    // A file dropped on the field is taken; a text is not.
    auto fallen = [&](QMimeData& daten) {
        // This is the end program's field and hides the outer variable of the same name. The enter
        // event is sent before the drop, as in a real drag, and sendEvent handles both before it
        // returns.
        QWidget* feld = pe->Steuer<QLineEdit>("txtPrgEnde");
        QDragEnterEvent rein(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(feld, &rein);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(feld, &drop);
    };
    QMimeData text;
    // The text is the path of an existing file, so it is refused for being text and not for naming
    // nothing. A drop has to carry a file URL to be taken.
    text.setText("/etc/passwd");
    fallen(text);
    EXPECT_TRUE(pe->Steuer<QLineEdit>("txtPrgEnde")->text().isEmpty());
    QMimeData datei;
    datei.setUrls({QUrl::fromLocalFile(QString::fromStdString(programm))});
    fallen(datei);
    EXPECT_EQ(pe->Steuer<QLineEdit>("txtPrgEnde")->text().toStdString(), programm);
    Knopf(*pe, "cmdPrgTextLoeschen(1)")->click();
    pe->Steuer<QCheckBox>("chkOptPrgStartenBei(0)")->setChecked(true);
    Screenshot(pe.get(), "frmPE-page12");
    pe->cmdMain[2]->click();
    EXPECT_EQ(Wert("Optionen", "PrgAusführenStartText"), programm);
    // Box 0 alone is stored as 1. Page 18 ticks box 1 alone, which is stored as 2.
    EXPECT_EQ(Wert("Optionen", "PrgAusführenKopiervorgang"), "1");
    EXPECT_EQ(Wert("Optionen", "PrgAusführenStartFF"), "3");
    EXPECT_EQ(Wert("Optionen", "PrgAusführenWartezeit"), "1");
}

TEST_F(ProfileditorExtern, SkripteNeuBearbeitenUndTesten) {
    auto pe = Oeffnen(18);
    std::string antwort;
    // The handler returns the current value of antwort, so each step sets it before clicking. An
    // empty answer is what a cancelled input box gives.
    Unicode::SetInputBoxHandler([&](const Unicode::InputBoxAufruf&) { return antwort; });
    // Lists the scripts folder by file name. The order of a directory listing is not fixed, which
    // does not matter while the test compares at most one name.
    auto skripte = [] {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(Ctx().ScriptOrdner))
            n.push_back(e.path().filename().string());
        return n;
    };
    // Names that would leave the scripts folder, or only blanks: a message and no file.
    for (const char* schlecht : {"../x", "a/b", "   ", ".."}) {
        antwort = schlecht;
        Knopf(*pe, "cmdSkriptNEU(0)")->click();
    }
    EXPECT_EQ(meldungen.size(), 4u);
    antwort = "";
    Knopf(*pe, "cmdSkriptNEU(0)")->click(); // cancelled
    EXPECT_EQ(meldungen.size(), 4u);
    EXPECT_TRUE(skripte().empty());
    // Looks outside the scripts folder as well, since a file that "../x" had created there would
    // not show in the listing above.
    EXPECT_FALSE(Exists(Ctx().ScriptOrdner + "../x.js"));
    EXPECT_TRUE(pe->Steuer<QLineEdit>("txtSkriptStart")->text().isEmpty());

    // A new script is an empty file in the scripts folder, opened in the text editor.
    antwort = "Vorher";
    std::string geoeffnet;
    BeimOeffnen<frmTextEditor>(Waechter(), [&](frmTextEditor* e) {
        geoeffnet = e->m_sDatei;
        // Closing the editor at once lets the button click return, because it waits for the
        // window.
        e->reject();
        return true;
    });
    Knopf(*pe, "cmdSkriptNEU(0)")->click();
    const std::string neu = Ctx().ScriptOrdner + "Vorher.js";
    EXPECT_EQ(geoeffnet, neu);
    EXPECT_EQ(skripte(), std::vector<std::string>{"Vorher.js"});
    EXPECT_EQ(ReadFile(neu), "");
    EXPECT_EQ(pe->Steuer<QLineEdit>("txtSkriptStart")->text().toStdString(), neu);
    // Emptied so that the edit button has to fill it anew; the value from creating the script
    // would otherwise pass the next check.
    geoeffnet.clear();
    BeimOeffnen<frmTextEditor>(Waechter(), [&](frmTextEditor* e) {
        geoeffnet = e->m_sDatei;
        e->reject();
        return true;
    });
    Knopf(*pe, "cmdSkriptBearbeiten(0)")->click();
    EXPECT_EQ(geoeffnet, neu);

    // The test run: the time-out of the page, a result as a result, an error under its title.
    // Its placeholders are filled as a run fills them, the folders as the folder page shows them
    // (not saved yet).
    WriteFile(neu, "ExitCode = '[Profil] [Source1] [Destination1]';");
    // The rows go into the folder page's source and destination models and are not saved. The test
    // run therefore has to read the open editor and not the file, and [Source1] becomes
    // "/q/eins/".
    pe->m_Ordnerseite->m_Ordner[0]->Anhaengen({.Pfad = "/q/eins/"});
    pe->m_Ordnerseite->m_Ordner[1]->Anhaengen({.Pfad = "/z/eins/"});
    pe->Steuer<QCheckBox>("chkOptStandard(31)")->click();
    // The page counts in seconds and the script layer in milliseconds, so 10 arrives as a limit of
    // 10000 and is saved as 10.
    pe->Steuer<SpinTextbox>("stbAlle(10)")->SetValue(10);
    meldungen.clear(), titel.clear();
    // The first run returns a result and the second an error, so one button shows both kinds of
    // message. exitCode is emptied in between to keep the first result out of the second run.
    skript->exitCode = "7";
    Knopf(*pe, "cmdPrgTextStarten(3)")->click();
    skript->exitCode.clear();
    skript->fehler = "SyntaxError: x";
    Knopf(*pe, "cmdPrgTextStarten(3)")->click();
    ASSERT_EQ(skript->limits.size(), 2u);
    EXPECT_EQ(skript->limits[0], 10000);
    EXPECT_EQ(skript->texte[0], "ExitCode = 'Daten /q/eins/ /z/eins/';");
    ASSERT_EQ(meldungen.size(), 2u);
    // The result just has to contain the exit code, and its title must differ from the one used
    // for errors.
    EXPECT_NE(meldungen[0].find("7"), std::string::npos);
    EXPECT_NE(titel[0], "Beim Starten des Skripts ist ein Fehler aufgetreten!");
    EXPECT_EQ(meldungen[1], "SyntaxError: x");
    EXPECT_EQ(titel[1], "Beim Starten des Skripts ist ein Fehler aufgetreten!");
    // The chooser offers scripts from the scripts folder.
    std::string filter, start;
    cCommonDialog::SetDateiDialogHandler([&](const cCommonDialog::DateiDialogAufruf& a) {
        filter = a.Filter.empty() ? "" : a.Filter[0].second;
        start = a.Startordner;
        // The default answer picks nothing. The start field must keep its script, which the saved
        // ScriptAusführenStartText confirms below.
        return cCommonDialog::DateiDialogAntwort{};
    });
    Knopf(*pe, "cmdPrgTextHinzufuegen(2)")->click();
    EXPECT_EQ(filter, "*.js");
    EXPECT_EQ(start, Ctx().ScriptOrdner);
    pe->Steuer<QCheckBox>("chkOptScriptStartenBei(1)")->setChecked(true);
    pe->Steuer<QLineEdit>("txtSkriptEnde")->setText(QString::fromStdString(neu));
    Screenshot(pe.get(), "frmPE-page18");
    pe->cmdMain[2]->click();
    EXPECT_EQ(Wert("Optionen", "ScriptAusführenStartText"), neu);
    EXPECT_EQ(Wert("Optionen", "ScriptAusführenKopiervorgang"), "2");
    EXPECT_EQ(Wert("Optionen", "ScriptBeenden"), "1");
    EXPECT_EQ(Wert("Optionen", "ScriptTimeout"), "10");
}

// ---- Pages 21 and 11 --------------------------------------------------------------------------------------

TEST_F(ProfileditorExtern, ReihenfolgeUndVerkettung) {
    // Digits name the actions: 1 DFÜ, 2 Laufwerk, 3 Programme, 4 JavaScript, 5 Dienste. "53" with
    // "10" gives the end list two entries, Dienste ticked and Programme not. The start list has no
    // key and therefore shows all five.
    WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n[External]\nNr1=53\nAktiv1=10\n");
    WriteFile(Ctx().ProfilOrdner + "Nachher.pas", "[Allgemein]\nKopiermodus=0\n");
    auto pe = Oeffnen(21);
    auto* start = pe->Steuer<QListWidget>("lstExterneOptionen(0)");
    auto* ende = pe->Steuer<QListWidget>("lstExterneOptionen(1)");
    ASSERT_EQ(start->count(), 5);
    ASSERT_EQ(ende->count(), 2);
    EXPECT_EQ(ende->item(0)->text(), "Dienste");
    EXPECT_EQ(ende->item(1)->checkState(), Qt::Unchecked);
    // Up on the first entry moves nothing but counts as a change.
    start->setCurrentRow(0);
    Knopf(*pe, "cmdUpExtern(0)")->click();
    EXPECT_TRUE(pe->Geaendert());
    EXPECT_EQ(start->item(0)->text(), "DFÜ");
    start->item(2)->setCheckState(Qt::Unchecked); // "Programme"
    start->setCurrentRow(2);
    // Two steps up carry "Programme" from index 2 to 0 together with its missing tick. Order 12345
    // becomes 31245 and the ticks 11011 become 01111.
    Knopf(*pe, "cmdUpExtern(0)")->click();
    Knopf(*pe, "cmdUpExtern(0)")->click();
    EXPECT_EQ(start->currentRow(), 0);
    ende->setCurrentRow(0);
    // Swaps the two end entries, so 53 becomes 35 and the ticks 10 become 01.
    Knopf(*pe, "cmdDownExtern(1)")->click();
    Screenshot(pe.get(), "frmPE-page21");
    pe->cmdMain[2]->click();
    EXPECT_EQ(Wert("External", "Nr0"), "31245");
    EXPECT_EQ(Wert("External", "Aktiv0"), "01111");
    EXPECT_EQ(Wert("External", "Nr1"), "35");
    EXPECT_EQ(Wert("External", "Aktiv1"), "01");

    // The chain: the window on this profile; what it saved is shown, unsaved ticks stay.
    pe->GeheZuSeite(11);
    // Ticked before the chain window opens and left unsaved, to see whether taking over the
    // window's result overwrites it.
    pe->Steuer<QCheckBox>("chkProfilverkettungNichtStarten")->setChecked(true);
    bool gewaehlt = false;
    BeimOeffnen<frmProfilverkettung>(Waechter(), [&](frmProfilverkettung* f) {
        // Both rows are looked up by path, and false asks for another call until the window has
        // read them.
        QStandardItem* daten = f->Model()->ZeileVonPfad(pfad);
        QStandardItem* nachher = f->Model()->ZeileVonPfad(Ctx().ProfilOrdner + "Nachher.pas");
        if (!daten || !nachher) return false;
        // The current index may stand in another column, so it is brought to column 0 before
        // comparing it with the row's item.
        gewaehlt = f->tvwPV->currentIndex().siblingAtColumn(0) == daten->index();
        f->tvwPV->setCurrentIndex(nachher->index());
        // Plays the drag: the current row is the profile being moved and the argument is the row
        // it is dropped on. "Nachher" is thus chained behind "Daten".
        f->tvwPV_DragDrop(daten);
        f->cmdMain_Click(0);
        return true;
    });
    Knopf(*pe, "Command1")->click();
    EXPECT_TRUE(gewaehlt);
    EXPECT_EQ(pe->Steuer<QLineEdit>("txtProfilAusfuehren")->text(), "/Nachher");
    // The window has written the chain to the file before the editor saves. The name is stored
    // relative to the profile folder and without its extension.
    EXPECT_EQ(Wert("ProfilAusführen", "Profil"), "/Nachher");
    // The page's own unsaved change stays, and stays a change.
    EXPECT_TRUE(pe->Steuer<QCheckBox>("chkProfilverkettungNichtStarten")->isChecked());
    EXPECT_TRUE(pe->Geaendert());
    Screenshot(pe.get(), "frmPE-page11");
    pe->cmdMain[0]->click();
    EXPECT_EQ(Wert("ProfilAusführen", "ProfilNichtStarten"), "1");
    // The editor's own save must write the chain it took over from the window. Saving the value it
    // had loaded at the start would undo the chain.
    EXPECT_EQ(Wert("ProfilAusführen", "Profil"), "/Nachher");
}

// ---- From the main window to the run
// ------------------------------------------------------------------------

TEST_F(ProfileditorExtern, ProgrammVorDemLaufAusDemHauptfenster) {
    modExtern::SetProgrammschicht(nullptr); // the real program start
    modMainAll::StoreSettingsGlobal("FirstStart", "1");
    Ctx().Options.KopiervorgangOhneBestaetigung = 1;
    const std::string marke = baum / "marke.txt";
    const std::string programm = baum / "mit leer/schreibe marke";
    // Writes the number of arguments and the path it was called by, a bar after each. It appends,
    // so a second start would show as a longer text. The result "0|path|" proves that neither
    // blank in the path split it.
    WriteFile(programm, "#!/bin/sh\nprintf '%s|' \"$#\" \"$0\" >> '" + marke + "'\n");
    ::chmod(programm.c_str(), 0755);
    WriteFile(baum / "quelle/a.txt", "a");
    MakeDirs(baum / "ziel");
    WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=" + baum / "quelle/" +
                        "\nQ0Check=-1\n[Zielordner]\nZ0=" + baum / "ziel/" + "\nZ0Check=-1\n");
    frmMain w(std::make_shared<Hauptfensterdienste>());
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QStandardItem* z = w.m_Profilliste->ZeileVonPfad(pfad);
    ASSERT_TRUE(z);
    w.tvwPL->setCurrentIndex(z->index());
    bool gesetzt = false;
    // Armed before the double click, which does not return until the editor is closed. All editing
    // therefore happens in this callback, and the results are asserted afterwards.
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        pe->chkExpertenmodus->setChecked(true);
        pe->GeheZuSeite(12);
        pe->Steuer<QLineEdit>("txtPrgStart")->setText(QString::fromStdString(programm));
        pe->Steuer<QCheckBox>("chkOptPrgStartenBei(0)")->setChecked(true);
        pe->GeheZuSeite(21);
        auto* l = pe->Steuer<QListWidget>("lstExterneOptionen(0)");
        l->setCurrentRow(1); // "Laufwerk"
        // Moves "Laufwerk" from index 1 to 2, behind "Programme", so the order 12345 is saved as
        // 13245.
        QTest::mouseClick(pe->Steuer<QPushButton>("cmdDownExtern(0)"), Qt::LeftButton);
        gesetzt = l->item(2)->text() == "Laufwerk";
        // The click that closes the editor is put off until this callback has returned, so the
        // window does not close underneath it. With the editor as context the timer does nothing
        // if the editor is already gone.
        QTimer::singleShot(0, pe, [pe] { QTest::mouseClick(pe->cmdMain[0], Qt::LeftButton); });
        return true;
    });
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(z->index());
    EXPECT_TRUE(gesetzt);
    EXPECT_EQ(Wert("External", "Nr0"), "13245");
    EXPECT_EQ(Wert("Optionen", "PrgAusführenKopiervorgang"), "1");
    // Alt and a click on the row run the profile, the program first.
    w.tvwPL->setCurrentIndex(z->index());
    w.m_ProfillisteBefehle->tvwPL_MouseUp(Qt::LeftButton, Qt::AltModifier, {});
    // The copied file appears while the run is still going, so the wait also asks for the run to
    // be over. Without that the window could be destroyed in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Exists(baum / "ziel/a.txt") && !w.LaufAktiv(); }, 30000));
    EXPECT_EQ(ReadFile(marke), "0|" + programm + "|");
}

} // namespace

namespace {

// A profile made with "Neu" has both order lists in the standard order, all ticked, so that a
// program set to run after the profile runs after it.
TEST_F(ProfileditorExtern, NeuesProfilFuehrtSeinProgrammNachDemLaufAus) {
    modExtern::SetProgrammschicht(nullptr); // the real program start
    modMainAll::StoreSettingsGlobal("FirstStart", "1");
    Ctx().Options.KopiervorgangOhneBestaetigung = 1;
    const std::string marke = baum / "marke.txt";
    const std::string programm = baum / "nachher";
    // Appends a fixed word, so the marker shows that the program ran and also how often.
    WriteFile(programm, "#!/bin/sh\nprintf 'nachher|' >> '" + marke + "'\n");
    ::chmod(programm.c_str(), 0755);
    WriteFile(baum / "quelle/a.txt", "a");
    MakeDirs(baum / "ziel");
    // Gives the new profile its name, from which the file "Neu.pas" follows.
    Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string("Neu"); });
    // The editor itself, without the new-profile wizard in front of it.
    modMainAll::StoreSettings("Optionen", "Profilassistent", "0");
    frmMain w(std::make_shared<Hauptfensterdienste>());
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The new profile is created from the selected row, here the profile folder itself, so its
    // file lands directly in it.
    w.tvwPL->setCurrentIndex(w.m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner)->index());
    QStringList start, ende;
    bool alleAn = true;
    // Collects texts and ticks of both lists before anything is changed, then adds the folders and
    // the end program. The comparison waits until the editor is closed.
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        pe->chkExpertenmodus->setChecked(true);
        pe->GeheZuSeite(21);
        for (int p = 0; p < 2; ++p) {
            auto* l = pe->Steuer<QListWidget>(QString("lstExterneOptionen(%1)").arg(p));
            for (int r = 0; r < l->count(); ++r) {
                (p ? ende : start) << l->item(r)->text();
                alleAn = alleAn && l->item(r)->checkState() == Qt::Checked;
            }
        }
        Screenshot(pe, "frmPE-page21-neu");
        // Without a source and a destination the run would have nothing to copy. The rows go
        // straight into the models, which spares the test the folder dialogs.
        pe->m_Ordnerseite->m_Ordner[0]->Anhaengen({.Pfad = baum / "quelle/"});
        pe->m_Ordnerseite->m_Ordner[1]->Anhaengen({.Pfad = baum / "ziel/"});
        pe->GeheZuSeite(12);
        pe->Steuer<QLineEdit>("txtPrgEnde")->setText(QString::fromStdString(programm));
        pe->Steuer<QCheckBox>("chkOptPrgStartenBei(1)")->setChecked(true);
        QTimer::singleShot(0, pe, [pe] { QTest::mouseClick(pe->cmdMain[0], Qt::LeftButton); });
        return true;
    });
    w.cBar_Execute(HauptBefehl::NeuesProfil);
    const QStringList standard{"DFÜ", "Laufwerk", "Programme", "JavaScript", "Dienste"};
    EXPECT_EQ(start, standard);
    EXPECT_EQ(ende, standard);
    EXPECT_TRUE(alleAn);
    const std::string neu = Ctx().ProfilOrdner + "Neu.pas";
    // The lists were not touched in the editor, and still both keys have to be written. They hold
    // all five actions in order and ticked, and without action 3 the program would not be started.
    EXPECT_EQ(z_INI::ProfileGetItemW("External", "Nr1", "?", neu), "12345");
    EXPECT_EQ(z_INI::ProfileGetItemW("External", "Aktiv1", "?", neu), "11111");
    QStandardItem* z = w.m_Profilliste->ZeileVonPfad(neu);
    ASSERT_TRUE(z);
    w.tvwPL->setCurrentIndex(z->index());
    w.m_ProfillisteBefehle->tvwPL_MouseUp(Qt::LeftButton, Qt::AltModifier, {});
    // Waits for the marker and not for the copy, because the program starts after the copying.
    // When the marker exists and no run is active, the copied file has to be there too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Exists(marke) && !w.LaufAktiv(); }, 30000));
    EXPECT_EQ(ReadFile(baum / "ziel/a.txt"), "a");
    EXPECT_EQ(ReadFile(marke), "nachher|");
}

} // namespace
